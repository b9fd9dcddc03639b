/*
 * Reads a chord text item by item into chords with lengths, then turns such chords into Markov
 * symbols. The two steps share a convention for missing notes: the reader leaves 15 for a root and
 * -1 for a bass, and the symbol step treats either number as missing in both fields.
 */
#include "tessaloom/markov/markov_chord_text.h"

#include <cmath>
#include <string>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/chord_parser.h"

namespace tessaloom {

namespace {

// The leading decimal number of a field; 0.0 for anything else.
double LengthOfField(std::string_view field) {
  const auto value = platform::ParseLeadingDouble(field);
  return value && std::isfinite(*value) ? *value : 0.0;
}

CHarmAnlsChordWithLength ChordOfItem(std::string_view lengthField, std::string_view nameField) {
  const double length = LengthOfField(lengthField);
  if (nameField == "U") return {CHarmAnlsChord_Undef, length};
  // The default preferences as they are made afresh, whatever a host has
  // done to the global ones.
  static const CChordNamePrefs kDefaultPrefs{};
  CChordLite chord;
  CChordSetFromStringHelper().SetFromString(nameField, chord, kDefaultPrefs);
  const int bass = chord.mBassKeyEnh.mKeyNr;
  // A missing bass changes from 15 to -1 here, while a missing root is passed on as 15.
  return {CHarmAnlsChord(chord, chord.mRootKeyEnh.mKeyNr, bass == 15 ? -1 : bass), length};
}

}  // namespace

CHarmAnlsChordsWithLength HarmChordsFromChordString(std::string_view text) {
  CHarmAnlsChordsWithLength chords;
  std::string item;
  // The last item sets begin to text.size() + 1, which ends the loop; begin equal to the size is
  // still a valid, empty item.
  for (std::size_t begin = 0; begin <= text.size();) {
    std::size_t end = text.find(';', begin);
    if (end == std::string_view::npos) end = text.size();
    item.clear();
    for (const char c : text.substr(begin, end - begin)) {
      if (c != '(' && c != ')') item += c;
    }
    begin = end + 1;
    const std::size_t comma = item.find(',');
    if (comma == std::string::npos) continue;
    // These views point into item, so they must be used up before the next round clears it.
    const std::string_view fields(item);
    std::string_view name = fields.substr(comma + 1);
    name = name.substr(0, name.find(','));
    chords.push_back(ChordOfItem(fields.substr(0, comma), name));
  }
  return chords;
}

void MarkovObjectsVectorForHarmChords(CHarmAnlsChordsWithLength const& chords, std::vector<CMarkovObject>& objects) {
  for (CHarmAnlsChordWithLength const& chord : chords) {
    // Both must be missing: a chord with only a root or only a bass stays a chord symbol.
    const bool noRoot = chord.mRootDistToHarmCenter == 15 || chord.mRootDistToHarmCenter == -1;
    const bool noBass = chord.mBassDistToHarmCenter == 15 || chord.mBassDistToHarmCenter == -1;
    objects.push_back(noRoot && noBass ? CMarkovObject::LengthWithoutChord(chord.mLength)
                                       : CMarkovObject::ChordWithLength(chord));
  }
}

}  // namespace tessaloom

/*
 * Converts between a chord grid and its frets text in both directions. Reading cuts the text into
 * tokens, turns them into numbers and builds a chord from those; a bad token or number gives null
 * instead of a partial chord. Writing asks the chord for one number per string. Both directions
 * count a fret as its index plus one, which leaves 0 for an open string.
 */
#include "tessaloom/chordgrid/gch_frets_text.h"

#include <algorithm>
#include <vector>

#include "tessaloom/chordgrid/gch_basic_chord.h"

namespace tessaloom {

std::optional<int> GChFretFromToken(std::string_view token) {
  if (token == "x") return kGChMutedFret;
  // Two digits at most keep the number below 100, so it cannot overflow; "0" passes, "00" and "07"
  // do not.
  if (token.empty() || token.size() > 2 || (token.size() == 2 && token[0] == '0')) return std::nullopt;
  int fret = 0;
  for (const char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    fret = fret * 10 + (c - '0');
  }
  if (fret > kGChHighestFret) return std::nullopt;
  return fret;
}

std::string GChFretsText(const GChBasicChord& chord) {
  std::string text;
  const int strings = chord.numberOfStrings();
  for (int s = 0; s < strings; ++s) {
    if (s > 0) text += ' ';
    const int plusOne = chord.maxAbsFretIndexPlusOneForStringIndex(s);
    if (plusOne < 0) {
      text += 'x';
    } else {
      text += std::to_string(plusOne);
    }
  }
  return text;
}

std::shared_ptr<GChBasicChord> GChBasicChordFromFrets(const GChShortTuning& tuning, std::span<const int> frets) {
  const int strings = GChNumberOfStringsInShortTuning(tuning);
  if (frets.size() != static_cast<std::size_t>(strings)) return nullptr;
  auto chord = GChBasicChord::initWithShortTuning(tuning);
  for (int s = 0; s < strings; ++s) {
    const int fret = frets[static_cast<std::size_t>(s)];
    if (fret == kGChMutedFret) {
      chord->setMuted(true, s);
    } else if (fret < 0 || fret > kGChHighestFret) {
      return nullptr;
    } else if (fret > 0) {
      // Fret 3 is stored as index 2; an open string gets no element at all.
      chord->addChordElem_fingerNumber(0, fret - 1, s);
    }
  }
  return chord;
}

std::shared_ptr<GChBasicChord> GChBasicChordFromFretsText(const GChShortTuning& tuning, std::string_view text) {
  std::vector<int> frets;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    // find gives npos for the last token, which min turns into the rest of the text.
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::optional<int> fret = GChFretFromToken(text.substr(0, end));
    if (!fret) return nullptr;
    frets.push_back(*fret);
    text.remove_prefix(end);
  }
  return GChBasicChordFromFrets(tuning, frets);
}

}  // namespace tessaloom

// Reads arbitrary bytes as a chord symbol under several preference sets and
// checks what the parser makes of it: every field in its range, the same
// chord from a fresh and from a reused parser, and its compact forms (JSON,
// hash code) reading back as the same chord. The chord is then named under
// the four preference sets the library reads back, and each name is parsed
// again: a chord of the chord-type table in root position or over one of its
// tones must come back with the same root, bass key and mask, a chord without
// root as itself.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_names.h"
#include "tessaloom/theory/chord_parser.h"
#include "tests/fuzz/chord_checks.h"

namespace {

using namespace tessaloom;
using fuzz_chord::Check;

void CheckParsed(CChordLite const& chord) {
  fuzz_chord::CheckFields(chord);
  Check(chord.mRootKeyDirection == TKeyDirection_Closest && chord.mBassKeyDirection == TKeyDirection_Closest);
  Check(chord.mReservedFlag == 0);
  if (chord.IsNoChordYield() || chord.IsNoChordForce()) {
    Check(!chord.HasBassNote() && chord.mSemitones.IsEmpty());
  }
}

void CheckForms(CChordLite const& chord) {
  std::ostringstream os;
  chord.AppendJSONString(os);
  const auto doc = platform::JsonDocument::Parse(os.str());
  Check(doc.IsValid() && CChordLite::FromDictionary(doc.Root()) == chord);
  CChordLite fromHash;
  fromHash.SetFromChordHashCode(chord.GetChordHashCode());
  if (fuzz_chord::HashKeeps(chord.mRootKeyEnh) && fuzz_chord::HashKeeps(chord.mBassKeyEnh)) Check(fromHash == chord);
  (void)chord.TraceString();
}

void CheckNamesReadBack(CChordLite const& chord, CChordNamePrefs const& prefs) {
  const std::string name = chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl).Name(prefs);
  const CChordLite back(name, prefs);
  CheckParsed(back);
  if (chord.IsUndef()) {
    // "No Chord", "No Chord Yield", "No Chord Force": the root is all there is.
    Check(back == CChordLite(chord.mRootKeyEnh, CKeyEnh_Undef, CSemitones()));
  } else if (fuzz_chord::IsTableChord(chord)) {
    Check(back.mRootKeyEnh == chord.mRootKeyEnh);
    Check(back.mBassKeyEnh.mKeyNr == chord.mBassKeyEnh.mKeyNr);
    Check(back.mSemitones == chord.mSemitones);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CChordNamePrefs comma = CurrentChordNamePrefs;
  comma.mCommaSeparatedNameParts = true;
  const CChordNamePrefs* readBack[] = {&CurrentChordNamePrefs, &ChordNamePrefsNonUTF8, &CurrentChordNamePrefs_Pendrix,
                                       &comma};

  const CChordLite chord(text, CurrentChordNamePrefs);
  CheckParsed(chord);
  CheckForms(chord);
  // A parser that read another text first reads this one afresh.
  CChordSetFromStringHelper helper;
  CChordLite again;
  helper.SetFromString("Cdim7/E", again, CurrentChordNamePrefs);
  helper.SetFromString(text, again, CurrentChordNamePrefs);
  Check(again == chord);
  for (const CChordNamePrefs* prefs : readBack) CheckNamesReadBack(chord, *prefs);

  CChordHeavy heavy;
  SetFromString(text, heavy, CurrentChordNamePrefs);
  Check(heavy == chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl));
  CChordLite fromHeavy;
  fromHeavy.SetFromChordHeavy(heavy);
  CheckParsed(fromHeavy);

  // Other letters and separators.
  CChordNamePrefs other = CurrentChordNamePrefs;
  other.mGermanB = true;
  other.mBassSeparators = size > 0 ? std::string(1, static_cast<char>(data[0])) : std::string();
  const CChordLite otherChord(text, other);
  CheckParsed(otherChord);
  CheckForms(otherChord);
  (void)otherChord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl).Name(other);
  return 0;
}

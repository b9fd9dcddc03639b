// Reads arbitrary bytes as JSON through the compact chord's reader and checks
// the ranges of what it gives, that the writer's text of the result reads back
// as the same chord, and that a hash code always reads back as a chord with
// fields in range (the same chord when its spellings are ones its keys can
// have).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tests/fuzz/chord_checks.h"

namespace {

using namespace tessaloom;
using fuzz_chord::Check;
using fuzz_chord::HashKeeps;
using fuzz_chord::InRange;

void CheckChord(platform::JsonValue const& dict) {
  const CChordLite chord = CChordLite::FromDictionary(dict);
  fuzz_chord::CheckFields(chord);
  // Key 15 carries no spelling other than the no-chord ones.
  Check(chord.mRootKeyEnh.mKeyNr != 15 || HashKeeps(chord.mRootKeyEnh));
  Check(chord.mBassKeyEnh.mKeyNr != 15 || HashKeeps(chord.mBassKeyEnh));

  std::ostringstream os;
  chord.AppendJSONString(os);
  const auto again = platform::JsonDocument::Parse(os.str());
  Check(again.IsValid() && CChordLite::FromDictionary(again.Root()) == chord);

  CChordLite fromHash;
  fromHash.SetFromChordHashCode(chord.GetChordHashCode());
  Check(InRange(fromHash.mRootKeyEnh) && InRange(fromHash.mBassKeyEnh));
  if (HashKeeps(chord.mRootKeyEnh) && HashKeeps(chord.mBassKeyEnh)) Check(fromHash == chord);

  // What a host does with a record it read.
  const CChordHeavy heavy = chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl);
  (void)heavy.Name(CurrentChordNamePrefs);
  CChordLite back;
  back.SetFromChordHeavy(heavy);
  Check(InRange(back.mRootKeyEnh) && InRange(back.mBassKeyEnh));
  (void)chord.BasicChord();
  (void)chord.QuantizeToChord(static_cast<long>(chord.mSemitones.Word()) - 100, TQuantizeDirection_Right);
  (void)chord.TraceString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = platform::JsonDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckChord(doc.Root());
  // A record that holds a chord under a member of its own.
  CheckChord(doc.Root()["Chord"]);
  // A raw hash code: the first eight bytes.
  if (size >= 8) {
    long long code = 0;
    for (int i = 0; i < 8; ++i) code = static_cast<long long>(static_cast<unsigned long long>(code) << 8 | data[i]);
    CChordLite chord;
    chord.SetFromChordHashCode(code);
    fuzz_chord::CheckFields(chord);
  }
  return 0;
}

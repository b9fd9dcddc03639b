// Reads arbitrary bytes as JSON through the three readers of analysis chords
// (a chord, a chord at a position, a chord with a length, and the length
// record's own helper), on the top-level value, on a nested member and on
// every element of a top-level array. Every result has keys 0..11 or 15,
// spellings in range, distances -1..11, and positions and lengths finite or
// -DBL_MAX; its text reads back as the same record and writes the same text.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/harm_anls_chord_readers.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tessaloom/platform/json.h"
#include "tests/fuzz/chord_checks.h"

namespace {

using namespace tessaloom;
using fuzz_chord::Check;

bool DistanceInRange(int d) { return d >= -1 && d <= 11; }
bool PositionInRange(double p) { return std::isfinite(p); }

void CheckChord(CHarmAnlsChord const& chord) {
  fuzz_chord::CheckFields(chord);
  Check(DistanceInRange(chord.mRootDistToHarmCenter) && DistanceInRange(chord.mBassDistToHarmCenter));
}

template <class T>
std::string Text(T const& record) {
  std::ostringstream os;
  record.AppendJSONString(os);
  return os.str();
}

// The record read from its own text writes that text again.
template <class T, class Read>
void CheckRoundTrip(T const& record, Read read) {
  const std::string text = Text(record);
  const auto doc = platform::JsonDocument::Parse(text);
  Check(doc.IsValid());
  Check(Text(read(doc.Root())) == text);
}

void CheckReaders(platform::JsonValue const& dict) {
  const CHarmAnlsChord chord = CHarmAnls::Chord::FromDictionary(dict);
  CheckChord(chord);
  CheckRoundTrip(chord, CHarmAnls::Chord::FromDictionary);

  const CHarmAnlsChordWithPos positioned = CHarmAnls::ChordWithPos::FromDictionary(dict);
  CheckChord(positioned);
  Check(PositionInRange(positioned.mPosition));
  Check(static_cast<CHarmAnlsChord const&>(positioned) == chord);
  CheckRoundTrip(positioned, CHarmAnls::ChordWithPos::FromDictionary);

  const CHarmAnlsChordWithLength timed = CHarmAnls::ChordWithLength::FromDictionary(dict);
  CheckChord(timed);
  Check(PositionInRange(timed.mLength) && timed.mRootDistToHarmCenter == -1 && timed.mBassDistToHarmCenter == -1);

  const auto helper = &CHarmAnlsChordWithLength::JSONDeserializer_Helper::CHarmAnlsChordWithLengthFromJSONDictionary;
  const CHarmAnlsChordWithLength full = helper(dict);
  CheckChord(full);
  Check(PositionInRange(full.mLength) && full.mLength == timed.mLength);
  CheckRoundTrip(full, helper);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = platform::JsonDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const platform::JsonValue root = doc.Root();
  CheckReaders(root);
  CheckReaders(root[CHarmAnlsChordWithLength::JSONDeserializer_Helper::HarmChordJSONKey_CHarmAnlsChordWithLength]);
  for (std::size_t i = 0; i < root.size() && i < 64 && root.IsArray(); ++i) CheckReaders(root[i]);
  return 0;
}

// Reads arbitrary bytes as JSON through the readers of chords with lengths
// and of export chords, then does with each chord what a host does: vectors
// and back, chroma, names, reductions, MIDI notes with bass and octave
// correction. Nothing reads outside a vector or table, the vectors have 46
// values of 0 or 1, and no MIDI note passes 127.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

#include "tessaloom/harmony/harm_anls_chord_for_ostra.h"
#include "tessaloom/harmony/harm_anls_chord_midi.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tessaloom/harmony/harm_anls_trace.h"
#include "tessaloom/platform/json.h"
#include "tests/fuzz/harmony_input_checks.h"

namespace {

using namespace tessaloom;
using fuzz_harmony_inputs::Check;

void CheckVector(std::vector<float> const& v) {
  Check(v.size() == CHarmAnlsChordForOstra::kVectorSize);
  // Exact comparison works because both values are exact as floats; a NaN equals neither and
  // fails.
  for (float x : v) Check(x == 0.0f || x == 1.0f);
}

// The chord comes by value because mReservedFlag is set on it below.
void Export(CHarmAnlsChordForOstra chord) {
  const std::vector<float> v = chord.GetChordVectorRepresentation();
  CheckVector(v);
  CHarmAnlsChordForOstra back;
  back.SetFromChordVectorRepresentation(v);
  // Only the form of the vector is checked, not equality with v.
  CheckVector(back.GetChordVectorRepresentation());
  float chroma[12];
  chord.GetChromaVector(chroma, true);
  (void)chord.NameForOstraExport(true);
  (void)chord.NameForOstraExport(false);
  (void)chord.IsSlashChord();
  (void)chord.IsCommonChord(false);
  const CHarmAnlsChordForOstra recognized = chord.SimplifiedToRecognizedOstraChord(false);
  // Both calls must get the same argument, so that the result is tested against the set it was
  // reduced to.
  Check(recognized.IsRecognizedOstraChord(false));
  (void)chord.SimplifiedToMajorOrMinor(true);
  std::ostringstream os;
  chord.mReservedFlag = 1;
  chord.AppendJSONString(os);
  const auto again = platform::JsonDocument::Parse(os.str());
  Check(again.IsValid());
  CheckVector(CHarmAnlsChordForOstra::FromDictionary(again.Root()).GetChordVectorRepresentation());
}

void Play(CHarmAnlsChordWithLength const& chord, int reference) {
  for (bool relative : {false, true}) {
    // Each pass starts with an empty vector. The chord's notes go in first, then the bass, and the
    // octave correction comes last so that it sees them all.
    std::vector<unsigned char> notes;
    CHarmAnlsChordWithLengthToMidiNotes(chord, notes, relative);
    AddBassNoteToMidiNotes(chord, notes, relative);
    TransposeChordBasedOnPreviousChords(notes, reference);
    // This also catches values below zero: -3 stored as unsigned char is 253.
    for (unsigned char n : notes) Check(n <= 127);
  }
  CHarmAnlsChordWithLength simple = chord;
  simple.SimplifyChord();
  // 145 is 1 + 16 + 128, bits 0, 4 and 7, a major triad; 137 is 1 + 8 + 128, bits 0, 3 and 7, a
  // minor one.
  Check(simple.mLength == 4.0 && (simple.mSemitones.Word() == 145 || simple.mSemitones.Word() == 137));
  (void)chord.TraceString();
}

void Read(platform::JsonValue const& dict, int reference) {
  const CHarmAnlsChordWithLength chord =
      CHarmAnlsChordWithLength::JSONDeserializer_Helper::CHarmAnlsChordWithLengthFromJSONDictionary(dict);
  Check(chord.mRootDistToHarmCenter >= -1 && chord.mRootDistToHarmCenter <= 11);
  Check(chord.mBassDistToHarmCenter >= -1 && chord.mBassDistToHarmCenter <= 11);
  Play(chord, reference);
  Export(CHarmAnlsChordForOstra::FromDictionary(dict));
  // The export chord is built a second time from the timed chord, so the conversion is tested as
  // well as the reader.
  Export(CHarmAnlsChordForOstra(chord));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto doc = platform::JsonDocument::Parse(text);
  if (!doc.IsValid()) return 0;
  const platform::JsonValue root = doc.Root();
  // Without an integer under "Reference" the value is 60; one value serves all elements of an
  // array.
  const int reference = static_cast<int>(root["Reference"].IntegerValue().value_or(60));
  if (root.IsArray()) {
    // The limit bounds the work per input: of 100 elements, 0 to 63 are read.
    for (std::size_t i = 0; i < root.size() && i < 64; ++i) Read(root[i], reference);
  } else {
    // A root that is a plain number or string also comes here, so the readers must cope with
    // values that are not dictionaries.
    Read(root, reference);
  }
  return 0;
}

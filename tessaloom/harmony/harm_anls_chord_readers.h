// The dictionary readers of the analysis chord records: a chord, a chord at a
// position and a chord with a length, each from a JSON object as the platform
// JSON reader gives it (the writers' text read back).
//
//   auto doc = platform::JsonDocument::Parse(text);
//   CHarmAnlsChordWithPos chord = CHarmAnls::ChordWithPos::FromDictionary(doc.Root());
//
// The chord part is read as CChordLite::FromDictionary reads it. Nothing
// fails: a missing or damaged member keeps its undefined value; a distance
// outside -1..11 is -1, and a position or length that is no finite number is
// -DBL_MAX.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CHORD_READERS_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CHORD_READERS_H_

#include <string_view>

#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

namespace CHarmAnls {

namespace Chord {
// Both distances only when the dictionary holds both "RootDistToHarmCenter"
// and "BassDistToHarmCenter"; one of them alone is ignored.
CHarmAnlsChord FromDictionary(platform::JsonValue const& dict);
}  // namespace Chord

namespace ChordWithPos {
// The chord as Chord::FromDictionary reads it, and "Position".
CHarmAnlsChordWithPos FromDictionary(platform::JsonValue const& dict);
}  // namespace ChordWithPos

namespace ChordWithLength {
// The chord part alone (the distances are not read) and "Length".
CHarmAnlsChordWithLength FromDictionary(platform::JsonValue const& dict);
}  // namespace ChordWithLength

}  // namespace CHarmAnls

namespace harmony_internal {

// The member as a distance: an integer in -1..11, else -1.
int DistanceFromJSON(platform::JsonValue const& value);
// The member as a position or length: a finite number, else -DBL_MAX.
double PositionFromJSON(platform::JsonValue const& value);

}  // namespace harmony_internal

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CHORD_READERS_H_

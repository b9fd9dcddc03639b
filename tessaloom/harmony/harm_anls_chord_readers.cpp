/*
 * Builds chord records from JSON objects by layering: the key and mask part comes from CChordLite,
 * and each reader adds the members of its own record. Numbers pass through two shared converters
 * that replace unusable values with the undefined one, so callers need no error path.
 */
#include "tessaloom/harmony/harm_anls_chord_readers.h"

#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/platform/json.h"

namespace tessaloom {

namespace harmony_internal {

int DistanceFromJSON(platform::JsonValue const& value) {
  const auto distance = value.IntegerValue();
  // Tested at full width before the narrowing cast, so a huge number cannot wrap into the valid
  // range.
  if (!distance || *distance < -1 || *distance > 11) return -1;
  return static_cast<int>(*distance);
}

double PositionFromJSON(platform::JsonValue const& value) {
  const auto position = value.DoubleValue();
  return position ? FiniteOrUndef(*position) : kUndefDouble;
}

}  // namespace harmony_internal

namespace CHarmAnls {

CHarmAnlsChord Chord::FromDictionary(platform::JsonValue const& dict) {
  CHarmAnlsChord chord(CChordLite::FromDictionary(dict));
  const platform::JsonValue root = dict["RootDistToHarmCenter"];
  const platform::JsonValue bass = dict["BassDistToHarmCenter"];
  // The two distances are taken as a pair; otherwise both keep what the constructor gave them.
  if (!root.IsMissing() && !bass.IsMissing()) {
    chord.mRootDistToHarmCenter = harmony_internal::DistanceFromJSON(root);
    chord.mBassDistToHarmCenter = harmony_internal::DistanceFromJSON(bass);
  }
  return chord;
}

CHarmAnlsChordWithPos ChordWithPos::FromDictionary(platform::JsonValue const& dict) {
  return {Chord::FromDictionary(dict), harmony_internal::PositionFromJSON(dict["Position"])};
}

CHarmAnlsChordWithLength ChordWithLength::FromDictionary(platform::JsonValue const& dict) {
  return {CHarmAnlsChord(CChordLite::FromDictionary(dict)), harmony_internal::PositionFromJSON(dict["Length"])};
}

}  // namespace CHarmAnls

}  // namespace tessaloom

/*
 * Compares chords with their distances to a harmonic centre and writes them as JSON. The writing
 * is layered: AppendJSONClassSubstring emits members without braces, so that a derived record can
 * put its own in front and pass on to its base, and AppendJSONString closes the result in braces.
 */
#include "tessaloom/harmony/harm_anls_chord.h"

#include <ostream>

#include "tessaloom/harmony/format_json_double.h"

namespace tessaloom {

bool CHarmAnlsChord::EqualWithoutEnh(CHarmAnlsChord const& other) const {
  // The qualified call reaches the base comparison; the bare name would call this method again
  // without end.
  return CChordLite::EqualWithoutEnh(other) && EqualExceptRootAndBass(other);
}

bool CHarmAnlsChord::EqualExceptRootAndBass(CHarmAnlsChord const& other) const {
  return mSemitones == other.mSemitones && mRootDistToHarmCenter == other.mRootDistToHarmCenter &&
         mBassDistToHarmCenter == other.mBassDistToHarmCenter;
}

std::ostream& CHarmAnlsChord::AppendJSONClassSubstring(std::ostream& os) const {
  CChordLite::AppendJSONClassSubstring(os);
  os << ", \"RootDistToHarmCenter\":";
  harmony_internal::AppendJSONDistance(os, mRootDistToHarmCenter);
  os << ", \"BassDistToHarmCenter\":";
  harmony_internal::AppendJSONDistance(os, mBassDistToHarmCenter);
  return os;
}

std::ostream& CHarmAnlsChord::AppendJSONString(std::ostream& os) const {
  os << '{';
  AppendJSONClassSubstring(os);
  return os << '}';
}

std::ostream& CHarmAnlsChordWithPos::AppendJSONClassSubstring(std::ostream& os) const {
  os << "\"Position\":";
  harmony_internal::AppendJSONPosition(os, mPosition);
  os << ", ";
  return CHarmAnlsChord::AppendJSONClassSubstring(os);
}

// Repeats the base's body so that the member writer called here is this class's own, with the
// position in front.
std::ostream& CHarmAnlsChordWithPos::AppendJSONString(std::ostream& os) const {
  os << '{';
  AppendJSONClassSubstring(os);
  return os << '}';
}

}  // namespace tessaloom

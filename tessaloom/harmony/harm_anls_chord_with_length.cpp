/*
 * Reduces a chord with a length to a plain triad, and writes and reads its JSON form. Writing puts
 * the length before the base class members; reading leaves the chord and length to the shared
 * reader and then fills in the distances itself.
 */
#include "tessaloom/harmony/harm_anls_chord_with_length.h"

#include <ostream>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/harm_anls_chord_readers.h"
#include "tessaloom/platform/json.h"

namespace tessaloom {

CHarmAnlsChordWithLength& CHarmAnlsChordWithLength::SimplifyChord() {
  const auto has = [this](int i) { return mSemitones.HasIntvl(i); };
  // A mask with the major third never reads as minor.
  const bool minor = has(0) && has(3) && has(7) && !has(4);
  mSemitones = CSemitones(minor ? 0x89u : 0x91u);
  mBassKeyEnh = CKeyEnh_Undef;
  mBassDistToHarmCenter = -1;
  mLength = 4.0;
  return *this;
}

std::ostream& CHarmAnlsChordWithLength::AppendJSONClassSubstring(std::ostream& os) const {
  os << '"' << JSONDeserializer_Helper::HarmChordJSONKey_Length << "\":";
  harmony_internal::AppendJSONPosition(os, mLength);
  os << ", ";
  return CHarmAnlsChord::AppendJSONClassSubstring(os);
}

std::ostream& CHarmAnlsChordWithLength::AppendJSONString(std::ostream& os) const {
  os << '{';
  AppendJSONClassSubstring(os);
  return os << '}';
}

CHarmAnlsChordWithLength CHarmAnlsChordWithLength::JSONDeserializer_Helper::CHarmAnlsChordWithLengthFromJSONDictionary(
    platform::JsonValue const& dict) {
  CHarmAnlsChordWithLength chord = CHarmAnls::ChordWithLength::FromDictionary(dict);
  // The shared reader skips the distances, so they are set here, each on its own: one present
  // without the other is still kept.
  chord.mRootDistToHarmCenter = harmony_internal::DistanceFromJSON(dict[HarmChordJSONKey_RootDistToHarmCenter]);
  chord.mBassDistToHarmCenter = harmony_internal::DistanceFromJSON(dict[HarmChordJSONKey_BassDistToHarmCenter]);
  return chord;
}

}  // namespace tessaloom

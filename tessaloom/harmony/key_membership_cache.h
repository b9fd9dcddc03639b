// The key membership of chords for the centre weighting: for each of the 24
// candidate keys (the twelve major keys, then the twelve minor keys, each by
// key number) whether CChordHeavy::IsInSignKeyRegardlessOfEnh holds for the
// chord made full (CChordLite::ToChordHeavy(24)) and the candidate's full key
// signature. Each distinct chord is made full once, however often it comes.
#ifndef TESSALOOM_HARMONY_KEY_MEMBERSHIP_CACHE_H_
#define TESSALOOM_HARMONY_KEY_MEMBERSHIP_CACHE_H_

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom::harmony_internal {

inline constexpr std::size_t kWeightCandidates = 24;

// The candidate's root: flat on the black keys for the major keys; C#, Eb,
// F#, G#, Bb for the minor keys (Db, Gb and Ab minor would need 8, 9 and 7
// flats where 4, 3 and 5 sharps do).
CKeyEnh WeightCandidateRoot(std::size_t candidate);
// Major for candidates 0..11, minor for 12..23.
TSignKeyType WeightCandidateType(std::size_t candidate);

class KeyMembershipCache {
 public:
  // Bit c set: the chord lies in candidate c.
  std::uint32_t Of(CChordLite const& chord);

 private:
  // The fields the full chord is made from.
  struct Key {
    std::int32_t root, bass;
    std::int8_t rootEnh, bassEnh;
    std::uint64_t mask;
    friend bool operator==(Key const&, Key const&) = default;
  };
  struct Hash {
    std::size_t operator()(Key const& k) const;
  };
  std::unordered_map<Key, std::uint32_t, Hash> known_;
};

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_KEY_MEMBERSHIP_CACHE_H_

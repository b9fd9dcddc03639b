/*
 * Answers which candidate keys hold a chord and remembers each answer in a hash map. A lookup
 * packs the chord's root, bass, spellings and semitones into a key; on a miss the full chord is
 * tested against a static list of key signatures and the resulting bit mask is stored. The list is
 * shared by all caches, while the map belongs to one cache and has no lock.
 */
#include "tessaloom/harmony/key_membership_cache.h"

#include <array>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/sign_key_heavy.h"

namespace tessaloom::harmony_internal {

namespace {

constexpr CKeyEnh kMajorRoots[12] = {CKeyEnh_C,  CKeyEnh_Db, CKeyEnh_D,  CKeyEnh_Eb, CKeyEnh_E,  CKeyEnh_F,
                                     CKeyEnh_Gb, CKeyEnh_G,  CKeyEnh_Ab, CKeyEnh_A,  CKeyEnh_Bb, CKeyEnh_B};
constexpr CKeyEnh kMinorRoots[12] = {CKeyEnh_C,   CKeyEnh_Cis, CKeyEnh_D,   CKeyEnh_Eb, CKeyEnh_E,  CKeyEnh_F,
                                     CKeyEnh_Fis, CKeyEnh_G,   CKeyEnh_Gis, CKeyEnh_A,  CKeyEnh_Bb, CKeyEnh_B};

// The candidates' full key signatures, built once.
const std::array<CSignKeyHeavy, kWeightCandidates>& CandidateSignKeys() {
  // The language runs this initialiser once, at the first call, even when several threads arrive
  // together.
  static const std::array<CSignKeyHeavy, kWeightCandidates> signKeys = [] {
    std::array<CSignKeyHeavy, kWeightCandidates> keys;
    for (std::size_t c = 0; c < kWeightCandidates; ++c) {
      keys[c] = CSignKeyHeavy(WeightCandidateRoot(c), WeightCandidateType(c) == TSignKeyType::Minor
                                                          ? TSignKeyTypeNoUndef::Minor
                                                          : TSignKeyTypeNoUndef::Major);
    }
    return keys;
  }();
  return signKeys;
}

}  // namespace

CKeyEnh WeightCandidateRoot(std::size_t candidate) {
  return candidate < 12 ? kMajorRoots[candidate] : kMinorRoots[candidate % 12];
}

TSignKeyType WeightCandidateType(std::size_t candidate) {
  return candidate < 12 ? TSignKeyType::Major : TSignKeyType::Minor;
}

std::size_t KeyMembershipCache::Hash::operator()(Key const& k) const {
  std::uint64_t h = k.mask * 0x9E3779B97F4A7C15ull;
  // The casts through unsigned types keep a negative number from spreading its sign over the upper
  // bits. Bits lost or overlapped by the shifts only cost collisions, as the map still compares
  // whole keys.
  h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.root)) << 16) ^
       (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.bass)) << 40);
  h ^= static_cast<std::uint64_t>(static_cast<std::uint8_t>(k.rootEnh)) << 8 |
       static_cast<std::uint64_t>(static_cast<std::uint8_t>(k.bassEnh));
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::uint32_t KeyMembershipCache::Of(CChordLite const& chord) {
  // Chords with equal fields here share one entry, so anything else that came to affect the full
  // chord would have to join Key.
  const Key key{chord.mRootKeyEnh.mKeyNr, chord.mBassKeyEnh.mKeyNr, chord.mRootKeyEnh.mEnh, chord.mBassKeyEnh.mEnh,
                chord.mSemitones.Word()};
  const auto found = known_.find(key);
  if (found != known_.end()) return found->second;
  const CChordHeavy heavy = chord.ToChordHeavy(24);
  const auto& signKeys = CandidateSignKeys();
  std::uint32_t in = 0;
  for (std::size_t c = 0; c < kWeightCandidates; ++c) {
    // A chord found only in C major (0) and A minor (12 + 9 = 21) gives 0x200001.
    if (heavy.IsInSignKeyRegardlessOfEnh(signKeys[c])) in |= std::uint32_t{1} << c;
  }
  known_.emplace(key, in);
  return in;
}

}  // namespace tessaloom::harmony_internal

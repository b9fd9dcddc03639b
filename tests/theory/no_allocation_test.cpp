// The inner loops of the harmonic analysis (every chord against every
// candidate key) allocate nothing. The program's operator new counts the
// allocations of the calling thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"

namespace {
// Constant-initialised, so it is already zero when operator new runs for globals built before
// main. One counter per thread keeps work on other threads out of a measurement.
thread_local long t_allocations = 0;
}  // namespace

// Replaces the global operator for the whole test program, standard containers included. The count
// rises before malloc is tried, so a failed request counts too.
void* operator new(std::size_t size) {
  ++t_allocations;
  // malloc(0) may return null, which would read here as out of memory; asking for one byte keeps
  // null as the sign of failure.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array request is counted once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tessaloom {
namespace {

// The number of allocations `f` makes.
template <class F>
long Allocations(F&& f) {
  // The counter is read and not reset, so earlier allocations do not matter: 500 before and 503
  // after gives 3.
  const long before = t_allocations;
  f();
  return t_allocations - before;
}

TEST(NoAllocation, ChordsAgainstEveryCandidateKey) {
  // The candidates of centre weighting: twelve roots, major and minor.
  std::vector<CSignKeyLite> keys;
  std::vector<CSignKeyHeavy> fullKeys;
  std::vector<CHarmCenterLite> centres;
  for (int k = 0; k < 12; ++k) {
    for (TSignKeyType type : {TSignKeyType::Major, TSignKeyType::Minor}) {
      // Black keys are spelled flat and white keys natural, so k = 10 gives B flat. Two types for
      // each of 12 roots make 24 keys.
      const CSignKeyLite key(CKeyEnh(k, IsBlackKey(k) ? TEnh_b : TEnh_n), type);
      keys.push_back(key);
      fullKeys.push_back(key.ToSignKeyHeavy());
      centres.push_back(key.ToHarmCenter());
    }
  }
  const CChordLite chords[] = {
      CChordLite("G7", CurrentChordNamePrefs),      CChordLite("F#m7b5", CurrentChordNamePrefs),
      CChordLite("Bb/D", CurrentChordNamePrefs),    CChordLite("C9", CurrentChordNamePrefs),
      CChordLite("Ebmaj7", CurrentChordNamePrefs),  CChordLite_NoChordYield,
  };
  std::vector<CChordHeavy> fullChords;
  for (CChordLite const& chord : chords) {
    fullChords.push_back(chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl));
    // Done before the measured part, so whatever this step or the conversion allocates stays out
    // of the count.
    fullChords.back().UpdateIntvlSetAndBassNoteHasIntvlAlone();
  }
  // Summing the results gives the calls a visible effect, so the optimiser has no ground to drop
  // them.
  long fits = 0;
  EXPECT_EQ(Allocations([&] {
              for (CChordLite const& chord : chords) {
                for (std::size_t i = 0; i < keys.size(); ++i) {
                  fits += ScaleLite::ChordIsCompatibleWithScale(chord, centres[i]);
                  fits += chord.IsInSignKeyRegardlessOfEnh(keys[i]);
                  fits += chord.IsInSignKeyRegardlessOfEnh(fullKeys[i]);
                }
              }
              for (CChordHeavy const& chord : fullChords) {
                for (CSignKeyHeavy const& key : fullKeys) {
                  fits += chord.IsInSignKeyRegardlessOfEnh(key);
                  fits += chord.ClosenessToSignKey(key);
                  fits += chord.CountNotesNotInSignKey(key);
                  fits += chord.HarmFuncIn(key);
                }
              }
            }),
            0);
  EXPECT_NE(fits, 0);
  // The counter sees allocations.
  EXPECT_GT(Allocations([] { (void)CChordLite("C", CurrentChordNamePrefs).ToChordHeavy(24); }), 0);
}

}  // namespace
}  // namespace tessaloom

// Functional-harmony progressions: a progression is a list of elements, each
// a chord root's distance above a centre with a pattern of chord tones. A
// progression matched on consecutive chords of a list implies the centre the
// chords stand in.
//
//   // V7 I: the dominant seventh chord a fifth above the centre, then a
//   // major chord on it.
//   CHarmAnlsProgression v7i(9, TSignKeyType::Major, {{7, 7, kDominant7}, {0, 0, kMajorTriad}});
//   v7i.MatchesHarmChordsFrom(chords, 0);                      // G7 C: true
//   v7i.HarmCenterCalculatedFromFoundProgressionLastChord(0, chords);  // C major
//
// Chords are named by their index in the list; an index at or past its end is
// the end of the list. A match only fixes the steps between the chords' roots
// (the first element's distance is not compared with anything); bass keys are
// never looked at; a chord without root matches no element.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_PROGRESSION_H_
#define TESSALOOM_HARMONY_HARM_ANLS_PROGRESSION_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/semitones_match.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

// Where a progression lies relative to the given chord: Forward, its first
// element on it; Backward, its last element on it. Other values are accepted
// and give the empty or undefined result each operation names.
enum class TMatchDirection : std::int32_t {
  Forward = 0,
  Backward = 1,
};

class CHarmAnlsProgressionEl {
 public:
  CHarmAnlsProgressionEl(std::int32_t rootDist, std::int32_t bassDist, CSemitonesMatch const& semitonesMatch)
      : mRootDistToHarmCenter(rootDist), mBassDistToHarmCenter(bassDist), mSemitonesMatch(semitonesMatch) {}

  // {"RootDistToHarmCenter": 7, "BassDistToHarmCenter": 7,
  // "SemitonesMatch":"[1,0,0,0,1,0,0,1,0,0,1,0]"}: the pattern as a JSON
  // string, so the text parses.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family: "CHarmAnlsProgressionEl:" and the JSON text, in every
  // form. TraceStr returns a per-thread buffer of at most 1022 characters.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // Semitones from the centre's root up to the chord's root.
  std::int32_t mRootDistToHarmCenter;
  // The same for the bass; carried into texts, never read by matching.
  std::int32_t mBassDistToHarmCenter;
  // The chord's mask relative to its own root.
  CSemitonesMatch mSemitonesMatch;
};

std::ostream& operator<<(std::ostream& os, CHarmAnlsProgressionEl const& element);

class CHarmAnlsProgression {
 public:
  CHarmAnlsProgression(std::int32_t priority, TSignKeyType signKeyType, std::vector<CHarmAnlsProgressionEl> elements)
      : mElements(std::move(elements)), mPriority(priority), mSignKeyType(signKeyType) {}

  // The progression lies on the chords from `start` on: every element's
  // pattern fits its chord's mask, each chord has a root, and the steps
  // between the chords' roots (modulo 12) are those between the elements'
  // distances. False for a progression without elements or when the list
  // ends before the progression.
  bool MatchesHarmChordsFrom(CHarmAnlsChords const& chords, std::size_t start) const;
  // The progression lies on the chords ending at `last`.
  bool MatchesHarmChordsBackwardsFrom(CHarmAnlsChords const& chords, std::size_t last) const;
  // Same priority and number of elements.
  bool MatchesAsGoodAs(CHarmAnlsProgression const& other) const;

  // The centre implied by element n lying on the chord n places after
  // `start`: that chord's root minus the element's distance, the mask of the
  // progression's kind (0xAB5 major, 0x5AD minor), spelled by
  // _SetEnhForHarmCenter; a root left natural on a black key gets the
  // spelling with the fewest accidentals. CHarmCenterLite_Undef when n is
  // not an element, when the chord is past the list, or when it has no root.
  CHarmCenterLite HarmCenterCalculatedFromFoundProgressionNthChord(std::uint64_t n, std::size_t start,
                                                                   CHarmAnlsChords const& chords) const;
  // The Nth-chord centre for the last element and for the first; undefined
  // for a start at the end of the list.
  CHarmCenterLite HarmCenterCalculatedFromFoundProgressionLastChord(std::size_t start,
                                                                    CHarmAnlsChords const& chords) const;
  CHarmCenterLite HarmCenterCalculatedFromFoundProgressionFirstChord(std::size_t start,
                                                                     CHarmAnlsChords const& chords) const;
  // Forward: the last-chord centre; Backward: the first-chord centre (in both
  // cases `start` is the chord of the first element); otherwise undefined.
  CHarmCenterLite HarmCenterFromProgressionAndChord(std::size_t start, CHarmAnlsChords const& chords,
                                                    TMatchDirection direction) const;
  // The first chord a found progression covers: Forward `chord`, Backward
  // `chord` moved back by the element count - 1 (not before the list's
  // first chord); otherwise the end of the list.
  std::size_t HarmCenterChordsBegin(std::size_t chord, CHarmAnlsChords const& chords, TMatchDirection direction) const;
  // Spells a computed centre's root: with `rootDist` 0 the centre's root is
  // `chord`'s and takes its spelling; otherwise the spelling of the first
  // chord of the progression from `start` on whose root has the centre's
  // key. A spelling 7, or no such chord, gives the spelling with the fewest
  // accidentals; when the list holds fewer chords from `start` on than the
  // progression has elements, the centre is left as it is.
  void _SetEnhForHarmCenter(CHarmCenterLite& centre, std::size_t start, CHarmAnlsChords const& chords, int rootDist,
                            CHarmAnlsChord const& chord) const;

  // "[", a line end, each element's text with "," between elements and a
  // line end after each, "]" and a line end. Priority and kind are not
  // written.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family. The full form is a traced listing titled
  // "CHarmAnlsProgression: Priority <n>, SignKeyType <kind name>" with one
  // line per element; the brief form (TraceBrief, TraceStr,
  // TraceBriefString) is "CHarmAnlsProgression: todo define
  // TraceStreamBrief, size  <n>".
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  std::vector<CHarmAnlsProgressionEl> mElements;
  // Rank among matches of equal length; higher is better.
  std::int32_t mPriority;
  // The kind of the implied centre: Major or Minor.
  TSignKeyType mSignKeyType;
};

// The full trace form of a progression.
void TraceStream(std::ostream& os, CHarmAnlsProgression const& progression);
std::ostream& operator<<(std::ostream& os, CHarmAnlsProgression const& progression);

namespace harmony_internal {

// Gives a centre's root the spelling with the fewest accidentals for its
// mask; the analysis passes one that remembers its answers.
using LeastSignsSpeller = std::function<void(CHarmCenterLite&)>;

// HarmCenterCalculatedFromFoundProgressionNthChord with the given speller.
CHarmCenterLite CentreOfFoundProgression(CHarmAnlsProgression const& progression, std::uint64_t n, std::size_t start,
                                         CHarmAnlsChords const& chords, LeastSignsSpeller const& speller);

// (a - b) reduced into 0..11 for any two key numbers or distances.
int KeyStep(long long a, long long b);

}  // namespace harmony_internal

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_PROGRESSION_H_

/*
 * Tests whether a progression lies on consecutive chords of a list and works out the harmonic
 * centre such a match implies. Matching compares chord-tone patterns and the steps between
 * neighbouring roots, so it is independent of the key the chords are in. The centre comes
 * afterwards, from one chord's root minus its element's distance, and is then given a spelling.
 * The centre methods do not repeat the match, so the caller has to match first for the result to
 * mean anything. The rest writes elements and progressions as JSON and trace text.
 */
#include "tessaloom/harmony/harm_anls_progression.h"

#include <algorithm>
#include <ostream>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/trace_listing.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {

namespace {

// Adapts the member function to the LeastSignsSpeller signature. The public methods pass this one,
// while callers of CentreOfFoundProgression may pass another.
void SpellWithLeastSigns(CHarmCenterLite& centre) { centre.SetRootKeyEnhWithLeastSigns(); }

// The chords from `start` to the end of the list.
std::size_t ChordsFrom(CHarmAnlsChords const& chords, std::size_t start) {
  // The comparison comes first because the subtraction is unsigned: with 3 chords and start 5 it
  // would wrap to a huge count instead of giving 0.
  return start < chords.size() ? chords.size() - start : 0;
}

// Chooses the spelling of a centre whose key number is already set. It prefers a spelling that one
// of the matched chords already uses and falls back on the speller, so the centre reads like the
// chords around it.
void SetEnh(CHarmAnlsProgression const& progression, CHarmCenterLite& centre, std::size_t start,
            CHarmAnlsChords const& chords, int rootDist, CHarmAnlsChord const& chord,
            harmony_internal::LeastSignsSpeller const& speller) {
  TEnh enh = TEnh_Undef;
  if (rootDist == 0) {
    enh = chord.mRootKeyEnh.mEnh;
  } else {
    const std::size_t count = progression.mElements.size();
    // The centre keeps the spelling it came with here, and the speller is not run.
    // CentreOfFoundProgression still corrects a natural left on a black key.
    if (ChordsFrom(chords, start) < count) return;
    for (std::size_t k = 0; k < count; ++k) {
      CKeyEnh const& root = chords[start + k].mRootKeyEnh;
      // The first chord on the centre's key decides. For G7 C with the centre taken from G7, chord
      // 0 has key 7 and is passed over, and chord 1 has key 0 and gives its spelling.
      if (root.mKeyNr == centre.mRootKeyEnh.mKeyNr) {
        enh = root.mEnh;
        break;
      }
    }
  }
  centre.mRootKeyEnh.mEnh = enh;
  // Reached with no spelling when no chord stands on the centre's key, or when the chord that does
  // has an undefined spelling itself.
  if (enh == TEnh_Undef) speller(centre);
}

}  // namespace

namespace harmony_internal {

// The parameters are long long so that the difference of two int values cannot overflow before the
// reduction. KeyStep(0, 7) is -7 reduced to 5, the step up from G to C.
int KeyStep(long long a, long long b) { return KeyNrReducedModulo12(a - b); }

CHarmCenterLite CentreOfFoundProgression(CHarmAnlsProgression const& progression, std::uint64_t n, std::size_t start,
                                         CHarmAnlsChords const& chords, LeastSignsSpeller const& speller) {
  // Comparing n with the number of chords left, instead of testing start + n, keeps the index
  // below in range without an addition that could overflow.
  if (n >= progression.mElements.size() || ChordsFrom(chords, start) <= n) return CHarmCenterLite_Undef;
  CHarmAnlsChord const& chord = chords[start + n];
  if (chord.IsUndef()) return CHarmCenterLite_Undef;
  const int rootDist = progression.mElements[n].mRootDistToHarmCenter;
  // The natural is only a starting value for SetEnh. A chord on D (2) under an element at distance
  // 7 gives KeyStep(2, 7) = 7, a centre on G.
  CHarmCenterLite centre(CKeyEnh(KeyStep(chord.mRootKeyEnh.mKeyNr, rootDist), TEnh_n),
                         SemitonesFromSignKeyType(progression.mSignKeyType));
  SetEnh(progression, centre, start, chords, rootDist, chord, speller);
  // A natural cannot name a black key. This catches the early return in SetEnh and a chord whose
  // own natural spelling was copied onto such a key.
  if (centre.mRootKeyEnh.mEnh == TEnh_n && IsBlackKey(centre.mRootKeyEnh.mKeyNr)) speller(centre);
  return centre;
}

}  // namespace harmony_internal

// ------------------------------------------------------------ CHarmAnlsProgressionEl

std::ostream& CHarmAnlsProgressionEl::AppendJSONString(std::ostream& os) const {
  os << "{\"RootDistToHarmCenter\":";
  harmony_internal::AppendJSONDistance(os, mRootDistToHarmCenter);
  os << ", \"BassDistToHarmCenter\":";
  harmony_internal::AppendJSONDistance(os, mBassDistToHarmCenter);
  os << ", \"SemitonesMatch\":\"";
  mSemitonesMatch.AppendJSONString(os);
  return os << "\"}";
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsProgressionEl const& element) {
  os << "CHarmAnlsProgressionEl:";
  return element.AppendJSONString(os);
}

std::string CHarmAnlsProgressionEl::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}
std::string CHarmAnlsProgressionEl::TraceBriefString() const { return TraceString(); }
void CHarmAnlsProgressionEl::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsProgressionEl::TraceBrief() const { Trace(); }
const char* CHarmAnlsProgressionEl::TraceStr() const {
  // The text is copied because the temporary string dies with this statement, and a pointer into
  // it would dangle.
  return platform::CopyToTraceBuffer<CHarmAnlsProgressionEl>(TraceString());
}

// ------------------------------------------------------------ CHarmAnlsProgression

bool CHarmAnlsProgression::MatchesHarmChordsFrom(CHarmAnlsChords const& chords, std::size_t start) const {
  const std::size_t count = mElements.size();
  if (count == 0 || ChordsFrom(chords, start) < count) return false;
  for (std::size_t k = 0; k < count; ++k) {
    CHarmAnlsChord const& chord = chords[start + k];
    if (chord.IsUndef() || !mElements[k].mSemitonesMatch.Matches(chord.mSemitones)) return false;
    if (k > 0 &&
        harmony_internal::KeyStep(chord.mRootKeyEnh.mKeyNr, chords[start + k - 1].mRootKeyEnh.mKeyNr) !=
            harmony_internal::KeyStep(mElements[k].mRootDistToHarmCenter, mElements[k - 1].mRootDistToHarmCenter)) {
      return false;
    }
  }
  return true;
}

bool CHarmAnlsProgression::MatchesHarmChordsBackwardsFrom(CHarmAnlsChords const& chords, std::size_t last) const {
  const std::size_t count = mElements.size();
  // Testing last against the list first also keeps last + 1 from overflowing. With last 0 and two
  // elements, 1 < 2 rejects the match before the subtraction below could wrap.
  if (count == 0 || last >= chords.size() || last + 1 < count) return false;
  return MatchesHarmChordsFrom(chords, last + 1 - count);
}

bool CHarmAnlsProgression::MatchesAsGoodAs(CHarmAnlsProgression const& other) const {
  // The kind is left out, so a major and a minor progression can tie.
  return mPriority == other.mPriority && mElements.size() == other.mElements.size();
}

CHarmCenterLite CHarmAnlsProgression::HarmCenterCalculatedFromFoundProgressionNthChord(
    std::uint64_t n, std::size_t start, CHarmAnlsChords const& chords) const {
  return harmony_internal::CentreOfFoundProgression(*this, n, start, chords, SpellWithLeastSigns);
}

CHarmCenterLite CHarmAnlsProgression::HarmCenterCalculatedFromFoundProgressionLastChord(
    std::size_t start, CHarmAnlsChords const& chords) const {
  // An empty progression has no last element, and size() - 1 would wrap to the largest
  // std::size_t.
  if (start >= chords.size() || mElements.empty()) return CHarmCenterLite_Undef;
  return HarmCenterCalculatedFromFoundProgressionNthChord(mElements.size() - 1, start, chords);
}

CHarmCenterLite CHarmAnlsProgression::HarmCenterCalculatedFromFoundProgressionFirstChord(
    std::size_t start, CHarmAnlsChords const& chords) const {
  if (start >= chords.size()) return CHarmCenterLite_Undef;
  return HarmCenterCalculatedFromFoundProgressionNthChord(0, start, chords);
}

CHarmCenterLite CHarmAnlsProgression::HarmCenterFromProgressionAndChord(std::size_t start,
                                                                        CHarmAnlsChords const& chords,
                                                                        TMatchDirection direction) const {
  switch (direction) {
    case TMatchDirection::Forward:
      return HarmCenterCalculatedFromFoundProgressionLastChord(start, chords);
    case TMatchDirection::Backward:
      return HarmCenterCalculatedFromFoundProgressionFirstChord(start, chords);
  }
  // The enum has a fixed underlying type, so values other than the two enumerators are possible
  // and end up here.
  return CHarmCenterLite_Undef;
}

std::size_t CHarmAnlsProgression::HarmCenterChordsBegin(std::size_t chord, CHarmAnlsChords const& chords,
                                                        TMatchDirection direction) const {
  switch (direction) {
    case TMatchDirection::Forward:
      return chord;
    case TMatchDirection::Backward: {
      const std::size_t back = mElements.empty() ? 0 : mElements.size() - 1;
      // With three elements, chord 3 gives 1, while chord 1 stops at 0 instead of wrapping below
      // the list.
      return chord > back ? chord - back : 0;
    }
  }
  return chords.size();
}

void CHarmAnlsProgression::_SetEnhForHarmCenter(CHarmCenterLite& centre, std::size_t start,
                                                CHarmAnlsChords const& chords, int rootDist,
                                                CHarmAnlsChord const& chord) const {
  SetEnh(*this, centre, start, chords, rootDist, chord, SpellWithLeastSigns);
}

std::ostream& CHarmAnlsProgression::AppendJSONString(std::ostream& os) const {
  return harmony_internal::AppendJSONList(os, mElements);
}

void TraceStream(std::ostream& os, CHarmAnlsProgression const& progression) {
  harmony_internal::TraceListing(os,
                                 "CHarmAnlsProgression: Priority " + IntToString(progression.mPriority) +
                                     ", SignKeyType " + SignKeyTypeName(progression.mSignKeyType),
                                 progression.mElements, harmony_internal::kStreamElement);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsProgression const& progression) {
  TraceStream(os, progression);
  return os;
}

std::string CHarmAnlsProgression::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}
std::string CHarmAnlsProgression::TraceBriefString() const {
  return "CHarmAnlsProgression: todo define TraceStreamBrief, size  " + IntToString(static_cast<int>(mElements.size()));
}
void CHarmAnlsProgression::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsProgression::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsProgression::TraceStr() const {
  // Uses the brief text, unlike the element's TraceStr, which copies the full one.
  return platform::CopyToTraceBuffer<CHarmAnlsProgression>(TraceBriefString());
}

}  // namespace tessaloom

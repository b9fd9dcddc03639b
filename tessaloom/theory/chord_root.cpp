// Chord root detection: the likeliest root of a chord's sounding notes by
// fixed scoring rules or by the built-in network, and the spelling of the
// root and the notes by the scale built for the chord.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "tessaloom/neuralnet/chord_root_net.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

using chord_heavy_internal::IsUndefNoteNr;
using chord_heavy_internal::KeyOfNote;
using chord_heavy_internal::KeyOfNoteNr;
using chord_heavy_internal::OctaveOfNoteNr;
using chord_heavy_internal::SoundingKeys;
using chord_heavy_internal::SoundingKeysOf;
using chord_heavy_internal::ToneKeyOfIntvl;

namespace {

// Score of a chord tone d semitones (0..11) above a candidate root, by the
// number n of cached intervals: n 1 or 2, 3, 4 to 6, 7 or more.
constexpr int kScoreRows[4][12] = {
    {3, 0, 0, 2, 2, 0, 0, 1, 0, 0, 2, 2},
    {18, 0, 2, 12, 12, 2, 2, 14, 1, 2, 5, 5},
    {18, 0, 3, 12, 12, 3, 3, 14, 0, 3, 3, 3},
    {18, 8, 8, 12, 12, 6, 5, 14, 4, 4, 10, 10},
};

constexpr auto kScoreRowsTwice = [] {
  std::array<std::array<int, 24>, 4> rows{};
  for (int r = 0; r < 4; ++r) {
    for (int d = 0; d < 24; ++d) rows[r][d] = kScoreRows[r][d % 12];
  }
  return rows;
}();

constexpr int ScoreRowFor(std::size_t n) {
  if (n <= 2) return 0;
  if (n == 3) return 1;
  if (n <= 6) return 2;
  return 3;
}

// The scoring of one chord, prepared once for all twelve candidates.
struct RootScoring {
  // How much each key counts: the cached intervals whose tone has that key,
  // the three lowest counted four times in chords of seven or more.
  std::array<int, 12> keyWeight{};
  int row = 0;
  // The pattern rule that applies to the chord: the candidate key it
  // rewards and the score; key -1 when none applies.
  int patternKey = -1;
  int patternScore = 0;
};

RootScoring PrepareScoring(CChordHeavy const& chord) {
  RootScoring scoring;
  const CIntvlSet& cache = chord.IntvlSet();
  const CMySet<CNote>& notes = chord.Notes();
  const SoundingKeys sounding = SoundingKeysOf(chord);
  const int bassKey = sounding.bassKey;
  scoring.row = ScoreRowFor(cache.size());

  // The patterns have two to four intervals.
  if (bassKey != 15 && cache.size() >= 2 && cache.size() <= 4) {
    const int bassPlus2 = (bassKey + 2) % 12;
    if (cache.HasExactTheseIntvls(0, 6, 11, -1)) {
      scoring.patternKey = bassPlus2, scoring.patternScore = 33;
    } else if (cache.HasExactTheseIntvls(0, 4, 9, 10, -1)) {
      scoring.patternKey = bassKey, scoring.patternScore = 45;
    } else if (cache.HasExactTheseIntvls(0, 2, 6, 11, -1)) {
      scoring.patternKey = bassPlus2, scoring.patternScore = 45;
    } else if (cache.HasExactTheseIntvls(0, 3, 6, 10, -1)) {
      scoring.patternKey = bassKey, scoring.patternScore = 48;
    } else if (cache.HasExactTheseIntvls(0, 7, -1) && notes.size() == 3) {
      scoring.patternKey = bassKey, scoring.patternScore = 5;
    }
  }

  const bool weighted = cache.size() >= 7;
  std::size_t index = 0;
  for (int v : cache) {
    // An interval of 12 or more counts as its pitch class, so that a wide
    // voicing scores as its close form.
    const int key = ToneKeyOfIntvl(sounding, v);
    // An undefined tone has no key to score.
    if (key != 15) scoring.keyWeight[key] += (weighted && index < 3) ? 4 : 1;
    ++index;
  }
  return scoring;
}

int ScoreOf(RootScoring const& scoring, int candidateKey) {
  if (candidateKey == scoring.patternKey) return scoring.patternScore;
  // The row twice over, so that the distance needs no reduction.
  const int* row = kScoreRowsTwice[scoring.row].data() + 12 - candidateKey;
  int sum = 0;
  for (int key = 0; key < 12; ++key) sum += scoring.keyWeight[key] * row[key];
  return sum;
}

// The keys (bit k for key k) that sound outside the bass octave.
std::uint32_t KeysAboveTheBassOctave(CMySet<CNote> const& notes) {
  std::uint32_t keys = 0;
  for (CNote const& note : notes) {
    if (!IsUndefNoteNr(note.mNoteNr) && OctaveOfNoteNr(note.mNoteNr) != -1) keys |= 1u << KeyOfNote(note);
  }
  return keys;
}

// The built-in network's input count, which never changes.
int NetInputCount() {
  static const int count = ChordRootNetInputCount();
  return count;
}

}  // namespace

// ------------------------------------------------------------ scoring

int CChordHeavy::ProbThatNoteIsRootNote(CNote const& candidate) const {
  if (IsUndefNoteNr(candidate.mNoteNr)) return 0;
  return ScoreOf(PrepareScoring(*this), KeyOfNote(candidate));
}

CNote CChordHeavy::LikeliestRootByScoring() const {
  // The scoring reads the notes through the cache: one edited by hand
  // (SetBasicChord, ChangeAllNotesWithinIntvlRange) may no longer hold them,
  // and an emptied one would leave the chord without a root.
  UpdateIntvlSetAndBassNoteHasIntvlAlone();
  const RootScoring scoring = PrepareScoring(*this);
  const CIntvlSet& cache = IntvlSet();
  const int rootKey = RootKeyNr();
  const int bassKey = KeyOfNote(BassNote());
  // A chord key is one whose interval above the chord's current root is
  // cached; nearness is the key distance to the bass (-129 when undefined).
  const auto isChordKey = [&](int key) { return cache.HasIntvl(AbsKeyIntvlFromTo(rootKey, key)); };
  const auto bassDistance = [bassKey](int key) { return KeyDistanceBetween(key, bassKey); };

  int bestKey = 15;
  int bestScore = 0;
  for (int k = 0; k < 12; ++k) {
    const int s = ScoreOf(scoring, k);
    if (s > bestScore) {
      bestKey = k;
      bestScore = s;
    } else if (s == bestScore) {
      const bool nearer = bassDistance(k) < bassDistance(bestKey);
      const bool wins = isChordKey(bestKey) ? (isChordKey(k) && nearer) : (isChordKey(k) || nearer);
      if (wins) bestKey = k;
    }
  }
  return bestKey == 15 ? CNote_Undef : CNote(bestKey, TEnh_n);
}

// ------------------------------------------------------------ network

CNote CChordHeavy::LikeliestRootByNetwork() const {
  // The network hears the chord with its lowest note as root and that note's
  // key alone in the bass octave: the other keys there move up into the
  // comping window unless they sound above. Those moves need not be made:
  // the detected root's key replaces the bass octave the same way, so only
  // the intervals they give are computed here.
  const CNote& lowest = *mNotes.begin();
  const int lowestKey = KeyOfNote(lowest);
  if (lowestKey == 15) return CNote_Undef;
  const std::uint32_t above = KeysAboveTheBassOctave(mNotes);

  // Input k is 1.0 when the chord holds the interval k above its lowest note.
  const int count = NetInputCount();
  std::array<double, 64> small{};
  std::vector<double> large;
  std::span<double> inputs(small.data(), static_cast<std::size_t>(std::min(count, 64)));
  if (count > 64) {
    large.assign(static_cast<std::size_t>(count), 0.0);
    inputs = large;
  }
  const int wrap = mIntvlSet.mWrapIntvl;
  for (CNote const& note : mNotes) {
    long n = note.mNoteNr;
    const int key = KeyOfNote(note);
    if (OctaveOfNoteNr(n) == -1 && key != lowestKey && !((above >> key) & 1u)) n = ToCompingRangeNoteNr(n);
    const int v = chord_heavy_internal::CachedIntvl(n, lowest.mNoteNr, wrap);
    if (v >= 0 && v < count) inputs[static_cast<std::size_t>(v)] = 1.0;
  }
  // Output w stands for the root w semitones above the lowest note.
  const int w = ChordRootNetWinner(inputs);
  CNote best;
  best.mNoteNr = KeyOfNoteNr(static_cast<long>(lowestKey) + w);
  best.mEnh = TEnh_Undef;
  return best;
}

// ------------------------------------------------------------ detection

void CChordHeavy::ReplaceBassOctaveKeepingLoneKeys(int keyNr, TEnh enh) {
  const std::uint32_t above = KeysAboveTheBassOctave(mNotes);
  // The notes of the bass octave come first, after an undefined note.
  for (auto it = mNotes.begin(); it != mNotes.end() && it->mNoteNr < 12;) {
    const auto next = std::next(it);
    if (IsUndefNoteNr(it->mNoteNr) || OctaveOfNoteNr(it->mNoteNr) != -1) {
      it = next;
      continue;
    }
    const int key = KeyOfNote(*it);
    if (key == keyNr || ((above >> key) & 1u)) {
      mNotes.erase(it);
    } else {
      // Its key sounds nowhere else: up into the comping window, as a former
      // bass moves, so that no tone of the chord is lost. It lands beyond the
      // bass octave, where this walk does not reach.
      auto node = mNotes.extract(it);
      node.value().mNoteNr = ToCompingRangeNoteNr(node.value().mNoteNr);
      mNotes.insert(std::move(node));
    }
    it = next;
  }
  MarkStale();
  SetBassNoteInOctave(keyNr, -1, enh);
}

void CChordHeavy::SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(TSingleChordAnalysisAlgo algo) {
  // An undefined note sounds nothing; as the lowest note it would stand for
  // the bass and the root.
  if (std::erase_if(mNotes, [](CNote const& note) { return IsUndefNoteNr(note.mNoteNr); }) != 0) MarkStale();
  if (mNotes.empty()) {
    SetUndef();
    return;
  }
  const CNote best = algo == TSingleChordAnalysisAlgo_NeuronalNet ? LikeliestRootByNetwork() : LikeliestRootByScoring();
  mRootNote = best;
  mRootNoteSpecified = true;
  MarkStale();
  if (!IsUndefNoteNr(best.mNoteNr)) ReplaceBassOctaveKeepingLoneKeys(KeyOfNote(best), best.mEnh);
  // The scale of the respelled root spells the notes.
  AdjustEnhOfNotesToScale(SetRootNoteEnhWithLeastSignsGivingScale());
}

// ------------------------------------------------------------ spelling

int CChordHeavy::SignsCount() const {
  const CScaleHeavy scale = CScaleHeavy_Undef.ConstructScaleForChord(*this);
  // An undefined root keeps its spelling, which tells undefined from no
  // chord.
  if (!IsUndef()) mRootNote.SetEnh(scale.mRootNote.mEnh);
  return scale.SignsCount();
}

int CChordHeavy::SignsCountAbs() const {
  const int count = SignsCount();
  return count < 0 ? count + 12 : count;
}

CScaleHeavy CChordHeavy::SetRootNoteEnhWithLeastSignsGivingScale() {
  if (IsUndef()) return CScaleHeavy_Undef;
  mRootNote.MakeSensefulEnhAssumingCMajor();
  const TEnh given = mRootNote.mEnh;
  // The chord's scale depends on the root's spelling only through its own
  // root: one scale serves all three counts, respelled in place.
  CScaleHeavy scale = CScaleHeavy_Undef.ConstructScaleForChord(*this);
  const int root = RootKeyNr();
  const auto absSignsWith = [&scale, root](TEnh enh) {
    scale.SetRootKeyEnhWithoutCalcEnh({root, enh});
    const int count = scale.SignsCount();
    return count < 0 ? -count : count;
  };
  CNote flats = mRootNote;
  flats.EnhShiftToFlats();
  CNote sharps = mRootNote;
  sharps.EnhShiftToSharps();
  const int s0 = absSignsWith(given);
  const int s1 = absSignsWith(flats.mEnh);
  const int s2 = absSignsWith(sharps.mEnh);
  // A tie with the given spelling keeps it; a tie between the flat and the
  // sharp spelling goes to the flats.
  if (s1 < s0 && s2 >= s1) {
    mRootNote.EnhShiftToFlats();
  } else if (!(s1 >= s0 && s2 >= s0)) {
    mRootNote.EnhShiftToSharps();
  }
  if (mRootNote.mEnh == given) {
    // The spellings were computed for this root.
    scale.SetRootKeyEnhWithoutCalcEnh({root, given});
  } else {
    scale.SetRootKeyEnh({root, mRootNote.mEnh});
  }
  return scale;
}

void CChordHeavy::SetRootNoteEnhWithLeastSigns() { (void)SetRootNoteEnhWithLeastSignsGivingScale(); }

TEnh chord_heavy_internal::EnhWithLeastSignsForChordRoot(CKeyEnh const& root, CSemitones const& semitones) {
  CChordHeavy chord(root, semitones, CKeyEnh_Undef, CChordHeavy::DefaultWrapIntvl);
  if (chord.IsUndef()) return root.mEnh;
  chord.SetRootNoteEnhWithLeastSigns();
  return chord.RootNote().mEnh;
}

void CChordHeavy::AdjustEnhOfChordNotesToRootScale(bool* changed) {
  if (changed != nullptr) *changed = false;
  // Without a root there is no scale to spell by: the spellings stay.
  if (IsUndef()) return;
  AdjustEnhOfNotesToScale(CScaleHeavy_Undef.ConstructScaleForChord(*this));
}

void CChordHeavy::AdjustEnhOfNotesToScale(CScaleHeavy const& scale) {
  // A spelling is part of a note's place in the set: a respelled note is
  // taken out and put back, and merges with an equal one. Put back, it lies
  // among the notes of its number; met again, it needs no change.
  for (auto it = mNotes.begin(); it != mNotes.end();) {
    const auto next = std::next(it);
    CNote respelled = *it;
    respelled.SetEnh(scale.EnhForNote(*it));
    if (respelled.mEnh != it->mEnh) {
      auto node = mNotes.extract(it);
      node.value().mEnh = respelled.mEnh;
      mNotes.insert(std::move(node));
      MarkStale();
    }
    it = next;
  }
}

void CChordHeavy::SetWrapIntvlToNeuronalNetInputCount() {
  mIntvlSet.SetWrapIntvl(NetInputCount());
  UpdateIntvlSetAndBassNoteHasIntvlAlone();
}

}  // namespace tessaloom

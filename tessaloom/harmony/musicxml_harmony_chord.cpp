#include "tessaloom/harmony/musicxml_harmony_chord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {

namespace {

struct HarmonyKind {
  std::string_view name;
  std::uint32_t intervals;  // bit i: interval i above the root (0..23)
  bool has_pattern;
};

// The order is the order in which masks are matched.
constexpr std::array<HarmonyKind, 29> kHarmonyKinds = {{
    {"major", IntvlBits({0, 4, 7}), true},
    {"minor", IntvlBits({0, 3, 7}), true},
    {"augmented", IntvlBits({0, 4, 8}), true},
    {"diminished", IntvlBits({0, 3, 6}), true},
    {"dominant", IntvlBits({0, 4, 7, 10}), true},
    {"major-seventh", IntvlBits({0, 4, 7, 11}), true},
    {"minor-seventh", IntvlBits({0, 3, 7, 10}), true},
    {"diminished-seventh", IntvlBits({0, 3, 6, 9}), true},
    {"augmented-seventh", IntvlBits({0, 4, 8, 10}), true},
    {"half-diminished", IntvlBits({0, 3, 6, 10}), true},
    {"major-minor", IntvlBits({0, 3, 7, 11}), true},
    {"major-sixth", IntvlBits({0, 4, 7, 9}), true},
    {"minor-sixth", IntvlBits({0, 3, 7, 9}), true},
    {"dominant-ninth", IntvlBits({0, 4, 7, 10, 14}), true},
    {"major-ninth", IntvlBits({0, 4, 7, 11, 14}), true},
    {"minor-ninth", IntvlBits({0, 3, 7, 10, 14}), true},
    {"dominant-11th", IntvlBits({0, 4, 7, 10, 14, 17}), true},
    {"major-11th", IntvlBits({0, 4, 7, 11, 14, 17}), true},
    {"minor-11th", IntvlBits({0, 3, 7, 10, 14, 17}), true},
    {"dominant-13th", IntvlBits({0, 4, 7, 10, 14, 17, 21}), true},
    {"major-13th", IntvlBits({0, 4, 7, 11, 14, 17, 21}), true},
    {"minor-13th", IntvlBits({0, 3, 7, 10, 14, 17, 21}), true},
    {"suspended-second", IntvlBits({0, 2, 7}), true},
    {"suspended-fourth", IntvlBits({0, 5, 7}), true},
    {"Neapolitan", IntvlBits({0, 3, 8}), true},
    {"Italian", IntvlBits({0, 4, 10}), true},
    {"French", IntvlBits({0, 4, 6, 10}), true},
    {"power", IntvlBits({0, 7}), true},
    {"pedal", IntvlBits({0}), false},
}};

// The pitch classes of interval bits 0..23.
constexpr std::uint64_t PitchClasses(std::uint32_t intervals) {
  return (intervals | (intervals >> 12)) & CSemitones::kProperBits;
}

// Inserts interval i for every bit i of 0..23.
void InsertIntervals(CIntvlSet& intervals, std::uint32_t bits) {
  for (int i = 0; i < 24; ++i) {
    if ((bits >> i) & 1u) intervals.insert(i);
  }
}

const HarmonyKind* FindKind(std::string_view name) {
  for (HarmonyKind const& kind : kHarmonyKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

// A chord-symbol word of a degree value and what "add" adds for it: fixed
// intervals, and one interval moved by the degree's alteration (-1: none).
struct DegreeWord {
  std::string_view text;
  std::uint32_t fixed;
  int altered;
};

constexpr std::array<DegreeWord, 13> kDegreeWords = {{
    {"ma7", IntvlBits({11}), -1},
    {"j7", IntvlBits({11}), -1},
    {"maj7", IntvlBits({11}), -1},
    {"b9", IntvlBits({10, 13}), -1},
    {"add b9", IntvlBits({13}), -1},
    {"add 9", 0, 14},
    {"#9", IntvlBits({10, 15}), -1},
    {"b3", IntvlBits({3}), -1},
    {"add 11", 0, 17},
    {"#11", IntvlBits({10, 14, 18}), -1},
    {"b5", IntvlBits({6}), -1},
    {"#5", IntvlBits({8}), -1},
    {"b13", IntvlBits({8}), -1},
}};

// The MusicXML degree number 1..13 of a value text (blanks around it
// allowed), else 0.
int DegreeNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty() || text.size() > 2) return 0;
  int d = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    d = d * 10 + (c - '0');
  }
  return d >= 1 && d <= 13 ? d : 0;
}

// The interval of degree d (1..13) of a major scale with its minor seventh,
// as MusicXML counts: 1 3 5 7 are 0 4 7 10, 9 11 13 are 14 17 21.
int DegreeInterval(int d) {
  constexpr int kSimple[7] = {0, 2, 4, 5, 7, 9, 10};
  return d <= 7 ? kSimple[d - 1] : kSimple[d - 8] + 12;
}

void AddIntervalAboveRoot(CIntvlSet& intervals, int interval) {
  if (interval >= 0) intervals.insert(interval);
}

// The interval of the set within a semitone of d (d itself first, then
// the one below, then above); d when there is none.
int IntervalNear(CIntvlSet const& intervals, int d) {
  for (int candidate : {d, d - 1, d + 1}) {
    if (intervals.count(candidate) != 0) return candidate;
  }
  return d;
}

void ApplyDegree(TMusicXMLDegree const& degree, CIntvlSet& intervals) {
  const int alter = std::clamp(degree.Alter, -2, 2);
  if (const int d = DegreeNumber(degree.Value); d != 0) {
    const int interval = DegreeInterval(d);
    if (degree.Type == "add") {
      AddIntervalAboveRoot(intervals, interval + alter);
    } else if (degree.Type == "alter") {
      intervals.erase(IntervalNear(intervals, interval));
      AddIntervalAboveRoot(intervals, interval + alter);
    } else if (degree.Type == "subtract") {
      intervals.erase(IntervalNear(intervals, interval));
    }
    return;
  }
  if (degree.Type != "add") return;
  for (DegreeWord const& word : kDegreeWords) {
    if (word.text != degree.Value) continue;
    InsertIntervals(intervals, word.fixed);
    if (word.altered >= 0) AddIntervalAboveRoot(intervals, word.altered + alter);
    return;
  }
}

}  // namespace

CIntvlSet XMLHarmonyKindToIntvlSetExceptRoot(std::string_view kind) {
  CIntvlSet intervals;
  intervals.mWrapIntvl = CIntvlSet::kDefaultWrapIntvl;
  if (const HarmonyKind* found = FindKind(kind)) InsertIntervals(intervals, found->intervals);
  return intervals;
}

CSemitones XMLHarmonyKindToSemitones(std::string_view kind) {
  const HarmonyKind* found = FindKind(kind);
  return CSemitones((found != nullptr ? PitchClasses(found->intervals) : 0) | 1u);
}

std::string SemitonesToXMLHarmonyKind(CSemitones const& semitones) {
  const std::uint64_t mask = semitones.Word() & CSemitones::kProperBits;
  for (HarmonyKind const& kind : kHarmonyKinds) {
    if (kind.has_pattern && PitchClasses(kind.intervals) == mask) return std::string(kind.name);
  }
  return "none";
}

std::string ChordToXMLHarmonyKind(CHarmAnlsChord const& chord) { return SemitonesToXMLHarmonyKind(chord.mSemitones); }

CChordHeavy CChordSetFromMusicXml(TMusicXMLHarmony const& harmony, int wrap, CChordNamePrefs const& /*prefs*/) {
  const CKeyEnh root = harmony.Root.ToKeyEnh(CurrentChordNamePrefs);
  CIntvlSet intervals = XMLHarmonyKindToIntvlSetExceptRoot(harmony.Kind);
  for (TMusicXMLDegree const& degree : harmony.Degrees) ApplyDegree(degree, intervals);
  const CKeyEnh bass = harmony.Bass.ToKeyEnh(CurrentChordNamePrefs);
  // The intervals go above the root before the bass takes the bass octave:
  // placed after a bass that sounds one of them (G#/D#), that interval
  // would count as sounded by the bass alone, and the compact chord would
  // lose a chord tone.
  CChordHeavy chord(root, intervals, CKeyEnh_Undef, wrap);
  if (bass.mKeyNr != 15) chord.SetBassNoteAloneInOctave(bass.mKeyNr, -1, bass.mEnh);
  return chord;
}

CChordHeavy& CChordSetFromMusicXml(TMusicXMLHarmony const& harmony, CChordHeavy& chord,
                                   CChordNamePrefs const& prefs) {
  if (chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate()) chord.UpdateIntvlSetAndBassNoteHasIntvlAlone();
  chord = CChordSetFromMusicXml(harmony, chord.IntvlSet().mWrapIntvl, prefs);
  return chord;
}

}  // namespace tessaloom

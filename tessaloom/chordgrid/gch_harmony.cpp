// Chord types and grid names: a grid is named as the full chord of the
// pitches its strings sound over the root the caller gives, and a root is
// proposed from those pitches by the chord model's root detection.
#include "tessaloom/chordgrid/gch_harmony.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_chord_descr.h"
#include "tessaloom/chordgrid/gch_short_tuning.h"
#include "tessaloom/chordgrid/gch_tuning_descr.h"
#include "tessaloom/platform/utf16.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/chord_types.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {

namespace {

// The pitches a grid sounds, lowest string first, muted strings left out,
// each clamped into 0..127. At most one per string, so 16.
struct GridPitches {
  std::array<std::uint8_t, kGChMaxStrings> pitch{};
  int count = 0;

  void Add(int p) { pitch[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(std::clamp(p, 0, 127)); }
  const std::uint8_t* begin() const { return pitch.data(); }
  const std::uint8_t* end() const { return pitch.data() + count; }
};

GridPitches PitchesOfChord(const GChChord& chord, long capodasterOffset) {
  GridPitches pitches;
  const int strings = std::min(chord.numberOfStrings(), kGChMaxStrings);
  for (int s = 0; s < strings; ++s) {
    if (chord.isMutedForStringIndex(s)) continue;
    const int p = chord.pitchForStringIndex(s, capodasterOffset);
    if (p >= 0) pitches.Add(p);
  }
  return pitches;
}

GridPitches PitchesOfDescr(const GChChordDescr& chord, const GChTuningDescr& tuning) {
  GridPitches pitches;
  const int strings = std::min<int>(tuning.numberOfStrings(), kGChMaxStrings);
  for (int s = 0; s < strings; ++s) {
    if (chord.isMutedForStringIndex(s)) continue;
    const int p = chord.pitchForStringIndex1(s, &tuning);
    if (p >= 0) pitches.Add(p);
  }
  return pitches;
}

// The spelling of a root 0..11 for a spelling choice (1 sharp, 2 flat, else
// natural), made valid for the key as in C major. A key that has a natural
// letter keeps it whatever the choice: the choice picks between the two
// names of a black key, and would otherwise name C as B sharp or E as F flat.
TEnh RootSpelling(int root, long spellingChoice) {
  TEnh enh = spellingChoice == 1 ? TEnh_s : (spellingChoice == 2 ? TEnh_b : TEnh_n);
  if (IsSensefulEnhForKeyNr(root, TEnh_n)) enh = TEnh_n;
  return MakeSensefulEnhForKeyNrAssumingCMajor(root, enh);
}

// Blanks between the name parts and around the slash; the comma-separated
// form also sets its flag. Built once from the read-only default set.
const CChordNamePrefs& GridNamePrefs(bool commaSeparated) {
  static const CChordNamePrefs plain = CurrentChordNamePrefs_SpaceBetweenNamePartsAndSlash();
  static const CChordNamePrefs comma = [] {
    CChordNamePrefs prefs = CurrentChordNamePrefs_SpaceBetweenNamePartsAndSlash();
    prefs.mCommaSeparatedNameParts = true;
    return prefs;
  }();
  return commaSeparated ? comma : plain;
}

// The name of the pitches over the root 0..11 (none for another root). The
// root's pitch class lies below every sounding pitch, so the name never has
// a slash bass.
std::optional<std::string> NameOfPitches(const GridPitches& pitches, long root, long spellingChoice,
                                         bool commaSeparated) {
  if (root < 0 || root > 11) return std::nullopt;
  const int key = static_cast<int>(root);
  CChordHeavy chord(CChordHeavy::DefaultWrapIntvl);
  chord.SetRootNote(CNote(key, RootSpelling(key, spellingChoice)));
  for (const std::uint8_t p : pitches) chord.AddNote(CNote(p, TEnh_n));
  return chord.Name(GridNamePrefs(commaSeparated));
}

// The root the scoring rules of root detection find for the pitches, or the
// root whose name is shortest when they find none (a grid that sounds no
// string): lengths in UTF-16 units without the root's own name, ties to the
// root sounded lowest, then to the lower root. -1 when no name can be made.
int ProposedRoot(const GridPitches& pitches) {
  CChordHeavy chord(CChordHeavy::DefaultWrapIntvl);
  for (const std::uint8_t p : pitches) chord.AddNote(CNote(p, TEnh_n));
  chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(TSingleChordAnalysisAlgo_Scoring);
  const int detected = chord.RootKeyEnh().mKeyNr;
  // Every root 0..11 has a name.
  if (detected >= 0 && detected <= 11) return detected;

  // Where each pitch class sounds lowest; INT_MAX where it does not sound.
  std::array<int, 12> lowestPitch;
  lowestPitch.fill(INT_MAX);
  for (const std::uint8_t p : pitches) lowestPitch[p % 12] = std::min<int>(lowestPitch[p % 12], p);

  const CChordNamePrefs& prefs = GridNamePrefs(false);
  int best = -1;
  std::size_t bestLength = 0;
  for (int r = 0; r < 12; ++r) {
    const std::optional<std::string> name = NameOfPitches(pitches, r, -1, false);
    if (!name) continue;
    const std::string rootName = KeyNrAndEnhToName(r, RootSpelling(r, -1), prefs);
    const std::string_view rest = std::string_view(*name).starts_with(rootName)
                                      ? std::string_view(*name).substr(rootName.size())
                                      : std::string_view(*name);
    const std::size_t length = platform::Utf16Length(rest).value_or(rest.size());
    if (best < 0 || length < bestLength ||
        (length == bestLength && lowestPitch[static_cast<std::size_t>(r)] <
                                     lowestPitch[static_cast<std::size_t>(best)])) {
      best = r;
      bestLength = length;
    }
  }
  return best;
}

std::size_t ClampedTypeIndex(long index) {
  const auto& rows = s_chordTypes.mBuiltIn;
  if (index < 0) return 0;
  return std::min(static_cast<std::size_t>(index), rows.size() - 1);
}

}  // namespace

// ----------------------------------------------------------------- chord types

long GChNumberOfChordTypes() { return static_cast<long>(s_chordTypes.mBuiltIn.size()); }

std::string GChChordTypeNameForIndex(long index) { return s_chordTypes.mBuiltIn[ClampedTypeIndex(index)].mName; }

std::int32_t GChChordTypeIdForIndex(long index) {
  return s_chordTypes.mBuiltIn[ClampedTypeIndex(index)].mChordTypeId;
}

std::string GChChordTypeNameForId(int id) {
  // The identifier type has a fixed 32-bit base, so any int is a value of it.
  const auto it = s_chordTypes.ChordTypeBuiltInFromId(static_cast<CChordTypeId>(id));
  return it == s_chordTypes.mBuiltIn.end() ? std::string() : it->mName;
}

// ----------------------------------------------------------------- names

std::optional<std::string> GChHarmonyStringFromChord(const GChChord* chord, long root, long spelling,
                                                     long capodasterOffset) {
  if (!chord || root < 0 || root > 11) return std::nullopt;
  return NameOfPitches(PitchesOfChord(*chord, capodasterOffset), root, spelling, false);
}

std::optional<std::string> GChHarmonyCommaSeparatedStringFromChord(const GChChord* chord, long root,
                                                                   long spelling, long capodasterOffset) {
  if (!chord || root < 0 || root > 11) return std::nullopt;
  return NameOfPitches(PitchesOfChord(*chord, capodasterOffset), root, spelling, true);
}

std::optional<std::string> GChHarmonyStringFromChordDescr(const GChChordDescr* chord, const GChTuningDescr* tuning,
                                                          long root, long spelling) {
  if (!chord || !tuning || root < 0 || root > 11) return std::nullopt;
  return NameOfPitches(PitchesOfDescr(*chord, *tuning), root, spelling, false);
}

std::optional<std::string> GChHarmonyCommaSeparatedStringFromChordDescr(const GChChordDescr* chord,
                                                                        const GChTuningDescr* tuning, long root,
                                                                        long spelling) {
  if (!chord || !tuning || root < 0 || root > 11) return std::nullopt;
  return NameOfPitches(PitchesOfDescr(*chord, *tuning), root, spelling, true);
}

int GChProposedRootNoteFromChord(const GChChord* chord, long capodasterOffset) {
  if (!chord) return -1;
  return ProposedRoot(PitchesOfChord(*chord, capodasterOffset));
}

int GChProposedRootNoteFromChordDescr(const GChChordDescr* chord, const GChTuningDescr* tuning) {
  if (!chord || !tuning) return -1;
  return ProposedRoot(PitchesOfDescr(*chord, *tuning));
}

std::string GChStringByConvertingMusicalSymbols(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (const char c : text) {
    if (c == 'b') {
      out += kUtf8Flat;
    } else if (c == '#') {
      out += kUtf8Sharp;
    } else {
      out += c;
    }
  }
  return out;
}

// ----------------------------------------------------------------- grid methods

std::optional<std::string> GChBasicChord::chordName(long rootSpelling, long capodasterOffset) const {
  if (userName_ && !userName_->empty()) {
    if (rootNote_ < 0) return *userName_;
    std::string name = rootNote_ <= 11 ? GChNoteNames[rootNote_] : "";
    name += ' ';
    name += *userName_;
    return name;
  }
  // Named as the chord object a list shows for it, whose root is raised by
  // the capo.
  const auto chord =
      GChChord::initWithChordRange(std::const_pointer_cast<GChBasicChord>(shared_from_this()), 0);
  const long capo = capodasterOffset < 0 ? 0 : capodasterOffset;
  return GChHarmonyStringFromChord(chord.get(), chord->rootNote(capo), rootSpelling, capo);
}

std::optional<std::string> GChChord::chordName(long capodasterOffset) const {
  const long capo = capodasterOffset < 1 ? 0 : capodasterOffset;
  const auto& user = basicChord_->userName();
  if (user && !user->empty()) return *user;
  return GChHarmonyStringFromChord(this, rootNote(capo), rootEnhType_, capo);
}

std::optional<std::string> GChChord::chordNameWithIndex(bool withIndex, long capodasterOffset) const {
  std::optional<std::string> name = chordName(capodasterOffset < 0 ? 0 : capodasterOffset);
  // The transpose index, always 0, after the name; a chord without a name
  // has none with the index either.
  if (withIndex && name) *name += " (0)";
  return name;
}

std::optional<std::string> GChChordDescr::chordNameWithTuningDescr(const GChTuningDescr* tuning) const {
  return GChHarmonyStringFromChordDescr(this, tuning, rootNote_, 0);
}

}  // namespace tessaloom

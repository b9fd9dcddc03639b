// Chord names: the classification of a chord's intervals into named options,
// the parts of a name and their order under the preferences, the slash bass
// and the names over another root.
#include "tessaloom/theory/chord_names.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/sign_key_heavy.h"

namespace tessaloom {

using chord_heavy_internal::IsUndefNoteNr;
using chord_heavy_internal::KeyOfNote;

namespace {

using TChordOption = CChordHeavy::TChordOption;

// The intervals 0..11 as bits.
constexpr std::uint32_t Bits(std::initializer_list<unsigned long> intervals) {
  return static_cast<std::uint32_t>(CSemitones(intervals).Word());
}

// The options of a chord in fixed slots, one per placement key (0..21, and
// 99 in the last slot): OptionsMap without allocating. The first option filed
// under a key stays.
class OptionSlots {
 public:
  // 22 slots for the keys 0..21 and one more, index 22, that stands for key 99.
  static constexpr int kSlots = 23;
  static constexpr int kLastKey = 99;

  // -1 marks a free slot, so an option whose enum value is 0 still counts as filed.
  OptionSlots() { slots_.fill(-1); }

  void File(int key, TChordOption option) {
    // The key must be 0..21 or 99; it becomes the array index without a range check.
    std::int8_t& slot = slots_[key == kLastKey ? kSlots - 1 : key];
    if (slot < 0) slot = static_cast<std::int8_t>(option);
  }
  bool Empty() const {
    for (std::int8_t slot : slots_) {
      if (slot >= 0) return false;
    }
    return true;
  }
  // f(key, option) in ascending order of key.
  template <class F>
  void ForEach(F&& f) const {
    for (int i = 0; i < kSlots; ++i) {
      if (slots_[i] >= 0) f(i == kSlots - 1 ? kLastKey : i, static_cast<TChordOption>(slots_[i]));
    }
  }

 private:
  std::array<std::int8_t, kSlots> slots_;
};

// Whether the notes span 13 semitones or more. The set is ordered, so the
// unsigned difference is exact for any pair of note numbers.
bool SpansAtLeast13(CChordHeavy const& chord) {
  // An empty set has no first or last note to read, so it is answered before the iterators are
  // used.
  if (chord.Notes().empty()) return false;
  const long lowest = chord.Notes().begin()->mNoteNr;
  const long highest = chord.Notes().rbegin()->mNoteNr;
  return static_cast<unsigned long>(highest) - static_cast<unsigned long>(lowest) >= 13;
}

// Files one option per interval of the chord that the basic kind does not already express. The
// slot key fixes the place in the name: sixths and sevenths (9 to 11) come before ninths to
// thirteenths (13 to 21), and an altered fifth under 99 comes last. So 0 3 4 7 10 over a major
// kind gives 7 (key 10), then ♯9 (key 15).
OptionSlots ClassifyOptions(CChordHeavy const& chord, CChordHeavy::TBasicChord bc, CChordNamePrefs const& prefs) {
  OptionSlots slots;
  const CIntvlSet& cache = chord.IntvlSet();
  const std::uint32_t anyOctave = chord_heavy_internal::AnyOctaveBits(cache);
  std::uint32_t all = 0;
  // Built over the whole set before the loop, so an interval skipped below as bass-only still
  // decides between "add 9" and "9".
  for (int v : cache) all |= 1u << KeyNrReducedModulo12(v);
  const auto has = [anyOctave](int k) { return ((anyOctave >> k) & 1u) != 0; };
  // True when the chord has no tone outside the given set. With 0 2 4 7 the second lies within {0,
  // 2, 3, 4, 7} and reads "add 9"; a 10 in the chord falls outside, and the same tone reads "9".
  const auto allWithin = [all](std::uint32_t set) { return (all & ~set) == 0; };

  // The interval only the bass sounds is named by the slash part.
  const bool skipBassIntvl =
      prefs.mOmitBassOnlyIntervalFromOptions && chord.BassNoteHasIntvlAlone() && SpansAtLeast13(chord);
  const int bassIntvl = AbsKeyIntvlFromTo(KeyOfNote(chord.RootNote()), KeyOfNote(chord.BassNote()));

  for (int v : cache) {
    // Compares the stored value, not its reduction: with a bass interval of 2, an entry 14 would
    // still be filed as a ninth.
    if (skipBassIntvl && v == bassIntvl) continue;
    switch (KeyNrReducedModulo12(v)) {
      case 1:
        slots.File(13, allWithin(Bits({0, 1, 3, 4, 7})) ? CChordHeavy::co_add_b9 : CChordHeavy::co_b9);
        break;
      case 2:
        // In a sus2 chord the second belongs to the basic kind and is no option; case 5 treats the
        // fourth of a sus4 chord the same way.
        if (bc == bc_sus2) break;
        slots.File(14, allWithin(Bits({0, 2, 3, 4, 7})) ? CChordHeavy::co_add_9 : CChordHeavy::co_9);
        break;
      case 3:
        // Beside a major third this tone is a raised ninth. Without one it is a minor third, which
        // needs a name only when the kind is neither minor nor diminished.
        if (has(4)) {
          slots.File(15, CChordHeavy::co_s9);
        } else if (bc != bc_min && bc != bc_dim) {
          slots.File(3, CChordHeavy::co_b3);
        }
        break;
      case 4:
        if (bc != bc_maj && bc != bc_aug) slots.File(4, CChordHeavy::co_3);
        break;
      case 5:
        if (bc == bc_sus4) break;
        slots.File(17, allWithin(Bits({0, 3, 4, 5, 7})) ? CChordHeavy::co_add_11 : CChordHeavy::co_11);
        break;
      case 6:
        if (bc == bc_dim) break;
        // With a 7 or 8 present the chord has another fifth, so the tritone reads as ♯11;
        // otherwise it is itself the fifth, lowered, and goes last.
        if (has(7) || has(8)) {
          slots.File(18, CChordHeavy::co_s11);
        } else {
          slots.File(99, CChordHeavy::co_b5);
        }
        break;
      case 7:
        // The other kinds take the perfect fifth for granted, so it is spelled out only for these
        // three.
        if (bc == bc_dim || bc == bc_aug || bc == bc_none) slots.File(7, CChordHeavy::co_5);
        break;
      case 8:
        if (bc == bc_aug) break;
        // Beside a perfect fifth this is ♭13; without one it is a raised fifth, placed last under
        // key 99.
        slots.File(has(7) ? 20 : 99, has(7) ? CChordHeavy::co_b13 : CChordHeavy::co_s5);
        break;
      case 9:
        // A sixth unless a seventh is present and 8 is not: 0 4 7 9 gives 6, while 0 4 7 9 10
        // gives 7 and 13. In a diminished chord the same tone is the diminished seventh, so 0 3 6
        // 9 is written with a 7.
        if (has(8) || (!has(10) && !has(11))) {
          slots.File(9, bc == bc_dim ? CChordHeavy::co_7 : CChordHeavy::co_6);
        } else {
          slots.File(21, CChordHeavy::co_13);
        }
        break;
      case 10:
        // Case 6 files nothing for a diminished kind, so the lowered fifth is added here. 0 3 6 10
        // thus gives 7 and ♭5 whether its kind is taken as diminished or as minor.
        if (bc == bc_dim) slots.File(99, CChordHeavy::co_b5);
        slots.File(10, CChordHeavy::co_7);
        break;
      case 11:
        // The style picks only the text; the key is 11 in all three cases, so the place in the
        // name does not change.
        slots.File(11, prefs.mMajorSeventhStyle == 1   ? CChordHeavy::co_j7
                       : prefs.mMajorSeventhStyle == 2 ? CChordHeavy::co_maj7
                                                       : CChordHeavy::co_ma7);
        break;
      default:
        break;
    }
  }
  return slots;
}

std::string_view SharpSign(CChordNamePrefs const& prefs) {
  return prefs.mAsciiAccidentals == 0 ? std::string_view(kUtf8Sharp) : std::string_view("#");
}
std::string_view FlatSign(CChordNamePrefs const& prefs) {
  return prefs.mAsciiAccidentals == 0 ? std::string_view(kUtf8Flat) : std::string_view("b");
}

void AppendOptionName(TChordOption option, CChordNamePrefs const& prefs, std::string& out) {
  switch (option) {
    case CChordHeavy::co_b9: out.append(FlatSign(prefs)).append("9"); break;
    case CChordHeavy::co_add_b9: out.append("add ").append(FlatSign(prefs)).append("9"); break;
    case CChordHeavy::co_9: out.append("9"); break;
    case CChordHeavy::co_add_9: out.append("add 9"); break;
    case CChordHeavy::co_s9: out.append(SharpSign(prefs)).append("9"); break;
    case CChordHeavy::co_b3: out.append(FlatSign(prefs)).append("3"); break;
    case CChordHeavy::co_3: out.append("3"); break;
    case CChordHeavy::co_11: out.append("11"); break;
    case CChordHeavy::co_add_11: out.append("add 11"); break;
    case CChordHeavy::co_s11: out.append(SharpSign(prefs)).append("11"); break;
    case CChordHeavy::co_b5: out.append(FlatSign(prefs)).append("5"); break;
    case CChordHeavy::co_5: out.append("5"); break;
    case CChordHeavy::co_b13: out.append(FlatSign(prefs)).append("13"); break;
    case CChordHeavy::co_s5: out.append(SharpSign(prefs)).append("5"); break;
    case CChordHeavy::co_13: out.append("13"); break;
    case CChordHeavy::co_7: out.append("7"); break;
    case CChordHeavy::co_6: out.append("6"); break;
    case CChordHeavy::co_ma7: out.append("ma7"); break;
    case CChordHeavy::co_j7: out.append("j7"); break;
    case CChordHeavy::co_maj7: out.append("maj7"); break;
    default: break;
  }
}

// Appends the options joined by "/", or after the first in parentheses.
// `forEach(f)` calls f(option) for the options in order.
template <class ForEach>
void AppendJoinedOptions(ForEach&& forEach, CChordNamePrefs const& prefs, std::string& out) {
  // Takes the options through a callback so that the slots and a TOptionsMap share one layout. The
  // options 7, ♯9 and ♭13 come out as "7/♯9/♭13", or under list style 1 as "7(♯9)(♭13)", each
  // later one in its own parentheses and without a slash.
  bool first = true;
  forEach([&](TChordOption option) {
    const bool parenthesized = prefs.mOptionsListStyle == 1 && !first;
    if (parenthesized) {
      out += '(';
    } else if (!first) {
      out += '/';
    }
    AppendOptionName(option, prefs, out);
    if (parenthesized) out += ')';
    first = false;
  });
}

void AppendOptions(CChordHeavy const& chord, OptionSlots const& slots, CChordNamePrefs const& prefs,
                   std::string& out) {
  // Without a defined root there is nothing the intervals could be measured from, so no options
  // are written.
  if (IsUndefNoteNr(chord.RootNote().mNoteNr) || slots.Empty()) return;
  AppendJoinedOptions([&slots](auto&& f) { slots.ForEach([&f](int, TChordOption option) { f(option); }); },
                      prefs, out);
}

bool IsSus(CChordHeavy::TBasicChord bc) { return bc == bc_sus4 || bc == bc_sus2; }

// Appends everything between the root and the slash part. The kind is read once and passed to the
// classification, so the name of the kind and the options left over always match.
void AppendBasicChordAndOptions(CChordHeavy const& chord, CChordNamePrefs const& prefs, std::string& out) {
  const CChordHeavy::TBasicChord bc = chord.BasicChord();
  const OptionSlots slots = ClassifyOptions(chord, bc, prefs);
  if (prefs.mCommaSeparatedNameParts) {
    // Always three fields: root "," basic "," options, the sus text last.
    out += ',';
    if (IsSus(bc)) {
      AppendOptions(chord, slots, prefs, out);
      out += ',';
      // The bare name, without the optional blank: a sus4 chord with a seventh on C gives
      // "C,7,sus4" even where a minor seventh chord gives "C, m,7".
      out += BasicChordName(bc, prefs);
    } else {
      out += BasicChordNameWithPreceedingOptionalSpace(bc, prefs);
      out += ',';
      AppendOptions(chord, slots, prefs, out);
    }
    return;
  }
  const auto appendOptionsWithSpace = [&] {
    // Tested before the blank is written, so a chord without options gets no trailing blank.
    if (slots.Empty()) return;
    out += OptionalSpaceBetweenNameParts(prefs);
    AppendOptions(chord, slots, prefs, out);
  };
  // The options go before the sus text, as in "C7sus4", but after any other kind, as in "Cm7".
  if (IsSus(bc)) {
    appendOptionsWithSpace();
    out += BasicChordNameWithPreceedingOptionalSpace(bc, prefs);
  } else {
    out += BasicChordNameWithPreceedingOptionalSpace(bc, prefs);
    appendOptionsWithSpace();
  }
}

}  // namespace

// ------------------------------------------------------------ free helpers

std::string BasicChordName(CChordHeavy::TBasicChord kind, CChordNamePrefs const&) {
  switch (kind) {
    case bc_maj: return "";
    case bc_min: return "m";
    case bc_aug: return "aug";
    case bc_dim: return "dim";
    case bc_sus4: return "sus4";
    case bc_sus2: return "sus2";
    case bc_power: return "5";
    default: return "no 3";
  }
}

std::string BasicChordNameWithPreceedingOptionalSpace(CChordHeavy::TBasicChord kind, CChordNamePrefs const& prefs) {
  // Major has an empty name, so a blank here would stand before nothing.
  if (kind == bc_maj) return "";
  return OptionalSpaceBetweenNameParts(prefs) + BasicChordName(kind, prefs);
}

std::string OptionalSpaceBetweenNameParts(CChordNamePrefs const& prefs) {
  return prefs.mNoSpaceBetweenNameParts == 0 ? " " : "";
}

std::string OptionalSpaceAroundSlash(CChordNamePrefs const& prefs) {
  return prefs.mNoSpaceAroundSlash == 0 ? " " : "";
}

// ------------------------------------------------------------ names

std::string CChordHeavy::Name(CChordNamePrefs const& prefs) const {
  // A close chord drops its slash when the preference asks for it. With root C, the notes 64 67 72
  // span 8 semitones and get no slash; 52 60 64 67 span 15 and are named with the bass E.
  if (!prefs.mNoSlashForCloseChords || SpansAtLeast13(*this)) return NameWithSlash(prefs);
  return NameWithoutSlash(prefs);
}

std::string CChordHeavy::NameWithoutSlash(CChordNamePrefs const& prefs) const {
  // For note number -1 the root's spelling tells the two no-chord states from a plain missing
  // chord; for 255 the spelling is not looked at.
  if (mRootNote.mNoteNr == -1) {
    if (mRootNote.mEnh == TEnh_bb) return "No Chord Yield";
    if (mRootNote.mEnh == TEnh_b) return "No Chord Force";
    return "No Chord";
  }
  if (mRootNote.mNoteNr == 255) return "No Chord";
  std::string out = KeyNrAndEnhToName(KeyOfNote(mRootNote), mRootNote.mEnh, prefs);
  // Only the first byte: an accidental after it stays as it is.
  if (prefs.mLowerCaseMinorRoot && !out.empty() && out[0] >= 'A' && out[0] <= 'Z' && BasicChord() == bc_min) {
    out[0] = static_cast<char>(out[0] - 'A' + 'a');
  }
  // With fewer than two notes the name is the root alone, without even the commas of the
  // comma-separated layout.
  if (mNotes.size() >= 2) AppendBasicChordAndOptions(*this, prefs, out);
  return out;
}

// Although const, this can respell the chord's stored lowest note to fit the scale constructed for
// the chord. Callers must not hold an iterator to that note across the call.
std::string CChordHeavy::NameWithSlash(CChordNamePrefs const& prefs) const {
  std::string out = NameWithoutSlash(prefs);
  // A copy, because the element itself is erased from the set further down.
  CNote lowest = mNotes.empty() ? CNote_Undef : *mNotes.begin();
  // Compares keys only, so a bass in another octave or spelling than the root still counts as the
  // root and adds no slash part.
  if (KeyOfNote(lowest) == KeyOfNote(mRootNote)) return out;
  if (!mNotes.empty()) {
    const TEnh enh = CSignKeyHeavy_Undef.ConstructScaleForChord(*this).EnhForNote(lowest);
    if (enh != lowest.mEnh) {
      // Out and back in, so the set stays ordered by number and spelling.
      mNotes.erase(mNotes.begin());
      lowest.SetEnhAndDontMakeSenseful(enh);
      // The insertion fails when the set already holds this note number with the new spelling. The
      // set is then one note shorter, so the cached intervals are marked for rebuilding.
      if (!mNotes.insert(lowest).second) mIntvlSetNeedsUpdate = true;
    }
  }
  const std::string bass =
      IsUndefNoteNr(lowest.mNoteNr) ? "Undefined" : KeyNrAndEnhToName(KeyOfNote(lowest), lowest.mEnh, prefs);
  const std::string space = OptionalSpaceAroundSlash(prefs);
  if (prefs.mCommaSeparatedNameParts) {
    // The comma replaces the blank before the separator. C major over E has empty kind and option
    // fields and, with blanks on, becomes "C,,,/ E"; without commas it becomes "C / E".
    out += ',';
  } else {
    out += space;
  }
  out += prefs.mBassSeparators;
  out += space;
  out += bass;
  return out;
}

// The part of the name after the root, with its leading blank or comma. Unlike NameWithoutSlash it
// does not ask for at least two notes.
std::string CChordHeavy::BasicChordAndOptionsName(CChordNamePrefs const& prefs) const {
  std::string out;
  AppendBasicChordAndOptions(*this, prefs, out);
  return out;
}

CChordHeavy::TOptionsMap CChordHeavy::OptionsMap(CChordNamePrefs const& prefs) const {
  TOptionsMap map;
  // Each slot holds at most one option and has its own key, so no emplace meets an existing entry.
  ClassifyOptions(*this, BasicChord(), prefs).ForEach([&map](int key, TChordOption option) { map.emplace(key, option); });
  return map;
}

std::string CChordHeavy::OptionsNameFromMap(TOptionsMap const& options, CChordNamePrefs const& prefs) const {
  std::string out;
  // The same conditions as in AppendOptions, so the text from a map and the text inside a full
  // name agree.
  if (IsUndefNoteNr(mRootNote.mNoteNr) || options.empty()) return out;
  AppendJoinedOptions(
      [&options](auto&& f) {
        for (auto const& [key, option] : options) f(option);
      },
      prefs, out);
  return out;
}

std::string CChordHeavy::OptionName(TChordOption option, CChordNamePrefs const& prefs) {
  std::string out;
  AppendOptionName(option, prefs, out);
  return out;
}

std::string CChordHeavy::OptionsName(CChordNamePrefs const& prefs) const {
  return OptionsNameFromMap(OptionsMap(prefs), prefs);
}

std::string CChordHeavy::OptionsNameWithPreceedingOptionalSpace(CChordNamePrefs const& prefs) const {
  const TOptionsMap options = OptionsMap(prefs);
  // Returns early so that a chord without options does not yield a lone blank.
  if (options.empty()) return "";
  return OptionalSpaceBetweenNameParts(prefs) + OptionsNameFromMap(options, prefs);
}

std::vector<std::string> CChordHeavy::OptionsStringVector(CChordNamePrefs const& prefs) const {
  std::vector<std::string> texts;
  // One text per option in map order, without the separators or parentheses of OptionsName and
  // without its test for an undefined root.
  for (auto const& [key, option] : OptionsMap(prefs)) texts.push_back(OptionName(option, prefs));
  return texts;
}

// Uses the same test as AppendBasicChordAndOptions, so the answer matches the order in the names;
// change both together.
bool CChordHeavy::BasicChordNameAfterOptionsName() const { return IsSus(BasicChord()); }

// ------------------------------------------------------------ other roots

CChordHeavy CChordHeavy::ReRootedCopy(CNote const& root) const {
  CChordHeavy copy = *this;
  copy.mRootNote = root;
  copy.mRootNoteSpecified = true;
  // Intervals are counted from the root, so the copied cache no longer fits the new one. A chord
  // without notes has none to recompute.
  copy.mIntvlSetNeedsUpdate = !copy.mNotes.empty();
  if (!IsUndefNoteNr(root.mNoteNr)) {
    // The old notes of octave -1 must go before the new root is set there; in the reverse order
    // the deletion would take the new root too.
    copy.DeleteAllNotesInOctave(-1);
    copy.SetBassNoteInOctave(KeyOfNote(root), -1, root.mEnh);
  }
  return copy;
}

std::string CChordHeavy::NameForThisRootNote(CNote const& rootNote, CChordNamePrefs const& prefs) const {
  if (!IsSensefulEnhForKeyNr(KeyOfNote(rootNote), rootNote.mEnh)) {
    // A spelling the key cannot have is replaced by the one from C major. This changes the
    // caller's note, although it is passed as const.
    rootNote.SetEnhAndDontMakeSenseful(CScaleHeavy(0, st_maj).EnhForNote(rootNote));
  }
  return ReRootedCopy(rootNote).Name(prefs);
}

// Names the chord over the given root in whichever of three spellings needs the fewest signs: the
// root as it stands, shifted to flats or shifted to sharps. The caller's note keeps the chosen
// spelling.
std::string CChordHeavy::NameWithLeastSignsForThisRootNote(CNote const& rootNote, CChordNamePrefs const& prefs) const {
  rootNote.MakeSensefulEnhAssumingCMajor();
  std::array<CNote, 3> candidates = {rootNote, rootNote, rootNote};
  candidates[1].EnhShiftToFlats();
  candidates[2].EnhShiftToSharps();
  std::size_t best = 0;
  int bestCount = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Each candidate is judged on its own re-rooted copy, so this chord stays untouched. The
    // absolute value makes counts of -3 and 3 rank equally.
    const int count = std::abs(ReRootedCopy(candidates[i]).SignsCount());
    // The first candidate always sets the starting count. The strict comparison lets the earlier
    // one win a tie: counts of 4, -4 and 4 leave the root as it was.
    if (i == 0 || count < bestCount) {
      best = i;
      bestCount = count;
    }
  }
  rootNote.SetEnhAndDontMakeSenseful(candidates[best].mEnh);
  return ReRootedCopy(rootNote).Name(prefs);
}

}  // namespace tessaloom

// CChordHeavy: the full form of a chord. A root note, the sounding notes as
// real pitches with their spellings, and a cache of the intervals of those
// notes above the root, from which the chord's basic kind, its options and
// its names are derived.
//
//   CChordHeavy chord;                          // empty, undefined root
//   chord.SetFromNoteNrSet({48, 52, 55, 57});   // C2 E2 G2 A2 (note 60 is C3)
//   chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(TSingleChordAnalysisAlgo_Scoring);
//   chord.RootKeyEnh();                         // {0, TEnh_n}: C
//   chord.BasicChord();                         // bc_maj
//   chord.IntvlSet();                           // {0, 4, 7, 9}
//   chord.Notes();                              // C-2 C2 E2 G2 A2: the root's key
//                                               // in the bass octave
//
// Placement conventions:
// - The bass octave: note numbers 0..11 (octave -1) hold the bass. Setting
//   the root or the bass replaces what lies there by one note of the bass's
//   key, so the lowest note is the bass; a root given without a bass is its
//   own bass.
// - The comping window: notes the chord generates lie from note 53
//   (kCompingRangeStartNoteNr) upwards, so the root often does not sound
//   itself: its key sounds in the bass octave.
// - The interval cache: every change of the notes or of the root marks it
//   stale and every reader of intervals rebuilds it first. Const readers
//   therefore write the cache: a chord shared between threads must be guarded
//   by its owner, for reading too.
//
// Conventions of every operation: the key of a note is its number modulo 12
// (15 for an undefined note); the key interval from key a up to key b is
// (b - a) reduced into 0..11 (-129 when either is 15); the octave of a note
// is number / 12 - 1 (0..11 is octave -1; the undefined note is octave -2).
// A key outside 0..11 or an undefined interval is never used as a table
// index; no input causes undefined behaviour or a hang.
//
// The operations live in chord_heavy.cpp (data, construction, notes, cache),
// chord_queries.cpp (queries, comparison, inversion, transposition),
// basic_chord.cpp (basic kinds), chord_root.cpp (root detection and
// spelling), chord_names.cpp (names), chord_in_key.cpp (the chord measured
// against a key, its scale in a key) and chord_text.cpp (from text, JSON and
// trace); the scale of a chord is CScaleHeavy::ConstructScaleForChord
// (chord_scale.cpp).
#ifndef TESSALOOM_THEORY_CHORD_HEAVY_H_
#define TESSALOOM_THEORY_CHORD_HEAVY_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/theory/basic_chord.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/my_set.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/scale_type.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

class CHarmCenterLite;
class CScaleHeavy;
class CSignKeyHeavy;
class CSignKeyLite;

// How root detection decides: 1 asks the built-in network, every other value
// uses the scoring rules.
enum TSingleChordAnalysisAlgo : std::int32_t {
  TSingleChordAnalysisAlgo_Scoring = 0,
  TSingleChordAnalysisAlgo_NeuronalNet = 1,
};

class CChordHeavy {
 public:
  using TBasicChord = tessaloom::TBasicChord;

  static constexpr int DefaultWrapIntvl = 24;

  // ------------------------------------------------------------ construction
  // Every constructor starts from the empty chord: undefined root (not
  // specified), no notes, an empty cache with wrap interval 24.
  //
  // An empty chord with the wrap interval `wrap`; the form in which chords
  // are built note by note.
  explicit CChordHeavy(int wrap = DefaultWrapIntvl);
  // SetRootNote(root), then SetFromNoteSet / SetFromNoteNrSet.
  CChordHeavy(CNote root, CMySet<CNote> notes, int wrap);
  CChordHeavy(CNote root, CMySet<unsigned char> noteNrs, int wrap);
  // SetRootNote(root), then the semitones above it (SetSemitones) or the
  // intervals in the comping window (AddIntvlSetInCompingRange). The bass
  // (or, when it is undefined, the root) goes to the bass octave; with both
  // undefined no bass note is placed.
  CChordHeavy(CNote root, CSemitones const& semitones, CNote bass);
  CChordHeavy(CNote root, CIntvlSet const& intervals, CNote bass);
  // SetRootKeyEnh(root) and SetSemitones; a bass key of 15 places no bass
  // note (the lowest note above the root is the bass).
  CChordHeavy(CKeyEnh root, CSemitones const& semitones, CKeyEnh bass, int wrap);
  // SetRootKeyEnh(root), the bass in the bass octave (key 15 means the root),
  // then the intervals above the root (AddIntvlSetAboveRootNote).
  CChordHeavy(CKeyEnh root, CIntvlSet const& intervals, CKeyEnh bass, int wrap);
  // From a basic-chord kind: SetRootNote(root), then SetBasicChord(kind).
  CChordHeavy(CNote root, TBasicChord kind, int wrap);
  // SetRootKeyEnh(root), SetBasicChord(kind), then the bass (key 15: the
  // root) alone in the bass octave.
  CChordHeavy(CKeyEnh root, TBasicChord kind, CKeyEnh bass);
  // The root key in the comping range spelled from natural (15: undefined),
  // SetBasicChord(kind), then the bass key (15: the root) alone in the bass
  // octave, spelled from natural.
  CChordHeavy(int rootKeyNr, TBasicChord kind, int bassKeyNr);
  // The chord of a chord symbol (the chord-name parser, chord_parser.h) on
  // an empty chord with wrap interval 24. A null pointer reads as the empty
  // text.
  CChordHeavy(std::string_view text, CChordNamePrefs const& prefs);
  CChordHeavy(char const* text, CChordNamePrefs const& prefs);
  // The chord of the symbol replaces this one; the wrap interval stays.
  void SetFromString(std::string_view text, CChordNamePrefs const& prefs);

  // ------------------------------------------------------------ root
  // Root := note, unchanged; root specified; for a defined note its key
  // replaces the bass octave.
  void SetRootNote(CNote const& note);
  // Root := note; nothing else (the bass octave and the flag stay).
  void SetRootNoteWithoutSpecify(CNote const& note);
  // Key 0..11: the root in 53..64 with the key's spelling (made valid unless
  // TEnh_Undef), then as SetRootNote. Key 15: the root becomes note -1 with
  // the key's spelling and nothing else changes ({15, 0} and {15, 1} give the
  // no-chord states).
  void SetRootKeyEnh(CKeyEnh key);
  // Key 15: SetRootNote(CNote_Undef). Otherwise key + 60 below 5, key + 48
  // from 5 on (clamped; -1 and 255 give the undefined note), spelled from
  // natural, then as SetRootNote.
  void SetRootKeyNr(int keyNr);
  // The note's key placed in 53..64 (key + 60 below 5, else key + 48) with
  // its spelling; root specified; the bass octave stays. An undefined note
  // gives the undefined root.
  void SetRootNoteInCompingRange(CNote const& note);
  // The root by reference: a change made through it marks nothing stale.
  CNote const& RootNote() const { return mRootNote; }
  CNote& RootNote() { return mRootNote; }
  // {key of the root, its spelling}; key 15 for an undefined root.
  CKeyEnh RootKeyEnh() const;
  bool RootNoteSpecified() const { return mRootNoteSpecified; }

  // No notes, empty cache (its wrap interval stays), root CNote_Undef and
  // specified. The bass flag stays.
  void SetUndef();
  // The root becomes note -1 spelled 0 (yield) or 1 (force); the notes stay.
  void SetNoChordYield();
  void SetNoChordForce();
  // Root note -1 or 255: undefined and both no-chord states.
  bool IsUndef() const;
  bool IsNoChordYield() const;
  bool IsNoChordForce() const;
  // Root := CNote_Undef and all three flags false; the notes and cache stay.
  void _Init();
  // The stale flag and the bass flag false.
  void _InitExceptRoot();
  // No notes, empty cache (wrap stays), stale flag false; the root and its
  // flag stay.
  void ClearAllExceptRoot();

  // ------------------------------------------------------------ notes
  // The notes in ascending order of number, then of spelling; a number may
  // occur twice with different spellings. The first is the bass.
  CMySet<CNote> const& Notes() const { return mNotes; }
  // Inserts the note (unchanged when an equal one is present); while the
  // root is not specified the lowest note becomes the root.
  void AddNote(CNote const& note);
  void DelNote(CNote const& note);
  // The index-th note in ascending order; nothing at or beyond the count.
  void DelNote(unsigned long index);
  void DeleteAllNotesInOctave(int oct);
  // Adds (AddNote) the note of the key in octave `oct`: key + 12 * (oct + 1)
  // for octaves -1..9 (octave 9 keeps keys 8..11 an octave lower, below 128),
  // key + 108 above, the key itself below -1. The spelling is made valid
  // unless it is TEnh_Undef. The undefined keys 15, -1 and 255 place
  // nothing; other numbers outside 0..11 count as their key. Removes
  // nothing.
  void SetBassNoteInOctave(int keyNr, int oct, TEnh enh);
  void SetBassNoteAloneInOctave(int keyNr, int oct, TEnh enh);
  // Replaces the bass octave by the key's note; key 15 only clears it.
  void SetBassKeyEnh(CKeyEnh const& bass);
  void RemoveBassNote();
  // The lowest note; CNote_Undef (or {15, 7}) without notes.
  CNote const& BassNote() const;
  CKeyEnh BassKeyEnh() const;
  // A former bass in the bass octave moves up into 53..65 with its spelling;
  // then the new bass goes to the bass octave at the key of `bass` (0 for an
  // undefined bass) with its spelling unchanged.
  void AddBassNoteKeepingFormer(CNote bass);
  // Removes the lowest note, then AddBassNoteKeepingFormer(bass).
  void SetBassNoteDeletingFormer(CNote bass);

  // ------------------------------------------------------------ from collections
  // Each replaces the notes, then keeps a specified root whose interval 0
  // still sounds, or else makes the lowest note the root (the specified flag
  // keeps its value).
  //
  // The notes as they are.
  void SetFromNoteSet(CMySet<CNote> notes);
  // One note per number, spelled from natural; numbers above 127 give 127,
  // 255 (a host's "no note") is skipped.
  void SetFromNoteNrSet(CMySet<unsigned char> const& nrs);
  // One note per key k at note number k (so keys 0..11 lie in the bass
  // octave), spelled from natural; -1 and 255 give the undefined note. A
  // specified root keeps its key in the bass octave.
  void SetFromKeyNrSet(CMySet<int> const& keys);
  // The root's note plus one note per semitone above it; no notes for an
  // undefined root.
  void SetSemitones(CSemitones const& semitones);

  // ------------------------------------------------------------ interval adders
  // Each adds at most one note per interval and never changes the root. An
  // interval is added only when no note has the number and the cache does
  // not hold the interval yet.
  void _AddNoteNrAndIntvlIfNotAlreadyContained(long noteNr, int intvl);
  // At root + intvl; nothing for an undefined root.
  void AddIntvl(int intvl);
  // At root + i for every interval i; then the cache is rebuilt.
  void AddIntvlSetAboveRootNote(CIntvlSet const& intervals);
  // Each interval in the comping window 53..53 + wrap; then the cache is
  // rebuilt. A wrap interval below 1 places nothing.
  void AddIntvlSetInCompingRange(CIntvlSet const& intervals);
  void AddIntvlInCompingPlusWrapIntvlRange(int intvl);
  // At the key of root + intvl in 53..65; nothing for an undefined root.
  void AddIntvlInCompingRange(int intvl);

  // ------------------------------------------------------------ cache
  // Rebuilds the interval set and the bass flag now, stale or not.
  void UpdateIntvlSetAndBassNoteHasIntvlAlone() const;
  bool IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate() const { return mIntvlSetNeedsUpdate; }
  // The intervals of the notes above the root, each reduced by the wrap
  // interval (a note below the root counts from the octaves below).
  CIntvlSet const& IntvlSet() const;
  // True when no note other than the bass sounds the bass's key interval
  // above the root.
  bool BassNoteHasIntvlAlone() const;

  // ------------------------------------------------------------ queries
  // The i-th note; CNote_Undef at or beyond the count.
  CNote const& Note(unsigned long i) const;
  CNote const& HighestNote() const;
  bool HasNote(CNote const& note) const;
  // A note of that number in any spelling.
  bool HasNoteNr(int nr) const;
  int CountNotesInOctave(int oct) const;
  // Defined root and lowest note that differ in key or spelling.
  bool IsSlashChord() const;

  // The i-th cached interval; -129 at or beyond their count.
  int Intvl(unsigned long i) const;
  // The interval itself (no octave folding); false for -129.
  bool HasIntvl(int i) const;
  // Whether the cache holds the key interval from the root up to the key
  // (0..11) as that very value. False for an undefined root or key.
  bool HasKeyNr(int keyNr) const;
  // Keys closed by a negative value (-1), each taken modulo 12: true when the
  // cache holds every key interval as HasKeyNr does. An empty list gives
  // true, an empty cache false.
  template <std::same_as<int>... Rest>
  bool HasKeyNrs(int keyNr, Rest... rest) const {
    const int list[] = {keyNr, rest...};
    return HasKeyNrsInList(list, sizeof...(Rest) + 1);
  }
  // Whether the cache equals the set of key intervals of the listed keys
  // (closed by a negative value) above the root's key.
  template <std::same_as<int>... Rest>
  bool HasExactTheseKeyNrs(int keyNr, Rest... rest) const {
    const int list[] = {keyNr, rest...};
    return HasExactTheseKeyNrsInList(list, sizeof...(Rest) + 1);
  }
  // Bit i mod 12 for every cached interval, and bit 0 always.
  CSemitones Semitones() const;
  // The keys of the cached intervals above the root; empty for an undefined
  // root.
  CMySet<int> KeyNrSet() const;
  bool HasOtherStackedThirdsOptionThan(int option) const;
  // The first note whose key interval from the root equals the ix-th cached
  // interval; the lowest note when none does (an interval of 12 or more);
  // CNote_Undef without notes or for ix beyond the intervals.
  CNote const& IntvlIxToNote(int ix) const;
  int IntvlIxToKeyNr(int ix) const;

  // Roots and notes equal in number and spelling; cache, wrap interval and
  // flags take no part.
  friend bool operator==(CChordHeavy const& a, CChordHeavy const& b);
  friend bool operator!=(CChordHeavy const& a, CChordHeavy const& b) { return !(a == b); }

  // ------------------------------------------------------------ editing
  // The first note sounding the ix-th cached interval becomes the root
  // (SetRootNote); nothing when none does or ix is beyond the intervals.
  void SetRootNoteToIntvlIx(unsigned long ix);
  // Moves the bass above the highest note (into its octave when its key lies
  // above the highest note's or that note is 116 or more); a note that would
  // pass 127 goes an octave down. The root stays.
  void Invert();
  // Every note and the root by n semitones, folded into 0..127 by octaves and
  // respelled; only the bass may stay in the bass octave. Undefined notes
  // stay undefined.
  void Transpose(int n);
  // The cache's wrap interval becomes `wrap`, and the cache is rebuilt.
  void IntvlSet_SetWrapIntvl(int wrap);

  // ------------------------------------------------------------ basic chords
  // The kind decided from the cache by the rules of its third and fifth; a
  // third that sounds only in the bass does not count against a third above.
  TBasicChord BasicChord() const;
  CIntvlSet IntvlSetOfBasicChord() const;
  CSemitones BasicChordSemitones() const;
  // The keys of the basic chord above the root; empty for an undefined root.
  CMySet<int> KeyNrSetOfBasicChord() const;
  // The same plus the key of the lowest note (15 without notes or for an
  // undefined lowest note).
  CMySet<int> KeyNrSetOfBasicChordAndBassNote() const;
  // st_min for minor and diminished chords, st_maj otherwise.
  TScaleType ScaleType() const;

  // Whether the cache holds i mod 12 (truncated) in some octave below the
  // wrap interval; false for -129.
  bool HasIntvlInAnyOctave(int i) const;
  // The same, but false when only the bass sounds that interval.
  bool HasIntvlInAnyOctaveButNotInBassNoteAlone(int i) const;
  // As the previous one for slash chords; otherwise HasIntvlInAnyOctave.
  bool HasIntvlInAnyOctaveOrRootButNotInBassNoteAlone(int i) const;

  // Moves thirds and fifths onto the kind and adds its missing intervals in
  // the comping window. bc_none, or an undefined root, erases 3, 4 and 7
  // from the cache only (the notes stay); values above 7 change nothing.
  void SetBasicChord(TBasicChord kind);
  // Moves every note whose interval above the root (0..11) lies in lo..hi
  // onto `target` (up by target - v when that is 5 or less, else down by
  // 12 - (target - v)), spelled from natural; a note that would leave 0..127
  // moves by whole octaves back into it. Patches the cache by hand without
  // marking it stale. Nothing for an undefined root; undefined notes stay.
  void ChangeAllNotesWithinIntvlRange(int lo, int hi, int target);
  void SetRootKeyNrAndBasicChord(int keyNr, TBasicChord kind);

  // ------------------------------------------------------------ root detection
  // Finds the likeliest root of the sounding notes by the scoring rules or
  // the built-in network, places its key in the bass octave and spells the
  // root with the fewest accidentals and every note in the root's scale.
  // A bass-octave note whose key sounds nowhere above moves up into the
  // comping window instead of being replaced, so no tone is lost. Undefined
  // notes sound nothing and are removed; a chord without notes becomes
  // undefined.
  void SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(TSingleChordAnalysisAlgo algo);
  // The score of the candidate's key as the root (0 for an undefined one).
  int ProbThatNoteIsRootNote(CNote const& candidate) const;
  // Respells the root (only the root) with the spelling whose chord scale
  // has the fewest accidentals; a tie keeps it, then prefers flats.
  void SetRootNoteEnhWithLeastSigns();
  // The accidentals of the chord's scale (positive sharps, negative flats).
  // A defined root takes that scale's root spelling, that is its own made
  // valid.
  int SignsCount() const;
  // SignsCount() plus 12 when negative.
  int SignsCountAbs() const;
  // Every note takes the spelling the chord's scale gives its key (made valid
  // unless TEnh_Undef); notes that end equal merge. Sets *changed to false
  // when given.
  void AdjustEnhOfChordNotesToRootScale(bool* changed);
  // The cache's wrap interval becomes the network's input count (24) and the
  // cache is rebuilt.
  void SetWrapIntvlToNeuronalNetInputCount();

  // ------------------------------------------------------------ names
  // The kinds of option text a name is built from (the free BasicChordName
  // and the helpers around it are in chord_names.h). Values outside 0..19
  // name as the empty text.
  enum TChordOption : std::int32_t {
    co_b9 = 0,       // flat 9
    co_add_b9 = 1,   // "add " flat 9
    co_9 = 2,
    co_add_9 = 3,    // "add 9"
    co_s9 = 4,       // sharp 9
    co_b3 = 5,
    co_3 = 6,
    co_11 = 7,
    co_add_11 = 8,   // "add 11"
    co_s11 = 9,
    co_b5 = 10,
    co_5 = 11,
    co_b13 = 12,
    co_s5 = 13,
    co_13 = 14,
    co_7 = 15,
    co_6 = 16,
    co_ma7 = 17,     // "ma7"
    co_j7 = 18,      // "j7"
    co_maj7 = 19,    // "maj7"
  };
  // Options filed under their placement interval; the map's order is the
  // order of the options in a name (key 99 last: the altered fifth).
  using TOptionsMap = std::map<int, TChordOption>;

  // The chord symbol: root, basic chord, options and, for a chord spanning
  // 13 semitones or more (or always, without mNoSlashForCloseChords), the
  // slash bass. "No Chord", "No Chord Yield" or "No Chord Force" for a chord
  // without root.
  std::string Name(CChordNamePrefs const& prefs) const;
  // With the slash bass whenever the lowest note's key differs from the
  // root's. The lowest note keeps the spelling the chord's scale gives it
  // (respelled by removing and re-inserting it, so the note set stays
  // ordered; a note that becomes equal to another merges with it). Hence a
  // chord must not be named from two threads at once.
  std::string NameWithSlash(CChordNamePrefs const& prefs) const;
  // Root, basic chord and options; never a slash part. A chord of fewer than
  // two notes is named by its root alone.
  std::string NameWithoutSlash(CChordNamePrefs const& prefs) const;
  // The part after the root: basic chord and options in the order of the
  // basic chord (the sus texts after the options), or the comma-separated
  // fields root "," basic "," options.
  std::string BasicChordAndOptionsName(CChordNamePrefs const& prefs) const;
  // The intervals above the basic chord as named options.
  TOptionsMap OptionsMap(CChordNamePrefs const& prefs) const;
  // Joins the map's options: "/" between them, or with mOptionsListStyle 1
  // every option after the first in parentheses. Empty for a chord without
  // root or an empty map.
  std::string OptionsNameFromMap(TOptionsMap const& options, CChordNamePrefs const& prefs) const;
  static std::string OptionName(TChordOption option, CChordNamePrefs const& prefs);
  std::string OptionsName(CChordNamePrefs const& prefs) const;
  // Empty for an empty map, else the optional blank and the options text.
  std::string OptionsNameWithPreceedingOptionalSpace(CChordNamePrefs const& prefs) const;
  // OptionName of every entry of OptionsMap, in order.
  std::vector<std::string> OptionsStringVector(CChordNamePrefs const& prefs) const;
  // True for sus4 and sus2, whose text follows the options (C7sus4).
  bool BasicChordNameAfterOptionsName() const;
  // The name of these notes over another root. The root's spelling is made
  // sensible first (the C major scale's for its key), and written back into
  // the caller's note, which the caller reads afterwards.
  std::string NameForThisRootNote(CNote const& rootNote, CChordNamePrefs const& prefs) const;
  // As NameForThisRootNote with the root spelled, among its own, the flatter
  // and the sharper spelling, by the one whose chord scale has the fewest
  // accidentals (ties to the earlier); the caller's note takes it.
  std::string NameWithLeastSignsForThisRootNote(CNote const& rootNote, CChordNamePrefs const& prefs) const;

  // ------------------------------------------------------------ in a key
  // The degrees of a key are those of its scale; a key number belongs to a
  // key when it is one of its degree keys, spellings ignored. An undefined
  // key (undefined root, scale type 0, no degrees) holds no key. The tone of
  // a cached interval is the first note of its pitch class above the root
  // (an interval of 12 or more counts as its pitch class), else the lowest
  // note. None of these allocates.
  //
  // The highest note number minus the lowest is below 13 (true without
  // notes).
  bool IsNarrowChord() const;
  // The degree (0 the key's root) of the root's key and of the lowest note's
  // key; -1 when it is no degree, for an undefined root or without notes.
  int RootNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const;
  int BassNoteDegreeNrInSignKey(CSignKeyHeavy const& signKey) const;
  // The cached intervals whose tone belongs to the key, and the others.
  int CountIntvlsInSignKey(CSignKeyHeavy const& signKey) const;
  int CountIntvlsNotInSignKey(CSignKeyHeavy const& signKey) const;
  // The notes whose key does not belong to the key.
  int CountNotesNotInSignKey(CSignKeyHeavy const& signKey) const;
  // In a minor-like key a chord on the fifth degree belongs to it exactly
  // when it has the major third (interval 4; 16 does not count), so G7 is in
  // C minor; any other chord when every cached interval's tone belongs to the
  // key (a chord without intervals belongs to every key).
  bool IsInSignKeyRegardlessOfEnh(CSignKeyHeavy const& signKey) const;
  // A small score of how well the chord sits in the key: by the basic chord
  // and the root's distance above the key's root (a table per kind of key;
  // 0 when either root is undefined), or for a chord without basic chord the
  // intervals in the key; minus the intervals not in the key.
  int ClosenessToSignKey(CSignKeyHeavy const& signKey) const;
  // The harmonic function of the chord in the scale, by the degree of its
  // root and its basic chord: 0 I, 1 Im, 2 II, 3 IIm, 4 IIdim, 5 III, 6 IIIm,
  // 7 IV, 8 IVm, 9 V (also sus), 10 Vm, 11 VI, 12 VIm, 14 VIIdim; -1 for any
  // other combination.
  int HarmFuncIn(CScaleHeavy const& scale) const;
  // That function's label: function letters when the preferences'
  // mFunctionLetters is 1 (some differ between minor-like and other keys),
  // else Roman numerals; "undef" for -1.
  std::string HarmFuncName(CSignKeyHeavy signKey, CChordNamePrefs const& prefs) const;

  // The same notes pairwise, in number and spelling, and the same root; the
  // cache, the wrap interval and the flags take no part.
  bool IsExactlyTheSame(CChordHeavy const& other) const;
  // The same keys (KeyNrSet) and the same root key; two undefined roots are
  // the same.
  bool IsHarmonicallyTheSame(CChordHeavy const& other) const;
  // The chord-type number of the XG standard, 0..34: the row whose intervals
  // equal the cached intervals exactly, else a number by the basic chord (34
  // for none). A ninth cached as 14 matches no row with a 2.
  int XGChordIx() const;
  // The compact chord's operations of the same names, on this chord made
  // compact.
  long QuantizeToChord(long noteNr, TQuantizeDirection dir) const;
  long QuantizeToBasicChord(long noteNr, TQuantizeDirection dir) const;
  int ChordKeyNrFromKeyNr(int keyNr) const;
  int KeyNrFromChordKeyNr(int chordKeyNr) const;

  // The chord's scale in a key signature: the chord's keys with each missing
  // degree taken from the key (CScaleHeavy::ConstructScaleForChord).
  CScaleHeavy ConstructScaleInSignKey(CSignKeyHeavy const& signKey) const;
  // The same in the full key signature of the compact one's key number and
  // kind (minor for Minor, else major); its root's spelling is not passed on.
  CScaleHeavy ConstructScaleInSignKey(CSignKeyLite const& signKey) const;
  // The scale of the chord made compact in the centre taken as a compact
  // scale (CScaleLite::ConstructScaleForChord), made full again.
  CScaleHeavy ConstructScaleInHarmCenter(CHarmCenterLite const& center) const;
  // The name of the ix-th cached interval's tone (an interval of 12 or more:
  // its pitch class), spelled as the chord's own scale (built without a key)
  // spells that key, under CurrentChordNamePrefs. "Undefined" without such a
  // tone: no notes, an index outside the intervals, an undefined note.
  std::string IntvlIxToKeyName(int ix) const;

  // ------------------------------------------------------------ JSON and trace
  // {"root":<CNote JSON>,"basic":<basic chord>,"notes":[<CNote JSON>,...]},
  // no blanks. The library has no reader for it.
  std::ostream& AppendJSONString(std::ostream& os) const;
  // Trace family: "CChordHeavy: Name <name>, RootNote <note> (Enh <word>),
  // BassNote <note> (Enh <word>), Notes: [n] { <note> ... }" and a line end,
  // named under CurrentChordNamePrefs. TraceStr returns a per-thread buffer
  // of at most 1022 characters that the next call on the same thread
  // overwrites. Naming stores the bass's spelling (see NameWithSlash).
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  // Rebuilds a stale cache; writes nothing.
  void TraceForInitializerList() const;

 private:
  // A copy with `root` as its specified root, the root's key alone in the
  // bass octave (for a defined root) and the cache marked stale.
  CChordHeavy ReRootedCopy(CNote const& root) const;

  bool HasKeyNrsInList(const int* list, std::size_t count) const;
  bool HasExactTheseKeyNrsInList(const int* list, std::size_t count) const;
  void UpdateIntvlSetIfNeeded() const {
    if (mIntvlSetNeedsUpdate) UpdateIntvlSetAndBassNoteHasIntvlAlone();
  }
  void MarkStale() { mIntvlSetNeedsUpdate = true; }
  void MarkStaleIfHasNotes() {
    if (!mNotes.empty()) mIntvlSetNeedsUpdate = true;
  }
  // Key 0..11 of the root, 15 when undefined.
  int RootKeyNr() const;
  // The specified root stays when the cache holds 0; otherwise the lowest
  // note becomes the root.
  void ApplyRootRuleOfCollectionSetters();
  // BA(x): the bass has the interval x alone.
  bool BassHasIntvlAlone(int x) const;
  // The root's key replaces the bass octave; a note there whose key sounds
  // nowhere above moves up into the comping window.
  void ReplaceBassOctaveKeepingLoneKeys(int keyNr, TEnh enh);
  // The two root-finding algorithms: the best root note.
  CNote LikeliestRootByScoring() const;
  CNote LikeliestRootByNetwork() const;
  // SetRootNoteEnhWithLeastSigns, giving the chord's scale for the new
  // spelling (CScaleHeavy_Undef for an undefined root).
  CScaleHeavy SetRootNoteEnhWithLeastSignsGivingScale();
  // Every note takes the scale's spelling of its key.
  void AdjustEnhOfNotesToScale(CScaleHeavy const& scale);

  CNote mRootNote;
  // Mutable for NameWithSlash alone, which stores the bass spelling it names.
  mutable CMySet<CNote> mNotes;
  mutable CIntvlSet mIntvlSet;
  bool mRootNoteSpecified = false;
  mutable bool mIntvlSetNeedsUpdate = false;
  mutable bool mBassNoteHasIntvlAlone = false;
};

void TraceStream(std::ostream& os, CChordHeavy const& chord);
std::ostream& operator<<(std::ostream& os, CChordHeavy const& chord);

namespace chord_heavy_internal {

// The note conventions shared by the chord operations.
constexpr bool IsUndefNoteNr(long n) { return n == -1 || n == 255; }
// 0..11, or 15 for an undefined note.
constexpr int KeyOfNoteNr(long n) { return IsUndefNoteNr(n) ? 15 : KeyNrReducedModulo12(n); }
constexpr int KeyOfNote(CNote const& note) { return KeyOfNoteNr(note.mNoteNr); }
// The keys that sound in a chord (bits 0..11), the key of its lowest note
// and that of its root (15 without notes, or for an undefined note or root):
// what the tone of a cached interval is looked up in.
struct SoundingKeys {
  std::uint32_t keys = 0;
  int bassKey = 15;
  int rootKey = 15;
};
SoundingKeys SoundingKeysOf(CChordHeavy const& chord);
// The key of the tone of the cached interval v: the first note whose key lies
// v (an interval of 12 or more: its pitch class) above the root's key, or
// else the lowest note, as for an undefined root or a negative interval a
// hand-patched cache may hold. 15 when that note is undefined.
constexpr int ToneKeyOfIntvl(SoundingKeys const& sounding, int v) {
  if (sounding.rootKey != 15 && v >= 0) {
    const int key = (sounding.rootKey + v % 12) % 12;
    if ((sounding.keys >> key) & 1u) return key;
  }
  return sounding.bassKey;
}
// number / 12 - 1 (octave -1 holds 0..11); -2 for the undefined note.
constexpr int OctaveOfNoteNr(long n) {
  if (IsUndefNoteNr(n)) return -2;
  return static_cast<int>(static_cast<unsigned char>(n & 0xFF) / 12) - 1;
}
// The interval of a note above the root as the cache holds it: a note below
// the root counts from the octaves below (into 0..11), then the remainder by
// the wrap interval unless that is 0.
int CachedIntvl(long note, long root, int wrap);
// Whether a note of number n, in any spelling, is in the set.
bool ContainsNoteNr(CMySet<CNote> const& notes, long n);
// Bit r (0..11) for every interval v of the set with 0 <= v < its wrap
// interval and v % 12 == r: HasIntvlInAnyOctave for all twelve at once.
std::uint32_t AnyOctaveBits(CIntvlSet const& intervals);

// The spelling SetRootNoteEnhWithLeastSigns gives the root of the chord of
// `semitones` above `root` (CChordHeavy(root, semitones, CKeyEnh_Undef, 24)):
// the one whose chord scale needs the fewest accidentals. A root the chord
// cannot hold (key 15, -1, 255) gives its own spelling back. How compact
// scales and key signatures respell their roots.
TEnh EnhWithLeastSignsForChordRoot(CKeyEnh const& root, CSemitones const& semitones);

struct ChordHeavyGlobals {
  CChordHeavy undef;
  CChordHeavy noChordYield;
  CChordHeavy noChordForce;
};
// Builds the three constant chords once, on first use, and returns them.
const ChordHeavyGlobals& InitChordHeavyGlobals();

}  // namespace chord_heavy_internal

// The undefined chord (root CNote_Undef, specified, no notes) and the two
// no-chord chords (root note -1 spelled 0 or 1, not specified). Inline
// references into one object built on first use: initialized before every
// later variable of each file that includes this header, so no static
// initializer can see them unbuilt.
inline const CChordHeavy& CChordHeavy_Undef = chord_heavy_internal::InitChordHeavyGlobals().undef;
inline const CChordHeavy& CChordHeavy_NoChordYield = chord_heavy_internal::InitChordHeavyGlobals().noChordYield;
inline const CChordHeavy& CChordHeavy_NoChordForce = chord_heavy_internal::InitChordHeavyGlobals().noChordForce;

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_CHORD_HEAVY_H_

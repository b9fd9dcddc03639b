// CScaleHeavy: a full scale, that is a root note, a scale kind with its
// definition, and a spelling for each of the twelve keys, so that any note
// measured against the scale can be named.
//
//   CScaleHeavy scale(CKeyEnh_D, st_maj);      // D major, two sharps
//   scale.SignsCount();                        // 2
//   scale.EnhForKeyNr(6);                      // TEnh_s (F#)
//   scale.MoveInScale(62, 2, true);            // 66 (D up two degrees: F#)
//   CScaleHeavy chord(CKeyEnh_C, CSemitones(0x091));  // custom scale C E G
//
// The scale table, the degree queries, quantization and movement, custom
// scales, comparison and the texts are all members of this class; their
// definitions live in scale_table.cpp, scale_degrees.cpp, custom_scale.cpp
// and scale_text.cpp.
//
// Building a scale copies fixed-size data only: it never allocates.
#ifndef TESSALOOM_THEORY_SCALE_HEAVY_H_
#define TESSALOOM_THEORY_SCALE_HEAVY_H_

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/my_set.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/scale_table.h"
#include "tessaloom/theory/scale_type.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

class CChordHeavy;

class CScaleHeavy {
 public:
  // ------------------------------------------------------------ scale table
  static constexpr int kNumScaleDataRows = 30;

  // The scale kinds in the order the host presents them; the last row is the
  // undefined scale. st_custom has no row.
  static const TScaleData mScaleData[kNumScaleDataRows];

  // The first row of the type; a type in no row (st_custom, st_Count, any
  // other value) gives row 0, "Major". st_Undef gives 29.
  static int ScaleIndexFromType(TScaleType type);
  static int NumAvailableScales();
  // The type of the row; st_maj for an index outside 0..29.
  static TScaleType GetTypeForScaleAtIndex(int index);
  // The row's name, valid for the life of the process; null for an index
  // outside 0..29.
  static const char* GetNameForScaleAtIndex(int index);
  // The fields of row ScaleIndexFromType(type).
  static const char* GetNameForScaleType(TScaleType type);
  static int GetModeForScaleType(TScaleType type);
  static int GetDegreesPerOctaveForScaleType(TScaleType type);
  static TScaleData::DegreeArray GetDegreeToRootOffsetIntvlArrayForScaleType(TScaleType type);
  // The table's spelling hints; the only place that hands them out.
  static TScaleData::DegreeArray GetDegreeEnhForScaleType(TScaleType type);
  // The default custom definition: st_custom, "Custom", the twelve semitones,
  // no spelling hints, no spelling.
  static TScaleData InitCustomScaleData();
  // The display name of types 1..30 in the user's language (the English key
  // itself where no translation exists); no value for any other type.
  static std::optional<std::string> LocalizedNameForScaleType(TScaleType type);

  // This object's custom definition for st_custom, else the type's row.
  TScaleData const& ScaleDataFromType(TScaleType type) const;

  // ------------------------------------------------------------ construction
  // The undefined scale: root -1 (spelling 7), st_Undef, every key unspelled.
  constexpr CScaleHeavy() = default;
  // The root is the note's key (its octave is dropped), with its spelling.
  CScaleHeavy(CNote const& rootNote, TScaleType type);
  CScaleHeavy(CKeyEnh const& root, TScaleType type);
  // Key 15 is the undefined root; other numbers are taken modulo 12 and
  // spelled C C# D Eb E F F# G G# A Bb B.
  CScaleHeavy(int keyNr, TScaleType type);
  // Custom scales; the object takes a table kind with the same notes.
  CScaleHeavy(CKeyEnh const& root, CSemitones const& semitones);
  CScaleHeavy(CKeyEnh const& root, CIntvlSet const& intvls);
  CScaleHeavy(CKeyEnh const& root, CMySet<int> const& keyNrs);
  CScaleHeavy(CNote const& rootNote, CIntvlSet const& intvls);
  CScaleHeavy(CNote const& rootNote, CMySet<int> const& keyNrs);
  // The scale of a scale name ("D dorian", "Bb hm5"; scale_parser.h): the
  // table type with its degrees, else a custom scale. A null pointer reads
  // nothing: the undefined scale.
  CScaleHeavy(std::string_view text, CChordNamePrefs const& prefs);
  CScaleHeavy(char const* text, CChordNamePrefs const& prefs);
  // The scale of the name replaces this one, custom definition included.
  void SetFromString(std::string_view text, CChordNamePrefs const& prefs);

  // ------------------------------------------------------------ setters
  // Resets the custom definition, sets type and root, recomputes spellings.
  void SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh const& root, TScaleType type);
  // The same, keeping the custom definition (st_custom activates it).
  void SetFromRootKeyEnhAndScaleType_DontResetCustomScaleData(CKeyEnh const& root, TScaleType type);
  void SetUndef();
  // Loads the definition of the type (a type in no row loads "Major") and
  // keeps the value given, whatever it is; the spellings are not touched.
  void SetScaleTypeWithoutCalcEnh(TScaleType type);
  // Nothing for the current type unless it is st_custom, which reloads the
  // custom definition.
  void SetScaleType(TScaleType type);
  void SetRootKeyEnh(CKeyEnh const& root);
  // The spellings keep belonging to the old root until CalcEnh.
  void SetRootKeyEnhWithoutCalcEnh(CKeyEnh const& root);
  // The note's key with its spelling; the octave is dropped.
  void SetRootNote(CNote const& rootNote);
  // Every key unspelled.
  void InitEnh() { mKeyEnh.fill(TEnh_Undef); }

  // ------------------------------------------------------------ spelling
  // Recomputes the twelve spellings from root, type and definition.
  void CalcEnh();
  // Accidentals of the scale's key signature: positive sharps, negative
  // flats, 0 for an undefined root.
  int SignsCount() const;
  // SignsCount() plus 12 when negative (-1 gives 11); not the absolute value.
  int SignsCountAbs() const;
  // TEnh_Undef for a key number outside 0..11.
  TEnh EnhForKeyNr(int keyNr) const;
  // The key `step` semitones from the root (negative steps downwards);
  // TEnh_Undef for an undefined root.
  TEnh EnhForChromStep(int step) const;
  // The spelling of the note's key; TEnh_Undef for an undefined note.
  TEnh EnhForNote(CNote const& note) const;
  // Store MakeSensefulEnhForKeyNrAssumingCMajor of the key (taken modulo 12)
  // and return it. Nothing is stored for key 15, an undefined note or (in
  // SetEnhForChromStep) an undefined root; they return TEnh_Undef.
  TEnh SetEnhForKeyNr(int keyNr, TEnh enh);
  TEnh SetEnhForNote(CNote const& note, TEnh enh);
  TEnh SetEnhForChromStep(int step, TEnh enh);

  // ------------------------------------------------------------ queries
  // The first degree whose key is the key `intvl` semitones above the root;
  // -1 when none, for an undefined root, st_Undef or a scale without degrees.
  int IntvlToDegreeNr(int intvl) const;
  bool HasIntvl(int intvl) const;
  // Types 1, 2 and 12..16.
  bool IsModalScale() const;
  // The root of the major scale whose notes this modal scale uses; the
  // undefined key for a non-modal type.
  CKeyEnh RelatedIonianScaleRootKeyEnh() const;
  // That major scale; a copy of CScaleHeavy_Undef for an undefined root or
  // st_Undef.
  CScaleHeavy RelatedIonianScale() const;

  // ------------------------------------------------------------ degrees
  // The tie rule of quantization; any value other than 0 acts as Down.
  enum TQuantizeToScaleDirection : std::int32_t {
    QuantizeToScaleUp = 0,
    QuantizeToScaleDown = 1,
  };

  // Degree numbers count from 0 (the root); -1 is no degree. Degrees of n and
  // more (n = DegreesPerOctave()) stand for degree d mod n in the same octave.
  // The degree found for a key is always the first that matches. Undefined
  // notes (-1, 255) and key 15 are in no scale; an undefined root, st_Undef
  // or a scale without degrees holds no key.
  int NoteToDegreeNr(CNote note) const;
  bool HasNote(CNote note) const;
  int NoteNrToDegreeNr(long noteNr) const;
  bool HasNoteNr(long noteNr) const;
  int KeyNrToDegreeNr(int keyNr) const;
  bool HasKeyNr(int keyNr) const;
  int DegreesPerOctave() const;

  // From degrees: d = -1 is undefined, any other negative d the root itself.
  // An undefined root gives undefined results.
  int DegreeNrToKeyNr(int d) const;
  CKeyEnh DegreeNrToKeyEnh(int d) const;
  // root + 12 * octave + offset (a negative octave counts as 0); not clamped.
  long DegreeNrToNoteNr(int d, int octave) const;
  CNote DegreeNrToNote(int d, int octave) const;
  // The degree's key as a note 0..11.
  CNote DegreeNrToNoteInLowestOctave(int d) const;

  // The degree of the scale key nearest to keyNr (keys of the octaves below
  // and above count too); `octaveShift` receives -1, 0 or +1 for the octave
  // the winner lies in. -1 for key 15 and for a scale without keys.
  int QuantizeToScaleDegreeNr(int keyNr, TQuantizeToScaleDirection direction, int& octaveShift) const;
  // The nearest scale key, spelled by the scale; {15, 7} when there is none.
  CKeyEnh QuantizeToScaleKeyEnh(CKeyEnh key, TQuantizeToScaleDirection direction) const;
  // The nearest scale note in the note's octave (moved by the shift), clamped
  // into 0..127; the undefined note for an undefined note or no result.
  CNote NoteQuantizeToScaleNote(CNote note, TQuantizeToScaleDirection direction) const;

  // The note reached by `steps` degrees up (positive) or down; a note outside
  // the scale is first moved onto it against the direction of movement. With
  // keepInNoteRange the result is folded by octaves into 0..127. An undefined
  // root or type, or a scale without degrees, gives noteNr back; -1 and 255
  // give -1. Constant time in steps and noteNr.
  long MoveInScale(long noteNr, int steps, bool keepInNoteRange) const;
  // The same for a note, spelled by the scale; the note unchanged for an
  // undefined root or type.
  CNote MoveInScale(CNote note, int steps) const;

  // The scale's intervals 0..11 above the root (wrap 24), as a mask, and its
  // keys; empty for an undefined scale.
  CIntvlSet ToIntvlSet() const;
  CSemitones ToSemitones() const;
  CMySet<int> ToKeyNrSet() const;

  // ------------------------------------------------------------ custom scales
  // The custom definition's degrees from a set of intervals: each taken
  // modulo 12 into 0..11, each once, ascending. Neither recomputes spellings
  // nor touches the active definition (an active custom scale shows them
  // after the next SetScaleTypeWithoutCalcEnh(st_custom)).
  void SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet const& intvls);
  void SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(CIntvlSet const& intvls);

  // Root and custom degrees from a note set, then the table kind with the
  // same degrees when there is one (st_Undef for an empty set), then the
  // spellings.
  void SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(CKeyEnh const& root,
                                                                    CSemitones const& semitones);
  void SetFromRootKeyEnhAndCustomScaleIntvlSet_ResetCustomScaleData(CKeyEnh const& root,
                                                                   CIntvlSet const& intvls);
  void SetFromRootKeyEnhAndCustomScaleKeyNrSet_ResetCustomScaleData(CKeyEnh const& root,
                                                                   CMySet<int> const& keyNrs);
  // The type of the first table row with the custom definition's degrees;
  // st_custom when none.
  TScaleType FindScaleTypeForCustomScale() const;

  // ------------------------------------------------------------ chords
  // Comparisons are by key; spellings are ignored. Defined in
  // chord_scale.cpp.
  //
  // The chord of the degrees `steps` scale steps above the root (the root
  // moved into 53..65): the note of the smallest step is its root (placed by
  // CChordHeavy::SetRootNoteInCompingRange). CChordHeavy_Undef for an
  // undefined root.
  CChordHeavy ChordFromScaleStepSet(std::set<int> const& steps) const;
  // The triad on the first degree: steps {0, 2, 4}.
  CChordHeavy ChordTriadForScale() const;
  // Whether the chord's root, its bass and all its keys are degrees of the
  // scale; false in an undefined scale or without a bass.
  bool ChordIsDiatonicInScaleDisregardingEnh(CChordHeavy const& chord) const;
  // The same for the keys of the chord's basic chord and its bass only.
  bool ChordBasicChordAndBassNoteIsDiatonicInScaleDisregardingEnh(CChordHeavy const& chord) const;
  // The scale of the chord: its keys with each missing degree (third, fifth,
  // second, fourth, sixth, seventh) taken from this scale, or, when this
  // scale is undefined, from the major or (for minor and diminished chords)
  // natural minor scale on the chord's root. The result takes the table type
  // with the same keys, else stays custom. CScaleHeavy_Undef for an
  // undefined chord root.
  CScaleHeavy ConstructScaleForChord(CChordHeavy const& chord) const;
  // One degree of ConstructScaleForChord, on key masks (bit k for key k):
  // unless the chord holds r + preferred or r + alternative, the first of
  // them that the reference scale holds is added. Nothing for r 15 or an
  // empty reference.
  static void _AddMissingDegreeKeyFromScale(int preferred, int alternative, int r, std::uint32_t refKeys,
                                            std::uint32_t& chordKeys);

  // ------------------------------------------------------------ comparison, texts
  // Root, type, spellings and active definition; the custom definition is not
  // compared.
  bool operator==(CScaleHeavy const& other) const;

  // "D Major": the root's key name and the definition's name.
  std::string FullName(CChordNamePrefs const& prefs) const;

  // {"root":{"name":"D-2","nr":2,"enh":"neutral"},"type":"maj"}
  void AppendJSONString(std::ostream& os) const;

  // Trace family: one line with name, root, active definition and spellings.
  // TraceStr returns a per-thread buffer of at most 1022 characters that the
  // next call on the same thread overwrites.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  // Writes nothing, as for every scale.
  void TraceForInitializerList() const {}

  // ------------------------------------------------------------ fields
  // The key number the root was set from (no octave), or -1; its spelling.
  CNote mRootNote;
  TScaleType mScaleType = st_Undef;
  // The spelling of each key number 0..11 (absolute, not from the root).
  std::array<TEnh, 12> mKeyEnh = UndefKeyEnhs();
  // The definition in force (without the table's spelling hints).
  TScaleData mActiveScaleData;
  // The custom definition, kept while other types are active.
  TScaleData mCustomScaleData = _InitStaticCustomScaleData();

 private:
  // The custom default behind InitCustomScaleData.
  static constexpr TScaleData _InitStaticCustomScaleData() {
    return TScaleData(st_custom, "Custom", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kScaleModeNoSpelling);
  }

  static constexpr std::array<TEnh, 12> UndefKeyEnhs() {
    std::array<TEnh, 12> enhs{};
    for (TEnh& e : enhs) e = TEnh_Undef;
    return enhs;
  }

  // Root note -1 (or 255).
  bool HasUndefRoot() const { return mRootNote.mNoteNr == -1 || mRootNote.mNoteNr == 255; }
  // 0..11, or 15 for an undefined root.
  int RootKeyNr() const {
    if (HasUndefRoot()) return 15;
    const int r = static_cast<int>(mRootNote.mNoteNr % 12);
    return r < 0 ? r + 12 : r;
  }
  CKeyEnh RootKeyEnh() const { return {RootKeyNr(), mRootNote.mEnh}; }
  // The root as a scale holds it: key 15 gives note -1, other numbers become
  // the note number as given (clamped), the spelling made valid unless 7.
  static CNote RootNoteFromKeyEnh(CKeyEnh const& root);
  static CKeyEnh KeyEnhOfNote(CNote const& note);

  // The keys of the active degrees in degree order; the count, 0 when the
  // scale holds no key (undefined root, st_Undef, no degrees).
  int DegreeKeys(std::array<int, 12>& keys) const;
  // The same keys as bits 0..11.
  std::uint32_t ScaleKeyMask() const;
  // The custom definition's degrees from bits 0..11, ascending.
  void SetCustomScaleOffsetsFromMask(std::uint32_t offsetMask);
  // The steps shared by the three note-set setters, after the custom degrees
  // are set.
  void TakeTableTypeForCustomScaleAndCalcEnh();

  CKeyEnh _SignsCount_DetermineLookForRootKeyEnhForNonModalScale() const;
  // The signed count of accidentals of the major key on `ionianRoot`: its
  // place on the circle of fifths (places beyond 18 lowered by 12, below -14
  // raised by 12); 13 or -13 for a key no fifth reaches; 0 for key 15.
  static int _SignsCount_DetermineSignsCountBySearchingCycleOfFifths(CKeyEnh ionianRoot);
  void _CalcEnh_SetKeyEnhOfScaleNotesSetOthersToUndef();
  void _CalcEnh_SpellKeysOutsideTheLetters();
  void _CalcEnh_SpellDegreesByTheirLetters();
};

// The undefined scale: the same content as a default-constructed one.
inline constexpr CScaleHeavy CScaleHeavy_Undef{};

// Writes the trace line of the scale (ending with a line end and a flush).
std::ostream& TraceStream(std::ostream& os, CScaleHeavy const& scale);
std::ostream& operator<<(std::ostream& os, CScaleHeavy const& scale);

namespace CKeyEnhUtil {

// The root of the major (Ionian) scale whose notes the modal scale of `type`
// on `root` uses: the root moved down 0, 9, 5, 7, 2, 4 or 11 semitones for
// major, minor, lydian, mixolydian, dorian, phrygian, locrian (CKeyEnh's
// transposition chooses the spelling); the undefined key for other types.
CKeyEnh RelatedIonianScaleRootKeyEnh(CKeyEnh const& root, TScaleType type);
// The same for the type of the mask (ScaleTypeFromSemitones).
CKeyEnh RelatedIonianScaleRootKeyEnh(CKeyEnh const& root, CSemitones mask);

}  // namespace CKeyEnhUtil

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SCALE_HEAVY_H_

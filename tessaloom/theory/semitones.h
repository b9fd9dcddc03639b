// CSemitones: a pitch-class set above a root as twelve bits of a 64-bit word,
// bit k for the semitone k above the root (0xAB5 the major scale, 0x91 the
// major triad). Also the quantization family that snaps a semitone to the
// nearest member of a mask, the modal-scale lists and the chord vocabularies.
//
// Two constructors take numbers and mean different things:
//
//   CSemitones(0x91)       the word itself (explicit)
//   CSemitones{0, 4, 7}    the listed semitone indices (values 12 and up ignored)
//
// so `CSemitones{0x91}` is the empty mask: write masks with parentheses.
//
// Arguments outside their range never cause undefined behaviour: a semitone
// index of 12 or more is ignored by the setters, answered with -129 by the
// quantization and leaves RotateRootToIx without effect; a negative interval's
// semitone index is its floored remainder (-1 is 11).
#ifndef TESSALOOM_THEORY_SEMITONES_H_
#define TESSALOOM_THEORY_SEMITONES_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tessaloom/theory/basic_chord.h"
#include "tessaloom/theory/intvl_set.h"

namespace tessaloom {

// How quantization chooses among the present semitones.
enum TQuantizeDirection : std::int32_t {
  TQuantizeDirection_ClosestPreferRight = 0,  // nearest; a tie goes up
  TQuantizeDirection_ClosestPreferLeft = 1,   // nearest; a tie goes down
  TQuantizeDirection_Right = 2,               // nearest at or above
  TQuantizeDirection_Left = 3,                // nearest at or below
};

// Yes: the result is an index difference inside one octave (ix + result is
// the chosen index 0..11). No: the result is a true step up or down.
enum TWrapAtOctave : std::int32_t {
  TWrapAtOctave_Yes = 0,
  TWrapAtOctave_No = 1,
};

struct TQuantizeSemitonesOptions {
  TQuantizeDirection mDirection;
  TWrapAtOctave mWrapAtOctave;
};
static_assert(sizeof(TQuantizeSemitonesOptions) == 8);

// A quantization result with the distance walked to reach it (0..11);
// {-129, 2147483647} when nothing was found.
struct TIntvlAndAbsDist {
  std::int32_t mIntvl;
  std::int32_t mAbsDist;
};
static_assert(sizeof(TIntvlAndAbsDist) == 8);

class CSemitones {
 public:
  // The no-result value of every quantization.
  static constexpr int kNoIntvl = -129;
  static constexpr std::uint64_t kProperBits = 0xFFF;

  constexpr CSemitones() = default;
  constexpr explicit CSemitones(std::uint64_t word) : mWord(word) {}

  // Bit k is set when the k-th argument is true.
  constexpr CSemitones(bool s0, bool s1, bool s2, bool s3, bool s4, bool s5, bool s6, bool s7, bool s8,
                       bool s9, bool s10, bool s11) {
    const bool flags[12] = {s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11};
    for (unsigned k = 0; k < 12; ++k) SetSemitone(k, flags[k]);
  }

  // The bit of every listed index below 12; larger values are ignored.
  constexpr CSemitones(std::initializer_list<unsigned long> ixs) {
    for (unsigned long ix : ixs) SetSemitone(ix, true);
  }

  constexpr std::uint64_t Word() const { return mWord; }

  constexpr void Reset() { mWord = 0; }

  // Sets or clears bit `ix`; nothing for ix 12 or more.
  constexpr void SetSemitone(unsigned long ix, bool on) {
    if (ix >= 12) return;
    const std::uint64_t bit = std::uint64_t{1} << ix;
    mWord = on ? (mWord | bit) : (mWord & ~bit);
  }

  // Set or clear the bit of the interval's semitone index (folded into 0..11).
  constexpr void AddIntvl(int intvl) { SetSemitone(SemitoneIxFromIntvl(intvl), true); }
  constexpr void EraseIntvl(int intvl) { SetSemitone(SemitoneIxFromIntvl(intvl), false); }
  void AddIntvls(const CIntvlSet& intvls);
  void EraseIntvls(const CIntvlSet& intvls);
  void SetFromIntvlSet(const CIntvlSet& intvls);
  // The intervals of a basic-chord kind (bc_power: 0 and 7); bc_none and
  // values outside 1..7 add nothing. The Set form clears the mask first.
  constexpr void AddSemitonesFromBasicChord(TBasicChord kind) { mWord |= BasicChordSemitoneBits(kind); }
  constexpr void SetFromBasicChord(TBasicChord kind) {
    Reset();
    AddSemitonesFromBasicChord(kind);
  }

  // Makes semitone `ix` the new root: new bit k = old bit (k + ix) mod 12;
  // bits above 11 are cleared. An ix of 12 or more leaves the mask unchanged.
  constexpr void RotateRootToIx(unsigned long ix) {
    if (ix >= 12) return;
    const std::uint64_t bits = mWord & kProperBits;
    mWord = ((bits >> ix) | (bits << (12 - ix))) & kProperBits;
  }

  // Union and and-not.
  constexpr CSemitones operator+(const CSemitones& other) const { return CSemitones(mWord | other.mWord); }
  constexpr CSemitones operator-(const CSemitones& other) const { return CSemitones(mWord & ~other.mWord); }

  constexpr bool IsEmpty() const { return mWord == 0; }
  // The number of set bits among bits 0..31.
  constexpr std::size_t size() const { return static_cast<std::size_t>(std::popcount(static_cast<std::uint32_t>(mWord))); }

  // True when i is 0..11 and its bit is set; no folding.
  constexpr bool HasIntvl(int i) const { return i >= 0 && i < 12 && ((mWord >> i) & 1u) != 0; }
  bool HasTheseOrMoreIntvls(const CIntvlSet& intvls) const;
  bool HasExactlyTheseIntvls(const CIntvlSet& intvls) const;

  bool IsModalScale() const;
  bool IsModalScaleMajor() const;
  bool IsModalScaleMinor() const;

  // The interval's semitone index: its floored remainder modulo 12.
  static constexpr unsigned long SemitoneIxFromIntvl(int intvl) {
    const int r = intvl % 12;
    return static_cast<unsigned long>(r < 0 ? r + 12 : r);
  }
  // Bit i set for every true entry i; entries from index 32 on are ignored.
  static int VectorBoolToInt(const std::vector<bool>& flags);
  // Twelve entries, entry k = bit k; all false when a bit above 11 is set.
  void ToVectorBool(std::vector<bool>& flags) const;

  // k for every set bit k = 0..11, wrap interval 12.
  CIntvlSet IntvlSet() const;

  // The step from semitone `ix` to the chosen present semitone, or -129.
  int QuantizeToActiveSemitonesAsIntvl(unsigned long ix, TQuantizeSemitonesOptions options) const;
  // The index of the chosen present semitone (wrapping at the octave), or
  // `ix` itself when there is none.
  unsigned long QuantizeToActiveSemitonwAsIndex(unsigned long ix, TQuantizeDirection direction) const;

  // The steps of the two quantization modes.
  int _Quantize_WrapAtOctave_Yes(unsigned long ix, TQuantizeDirection direction) const;
  int _Quantize_WrapAtOctave_Yes_Closest(unsigned long ix, TQuantizeDirection direction) const;
  TIntvlAndAbsDist _Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Right(unsigned long ix) const;
  TIntvlAndAbsDist _Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(unsigned long ix) const;
  int _Quantize_WrapAtOctave_No(unsigned long ix, TQuantizeDirection direction) const;
  int _Quantize_WrapAtOctave_No_Closest(unsigned long ix, TQuantizeDirection direction) const;
  int _Quantize_WrapAtOctave_No_IntvlRight(unsigned long ix) const;
  int _Quantize_WrapAtOctave_No_IntvlLeft(unsigned long ix) const;

  // "[1,0,1,...]": bits 0..11, no blanks.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family: the word in decimal, "=", then "+" or "." for bits 0..11.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
  void TraceForInitializerList() const {}

  friend constexpr bool operator==(const CSemitones&, const CSemitones&) = default;

  // Chord vocabularies of the harmonic analysis.
  static const CSemitones _sSemitones_Chords_MajorMinorMode[4];
  static const CSemitones _sSemitones_Chords_CommonMode[18];
  static const CSemitones _sSemitones_Chords_OstraRecognizedMode[18];

 private:
  std::uint64_t mWord = 0;
};

inline constexpr CSemitones CSemitones::_sSemitones_Chords_MajorMinorMode[4] = {
    CSemitones(0x000), CSemitones(0xFFF), CSemitones(0x091), CSemitones(0x089)};

inline constexpr CSemitones CSemitones::_sSemitones_Chords_CommonMode[18] = {
    CSemitones(0x000), CSemitones(0xFFF), CSemitones(0x091), CSemitones(0x089), CSemitones(0x291),
    CSemitones(0x289), CSemitones(0x491), CSemitones(0x891), CSemitones(0x095), CSemitones(0x489),
    CSemitones(0x049), CSemitones(0x249), CSemitones(0x449), CSemitones(0x111), CSemitones(0x511),
    CSemitones(0x085), CSemitones(0x0A1), CSemitones(0x081)};

inline constexpr CSemitones CSemitones::_sSemitones_Chords_OstraRecognizedMode[18] = {
    CSemitones(0x000), CSemitones(0xFFF), CSemitones(0x001), CSemitones(0x091), CSemitones(0x089),
    CSemitones(0x491), CSemitones(0x891), CSemitones(0x095), CSemitones(0x489), CSemitones(0x889),
    CSemitones(0x049), CSemitones(0x249), CSemitones(0x111), CSemitones(0x511), CSemitones(0x085),
    CSemitones(0x0A1), CSemitones(0x081), CSemitones(0x481)};

inline constexpr CSemitones CSemitones_Undef{};

// The modal scales: ionian, dorian, phrygian, lydian, mixolydian, aeolian,
// locrian; the three major-like modes; the three minor-like modes.
extern const std::vector<CSemitones>& CSemitones_ScalesModalAll;
extern const std::vector<CSemitones>& CSemitones_ScalesModalMajor;
extern const std::vector<CSemitones>& CSemitones_ScalesModalMinor;

// Builds the modal lists. Every translation unit that includes this header
// holds one of these objects ahead of its own statics, and the first one to
// be constructed fills the lists, so a static initializer anywhere finds them
// filled; the last one to be destroyed frees them at exit.
class InitCSemitonesGlobals {
 public:
  InitCSemitonesGlobals();
  ~InitCSemitonesGlobals();
  InitCSemitonesGlobals(const InitCSemitonesGlobals&) = delete;
  InitCSemitonesGlobals& operator=(const InitCSemitonesGlobals&) = delete;
};
static const InitCSemitonesGlobals kInitCSemitonesGlobals;

void TraceStream(std::ostream& os, const CSemitones& semitones);
std::ostream& operator<<(std::ostream& os, const CSemitones& semitones);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SEMITONES_H_

#include "tessaloom/theory/enh.h"

#include <cstdint>
#include <ostream>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/key_numbers.h"

namespace tessaloom {
namespace {

constexpr int kUndefKey = 15;

// Key number taken into 0..11, for negative numbers too.
constexpr int KeyClass(int key) {
  const int r = key % 12;
  return r < 0 ? r + 12 : r;
}

constexpr bool IsInValueRange(TEnh e) { return e >= TEnh_bbb && e <= TEnh_sss; }

// Word of operator<< for -1..5 and 7; null for values without a word.
constexpr const char* EnhWord(TEnh e) {
  switch (e) {
    case TEnh_bbb: return "triple flat";
    case TEnh_bb: return "double flat";
    case TEnh_b: return "flat";
    case TEnh_n: return "neutral";
    case TEnh_s: return "sharp";
    case TEnh_ss: return "double sharp";
    case TEnh_sss: return "triple sharp";
    case TEnh_Undef: return "undef";
  }
  return nullptr;
}

// Spelling clamped into double flat .. double sharp, keeping TEnh_Undef.
constexpr TEnh ClampKeepingUndef(TEnh e) {
  if (e == TEnh_Undef) return TEnh_Undef;
  if (e < TEnh_bb) return TEnh_bb;
  if (e > TEnh_ss) return TEnh_ss;
  return e;
}

// The spelling that suits C major for a key (0..11) that cannot have the
// normalised spelling e.
constexpr TEnh CMajorChoice(int k, TEnh e) {
  switch (k) {
    case 0:
    case 5:
      return e == TEnh_ss ? TEnh_s : TEnh_n;
    case 1:
    case 6:
    case 8:
      return e == TEnh_bb ? TEnh_b : TEnh_s;
    case 3:
    case 10:
      return e == TEnh_ss ? TEnh_s : TEnh_b;
    case 4:
    case 11:
      return e == TEnh_bb ? TEnh_b : TEnh_n;
    default:  // 2, 7, 9
      return TEnh_n;
  }
}

// Common first step of policies 0..3: the normalised spelling when the key can
// have it, else the C-major choice.
TEnh BaseResult(int k, TEnh e) {
  const TEnh normalised = ClampKeepingUndef(e);
  if (IsSensefulEnhForKeyNr(k, normalised)) return normalised;
  return CMajorChoice(k, normalised);
}

// Respelling tables, per key class and spelling double flat .. double sharp.
// Key 15 uses the row of D, G and A (index 12).
constexpr TEnh kShiftToFlats[13][5] = {
    {TEnh_bb, TEnh_bb, TEnh_bb, TEnh_n, TEnh_s},  // 0 C
    {TEnh_b, TEnh_b, TEnh_b, TEnh_b, TEnh_s},     // 1
    {TEnh_bb, TEnh_bb, TEnh_bb, TEnh_n, TEnh_n},  // 2 D
    {TEnh_bb, TEnh_bb, TEnh_b, TEnh_b, TEnh_s},   // 3
    {TEnh_b, TEnh_b, TEnh_b, TEnh_n, TEnh_n},     // 4 E
    {TEnh_bb, TEnh_bb, TEnh_bb, TEnh_n, TEnh_s},  // 5 F
    {TEnh_b, TEnh_b, TEnh_b, TEnh_b, TEnh_s},     // 6
    {TEnh_bb, TEnh_bb, TEnh_bb, TEnh_n, TEnh_n},  // 7 G
    {TEnh_b, TEnh_b, TEnh_b, TEnh_b, TEnh_s},     // 8
    {TEnh_bb, TEnh_bb, TEnh_bb, TEnh_n, TEnh_n},  // 9 A
    {TEnh_bb, TEnh_bb, TEnh_b, TEnh_b, TEnh_s},   // 10
    {TEnh_b, TEnh_b, TEnh_b, TEnh_n, TEnh_n},     // 11 B
    {TEnh_bb, TEnh_bb, TEnh_bb, TEnh_n, TEnh_n},  // 15
};

constexpr TEnh kShiftToSharps[13][5] = {
    {TEnh_n, TEnh_n, TEnh_s, TEnh_s, TEnh_s},       // 0 C
    {TEnh_b, TEnh_s, TEnh_s, TEnh_ss, TEnh_ss},     // 1
    {TEnh_n, TEnh_n, TEnh_ss, TEnh_ss, TEnh_ss},    // 2 D
    {TEnh_b, TEnh_s, TEnh_s, TEnh_s, TEnh_s},       // 3
    {TEnh_b, TEnh_n, TEnh_ss, TEnh_ss, TEnh_ss},    // 4 E
    {TEnh_n, TEnh_n, TEnh_s, TEnh_s, TEnh_s},       // 5 F
    {TEnh_b, TEnh_s, TEnh_s, TEnh_ss, TEnh_ss},     // 6
    {TEnh_n, TEnh_n, TEnh_ss, TEnh_ss, TEnh_ss},    // 7 G
    {TEnh_b, TEnh_s, TEnh_s, TEnh_s, TEnh_s},       // 8
    {TEnh_n, TEnh_n, TEnh_ss, TEnh_ss, TEnh_ss},    // 9 A
    {TEnh_b, TEnh_s, TEnh_s, TEnh_s, TEnh_s},       // 10
    {TEnh_b, TEnh_n, TEnh_ss, TEnh_ss, TEnh_ss},    // 11 B
    {TEnh_n, TEnh_n, TEnh_ss, TEnh_ss, TEnh_ss},    // 15
};

// Row of the respelling tables. Keys other than 15 are taken modulo 12.
constexpr int ShiftRow(int key) { return key == kUndefKey ? 12 : KeyClass(key); }

// Column of the respelling tables: 7 counts as natural, values below double
// flat as double flat and above double sharp as double sharp.
constexpr int ShiftColumn(TEnh e) {
  if (e == TEnh_Undef) return TEnh_n;
  return ClampKeepingUndef(e);
}

}  // namespace

int EnhToSemitone(TEnh e) { return IsInValueRange(e) ? e - 2 : 0; }

TEnh SemitoneToEnh(int semitones) {
  if (semitones < -3) semitones = -3;
  if (semitones > 3) semitones = 3;
  return static_cast<TEnh>(semitones + 2);
}

std::ostream& operator<<(std::ostream& os, TEnh const& e) {
  if (const char* word = EnhWord(e)) return os << word;
  return os << "unknown TEnh " << platform::IntText(e);
}

TEnh EnhFromStdString(std::string const& text) {
  for (TEnh e : {TEnh_bbb, TEnh_bb, TEnh_b, TEnh_n, TEnh_s, TEnh_ss, TEnh_sss}) {
    if (text == EnhWord(e)) return e;
  }
  return TEnh_Undef;
}

TEnh EnhFromString(char const* text) {
  if (text == nullptr) return TEnh_Undef;
  return EnhFromStdString(text);
}

std::string StringForInitializerList(TEnh const& e) {
  switch (e) {
    case TEnh_bbb: return "TEnh_bbb";
    case TEnh_bb: return "TEnh_bb";
    case TEnh_b: return "TEnh_b";
    case TEnh_n: return "TEnh_n";
    case TEnh_s: return "TEnh_s";
    case TEnh_ss: return "TEnh_ss";
    case TEnh_sss: return "TEnh_sss";
    case TEnh_Undef: return "TEnh_Undef";
  }
  return "unknown TEnh " + platform::IntText(e);
}

void TraceForInitializerList(TEnh const&) {}

bool IsSensefulEnhForKeyNr(int key, TEnh e) {
  if (key == kUndefKey) return e == TEnh_Undef;
  if (!IsInValueRange(e)) return false;
  // The letter the spelling alters must be a natural key: C D E F G A B are
  // the bits of 0xAB5, here shifted by 3 to hold the letters below C (keys
  // 0..11 with -1..5 give -3..14).
  constexpr std::uint32_t kLetters = (0xAB5u << 3) | (0xAB5u >> 9) | (0xAB5u << 15);
  const int k = (key >= 0 && key < 12) ? key : KeyClass(key);
  return ((kLetters >> (k - (e - TEnh_n) + 3)) & 1u) != 0;
}

TEnh MakeSensefulEnhForKeyNr(int key, TEnh e, TMakeSensefulEnh policy) {
  if (key == kUndefKey) return TEnh_Undef;
  switch (policy) {
    case TMakeSensefulEnh_AssumingCMajor:
      return MakeSensefulEnhForKeyNrAssumingCMajor(key, e);
    case TMakeSensefulEnh_MajorScaleRootWithLeastSigns:
      return MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns(key, e);
    case TMakeSensefulEnh_PreferSharps:
      return MakeSensefulEnhForKeyNrPreferSharps(key, e);
    case TMakeSensefulEnh_PreferFlats:
      return MakeSensefulEnhForKeyNrPreferFlats(key, e);
    case TMakeSensefulEnh_OnBlackKeyPreferGivenTEnh:
      return MakeSensefulEnhForKeyNrOnBlackKeyPreferGivenTEnh(key, e);
  }
  return TEnh_Undef;
}

// The policies take keys other than 15 modulo 12, as IsSensefulEnhForKeyNr
// does, so every key number gets a spelling valid for its pitch class.

TEnh MakeSensefulEnhForKeyNrAssumingCMajor(int key, TEnh e) {
  if (key == kUndefKey) return TEnh_Undef;
  return BaseResult(KeyClass(key), e);
}

TEnh MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns(int key, TEnh e) {
  if (key == kUndefKey) return TEnh_Undef;
  const int k = KeyClass(key);
  const TEnh base = BaseResult(k, e);
  switch (k) {
    case 1:  // Db, but Bx stays
      return base == TEnh_ss ? base : TEnh_b;
    case 3:  // Eb, Bb; Fbb and Cbb stay
    case 10:
      return base == TEnh_bb ? base : TEnh_b;
    case 8:  // Ab
      return TEnh_b;
    default:
      return base;
  }
}

TEnh MakeSensefulEnhForKeyNrPreferSharps(int key, TEnh e) {
  if (key == kUndefKey) return TEnh_Undef;
  const int k = KeyClass(key);
  const TEnh base = BaseResult(k, e);
  if (IsBlackKey(k)) return TEnh_s;
  if ((k == 4 || k == 11) && base == TEnh_b) return TEnh_n;  // Fb, Cb
  return base;
}

TEnh MakeSensefulEnhForKeyNrPreferFlats(int key, TEnh e) {
  if (key == kUndefKey) return TEnh_Undef;
  const int k = KeyClass(key);
  const TEnh base = BaseResult(k, e);
  if (IsBlackKey(k)) return TEnh_b;
  if ((k == 0 || k == 5) && base == TEnh_s) return TEnh_n;  // B#, E#
  return base;
}

TEnh MakeSensefulEnhForKeyNrOnBlackKeyPreferGivenTEnh(int key, TEnh e) {
  if (key == kUndefKey) return TEnh_Undef;
  const int k = KeyClass(key);
  if (!IsBlackKey(k)) return TEnh_n;
  return IsSensefulEnhForKeyNr(k, e) ? e : TEnh_s;
}

TEnh EnhShiftToFlats(int key, TEnh e) { return kShiftToFlats[ShiftRow(key)][ShiftColumn(e)]; }

TEnh EnhShiftToSharps(int key, TEnh e) { return kShiftToSharps[ShiftRow(key)][ShiftColumn(e)]; }

TEnh EnhShift(int key, TEnh e) {
  // For the decision 7 stays 7: it is neither natural nor sharp here.
  const TEnh t = ClampKeepingUndef(e);
  const int row = ShiftRow(key);
  const bool sharpish = t == TEnh_s || t == TEnh_ss;
  const bool toFlats = (row == 4 || row == 11) ? (sharpish || t == TEnh_n) : sharpish;
  return toFlats ? EnhShiftToFlats(key, e) : EnhShiftToSharps(key, e);
}

}  // namespace tessaloom

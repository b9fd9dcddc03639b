/*
 * Converts between one-byte key-signature codes and a root with its kind, mostly through one table
 * built at compile time. Decoding indexes the table, except that ToSignKeyType looks at the code's
 * bits alone; encoding searches the table for the spelled root. ToSignKeyInEv repairs the spelling
 * before its search, whereas the deprecated encoder searches first and only then falls back on the
 * key number.
 */
#include "tessaloom/theory/sign_key_code.h"

#include <array>
#include <cstddef>
#include <optional>

namespace tessaloom {

namespace {

constexpr unsigned char kNoCode = 15;
constexpr unsigned char kNoCodeDeprecated = 255;
constexpr unsigned char kFirstMinorCode = 16;
constexpr std::size_t kCodeCount = 31;

// The key signature of each code 0..30: the majors and minors with -7..7
// accidentals, the undefined one at 15.
constexpr std::array<CSignKeyLite, kCodeCount> MakeCodeTable() {
  std::array<CSignKeyLite, kCodeCount> table{};
  // One signs count fills both halves: i = 9 is two sharps and gives code 9, D major, and code 25,
  // B minor. Entry 15 is never written and keeps its default value, which the first assertion
  // below relies on.
  for (std::size_t i = 0; i < 15; ++i) {
    table[i] = CSignKeyLite(sign_key_internal::kMajorRootBySignsCount[i], TSignKeyType::Major);
    table[kFirstMinorCode + i] = CSignKeyLite(sign_key_internal::kMinorRootBySignsCount[i], TSignKeyType::Minor);
  }
  return table;
}
constexpr std::array<CSignKeyLite, kCodeCount> kSignKeyOfCode = MakeCodeTable();

static_assert(kSignKeyOfCode[kNoCode] == CSignKeyLite_Undef);
static_assert(kSignKeyOfCode[7] == CSignKeyLite(CKeyEnh_C, TSignKeyType::Major));
static_assert(kSignKeyOfCode[23] == CSignKeyLite(CKeyEnh_A, TSignKeyType::Minor));

// The code whose root has this key number and spelling, among the majors
// (codes 0..14) or the minors (16..30); none for any other kind.
std::optional<unsigned char> CodeOfSpelledRoot(CKeyEnh const& key, TSignKeyType type) {
  // Needed because the next line would otherwise search any kind but Minor among the majors.
  if (type != TSignKeyType::Major && type != TSignKeyType::Minor) return std::nullopt;
  // The search stays within one kind since a root can occur in both: C is 7 as major and 20 as
  // minor.
  const std::size_t first = type == TSignKeyType::Minor ? kFirstMinorCode : 0;
  for (std::size_t code = first; code < first + 15; ++code) {
    if (kSignKeyOfCode[code].mRootKeyEnh == key) return static_cast<unsigned char>(code);
  }
  return std::nullopt;
}

// The older encoder's codes of the keys 0..11 read without their spelling.
constexpr unsigned char kDeprecatedMajorCodeOfKeyNr[12] = {7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5, 12};
// The kinds can spell a black key differently: key 1 is code 2 in major (Db, five flats) but 27 in
// minor (C#, four sharps).
constexpr unsigned char kDeprecatedMinorCodeOfKeyNr[12] = {20, 27, 22, 17, 24, 19, 26, 21, 28, 23, 18, 25};

}  // namespace

TSignKeyType ToSignKeyType(unsigned char code) {
  // Has to come before the bit test, since 15 has bit 4 clear and would pass for Major.
  if (code == kNoCode) return TSignKeyType::Undef;
  return (code & kFirstMinorCode) != 0 ? TSignKeyType::Minor : TSignKeyType::Major;
}

CSemitones ToSemitones(unsigned char code) { return SemitonesFromSignKeyType(ToSignKeyType(code)); }

std::pair<CKeyEnh, TSignKeyType> ToRootKeyEnhAndSignKeyType(unsigned char code) {
  // Taking both parts from one table entry keeps them consistent: code 31 gives an undefined kind
  // here, though ToSignKeyType alone calls it Minor.
  const CSignKeyLite signKey = ToSignKeyLite(code);
  return {signKey.mRootKeyEnh, signKey.mSignKeyType};
}

std::pair<CKeyEnh, CSemitones> ToRootKeyEnhAndSemitones(unsigned char code) {
  const CSignKeyLite signKey = ToSignKeyLite(code);
  return {signKey.mRootKeyEnh, signKey.Semitones()};
}

CSignKeyLite ToSignKeyLite(unsigned char const& code) {
  if (code >= kCodeCount) return CSignKeyLite_Undef;
  return kSignKeyOfCode[code];
}

TEnh _ToSignKeyInEv_GuessEnhWithLeastSignes(CKeyEnh key, TSignKeyType type) {
  CSignKeyLite signKey(key, type);
  signKey.SetRootNoteEnhWithLeastSigns();
  return signKey.mRootKeyEnh.mEnh;
}

unsigned char ToSignKeyInEv(CKeyEnh key, TSignKeyType type) {
  if (key.mEnh == TEnh_Undef) key.mEnh = _ToSignKeyInEv_GuessEnhWithLeastSignes(key, type);
  // A spelling that is possible for the key but needs more than seven accidentals passes this test
  // and is left for the search to reject.
  if (!IsSensefulEnhForKeyNr(key.mKeyNr, key.mEnh)) key.mEnh = _ToSignKeyInEv_GuessEnhWithLeastSignes(key, type);
  return CodeOfSpelledRoot(key, type).value_or(kNoCode);
}

unsigned char ToSignKeyInEv(CKeyEnh const& key, CSemitones const& semitones) {
  return ToSignKeyInEv(key, SignKeyTypeFromSemitones(semitones));
}

unsigned char ToSignKeyInEvDeprecated(CSignKeyLite const& signKey) {
  if (signKey.IsUndef()) return kNoCodeDeprecated;
  // Searching first respects a given spelling: F# major gives 13 and Gb major 1, while the key
  // number 6 alone would give 1 for both.
  if (const std::optional<unsigned char> code = CodeOfSpelledRoot(signKey.mRootKeyEnh, signKey.mSignKeyType)) {
    return *code;
  }
  return _ToSignKeyInEvDeprecated_TryToCorrectMissingEnh(signKey);
}

unsigned char _ToSignKeyInEvDeprecated_TryToCorrectMissingEnh(CSignKeyLite const& signKey) {
  if (signKey.IsUndef()) return kNoCodeDeprecated;
  const CKeyEnh& root = signKey.mRootKeyEnh;
  // A root spelled with a sharp or flat is refused and not respelled. A natural counts as
  // unspelled, so key 8 marked natural gives 3 in major.
  if (root.mEnh != TEnh_Undef && root.mEnh != TEnh_n) return kNoCodeDeprecated;
  // The tables hold the keys 0..11 and the two kinds only.
  if (root.mKeyNr < 0 || root.mKeyNr > 11) return kNoCodeDeprecated;
  switch (signKey.mSignKeyType) {
    case TSignKeyType::Major: return kDeprecatedMajorCodeOfKeyNr[root.mKeyNr];
    case TSignKeyType::Minor: return kDeprecatedMinorCodeOfKeyNr[root.mKeyNr];
    default: return kNoCodeDeprecated;
  }
}

}  // namespace tessaloom

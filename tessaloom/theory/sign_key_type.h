// Key-signature kinds (major, minor) with their texts, JSON words, parsers and
// conversions to and from semitone masks and scale types, and the counts of
// accidentals of key signatures (positive: sharps, negative: flats).
//
//   SignsCountForSignKeyWithKeyEnhAndSignKeyType(CKeyEnh_Gb, TSignKeyType::Major);   // -6
//   SignsCountForSignKeyWithKeyEnhAndSignKeyType(CKeyEnh_Fis, TSignKeyType::Major);  //  6
//   SignKeyTypeFromScaleType(st_dorian);                                             // Minor
//
// Nothing here needs a full scale, so the scale classes can use it.
#ifndef TESSALOOM_THEORY_SIGN_KEY_TYPE_H_
#define TESSALOOM_THEORY_SIGN_KEY_TYPE_H_

#include <cstdint>
#include <iosfwd>
#include <string>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/scale_type.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

// Kind of a key signature, with an undefined value. Values outside 0..2 can
// reach the functions below (they come from files); each says what it gives.
enum class TSignKeyType : std::int32_t {
  Undef = 0,
  Major = 1,
  Minor = 2,
};

// Kind of a key signature without an undefined value.
enum class TSignKeyTypeNoUndef : std::int32_t {
  Major = 0,
  Minor = 1,
};

// "Undef", "Major", "Minor"; any other value "unkown TSignKeyType".
std::ostream& operator<<(std::ostream& os, TSignKeyType const& type);
std::string SignKeyTypeName(TSignKeyType type);
// "minor" for Minor, "major" for Major, "undef" for anything else.
std::ostream& ToJSONString(std::ostream& os, TSignKeyType const& type);
// Exactly "maj" gives Major and exactly "min" Minor; every other text
// ("major", "Min", " min") gives Undef.
TSignKeyType SignKeyTypeFromString(std::string const& text);
// "TSignKeyType::" followed by SignKeyTypeName.
std::string StringForInitializerList(TSignKeyType type);
// Kinds write no initializer-list trace; present for generic trace code.
inline void TraceForInitializerList(TSignKeyType) {}

// "Major", "Minor"; any other value "unkown TSignKeyTypeNoUndef".
std::ostream& operator<<(std::ostream& os, TSignKeyTypeNoUndef const& type);
// "major", "minor", "undef" for any other value.
std::ostream& ToJSONString(std::ostream& os, TSignKeyTypeNoUndef const& type);
// Exactly "min" gives Minor; every other text, "maj" included, Major.
TSignKeyTypeNoUndef SignKeyTypeNoUndefFromString(std::string const& text);
inline void TraceForInitializerList(TSignKeyTypeNoUndef) {}

// Major -> Major, Minor -> Minor, any other value -> Undef.
TSignKeyType FromSignKeyTypeNoUndef(TSignKeyTypeNoUndef type);
// Minor -> Minor; every other value, Undef included, -> Major.
TSignKeyTypeNoUndef FromSignKeyType(TSignKeyType type);
TSignKeyTypeNoUndef FromSignKeyTypeInCaseOfUndefReturnMajor(TSignKeyType type);

// Undef -> empty mask, Major -> 0xAB5, Minor -> 0x5AD, other -> CSemitones_Undef.
CSemitones SemitonesFromSignKeyType(TSignKeyType type);
// 0xAB5 -> Major, 0x5AD -> Minor, any other mask -> Undef.
TSignKeyType SignKeyTypeFromSemitones(CSemitones semitones);
// Major -> 0xAB5, Minor -> 0x5AD, other -> CSemitones_Undef.
CSemitones SemitonesFromSignKeyTypeNoUndef(TSignKeyTypeNoUndef type);

// The one split of scale types into minor-like and major-like that every
// mapping from a scale type to a key-signature kind uses: 2, 6, 7, 9, 11, 14,
// 15, 16, 18 and 19 are minor-like; every other value, st_Undef included, is
// major-like.
bool IsMinorLikeScaleType(TScaleType type);
// Minor for a minor-like type, Major otherwise (never Undef).
TSignKeyType SignKeyTypeFromScaleType(TScaleType type);
TSignKeyTypeNoUndef SignKeyTypeNoUndefFromScaleType(TScaleType type);

// The signed count of accidentals of the major (Major) or minor (Minor) key
// signature on `root`; 0 for any other kind and for an undefined root (key 15,
// -1 or 255). The root is taken as a scale takes it: a key number outside
// 0..11 is clamped to 0..127 and reduced modulo 12, and a spelling other than
// 7 is made one the key can have. Gb major gives -6, F# major 6.
int SignsCountForSignKeyWithKeyEnhAndSignKeyType(CKeyEnh const& root, TSignKeyType type);
// The absolute value of the above.
int SignsCountAbsForSignKeyWithKeyEnhAndSignKeyType(CKeyEnh const& root, TSignKeyType type);
// The count of the spelling with the fewest accidentals: key 15 gives 0, other
// key numbers are reduced modulo 12; the two six-accidental keys (major on
// key 6, minor on key 3) count six sharps. Kinds other than Major and Minor
// give 0.
int MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(int keyNr, TSignKeyType type);

namespace sign_key_internal {

// The roots of the major and minor key signatures with -7..7 accidentals,
// indexed by count + 7: Cb major .. C# major and Ab minor .. A# minor.
inline constexpr CKeyEnh kMajorRootBySignsCount[15] = {
    CKeyEnh_Cb, CKeyEnh_Gb, CKeyEnh_Db, CKeyEnh_Ab, CKeyEnh_Eb, CKeyEnh_Bb,  CKeyEnh_F,   CKeyEnh_C,
    CKeyEnh_G,  CKeyEnh_D,  CKeyEnh_A,  CKeyEnh_E,  CKeyEnh_B,  CKeyEnh_Fis, CKeyEnh_Cis,
};
inline constexpr CKeyEnh kMinorRootBySignsCount[15] = {
    CKeyEnh_Ab,  CKeyEnh_Eb,  CKeyEnh_Bb,  CKeyEnh_F,   CKeyEnh_C,
    CKeyEnh_G,   CKeyEnh_D,   CKeyEnh_A,   CKeyEnh_E,   CKeyEnh_B,
    CKeyEnh_Fis, CKeyEnh_Cis, CKeyEnh_Gis, CKeyEnh_Dis, CKeyEnh_Ais,
};

}  // namespace sign_key_internal

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SIGN_KEY_TYPE_H_

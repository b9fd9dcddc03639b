// CKeyEnh: a key (pitch class 0..11, 15 = undefined) with its spelling.
//
// It is the root of the compact scales, key signatures, centres and chords,
// the unit of transposition, and the form in which keys travel through JSON.
//
//   CKeyEnh key;
//   int index = 0;
//   key.SetFromString("F#m7", &index, CurrentChordNamePrefs);  // {6, sharp}, index 2
//   key + 3;                                                   // A natural
//   key.AppendJSONString(os);                 // {"KeyNr":" 6","Enh":"sharp"}
//
// Every named constant is a compile-time constant, so static initializers of
// any translation unit may read them.
#ifndef TESSALOOM_THEORY_KEY_ENH_H_
#define TESSALOOM_THEORY_KEY_ENH_H_

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/enh.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

class CKeyEnh {
 public:
  // The undefined key {15, TEnh_Undef}.
  constexpr CKeyEnh() = default;
  constexpr CKeyEnh(int keyNr, TEnh enh) : mKeyNr(keyNr), mEnh(enh) {}

  // Both fields equal.
  friend constexpr bool operator==(CKeyEnh const& a, CKeyEnh const& b) = default;

  // By key number; for equal key numbers the larger spelling first, so that
  // C# sorts before Db.
  constexpr bool operator<(CKeyEnh const& other) const {
    if (mKeyNr != other.mKeyNr) return mKeyNr < other.mKeyNr;
    return mEnh > other.mEnh;
  }

  bool IsBlackKey() const;
  bool IsWhiteKey() const;
  // Whether the spelling is one the key number can have.
  bool HasSensefulEnh() const;

  // Reads a key name at the start of `text`: blanks, a letter A..H (either
  // case) and at most one accidental ("#", "is", "b", "bb", "x"). The Unicode
  // sharp and flat signs count as "#" and "b". A text without a key name gives
  // the undefined key. `index`, when not null, receives the position after the
  // name, counted in the text with each Unicode sign taken as one character
  // (0 when nothing was read). The text is not copied.
  void SetFromString(std::string_view text, int* index, CChordNamePrefs const& prefs);

  // Transposes by `intvl` semitones (only the remainder modulo 12 counts) and
  // chooses the spelling of the result from the source spelling. The spelling
  // is not checked afterwards: a white key spelled with an accidental keeps it
  // (Cb + 6 gives key 5 spelled flat). The undefined key stays undefined.
  void AddToThis(int intvl);
  CKeyEnh Add(int intvl) const;
  CKeyEnh operator+(int intvl) const { return Add(intvl); }
  CKeyEnh operator-(int intvl) const;

  // "CKeyEnh(1, TEnh_s)".
  std::string StringForInitializerList() const;
  void TraceForInitializerList() const {}

  // {"KeyNr":" 1","Enh":"sharp"}: the key number right-aligned in two
  // characters, the spelling word; both as strings.
  void AppendJSONString(std::ostream& os) const;

  // Trace family. The full text is "CKeyEnh: (C♯, sharp)"; the brief text is
  // the name alone. Names use CurrentChordNamePrefs. TraceStr returns a
  // per-thread buffer that the next call on the same thread overwrites.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  class JSONDeserializer_Helper {
   public:
    static constexpr std::string_view CKeyEnhJSONKey_KeyNr = "KeyNr";
    static constexpr std::string_view CKeyEnhJSONKey_Enh = "Enh";
    // The member under which records that hold a key write it.
    static constexpr std::string_view CKeyEnhJSONKey_CKeyEnh = "CKeyEnh";

    // The reverse of AppendJSONString. "KeyNr" is an integer or a string that
    // starts with one; anything else, and any value outside 0..11 other than
    // 15, gives 15. "Enh" is a spelling word; a missing or non-string member
    // gives TEnh_Undef. A missing or non-object dictionary gives {15, 7}.
    static CKeyEnh CKeyEnhFromJSONDictionary(platform::JsonValue const& dict);
  };

  int mKeyNr = 15;
  TEnh mEnh = TEnh_Undef;
};

bool IsBlackKey(CKeyEnh key);
bool IsWhiteKey(CKeyEnh key);

// Writes the full trace text "CKeyEnh: (<name>, <spelling word>)".
void TraceStream(std::ostream& os, CKeyEnh const& key);
std::ostream& operator<<(std::ostream& os, CKeyEnh const& key);

// Named keys: letter, then "bbb", "bb", "b", nothing, "is", "x" or "xs".
inline constexpr CKeyEnh CKeyEnh_Undef{15, TEnh_Undef};

inline constexpr CKeyEnh CKeyEnh_Cbbb{9, TEnh_bbb};
inline constexpr CKeyEnh CKeyEnh_Cbb{10, TEnh_bb};
inline constexpr CKeyEnh CKeyEnh_Cb{11, TEnh_b};
inline constexpr CKeyEnh CKeyEnh_C{0, TEnh_n};
inline constexpr CKeyEnh CKeyEnh_Cis{1, TEnh_s};
inline constexpr CKeyEnh CKeyEnh_Cx{2, TEnh_ss};
inline constexpr CKeyEnh CKeyEnh_Cxs{3, TEnh_sss};

inline constexpr CKeyEnh CKeyEnh_Dbbb{11, TEnh_bbb};
inline constexpr CKeyEnh CKeyEnh_Dbb{0, TEnh_bb};
inline constexpr CKeyEnh CKeyEnh_Db{1, TEnh_b};
inline constexpr CKeyEnh CKeyEnh_D{2, TEnh_n};
inline constexpr CKeyEnh CKeyEnh_Dis{3, TEnh_s};
inline constexpr CKeyEnh CKeyEnh_Dx{4, TEnh_ss};
inline constexpr CKeyEnh CKeyEnh_Dxs{5, TEnh_sss};

inline constexpr CKeyEnh CKeyEnh_Ebbb{1, TEnh_bbb};
inline constexpr CKeyEnh CKeyEnh_Ebb{2, TEnh_bb};
inline constexpr CKeyEnh CKeyEnh_Eb{3, TEnh_b};
inline constexpr CKeyEnh CKeyEnh_E{4, TEnh_n};
inline constexpr CKeyEnh CKeyEnh_Eis{5, TEnh_s};
inline constexpr CKeyEnh CKeyEnh_Ex{6, TEnh_ss};
inline constexpr CKeyEnh CKeyEnh_Exs{7, TEnh_sss};

inline constexpr CKeyEnh CKeyEnh_Fbbb{2, TEnh_bbb};
inline constexpr CKeyEnh CKeyEnh_Fbb{3, TEnh_bb};
inline constexpr CKeyEnh CKeyEnh_Fb{4, TEnh_b};
inline constexpr CKeyEnh CKeyEnh_F{5, TEnh_n};
inline constexpr CKeyEnh CKeyEnh_Fis{6, TEnh_s};
inline constexpr CKeyEnh CKeyEnh_Fx{7, TEnh_ss};
inline constexpr CKeyEnh CKeyEnh_Fxs{8, TEnh_sss};

inline constexpr CKeyEnh CKeyEnh_Gbbb{4, TEnh_bbb};
inline constexpr CKeyEnh CKeyEnh_Gbb{5, TEnh_bb};
inline constexpr CKeyEnh CKeyEnh_Gb{6, TEnh_b};
inline constexpr CKeyEnh CKeyEnh_G{7, TEnh_n};
inline constexpr CKeyEnh CKeyEnh_Gis{8, TEnh_s};
inline constexpr CKeyEnh CKeyEnh_Gx{9, TEnh_ss};
inline constexpr CKeyEnh CKeyEnh_Gxs{10, TEnh_sss};

inline constexpr CKeyEnh CKeyEnh_Abbb{6, TEnh_bbb};
inline constexpr CKeyEnh CKeyEnh_Abb{7, TEnh_bb};
inline constexpr CKeyEnh CKeyEnh_Ab{8, TEnh_b};
inline constexpr CKeyEnh CKeyEnh_A{9, TEnh_n};
inline constexpr CKeyEnh CKeyEnh_Ais{10, TEnh_s};
inline constexpr CKeyEnh CKeyEnh_Ax{11, TEnh_ss};
inline constexpr CKeyEnh CKeyEnh_Axs{0, TEnh_sss};

inline constexpr CKeyEnh CKeyEnh_Bbbb{8, TEnh_bbb};
inline constexpr CKeyEnh CKeyEnh_Bbb{9, TEnh_bb};
inline constexpr CKeyEnh CKeyEnh_Bb{10, TEnh_b};
inline constexpr CKeyEnh CKeyEnh_B{11, TEnh_n};
inline constexpr CKeyEnh CKeyEnh_Bis{0, TEnh_s};
inline constexpr CKeyEnh CKeyEnh_Bx{1, TEnh_ss};
inline constexpr CKeyEnh CKeyEnh_Bxs{2, TEnh_sss};

namespace key_enh_internal {

// The 21 spellings with at most one accidental; built on first use.
const std::vector<CKeyEnh>& AllUpToOneAccidental();

// The result of reading a key name: the key, the index after the name in the
// text with Unicode signs taken as one character, and the same position as a
// byte offset into the text as given.
struct KeyNameRead {
  CKeyEnh key;
  int index = 0;
  std::size_t end = 0;
};
KeyNameRead ReadKeyName(std::string_view text, bool germanB);

}  // namespace key_enh_internal

// C, C#, Db, D, D#, Eb, E, E#, Fb, F, F#, Gb, G, G#, Ab, A, A#, Bb, B, B#, Cb.
// An inline variable: its initialization is ordered before that of every
// static object defined after this header in any translation unit, so static
// initializers can iterate it.
inline const std::vector<CKeyEnh>& CKeyEnh_AllUpToOneAccidental =
    key_enh_internal::AllUpToOneAccidental();

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_KEY_ENH_H_

// CMarkovObject: one symbol of the Markov chord-sequence model: a chord with
// its length in beats, a length without a chord (a gap), the start or end
// marker of a sequence, or a bare index.
//
//   CMarkovObject c = CMarkovObject::ChordWithLength(chord);   // Type 1
//   CMarkovObject gap = CMarkovObject::LengthWithoutChord(4.0); // Type 6
//   CMarkovObject::Start() < CMarkovObject::End();             // true
//   c.AppendJSONString(os);   // {"Type":1,\n"CHarmAnlsChordWithLength":\n{...}}
//
// Equality compares Type, Index, Length, both distances to the harmonic
// centre, the semitone mask, DoubleKey and IntKey: the root and bass keys,
// their spellings and directions take no part, so two chords that lie the
// same way to their own centres are one symbol. The order (operator<) is
// coarser: all symbols of Types 4, 5 and 6 are equivalent within their type,
// so every container ordered by symbols keeps one entry for all gaps.
//
// Lengths and DoubleKey are compared with every NaN equal to every other NaN
// and after every number, so equality stays reflexive and the order strict
// and weak whatever a host puts into a symbol.
#ifndef TESSALOOM_MARKOV_MARKOV_OBJECT_H_
#define TESSALOOM_MARKOV_MARKOV_OBJECT_H_

#include <cfloat>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

// The kinds of symbol; Type holds one of these or any other value.
enum TMarkovObjectType : std::int32_t {
  TMarkovObjectType_ChordWithLength = 1,
  TMarkovObjectType_IntKey = 2,     // ordered by IntKey; made by nothing in the library
  TMarkovObjectType_DoubleKey = 3,  // ordered by DoubleKey; made by nothing in the library
  TMarkovObjectType_Start = 4,
  TMarkovObjectType_End = 5,
  TMarkovObjectType_LengthWithoutChord = 6,
  TMarkovObjectType_BareIndex = 7,
};

inline constexpr std::string_view CMarkovObjectJSONKey_Type = "Type";
inline constexpr std::string_view CMarkovObjectJSONKey_Index = "Index";
inline constexpr std::string_view CMarkovObjectJSONKey_CMarkovObject = "CMarkovObject";

class CMarkovObject {
 public:
  // The default symbol: Type 1 with the undefined chord of length 1.0.
  constexpr CMarkovObject() = default;

  static constexpr CMarkovObject Start() { return Make(TMarkovObjectType_Start, -1, 1.0); }
  static constexpr CMarkovObject End() { return Make(TMarkovObjectType_End, -1, 1.0); }
  // Type 1 with every field of the chord copied.
  static constexpr CMarkovObject ChordWithLength(CHarmAnlsChordWithLength const& chord) {
    CMarkovObject object;
    object.Chord = chord;
    return object;
  }
  // Type 6: the undefined chord with the given length.
  static constexpr CMarkovObject LengthWithoutChord(double length) {
    return Make(TMarkovObjectType_LengthWithoutChord, -1, length);
  }
  // Type 7: the undefined chord of length -DBL_MAX.
  static constexpr CMarkovObject BareIndex(std::int32_t index) {
    return Make(TMarkovObjectType_BareIndex, index, -DBL_MAX);
  }

  friend bool operator==(CMarkovObject const& a, CMarkovObject const& b);
  friend bool operator!=(CMarkovObject const& a, CMarkovObject const& b) { return !(a == b); }
  // Type ascending; within Type 1 the root distance, the length, the bass
  // distance and the mask (unsigned); Type 2 IntKey, Type 3 DoubleKey,
  // Type 7 Index; symbols of any other type are equivalent.
  bool operator<(CMarkovObject const& other) const;

  // The symbol's text in the model file: Type 1 with its chord's members,
  // Type 6 with its length, Type 7 with its index, others the type alone.
  std::ostream& AppendJSONString(std::ostream& os) const;

  class JSONDeserialization_Helper {
   public:
    // The symbol of a dictionary by its "Type": 1 the chord under
    // "CHarmAnlsChordWithLength", 4 START, 5 END, 6 a gap of its "Length",
    // 7 a bare index of its "Index"; any other type, a gap without
    // "Length" and a missing type give the default symbol. Never fails.
    static CMarkovObject CMarkovObjectFromJSONDictionary(platform::JsonValue const& dict);
    // The same for a JSON text; a text that does not parse to an object
    // gives the default symbol.
    static CMarkovObject CMarkovObjectFromJSONString(std::string_view text);
  };

  std::int32_t Type = TMarkovObjectType_ChordWithLength;
  // The index of a Type-7 symbol; -1 in every other kind.
  std::int32_t Index = -1;
  // The chord and its Length in beats; the undefined chord for the kinds
  // without a chord, whose Length still counts.
  CHarmAnlsChordWithLength Chord{CHarmAnlsChord_Undef, 1.0};
  double DoubleKey = -DBL_MAX;
  std::int32_t IntKey = 1;

 private:
  static constexpr CMarkovObject Make(std::int32_t type, std::int32_t index, double length) {
    CMarkovObject object;
    object.Type = type;
    object.Index = index;
    object.Chord.mLength = length;
    return object;
  }
};

// Neither symbol is less than the other under operator<.
bool MarkovObjectsEquivalent(CMarkovObject const& a, CMarkovObject const& b);

// operator<, with the ties of unequal symbols broken by the fields equality
// compares: a strict total order whose equivalent symbols are equal. The
// orders of sampled symbols and of the dead-end list use it.
bool MarkovObjectTotalLess(CMarkovObject const& a, CMarkovObject const& b);

// The length a symbol adds to a sequence in beats: the Length of Types 1 and
// 6, 0 for every other kind.
double MarkovObjectBeatLength(CMarkovObject const& object);

// A length in beats truncated toward zero to a whole number of beats; what
// is not a number of at least 1 gives 0, and lengths beyond 2^64 give
// 2^64 - 1.
std::uint64_t MarkovWholeBeats(double beats);

namespace markov_internal {

// Doubles of the symbol fields: every NaN equal to every NaN and greater
// than every number; -0.0 equals 0.0.
bool DoubleEqual(double a, double b);
bool DoubleLess(double a, double b);

// The symbol a model file holds at one place of its symbol list: as
// CMarkovObjectFromJSONDictionary reads it, but false for an element that
// is no object and for a chord (Type 1) whose length is missing,
// undefined, not finite or not above 0.
bool MarkovObjectFromModelFile(platform::JsonValue const& dict, CMarkovObject& object);

}  // namespace markov_internal

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_OBJECT_H_

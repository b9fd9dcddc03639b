/*
 * Compares markov symbols and converts them to and from JSON. Two relations work side by side:
 * operator< looks only at the fields that matter for a symbol's type and so defines which symbols
 * are equivalent, while operator== compares every field listed in AllFields. MarkovObjectTotalLess
 * joins them by breaking ties of the first with the fields of the second. Both JSON readers share
 * ReadObject and differ in whether a chord without a usable length is refused.
 */
#include "tessaloom/markov/markov_object.h"

#include <climits>
#include <cmath>
#include <ostream>
#include <tuple>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/harm_anls_chord_readers.h"
#include "tessaloom/platform/json.h"
#include "tessaloom/platform/number_text.h"

namespace tessaloom {

namespace markov_internal {

// NaN counts as equal to NaN, so that a symbol holding one still equals itself.
bool DoubleEqual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Places NaN after every number. With the plain < it would be equivalent to both 1 and 2 although
// 1 < 2, and sorting and binary search need equivalence to be transitive.
bool DoubleLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

}  // namespace markov_internal

namespace {

using markov_internal::DoubleEqual;
using markov_internal::DoubleLess;

// A double as a key of std::tuple comparisons with the order above.
struct OrderedDouble {
  double value;
  friend bool operator<(OrderedDouble a, OrderedDouble b) { return DoubleLess(a.value, b.value); }
};

using ChordOrderKey = std::tuple<std::int32_t, OrderedDouble, std::int32_t, std::uint64_t>;

// The root distance decides first, then length, bass distance and semitone word: a chord with root
// distance 2 and length 4 comes before one with 7 and length 1. Index, IntKey and DoubleKey take
// no part, so chords that differ only there are equivalent.
ChordOrderKey ChordKey(CMarkovObject const& o) {
  return {o.Chord.mRootDistToHarmCenter, OrderedDouble{o.Chord.mLength}, o.Chord.mBassDistToHarmCenter,
          o.Chord.mSemitones.Word()};
}

// The fields equality compares, in a fixed order.
using FullKey = std::tuple<std::int32_t, std::int32_t, OrderedDouble, std::int32_t, std::int32_t, std::uint64_t,
                           OrderedDouble, std::int32_t>;

// These are the same eight fields that operator== compares. A field added to one must be added to
// the other, or MarkovObjectTotalLess would tie on symbols that are not equal.
FullKey AllFields(CMarkovObject const& o) {
  return {o.Type,
          o.Index,
          OrderedDouble{o.Chord.mLength},
          o.Chord.mRootDistToHarmCenter,
          o.Chord.mBassDistToHarmCenter,
          o.Chord.mSemitones.Word(),
          OrderedDouble{o.DoubleKey},
          o.IntKey};
}

// Holds values at the limits instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t ClampedInt32(long long value) {
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

// The reading shared by the lenient and the strict reader; false when the
// dictionary holds a Type-1 chord without a usable length and `strict`.
bool ReadObject(platform::JsonValue const& dict, bool strict, CMarkovObject& object) {
  // The reset comes first because several paths below return true without assigning anything; a
  // missing or unhandled type thus yields a default object, in strict reading too.
  object = CMarkovObject();
  const auto type = dict[CMarkovObjectJSONKey_Type].IntegerValue();
  if (!type) return true;
  switch (*type) {
    case TMarkovObjectType_ChordWithLength: {
      const CHarmAnlsChordWithLength chord =
          CHarmAnlsChordWithLength::JSONDeserializer_Helper::CHarmAnlsChordWithLengthFromJSONDictionary(
              dict[CHarmAnlsChordWithLength::JSONDeserializer_Helper::HarmChordJSONKey_CHarmAnlsChordWithLength]);
      // Zero, negative, infinite and NaN lengths all fail this test.
      if (strict && !(std::isfinite(chord.mLength) && chord.mLength > 0)) return false;
      object = CMarkovObject::ChordWithLength(chord);
      return true;
    }
    case TMarkovObjectType_Start:
      object = CMarkovObject::Start();
      return true;
    case TMarkovObjectType_End:
      object = CMarkovObject::End();
      return true;
    case TMarkovObjectType_LengthWithoutChord: {
      const platform::JsonValue length =
          dict[CHarmAnlsChordWithLength::JSONDeserializer_Helper::HarmChordJSONKey_Length];
      // Without a numeric length the object stays at its default rather than becoming a gap of
      // length 0.
      if (length.DoubleValue()) object = CMarkovObject::LengthWithoutChord(harmony_internal::PositionFromJSON(length));
      return true;
    }
    case TMarkovObjectType_BareIndex:
      object = CMarkovObject::BareIndex(ClampedInt32(dict[CMarkovObjectJSONKey_Index].IntegerValue().value_or(0)));
      return true;
    default:
      return true;
  }
}

}  // namespace

bool operator==(CMarkovObject const& a, CMarkovObject const& b) {
  return a.Type == b.Type && a.Index == b.Index && DoubleEqual(a.Chord.mLength, b.Chord.mLength) &&
         a.Chord.mRootDistToHarmCenter == b.Chord.mRootDistToHarmCenter &&
         a.Chord.mBassDistToHarmCenter == b.Chord.mBassDistToHarmCenter &&
         a.Chord.mSemitones.Word() == b.Chord.mSemitones.Word() && DoubleEqual(a.DoubleKey, b.DoubleKey) &&
         a.IntKey == b.IntKey;
}

// The type is compared first, so symbols of different types are never equivalent. Types without a
// case of their own tie among themselves, as two Start symbols do.
bool CMarkovObject::operator<(CMarkovObject const& other) const {
  if (Type != other.Type) return Type < other.Type;
  switch (Type) {
    case TMarkovObjectType_ChordWithLength:
      return ChordKey(*this) < ChordKey(other);
    case TMarkovObjectType_IntKey:
      return IntKey < other.IntKey;
    case TMarkovObjectType_DoubleKey:
      return DoubleLess(DoubleKey, other.DoubleKey);
    case TMarkovObjectType_BareIndex:
      return Index < other.Index;
    default:
      return false;
  }
}

bool MarkovObjectsEquivalent(CMarkovObject const& a, CMarkovObject const& b) { return !(a < b) && !(b < a); }

// Gives equivalent but unequal symbols a fixed order, for example two chords that differ only in
// IntKey.
bool MarkovObjectTotalLess(CMarkovObject const& a, CMarkovObject const& b) {
  if (a < b) return true;
  if (b < a) return false;
  return AllFields(a) < AllFields(b);
}

double MarkovObjectBeatLength(CMarkovObject const& object) {
  return object.Type == TMarkovObjectType_ChordWithLength || object.Type == TMarkovObjectType_LengthWithoutChord
             ? object.Chord.mLength
             : 0.0;
}

std::uint64_t MarkovWholeBeats(double beats) {
  // The bound is 2^64, the first double too large for the result; converting it or anything above
  // would be undefined, so it is caught before the cast. Fractions are cut off, 3.75 giving 3, and
  // negative values and NaN fail both tests and give 0.
  if (beats >= 18446744073709551616.0) return UINT64_MAX;
  return beats >= 1.0 ? static_cast<std::uint64_t>(beats) : 0;
}

std::ostream& CMarkovObject::AppendJSONString(std::ostream& os) const {
  os << "{\"" << CMarkovObjectJSONKey_Type << "\":" << platform::IntText(Type);
  switch (Type) {
    case TMarkovObjectType_ChordWithLength:
      os << ",\n\"" << CHarmAnlsChordWithLength::JSONDeserializer_Helper::HarmChordJSONKey_CHarmAnlsChordWithLength
         << "\":\n{";
      Chord.AppendJSONClassSubstring(os);
      return os << "}}";
    case TMarkovObjectType_BareIndex:
      return os << ",\n\"" << CMarkovObjectJSONKey_Index << "\":" << platform::IntText(Index) << "\n}";
    case TMarkovObjectType_IntKey:
    case TMarkovObjectType_DoubleKey:
      // Only the type is written for these two, and ReadObject has no case for them, so they read
      // back as a default object.
      return os << "\n}";
    case TMarkovObjectType_LengthWithoutChord:
      // The gap keeps its length, so that it reads back as the same symbol.
      return os << ",\"" << CHarmAnlsChordWithLength::JSONDeserializer_Helper::HarmChordJSONKey_Length
                << "\":" << FormatJSONDouble(Chord.mLength, 2, 6) << '}';
    default:
      return os << '}';
  }
}

CMarkovObject CMarkovObject::JSONDeserialization_Helper::CMarkovObjectFromJSONDictionary(
    platform::JsonValue const& dict) {
  CMarkovObject object;
  // The result can be ignored because ReadObject returns false only in strict mode.
  ReadObject(dict, false, object);
  return object;
}

CMarkovObject CMarkovObject::JSONDeserialization_Helper::CMarkovObjectFromJSONString(std::string_view text) {
  const platform::JsonDocument doc = platform::JsonDocument::Parse(text);
  return CMarkovObjectFromJSONDictionary(doc.Root());
}

namespace markov_internal {

bool MarkovObjectFromModelFile(platform::JsonValue const& dict, CMarkovObject& object) {
  return dict.IsObject() && ReadObject(dict, true, object);
}

}  // namespace markov_internal

}  // namespace tessaloom

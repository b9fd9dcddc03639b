// CHarmAnlsChordWithLength: an analysed chord with a duration in beats in
// place of a position, the chord payload of the Markov model's symbols and
// the element of chord lists whose rhythm matters.
//
//   CHarmAnlsChordWithLength chord(CHarmAnlsChord(CChordLite("C", prefs)), 4.0);
//   chord.AppendJSONString(os);
//   // {"Length":  4.00, "RootKeyEnh":{"KeyNr":" 0","Enh":"neutral"},
//   //  "BassKeyEnh":{"KeyNr":"15","Enh":"undef"}, "Semitones":145,
//   //  "RootDistToHarmCenter":-1, "BassDistToHarmCenter":-1}
//   CHarmAnlsChordWithLength::JSONDeserializer_Helper::
//       CHarmAnlsChordWithLengthFromJSONDictionary(dict);   // reads it back
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CHORD_WITH_LENGTH_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CHORD_WITH_LENGTH_H_

#include <cfloat>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/harmony/harm_anls_chord.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

class CHarmAnlsChordWithLength : public CHarmAnlsChord {
 public:
  // The undefined chord of undefined length.
  constexpr CHarmAnlsChordWithLength() = default;
  constexpr CHarmAnlsChordWithLength(CHarmAnlsChord const& chord, double length)
      : CHarmAnlsChord(chord), mLength(length) {}

  // A plain triad of one bar: the major triad (145) unless the mask holds a
  // minor triad without the major third (137); no bass, bass distance -1,
  // length 4. The root, directions, root distance and flag stay.
  CHarmAnlsChordWithLength& SimplifyChord();

  // "Length":  4.00, then the members of CHarmAnlsChord.
  std::ostream& AppendJSONClassSubstring(std::ostream& os) const;
  // The members in braces.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h): the full form, also the brief one.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  class JSONDeserializer_Helper {
   public:
    // The member under which other formats nest this record.
    static constexpr std::string_view HarmChordJSONKey_CHarmAnlsChordWithLength = "CHarmAnlsChordWithLength";
    static constexpr std::string_view HarmChordJSONKey_Length = "Length";
    static constexpr std::string_view HarmChordJSONKey_RootKeyEnh = "RootKeyEnh";
    static constexpr std::string_view HarmChordJSONKey_BassKeyEnh = "BassKeyEnh";
    static constexpr std::string_view HarmChordJSONKey_RootKeyNr = "RootKeyNr";
    static constexpr std::string_view HarmChordJSONKey_BassKeyNr = "BassKeyNr";
    static constexpr std::string_view HarmChordJSONKey_RootDistToHarmCenter = "RootDistToHarmCenter";
    static constexpr std::string_view HarmChordJSONKey_BassDistToHarmCenter = "BassDistToHarmCenter";
    static constexpr std::string_view HarmChordJSONKey_Semitones = "Semitones";

    // The reverse of AppendJSONString: the chord as CChordLite::FromDictionary
    // reads it, each distance from its own member, "Length" as a number.
    // A missing or damaged member gives the undefined value (no root, no
    // bass, distance -1, length -DBL_MAX), so a damaged record never reads
    // as a C chord on its centre; a distance outside -1..11 and a length that
    // is no finite number are undefined too.
    static CHarmAnlsChordWithLength CHarmAnlsChordWithLengthFromJSONDictionary(platform::JsonValue const& dict);
  };

  // Duration in beats (quarter notes); -DBL_MAX undefined.
  double mLength = -DBL_MAX;
};

class CHarmAnlsChordsWithLength : public std::vector<CHarmAnlsChordWithLength> {
 public:
  using std::vector<CHarmAnlsChordWithLength>::vector;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CHORD_WITH_LENGTH_H_

// Shared helpers of the harmonic-analysis tests: chords from symbols, chord
// lists at beats, JSON texts and a numpunct with a comma decimal point.
#ifndef TESSALOOM_TESTS_HARMONY_HARMONY_TEST_UTIL_H_
#define TESSALOOM_TESTS_HARMONY_HARMONY_TEST_UTIL_H_

#include <cfloat>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_center.h"
#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_anls_sign_key.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/platform/json.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom::harmony_test {

inline constexpr CSemitones kMajor(0xAB5);
inline constexpr CSemitones kMinor(0x5AD);

inline CChordLite Lite(const std::string& symbol) { return CChordLite(symbol, CurrentChordNamePrefs); }

inline CHarmAnlsChordWithPos At(const std::string& symbol, double position) { return {Lite(symbol), position}; }

// The symbols at beats 0, 1, 2, ...
inline CHarmAnlsChords Beats(const std::vector<std::string>& symbols) {
  CHarmAnlsChords chords;
  for (const std::string& symbol : symbols) chords.push_back(At(symbol, static_cast<double>(chords.size())));
  return chords;
}

// The positions of a list, in order.
inline std::vector<double> Positions(CHarmAnlsChords const& chords) {
  std::vector<double> positions;
  for (const auto& chord : chords) positions.push_back(chord.mPosition);
  return positions;
}

// The JSON text a value writes.
template <class T>
std::string Json(T const& value) {
  std::ostringstream os;
  value.AppendJSONString(os);
  return os.str();
}

// A position as text, "-" for the undefined one.
inline std::string PositionText(double position) {
  return position == -DBL_MAX ? std::string("-") : platform::ShortestText(position);
}

// The centres of a list: "<short name>@<position>(<probability>): <chord
// position>/<root distance> ..." joined by " | ", with "Undef" for a centre
// without root and the probability only where it is defined.
inline std::string CentresText(CHarmAnlsCenters const& centres) {
  std::string text;
  for (const CHarmAnlsCenter& centre : centres) {
    if (!text.empty()) text += " | ";
    text += centre.mHarmCenter.NameShort(ChordNamePrefsNonUTF8) + "@" + PositionText(centre.mPosition);
    if (centre.mProbability != -DBL_MAX) text += "(" + platform::FixedText(centre.mProbability, 2) + ")";
    text += ":";
    for (const auto& chord : centre.mHarmChords) {
      text += " " + PositionText(chord.mPosition) + "/" + std::to_string(chord.mRootDistToHarmCenter);
    }
  }
  return text;
}

// The whole result: "<key signature>@<position> [<its centres>]" per key
// signature, joined by " ; ".
inline std::string ResultText(CHarmonicAnalyse const& analyser) {
  std::string text;
  for (const CHarmAnlsSignKey& signKey : analyser.mHarmSignKeys) {
    if (!text.empty()) text += " ; ";
    text += signKey.mSignKey.NameShort(ChordNamePrefsNonUTF8) + "@" + PositionText(signKey.mPosition) + " [" +
            CentresText(signKey.mHarmCenters) + "]";
  }
  return text;
}

inline platform::JsonDocument ParseJson(const std::string& text) { return platform::JsonDocument::Parse(text); }

// A locale whose numbers use a comma as decimal point and group thousands.
struct CommaNumpunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

inline std::locale CommaLocale() { return std::locale(std::locale::classic(), new CommaNumpunct); }

// Sets the global locale for the life of the object.
class ScopedGlobalLocale {
 public:
  explicit ScopedGlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  ~ScopedGlobalLocale() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

}  // namespace tessaloom::harmony_test

#endif  // TESSALOOM_TESTS_HARMONY_HARMONY_TEST_UTIL_H_

// JSON of analysis results: the exact texts of centres, key signatures and
// the analyser, their independence of locales, and the result file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;

// The key number is written as text padded to two characters, so 0 becomes " 0"; an undefined key
// has "15" with the name "undef".
const std::string kCKey = R"({"KeyNr":" 0","Enh":"neutral"})";
// These semitones are twelve flags inside a string, set at 0, 2, 4, 5, 7, 9 and 11: the major
// scale counted from C.
const std::string kCMajor = "{\"CKeyEnh\":" + kCKey + ",\"Semitones\":\"[1,0,1,0,1,1,0,1,0,1,0,1]\"}";

CHarmonicAnalyse OneCMajorTriad() {
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords({At("C", 0)}, {}, CHarmonicAnalyse::TAnalyse_CenterWeight);
  return analyser;
}

TEST(ResultJsonTest, TheFourteenLines) {
  // A chord's semitones are one number, a bit per semitone: 145 = 1 + 16 + 128, bits 0, 4 and 7,
  // the notes C, E and G. The chord has no separate bass, hence the undefined key and the distance
  // -1.
  const std::string expected =
      "{\"HarmSignKeys\":\n"
      "[\n"
      "{\"Probability\":\"Undef\", \"Position\":  0.00, \"SignKey\":{\"CKeyEnh\":" +
      kCKey +
      ",\"Type\":\"major\"}, \n"
      "\"HarmCenters\":\n"
      "[\n"
      "{\"Probability\":\"Undef\", \"Position\":  0.00, \"HarmCenter\":" +
      kCMajor +
      ", \"HarmChords\":\n"
      "[\n"
      "{\"Position\":  0.00, \"RootKeyEnh\":" +
      kCKey +
      ", \"BassKeyEnh\":{\"KeyNr\":\"15\",\"Enh\":\"undef\"}, "
      "\"Semitones\":145, \"RootDistToHarmCenter\": 0, \"BassDistToHarmCenter\":-1}\n"
      "]\n"
      "}\n"
      "]\n"
      "}\n"
      "]\n"
      "}";
  EXPECT_EQ(Json(OneCMajorTriad()), expected);
  // Padding such as two blanks before 0.00 stays valid, since JSON allows whitespace before a
  // value.
  EXPECT_TRUE(ParseJson(expected).IsValid());
}

TEST(ResultJsonTest, EmptyPartsAndNumberForms) {
  EXPECT_EQ(Json(CHarmonicAnalyse()), "{\"HarmSignKeys\":\n[\n]\n}");

  // Numbers take two decimals and at least six characters: 0.25 gains two blanks, while 1000.5
  // needs seven characters and is not cut.
  CHarmAnlsCenter centre(0.25, 1000.5, CHarmCenterLite(CKeyEnh_C, kMajor));
  EXPECT_EQ(Json(centre),
            "{\"Probability\":  0.25, \"Position\":1000.50, \"HarmCenter\":" + kCMajor + ", \"HarmChords\":\n[\n]\n}");
  // Probabilities written as numbers, undefined and damaged ones as "Undef".
  centre.mProbability = 1.0;
  EXPECT_NE(Json(centre).find("{\"Probability\":  1.00, "), std::string::npos);
  // JSON has no literal for NaN, so a bare number here would make the text unparsable.
  centre.mProbability = NAN;
  EXPECT_NE(Json(centre).find("{\"Probability\":\"Undef\", "), std::string::npos);
  // An undefined position in full.
  centre.mPosition = -DBL_MAX;
  // This value has 309 digits before the decimal point, so the expected text comes from the
  // formatter instead of being typed out.
  EXPECT_NE(Json(centre).find("\"Position\":" + FormatJSONDouble(-DBL_MAX, 2, 6) + ", "), std::string::npos);
  EXPECT_EQ(Json(CHarmAnlsCenters()), "[\n]\n");
  EXPECT_EQ(Json(CHarmAnlsSignKeys()), "[\n]\n");
  EXPECT_EQ(Json(CHarmAnlsSignKey()),
            "{\"Probability\":\"Undef\", \"Position\":" + FormatJSONDouble(-DBL_MAX, 2, 6) +
                ", \"SignKey\":{\"CKeyEnh\":{\"KeyNr\":\"15\",\"Enh\":\"undef\"},\"Type\":\"undef\"}, "
                "\n\"HarmCenters\":\n[\n]\n}");

  // Several centres and key signatures, separated by commas; the whole text
  // parses.
  CHarmonicAnalyse analyser;
  // Both key signatures are given at position 0, E minor first, so the result has one with an
  // empty centre list followed by another.
  analyser.AnalyseFromChords(Beats({"C", "F", "G7", "C", "F#", "B7", "Em"}),
                             {CHarmAnlsSignKey(-DBL_MAX, 0, CSignKeyLite(CKeyEnh_E, TSignKeyType::Minor)),
                              CHarmAnlsSignKey(-DBL_MAX, 0, CSignKeyLite(CKeyEnh_C, TSignKeyType::Major))},
                             CHarmonicAnalyse::TAnalyse_CadenceProgressions);
  const std::string text = Json(analyser);
  // The first key signature has no centre.
  EXPECT_NE(text.find("\"HarmCenters\":\n[\n]\n},\n{\"Probability\""), std::string::npos);
  EXPECT_NE(text.find("]\n},\n{\"Probability\""), std::string::npos);
  const auto doc = ParseJson(text);
  ASSERT_TRUE(doc.IsValid());
  EXPECT_EQ(doc.Root()["HarmSignKeys"].size(), analyser.mHarmSignKeys.size());
}

TEST(ResultJsonTest, TextsIgnoreEveryLocale) {
  CHarmonicAnalyse analyser;
  // Positions above 1000 with fractions have a decimal mark and room for digit grouping, the two
  // places where a locale could change a number.
  analyser.AnalyseFromChords({At("G", 1234.5), At("C", 2345.25)}, {}, CHarmonicAnalyse::TAnalyse_TonicProgressions);
  // The reference text has to be taken before the global locale changes.
  const std::string classic = Json(analyser);
  const ScopedGlobalLocale comma(CommaLocale());
  EXPECT_EQ(Json(analyser), classic);
  std::ostringstream os;
  // The stream's own locale is a second route, separate from the global one.
  os.imbue(CommaLocale());
  analyser.AppendJSONString(os);
  EXPECT_EQ(os.str(), classic);
}

TEST(ResultJsonTest, ResultFile) {
  // mkdtemp overwrites the X characters in place, so this must be a writable array, not a pointer
  // to a literal.
  char folder[] = "/tmp/tessaloom-result-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/result.json";
  const CHarmonicAnalyse analyser = OneCMajorTriad();
  ASSERT_TRUE(analyser.WriteAnalysisResultToFile(path, std::ios_base::trunc));
  // Opens the file anew at each call, so the same lambda also sees what was appended later.
  const auto read = [&path] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(), Json(analyser));
  // The caller's flags: appended.
  ASSERT_TRUE(analyser.WriteAnalysisResultToFile(path, std::ios_base::app));
  // The second text follows the first with no separator.
  EXPECT_EQ(read(), Json(analyser) + Json(analyser));
  // A path that cannot be opened: false, nothing written.
  EXPECT_FALSE(analyser.WriteAnalysisResultToFile(std::string(folder) + "/missing/result.json", std::ios_base::trunc));
  EXPECT_FALSE(analyser.WriteAnalysisResultToFile(folder, std::ios_base::trunc));
  // A device that takes nothing: writing fails.
  if (access("/dev/full", W_OK) == 0) {
    // The device opens normally and fails only on writing; a short text may wait in the stream's
    // buffer, so the error can appear as late as the flush or close.
    EXPECT_FALSE(analyser.WriteAnalysisResultToFile("/dev/full", std::ios_base::trunc));
  }
  // The file goes first because rmdir removes only empty folders.
  std::remove(path.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace tessaloom

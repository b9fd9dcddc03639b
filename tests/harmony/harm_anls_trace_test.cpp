// Trace texts of the analysis records.
#include "tessaloom/harmony/harm_anls_trace.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <sstream>
#include <string>

#include "tessaloom/harmony/harmonic_analyse.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using harmony_test::Lite;

TEST(HarmAnlsTraceTest, ChordRecords) {
  const CHarmAnlsChord c(Lite("C"), 0, -1);
  // The mask is written as a number and as twelve places counted up from the root: 145 = 1 + 16 +
  // 128 marks places 0, 4 and 7. Distances are padded to two columns, so 0 gets an extra blank.
  const std::string c_text =
      "C  RootKeyEnh CKeyEnh: (C, neutral), BassKeyEnh CKeyEnh: (Undef, undef), Semitones 145=+...+..+...., "
      "RootDistToHarmCenter  0, BassDistToHarmCenter -1, ";
  EXPECT_EQ(c.TraceString(), "CHarmAnlsChord:" + c_text);
  // A chord without position has no shorter form, so the brief text is the full one.
  EXPECT_EQ(c.TraceBriefString(), c.TraceString());
  EXPECT_STREQ(c.TraceStr(), c.TraceString().c_str());
  std::ostringstream os;
  os << c;
  EXPECT_EQ(os.str(), c.TraceString());

  const CHarmAnlsChordWithPos at(CHarmAnlsChord(Lite("Bb7/D"), 3, 123), 1.5);
  // The position has two decimals and is right-aligned in six columns, so 1.5 gets two blanks in
  // front. A distance wider than its two columns, such as 123, is written in full.
  EXPECT_EQ(at.TraceString(),
            "CHarmAnlsChordWithPos: Pos   1.50, B\u266D7/D  RootKeyEnh CKeyEnh: (B\u266D, flat), BassKeyEnh "
            "CKeyEnh: (D, neutral), Semitones 1169=+...+..+..+., RootDistToHarmCenter  3, BassDistToHarmCenter 123, ");
  EXPECT_EQ(at.TraceBriefString(), "Bb7/D");  // accidentals in ASCII
  EXPECT_STREQ(at.TraceStr(), "Bb7/D");
  // A chord without a root shrinks to "-", so it still shows as an element in the brief text of a
  // list.
  EXPECT_EQ(CHarmAnlsChordWithPos().TraceBriefString(), "-");
  EXPECT_EQ(CHarmAnlsChordWithPos(CHarmAnlsChord(CChordLite_NoChordForce), 0.0).TraceBriefString(), "-");
  // The undefined position in full: 313 characters.
  const std::string undefined = CHarmAnlsChordWithPos().TraceString();
  // -DBL_MAX takes a sign, 309 digits, the point and two decimals, which makes 313. A short fixed
  // buffer for the number would cut it off.
  EXPECT_EQ(undefined.find(", "), std::string("CHarmAnlsChordWithPos: Pos ").size() + 313);

  const CHarmAnlsChordWithLength l(CHarmAnlsChord(Lite("F#m"), 11, -1), 1.234);
  EXPECT_EQ(l.TraceString(),
            "CHarmAnlsChordWithLength: Length   1.23, F\u266Fm  RootKeyEnh CKeyEnh: (F\u266F, sharp), BassKeyEnh "
            "CKeyEnh: (Undef, undef), Semitones 137=+..+...+...., RootDistToHarmCenter 11, BassDistToHarmCenter -1, ");
  // Unlike the chord with a position, the one with a length has no short form.
  EXPECT_EQ(l.TraceBriefString(), l.TraceString());
  EXPECT_STREQ(l.TraceStr(), l.TraceString().c_str());

  // No number depends on the process locale.
  harmony_test::ScopedGlobalLocale comma(harmony_test::CommaLocale());
  // A number formatted through the global locale would show a comma here. 1234.50 has seven
  // characters, more than the six columns, so it gets no padding.
  EXPECT_EQ(CHarmAnlsChordWithLength(CHarmAnlsChord(Lite("C")), 1234.5).TraceString().substr(0, 42),
            "CHarmAnlsChordWithLength: Length 1234.50, ");
}

TEST(HarmAnlsTraceTest, ListsCentresAndKeySignatures) {
  CHarmAnlsChords chords{{Lite("C"), 0.0}, {Lite("G7"), 1.0}, {CHarmAnlsChord_Undef, 2.0}};
  EXPECT_EQ(chords.TraceBriefString(), "{C G7 - }");  // a blank after every element
  EXPECT_STREQ(chords.TraceStr(), "{C G7 - }");
  EXPECT_EQ(CHarmAnlsChords().TraceBriefString(), "{}");
  const std::string listing = chords.TraceString();
  // Searching backwards from position 0 can match at the start alone, so this checks how the text
  // begins.
  EXPECT_EQ(listing.rfind("CHarmAnlsChords[3] {", 0), 0u);
  EXPECT_NE(listing.find("  " + chords[1].TraceString() + "\n"), std::string::npos);
  std::ostringstream titled;
  // The given title replaces the type name, while the count and the bracket stay.
  TraceStream(titled, chords, "Input");
  EXPECT_EQ(titled.str().rfind("Input[3] {", 0), 0u);

  // TraceStr keeps the first 1022 characters.
  CHarmAnlsChords many;
  // Four characters for each of 400 chords plus two braces make 1602, well past the limit.
  for (int i = 0; i < 400; ++i) many.push_back({Lite("Bb7"), double(i)});
  EXPECT_EQ(std::strlen(many.TraceStr()), 1022u);
  EXPECT_EQ(std::string(many.TraceStr()), many.TraceBriefString().substr(0, 1022));

  const CHarmAnlsChordsSet set = chords.CreateSetOfNonUndefChords();
  // The end marker is left out of the set. Its elements carry no position, so they appear in their
  // full form even in the brief text.
  EXPECT_EQ(set.TraceBriefString(), "{" + CHarmAnlsChord(Lite("C")).TraceString() + " " +
                                        CHarmAnlsChord(Lite("G7")).TraceString() + " }");
  EXPECT_EQ(set.TraceString().rfind("CHarmAnlsChordsSet[2] {", 0), 0u);

  CHarmAnlsCenter centre(0.5, 4.0, CHarmCenterLite(CKeyEnh_C, CSemitones(0xAB5)));
  EXPECT_EQ(centre.TraceBriefString(), "(HC C 50%: {})");
  EXPECT_STREQ(centre.TraceStr(), "(HC C 50%: {})");
  // 0.125 is exact in binary, so 12.5 is a true tie and gives 12, not 13.
  centre.mProbability = 0.125;  // halves go to the even neighbour
  EXPECT_EQ(centre.TraceBriefString(), "(HC C 12%: {})");
  // An undefined probability is left out of the text instead of being printed as a percentage.
  centre.mProbability = -DBL_MAX;
  centre.mHarmChords = chords;
  EXPECT_EQ(centre.TraceBriefString(), "(HC C: {C G7 - })");
  // The chord listing starts on its own line and is the same text the list gives by itself. The
  // probability is missing here too while it is undefined.
  EXPECT_EQ(centre.TraceString(),
            "CHarmAnlsCenter: Position   4.00, HarmCenter CScaleLite: C Major, RootKeyEnhCKeyEnh: (C, neutral), "
            "Semitones2741=+.+.++.+.+.+, HarmChords:\n" +
                listing);
  centre.mProbability = 0.75;
  EXPECT_NE(centre.TraceString().find(", Probability 75%, HarmChords:\n"), std::string::npos);
  const CHarmAnlsCenters centres{centre, CHarmAnlsCenter()};
  // A new centre without root is printed as Undef with an empty chord list.
  EXPECT_EQ(centres.TraceBriefString(), "{(HC C 75%: {C G7 - }) (HC Undef: {}) }");
  EXPECT_EQ(centres.TraceString().rfind("CHarmAnlsCenters[2] {", 0), 0u);

  CHarmAnlsSignKey a_minor(-DBL_MAX, 0.0, CSignKeyLite(CKeyEnh_A, TSignKeyType::Minor));
  EXPECT_EQ(a_minor.TraceBriefString(), "(HK Am: {})");
  a_minor.mProbability = 1.0;
  EXPECT_EQ(a_minor.TraceBriefString(), "(HK Am 100%: {})");
  std::ostringstream json;
  a_minor.AppendJSONString(json);
  // The full text is the JSON form behind the type name, so a change to AppendJSONString changes
  // the trace as well.
  EXPECT_EQ(a_minor.TraceString(), "CHarmAnlsSignKey: " + json.str());
  EXPECT_EQ(CHarmAnlsSignKey(-DBL_MAX, 0.0, CSignKeyLite(CKeyEnh_C, TSignKeyType::Major)).TraceBriefString(),
            "(HK C: {})");
  // A name needs both root and kind: a missing root gives Undef here, and so does the missing kind
  // of E flat below.
  EXPECT_EQ(CHarmAnlsSignKey(-DBL_MAX, 0.0, CSignKeyLite(CKeyEnh_Undef, TSignKeyType::Major)).TraceBriefString(),
            "(HK Undef: {})");
  EXPECT_EQ(CHarmAnlsSignKey(-DBL_MAX, 0.0, CSignKeyLite(CKeyEnh_Eb, TSignKeyType::Undef)).TraceBriefString(),
            "(HK Undef: {})");
  const CHarmAnlsSignKeys keys{a_minor};
  EXPECT_EQ(keys.TraceBriefString(), "{(HK Am 100%: {}) }");
  // List elements stand on lines of their own, indented by two blanks, and the closing brace ends
  // with a line break.
  EXPECT_EQ(keys.TraceString(), "CHarmAnlsSignKeys[1] {\n  " + a_minor.TraceString() + "\n}\n");
}

TEST(HarmAnlsTraceTest, Analyser) {
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords({{Lite("C"), 0.0}, {Lite("G"), 1.0}, {Lite("Am"), 2.0}, {Lite("F"), 3.0}}, {},
                             CHarmonicAnalyse::TAnalyse_CenterWeight);
  // The result nests key signature, centre and chords. No percentage appears, so both
  // probabilities are undefined after this analysis.
  EXPECT_EQ(analyser.TraceBriefString(), "{(HK C: {(HC C: {C G Am F }) }) }");
  EXPECT_STREQ(analyser.TraceStr(), analyser.TraceBriefString().c_str());
  // The full text is that of the list of key signatures behind the class name.
  EXPECT_EQ(analyser.TraceString(), "CHarmonicAnalyse: " + analyser.mHarmSignKeys.TraceString());
}

}  // namespace
}  // namespace tessaloom

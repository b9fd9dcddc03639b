// Trace texts of the analysis records.
#include "tessaloom/harmony/harm_anls_trace.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <sstream>
#include <string>

#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using harmony_test::Lite;

TEST(HarmAnlsTraceTest, ChordRecords) {
  const CHarmAnlsChord c(Lite("C"), 0, -1);
  const std::string c_text =
      "C  RootKeyEnh CKeyEnh: (C, neutral), BassKeyEnh CKeyEnh: (Undef, undef), Semitones 145=+...+..+...., "
      "RootDistToHarmCenter  0, BassDistToHarmCenter -1, ";
  EXPECT_EQ(c.TraceString(), "CHarmAnlsChord:" + c_text);
  EXPECT_EQ(c.TraceBriefString(), c.TraceString());
  EXPECT_STREQ(c.TraceStr(), c.TraceString().c_str());
  std::ostringstream os;
  os << c;
  EXPECT_EQ(os.str(), c.TraceString());

  const CHarmAnlsChordWithPos at(CHarmAnlsChord(Lite("Bb7/D"), 3, 123), 1.5);
  EXPECT_EQ(at.TraceString(),
            "CHarmAnlsChordWithPos: Pos   1.50, B\u266D7/D  RootKeyEnh CKeyEnh: (B\u266D, flat), BassKeyEnh "
            "CKeyEnh: (D, neutral), Semitones 1169=+...+..+..+., RootDistToHarmCenter  3, BassDistToHarmCenter 123, ");
  EXPECT_EQ(at.TraceBriefString(), "Bb7/D");  // accidentals in ASCII
  EXPECT_STREQ(at.TraceStr(), "Bb7/D");
  EXPECT_EQ(CHarmAnlsChordWithPos().TraceBriefString(), "-");
  EXPECT_EQ(CHarmAnlsChordWithPos(CHarmAnlsChord(CChordLite_NoChordForce), 0.0).TraceBriefString(), "-");
  // The undefined position in full: 313 characters.
  const std::string undefined = CHarmAnlsChordWithPos().TraceString();
  EXPECT_EQ(undefined.find(", "), std::string("CHarmAnlsChordWithPos: Pos ").size() + 313);

  const CHarmAnlsChordWithLength l(CHarmAnlsChord(Lite("F#m"), 11, -1), 1.234);
  EXPECT_EQ(l.TraceString(),
            "CHarmAnlsChordWithLength: Length   1.23, F\u266Fm  RootKeyEnh CKeyEnh: (F\u266F, sharp), BassKeyEnh "
            "CKeyEnh: (Undef, undef), Semitones 137=+..+...+...., RootDistToHarmCenter 11, BassDistToHarmCenter -1, ");
  EXPECT_EQ(l.TraceBriefString(), l.TraceString());
  EXPECT_STREQ(l.TraceStr(), l.TraceString().c_str());

  // No number depends on the process locale.
  harmony_test::ScopedGlobalLocale comma(harmony_test::CommaLocale());
  EXPECT_EQ(CHarmAnlsChordWithLength(CHarmAnlsChord(Lite("C")), 1234.5).TraceString().substr(0, 42),
            "CHarmAnlsChordWithLength: Length 1234.50, ");
}

}  // namespace
}  // namespace tessaloom

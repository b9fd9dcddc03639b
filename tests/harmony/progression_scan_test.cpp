// The tonic and cadence scans of one key signature: where a centre is found,
// how far it widens, and where the cut puts the other chords.
#include "tessaloom/harmony/progression_scan.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "tessaloom/harmony/harmonic_analyse.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;
using Analyse = CHarmonicAnalyse;

enum class Scan { Tonic, Cadence };

// An analyser whose one key signature holds the given centres, after the scan.
struct Scanned {
  CHarmonicAnalyse analyser;
  CHarmAnlsSignKey& signKey() { return analyser.mHarmSignKeys[0]; }
};

Scanned RunScan(Scan scan, CHarmAnlsCenters centres, Analyse::TOnlyUndefCenters only = Analyse::TOnlyUndefCenters_All,
                CSignKeyLite signKey = CSignKeyLite_Undef) {
  Scanned s;
  s.analyser.mHarmSignKeys = {CHarmAnlsSignKey(-DBL_MAX, -DBL_MAX, signKey, std::move(centres))};
  if (scan == Scan::Tonic) {
    s.analyser.mProgressions = CHarmAnlsProgressions::TonicProgressions();
    s.analyser._FindAndInsertHarmCenterUsingTonicProgressions_ForSignKey(s.signKey(), only);
  } else {
    s.analyser.mProgressions = CHarmAnlsProgressions::CadenceProgressions();
    s.analyser._FindAndInsertHarmCentersUsingCadenceProgression_ForSignKey(s.signKey(), only);
  }
  return s;
}

CHarmAnlsCenter Undefined(CHarmAnlsChords chords, double position = -DBL_MAX) {
  return CHarmAnlsCenter(-DBL_MAX, position, CHarmCenterLite_Undef, std::move(chords));
}

CHarmAnlsChords Sheet(std::vector<std::pair<std::string, double>> const& chords) {
  CHarmAnlsChords list;
  for (auto const& [symbol, position] : chords) list.push_back(At(symbol, position));
  return list;
}

TEST(ProgressionScanTest, CentresFoundAndCut) {
  struct Case {
    const char* what;
    Scan scan;
    std::vector<std::string> symbols;
    std::string centres;
    std::string signKey;
  };
  const Case cases[] = {
      {"IIm V I found at the first chord, every chord fits",
       Scan::Tonic,
       {"Dm7", "G7", "C", "Am"},
       "C@0: 0/-1 1/-1 2/-1 3/-1",
       "C@0"},
      // The progression's own chords are taken untested: Dm7b5 does not fit
      // C major. The rest takes the key signature's key, now C major.
      {"IV IIhalfdim I", Scan::Tonic, {"F", "Dm7b5", "C", "E7"}, "C@0: 0/-1 1/-1 2/-1 | C@3: 3/-1", "C@0"},
      {"a cadence at the third chord",
       Scan::Cadence,
       {"C#dim", "F#7", "Dm7", "G7", "C", "F#", "B", "Em"},
       "Undef@0: 0/-1 1/-1 | C@2: 2/-1 3/-1 4/-1 | B@5: 5/-1 6/-1 7/-1",
       "C@2"},
      {"a cadence at the first chord, every later chord fits",
       Scan::Cadence,
       {"Dm7", "G7", "C", "Am", "F"},
       "C@0: 0/-1 1/-1 2/-1 3/-1 4/-1",
       "C@0"},
      // Widened from the cadence's last chord: F major, then C major.
      {"C F G7 C", Scan::Cadence, {"C", "F", "G7", "C"}, "F@0: 0/-1 1/-1 | C@2: 2/-1 3/-1", "F@0"},
      {"C#dim F#7 Dm7 G7 C",
       Scan::Cadence,
       {"C#dim", "F#7", "Dm7", "G7", "C"},
       "Undef@0: 0/-1 1/-1 | C@2: 2/-1 3/-1 4/-1",
       "C@2"},
      // A chord without root is stepped over and matches nothing.
      {"a leading chord without root", Scan::Cadence, {"N.C.", "G", "C"}, "Undef@0: 0/-1 | C@1: 1/-1 2/-1", "C@1"},
      {"V I onto a text without root", Scan::Cadence, {"Bb", "Xyz", "F"}, "Undef@-: 0/-1 1/-1 2/-1", "Undef@-"},
      // The new centre after a cut takes the key signature's key before its
      // own scan, and keeps it when nothing matches there.
      {"the rest takes the key signature's key",
       Scan::Cadence,
       {"C", "F", "Em", "Bm"},
       "F@0: 0/-1 1/-1 | F@2: 2/-1 3/-1",
       "F@0"},
      // Cadence keys: flat on the black keys, sharp for the minor keys on
      // 1, 6 and 8.
      {"Db major", Scan::Cadence, {"Ebm7", "Ab7", "Db"}, "Db@0: 0/-1 1/-1 2/-1", "Db@0"},
      {"C# minor", Scan::Cadence, {"D#m7b5", "G#7", "C#m"}, "C#m@0: 0/-1 1/-1 2/-1", "C#m@0"},
      {"Bb minor", Scan::Cadence, {"Cm7b5", "F7", "Bbm"}, "Bbm@0: 0/-1 1/-1 2/-1", "Bbm@0"},
      {"nothing matches", Scan::Tonic, {"Am", "G", "F", "E"}, "Undef@-: 0/-1 1/-1 2/-1 3/-1", "Undef@-"},
      {"no chords", Scan::Cadence, {}, "Undef@-:", "Undef@-"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scanned s = RunScan(k.scan, {Undefined(Beats(k.symbols))});
    EXPECT_EQ(CentresText(s.signKey().mHarmCenters), k.centres);
    EXPECT_EQ(s.signKey().mSignKey.NameShort(ChordNamePrefsNonUTF8) + "@" + PositionText(s.signKey().mPosition),
              k.signKey);
  }
}

TEST(ProgressionScanTest, ACadenceAtTheThirdChordWithTheCentreUndefinedOrAtZero) {
  // The centre's own position plays no part in the cut: undefined or at 0,
  // the first two chords go to a new undefined centre in front, the centre
  // starts at the third chord, and the rest goes to a new centre after it.
  const CHarmAnlsChords chords = Beats({"C#dim", "F#7", "Dm7", "G7", "C", "F#", "B", "Em"});
  for (const double position : {-DBL_MAX, 0.0}) {
    SCOPED_TRACE(position);
    Scanned s = RunScan(Scan::Cadence, {Undefined(chords, position)});
    EXPECT_EQ(CentresText(s.signKey().mHarmCenters), "Undef@0: 0/-1 1/-1 | C@2: 2/-1 3/-1 4/-1 | B@5: 5/-1 6/-1 7/-1");
  }
}

TEST(ProgressionScanTest, ChordsWithoutRootAtTheEndStay) {
  // F# and a chord without root at beat 3, the cut at F#: the chord without
  // root stays with C major, in the last centre as in one before it.
  const CHarmAnlsChords chords = Sheet({{"Dm7", 0}, {"G7", 1}, {"C", 2}, {"F#", 3}, {"N.C.", 3}});
  for (const bool followed : {false, true}) {
    SCOPED_TRACE(followed);
    CHarmAnlsCenters centres = {Undefined(chords)};
    if (followed) centres.push_back(Undefined({At("Am", 5)}, 5));
    Scanned s = RunScan(Scan::Cadence, centres);
    CHarmAnlsCenters const& result = s.signKey().mHarmCenters;
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(CentresText(result),
              followed ? "C@0: 0/-1 1/-1 2/-1 3/-1 | C@5: 3/-1 5/-1" : "C@0: 0/-1 1/-1 2/-1 3/-1 | C@3: 3/-1");
    EXPECT_TRUE(result[0].mHarmChords.back().IsUndef());
    EXPECT_EQ(result[1].mHarmChords[0].mRootKeyEnh, CKeyEnh_Fis);
  }
}

TEST(ProgressionScanTest, CentresAreVisitedAsSelected) {
  // Only centres without root: the defined one is neither filled nor scanned.
  const CHarmAnlsCenter defined(-DBL_MAX, 0, CHarmCenterLite(CKeyEnh_G, kMajor), Beats({"Dm7", "G7", "C"}));
  Scanned s = RunScan(Scan::Cadence, {defined, Undefined(Sheet({{"D7", 3}, {"G", 4}}), 3)},
                      Analyse::TOnlyUndefCenters_OnlyUndef);
  EXPECT_EQ(CentresText(s.signKey().mHarmCenters), "G@0: 0/-1 1/-1 2/-1 | G@3: 3/-1 4/-1");
  // A centre that widens to its end keeps the next centre's chords there.
  s = RunScan(Scan::Cadence, {Undefined(Beats({"Dm7", "G7", "C"})), Undefined(Sheet({{"Am", 3}, {"F", 4}}), 3)});
  EXPECT_EQ(CentresText(s.signKey().mHarmCenters), "C@0: 0/-1 1/-1 2/-1 | C@3: 3/-1 4/-1");
  // A visited centre takes a defined key signature's key before its scan.
  s = RunScan(Scan::Tonic, {Undefined(Beats({"Am", "Em"}))}, Analyse::TOnlyUndefCenters_All,
              CSignKeyLite(CKeyEnh_G, TSignKeyType::Major));
  EXPECT_EQ(CentresText(s.signKey().mHarmCenters), "G@-: 0/-1 1/-1");
  // The chords before a found centre go to the centre before it.
  s = RunScan(Scan::Cadence,
              {Undefined(Beats({"Dm7", "G7", "C"})), Undefined(Sheet({{"F#", 3}, {"D", 4}, {"G", 5}}), 3)});
  EXPECT_EQ(CentresText(s.signKey().mHarmCenters), "C@0: 0/-1 1/-1 2/-1 3/-1 | G@4: 4/-1 5/-1");
}

TEST(ProgressionScanTest, EveryChordAtOnePositionEnds) {
  // Where moving chords by position would loop for ever.
  const CHarmAnlsChords chords = Sheet({{"Dm7", 0}, {"G7", 0}, {"C", 0}, {"C", 0}, {"F#", 0}});
  Scanned s = RunScan(Scan::Cadence, {Undefined(chords)});
  EXPECT_EQ(CentresText(s.signKey().mHarmCenters), "C@0: 0/-1 0/-1 0/-1 0/-1 | C@0: 0/-1");
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords(chords, {}, Analyse::TAnalyse_CadenceProgressions);
  EXPECT_EQ(ResultText(analyser), "C@0 [C@0: 0/2 0/7 0/0 0/0 0/6]");
}

TEST(ProgressionScanTest, TheHostsSteps) {
  CHarmonicAnalyse analyser;
  analyser.mProgressions = CHarmAnlsProgressions::TonicProgressions();
  const CHarmAnlsChords chords = Beats({"Am", "Dm7", "G7", "C"});
  const CHarmonicAnalyse::TFoundHarmCenter found = analyser._FindHarmCenterViaTonicProgression(1, chords, {});
  EXPECT_TRUE(found.mFound);
  EXPECT_EQ(found.mHarmCenter, CHarmCenterLite(CKeyEnh_C, kMajor));
  EXPECT_EQ(found.mChord, 1u);
  const CHarmonicAnalyse::TFoundHarmCenter none = analyser._FindHarmCenterViaTonicProgression(0, chords, {});
  EXPECT_FALSE(none.mFound);
  EXPECT_EQ(none.mHarmCenter, CHarmCenterLite_Undef);
  EXPECT_EQ(none.mChord, chords.size());

  // [first, last] widened, then last made an exclusive end.
  const CHarmAnlsChords sheet = Beats({"F#", "Am", "Dm7", "G7", "C", "E7", "B"});
  std::size_t first = 2, last = 3;
  EXPECT_FALSE(analyser._ExtendRangeOfHarmCenter(CHarmCenterLite(CKeyEnh_C, kMajor), sheet, first, last));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(last, 5u);
  first = 1;
  last = 6;  // the list's last chord: no test, no exclusive step past the end
  EXPECT_TRUE(analyser._ExtendRangeOfHarmCenter(CHarmCenterLite(CKeyEnh_C, kMajor), Beats({"C", "F"}), first, last));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 6u);
}

}  // namespace
}  // namespace tessaloom

// Imports of small scores through a recording delegate: the order of the
// callbacks, what the part, measure, sound and note delegates report, and the
// placement rules for chords, graces, cue notes and ties.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/musicxml/recording_delegate.h"

namespace musicxml_test {
namespace {

using P = Placed;

TEST(Import, CallbackOrderOfAScore) {
  const std::string xml = Partwise(
      "<measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>1</fifths></key>"
      "<time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
      "<direction><direction-type><words>dolce</words></direction-type><sound tempo=\"96.5\"/></direction>" +
      Note("C4", 2) + Note("D4", 4) + "</measure>" + Measure(Note("E4", 6)));
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok) << in.error.description;
  EXPECT_EQ(in.r().log,
            (std::vector<std::string>{"doc 1", "part P1", "measure 0", "key 1", "time 0 3/4 print 0", "clef 0",
                                      "direction 0", "tempo 0", "note 0", "note 960", "/measure 2880",
                                      "measure 2880", "note 2880", "/measure 5760", "/part 5760", "end"}));
  EXPECT_EQ(in.r().parts[0].mPartName, "Music");
  EXPECT_EQ(in.r().tempos[0].mTempo, 96.5f);
  EXPECT_EQ(in.r().directions[0].CurrentDivisions(), 2);
  EXPECT_TRUE(in.r().directions[0].XMLElement().HasName("direction"));
  EXPECT_EQ(in.r().measures[0].mNumber, "1");
  EXPECT_EQ(in.r().measures[0].mDivisions, 2u);
  EXPECT_EQ(in.r().measures[1].mNumber, "2");
  EXPECT_TRUE(in.alerts.empty());
}

TEST(Import, BarEndsFollowTheTimeSignature) {
  struct Case {
    const char* time;
    int ticks;
    int end;
  };
  const Case cases[] = {
      {"<beats>4</beats><beat-type>4</beat-type>", 960, 3840},
      {"<beats>6</beats><beat-type>8</beat-type>", 960, 2880},
      {"<beats>7</beats><beat-type>16</beat-type>", 960, 1680},
      {"<beats>3</beats><beat-type>3</beat-type>", 1000, 3999},  // truncated per beat
      {"<beats>3+2</beats><beat-type>8</beat-type>", 960, 2400},
      // No beats or beat type: the bar ends at the furthest tick reached.
      {"<beats>0</beats><beat-type>4</beat-type>", 960, 1920},
      {"<beats>4</beats><beat-type>0</beat-type>", 960, 1920},
      {"<senza-misura/>", 960, 3840},  // a time without numbers keeps 4/4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const std::string xml = Partwise(std::string("<measure><attributes><divisions>1</divisions><time>") + c.time +
                                     "</time></attributes>" + Note("C4", 1) + Note("D4", 1) + "</measure>" +
                                     Measure(Note("E4", 1)));
    const Imported in = ImportXml(xml, [&](MusicXmlParser& p) { p.SetMidiTicksPerQuarter(c.ticks); });
    ASSERT_TRUE(in.ok);
    ASSERT_EQ(in.r().measures.size(), 2u);
    EXPECT_EQ(in.r().measures[0].mEndPositionAsMidiTicks, c.end);
    // The next bar starts there and never before its own start.
    EXPECT_EQ(in.r().measures[1].mPositionAsMidiTicks, c.end);
    EXPECT_GE(in.r().measures[1].mEndPositionAsMidiTicks, in.r().measures[1].mPositionAsMidiTicks);
  }
}

TEST(Import, AFirstBarWithoutBeatsGetsNoShift) {
  // One quarter in a 4/4 first bar is shifted by three quarters (3/4 of a
  // whole note in the bar); a first time signature of 0 beats cannot say how
  // long the bar is, so no shift.
  const auto first_position = [](const std::string& time) {
    const Imported in = ImportXml(Partwise("<measure><attributes><divisions>1</divisions><time>" + time +
                                           "</time></attributes>" + Note("C4", 1) + "</measure>"));
    const auto& positions = in.r().gathered.at(0).mFoundBinaryAndTripletNotePosInBarAsDurDiv;
    return positions.empty() ? std::string("none")
                             : std::to_string(positions.begin()->numerator()) + "/" +
                                   std::to_string(positions.begin()->denominator());
  };
  EXPECT_EQ(first_position("<beats>4</beats><beat-type>4</beat-type>"), "3/4");
  EXPECT_EQ(first_position("<beats>0</beats><beat-type>4</beat-type>"), "0/1");
  EXPECT_EQ(first_position("<beats>4</beats><beat-type>0</beat-type>"), "0/1");
}

TEST(Import, DefaultTimeSignatureAndPartsWithoutMeasures) {
  // No time in the first measure: an invisible 4/4 at 0 before the part start.
  Imported in = ImportXml(Partwise("<measure><attributes><divisions>1</divisions></attributes>" + Note("C4", 1) +
                                   "</measure>"));
  ASSERT_TRUE(in.ok);
  EXPECT_EQ(in.r().log[1], "time 0 4/4 print 1");
  EXPECT_EQ(in.r().log[2], "part P1");
  in = ImportXml(Partwise(""));
  EXPECT_EQ(in.r().log, (std::vector<std::string>{"doc 1", "time 0 4/4 print 1", "part P1", "/part 0", "end"}));
  // A time in the first measure: the part start comes first.
  in = ImportXml(Partwise(FirstMeasure(Note("C4", 4))));
  EXPECT_EQ(in.r().log[1], "part P1");
}

TEST(Import, BackupForwardAndIncompleteFirstBars) {
  // 4 divisions per quarter; the first bar holds one quarter: shifted by 12.
  const std::string xml = Partwise(FirstMeasure(Note("C4", 4), 4) +
                                   Measure(Note("D4", 8) + "<backup><duration>4</duration></backup>" +
                                           Note("E4", 4) + "<backup><duration>400</duration></backup>" +
                                           Note("F4", 4) + "<forward><duration>8</duration></forward>" +
                                           Note("G4", 4)));
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok);
  EXPECT_EQ(in.r().Notes(), (std::vector<P>{{0, 960, 60}, {3840, 1920, 62}, {4800, 960, 64}, {3840, 960, 65},
                                            {6720, 960, 67}}));
  // The shift holds in the first measure only: in-bar position 12/16 there,
  // then 0 and 1/4 (after the first backup); the backup beyond the bar start
  // takes the in-bar count below 0, where notes add no position.
  const auto& positions = in.r().gathered[0].mFoundBinaryAndTripletNotePosInBarAsDurDiv;
  std::vector<std::string> texts;
  for (const auto& f : positions) texts.push_back(std::to_string(f.numerator()) + "/" + std::to_string(f.denominator()));
  EXPECT_EQ(texts, (std::vector<std::string>{"0/1", "1/4", "3/4"}));
}

TEST(Import, AttributesOfAMeasure) {
  const std::string xml = Partwise(
      "<measure><attributes><divisions>1</divisions><key><fifths>-3</fifths><mode>minor</mode></key>"
      "<transpose number=\"1\"><diatonic>-1</diatonic><chromatic>-2.5</chromatic><double/></transpose>"
      "<staves>2</staves><clef number=\"2\"><sign>F</sign><line>4</line><clef-octave-change>-1</clef-octave-change>"
      "</clef></attributes>" + Note("C4", 4) + "</measure>" +
      Measure("<attributes><staves>2</staves></attributes>" + Note("C4", 4)) +
      Measure("<attributes><key><fifths>0</fifths></key></attributes>" + Note("C4", 4), 3));
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok);
  ASSERT_EQ(in.r().keys.size(), 2u);
  EXPECT_EQ(in.r().keys[0].mFifths, -3);
  EXPECT_EQ(in.r().keys[0].mMode, 1);
  // The transposition written after the key in the same attributes counts.
  EXPECT_TRUE(in.r().keys[0].mPartTransposeAtSignKey.mHasBeenReadFromXML);
  EXPECT_EQ(in.r().keys[0].mPartTransposeAtSignKey.mChromatic, -2.5f);
  ASSERT_EQ(in.r().transposes.size(), 1u);
  EXPECT_EQ(in.r().transposes[0].mChromatic, -3.0f);  // rounded half away from zero
  EXPECT_TRUE(in.r().transposes[0].mDouble);
  EXPECT_EQ(in.r().transposes[0].mStaffNumber, 1u);
  ASSERT_EQ(in.r().clefs.size(), 1u);
  EXPECT_EQ(in.r().clefs[0].mSign, 1);
  EXPECT_EQ(in.r().clefs[0].mStaffLine, 4);
  EXPECT_EQ(in.r().clefs[0].mClefOctaveChange, -1);
  EXPECT_EQ(in.r().clefs[0].mStaffNumber, 2u);
  // Staff counts by bar start: 2 from bar 1, 0 from bar 3.
  const auto& staves = in.r().gathered[0].mPositionedStaves;
  ASSERT_EQ(staves.size(), 2u);
  EXPECT_EQ(staves[0], (std::pair<std::int32_t, std::int32_t>{0, 2}));
  EXPECT_EQ(staves[1], (std::pair<std::int32_t, std::int32_t>{7680, 0}));
  // The later key keeps the transposition in force.
  EXPECT_EQ(in.r().keys[1].mPartTransposeAtSignKey.mChromatic, -3.0f);
  // Notes sound transposed: C4 down three semitones.
  EXPECT_EQ(in.r().notes[0].mNoteNr, 57);
}

TEST(Import, ZeroDivisionsAlertOnceAndGoOn) {
  const std::string xml = Partwise("<measure><attributes><divisions>0</divisions></attributes>" + Note("C4", 4) +
                                   "</measure>" + Measure(Note("D4", 4)));
  const Imported in = ImportXml(xml);
  EXPECT_TRUE(in.ok);
  ASSERT_EQ(in.alerts.size(), 1u);
  EXPECT_EQ(in.alerts[0].message, "MusicXML Parsing Error");
  EXPECT_NE(in.alerts[0].informative.find("\xE2\x80\x9C" "divisions\xE2\x80\x9D"), std::string::npos);
  EXPECT_EQ(in.r().measures[0].mDivisions, 0u);
  // Every duration converts to 0 ticks, and no fraction is gathered.
  EXPECT_EQ(in.r().Notes(), (std::vector<P>{{0, 0, 60}, {3840, 0, 62}}));
  EXPECT_TRUE(in.r().gathered[0].mFoundBinaryAndTripletNoteLengthsAsDurDiv.empty());
}

TEST(Import, NoteNumbersVelocitiesAndFlags) {
  const std::string xml = Partwise(FirstMeasure(
      "<attributes><transpose><chromatic>-2</chromatic><octave-change>-1</octave-change></transpose></attributes>" +
      Note("C4", 1) + "<attributes><transpose><chromatic>-70</chromatic></transpose></attributes>" + Note("C4", 1) +
      "<attributes><transpose><chromatic>80</chromatic></transpose></attributes>" + Note("C4", 1) +
      "<attributes><transpose><chromatic>0</chromatic></transpose></attributes>" +
      "<note dynamics=\"50\"><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration></note>"
      "<note dynamics=\"200\" end-dynamics=\"100\"><pitch><step>E</step><octave>4</octave></pitch>"
      "<duration>1</duration></note>"
      "<note dynamics=\"0\"><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration></note>" +
      Note("E4", 1, "<notations><articulations><accent/></articulations></notations>") +
      Note("E4", 1, "<staff>2</staff><voice>3</voice><type>eighth</type><dot/><dot> </dot><stem>up</stem>")));
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok);
  const auto& n = in.r().notes;
  ASSERT_EQ(n.size(), 8u);
  EXPECT_EQ(n[0].mNoteNr, 46);   // C4 down a tone and an octave
  EXPECT_EQ(n[1].mNoteNr, 0);    // transposed below 0
  EXPECT_EQ(n[2].mNoteNr, 127);  // above 127
  EXPECT_EQ(n[3].mVelocity, 45);
  EXPECT_EQ(n[4].mVelocity, 127);
  EXPECT_EQ(n[4].mRelVelocity, 90);
  EXPECT_EQ(n[5].mVelocity, 1);
  EXPECT_EQ(n[5].mRelVelocity, 255);
  EXPECT_EQ(n[6].mVelocity, 105);  // accent, no dynamics
  EXPECT_EQ(n[7].mVelocity, 90);
  EXPECT_EQ(n[7].mMidiChannel, 0);
  EXPECT_EQ(n[7].mStaff, 2);
  EXPECT_EQ(n[7].mVoice, 3);
  EXPECT_EQ(n[7].mGraphicalNoteType.mValue, TMuxmlEnum_NoteTypeValue::Eighth);
  EXPECT_EQ(n[7].mDots, 2);  // the second dot's blank text is no second count
  EXPECT_EQ(n[7].mStem.mValue, 2);
  EXPECT_EQ(n[7].mNoteType, 1);
  EXPECT_EQ(in.r().gathered[0].mLowestNoteNr, 0);
  EXPECT_EQ(in.r().gathered[0].mHighestNoteNr, 127);
  EXPECT_EQ(in.r().gathered[0].mFoundVoices, (std::set<std::int32_t>{0, 3}));
}

TEST(Import, TextsComeWholeOncePerElement) {
  const std::string xml = Partwise(FirstMeasure(
      // A character reference splits no text: the duration is 12.
      "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1&#50;</duration></note>"
      // A text that begins with a line feed is ignored: the duration stays 0.
      "<note><pitch><step>D</step><octave>4</octave></pitch><duration>\n4</duration></note>"
      "<note><pitch><step>E</step><octave>4</octave></pitch><duration>-4</duration></note>"
      "<note><pitch><step>F</step><octave>4</octave></pitch><duration>4</duration></note>",
      4));
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok);
  EXPECT_EQ(in.r().Notes(), (std::vector<P>{{0, 2880, 60}, {2880, 0, 62}, {2880, 0, 64}, {2880, 960, 65}}));
  EXPECT_EQ(in.r().notes[2].mLengthAsDuration, 0);  // a negative duration counts 0
}

TEST(Import, NotesWithoutDurationPitchOrOfEveryType) {
  const std::string xml = Partwise(FirstMeasure(
      Note("C4", -1) +                                      // no duration
      "<note><duration>1</duration></note>" +               // no pitch, unpitched or rest
      "<note><unpitched><display-step>F</display-step><display-octave>4</display-octave></unpitched>"
      "<duration>1</duration></note>" +
      Note("rest", 1) + Note("G4", 1, "<cue/>") + Note("A4", 1),
      1, "<key><fifths>2</fifths></key>"));
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok);
  // The note without duration has the undefined length and moves nothing;
  // the unpitched F is sharp in D major; the rest moves but is not reported;
  // the cue note takes its time.
  EXPECT_EQ(in.r().Notes(), (std::vector<P>{{0, kMuxmlUndefInt, 60}, {0, 960, 66}, {1920, 960, 67},
                                            {2880, 960, 69}}));
  EXPECT_EQ(in.r().notes[1].mNoteType, 2);
  EXPECT_TRUE(in.r().notes[2].mIsCueNote);
  // The undefined length adds no length fraction.
  EXPECT_EQ(in.r().gathered[0].mFoundBinaryAndTripletNoteLengthsAsDurDiv.size(), 1u);
}

TEST(Import, ChordsAndGraceNotes) {
  const std::string chord = "<chord/>";
  const std::string grace = "<grace/>";
  const std::string xml = Partwise(FirstMeasure(
      Note("C4", 1) + Note("E4", 1, chord) + Note("G4", 1, chord) +
      // Two graces before D4 lie one and two grace lengths before it.
      Note("F5", -1, grace) + Note("E5", -1, grace) + Note("A5", -1, grace + chord) + Note("D4", 2) +
      // A chord after a tie join starts where its first note began.
      Note("B3", 1, "<tie type=\"start\"/>") + Note("B3", 1, "<tie type=\"stop\"/>") + Note("D4", 1, chord)));
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok);
  EXPECT_EQ(in.r().Notes(), (std::vector<P>{{0, 960, 60},
                                            {0, 960, 64},
                                            {0, 960, 67},
                                            {720, 120, 77},
                                            {840, 120, 76},
                                            {840, 120, 81},  // a chord grace at its first note's tick
                                            {960, 1920, 62},
                                            {2880, 1920, 59},
                                            {3840, 960, 62}}));
  // A grace at the start cannot lie before 0.
  const Imported start = ImportXml(Partwise(FirstMeasure(Note("C5", -1, grace) + Note("C4", 1))));
  EXPECT_EQ(start.r().Notes(), (std::vector<P>{{0, 120, 72}, {0, 960, 60}}));
  // A chord grace without a first note before it is placed as a grace.
  const Imported lone = ImportXml(Partwise(FirstMeasure(Note("C5", -1, grace + chord) + Note("C4", 1))));
  EXPECT_EQ(lone.r().Notes(), (std::vector<P>{{0, 120, 72}, {0, 960, 60}}));
}

TEST(Import, TiedChains) {
  struct Case {
    const char* name;
    std::string notes;
    std::vector<P> reported;
    int end;  // the part's end position
  };
  const auto tie = [](const std::string& types) {
    std::string out;
    for (char t : types) out += t == '[' ? "<tie type=\"start\"/>" : (t == ']' ? "<tie type=\"stop\"/>" : "<tie type=\"continue\"/>");
    return out;
  };
  const Case cases[] = {
      {"quarter tied over the bar line",
       Note("C4", 3) + Note("D4", 1, tie("[")) + "</measure><measure>" + Note("D4", 1, tie("]")),
       {{0, 2880, 60}, {2880, 1920, 62}},
       7680},
      {"chain of three", Note("C4", 1, tie("[")) + Note("C4", 1, tie("][")) + Note("C4", 1, tie("]")),
       {{0, 2880, 60}},
       3840},
      {"a chain whose key meets an untied note is reported as it stands",
       Note("C4", 1, tie("[")) + Note("C4", 1) + Note("C4", 1, tie("][")) + Note("C4", 1, tie("[")),
       // the last chain is still open at the part's end
       {{0, 960, 60}, {960, 960, 60}, {1920, 960, 60}, {2880, 960, 60}},
       3840},
      {"a stop without a start is a plain note", Note("C4", 2, tie("]")), {{0, 1920, 60}}, 3840},
      {"continue only counts as no tie", Note("C4", 2, tie("c")) + Note("C4", 2, tie("c")),
       {{0, 1920, 60}, {1920, 1920, 60}},
       3840},
      {"two voices tie the same pitch",
       Note("C4", 2, "<voice>1</voice>" + tie("[")) + "<backup><duration>2</duration></backup>" +
           Note("C4", 2, "<voice>2</voice>" + tie("[")) + Note("C4", 2, "<voice>2</voice>" + tie("]")) +
           "<backup><duration>2</duration></backup>" + Note("C4", 2, "<voice>1</voice>" + tie("]")),
       {{0, 3840, 60}, {0, 3840, 60}},
       3840},
      {"a tied chord: each note stopped by its own",
       Note("C4", 2, tie("[")) + Note("E4", 2, "<chord/>" + tie("[")) + Note("C4", 2, tie("]")) +
           Note("E4", 2, "<chord/>" + tie("]")),
       {{0, 3840, 60}, {0, 3840, 64}},
       3840},
      {"ties written on the first chord note only",
       Note("C4", 2, tie("[")) + Note("E4", 2, "<chord/>") + Note("C4", 2, tie("]")) + Note("E4", 2, "<chord/>"),
       {{0, 3840, 60}, {0, 3840, 64}},
       3840},
      {"a stop in another staff does not match",
       Note("C4", 2, "<staff>1</staff>" + tie("[")) + Note("C4", 2, "<staff>2</staff>" + tie("]")),
       {{1920, 1920, 60}, {0, 1920, 60}},
       3840},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Imported in = ImportXml(Partwise(FirstMeasure(c.notes)));
    ASSERT_TRUE(in.ok) << in.error.description;
    EXPECT_EQ(in.r().Notes(), c.reported);
    EXPECT_EQ(in.r().gathered[0].mPartEndPosAsMidiTicks, c.end);
  }
}

TEST(Import, HeldNotesKeepTheirRecordAndLyrics) {
  const std::string xml = Partwise(FirstMeasure(
      Note("C4", 2, "<tie type=\"start\"/><lyric><text>la</text></lyric><notations><articulations><accent/>"
                    "</articulations></notations>") +
      Note("C4", 2, "<tie type=\"stop\"/>")));
  const Imported in = ImportXml(xml);
  ASSERT_EQ(in.r().notes.size(), 1u);
  const CMuxmlNote& joined = in.r().notes[0];
  EXPECT_TRUE(joined.mAccent.mExists);
  ASSERT_TRUE(joined.mLyricXMLs);
  ASSERT_EQ(joined.mLyricXMLs->size(), 1u);
  EXPECT_EQ(joined.mLyricXMLs->front().StringValue(), "la");
  EXPECT_EQ(joined.mLengthAsDuration, 4);
}

TEST(Import, PartsPairByOrderAndTakeTheirOwnNamesAndInstruments) {
  const std::string partList =
      "<part-list><score-part id=\"P1\"><part-name>One</part-name><score-instrument id=\"P1-I1\">"
      "<instrument-name>Violin</instrument-name><instrument-sound>Strings.Violin</instrument-sound>"
      "</score-instrument></score-part><score-part id=\"P10\"><part-name>Ten</part-name>"
      "<part-abbreviation-display>T.</part-abbreviation-display><score-instrument id=\"P10-I1\">"
      "<instrument-name>Flute</instrument-name><instrument-abbreviation>Fl.</instrument-abbreviation>"
      "</score-instrument></score-part></part-list>";
  const std::string xml = "<score-partwise>" + partList +
                          "<part id=\"P1\">" + FirstMeasure(Note("C4", 4), 1) + "</part>"
                          "<part id=\"P10\">" + FirstMeasure(Note("C4", 4), 2) + "</part>"
                          "<part id=\"P10\">" + FirstMeasure(Note("C4", 4), 4) + "</part>"
                          "<part>" + FirstMeasure(Note("C4", 4), 8) + "</part></score-partwise>";
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok);
  const auto& parts = in.r().parts;
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].mScoreInstruments.size(), 1u);  // never P10's instrument
  EXPECT_TRUE(parts[0].mHasStringsInstrument);
  EXPECT_EQ(parts[0].mScoreInstruments[0].mInstrumentSound, "strings.violin");
  EXPECT_EQ(parts[1].mPartName, "Ten");
  EXPECT_EQ(parts[1].FindBestPartName(), "Ten");
  EXPECT_EQ(parts[1].mPartAbbreviationDisplay, "T.");
  EXPECT_EQ(parts[1].mScoreInstruments[0].mInstrumentAbbreviation, "Fl.");
  EXPECT_EQ(parts[2].mPartName, "Ten");  // names by id
  EXPECT_EQ(parts[3].mID, "");
  EXPECT_TRUE(parts[3].mScoreInstruments.empty());
  // Each part reads its own element: whole notes at 1, 2, 4, 8 divisions.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(in.r().gathered[i].mPartEndPosAsMidiTicks, 3840) << i;
  EXPECT_EQ(in.r().Notes(), (std::vector<P>{{0, 3840, 60}, {0, 1920, 60}, {0, 960, 60}, {0, 480, 60}}));
  EXPECT_EQ(in.r().log.front(), "doc 2");
}

TEST(Import, TimewiseScoresAreRegroupedAsPartwise) {
  const std::string xml =
      "<score-timewise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>A</part-name></score-part>"
      "<score-part id=\"P2\"><part-name>B</part-name></score-part></part-list>"
      "<measure number=\"1\"><part id=\"P1\"><attributes><divisions>1</divisions></attributes>" + Note("C4", 4) +
      "</part><part id=\"P2\"><attributes><divisions>2</divisions></attributes>" + Note("E4", 8) + "</part></measure>"
      "<measure number=\"2\"><part id=\"P1\">" + Note("D4", 4) + "</part><part id=\"P2\">" + Note("F4", 8) +
      "</part></measure></score-timewise>";
  const Imported in = ImportXml(xml);
  ASSERT_TRUE(in.ok) << in.error.description;
  EXPECT_EQ(in.r().log.front(), "doc 2");
  ASSERT_EQ(in.r().parts.size(), 2u);
  EXPECT_EQ(in.r().parts[1].mPartName, "B");
  EXPECT_EQ(in.r().Notes(), (std::vector<P>{{0, 3840, 60}, {3840, 3840, 62}, {0, 3840, 64}, {3840, 3840, 65}}));
  EXPECT_EQ(in.r().measures[3].mNumber, "2");
}

TEST(Import, ExceptionsOfTheCallerStopTheImport) {
  class Thrower : public Recorder {
   public:
    void didEncounterNote(const CMuxmlNote& n) override {
      Recorder::didEncounterNote(n);
      throw std::runtime_error("full");
    }
  };
  auto thrower = std::make_shared<Thrower>();
  MusicXmlParser parser;
  std::vector<MusicXmlAlert> alerts;
  parser.SetAlertPresenter([&](const MusicXmlAlert& a) { alerts.push_back(a); });
  platform::Error error;
  EXPECT_FALSE(parser.parseData(Partwise(FirstMeasure(Note("C4", 1) + Note("D4", 1))), thrower, &error));
  EXPECT_EQ(error.domain, "xml");
  EXPECT_NE(error.description.find("full"), std::string::npos);
  EXPECT_EQ(thrower->notes.size(), 1u);
  EXPECT_EQ(thrower->log.back(), "note 0");  // no document end
  ASSERT_EQ(alerts.size(), 1u);
  // The parser stays usable.
  auto recorder = std::make_shared<Recorder>();
  EXPECT_TRUE(parser.parseData(Partwise(FirstMeasure(Note("C4", 1))), recorder, &error));

  // A presenter that throws stops it the same way.
  MusicXmlParser strict;
  strict.SetAlertPresenter([](const MusicXmlAlert&) { throw std::runtime_error("no alerts"); });
  EXPECT_FALSE(strict.parseData(Partwise("<measure><attributes><divisions>0</divisions></attributes></measure>"),
                                recorder, &error));
}

TEST(Import, DelegatesAreOptionalAndHeldWeakly) {
  // A receiver that wants only notes gets only notes.
  class NotesOnly : public MusicXmlParserDelegate {
   public:
    void didEncounterNote(const CMuxmlNote&) override { ++notes; }
    int notes = 0;
  };
  auto notesOnly = std::make_shared<NotesOnly>();
  MusicXmlParser parser;
  EXPECT_TRUE(parser.parseData(Partwise(FirstMeasure(Note("C4", 1) + Note("D4", 1))), notesOnly, nullptr));
  EXPECT_EQ(notesOnly->notes, 2);
  EXPECT_EQ(parser.GetMusicXmlParserDelegate(), notesOnly);
  // No receiver at all.
  EXPECT_TRUE(parser.parseData(Partwise(FirstMeasure(Note("C4", 1))), nullptr, nullptr));
  EXPECT_EQ(parser.GetMusicXmlParserDelegate(), nullptr);
  EXPECT_EQ(parser.MidiTicksPerQuarter(), 960);
  EXPECT_FALSE(parser.Settings().ImportCueNotes);
}

TEST(Import, BothEventPassesSendTheSameEvents) {
  const std::string xml = Partwise(FirstMeasure(Note("C4", 1, "<tie type=\"start\"/>") +
                                                Note("C4", 1, "<tie type=\"stop\"/>") +
                                                "<direction><sound tempo=\"60\"/></direction>" + Note("E4", 2)));
  const Imported walked = ImportXml(xml);
  const Imported parsed = ImportXml(xml, [](MusicXmlParser& p) { p.SetEventPassWalksTree(false); });
  EXPECT_EQ(walked.r().log, parsed.r().log);
  EXPECT_EQ(walked.r().Notes(), parsed.r().Notes());
}

}  // namespace
}  // namespace musicxml_test

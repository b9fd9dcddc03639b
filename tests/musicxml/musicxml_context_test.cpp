// The import state's conversions and moves, the XPath lookups and the list
// of pending ties.
#include <string>

#include <gtest/gtest.h>

#include "tessaloom/musicxml/musicxml_context.h"
#include "tessaloom/musicxml/positioned_xml_element.h"
#include "tessaloom/musicxml/tie_pending.h"
#include "tessaloom/musicxml/xpath_values.h"

namespace tessaloom {
namespace {

// Exercises the import state, the XPath lookups and the tie list one at a time, without running a
// parser. Each test fills public fields or loads a short XML text, makes the calls, and compares
// the returned values and the fields they left behind. Where several steps share one object, later
// expectations build on earlier ones, so the order of statements within a test matters. The tie
// tests follow the path of a held note: a start opens an entry, continues lengthen it, and a stop
// removes it or the joined note takes over its content.
TEST(MusicXmlContext, DurationsToTicks) {
  struct Case {
    int ticks;
    long long divisions;  // widened with its sign
    int duration;
    int expected;
  };
  // Ticks are ticks per quarter times duration over divisions, with the fraction cut: 960 * 3 / 2
  // = 1440 and 960 * 1 / 7 = 137. An undefined duration passes through as undefined, but a zero
  // tick resolution or zero divisions comes first and gives 0. A negative resolution gives 0 as
  // well, not -10.
  const Case cases[] = {
      {960, 2, 3, 1440},
      {960, 3, 1, 320},
      {960, 7, 1, 137},
      // 64-bit arithmetic: a whole note at a million divisions per quarter.
      {960, 1000000, 4000000, 3840},
      {960, 1, 2147483647, 2147483647},  // clamped
      {960, 2, kMuxmlUndefInt, kMuxmlUndefInt},
      {0, 2, kMuxmlUndefInt, 0},
      {960, 0, kMuxmlUndefInt, 0},
      {-5, 2, 4, 0},
      {960, 0, 4, 0},
      {960, -4, 4, 0},  // a negative count is a huge divisor
  };
  for (const Case& c : cases) {
    MusicXmlContext context(c.ticks);
    // The cast turns -4 into 2^64 - 4, so 960 * 4 divided by it comes to 0.
    context.CurrentDivisionsPQN = static_cast<std::uint64_t>(c.divisions);
    EXPECT_EQ(context.ConvertMuxmlDurationToMidiTicks(c.duration), c.expected)
        << c.ticks << " " << c.divisions << " " << c.duration;
  }
}

TEST(MusicXmlContext, DynamicsToVelocities) {
  const MusicXmlContext context(960);
  // 100 percent stands for velocity 90, and the product is cut: 141 gives 126.9 and so 126, while
  // 142 gives 127.8 and so 127, the ceiling. A note-on never falls below 1, because MIDI reads a
  // note-on with velocity 0 as a note-off. The unset value -1 gives 255, outside the MIDI range.
  const std::pair<int, int> on[] = {{0, 1}, {1, 1}, {2, 1}, {100, 90}, {141, 126}, {142, 127}, {-1, 255},
                                    {INT32_MAX, 127}};
  for (const auto& [percent, velocity] : on) {
    EXPECT_EQ(context.ConvertMuxmlDynamicsToMidiVelocity(percent), velocity) << percent;
  }
  // Release velocities have no floor of 1, so 0 and 1 percent both give 0.
  const std::pair<int, int> off[] = {{0, 0}, {1, 0}, {100, 90}, {142, 127}, {-1, 255}, {INT32_MAX, 127}};
  for (const auto& [percent, velocity] : off) {
    EXPECT_EQ(context.ConvertMuxmlDynamicsToMidiRelVelocity(percent), velocity) << percent;
  }
}

TEST(MusicXmlContext, AdvancesAndResets) {
  MusicXmlContext context(960);
  context.CurrentPosAsMidiTicks = 1000;
  context.CurrentBarStartAsMidiTicks = 800;
  // This move may pass the bar start at 800 and stops only at tick 0: 1000 - 5000 would be -4000.
  context.AdvanceCurrentPosEvenBeforeBarStartByMidiTicks(-5000, -3);
  EXPECT_EQ(context.CurrentPosAsMidiTicks, 0);
  EXPECT_EQ(context.LastPosAsMidiTicks, 1000);
  EXPECT_EQ(context.CurrentPosInBarAsDuration, -3);  // signed
  context.CurrentPosAsMidiTicks = 1000;
  // The plain move stops at the bar start, 800. The duration count inside the bar is not held back
  // in either move, so it goes from -3 to -6.
  context.AdvanceCurrentPosByMidiTicks(-5000, -3);
  EXPECT_EQ(context.CurrentPosAsMidiTicks, 800);
  EXPECT_EQ(context.CurrentPosInBarAsDuration, -6);
  // 800 plus INT32_MAX does not fit in 32 bits, so the position stays at the largest value, and
  // the maximum follows it.
  context.AdvanceCurrentPosByMidiTicks(INT32_MAX, 0);
  EXPECT_EQ(context.CurrentPosAsMidiTicks, INT32_MAX);
  EXPECT_EQ(context.MaxCurrentPosAsMidiTicks, INT32_MAX);

  context.CurrentPartMeasuresXMLIx = 5;
  context.CurrentDivisionsPQN = 7;
  // The fields are first set away from their defaults so that the reset shows. It clears what
  // belongs to one part and keeps the tick resolution, which holds for the whole import.
  context.resetCurrentPartMembers();
  EXPECT_EQ(context.TicksPerQuarter, 960);
  EXPECT_EQ(context.CurrentPosAsMidiTicks, 0);
  EXPECT_EQ(context.CurrentPartMeasuresXMLIx, -1);
  EXPECT_EQ(context.CurrentDivisionsPQN, 1u);
  EXPECT_EQ(MusicXmlContext().TicksPerQuarter, 0);
}

TEST(MusicXmlContext, ElementsAtTheIndicesAndDivisionsFromTheTree) {
  // The first measure nests its divisions in attributes and has no number there; the second has
  // them as a direct child. Both must be found from the element given.
  const platform::XmlLoadResult doc = platform::LoadXmlDocument(
      "<part><measure><attributes><divisions>abc</divisions></attributes></measure>"
      "<measure><divisions>-4</divisions></measure></part>");
  MusicXmlContext context(960);
  context.CurrentPartMeasuresXMLs = XPathQuery(".//measure").Nodes(doc.document.Root());
  // With two measures the valid indices are 0 and 1, so these two lie just outside on either side
  // and must give an empty element.
  for (const int ix : {-1, 2}) {
    context.CurrentPartMeasuresXMLIx = ix;
    EXPECT_FALSE(context.CurrentPartMeasureXML()) << ix;
  }
  context.CurrentPartMeasuresXMLIx = 1;
  ASSERT_TRUE(context.CurrentPartMeasureXML());
  EXPECT_FALSE(context.CurrentPartMeasureNoteXMLs());
  context.UpdateCurrentDivisionsPQNFromXmlElement(context.CurrentPartMeasureXML());
  EXPECT_EQ(context.CurrentDivisionsPQN, static_cast<std::uint64_t>(-4LL));
  // The first divisions below the element decides; no number reads as 0.
  context.UpdateCurrentDivisionsPQNFromXmlElement(doc.document.Root());
  EXPECT_EQ(context.CurrentDivisionsPQN, 0u);
  // A value other than 0 and 1 shows that an empty element leaves the divisions alone.
  context.CurrentDivisionsPQN = 3;
  context.UpdateCurrentDivisionsPQNFromXmlElement(XmlNode());
  EXPECT_EQ(context.CurrentDivisionsPQN, 3u);
}

TEST(XPathValues, FirstMatchOrTheDefault) {
  const platform::XmlLoadResult doc = platform::LoadXmlDocument(
      "<n a=\"Strings.Violin\"><d>12abc</d><d>7</d><w>abc</w><f>-2.5</f></n>");
  const XmlNode n = doc.document.Root();
  // Two elements match; the first in document order decides, and its leading digits give 12.
  EXPECT_EQ(IntValueForXPath(n, ".//d", -1), 12);
  EXPECT_EQ(IntValueForXPath(n, ".//w", -1), 0);  // no number: 0, not the default
  EXPECT_EQ(IntValueForXPath(n, ".//missing", -1), -1);
  EXPECT_EQ(IntValueForXPath(n, ".//d[", -1), -1);  // syntax error: the default
  EXPECT_DOUBLE_EQ(DoubleValueForXPath(n, ".//f", 0.0), -2.5);
  EXPECT_EQ(StringValueForXPath(n, "@a", "x"), "Strings.Violin");
  EXPECT_EQ(LowercaseStringValueForXPath(n, "@a", "x"), "strings.violin");
  // Only text found in the document is lowercased; the default comes back as it was passed.
  EXPECT_EQ(LowercaseStringValueForXPath(n, "@b", "Default"), "Default");
  EXPECT_EQ(NSStringValueForXPath(n, ".//w", std::nullopt), "abc");
  // With no default, a missing element stays distinguishable from one with empty text.
  EXPECT_FALSE(NSStringValueForXPath(n, ".//z", std::nullopt).has_value());
  EXPECT_TRUE(XPathExists(n, ".//d"));
  EXPECT_FALSE(XPathExists(n, ".//z"));
  EXPECT_TRUE(XMLElementForXPath(n, "@a"));  // an attribute node too
  EXPECT_FALSE(XMLElementForXPath(XmlNode(), ".//d"));
  EXPECT_EQ(StringValueForXPath(XmlNode(), ".//d", "dflt"), "dflt");

  const CPositionedXMLElement empty;
  EXPECT_EQ(empty.PositionAsMidiTicks(), kMuxmlUndefInt);
  EXPECT_EQ(empty.CurrentDivisions(), 0);
  EXPECT_FALSE(empty.XMLElement());
}

// The octave is fixed at 4 and the tick length stays unset, since the tie list is handed ticks
// separately and reads only the duration from the note.
CMuxmlNote TieNote(int step, float alteration, int voice, int staff = 1, int duration = 1) {
  CMuxmlNote n;
  n.mPitch = {step, alteration, 4};
  n.mVoice = voice;
  n.mStaff = staff;
  n.mLengthAsDuration = duration;
  return n;
}

TEST(TiePending, KeysStartsStopsAndOrder) {
  CTiePendingInfos ties;
  const CMuxmlNote c1 = TieNote(TMuxmlEnum_Step::C, 1.0f, 1);
  ties.StartEncounteredFor(c1, 960, 0);
  // Alteration 1 and 1.0 are the same key; 0 is another; so is another voice.
  EXPECT_NE(ties.PendingDurationFor(TieNote(TMuxmlEnum_Step::C, 1.0f, 1)), ties.end());
  EXPECT_EQ(ties.PendingDurationFor(TieNote(TMuxmlEnum_Step::C, 0.0f, 1)), ties.end());
  EXPECT_EQ(ties.PendingDurationFor(TieNote(TMuxmlEnum_Step::C, 1.0f, 2)), ties.end());
  EXPECT_EQ(ties.PendingDurationFor(TieNote(TMuxmlEnum_Step::C, 1.0f, 1, 2)), ties.end());
  // Without an open entry for its key, a continue reports false and adds nothing; the size of 3
  // checked below relies on that.
  EXPECT_FALSE(ties.ContinueEncounteredFor(TieNote(TMuxmlEnum_Step::D, 0.0f, 1), 960));
  EXPECT_TRUE(ties.ContinueEncounteredFor(TieNote(TMuxmlEnum_Step::C, 1.0f, 1, 1, 2), 1920));
  ties.StartEncounteredFor(TieNote(TMuxmlEnum_Step::E, 0.0f, 1), 480, 100);
  ties.StartEncounteredFor(c1, 960, 5000);  // a second entry of the same key, behind
  ASSERT_EQ(ties.size(), 3u);
  // Two entries now share this key, and the lookup gives the earlier one. It holds 960 + 1920 =
  // 2880 ticks and a duration of 1 + 2 = 3; the later start did not merge into it.
  const auto first = ties.PendingDurationFor(c1);
  EXPECT_EQ(first->mPendingMidiTicks, 2880);
  EXPECT_EQ(first->mPendingDuration, 3);
  EXPECT_EQ(first->mNotes.size(), 2u);
  EXPECT_EQ(first->mStartPositionAsMidiTicks, 0);
  // A stop removes just the first entry with the key. The E entry and the second C entry keep
  // their order.
  ties.StopEncounteredFor(c1);
  ASSERT_EQ(ties.size(), 2u);
  EXPECT_EQ(ties[0].mTieStep, TMuxmlEnum_Step::E);
  EXPECT_EQ(ties[1].mStartPositionAsMidiTicks, 5000);
  ties.StopEncounteredFor(TieNote(TMuxmlEnum_Step::G, 0.0f, 1));  // no match: nothing
  EXPECT_EQ(ties.size(), 2u);
}

TEST(TiePending, TheJoinedNoteTakesTheFirstHeldRecordAndItsLyrics) {
  const platform::XmlLoadResult doc = platform::LoadXmlDocument(
      "<m><note><lyric><text>A</text></lyric></note><note><lyric><text>B</text></lyric></note><note/></m>");
  const std::vector<XmlNode> elements = XPathQuery(".//note").Nodes(doc.document.Root());
  CMuxmlNote first = TieNote(TMuxmlEnum_Step::C, 0.0f, 1);
  first.mNoteXML = elements[0];
  first.mLyricXMLs = std::make_shared<std::vector<XmlNode>>(XPathQuery(".//lyric").Nodes(elements[0]));
  first.mGraphicalNoteType.mValue = TMuxmlEnum_NoteTypeValue::Quarter;
  first.mAccent.mExists = true;
  CMuxmlNote middle = first;
  middle.mNoteXML = elements[1];
  // Copying the note also copied the shared pointer, so the middle note needs a list of its own,
  // or both would hold the same lyrics.
  middle.mLyricXMLs = std::make_shared<std::vector<XmlNode>>(XPathQuery(".//lyric").Nodes(elements[1]));
  CTiePendingInfos ties;
  ties.StartEncounteredFor(first, 960, 0);
  ties.ContinueEncounteredFor(middle, 960);

  CMuxmlNote last = TieNote(TMuxmlEnum_Step::C, 0.0f, 1);
  last.mNoteXML = elements[2];
  last.mLyricXMLs = std::make_shared<std::vector<XmlNode>>();
  // The stopping note arrives with the joined length already set, 3 * 960 = 2880 ticks, and the
  // transfer must not alter it.
  last.mPositionAsMidiTicks = 0;
  last.mLengthAsMidiTicks = 2880;
  last.mLengthAsDuration = 3;
  last.mGraphicalNoteType.mValue = TMuxmlEnum_NoteTypeValue::Half;
  // The XML element and the accent come from the first held note, while the lengths and the
  // graphical type stay those of the stopping note: Half, not Quarter.
  ties.front().TransferRelevantObjectsToLastNote(last);
  EXPECT_EQ(last.mNoteXML, elements[0]);
  EXPECT_TRUE(last.mAccent.mExists);
  EXPECT_EQ(last.mLengthAsMidiTicks, 2880);
  EXPECT_EQ(last.mLengthAsDuration, 3);
  EXPECT_EQ(last.mGraphicalNoteType.mValue, TMuxmlEnum_NoteTypeValue::Half);
  // The held lyrics: A under the stopping note, B under the first note and
  // in its lyric list (which the record now shares).
  EXPECT_EQ(elements[2].StringValue(), "A");
  // An element's string value joins all text below it, so "AB" shows that the first note kept its
  // own lyric and gained B behind it.
  EXPECT_EQ(elements[0].StringValue(), "AB");
  ASSERT_TRUE(last.mLyricXMLs);
  ASSERT_EQ(last.mLyricXMLs->size(), 2u);
  EXPECT_EQ(last.mLyricXMLs->back().StringValue(), "B");
}

}  // namespace
}  // namespace tessaloom

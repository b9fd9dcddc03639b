/*
 * Turns the parser events inside one MusicXML measure into positioned reports on time, key, clef,
 * transposition, direction, tempo and the measure itself. Opening an element resets the matching
 * Encountered object, its children's text fills that object, and closing the element stamps it
 * with the current tick position, stores it in the shared context and sends it. Notes and sounds
 * go to child delegates. The events run alongside an XML tree of the same measure, which is
 * queried for facts whose events have not arrived yet. Each measure's end position becomes the
 * next one's start, so measures must be handled in order.
 */
#include "tessaloom/musicxml/measure_delegate.h"

#include <algorithm>
#include <cmath>

#include "tessaloom/musicxml/note_delegate.h"
#include "tessaloom/musicxml/xpath_values.h"
#include "tessaloom/platform/xml_events.h"
#include "tessaloom/theory/framework_shell.h"

namespace tessaloom {
namespace {

// Code of the error a `divisions` value below 1 raises, in the XML domain.
constexpr int kDivisionsErrorCode = 1;

// Filters out values below 1 before the cast to unsigned: "-2" gives 0 rather than wrapping round
// to a huge count.
std::uint64_t CountOrZero(std::string_view text) {
  const std::int32_t v = MuxmlIntOfText(text);
  return v >= 1 ? static_cast<std::uint64_t>(v) : 0;
}

}  // namespace

// ---------------------------------------------------------------- start

void XMLParserDelegate_RecursiveMuxml_Measure::didStartMyElement(MusicXmlEventParser&, std::string_view elementName,
                                                                 const TMuxmlAttributeDict& attributes) {
  EncounteredMeasure = CMuxmlMeasure();
  Context().CurrentMeasure = CMuxmlMeasure();
  encounteredMeasureStart(attributes);
  currentElementName.assign(elementName);
  // The measure's own name goes on the parent list because foundCharacters reads duration and
  // attribute text only while "measure" is on it.
  currentElementParentNames.push_back(currentElementName);
}

// Moves the context on to the next measure. The index advances first, because the first-bar test
// compares it with 0 and the node lists below must come from the new measure. The position is not
// reset: the bar starts where encounteredMeasureEnd left the previous one.
void XMLParserDelegate_RecursiveMuxml_Measure::encounteredMeasureStart(const TMuxmlAttributeDict& attributes) {
  static const XPathQuery kNote(".//note");
  static const XPathQuery kDirection(".//direction");
  MusicXmlContext& context = Context();
  // Stops at INT32_MAX instead of overflowing, which would be undefined for a signed integer.
  if (context.CurrentPartMeasuresXMLIx < INT32_MAX) ++context.CurrentPartMeasuresXMLIx;
  const platform::XmlNode measure = context.CurrentPartMeasureXML();
  context.CurrentPartMeasureNotesXMLIx = -1;
  context.CurrentPartMeasureNotesXMLs = kNote.Nodes(measure);
  // -1 stands before the first node, so the increment in encounteredDirection lands on 0 for the
  // first direction of the bar.
  context.CurrentPartMeasureDirectionsXMLIx = -1;
  context.CurrentPartMeasureDirectionsXMLs = kDirection.Nodes(measure);
  _encounteredMeasureStart_detectIncompleteFirstBar();
  context.CurrentBarStartAsMidiTicks = context.CurrentPosAsMidiTicks;
  // The shift of an incomplete first bar holds in that bar only.
  context.CurrentPosInBarAsDuration =
      context.CurrentPartMeasuresXMLIx == 0 ? context.ShiftNotePosInIncompleteFirstBarAsDuration : 0;
  EncounteredMeasure.mPositionAsMidiTicks = context.CurrentBarStartAsMidiTicks;
  EncounteredMeasure.ReadFromAttributes(attributes);
  context.GraceRunLeft = -1;
  SendMeasureStart(EncounteredMeasure.mPositionAsMidiTicks);
}

// Works out how far a pickup bar falls short of a full one, in divisions. With 2 divisions per
// quarter in 4/4 the bar is 8 long; a single quarter note gives content 2 and a shift of 6. An
// overfull bar gives 0. The value is computed for the measure at index 0 only, and the subtraction
// is done in 64 bits so it cannot overflow before the clamp.
void XMLParserDelegate_RecursiveMuxml_Measure::_encounteredMeasureStart_detectIncompleteFirstBar() {
  MusicXmlContext& context = Context();
  if (context.CurrentPartMeasuresXMLIx != 0) return;
  const std::int64_t content = _findMaxPosInCurrentPartMeasureAsDuration();
  const std::int64_t bar = _encounteredMeasureStart_detectIncompleteFirstBar_barLengthOfFirstSignTimeAsDuration();
  const std::int64_t shift = bar - content;
  context.ShiftNotePosInIncompleteFirstBarAsDuration = shift < 0 ? 0 : MuxmlClampToInt32(shift);
}

// Walks the direct children of the measure with a running cursor in divisions and returns where
// that cursor ends up: notes and forwards add, backups subtract. Two voices of 8 divisions with a
// backup between them give 8 - 8 + 8 = 8, not 16.
std::int32_t XMLParserDelegate_RecursiveMuxml_Measure::_findMaxPosInCurrentPartMeasureAsDuration() const {
  // The first child element named `name`, or the null node.
  const auto child_named = [](const platform::XmlNode& parent, std::string_view name) {
    platform::XmlNode c = parent.FirstChildElement();
    while (c && !c.HasName(name)) c = c.NextSiblingElement();
    return c;
  };
  // An element without a duration child, such as a grace note, counts as 0 and leaves the cursor
  // in place.
  const auto duration_of = [&](const platform::XmlNode& element) -> std::int64_t {
    const platform::XmlNode duration = child_named(element, "duration");
    return duration ? MuxmlIntOfText(duration.StringValue()) : 0;
  };
  const platform::XmlNode measure = Context().CurrentPartMeasureXML();
  std::int64_t sum = 0;
  for (platform::XmlNode child = measure.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (child.HasName("note")) {
      // A note marked as chord sounds together with the note before it, so adding its duration
      // would count the same time twice.
      if (!child_named(child, "chord")) sum += duration_of(child);
    } else if (child.HasName("backup")) {
      sum -= duration_of(child);
    } else if (child.HasName("forward")) {
      sum += duration_of(child);
    }
  }
  return MuxmlClampToInt32(sum);
}

// Returns the length of a full bar in divisions, or 0 if no usable time signature is found. With 2
// divisions per quarter, 3/4 gives 2 * 4 * 3 / 4 = 6, and 6/8 gives 2 * 4 * 6 / 8 = 6 as well.
std::int32_t XMLParserDelegate_RecursiveMuxml_Measure::_encounteredMeasureStart_detectIncompleteFirstBar_barLengthOfFirstSignTimeAsDuration() {
  // Unlike the ".//" queries elsewhere, a path starting with "//" searches from the document root,
  // so the match need not lie within this measure.
  static const XPathQuery kFirstTime("//time");
  MusicXmlContext& context = Context();
  const platform::XmlNode measure = context.CurrentPartMeasureXML();
  // The divisions are taken from the tree because this runs at the start of the measure, before
  // the events of its attributes have come in.
  context.UpdateCurrentDivisionsPQNFromXmlElement(measure);
  CMuxmlSignTime time;
  time.Reset();
  const platform::XmlNode first = kFirstTime.First(measure);
  for (platform::XmlNode child = first.FirstChildElement(); child; child = child.NextSiblingElement()) {
    time.SetElementFromString(child.Name(), child.StringValue());
  }
  // Also keeps the division below from dividing by zero.
  if (time.mNomAkaBeats < 1 || time.mDenomAkaBeatTypeAsInt < 1) return 0;
  const double divisions = static_cast<double>(context.CurrentDivisionsPQN);
  return MuxmlTruncToInt32(divisions * 4.0 * time.mNomAkaBeats / time.mDenomAkaBeatTypeAsInt);
}

// Routes an opening element by name. Notes and sounds get their own delegate, and a few names only
// set a flag or trigger a report. Names outside those cases go on the parent list, which is what
// later lets ReadAttributeText tell which group a child belongs to.
void XMLParserDelegate_RecursiveMuxml_Measure::didStartElement(MusicXmlEventParser& parser,
                                                               std::string_view elementName,
                                                               const TMuxmlAttributeDict& attributes) {
  MusicXmlContext& context = Context();
  currentAttributes.Assign(attributes);
  currentElementName.assign(elementName);
  if (elementName == "note") {
    ChildDelegate = &createAndSetAsDelegateForParser<XMLParserDelegate_RecursiveMuxml_Note>(
        parser, elementName, attributes, this, RootDelegate);
  } else if (elementName == "sound") {
    ChildDelegate = &createAndSetAsDelegateForParser<XMLParserDelegate_RecursiveMuxml_Sound>(
        parser, elementName, attributes, this, RootDelegate);
  } else if (elementName == "forward") {
    context.InXMLElementForward = true;
  } else if (elementName == "backup") {
    context.InXMLElementBackup = true;
  } else if (elementName == "senza-misura") {
    // The object was reset when the enclosing time element opened, so the flag set here lasts
    // until encounteredSignTime sends it.
    EncounteredSignTime.mSenzaMisura = true;
  } else if (elementName == "direction") {
    // Reported on opening, since the content comes from the tree; the position is therefore the
    // one in force where the direction begins.
    encounteredDirection();
  } else {
    currentElementParentNames.push_back(currentElementName);
  }
  // The start-of-element work of the text table (resets, attributes).
  XMLParserDelegate_RecursiveMuxml_Measure::foundCharacters(parser, {});
}

// ---------------------------------------------------------------- text

void XMLParserDelegate_RecursiveMuxml_Measure::foundCharacters(MusicXmlEventParser& parser, std::string_view text) {
  if (!TakeText(text)) return;
  if (currentElementName == "measure") return;
  if (!ParentNamesHold("measure")) {
    if (ParentDelegate != nullptr) ParentDelegate->foundCharacters(parser, text);
    return;
  }
  if (ParentNamesHold("attributes")) {
    ReadAttributeText(parser, text);
    return;
  }
  if (currentElementName != "duration") return;
  MusicXmlContext& context = Context();
  std::int32_t d = MuxmlIntOfText(text);
  // A negative duration counts as 0, so a backup can never move forwards nor a forward backwards.
  if (d < 1) d = 0;
  const std::int32_t t = context.ConvertMuxmlDurationToMidiTicks(d);
  if (context.InXMLElementBackup) {
    // Ticks and divisions are passed with the same sign, so the absolute position and the position
    // in the bar move together.
    context.AdvanceCurrentPosByMidiTicks(-t, -d);
  } else if (context.InXMLElementForward) {
    context.AdvanceCurrentPosByMidiTicks(t, d);
  }
}

// Stores the number of divisions per quarter note in both the measure and the context. A value
// below 1 reports a parse error, yet the function carries on and stores 0 in both places.
void XMLParserDelegate_RecursiveMuxml_Measure::ReadDivisions(MusicXmlEventParser& parser, std::string_view text) {
  // The call made when the element opens carries empty text; without this return it could be taken
  // for a bad value and raise the error.
  if (text.empty()) return;
  const std::int32_t v = MuxmlIntOfText(text);
  if (v < 1) {
    platform::Error error;
    error.domain = platform::kXmlErrorDomain;
    error.code = kDivisionsErrorCode;
    error.description = TessaloomLocalizedString("MusicXML File contains zero or negative value for \u201Cdivisions\u201D");
    parseErrorOccurred(parser, error);
  }
  EncounteredMeasure.mDivisions = v >= 1 ? static_cast<std::uint64_t>(v) : 0;
  Context().CurrentDivisionsPQN = EncounteredMeasure.mDivisions;
}

// Runs both when an element opens, with empty text, and when its text arrives. For key, time, clef
// and transpose it starts a fresh object from the attributes, so nothing carries over from an
// earlier one; the branches for their children then fill in single fields.
void XMLParserDelegate_RecursiveMuxml_Measure::ReadAttributeText(MusicXmlEventParser& parser, std::string_view text) {
  // This is a view into the member string, so currentElementName must not be reassigned while the
  // branches below still compare against it.
  const std::string_view name = currentElementName;
  const bool inKey = ParentNamesHold("key");
  const bool inTime = ParentNamesHold("time");
  const bool inClef = ParentNamesHold("clef");
  const bool inTranspose = ParentNamesHold("transpose");
  if (name == "divisions") {
    ReadDivisions(parser, text);
  } else if (name == "key") {
    EncounteredSignKey = CMuxmlSignKey();
    EncounteredSignKey.ReadFromAttributes(currentAttributes);
  } else if (inKey && name == "fifths") {
    EncounteredSignKey.mFifths = MuxmlIntOfText(text);
  } else if (inKey && name == "mode") {
    EncounteredSignKey.mMode = TMuxmlEnum_SignKeyMode::FromNSString(text);
  } else if (name == "time") {
    EncounteredSignTime.Reset();
    EncounteredSignTime.ReadFromAttributes(currentAttributes);
  } else if (inTime) {
    // Takes whatever else stands below time. The branch for time itself has to come first: its
    // name is already on the parent list when its opening is handled, so this one would match too
    // and the reset would be skipped.
    EncounteredSignTime.SetElementFromString(name, text);
  } else if (name == "staves") {
    EncounteredMeasure.mStaves = CountOrZero(text);
  } else if (name == "part-symbol") {
    // Not read.
  } else if (name == "instruments") {
    EncounteredMeasure.mInstruments = CountOrZero(text);
  } else if (name == "clef") {
    EncounteredClef = CMuxmlClef();
    EncounteredClef.ReadFromAttributes(currentAttributes);
  } else if (inClef && name == "sign") {
    EncounteredClef.mSign = TMuxmlEnum_ClefSign::FromNSString(text);
  } else if (inClef && name == "line") {
    EncounteredClef.mStaffLine = MuxmlIntOfText(text);
  } else if (inClef && name == "clef-octave-change") {
    EncounteredClef.mClefOctaveChange = MuxmlIntOfText(text);
  } else if (name == "transpose") {
    EncounteredTranspose = CMuxmlTranspose();
    EncounteredTranspose.ReadFromAttributes(currentAttributes);
  } else if (inTranspose && name == "diatonic") {
    EncounteredTranspose.mDiatonic = MuxmlIntOfText(text);
  } else if (inTranspose && name == "chromatic") {
    // Rounds to whole semitones, with halves going away from zero: "-1.5" becomes -2.
    EncounteredTranspose.mChromatic = std::round(MuxmlFloatOfText(text));
  } else if (inTranspose && name == "octave-change") {
    EncounteredTranspose.mOctaveChange = MuxmlIntOfText(text);
  } else if (inTranspose && name == "double") {
    // The element's presence is the value, so its text is not looked at.
    EncounteredTranspose.mDouble = true;
  }
}

// ---------------------------------------------------------------- end

void XMLParserDelegate_RecursiveMuxml_Measure::didEndElement(MusicXmlEventParser& parser, std::string_view elementName) {
  if (elementName == MyRecursiveTreeStartsAtElementName) {
    encounteredMeasureEnd();
    didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
    setParserDelegateToParentDelegateAndReleaseSelf(elementName, parser);
    return;
  }
  MusicXmlContext& context = Context();
  if (elementName == "time") {
    encounteredSignTime();
  } else if (elementName == "key") {
    encounteredSignKey();
  } else if (elementName == "clef") {
    encounteredClef();
  } else if (elementName == "transpose") {
    encounteredTranspose();
  } else if (elementName == "forward") {
    // Clearing the flag on closing keeps a later duration from being taken as a move.
    context.InXMLElementForward = false;
  } else if (elementName == "backup") {
    context.InXMLElementBackup = false;
  }
  didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
}

// Sets the bar's end from the time signature rather than from its content: at 1000 ticks per
// quarter a 4/4 bar ends 4000 ticks after its start, even if its notes fill less or more. The
// position is then forced to that end, which encounteredMeasureStart takes as the next bar's
// start.
void XMLParserDelegate_RecursiveMuxml_Measure::encounteredMeasureEnd() {
  static const XPathQuery kBarline(".//barline");
  MusicXmlContext& context = Context();
  const std::int32_t beats = context.CurrentSignTime.mNomAkaBeats;
  const std::int32_t beatType = context.CurrentSignTime.mDenomAkaBeatTypeAsInt;
  std::int64_t end = 0;
  if (beats < 1 || beatType < 1) {
    // Without a usable time signature the bar lasts as far as the furthest position reached, and
    // at least to its own start.
    end = std::max(context.CurrentBarStartAsMidiTicks, context.MaxCurrentPosAsMidiTicks);
  } else {
    // Truncated per beat: with 1000 ticks per quarter a 3/3 bar is 3 × 1333.
    const std::int32_t ticksPerBeat = MuxmlTruncToInt32(context.TicksPerQuarter * 4.0 / beatType);
    // Multiplied in 64 bits, so a very large beat count is clamped below instead of overflowing.
    end = context.CurrentBarStartAsMidiTicks + static_cast<std::int64_t>(beats) * ticksPerBeat;
  }
  const std::int32_t barEnd = std::max(context.CurrentBarStartAsMidiTicks, MuxmlClampToInt32(end));
  context.CurrentPosAsMidiTicks = barEnd;
  context.CurrentPosInBarAsDuration = 0;
  EncounteredMeasure.mEndPositionAsMidiTicks = barEnd;
  // This copy is made before the measure's node and barlines are filled in below, so those two
  // reach the receiver of the report but not the context.
  context.CurrentMeasure = EncounteredMeasure;

  CPositionedInfo<std::int32_t>& staves = context.mCurrentPartGatheredInfo.mPositionedStaves;
  const std::int32_t staffCount = static_cast<std::int32_t>(EncounteredMeasure.mStaves);
  // Adds an entry only when the count differs from the last one: measures with 1, 1 and 2 staves
  // give two entries, at the first and third measure.
  if (staves.empty() || staves.back().second != staffCount) {
    staves.emplace_back(EncounteredMeasure.mPositionAsMidiTicks, staffCount);
  }
  const platform::XmlNode measure = context.CurrentPartMeasureXML();
  EncounteredMeasure.mMeasureXML = measure;
  EncounteredMeasure.mBarlineXMLs = kBarline.Nodes(measure);
  Send(&MusicXmlParserDelegate::didEncounterMeasureEnd, EncounteredMeasure);
}

// ---------------------------------------------------------------- reports

void XMLParserDelegate_RecursiveMuxml_Measure::encounteredSignTime() {
  MusicXmlContext& context = Context();
  EncounteredSignTime.mPositionAsMidiTicks = context.CurrentPosAsMidiTicks;
  context.CurrentSignTime = EncounteredSignTime;
  Send(&MusicXmlParserDelegate::didEncounterSignTime, EncounteredSignTime);
}

// Attaches the transposition that applies to the key. One already read takes precedence, and the
// tree is searched only while there is none. If neither exists, the key keeps the value it got
// when the element opened.
void XMLParserDelegate_RecursiveMuxml_Measure::encounteredSignKey() {
  static const XPathQuery kTranspose(".//attributes//transpose");
  MusicXmlContext& context = Context();
  EncounteredSignKey.mPositionAsMidiTicks = context.CurrentPosAsMidiTicks;
  if (context.CurrentTranspose.mHasBeenReadFromXML) {
    EncounteredSignKey.mPartTransposeAtSignKey = context.CurrentTranspose;
  } else if (const platform::XmlNode transpose = kTranspose.First(context.CurrentPartMeasureXML())) {
    // A transposition written later in the same attributes counts already.
    EncounteredSignKey.mPartTransposeAtSignKey.ReadFromXMLElement(transpose);
  }
  context.CurrentSignKey = EncounteredSignKey;
  Send(&MusicXmlParserDelegate::didEncounterSignKey, EncounteredSignKey);
}

void XMLParserDelegate_RecursiveMuxml_Measure::encounteredClef() {
  static const XPathQuery kStaffDetails(".//staff-details");
  MusicXmlContext& context = Context();
  EncounteredClef.mPositionAsMidiTicks = context.CurrentPosAsMidiTicks;
  // Takes the first staff-details element found anywhere in the measure, whichever clef is being
  // closed.
  EncounteredClef.mStaffDetailsXML = kStaffDetails.First(context.CurrentPartMeasureXML());
  context.CurrentClef = EncounteredClef;
  context.mCurrentPartGatheredInfo.mClefs.push_back(EncounteredClef);
  Send(&MusicXmlParserDelegate::didEncounterClef, EncounteredClef);
}

// Once stored in the context, this is the transposition encounteredSignKey looks at first for
// later keys.
void XMLParserDelegate_RecursiveMuxml_Measure::encounteredTranspose() {
  MusicXmlContext& context = Context();
  EncounteredTranspose.mPositionAsMidiTicks = context.CurrentPosAsMidiTicks;
  context.CurrentTranspose = EncounteredTranspose;
  context.mCurrentPartGatheredInfo.mFoundTransposeNoteCounts.CountFor(EncounteredTranspose);
  Send(&MusicXmlParserDelegate::didEncounterTranspose, EncounteredTranspose);
}

// Pairs the event with its tree node by counting: the list holds the measure's directions in
// document order, so the third opening event belongs to index 2. The index must advance once per
// event, even when nothing is sent, or later directions would get the wrong node.
void XMLParserDelegate_RecursiveMuxml_Measure::encounteredDirection() {
  MusicXmlContext& context = Context();
  if (context.CurrentPartMeasureDirectionsXMLIx < INT32_MAX) ++context.CurrentPartMeasureDirectionsXMLIx;
  const platform::XmlNode direction = context.CurrentPartMeasureDirectionXML();
  // With no node for this index, the direction is passed over without a report.
  if (!direction) return;
  const CPositionedXMLElement positioned(context.CurrentPosAsMidiTicks, direction,
                                         static_cast<std::int32_t>(context.CurrentDivisionsPQN));
  Send(&MusicXmlParserDelegate::didEncounterDirection, positioned);
}

// ---------------------------------------------------------------- sound

void XMLParserDelegate_RecursiveMuxml_Sound::didStartMyElement(MusicXmlEventParser& parser, std::string_view,
                                                               const TMuxmlAttributeDict& attributes) {
  // A sound without a tempo attribute causes no tempo report.
  if (const std::string* tempo = attributes.Find("tempo")) encounteredTempoChange(MuxmlFloatOfText(*tempo));
  XMLParserDelegate_RecursiveMuxml_Sound::foundCharacters(parser, {});
}

void XMLParserDelegate_RecursiveMuxml_Sound::encounteredTempoChange(float tempo) {
  CMuxmlTempoChange change;
  // The change applies from the position the measure has reached where the sound element stands.
  change.mPositionAsMidiTicks = Context().CurrentPosAsMidiTicks;
  change.mTempo = tempo;
  Send(&MusicXmlParserDelegate::didEncounterTempoChange, change);
}

void XMLParserDelegate_RecursiveMuxml_Sound::didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                                                             const TMuxmlAttributeDict& attributes) {
  currentAttributes.Assign(attributes);
  currentElementName.assign(elementName);
  // Nested names are all pushed here, with no exceptions as in the measure's delegate, and
  // didEndElement takes them off again.
  currentElementParentNames.push_back(currentElementName);
  XMLParserDelegate_RecursiveMuxml_Sound::foundCharacters(parser, {});
}

void XMLParserDelegate_RecursiveMuxml_Sound::didEndElement(MusicXmlEventParser& parser, std::string_view elementName) {
  // The name is taken off first, because handing control back may release this delegate. Closing a
  // nested element stops here; only the end of the sound element itself returns events to the
  // parent.
  didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
  if (elementName == MyRecursiveTreeStartsAtElementName) setParserDelegateToParentDelegateAndReleaseSelf(elementName, parser);
}

}  // namespace tessaloom

/*
 * Joins two views of the same score: the parse events tell when a part begins and ends, while the
 * loaded tree supplies what must be known at once, such as names, instruments and measures. The
 * start tag runs encounteredPartStart, which fills the shared import context first and then builds
 * and sends the part record. While the part is open, a measure delegate takes over the events of
 * each measure. The part's own end tag runs encounteredPartEnd and gives the parser back to the
 * parent. The context's part members are reset at both ends.
 */
#include "tessaloom/musicxml/part_delegate.h"

#include "tessaloom/musicxml/measure_delegate.h"
#include "tessaloom/musicxml/note_delegate.h"
#include "tessaloom/musicxml/xpath_values.h"

namespace tessaloom {

void XMLParserDelegate_RecursiveMuxml_Part::didStartMyElement(MusicXmlEventParser&, std::string_view,
                                                              const TMuxmlAttributeDict& attributes) {
  encounteredPartStart(attributes);
}

// The context set-up has to run first: it fills the measure list that the time signature check
// reads, and the id and part element that the record is built from. A default time signature, if
// one is sent, reaches the listener before the part start does.
void XMLParserDelegate_RecursiveMuxml_Part::encounteredPartStart(const TMuxmlAttributeDict& attributes) {
  static const XPathQuery kTime(".//time");
  _encounteredPartStart_setRootDelegateMusicXMLContext(attributes);
  MusicXmlContext& context = Context();

  // The part's default time signature, reported only when its first measure
  // brings none of its own.
  if (!context.CurrentPartMeasuresXMLs.empty() && XPathExists(context.CurrentPartMeasuresXMLs.front(), kTime)) {
    // The first measure has a time element at some depth, so nothing is sent here; the context's
    // signature is just marked as printed.
    context.CurrentSignTime.mPrintObject = TMuxmlEnum_YesNo::Yes;
  } else {
    // Taken also for a part without measures. The signature was reset during set-up, so apart from
    // the two members set here it holds its reset values.
    context.CurrentSignTime.mPrintObject = TMuxmlEnum_YesNo::No;
    context.CurrentSignTime.mPositionAsMidiTicks = context.CurrentPosAsMidiTicks;
    Send(&MusicXmlParserDelegate::didEncounterSignTime, context.CurrentSignTime);
  }

  CMuxmlPart part;
  _encounteredPartStart_setupEncounteredPart(part);
  _encounteredPartStart_queryScoreToSetMembersOf(part);
  _encounteredPartStart_queryScoreInstrumentToSetMembersOf(part);
  Send(&MusicXmlParserDelegate::didEncounterPartStart, part);
}

void XMLParserDelegate_RecursiveMuxml_Part::_encounteredPartStart_setRootDelegateMusicXMLContext(
    const TMuxmlAttributeDict& attributes) {
  static const XPathQuery kMeasure(".//measure");
  MusicXmlContext& context = Context();
  // Resetting before the id and the part element are taken keeps the previous part's values out of
  // this one.
  context.resetCurrentPartMembers();
  context.CurrentSignTime.Reset();
  CurrentPartID.reset();
  if (const std::string* id = attributes.Find("id")) CurrentPartID = *id;
  // One division per quarter is the starting value; the part element, when there is one, may
  // replace it below.
  context.CurrentDivisionsPQN = 1;
  // The n-th part start tag is the n-th part element, whatever the ids say
  // (they may repeat or be missing).
  XMLParserDelegate_RecursiveMuxml& root = *RootDelegate;
  // The count lives in the root because it must outlast this delegate, which serves a single part.
  // It is a zero-based index: the first start tag takes PartXMLs[0], the second PartXMLs[1]. When
  // the start tags outnumber the elements, no element is assigned, but the count still advances.
  if (root.PartStartCount < root.PartXMLs.size()) context.CurrentPartXML = root.PartXMLs[root.PartStartCount];
  ++root.PartStartCount;
  if (context.CurrentPartXML) {
    context.UpdateCurrentDivisionsPQNFromXmlElement(context.CurrentPartXML);
    context.CurrentPartMeasuresXMLs = kMeasure.Nodes(context.CurrentPartXML);
  }
}

void XMLParserDelegate_RecursiveMuxml_Part::_encounteredPartStart_setupEncounteredPart(CMuxmlPart& part) {
  const MusicXmlContext& context = Context();
  part.mPartXML = context.CurrentPartXML;
  part.mPositionAsMidiTicks = context.CurrentPosAsMidiTicks;
  part.mID = CurrentPartID.value_or("");
  part.mScoreInstrumentCount = static_cast<std::int32_t>(ScoreInstruments.count(part.mID));
}

// Looks at the direct children of the part list alone and compares whole ids. An empty node means
// that the part has no id or that no score-part carries it; callers have to allow for that.
platform::XmlNode XMLParserDelegate_RecursiveMuxml_Part::OwnScorePart() const {
  if (!CurrentPartID) return {};
  for (platform::XmlNode child = RootDelegate->partListXML.FirstChildElement(); child;
       child = child.NextSiblingElement()) {
    if (child.HasName("score-part") && child.Attribute("id") == CurrentPartID) return child;
  }
  return {};
}

void XMLParserDelegate_RecursiveMuxml_Part::_encounteredPartStart_queryScoreToSetMembersOf(CMuxmlPart& part) {
  static const XPathQuery kName(".//part-name");
  static const XPathQuery kNameDisplay(".//part-name-display");
  static const XPathQuery kAbbreviation(".//part-abbreviation");
  static const XPathQuery kAbbreviationDisplay(".//part-abbreviation-display");
  const platform::XmlNode scorePart = OwnScorePart();
  // Without a score-part the names keep the values the record was created with; with one, a name
  // that is not found becomes an empty string.
  if (!scorePart) return;
  part.mPartName = StringValueForXPath(scorePart, kName, "");
  part.mPartNameDisplay = StringValueForXPath(scorePart, kNameDisplay, "");
  part.mPartAbbreviation = StringValueForXPath(scorePart, kAbbreviation, "");
  part.mPartAbbreviationDisplay = StringValueForXPath(scorePart, kAbbreviationDisplay, "");
}

void XMLParserDelegate_RecursiveMuxml_Part::_encounteredPartStart_queryScoreInstrumentToSetMembersOf(
    CMuxmlPart& part) {
  static const XPathQuery kScoreInstrument(".//score-instrument");
  static const XPathQuery kId("@id");
  static const XPathQuery kName(".//instrument-name");
  static const XPathQuery kAbbreviation(".//instrument-abbreviation");
  static const XPathQuery kSound(".//instrument-sound");
  // Only the part's own score-part: a part P1 never takes P10's instruments.
  const platform::XmlNode scorePart = OwnScorePart();
  for (const platform::XmlNode& element : kScoreInstrument.Nodes(scorePart)) {
    CMuxmlScoreInstrument instrument;
    instrument.mID = StringValueForXPath(element, kId, "");
    instrument.mInstrumentName = StringValueForXPath(element, kName, "");
    instrument.mInstrumentAbbreviation = StringValueForXPath(element, kAbbreviation, "");
    instrument.mInstrumentSound = LowercaseStringValueForXPath(element, kSound, "");
    instrument.mScoreInstrumentXML = element;
    // One strings instrument is enough to set the flag, and no later instrument clears it. The
    // test needs mInstrumentSound filled and must come before the record is moved into the list.
    if (instrument.InstSoundGroupIsStrings()) part.mHasStringsInstrument = true;
    part.mScoreInstruments.push_back(std::move(instrument));
  }
}

// Held ties go out first, so the listener has the part's last notes before it hears of the part's
// end. The reset comes last because the gathered information sent here belongs to the context
// being reset.
void XMLParserDelegate_RecursiveMuxml_Part::encounteredPartEnd() {
  MusicXmlContext& context = Context();
  ReportHeldTies(*this);
  context.mCurrentPartGatheredInfo.mPartEndPosAsMidiTicks = context.CurrentPosAsMidiTicks;
  Send(&MusicXmlParserDelegate::didEncounterPartEnd, context.mCurrentPartGatheredInfo);
  context.resetCurrentPartMembers();
}

void XMLParserDelegate_RecursiveMuxml_Part::didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                                                            const TMuxmlAttributeDict& attributes) {
  currentAttributes.Assign(attributes);
  currentElementName.assign(elementName);
  // A measure's name is not pushed on the parent names, since its delegate takes the events from
  // here. Other elements are pushed below and popped again in didEndElement.
  if (elementName == "measure") {
    ChildDelegate = &createAndSetAsDelegateForParser<XMLParserDelegate_RecursiveMuxml_Measure>(
        parser, elementName, attributes, this, RootDelegate);
    return;
  }
  currentElementParentNames.push_back(currentElementName);
  if (elementName == "midi-device") visit_Start_MidiDevice(attributes);
  if (elementName == "score-part") visit_Start_ScorePart(attributes);
}

// The part record was already sent from the part's own start tag, so an id set here does not
// change it.
void XMLParserDelegate_RecursiveMuxml_Part::visit_Start_ScorePart(const TMuxmlAttributeDict& attributes) {
  CurrentPartID.reset();
  if (const std::string* id = attributes.Find("id")) CurrentPartID = *id;
}

// The base class passes text on to the parent; this override stops any text that reaches the part.
void XMLParserDelegate_RecursiveMuxml_Part::foundCharacters(MusicXmlEventParser&, std::string_view) {}

void XMLParserDelegate_RecursiveMuxml_Part::didEndElement(MusicXmlEventParser& parser, std::string_view elementName) {
  // The name was stored when this delegate took over the parser. Handing the parser back comes
  // last, after the closing reports and the name clean-up, because from then on the parent
  // receives the events.
  if (elementName == MyRecursiveTreeStartsAtElementName) {
    encounteredPartEnd();
    didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
    setParserDelegateToParentDelegateAndReleaseSelf(elementName, parser);
    return;
  }
  if (elementName == "midi-instrument") visit_End_MidiInstrument();
  if (elementName == "score-instrument") visit_End_ScoreInstrument();
  if (elementName == "score-part") visit_End_ScorePart();
  didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
}

}  // namespace tessaloom

/*
 * Spreads one stream of XML events over a chain of delegates, each in charge of one element and
 * what lies inside it. The root owns the loaded document and the shared context; a start tag that
 * needs its own handling creates a child, which becomes the receiver of events until its end tag
 * gives them back to the parent. MusicXmlEventParser owns the whole chain as a stack and forwards
 * events to the current delegate. It frees finished children only after an end tag handler has
 * returned, so a delegate can give up its place while its own code is still running.
 */
#include "tessaloom/musicxml/recursive_delegate.h"

#include <algorithm>
#include <cstdio>

#include "tessaloom/musicxml/part_delegate.h"
#include "tessaloom/musicxml/xpath_values.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/framework_shell.h"

namespace tessaloom {
namespace {

// Both texts are looked up by their English wording. The list fills the placeholders in order:
// code, description, line, column, so a changed format must keep that order. The position is read
// from the parser here, which for a fatal error works only while its handler runs.
MusicXmlAlert ErrorAlert(const char* message, const char* format, const platform::Error& error,
                         const MusicXmlEventParser& parser) {
  using platform::IntText;
  MusicXmlAlert alert;
  alert.message = TessaloomLocalizedString(message);
  alert.informative = MuxmlFormat(TessaloomLocalizedString(format),
                                  {IntText(error.code), error.description, IntText(parser.lineNumber()),
                                   IntText(parser.columnNumber())});
  return alert;
}

}  // namespace

void PresentMusicXmlAlertOnStderr(const MusicXmlAlert& alert) {
  // The line is built whole and written with its explicit length, so a null byte in a description
  // does not cut it short.
  const std::string line = alert.message + ": " + alert.informative + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// ---------------------------------------------------------------- set-up

std::unique_ptr<XMLParserDelegate_RecursiveMuxml> XMLParserDelegate_RecursiveMuxml::initAsRootDelegateWithMidiTicksPerQuarter(
    std::int32_t ticksPerQuarter, platform::XmlDocument wholeDocument) {
  static const XPathQuery kPartList(".//part-list");
  auto root = std::make_unique<XMLParserDelegate_RecursiveMuxml>();
  // The root is its own RootDelegate, so helpers that go through RootDelegate work the same in the
  // root and in its children.
  root->RootDelegate = root.get();
  root->musicXmlContext = std::make_shared<MusicXmlContext>(ticksPerQuarter);
  root->wholeDocumentXML = std::move(wholeDocument);
  // Reads the document from the root's member, since the parameter was moved from on the line
  // above.
  root->partListXML = XMLElementForXPath(root->wholeDocumentXML.DocumentNode(), kPartList);
  return root;
}

void XMLParserDelegate_RecursiveMuxml::initAndSetAsDelegateForParser(MusicXmlEventParser& parser,
                                                                     std::string_view elementName,
                                                                     const TMuxmlAttributeDict& attributes,
                                                                     XMLParserDelegate_RecursiveMuxml* parentDelegate,
                                                                     XMLParserDelegate_RecursiveMuxml* rootDelegate) {
  // The links and the element name must be in place before didStartMyElement runs, because
  // overrides such as the part's use the root and the context at once. The stored name lets a
  // delegate recognise its own end tag later. Tracing is inherited from the parent.
  parser.setDelegate(this);
  ParentDelegate = parentDelegate;
  RootDelegate = rootDelegate;
  MyRecursiveTreeStartsAtElementName.assign(elementName);
  currentElementParentNames.clear();
  Trace = parentDelegate != nullptr && parentDelegate->Trace;
  didStartMyElement(parser, elementName, attributes);
}

void XMLParserDelegate_RecursiveMuxml::setParserDelegateToParentDelegateAndReleaseSelf(std::string_view elementName,
                                                                                       MusicXmlEventParser& parser) {
  XMLParserDelegate_RecursiveMuxml* parent = ParentDelegate;
  // The root has no parent and keeps the events.
  if (parent == nullptr) return;
  parser.setDelegate(parent);
  parent->currentElementName.clear();
  // A parent that made a child without pushing the element's name has nothing to pop. For
  // instance, a part does not push "measure", so its list stays as it is when a measure ends.
  if (!parent->currentElementParentNames.empty() && parent->currentElementParentNames.back() == elementName) {
    parent->currentElementParentNames.pop_back();
  }
  parent->currentAttributes.Clear();
  // The event parser frees this delegate once its handler has returned.
  parent->ChildDelegate = nullptr;
}

// ---------------------------------------------------------------- events

void XMLParserDelegate_RecursiveMuxml::parserDidStartDocument(MusicXmlEventParser&) {
  TMuxmlProgressBarInfo info;
  const std::uint64_t count = getScorePartCountFromXMLDocument();
  // The count is capped before the cast, as a larger value would not fit: 5 stays 5, while
  // 3000000000 becomes 2147483647.
  info.mScorePartCount = count > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(count);
  Send(&MusicXmlParserDelegate::didEncounterDocumentStartWithProgressBarInfo, info);
}

void XMLParserDelegate_RecursiveMuxml::parserDidEndDocument(MusicXmlEventParser&) { SendDocumentEnd(); }

void XMLParserDelegate_RecursiveMuxml::didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                                                       const TMuxmlAttributeDict& attributes) {
  currentAttributes.Assign(attributes);
  currentElementName.assign(elementName);
  // Not recorded among the parent names. Its end tag does no harm, because a name is popped only
  // when it is the last one in the list.
  if (elementName == "identification") return;
  if (elementName == "part-list") {
    ChildDelegate = &createAndSetAsDelegateForParser<XMLParserDelegate_RecursiveMuxml_PartList>(
        parser, elementName, attributes, this, RootDelegate);
  } else if (elementName == "part") {
    ChildDelegate = &createAndSetAsDelegateForParser<XMLParserDelegate_RecursiveMuxml_Part>(
        parser, elementName, attributes, this, RootDelegate);
  } else {
    currentElementParentNames.push_back(currentElementName);
  }
}

void XMLParserDelegate_RecursiveMuxml::foundCharacters(MusicXmlEventParser& parser, std::string_view text) {
  // TakeText trims the view in place, so the parent gets the trimmed text. Text that climbs as far
  // as the root ends there, as the root has no parent.
  if (!TakeText(text)) return;
  if (ParentDelegate != nullptr) ParentDelegate->foundCharacters(parser, text);
}

void XMLParserDelegate_RecursiveMuxml::didEndElement(MusicXmlEventParser& parser, std::string_view elementName) {
  didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
  // Serves delegates that keep this base handler; the part delegate has its own. The null test
  // keeps the root in place, and clearing ChildDelegate leaves the parent no pointer to a delegate
  // that is about to be freed.
  if ((elementName == "part-list" || elementName == "part") && ParentDelegate != nullptr) {
    parser.setDelegate(ParentDelegate);
    ParentDelegate->ChildDelegate = nullptr;
  }
}

// Climbs from parent to parent, so that the root presents the alert once, however deep the parser
// was when it failed.
void XMLParserDelegate_RecursiveMuxml::parseErrorOccurred(MusicXmlEventParser& parser, const platform::Error& error) {
  if (ParentDelegate != nullptr) {
    ParentDelegate->parseErrorOccurred(parser, error);
    return;
  }
  PresentAlert(ErrorAlert("MusicXML Parsing Error", "Parsing error %zd, Description: %@, Line: %zd, Column: %zd",
                          error, parser));
}

// Does not climb as parse errors do; PresentAlert reaches the root's presenter from any delegate.
void XMLParserDelegate_RecursiveMuxml::validationErrorOccurred(MusicXmlEventParser& parser,
                                                               const platform::Error& error) {
  PresentAlert(ErrorAlert("MusicXML Validation Error",
                          "Validation error %zd, Description: %@, Line: %zd, Column: %zd", error, parser));
}

void XMLParserDelegate_RecursiveMuxml::didStartMyElement(MusicXmlEventParser&, std::string_view,
                                                         const TMuxmlAttributeDict&) {}

// ---------------------------------------------------------------- helpers

void XMLParserDelegate_RecursiveMuxml::didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(
    std::string_view elementName) {
  currentElementName.clear();
  currentAttributes.Clear();
  // Pops only on a match, which keeps the list right for elements that were never pushed. With
  // "score-partwise" and "work" in the list, the end of "work" leaves "score-partwise", and the
  // end of "identification" changes nothing.
  if (!currentElementParentNames.empty() && currentElementParentNames.back() == elementName) {
    currentElementParentNames.pop_back();
  }
}

std::uint64_t XMLParserDelegate_RecursiveMuxml::getScorePartCountFromXMLDocument() const {
  // The path is absolute and names score-partwise, so a document with another root element counts
  // 0.
  static const XPathQuery kCount("count(/score-partwise/part-list/score-part)");
  const platform::XmlDocument& document = RootDelegate->wholeDocumentXML;
  const std::optional<double> count = kCount.Number(document.DocumentNode());
  // Written as a negated comparison so that NaN is caught too; converting NaN or a negative number
  // to an unsigned type would be undefined.
  if (!count || !(*count >= 0)) return 0;
  return static_cast<std::uint64_t>(*count);
}

std::int32_t XMLParserDelegate_RecursiveMuxml::MidiTicksPerQuarter() const { return Context().TicksPerQuarter; }

// Searches this delegate's own list, which starts empty when it takes over; elements opened under
// its parent are not found here.
bool XMLParserDelegate_RecursiveMuxml::ParentNamesHold(std::string_view name) const {
  return std::find(currentElementParentNames.begin(), currentElementParentNames.end(), name) !=
         currentElementParentNames.end();
}

bool XMLParserDelegate_RecursiveMuxml::TakeText(std::string_view& text) {
  // Text that begins with a line break is taken for the indentation between tags and dropped
  // whole, even if other characters follow. Empty text is accepted.
  if (!text.empty() && text.front() == '\n') return false;
  text = MuxmlTrimmed(text);
  return true;
}

void XMLParserDelegate_RecursiveMuxml::PresentAlert(const MusicXmlAlert& alert) const {
  // The presenter is read from the root, so setting it there covers the whole chain. Without one
  // the alert goes to stderr.
  const MusicXmlAlertPresenter& present = RootDelegate->AlertPresenter;
  if (present) {
    present(alert);
  } else {
    PresentMusicXmlAlertOnStderr(alert);
  }
}

// Stops text inside the part list from climbing to the root.
void XMLParserDelegate_RecursiveMuxml_PartList::foundCharacters(MusicXmlEventParser&, std::string_view) {}

// ---------------------------------------------------------------- event parser

MusicXmlEventParser::MusicXmlEventParser(std::unique_ptr<XMLParserDelegate_RecursiveMuxml> root) {
  // The plain pointer is taken before the move, which leaves root empty. The stack owns the
  // delegates; delegate_ just marks the one that receives events.
  delegate_ = root.get();
  stack_.push_back(std::move(root));
}

// The new child goes on top of the stack and receives the next event. The returned reference
// survives later growth of the stack, since only the owning pointers move, and ends when the child
// is released.
XMLParserDelegate_RecursiveMuxml& MusicXmlEventParser::adopt(std::unique_ptr<XMLParserDelegate_RecursiveMuxml> child) {
  stack_.push_back(std::move(child));
  delegate_ = stack_.back().get();
  return *delegate_;
}

void MusicXmlEventParser::ReleaseFinishedChildren() {
  const auto holder = std::find_if(stack_.begin(), stack_.end(), [&](const auto& d) { return d.get() == delegate_; });
  // Only a delegate of the chain can hold the events; without one, nothing
  // is freed.
  if (holder == stack_.end()) return;
  // Frees everything above the current delegate: with root, part and measure on the stack and the
  // part current, the measure goes. When the current one is on top, the range is empty.
  stack_.erase(holder + 1, stack_.end());
}

void MusicXmlEventParser::StartDocument(platform::XmlEventSource& source) {
  // Each event stores its source so that handlers can ask for the line and column. The pointer is
  // not owned and stays set after the event.
  source_ = &source;
  if (delegate_ != nullptr) delegate_->parserDidStartDocument(*this);
}

void MusicXmlEventParser::EndDocument(platform::XmlEventSource& source) {
  source_ = &source;
  if (delegate_ != nullptr) delegate_->parserDidEndDocument(*this);
}

void MusicXmlEventParser::StartElement(platform::XmlEventSource& source, std::string_view name,
                                       platform::XmlAttributes attributes) {
  source_ = &source;
  // One member is refilled for every start tag, so the attributes passed to a handler last only
  // until the next start tag.
  attributes_.Assign(attributes);
  if (delegate_ != nullptr) delegate_->didStartElement(*this, name, attributes_);
}

void MusicXmlEventParser::Text(platform::XmlEventSource& source, std::string_view text) {
  source_ = &source;
  if (delegate_ != nullptr) delegate_->foundCharacters(*this, text);
}

void MusicXmlEventParser::EndElement(platform::XmlEventSource& source, std::string_view name) {
  source_ = &source;
  if (delegate_ != nullptr) delegate_->didEndElement(*this, name);
  // Must follow the handler call, because the delegate to be freed is often the one whose handler
  // has just run. The stack is not empty here: the constructor puts in one entry, and releasing
  // keeps the current delegate.
  if (stack_.back().get() != delegate_) ReleaseFinishedChildren();
}

void MusicXmlEventParser::FatalError(platform::XmlEventSource& source, const platform::XmlError& error) {
  source_ = &source;
  // Set for the length of the handler call alone, as it points to the caller's error. Meanwhile
  // lineNumber and columnNumber report the error's own position instead of the source's.
  fatal_error_ = &error;
  if (delegate_ != nullptr) delegate_->parseErrorOccurred(*this, error.ToError());
  fatal_error_ = nullptr;
}

// The error's line wins over the source's current line; before any event has arrived the result is
// 0.
int MusicXmlEventParser::lineNumber() const {
  if (fatal_error_ != nullptr) return fatal_error_->line;
  return source_ != nullptr ? source_->CurrentLine() : 0;
}

int MusicXmlEventParser::columnNumber() const {
  if (fatal_error_ != nullptr) return fatal_error_->column;
  return source_ != nullptr ? source_->CurrentColumn() : 0;
}

}  // namespace tessaloom

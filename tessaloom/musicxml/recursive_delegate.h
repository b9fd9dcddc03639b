// The delegates of a score import. The import cuts the score into subtrees
// (the part list, each part, measure, note and sound) and gives each to a
// child delegate of its own: a child receives the events from its own start
// tag to its own end tag, then hands them back to the delegate that made it.
// All delegates derive from XMLParserDelegate_RecursiveMuxml; its plain
// instance is the root, which owns the import state (MusicXmlContext).
//
// MusicXmlEventParser feeds the XML events to the delegate that holds them
// and owns the chain of delegates as a stack: the root first, then at most
// a part or part list, a measure and a note or sound. A child is freed once
// its end-tag handler has returned.
#ifndef TESSALOOM_MUSICXML_RECURSIVE_DELEGATE_H_
#define TESSALOOM_MUSICXML_RECURSIVE_DELEGATE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessaloom/musicxml/musicxml_context.h"
#include "tessaloom/musicxml/musicxml_parser_delegate.h"
#include "tessaloom/musicxml/muxml_text.h"
#include "tessaloom/platform/error.h"
#include "tessaloom/platform/xml_events.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

class MusicXmlEventParser;

class XMLParserDelegate_RecursiveMuxml : public MusicXmlParserDelegate {
 public:
  XMLParserDelegate_RecursiveMuxml() = default;
  ~XMLParserDelegate_RecursiveMuxml() override = default;
  XMLParserDelegate_RecursiveMuxml(const XMLParserDelegate_RecursiveMuxml&) = delete;
  XMLParserDelegate_RecursiveMuxml& operator=(const XMLParserDelegate_RecursiveMuxml&) = delete;

  // The root delegate of an import: its own root, with a new import state
  // at `ticksPerQuarter` and the loaded document (whose first `part-list` it
  // keeps).
  static std::unique_ptr<XMLParserDelegate_RecursiveMuxml> initAsRootDelegateWithMidiTicksPerQuarter(
      std::int32_t ticksPerQuarter, platform::XmlDocument wholeDocument);

  // Makes a child of type `Child` for the start tag, hands it the events and
  // lets it process its own start tag; the creator keeps it as ChildDelegate.
  template <class Child>
  static Child& createAndSetAsDelegateForParser(MusicXmlEventParser& parser, std::string_view elementName,
                                                const TMuxmlAttributeDict& attributes,
                                                XMLParserDelegate_RecursiveMuxml* parentDelegate,
                                                XMLParserDelegate_RecursiveMuxml* rootDelegate);

  // Gives the events back to the parent at this delegate's own end tag.
  void setParserDelegateToParentDelegateAndReleaseSelf(std::string_view elementName, MusicXmlEventParser& parser);

  // Events.
  virtual void parserDidStartDocument(MusicXmlEventParser& parser);
  virtual void parserDidEndDocument(MusicXmlEventParser& parser);
  virtual void didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                               const TMuxmlAttributeDict& attributes);
  virtual void foundCharacters(MusicXmlEventParser& parser, std::string_view text);
  virtual void didEndElement(MusicXmlEventParser& parser, std::string_view elementName);
  // A child hands the error to its parent; the root shows it to the user
  // (the import goes on).
  virtual void parseErrorOccurred(MusicXmlEventParser& parser, const platform::Error& error);
  virtual void validationErrorOccurred(MusicXmlEventParser& parser, const platform::Error& error);
  // A child's own start tag.
  virtual void didStartMyElement(MusicXmlEventParser& parser, std::string_view elementName,
                                 const TMuxmlAttributeDict& attributes);

  // End-tag bookkeeping: no current element or attributes, and the name off
  // the top of the list of open elements when it is there.
  void didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(std::string_view elementName);
  // The number of /score-partwise/part-list/score-part elements.
  std::uint64_t getScorePartCountFromXMLDocument() const;
  std::int32_t MidiTicksPerQuarter() const;

  // The caller's delegate (root only; held weakly).
  void SetMusicXmlParserDelegate(std::weak_ptr<MusicXmlParserDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<MusicXmlParserDelegate> GetMusicXmlParserDelegate() const { return delegate_.lock(); }

  bool Trace = false;
  // Names of the open elements this delegate handles itself.
  std::vector<std::string> currentElementParentNames;
  XMLParserDelegate_RecursiveMuxml* ParentDelegate = nullptr;
  XMLParserDelegate_RecursiveMuxml* RootDelegate = nullptr;
  XMLParserDelegate_RecursiveMuxml* ChildDelegate = nullptr;
  std::string MyRecursiveTreeStartsAtElementName;
  // Root only.
  std::shared_ptr<MusicXmlContext> musicXmlContext;
  platform::XmlDocument wholeDocumentXML;
  platform::XmlNode partListXML;
  std::string currentElementName;
  TMuxmlAttributeDict currentAttributes;

  // Root only: where alerts go, and the score's `part` elements in document
  // order, paired with the part start tags by their order.
  MusicXmlAlertPresenter AlertPresenter;
  std::vector<platform::XmlNode> PartXMLs;
  std::size_t PartStartCount = 0;

  // The root's import state.
  MusicXmlContext& Context() const { return *RootDelegate->musicXmlContext; }

  // Sends a report to the caller's delegate (through the root); without one
  // it goes to this delegate, which ignores it.
  template <class... Params, class... Args>
  void Send(void (MusicXmlParserDelegate::*callback)(Params...), Args&&... args) {
    std::shared_ptr<MusicXmlParserDelegate> receiver = RootDelegate->GetMusicXmlParserDelegate();
    MusicXmlParserDelegate& to = receiver ? *receiver : *this;
    (to.*callback)(std::forward<Args>(args)...);
  }
  void SendMeasureStart(std::int64_t position) { Send(&MusicXmlParserDelegate::didEncounterMeasureStart, position); }
  void SendDocumentEnd() { Send(&MusicXmlParserDelegate::didEncounterDocumentEnd); }

 protected:
  // Whether `name` is among the open elements.
  bool ParentNamesHold(std::string_view name) const;
  // The text as handlers take it: no value for a text that begins with a
  // line feed, else the text trimmed.
  static bool TakeText(std::string_view& text);
  void PresentAlert(const MusicXmlAlert& alert) const;

 private:
  void initAndSetAsDelegateForParser(MusicXmlEventParser& parser, std::string_view elementName,
                                     const TMuxmlAttributeDict& attributes,
                                     XMLParserDelegate_RecursiveMuxml* parentDelegate,
                                     XMLParserDelegate_RecursiveMuxml* rootDelegate);

  std::weak_ptr<MusicXmlParserDelegate> delegate_;
};

// The `part-list` subtree: root rules, text dropped, no reports.
class XMLParserDelegate_RecursiveMuxml_PartList : public XMLParserDelegate_RecursiveMuxml {
 public:
  void foundCharacters(MusicXmlEventParser& parser, std::string_view text) override;
};

// Sends the events of a pass to the delegate that holds them.
class MusicXmlEventParser final : public platform::XmlEventHandler {
 public:
  explicit MusicXmlEventParser(std::unique_ptr<XMLParserDelegate_RecursiveMuxml> root);

  XMLParserDelegate_RecursiveMuxml& root() const { return *stack_.front(); }
  XMLParserDelegate_RecursiveMuxml* delegate() const { return delegate_; }
  // Hands the events to `delegate`, a delegate of the chain.
  void setDelegate(XMLParserDelegate_RecursiveMuxml* delegate) { delegate_ = delegate; }
  // Takes a new child into the chain and hands it the events.
  XMLParserDelegate_RecursiveMuxml& adopt(std::unique_ptr<XMLParserDelegate_RecursiveMuxml> child);

  // Position of the event being handled (of the error, while a fatal error
  // is handled).
  int lineNumber() const;
  int columnNumber() const;

  void StartDocument(platform::XmlEventSource& source) override;
  void EndDocument(platform::XmlEventSource& source) override;
  void StartElement(platform::XmlEventSource& source, std::string_view name,
                    platform::XmlAttributes attributes) override;
  void Text(platform::XmlEventSource& source, std::string_view text) override;
  void EndElement(platform::XmlEventSource& source, std::string_view name) override;
  void FatalError(platform::XmlEventSource& source, const platform::XmlError& error) override;

 private:
  // Frees the children above the delegate that holds the events.
  void ReleaseFinishedChildren();

  std::vector<std::unique_ptr<XMLParserDelegate_RecursiveMuxml>> stack_;
  XMLParserDelegate_RecursiveMuxml* delegate_ = nullptr;
  platform::XmlEventSource* source_ = nullptr;
  const platform::XmlError* fatal_error_ = nullptr;
  TMuxmlAttributeDict attributes_;
};

template <class Child>
Child& XMLParserDelegate_RecursiveMuxml::createAndSetAsDelegateForParser(
    MusicXmlEventParser& parser, std::string_view elementName, const TMuxmlAttributeDict& attributes,
    XMLParserDelegate_RecursiveMuxml* parentDelegate, XMLParserDelegate_RecursiveMuxml* rootDelegate) {
  Child& child = static_cast<Child&>(parser.adopt(std::make_unique<Child>()));
  static_cast<XMLParserDelegate_RecursiveMuxml&>(child).initAndSetAsDelegateForParser(
      parser, elementName, attributes, parentDelegate, rootDelegate);
  return child;
}

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_RECURSIVE_DELEGATE_H_

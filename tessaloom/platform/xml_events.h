// The library's one event-driven XML reader, over libxml2's SAX2 push parser,
// set up safely for outside files:
//  - nothing is fetched from the network and no external entity or DTD is
//    loaded; a document that declares an entity fails with an "xml" error
//    (so entity expansion attacks and external-entity reads cannot start);
//  - no recovery: the first well-formedness error ends the pass;
//  - libxml2 prints nothing; its errors come back as XmlError values;
//  - the bytes go to the parser in 64 KiB chunks; UTF-8 and UTF-16 (with or
//    without byte order mark) are read.
//
// An element's text reaches the handler once, whole, just before its end tag
// (its text and CDATA children joined, character references resolved: the
// text of <d>1&#50;</d> is "12"), cut at 64 KiB; an element whose text is
// empty or white space only gets no text event.
//
//   class Counter : public XmlEventHandler {
//     void StartElement(XmlEventSource&, std::string_view name, XmlAttributes) override { ++n; }
//     int n = 0;
//   } counter;
//   std::optional<XmlError> error = ParseXmlEvents(bytes, counter);
#ifndef TESSALOOM_PLATFORM_XML_EVENTS_H_
#define TESSALOOM_PLATFORM_XML_EVENTS_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tessaloom/platform/error.h"

namespace tessaloom::platform {

// The domain of every error of the XML layer.
inline constexpr char kXmlErrorDomain[] = "xml";

// Codes the layer raises itself; libxml2's own numbers otherwise.
inline constexpr int kXmlErrorDocumentEmpty = 4;      // "Document is empty"
inline constexpr int kXmlErrorEntityDeclared = 104;   // an entity declaration was met
inline constexpr int kXmlErrorStopped = 111;          // a handler stopped the pass

// Largest text handed over for one element; longer texts are cut (at a
// character boundary).
inline constexpr std::size_t kMaxXmlTextBytes = 64u << 10;
// Size of the pieces the bytes are fed to the parser in.
inline constexpr std::size_t kXmlChunkBytes = 64u << 10;

struct XmlError {
  std::string domain = kXmlErrorDomain;
  int code = 0;
  std::string message;  // one line, no line feed at its end
  int line = 0;
  int column = 0;

  Error ToError() const { return Error{domain, code, message, line, column}; }
};

struct XmlAttribute {
  std::string_view name;   // qualified name ("type", "xml:lang")
  std::string_view value;  // valid during the call only
};
using XmlAttributes = std::span<const XmlAttribute>;

// The value of the attribute `name`, or no value.
std::optional<std::string_view> FindXmlAttribute(XmlAttributes attributes, std::string_view name);

// What a handler may ask of the pass that calls it.
class XmlEventSource {
 public:
  virtual ~XmlEventSource() = default;
  // Position of the event being handled (1-based; 0 where unknown). A start
  // tag reports the position of its closing '>'.
  virtual int CurrentLine() const = 0;
  virtual int CurrentColumn() const = 0;
  // Ends the pass after the current callback; no further event is sent and
  // the pass returns `error` (unless an earlier error was recorded).
  virtual void Stop(const XmlError& error) = 0;
};

// Receiver of the events. Element names stay valid until the pass ends.
// An exception thrown by a callback stops the pass with kXmlErrorStopped;
// it never crosses into the parser.
class XmlEventHandler {
 public:
  virtual ~XmlEventHandler() = default;
  virtual void StartDocument(XmlEventSource&) {}
  // Not sent after a fatal error.
  virtual void EndDocument(XmlEventSource&) {}
  virtual void StartElement(XmlEventSource&, std::string_view /*name*/, XmlAttributes /*attributes*/) {}
  virtual void Text(XmlEventSource&, std::string_view /*text*/) {}
  virtual void EndElement(XmlEventSource&, std::string_view /*name*/) {}
  // The error that ends the pass; no event follows it.
  virtual void FatalError(XmlEventSource&, const XmlError& /*error*/) {}
};

// Parses `bytes` and sends their events to `handler`. Returns the first
// fatal error, or no value when the document was read to its end.
std::optional<XmlError> ParseXmlEvents(std::string_view bytes, XmlEventHandler& handler);

// White space as text handlers treat it: the ASCII blanks and line ends
// (space, \t, \n, \v, \f, \r) and the Unicode spaces and line separators
// (U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000), as UTF-8.
std::string_view TrimXmlWhitespace(std::string_view text);
inline bool IsXmlWhitespaceOnly(std::string_view text) { return TrimXmlWhitespace(text).empty(); }

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_XML_EVENTS_H_

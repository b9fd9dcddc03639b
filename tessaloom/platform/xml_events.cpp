/*
 * Runs libxml2's push parser over a byte buffer, turns its C callbacks into handler calls, and
 * trims white space from UTF-8 text. Each parse uses one SaxPass: the static callbacks recover it
 * from the parser context, gather text per open element in texts_ and reach the handler through
 * Guarded(). Stop() sets error_ and stopped_, which the feeding loop and the callbacks test, so a
 * handler's stop and a refused entity end the pass the same way. FatalError goes out last, when no
 * parser is left.
 */
#include "tessaloom/platform/xml_events.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <vector>

#include "tessaloom/platform/xml_setup.h"

namespace tessaloom::platform {
namespace {

// Length of the white-space character that `text` begins with, 0 for none.
std::size_t LeadingSpaceLength(std::string_view t) {
  if (t.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
  const unsigned char c = b(0);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c == 0xC2 && t.size() >= 2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  // The tests below read b(1) and b(2), so shorter text has to leave here.
  if (t.size() < 3) return 0;
  if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;
  if (c == 0xE2 && b(1) == 0x80 && ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
    return 3;
  if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;
  if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;
  return 0;
}

// Length of the white-space character that `text` ends with, 0 for none.
std::size_t TrailingSpaceLength(std::string_view t) {
  if (t.empty()) return 0;
  const unsigned char last = static_cast<unsigned char>(t.back());
  // An ASCII byte is always a whole character in UTF-8, so it can be judged alone.
  if (last < 0x80) return LeadingSpaceLength(t.substr(t.size() - 1));
  // The space found must fill the whole suffix. For text ending in a blank and C3 A9, the
  // three-byte suffix starts with a space of length 1, not 3, so the letter is kept.
  for (std::size_t n = 2; n <= 3 && n <= t.size(); ++n) {
    if (LeadingSpaceLength(t.substr(t.size() - n)) == n) return n;
  }
  return 0;
}

class SaxPass final : public XmlEventSource {
 public:
  explicit SaxPass(XmlEventHandler& handler) : handler_(handler) {}

  std::optional<XmlError> Run(std::string_view bytes) {
    xml_internal::XmlCallScope scope;
    // Answered before a parser exists, so the handler gets FatalError without a StartDocument.
    if (xml_internal::IsBlankDocument(bytes)) return Finish(xml_internal::DocumentEmptyError());
    // Callbacks not set below stay null. With no error callback here, libxml2 reports to the
    // structured handler that scope installed, which is where FirstError() gets its content. The
    // magic number makes libxml2 use the namespace-aware element callbacks.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startDocument = &SaxPass::OnStartDocument;
    sax.endDocument = &SaxPass::OnEndDocument;
    sax.startElementNs = &SaxPass::OnStartElement;
    sax.endElementNs = &SaxPass::OnEndElement;
    sax.characters = &SaxPass::OnCharacters;
    sax.ignorableWhitespace = &SaxPass::OnCharacters;
    sax.cdataBlock = &SaxPass::OnCharacters;
    sax.entityDecl = &SaxPass::OnEntityDecl;
    sax.unparsedEntityDecl = &SaxPass::OnUnparsedEntityDecl;

    // The first bytes go in with the context so that the encoding (a UTF-16
    // byte order mark) is seen before anything is parsed.
    const std::size_t head = bytes.size() < 4 ? bytes.size() : 4;
    ctxt_ = xmlCreatePushParserCtxt(&sax, nullptr, bytes.data(), static_cast<int>(head), nullptr);
    if (ctxt_ == nullptr) {
      XmlError e;
      e.code = XML_ERR_NO_MEMORY;
      e.message = "Could not create the XML parser";
      return Finish(e);
    }
    // userData stays the context itself (libxml2's own DTD handlers expect
    // it); the pass is reached through _private.
    ctxt_->_private = this;
    // Options left out matter as well: XML_PARSE_RECOVER would let parsing go on after an error,
    // and XML_PARSE_HUGE would lift the parser's built-in size limits.
    xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET);

    std::size_t offset = head;
    while (!stopped_ && offset < bytes.size()) {
      const std::size_t n = bytes.size() - offset < kXmlChunkBytes ? bytes.size() - offset : kXmlChunkBytes;
      xmlParseChunk(ctxt_, bytes.data() + offset, static_cast<int>(n), 0);
      offset += n;
    }
    // The empty last chunk tells the parser that the input has ended, which is when an element
    // left open can be reported.
    if (!stopped_) xmlParseChunk(ctxt_, nullptr, 0, 1);

    // An error set by Stop() takes precedence over what libxml2 reported.
    if (!error_ && ctxt_->wellFormed == 0) {
      error_ = scope.FirstError().value_or(XmlError{kXmlErrorDomain, XML_ERR_INTERNAL_ERROR,
                                                     "Document is not well-formed", 0, 0});
    }
    // libxml2 keeps the entities of a SAX parse in a document of its own
    // (made when an entity is declared); the context does not free it.
    if (ctxt_->myDoc != nullptr) xmlFreeDoc(ctxt_->myDoc);
    ctxt_->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt_);
    ctxt_ = nullptr;
    // ctxt_ is null by now, so CurrentLine() and CurrentColumn() give 0 inside FatalError; the
    // position is in the error itself.
    return error_ ? Finish(*error_) : std::nullopt;
  }

  int CurrentLine() const override { return ctxt_ != nullptr ? xmlSAX2GetLineNumber(ctxt_) : 0; }
  int CurrentColumn() const override { return ctxt_ != nullptr ? xmlSAX2GetColumnNumber(ctxt_) : 0; }

  void Stop(const XmlError& error) override {
    // The first error wins. stopped_ is set in either case, because it is what ends the loop in
    // Run() and silences callbacks that still arrive.
    if (!error_) error_ = error;
    stopped_ = true;
    if (ctxt_ != nullptr) xmlStopParser(ctxt_);
  }

 private:
  // Depends on ctx being the parser context, which holds because Run() passes null as user data.
  // Creating the context only buffers the first bytes, so no callback comes before _private is
  // set.
  static SaxPass& From(void* ctx) {
    return *static_cast<SaxPass*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
  }

  // The fatal-error event, then the error as the pass's result.
  std::optional<XmlError> Finish(const XmlError& error) {
    xml_internal::SendFatalError(handler_, *this, error);
    return error;
  }

  // Runs one handler call; an exception stops the pass instead of crossing
  // into libxml2.
  template <class F>
  void Guarded(F&& call) {
    if (!stopped_) xml_internal::CallHandlerGuarded(*this, call);
  }

  std::string_view QualifiedName(const xmlChar* localname, const xmlChar* prefix) {
    const xmlChar* name = localname;
    if (prefix != nullptr) {
      // The joined "prefix:name" is stored in the context's dictionary, so the returned view lasts
      // as long as the context and needs no freeing.
      const xmlChar* q = xmlDictQLookup(ctxt_->dict, prefix, localname);
      if (q != nullptr) name = q;
    }
    return reinterpret_cast<const char*>(name);
  }

  static void OnStartDocument(void* ctx) {
    SaxPass& p = From(ctx);
    p.Guarded([&] { p.handler_.StartDocument(p); });
  }

  static void OnEndDocument(void* ctx) {
    SaxPass& p = From(ctx);
    // libxml2 can call endDocument after a failed parse too; this keeps the handler's EndDocument
    // for well-formed input.
    if (p.ctxt_->wellFormed == 0) return;
    p.Guarded([&] { p.handler_.EndDocument(p); });
  }

  static void OnStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int,
                             const xmlChar**, int nb_attributes, int, const xmlChar** attributes) {
    SaxPass& p = From(ctx);
    if (p.stopped_) return;
    // Opened before the handler runs; the matching Close() is in OnEndElement.
    p.texts_.Open();
    p.attributes_.clear();
    for (int i = 0; i < nb_attributes; ++i) {
      // libxml2 passes five pointers per attribute: local name, prefix, namespace URI, value start
      // and value end. The value has no terminating zero, so its length comes from the two ends.
      const xmlChar** a = attributes + 5 * i;
      const char* value = reinterpret_cast<const char*>(a[3]);
      const char* end = reinterpret_cast<const char*>(a[4]);
      p.attributes_.push_back({p.QualifiedName(a[0], a[1]),
                               std::string_view(value, static_cast<std::size_t>(end - value))});
    }
    const std::string_view name = p.QualifiedName(localname, prefix);
    p.Guarded([&] { p.handler_.StartElement(p, name, p.attributes_); });
  }

  static void OnEndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*) {
    SaxPass& p = From(ctx);
    if (p.stopped_ || p.texts_.empty()) return;
    const std::string_view text = p.texts_.Current();
    // The text goes out before Close() because it is a view obtained from texts_. If the handler
    // stops the pass in Text, Guarded() then holds back EndElement.
    if (!IsXmlWhitespaceOnly(text)) p.Guarded([&] { p.handler_.Text(p, text); });
    p.texts_.Close();
    const std::string_view name = p.QualifiedName(localname, prefix);
    p.Guarded([&] { p.handler_.EndElement(p, name); });
  }

  static void OnCharacters(void* ctx, const xmlChar* ch, int len) {
    SaxPass& p = From(ctx);
    if (p.stopped_ || len <= 0) return;
    p.texts_.Add(std::string_view(reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len)));
  }

  void RefuseEntity(const xmlChar* name) {
    xml_internal::RefuseEntityDeclaration(ctxt_, name);
    // The call above records the refusal in the scope and halts the parser; Stop() makes it this
    // pass's result as well.
    if (const xml_internal::XmlCallScope* scope = xml_internal::XmlCallScope::Current()) {
      if (scope->Refusal()) Stop(*scope->Refusal());
    }
  }

  static void OnEntityDecl(void* ctx, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*) {
    From(ctx).RefuseEntity(name);
  }

  static void OnUnparsedEntityDecl(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*,
                                   const xmlChar*) {
    From(ctx).RefuseEntity(name);
  }

  XmlEventHandler& handler_;
  xmlParserCtxtPtr ctxt_ = nullptr;
  bool stopped_ = false;
  std::optional<XmlError> error_;
  xml_internal::ElementTexts texts_;
  std::vector<XmlAttribute> attributes_;
};

}  // namespace

// Compares the name with its prefix as written, so another prefix bound to the same namespace does
// not match.
std::optional<std::string_view> FindXmlAttribute(XmlAttributes attributes, std::string_view name) {
  for (const XmlAttribute& a : attributes) {
    if (a.name == name) return a.value;
  }
  return std::nullopt;
}

std::optional<XmlError> ParseXmlEvents(std::string_view bytes, XmlEventHandler& handler) {
  SaxPass pass(handler);
  return pass.Run(bytes);
}

// Each round removes one whole character, and length 0 ends the loop, also for empty text. The
// result points into the argument.
std::string_view TrimXmlWhitespace(std::string_view text) {
  while (std::size_t n = LeadingSpaceLength(text)) text.remove_prefix(n);
  while (std::size_t n = TrailingSpaceLength(text)) text.remove_suffix(n);
  return text;
}

}  // namespace tessaloom::platform

/*
 * Ties libxml2's global hooks to the call in progress and holds the helpers that XML passes share.
 * An XmlCallScope makes itself current for its thread and installs the error handlers;
 * CollectError finds it through the handler context, the entity loader through Current(). Its
 * destructor puts the former state back, so nested scopes must end in reverse order. The other
 * functions refuse entities, gather element text, report handler failures and confine file access
 * to a folder.
 */
#include "tessaloom/platform/xml_setup.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>

namespace tessaloom::platform::xml_internal {
namespace {

thread_local XmlCallScope* t_current_scope = nullptr;
xmlExternalEntityLoader g_previous_loader = nullptr;

xmlParserInputPtr LibraryEntityLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  XmlCallScope* scope = XmlCallScope::Current();
  // The loader serves the whole process, so libxml2 calls made outside a scope go on to the loader
  // that was installed before.
  if (scope == nullptr) return g_previous_loader != nullptr ? g_previous_loader(url, id, ctxt) : nullptr;
  // An empty folder means that nothing may be loaded. The test also protects LocalFileInside,
  // which reads the folder's last character.
  if (url == nullptr || scope->AllowedFolder().empty()) return nullptr;
  const std::optional<std::string> path = LocalFileInside(url, scope->AllowedFolder());
  if (!path) return nullptr;
  return xmlNewInputFromFile(ctxt, path->c_str());
}

void CollectError(void* context, xmlErrorPtr error) {
  auto* scope = static_cast<XmlCallScope*>(context);
  // Warnings are dropped; only errors and fatal errors reach the scope.
  if (scope == nullptr || error == nullptr || error->level < XML_ERR_ERROR) return;
  XmlError e;
  e.code = error->code;
  e.message = ErrorLine(error->message);
  e.line = error->line;
  // For parser errors libxml2 keeps the column in int2.
  e.column = error->int2;
  scope->Record(e, error->level == XML_ERR_FATAL);
}

// Needed because a null handler would bring back libxml2's default, which prints to stderr.
void SilentGenericError(void*, const char*, ...) {}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void EnsureXmlLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Must come before the next call: otherwise the saved loader would be LibraryEntityLoader
    // itself, and a call without a scope would recurse without end.
    g_previous_loader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(LibraryEntityLoader);
  });
}

XmlCallScope::XmlCallScope() : outer_(t_current_scope) {
  EnsureXmlLibrary();
  // The handlers are stored under a common function pointer type and must be cast back to their
  // own type before use, as the destructor does.
  saved_structured_ = reinterpret_cast<AnyFunction>(xmlStructuredError);
  saved_structured_context_ = xmlStructuredErrorContext;
  saved_generic_ = reinterpret_cast<AnyFunction>(xmlGenericError);
  saved_generic_context_ = xmlGenericErrorContext;
  xmlSetStructuredErrorFunc(this, CollectError);
  xmlSetGenericErrorFunc(nullptr, SilentGenericError);
  t_current_scope = this;
}

XmlCallScope::~XmlCallScope() {
  t_current_scope = outer_;
  xmlSetStructuredErrorFunc(saved_structured_context_, reinterpret_cast<xmlStructuredErrorFunc>(saved_structured_));
  xmlSetGenericErrorFunc(saved_generic_context_, reinterpret_cast<xmlGenericErrorFunc>(saved_generic_));
}

void XmlCallScope::Refuse(const XmlError& error) {
  if (!refusal_) refusal_ = error;
}

bool IsBlankDocument(std::string_view bytes) {
  return bytes.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

XmlError DocumentEmptyError() {
  XmlError e;
  e.code = kXmlErrorDocumentEmpty;
  e.message = "Document is empty";
  e.line = 1;
  e.column = 1;
  return e;
}

void RefuseEntityDeclaration(void* parser_context, const unsigned char* name) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(parser_context);
  XmlError e;
  e.code = kXmlErrorEntityDeclared;
  e.message = std::string("Entity declarations are not accepted (entity '") +
              (name != nullptr ? reinterpret_cast<const char*>(name) : "") + "')";
  if (ctxt != nullptr) {
    // The position is read before xmlStopParser, while the parser still stands at the declaration.
    e.line = xmlSAX2GetLineNumber(ctxt);
    e.column = xmlSAX2GetColumnNumber(ctxt);
  }
  if (XmlCallScope* scope = XmlCallScope::Current()) scope->Refuse(e);
  if (ctxt != nullptr) xmlStopParser(ctxt);
}

void XmlCallScope::AllowLocalFilesIn(const std::string& folder) { allowed_folder_ = folder; }

const std::optional<XmlError>& XmlCallScope::FirstError() const {
  return first_fatal_ ? first_fatal_ : first_error_;
}

void XmlCallScope::Record(const XmlError& error, bool fatal) {
  std::optional<XmlError>& slot = fatal ? first_fatal_ : first_error_;
  if (!slot) slot = error;
}

XmlCallScope* XmlCallScope::Current() { return t_current_scope; }

void ElementTexts::Add(std::string_view piece) {
  // Text outside an element is dropped. So is text after a cut, or a later short piece could be
  // joined on behind the gap.
  if (open_.empty() || open_.back().full) return;
  const std::size_t used = text_.size() - open_.back().start;
  if (used + piece.size() <= kMaxXmlTextBytes) {
    text_.append(piece);
    return;
  }
  // piece is longer than the room left, so piece[n] exists. Stepping back over continuation bytes
  // keeps characters whole: with room for 2 bytes, "a" followed by E2 82 AC is cut to "a".
  std::size_t n = kMaxXmlTextBytes - used;
  while (n > 0 && (static_cast<unsigned char>(piece[n]) & 0xC0) == 0x80) --n;
  text_.append(piece.substr(0, n));
  open_.back().full = true;
}

void StopForHandlerException(XmlEventSource& source, const char* what) {
  XmlError e;
  e.code = kXmlErrorStopped;
  e.message = std::string("Parsing stopped by a handler: ") + what;
  e.line = source.CurrentLine();
  e.column = source.CurrentColumn();
  source.Stop(e);
}

void SendFatalError(XmlEventHandler& handler, XmlEventSource& source, const XmlError& error) {
  // The pass has already failed, so an exception from the handler is swallowed and the caller
  // still gets the error.
  try {
    handler.FatalError(source, error);
  } catch (...) {
  }
}

std::string ErrorLine(const char* message) {
  std::string text = message != nullptr ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::optional<std::string> LocalFileInside(const std::string& url, const std::string& folder) {
  std::string path = url;
  if (path.rfind("file://", 0) == 0) {
    path.erase(0, 7);
    if (path.rfind("localhost/", 0) == 0) path.erase(0, 9);
    std::string unescaped;
    for (std::size_t i = 0; i < path.size(); ++i) {
      // An incomplete or non-hex escape is kept as plain text.
      if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
        unescaped += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
        i += 2;
      } else {
        unescaped += path[i];
      }
    }
    path = unescaped;
  } else if (path.find("://") != std::string::npos) {
    return std::nullopt;
  }
  // A decoded %00 would end the path early in the C calls below.
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return std::nullopt;
  // Resolves ".." and symbolic links, so the prefix test sees the file's real place. The folder
  // must be given in resolved form too, or nothing matches.
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string resolved = real;
  std::free(real);
  struct stat st {};
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // The closing slash keeps "/data" from matching "/database/x".
  const std::string prefix = folder.back() == '/' ? folder : folder + "/";
  if (resolved.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return resolved;
}

}  // namespace tessaloom::platform::xml_internal

// The set-up that every call of the library into libxml2 shares (used by the
// XML event reader and the XML tree; not meant for callers):
//  - libxml2 is initialised once per process, and the library's external
//    entity loader is installed once. Inside a call scope it opens nothing
//    but regular local files inside the folder the scope allows (none by
//    default, never a URL); outside the library's calls it hands every
//    request to the loader that was installed before, so the host's own use
//    of libxml2 is unchanged.
//  - During a call scope, this thread's libxml2 errors are collected instead
//    of printed; the previous handlers come back when the scope ends.
#ifndef TESSALOOM_PLATFORM_XML_SETUP_H_
#define TESSALOOM_PLATFORM_XML_SETUP_H_

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/platform/xml_events.h"

namespace tessaloom::platform::xml_internal {

void EnsureXmlLibrary();

class XmlCallScope {
 public:
  XmlCallScope();
  ~XmlCallScope();
  XmlCallScope(const XmlCallScope&) = delete;
  XmlCallScope& operator=(const XmlCallScope&) = delete;

  // Lets the entity loader open regular files inside `folder` (an absolute,
  // resolved path) for the rest of the scope.
  void AllowLocalFilesIn(const std::string& folder);

  // The first fatal error reported so far, else the first plain error (a
  // fatal error is the one that ends a parse).
  const std::optional<XmlError>& FirstError() const;
  // Records an error as libxml2's reports are recorded.
  void Record(const XmlError& error, bool fatal);
  // The library's own reason for stopping a parse (an entity declaration),
  // which the parse reports in place of libxml2's errors.
  void Refuse(const XmlError& error);
  const std::optional<XmlError>& Refusal() const { return refusal_; }

  // The scope active on this thread, or null.
  static XmlCallScope* Current();
  // The folder whose files may be opened, empty for none.
  const std::string& AllowedFolder() const { return allowed_folder_; }

 private:
  // libxml2's handlers of this thread before the scope, restored after it
  // (kept as untyped function pointers so that this header needs no libxml2).
  using AnyFunction = void (*)();
  AnyFunction saved_structured_ = nullptr;
  void* saved_structured_context_ = nullptr;
  AnyFunction saved_generic_ = nullptr;
  void* saved_generic_context_ = nullptr;
  XmlCallScope* outer_ = nullptr;
  std::string allowed_folder_;
  std::optional<XmlError> refusal_;
  std::optional<XmlError> first_fatal_;
  std::optional<XmlError> first_error_;
};

// The texts of the open elements of an event pass: each element's text is
// gathered whole (its pieces before and after child elements joined) and cut
// at kMaxXmlTextBytes on a character boundary.
class ElementTexts {
 public:
  void Open() { open_.push_back({text_.size(), false}); }
  void Add(std::string_view piece);
  // The innermost open element's text so far (valid until the next call).
  std::string_view Current() const { return std::string_view(text_).substr(open_.back().start); }
  // Ends the innermost open element and drops its text.
  void Close() {
    text_.resize(open_.back().start);
    open_.pop_back();
  }
  bool empty() const { return open_.empty(); }

 private:
  struct Open_ {
    std::size_t start;
    bool full;  // cut at the cap: later pieces are dropped
  };
  std::string text_;
  std::vector<Open_> open_;
};

// No bytes, or ASCII white space only: the document is empty.
bool IsBlankDocument(std::string_view bytes);
// The error both readers give an empty document (line 1, column 1).
XmlError DocumentEmptyError();

// Stops the parse of `parser_context` (an xmlParserCtxtPtr) because it
// declares the entity `name`, recording the refusal in the current scope.
void RefuseEntityDeclaration(void* parser_context, const unsigned char* name);

// Stops the pass of `source` because a handler threw `what`: the error
// kXmlErrorStopped at the source's current position.
void StopForHandlerException(XmlEventSource& source, const char* what);

// Runs one handler call of the pass of `source`; an exception the call throws
// stops the pass instead of crossing into libxml2.
template <class F>
void CallHandlerGuarded(XmlEventSource& source, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    StopForHandlerException(source, e.what());
  } catch (...) {
    StopForHandlerException(source, "unknown exception");
  }
}

// Sends the fatal-error event that ends a pass; an exception from the handler
// is dropped, as the pass has ended already.
void SendFatalError(XmlEventHandler& handler, XmlEventSource& source, const XmlError& error);

// The error text as one line: the trailing line feed removed.
std::string ErrorLine(const char* message);

// The resolved absolute path of a local file named by `url` (a plain path or
// a "file:" URL), when it is a regular file inside `folder`; else no value.
std::optional<std::string> LocalFileInside(const std::string& url, const std::string& folder);

}  // namespace tessaloom::platform::xml_internal

#endif  // TESSALOOM_PLATFORM_XML_SETUP_H_

// The event reader: what handlers see, the safety rules, errors, and that
// libxml2 itself prints nothing.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tessaloom/platform/xml_events.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom::platform {
namespace {

// Writes every event as a short line: "<a x=1>", "'text'", "</a>", "!code".
class Recorder : public XmlEventHandler {
 public:
  void StartDocument(XmlEventSource&) override { log += "[doc "; }
  void EndDocument(XmlEventSource&) override { log += "doc]"; }
  // Appended piece by piece: a literal joined to a temporary string makes
  // GCC 12's -O3 -Wrestrict see an overlap that cannot happen.
  void StartElement(XmlEventSource&, std::string_view name, XmlAttributes attributes) override {
    Add("<", name);
    for (const XmlAttribute& a : attributes) {
      Add(" ", a.name);
      Add("=", a.value);
    }
    log += '>';
  }
  void Text(XmlEventSource&, std::string_view text) override {
    Add("'", text);
    log += '\'';
  }
  void EndElement(XmlEventSource&, std::string_view name) override {
    Add("</", name);
    log += '>';
  }
  void FatalError(XmlEventSource&, const XmlError& error) override { Add("!", std::to_string(error.code)); }
  std::string log;

 private:
  void Add(std::string_view mark, std::string_view text) {
    log += mark;
    log += text;
  }
};

std::string Events(std::string_view bytes) {
  Recorder r;
  ParseXmlEvents(bytes, r);
  return r.log;
}

std::string WalkedEvents(std::string_view bytes) {
  const XmlLoadResult loaded = LoadXmlDocument(bytes);
  if (!loaded.ok()) return "load failed";
  Recorder r;
  WalkXmlEvents(loaded.document, r);
  return r.log;
}

TEST(XmlEvents, TextComesOnceWholeAtTheEndTag) {
  struct Case {
    std::string xml;
    std::string events;
  };
  const Case cases[] = {
      {"<a>1&#50;</a>", "[doc <a>'12'</a>doc]"},
      {"<a>Rock &amp; Roll</a>", "[doc <a>'Rock & Roll'</a>doc]"},
      // Text before and after a child belongs to the parent and comes joined.
      {"<a x=\"1\" y='&lt;'>1<b>in</b>2</a>", "[doc <a x=1 y=<><b>'in'</b>'12'</a>doc]"},
      {"<a>x<![CDATA[<y>]]>z</a>", "[doc <a>'x<y>z'</a>doc]"},
      // White space only: no text event.
      {"<dot> </dot>", "[doc <dot></dot>doc]"},
      {"<a>\n  <b/>\n</a>", "[doc <a><b></b></a>doc]"},
      {"<a>\xC2\xA0</a>", "[doc <a></a>doc]"},
      // Leading and trailing blanks of a real text stay for the handler.
      {"<a> C </a>", "[doc <a>' C '</a>doc]"},
      {"<p:a xmlns:p=\"urn:x\" p:k=\"v\"/>", "[doc <p:a p:k=v></p:a>doc]"},
      // Comments and processing instructions are no events.
      {"<?xml version=\"1.0\"?><!-- c --><a><?pi x?>t</a>", "[doc <a>'t'</a>doc]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(Events(c.xml), c.events);
    // A walk of the loaded tree sends the same events.
    EXPECT_EQ(WalkedEvents(c.xml), c.events);
  }
}

TEST(XmlEvents, TextAcrossChunkBoundariesAndTheTextCap) {
  // The text "12" straddles the first 64 KiB chunk.
  std::string xml = "<a>" + std::string(kXmlChunkBytes - 4, ' ') + "<b>1";
  xml += "2</b></a>";
  EXPECT_EQ(Events(xml), "[doc <a><b>'12'</b></a>doc]");

  // A text longer than the cap is cut at it, at a character boundary.
  const std::string long_text = std::string(kMaxXmlTextBytes - 1, 'x') + "\xC3\xA9" + "tail";
  class Length : public XmlEventHandler {
   public:
    void Text(XmlEventSource&, std::string_view text) override { size = text.size(); }
    std::size_t size = 0;
  } length;
  ParseXmlEvents("<a>" + long_text + "</a>", length);
  EXPECT_EQ(length.size, kMaxXmlTextBytes - 1);
}

TEST(XmlEvents, Utf16WithAndWithoutByteOrderMark) {
  auto utf16le = [](const std::string& ascii, bool bom) {
    std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char c : ascii) {
      out += c;
      out += '\0';
    }
    return out;
  };
  EXPECT_EQ(Events(utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>hi</a>", true)), "[doc <a>'hi'</a>doc]");
  EXPECT_EQ(Events(utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>hi</a>", false)), "[doc <a>'hi'</a>doc]");
}

TEST(XmlEvents, HostileDocumentsFailFastWithAnXmlError) {
  struct Case {
    const char* name;
    std::string xml;
    int code;
  };
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  std::string laughs = "<!DOCTYPE l [<!ENTITY l0 \"ha\">";
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><l>&l9;</l>";
  const Case cases[] = {
      {"empty", "", kXmlErrorDocumentEmpty},
      {"blank", "  \n", kXmlErrorDocumentEmpty},
      {"external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>",
       kXmlErrorEntityDeclared},
      {"parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/x.dtd\"> %p;]><a/>",
       kXmlErrorEntityDeclared},
      {"internal entity", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", kXmlErrorEntityDeclared},
      {"unparsed entity", "<!DOCTYPE a [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]><a/>",
       kXmlErrorEntityDeclared},
      {"billion laughs", laughs, kXmlErrorEntityDeclared},
      {"deep nesting", deep, 0},  // libxml2's depth limit, with its own code
      {"truncated", "<a><b>text", 0},
      // A NUL character ends nothing: what follows it is not dropped.
      {"NUL after the root", std::string("<a/>\0<b/>", 9), 0},
      {"mismatched tags", "<a><b></a>", 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    Recorder r;
    const std::optional<XmlError> error = ParseXmlEvents(c.xml, r);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, "xml");
    if (c.code != 0) {
      EXPECT_EQ(error->code, c.code);
    }
    EXPECT_FALSE(error->message.empty());
    EXPECT_EQ(error->message.find('\n'), std::string::npos);
    // No document end after a fatal error.
    EXPECT_EQ(r.log.find("doc]"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The tree loader refuses the same documents.
    EXPECT_FALSE(LoadXmlDocument(c.xml).ok());
  }
  Recorder r;
  EXPECT_EQ(ParseXmlEvents("", r)->message, "Document is empty");
}

TEST(XmlEvents, AnExternalSubsetIsNeverRead) {
  char folder[] = "/tmp/tessaloom-xmlev-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string dtd = std::string(folder) + "/x.dtd";
  std::ofstream(dtd) << "<!ENTITY secret \"SECRET\">";
  const std::string xml = "<!DOCTYPE a SYSTEM \"" + dtd + "\"><a>&secret;</a>";
  const std::string events = Events(xml);
  EXPECT_EQ(events.find("SECRET"), std::string::npos) << events;
  std::remove(dtd.c_str());
  ::rmdir(folder);
}

TEST(XmlEvents, ErrorsCarryLineAndColumnAndLibxml2PrintsNothing) {
  // Catch anything written to the standard error stream during the parse.
  std::fflush(stderr);
  const int saved = ::dup(2);
  char path[] = "/tmp/tessaloom-stderr-XXXXXX";
  const int capture = ::mkstemp(path);
  ::dup2(capture, 2);
  Recorder r;
  const std::optional<XmlError> error = ParseXmlEvents("<a>\n  <b></a>", r);
  LoadXmlDocument("<a>\n  <b></a>");
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  const off_t written = ::lseek(capture, 0, SEEK_END);
  ::close(capture);
  std::remove(path);
  EXPECT_EQ(written, 0);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, 2);
  EXPECT_GT(error->column, 0);
}

TEST(XmlEvents, HandlersStopThePassWithoutLettingExceptionsThrough) {
  class Thrower : public Recorder {
   public:
    void StartElement(XmlEventSource& s, std::string_view name, XmlAttributes a) override {
      Recorder::StartElement(s, name, a);
      if (name == "b") throw std::runtime_error("no b");
    }
  } thrower;
  const std::optional<XmlError> thrown = ParseXmlEvents("<a><b/><c/></a>", thrower);
  ASSERT_TRUE(thrown.has_value());
  EXPECT_EQ(thrown->code, kXmlErrorStopped);
  EXPECT_NE(thrown->message.find("no b"), std::string::npos);
  EXPECT_EQ(thrower.log, "[doc <a><b>!111");

  class Stopper : public Recorder {
   public:
    void EndElement(XmlEventSource& s, std::string_view name) override {
      Recorder::EndElement(s, name);
      if (name == "b") s.Stop(XmlError{kXmlErrorDomain, 7, "enough", s.CurrentLine(), s.CurrentColumn()});
    }
  } stopper;
  const std::optional<XmlError> stopped = ParseXmlEvents("<a><b/><c/></a>", stopper);
  ASSERT_TRUE(stopped.has_value());
  EXPECT_EQ(stopped->code, 7);
  EXPECT_EQ(stopper.log, "[doc <a><b></b>!7");
}

TEST(XmlEvents, TrimsAsciiAndUnicodeWhiteSpace) {
  const std::pair<std::string, std::string> cases[] = {
      {"  a b \n", "a b"},
      {"\t\r\v\fx", "x"},
      {"\xC2\xA0x\xE2\x80\x83", "x"},          // no-break space, em space
      {"\xE3\x80\x80x\xE2\x80\xA8", "x"},      // ideographic space, line separator
      {"\xC3\xA9", "\xC3\xA9"},                // é stays
      {"", ""},
      {"\xE2\x80", "\xE2\x80"},                // a cut sequence is no space
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TrimXmlWhitespace(in), out) << in;
}

}  // namespace
}  // namespace tessaloom::platform

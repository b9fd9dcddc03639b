// XML trees: loading, node queries, XPath, copies, DTD validation.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tessaloom/platform/xml_tree.h"

namespace tessaloom::platform {
namespace {

// A failed load is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller therefore goes on with whatever document the result holds.
XmlDocument Load(const std::string& xml) {
  XmlLoadResult r = LoadXmlDocument(xml);
  EXPECT_TRUE(r.ok()) << (r.error ? r.error->message : "");
  return r.document;
}

// Keeps the order and any duplicates of `nodes`, so comparing its result checks document order as
// well as content. Attribute nodes work too: the `id` of the first part gives "id=P1".
std::vector<std::string> Names(const std::vector<XmlNode>& nodes) {
  std::vector<std::string> out;
  for (const XmlNode& n : nodes) out.push_back(n.Name() + "=" + n.StringValue());
  return out;
}

// The tests lean on this layout. Each part stands on its own line with no blanks inside it, and
// the note "c" sits one level deeper than "a" and "b", so a child step from `m` misses it.
const char* const kScore =
    "<score>\n"
    "  <part id=\"P1\"><m n=\"1\"><note>a</note><note>b</note></m></part>\n"
    "  <part id=\"P2\"><m n=\"1\"><x><note>c</note></x></m></part>\n"
    "</score>\n";

TEST(XmlTree, NodesAnswerNamesValuesAttributesAndLines) {
  const XmlDocument doc = Load(kScore);
  const XmlNode root = doc.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.Name(), "score");
  EXPECT_TRUE(root.HasName("score"));
  const std::vector<XmlNode> parts = root.ChildElements();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].Attribute("id"), "P2");
  EXPECT_FALSE(parts[1].Attribute("name").has_value());
  // The string value joins the text of all descendants: "a" and "b" give "ab".
  EXPECT_EQ(parts[0].StringValue(), "ab");
  EXPECT_EQ(parts[1].Line(), 3);
  // A line break and blanks lie between the two parts, so the step to the next element has to pass
  // over a text node.
  EXPECT_EQ(parts[0].NextSiblingElement(), parts[1]);
  EXPECT_FALSE(parts[1].NextSiblingElement());
  EXPECT_EQ(parts[0].FirstChildElement().Parent(), parts[0]);
  // The root element reports no parent, although a document node can be had from `DocumentNode()`.
  EXPECT_FALSE(root.Parent());
  // A default-made node can be queried: it answers with another null node or an empty string.
  EXPECT_FALSE(XmlNode().FirstChildElement());
  EXPECT_EQ(XmlNode().StringValue(), "");
}

TEST(XmlTree, XPathQueriesInDocumentOrderFirstMatchAndCounts) {
  const XmlDocument doc = Load(kScore);
  const XmlNode root = doc.Root();
  struct Case {
    const char* query;
    std::vector<std::string> nodes;
  };
  const Case cases[] = {
      {".//note", {"note=a", "note=b", "note=c"}},
      {".//part/@id", {"id=P1", "id=P2"}},
      {"//m[@n='1']/note", {"note=a", "note=b"}},
      {".//missing", {}},
      {".//note[", {}},   // syntax error: nothing, no report
      {"count(.//note)", {}},  // no node set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const XPathQuery q(c.query);
    EXPECT_EQ(Names(q.Nodes(root)), c.nodes);
    const XmlNode first = q.First(root);
    // `First` must agree with the front of `Nodes`, and give a null node where the list is empty.
    EXPECT_EQ(first ? first.Name() + "=" + first.StringValue() : "", c.nodes.empty() ? "" : c.nodes[0]);
  }
  EXPECT_FALSE(XPathQuery(".//note[").IsValid());
  EXPECT_EQ(XPathQuery("count(.//note)").Number(root), 3.0);
  // An absolute path starts at the document whatever the context.
  const XmlNode p2 = root.ChildElements()[1];
  EXPECT_EQ(Names(XPathQuery(".//note").Nodes(p2)), std::vector<std::string>{"note=c"});
  EXPECT_EQ(XPathQuery("//note").First(p2).StringValue(), "a");
  EXPECT_TRUE(XPathQuery(".//note").Nodes(XmlNode()).empty());
}

TEST(XmlTree, PlainDescendantQueriesSelectWhatTheLongFormSelects) {
  // The walk that answers ".//name" and "//name" must agree with XPath.
  const XmlDocument doc = Load(
      "<a xmlns:p=\"urn:p\"><note n=\"1\"><note n=\"2\"/></note><b><p:note n=\"3\"/><note n=\"4\">t</note></b>"
      "<note n=\"5\"/><c xmlns=\"urn:d\"><note n=\"6\"/></c></a>");
  // The contexts cover the document node, the root, a `note` holding another `note`, an inner
  // element and an attribute, which has no descendants.
  const std::vector<XmlNode> contexts = {doc.DocumentNode(), doc.Root(), doc.Root().FirstChildElement(),
                                         XPathQuery("//b").First(doc.Root()), XPathQuery("//@n").First(doc.Root())};
  // The long forms end in a child step, so the context itself is not selected by the relative
  // ones: from the note n=1, ".//note" gives only n=2. In XPath 1.0 a name without a prefix
  // matches only elements in no namespace, so n=3 and n=6 would expose a walk that compares local
  // names alone.
  const std::pair<const char*, const char*> pairs[] = {
      {".//note", "self::node()/descendant-or-self::node()/child::note"},
      {"//note", "/descendant-or-self::node()/child::note"},
      {".//p:note", "self::node()/descendant-or-self::node()/child::p:note"},
  };
  for (const XmlNode& context : contexts) {
    for (const auto& [fast, slow] : pairs) {
      SCOPED_TRACE(std::string(fast) + " from " + context.Name());
      const std::vector<XmlNode> a = XPathQuery(fast).Nodes(context);
      const std::vector<XmlNode> b = XPathQuery(slow).Nodes(context);
      EXPECT_EQ(a, b);
      EXPECT_EQ(XPathQuery(fast).First(context), b.empty() ? XmlNode() : b.front());
    }
  }
}

TEST(XmlTree, CopiesWeakNodesAndNewDocuments) {
  XmlDocument doc = Load(kScore);
  const XmlNode p1 = doc.Root().FirstChildElement();
  const XmlNode note = XPathQuery(".//note").First(doc.Root());
  // The returned node is the copy inside `p1`, not `note`; it lands after `m`, so the text grows
  // from "ab" to "aba".
  const XmlNode appended = p1.AppendCopy(note);
  EXPECT_EQ(p1.ChildElements().back(), appended);
  EXPECT_EQ(p1.StringValue(), "aba");
  const XmlNode detached = note.DetachedCopy();
  EXPECT_EQ(detached.StringValue(), "a");
  EXPECT_FALSE(detached.Parent());

  XmlDocument made = XmlDocument::Create("score-partwise");
  // Without children the copy still carries its attributes, and it goes into a different document
  // than its source.
  const XmlNode part = made.Root().AppendCopy(p1, /*with_children=*/false);
  EXPECT_EQ(part.Attribute("id"), "P1");
  EXPECT_TRUE(part.ChildElements().empty());

  XmlWeakNode weak = p1;
  EXPECT_TRUE(weak.Lock());
  doc = XmlDocument();
  // `note`, `p1` and `appended` still hold the document.
  EXPECT_TRUE(weak.Lock());
  XmlWeakNode gone;
  {
    const XmlDocument temp = Load("<t/>");
    // `temp` is the last strong holder, so the tree goes at the end of this block and the weak
    // node can no longer be locked.
    gone = temp.Root();
  }
  EXPECT_FALSE(gone.Lock());
}

TEST(XmlTree, LoadErrorsAndDocumentType) {
  const XmlLoadResult empty = LoadXmlDocument("");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error->code, kXmlErrorDocumentEmpty);
  EXPECT_EQ(empty.error->message, "Document is empty");
  const XmlLoadResult bad = LoadXmlDocument("<a>\n<b></a>");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error->domain, "xml");
  EXPECT_EQ(bad.error->line, 2);

  const XmlDocument doc = Load(
      "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
      "\"http://www.musicxml.org/dtds/partwise.dtd\"><score-partwise/>");
  const auto type = doc.DocumentType();
  ASSERT_TRUE(type.has_value());
  EXPECT_EQ(type->name, "score-partwise");
  EXPECT_EQ(type->public_id, "-//Recordare//DTD MusicXML 4.0 Partwise//EN");
  EXPECT_EQ(type->system_id, "http://www.musicxml.org/dtds/partwise.dtd");
  EXPECT_FALSE(Load("<a/>").DocumentType().has_value());
  EXPECT_FALSE(LocalDtdPathFromCatalog(type->public_id, "http://example.invalid/none.dtd").has_value());
}

// Gives each test a fresh folder with a subfolder `inner`, so that a module can lie beside the DTD
// or outside its folder.
class DtdFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tessaloom-dtd-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    ::mkdir((folder_ + "/inner").c_str(), 0700);
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before a test loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ + "/" + name) << text; }
  std::string folder_;
};

TEST_F(DtdFolder, ValidatesAgainstALocalDtdWithItsOwnModules) {
  // `part` is declared only in parts.mod, named relative to the DTD's own folder. The valid
  // document below passes only if that module was read.
  Write("inner/score.dtd", "<!ENTITY % parts SYSTEM \"parts.mod\"> %parts;\n<!ELEMENT score (part+)>");
  Write("inner/parts.mod", "<!ELEMENT part (#PCDATA)><!ATTLIST part id ID #REQUIRED>");
  const XmlDtdLoadResult dtd = LoadLocalXmlDtd(folder_ + "/inner/score.dtd");
  ASSERT_TRUE(dtd.ok()) << dtd.error->message;
  EXPECT_FALSE(ValidateXmlDocument(Load("<score><part id=\"a\">x</part></score>"), dtd.dtd).has_value());
  // Invalid twice over: `score` needs at least one `part`, and `note` is not declared.
  const std::optional<XmlError> invalid = ValidateXmlDocument(Load("<score><note/></score>"), dtd.dtd);
  ASSERT_TRUE(invalid.has_value());
  EXPECT_EQ(invalid->domain, "xml");
  EXPECT_FALSE(invalid->message.empty());

  EXPECT_FALSE(LoadLocalXmlDtd(folder_ + "/inner/none.dtd").ok());
}

TEST_F(DtdFolder, ModulesOutsideTheDtdFolderAreNotRead) {
  // The module outside would declare `part`; unread, the document is invalid.
  Write("outside.mod", "<!ELEMENT part (#PCDATA)>");
  Write("inner/score.dtd", "<!ENTITY % o SYSTEM \"../outside.mod\"> %o;\n<!ELEMENT score (part*)>");
  const XmlDtdLoadResult dtd = LoadLocalXmlDtd(folder_ + "/inner/score.dtd");
  // Either outcome is accepted: the loader may refuse the DTD, or load it without the module. In
  // the second case `part` is undeclared and validation must report an error; had the module been
  // read, the document would be valid.
  if (dtd.ok()) {
    EXPECT_TRUE(ValidateXmlDocument(Load("<score><part>x</part></score>"), dtd.dtd).has_value());
  }
}

}  // namespace
}  // namespace tessaloom::platform

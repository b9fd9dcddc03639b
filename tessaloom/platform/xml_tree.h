// XML documents as trees, with XPath 1.0 queries, over libxml2, loaded with
// the same safety as the event reader (xml_events.h): no network, no entity
// declarations, no external subset loaded, no recovery, nothing printed.
//
//   XmlLoadResult loaded = LoadXmlDocument(bytes);
//   if (!loaded.ok()) return loaded.error->message;
//   static const XPathQuery kParts(".//part");  // compiled once
//   for (const XmlNode& part : kParts.Nodes(loaded.document.Root())) ...
//   XmlNode first = kParts.First(loaded.document.Root());  // stops at the first match
//
// Nodes keep their document alive; a document is used by one thread at a
// time (its XPath context is shared by its queries).
#ifndef TESSALOOM_PLATFORM_XML_TREE_H_
#define TESSALOOM_PLATFORM_XML_TREE_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/platform/xml_events.h"

struct _xmlNode;

namespace tessaloom::platform {

namespace xml_internal {
struct DocumentState;
struct CompiledXPath;
}  // namespace xml_internal

class XmlDocument;
class XmlDtd;
struct XmlLoadResult;
struct XmlDtdLoadResult;

// A node of a document: an element, an attribute or a text. The default
// node is the null node; every query on it gives an empty result.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  bool IsElement() const;

  // The qualified name ("part", "xlink:href"); empty for text and null nodes.
  std::string Name() const;
  // Whether the qualified name is `name`.
  bool HasName(std::string_view name) const;
  // The XPath string value: all descendant text of an element, the value of
  // an attribute, the content of a text node.
  std::string StringValue() const;
  // The value of the element's attribute `name` (qualified), or no value.
  std::optional<std::string> Attribute(std::string_view name) const;
  // The line the parser gave the node (0 where unknown).
  long Line() const;

  XmlNode Parent() const;
  XmlNode FirstChildElement() const;
  XmlNode NextSiblingElement() const;
  std::vector<XmlNode> ChildElements() const;

  // Adds a copy of `node` (of any document) as this element's last child and
  // returns the copy: with its attributes and, when `with_children`, its
  // whole subtree. Elements only; a null node otherwise.
  XmlNode AppendCopy(const XmlNode& node, bool with_children = true) const;
  // A deep copy that is linked into no tree, owned by this node's document.
  XmlNode DetachedCopy() const;
  // Adds copies of the attributes of the element `from` to this element.
  void CopyAttributesFrom(const XmlNode& from) const;

  XmlDocument Document() const;

  friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.node_ == b.node_; }

 private:
  friend class XmlDocument;
  friend class XmlWeakNode;
  friend class XPathQuery;
  friend std::optional<XmlError> WalkXmlEvents(const XmlDocument& document, XmlEventHandler& handler);
  XmlNode(std::shared_ptr<xml_internal::DocumentState> doc, _xmlNode* node)
      : doc_(std::move(doc)), node_(node) {}

  std::shared_ptr<xml_internal::DocumentState> doc_;
  _xmlNode* node_ = nullptr;
};

// A reference to a node that does not keep its document alive: it reads as
// the null node once the document is gone.
class XmlWeakNode {
 public:
  XmlWeakNode() = default;
  XmlWeakNode(const XmlNode& node) : doc_(node.doc_), node_(node.node_) {}  // NOLINT: implicit on purpose
  XmlNode Lock() const;

 private:
  std::weak_ptr<xml_internal::DocumentState> doc_;
  _xmlNode* node_ = nullptr;
};

class XmlDocument {
 public:
  // No document.
  XmlDocument() = default;
  explicit operator bool() const { return state_ != nullptr; }

  // A new document holding one empty element named `root_name`.
  static XmlDocument Create(std::string_view root_name);

  // The root element, or the null node.
  XmlNode Root() const;
  // The document node itself, the context of absolute queries.
  XmlNode DocumentNode() const;

  // The document type declaration, when the document has one.
  struct Doctype {
    std::string name;
    std::string public_id;
    std::string system_id;
  };
  std::optional<Doctype> DocumentType() const;

 private:
  friend class XmlNode;
  friend XmlLoadResult LoadXmlDocument(std::string_view bytes);
  friend std::optional<XmlError> ValidateXmlDocument(const XmlDocument& document, const XmlDtd& dtd);
  friend std::optional<XmlError> WalkXmlEvents(const XmlDocument& document, XmlEventHandler& handler);
  explicit XmlDocument(std::shared_ptr<xml_internal::DocumentState> state) : state_(std::move(state)) {}

  std::shared_ptr<xml_internal::DocumentState> state_;
};

struct XmlLoadResult {
  XmlDocument document;           // set when loading succeeded
  std::optional<XmlError> error;  // set when it failed
  bool ok() const { return !error.has_value(); }
};

// Loads `bytes` as a tree. An empty input fails with kXmlErrorDocumentEmpty,
// a document that declares an entity with kXmlErrorEntityDeclared, any
// well-formedness error with libxml2's error.
XmlLoadResult LoadXmlDocument(std::string_view bytes);

// A compiled XPath 1.0 expression. Compiling a query once and reusing it is
// the intended use (safe from several threads at once; each document is
// queried by one thread at a time). A query with a syntax error is invalid:
// it selects nothing and reports nothing.
class XPathQuery {
 public:
  explicit XPathQuery(std::string_view expression);

  bool IsValid() const { return all_ != nullptr; }

  // The selected nodes in document order; empty for a null context, an
  // invalid query or a result that is no node set.
  std::vector<XmlNode> Nodes(const XmlNode& context) const;
  // The first selected node, found without collecting the others where
  // libxml2 can stop early; the null node when there is none.
  XmlNode First(const XmlNode& context) const;
  // The result as a number (count(...), sum(...)); no value when the query is
  // invalid or the context is null.
  std::optional<double> Number(const XmlNode& context) const;

 private:
  std::shared_ptr<const xml_internal::CompiledXPath> all_;
  std::shared_ptr<const xml_internal::CompiledXPath> first_;
  // ".//name" and "//name" are answered by a walk of the tree: the element
  // name (empty for other queries) and whether the walk starts at the root.
  std::string descendant_name_;
  bool from_root_ = false;
};

// Sends the events of the document's tree to `handler` as ParseXmlEvents
// sends those of its bytes: the same names, attributes and texts (a text
// once per element, whole, cut at kMaxXmlTextBytes; none when white space
// only). Lines are those the tree keeps, columns 0. Returns the error a
// handler stopped the walk with, else no value.
std::optional<XmlError> WalkXmlEvents(const XmlDocument& document, XmlEventHandler& handler);

// A document type definition read from a local file.
class XmlDtd {
 public:
  XmlDtd() = default;
  explicit operator bool() const { return dtd_ != nullptr; }

 private:
  friend XmlDtdLoadResult LoadLocalXmlDtd(const std::string& path);
  friend std::optional<XmlError> ValidateXmlDocument(const XmlDocument& document, const XmlDtd& dtd);
  std::shared_ptr<void> dtd_;
};

struct XmlDtdLoadResult {
  XmlDtd dtd;
  std::optional<XmlError> error;
  bool ok() const { return !error.has_value(); }
};

// Reads the DTD in the local file `path`. Its external parameter entities
// are read only from regular files in the DTD's own folder (and below);
// nothing else is opened, never a URL.
XmlDtdLoadResult LoadLocalXmlDtd(const std::string& path);

// Validates the document against `dtd`; the first validity error, or no value
// when the document is valid.
std::optional<XmlError> ValidateXmlDocument(const XmlDocument& document, const XmlDtd& dtd);

// The local file that the system's XML catalog maps the identifiers to, when
// the catalog names a regular local file (a URL is never taken).
std::optional<std::string> LocalDtdPathFromCatalog(const std::string& public_id, const std::string& system_id);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_XML_TREE_H_

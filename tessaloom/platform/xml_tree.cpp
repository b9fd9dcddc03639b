#include "tessaloom/platform/xml_tree.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <unordered_set>

#include "tessaloom/platform/path_parts.h"
#include "tessaloom/platform/xml_setup.h"

namespace tessaloom::platform {

namespace xml_internal {

void SilentStructuredError(void*, xmlErrorPtr) {}

struct DocumentState {
  explicit DocumentState(xmlDocPtr d) : doc(d) {}
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;
  ~DocumentState() {
    for (xmlNodePtr n : detached) xmlFreeNode(n);
    if (xpath != nullptr) xmlXPathFreeContext(xpath);
    xmlFreeDoc(doc);
  }

  // The document's XPath context, made on first use; its errors go nowhere.
  xmlXPathContextPtr XPathContext() {
    if (xpath == nullptr) {
      xpath = xmlXPathNewContext(doc);
      if (xpath != nullptr) {
        xpath->error = SilentStructuredError;
        xpath->userData = nullptr;
      }
    }
    return xpath;
  }

  xmlDocPtr doc;
  xmlXPathContextPtr xpath = nullptr;
  std::vector<xmlNodePtr> detached;
};

struct CompiledXPath {
  explicit CompiledXPath(xmlXPathCompExprPtr c) : comp(c) {}
  CompiledXPath(const CompiledXPath&) = delete;
  CompiledXPath& operator=(const CompiledXPath&) = delete;
  ~CompiledXPath() { xmlXPathFreeCompExpr(comp); }
  xmlXPathCompExprPtr comp;
};

}  // namespace xml_internal

namespace {

using xml_internal::DocumentState;

const char* Chars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
const xmlChar* XmlChars(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// The text of a libxml2 allocation, freed.
std::string TakeString(xmlChar* s) {
  if (s == nullptr) return {};
  std::string text = Chars(s);
  xmlFree(s);
  return text;
}

const xmlChar* PrefixOf(const xmlNode* node) {
  if ((node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) && node->ns != nullptr)
    return node->ns->prefix;
  return nullptr;
}

bool QualifiedNameIs(const xmlNode* node, std::string_view name) {
  if (node->name == nullptr) return false;
  const xmlChar* prefix = PrefixOf(node);
  if (prefix == nullptr) return name == Chars(node->name);
  const std::string_view p = Chars(prefix);
  return name.size() > p.size() && name.compare(0, p.size(), p) == 0 && name[p.size()] == ':' &&
         name.substr(p.size() + 1) == Chars(node->name);
}

std::string QualifiedName(const xmlNode* node) {
  if (node->name == nullptr) return {};
  const xmlChar* prefix = PrefixOf(node);
  if (prefix == nullptr) return Chars(node->name);
  return std::string(Chars(prefix)) + ":" + Chars(node->name);
}

// The value of an attribute node: its single text child directly, else the
// joined children.
std::string AttributeValue(const xmlAttr* attr) {
  const xmlNode* c = attr->children;
  if (c == nullptr) return {};
  if (c->next == nullptr && c->type == XML_TEXT_NODE && c->content != nullptr) return Chars(c->content);
  return TakeString(xmlNodeListGetString(attr->doc, c, 1));
}

bool IsElement(const xmlNode* n) { return n != nullptr && n->type == XML_ELEMENT_NODE; }

const xmlNode* NextElement(const xmlNode* n) {
  while (n != nullptr && n->type != XML_ELEMENT_NODE) n = n->next;
  return n;
}

// Fills an XML error from the scope's first error, or from `fallback`.
XmlError ScopeErrorOr(const xml_internal::XmlCallScope& scope, int code, const char* fallback) {
  if (scope.Refusal()) return *scope.Refusal();
  if (scope.FirstError()) return *scope.FirstError();
  XmlError e;
  e.code = code;
  e.message = fallback;
  return e;
}

}  // namespace

// ---------------------------------------------------------------- XmlNode

bool XmlNode::IsElement() const { return platform::IsElement(node_); }

std::string XmlNode::Name() const {
  if (node_ == nullptr || (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE)) return {};
  return QualifiedName(node_);
}

bool XmlNode::HasName(std::string_view name) const {
  if (node_ == nullptr || (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE)) return false;
  return QualifiedNameIs(node_, name);
}

std::string XmlNode::StringValue() const {
  if (node_ == nullptr) return {};
  if (node_->type == XML_ATTRIBUTE_NODE) return AttributeValue(reinterpret_cast<const xmlAttr*>(node_));
  if (node_->type == XML_ELEMENT_NODE) {
    const xmlNode* c = node_->children;
    if (c == nullptr) return {};
    if (c->next == nullptr && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE))
      return c->content != nullptr ? Chars(c->content) : "";
  }
  return TakeString(xmlNodeGetContent(node_));
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
  if (!platform::IsElement(node_)) return std::nullopt;
  for (const xmlAttr* a = node_->properties; a != nullptr; a = a->next) {
    if (QualifiedNameIs(reinterpret_cast<const xmlNode*>(a), name)) return AttributeValue(a);
  }
  return std::nullopt;
}

long XmlNode::Line() const { return node_ != nullptr ? xmlGetLineNo(node_) : 0; }

XmlNode XmlNode::Parent() const {
  if (node_ == nullptr || node_->parent == nullptr || node_->parent->type == XML_DOCUMENT_NODE) return {};
  return XmlNode(doc_, node_->parent);
}

XmlNode XmlNode::FirstChildElement() const {
  if (!platform::IsElement(node_)) return {};
  const xmlNode* c = NextElement(node_->children);
  return c != nullptr ? XmlNode(doc_, const_cast<xmlNode*>(c)) : XmlNode();
}

XmlNode XmlNode::NextSiblingElement() const {
  if (node_ == nullptr) return {};
  const xmlNode* c = NextElement(node_->next);
  return c != nullptr ? XmlNode(doc_, const_cast<xmlNode*>(c)) : XmlNode();
}

std::vector<XmlNode> XmlNode::ChildElements() const {
  std::vector<XmlNode> out;
  if (!platform::IsElement(node_)) return out;
  for (xmlNode* c = node_->children; c != nullptr; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) out.push_back(XmlNode(doc_, c));
  }
  return out;
}

XmlNode XmlNode::AppendCopy(const XmlNode& node, bool with_children) const {
  if (!platform::IsElement(node_) || !platform::IsElement(node.node_)) return {};
  xmlNodePtr copy = xmlDocCopyNode(node.node_, node_->doc, with_children ? 1 : 2);
  if (copy == nullptr) return {};
  if (xmlAddChild(node_, copy) == nullptr) {
    xmlFreeNode(copy);
    return {};
  }
  return XmlNode(doc_, copy);
}

XmlNode XmlNode::DetachedCopy() const {
  if (!platform::IsElement(node_)) return {};
  xmlNodePtr copy = xmlDocCopyNode(node_, node_->doc, 1);
  if (copy == nullptr) return {};
  doc_->detached.push_back(copy);
  return XmlNode(doc_, copy);
}

void XmlNode::CopyAttributesFrom(const XmlNode& from) const {
  if (!platform::IsElement(node_) || !platform::IsElement(from.node_) || from.node_->properties == nullptr) return;
  xmlAttrPtr copies = xmlCopyPropList(node_, from.node_->properties);
  if (copies == nullptr) return;
  if (node_->properties == nullptr) {
    node_->properties = copies;
    return;
  }
  xmlAttrPtr last = node_->properties;
  while (last->next != nullptr) last = last->next;
  last->next = copies;
  copies->prev = last;
}

XmlDocument XmlNode::Document() const { return XmlDocument(doc_); }

XmlNode XmlWeakNode::Lock() const {
  std::shared_ptr<DocumentState> doc = doc_.lock();
  if (doc == nullptr) return {};
  return XmlNode(std::move(doc), node_);
}

// ---------------------------------------------------------------- XmlDocument

XmlDocument XmlDocument::Create(std::string_view root_name) {
  xml_internal::EnsureXmlLibrary();
  xmlDocPtr doc = xmlNewDoc(XmlChars("1.0"));
  if (doc == nullptr) return {};
  auto state = std::make_shared<DocumentState>(doc);
  const std::string name(root_name);
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, XmlChars(name.c_str()), nullptr);
  if (root == nullptr) return {};
  xmlDocSetRootElement(doc, root);
  return XmlDocument(std::move(state));
}

XmlNode XmlDocument::Root() const {
  if (state_ == nullptr) return {};
  xmlNodePtr root = xmlDocGetRootElement(state_->doc);
  return root != nullptr ? XmlNode(state_, root) : XmlNode();
}

XmlNode XmlDocument::DocumentNode() const {
  if (state_ == nullptr) return {};
  return XmlNode(state_, reinterpret_cast<xmlNodePtr>(state_->doc));
}

std::optional<XmlDocument::Doctype> XmlDocument::DocumentType() const {
  if (state_ == nullptr || state_->doc->intSubset == nullptr) return std::nullopt;
  const xmlDtd* dtd = state_->doc->intSubset;
  Doctype d;
  if (dtd->name != nullptr) d.name = Chars(dtd->name);
  if (dtd->ExternalID != nullptr) d.public_id = Chars(dtd->ExternalID);
  if (dtd->SystemID != nullptr) d.system_id = Chars(dtd->SystemID);
  return d;
}

namespace {

// The offset of the first NUL character, which XML does not allow anywhere.
// libxml2's tree loader takes one after the root element as the end of the
// input and ignores what follows; the event reader refuses it. Byte-oriented
// encodings hold it as a zero byte, UTF-16 as an aligned zero unit.
std::optional<std::size_t> NulCharacter(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const bool le = bytes.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0));
  const bool be = bytes.size() >= 2 && ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<'));
  if (!le && !be) {
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos) return std::nullopt;
    return nul;
  }
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (at(i) == 0 && at(i + 1) == 0) return i;
  }
  return std::nullopt;
}

}  // namespace

XmlLoadResult LoadXmlDocument(std::string_view bytes) {
  XmlLoadResult result;
  xml_internal::XmlCallScope scope;
  if (xml_internal::IsBlankDocument(bytes)) {
    result.error = xml_internal::DocumentEmptyError();
    return result;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    result.error = XmlError{kXmlErrorDomain, XML_ERR_INTERNAL_ERROR, "Document is too large", 0, 0};
    return result;
  }
  if (const std::optional<std::size_t> nul = NulCharacter(bytes)) {
    const std::string_view before = bytes.substr(0, *nul);
    const std::size_t line_start = before.rfind('\n');
    XmlError e;
    e.code = XML_ERR_INVALID_CHAR;
    e.message = "Char 0x0 out of allowed range";
    e.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    e.column = static_cast<int>(line_start == std::string_view::npos ? *nul + 1 : *nul - line_start);
    result.error = e;
    return result;
  }
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (ctxt == nullptr) {
    result.error = XmlError{kXmlErrorDomain, XML_ERR_NO_MEMORY, "Could not create the XML parser", 0, 0};
    return result;
  }
  ctxt->sax->entityDecl = [](void* ctx, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*) {
    xml_internal::RefuseEntityDeclaration(ctx, name);
  };
  ctxt->sax->unparsedEntityDecl = [](void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*,
                                     const xmlChar*) { xml_internal::RefuseEntityDeclaration(ctx, name); };
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_COMPACT);
  xmlFreeParserCtxt(ctxt);
  if (doc == nullptr || scope.Refusal()) {
    if (doc != nullptr) xmlFreeDoc(doc);
    result.error = ScopeErrorOr(scope, XML_ERR_INTERNAL_ERROR, "Document is not well-formed");
    return result;
  }
  result.document = XmlDocument(std::make_shared<DocumentState>(doc));
  return result;
}

// ---------------------------------------------------------------- XPath

namespace {

std::shared_ptr<const xml_internal::CompiledXPath> Compile(const std::string& expression) {
  xml_internal::XmlCallScope scope;
  xmlXPathContextPtr ctx = xmlXPathNewContext(nullptr);
  if (ctx == nullptr) return nullptr;
  ctx->error = xml_internal::SilentStructuredError;
  xmlXPathCompExprPtr comp = xmlXPathCtxtCompile(ctx, XmlChars(expression.c_str()));
  xmlXPathFreeContext(ctx);
  if (comp == nullptr) return nullptr;
  return std::make_shared<const xml_internal::CompiledXPath>(comp);
}

// Evaluates `comp` with `context` as the context node; the result belongs to
// the caller (xmlXPathFreeObject).
xmlXPathObjectPtr Evaluate(const xml_internal::CompiledXPath& comp, const std::shared_ptr<DocumentState>& doc,
                           xmlNodePtr context) {
  xmlXPathContextPtr ctx = doc->XPathContext();
  if (ctx == nullptr) return nullptr;
  ctx->node = context;
  ctx->contextSize = -1;
  ctx->proximityPosition = -1;
  return xmlXPathCompiledEval(comp.comp, ctx);
}

}  // namespace

namespace {

// Whether `s` is a plain element name without prefix.
bool IsPlainName(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool inner = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (i == 0 ? !start : !inner) return false;
  }
  return true;
}

// ".//name" and "//name" select what "descendant::name" (from the context
// node or from the root) selects, and libxml2 evaluates that form in one
// walk, without a node set of every node in between; with a position
// predicate on the step it stops at the first match. Other expressions are
// kept; their first match is "(expression)[1]".
struct Forms {
  std::string all;
  std::string first;
  std::string descendant_name;  // set for the two plain forms
  bool from_root = false;
};

Forms FormsOf(const std::string& text) {
  for (const std::string_view lead : {std::string_view(".//"), std::string_view("//")}) {
    if (text.size() > lead.size() && text.compare(0, lead.size(), lead) == 0 &&
        IsPlainName(std::string_view(text).substr(lead.size()))) {
      const std::string name = text.substr(lead.size());
      const std::string axis = (lead == "//" ? "/descendant::" : "descendant::") + name;
      return {axis, axis + "[1]", name, lead == "//"};
    }
  }
  return {text, "(" + text + ")[1]", {}, false};
}

// The elements named `name` below `top` in document order (the first only
// when `first_only`): what descendant::name selects, without building a node
// set of every node in between.
template <class Visit>
void ForEachDescendantNamed(xmlNodePtr top, std::string_view name, Visit visit) {
  if (top == nullptr) return;
  xmlNodePtr n = top->children;
  while (n != nullptr) {
    // XPath's unprefixed name test takes elements in no namespace only.
    if (n->type == XML_ELEMENT_NODE && n->ns == nullptr && n->name != nullptr && name == Chars(n->name)) {
      if (!visit(n)) return;
    }
    if (n->children != nullptr && (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE)) {
      n = n->children;
      continue;
    }
    while (n != nullptr && n->next == nullptr) {
      n = n->parent;
      if (n == top) return;
    }
    if (n != nullptr) n = n->next;
  }
}

xmlNodePtr WalkStart(const std::shared_ptr<DocumentState>& doc, xmlNodePtr context, bool from_root) {
  if (!from_root) {
    // Attributes and texts have no descendants.
    if (context->type != XML_ELEMENT_NODE && context->type != XML_DOCUMENT_NODE) return nullptr;
    return context;
  }
  return reinterpret_cast<xmlNodePtr>(doc->doc);
}

}  // namespace

XPathQuery::XPathQuery(std::string_view expression) {
  const std::string text(expression);
  if (text.find('\0') != std::string::npos) return;
  // The expression as written decides whether the query is valid; it is
  // the query's own form unless a plain descendant form stands for it.
  std::shared_ptr<const xml_internal::CompiledXPath> written = Compile(text);
  if (written == nullptr) return;
  const Forms forms = FormsOf(text);
  all_ = forms.descendant_name.empty() ? std::move(written) : Compile(forms.all);
  if (all_ != nullptr) first_ = Compile(forms.first);
  descendant_name_ = forms.descendant_name;
  from_root_ = forms.from_root;
}

std::vector<XmlNode> XPathQuery::Nodes(const XmlNode& context) const {
  std::vector<XmlNode> out;
  if (all_ == nullptr || context.node_ == nullptr) return out;
  if (!descendant_name_.empty()) {
    ForEachDescendantNamed(WalkStart(context.doc_, context.node_, from_root_), descendant_name_, [&](xmlNodePtr n) {
      out.push_back(XmlNode(context.doc_, n));
      return true;
    });
    return out;
  }
  xmlXPathObjectPtr result = Evaluate(*all_, context.doc_, context.node_);
  if (result == nullptr) return out;
  if (result->type == XPATH_NODESET && result->nodesetval != nullptr) {
    const xmlNodeSet* set = result->nodesetval;
    out.reserve(static_cast<std::size_t>(set->nodeNr));
    for (int i = 0; i < set->nodeNr; ++i) {
      xmlNodePtr n = set->nodeTab[i];
      // Namespace nodes of a result are temporary copies; they are skipped.
      if (n != nullptr && n->type != XML_NAMESPACE_DECL) out.push_back(XmlNode(context.doc_, n));
    }
  }
  xmlXPathFreeObject(result);
  return out;
}

XmlNode XPathQuery::First(const XmlNode& context) const {
  if (context.node_ == nullptr) return {};
  if (all_ != nullptr && !descendant_name_.empty()) {
    XmlNode found;
    ForEachDescendantNamed(WalkStart(context.doc_, context.node_, from_root_), descendant_name_, [&](xmlNodePtr n) {
      found = XmlNode(context.doc_, n);
      return false;
    });
    return found;
  }
  const xml_internal::CompiledXPath* comp = first_ != nullptr ? first_.get() : all_.get();
  if (comp == nullptr) return {};
  xmlXPathObjectPtr result = Evaluate(*comp, context.doc_, context.node_);
  if (result == nullptr) return {};
  XmlNode found;
  if (result->type == XPATH_NODESET && result->nodesetval != nullptr) {
    const xmlNodeSet* set = result->nodesetval;
    for (int i = 0; i < set->nodeNr; ++i) {
      xmlNodePtr n = set->nodeTab[i];
      if (n != nullptr && n->type != XML_NAMESPACE_DECL) {
        found = XmlNode(context.doc_, n);
        break;
      }
    }
  }
  xmlXPathFreeObject(result);
  return found;
}

std::optional<double> XPathQuery::Number(const XmlNode& context) const {
  if (all_ == nullptr || context.node_ == nullptr) return std::nullopt;
  xmlXPathObjectPtr result = Evaluate(*all_, context.doc_, context.node_);
  if (result == nullptr) return std::nullopt;
  const double value = xmlXPathCastToNumber(result);
  xmlXPathFreeObject(result);
  return value;
}

// ---------------------------------------------------------------- tree walk

namespace {

class TreeWalk final : public XmlEventSource {
 public:
  explicit TreeWalk(XmlEventHandler& handler) : handler_(handler) {}

  std::optional<XmlError> Run(xmlNodePtr root) {
    Guarded([&] { handler_.StartDocument(*this); });
    xmlNodePtr open = root;
    if (open != nullptr) Enter(open);
    xmlNodePtr next = open != nullptr ? open->children : nullptr;
    while (open != nullptr && !stopped_) {
      if (next != nullptr) {
        if (next->type == XML_ELEMENT_NODE) {
          open = next;
          Enter(open);
          next = open->children;
          continue;
        }
        if (next->type == XML_TEXT_NODE || next->type == XML_CDATA_SECTION_NODE) AddText(next->content);
        next = next->next;
        continue;
      }
      Leave(open);
      if (open == root) break;
      next = open->next;
      open = open->parent;
    }
    if (!stopped_) Guarded([&] { handler_.EndDocument(*this); });
    if (error_) xml_internal::SendFatalError(handler_, *this, *error_);
    return error_;
  }

  int CurrentLine() const override {
    if (current_ == nullptr) return 0;
    const long line = xmlGetLineNo(current_);
    return line < 0 ? 0 : (line > INT_MAX ? INT_MAX : static_cast<int>(line));
  }
  int CurrentColumn() const override { return 0; }

  void Stop(const XmlError& error) override {
    if (!error_) error_ = error;
    stopped_ = true;
  }

 private:
  // Runs one handler call; an exception stops the walk. The error has no
  // column: a tree knows only the line of a node.
  template <class F>
  void Guarded(F&& call) {
    if (!stopped_) xml_internal::CallHandlerGuarded(*this, call);
  }

  // A name that stays valid for the walk: the node's own for unprefixed
  // names, else an interned "prefix:name".
  std::string_view StableName(const xmlNode* node) {
    if (PrefixOf(node) == nullptr) return node->name != nullptr ? Chars(node->name) : "";
    return *names_.insert(QualifiedName(node)).first;
  }

  void Enter(xmlNodePtr element) {
    current_ = element;
    texts_.Open();
    attributes_.clear();
    values_.clear();
    for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
      const xmlNode* c = a->children;
      std::string_view value;
      if (c != nullptr && c->next == nullptr && c->type == XML_TEXT_NODE && c->content != nullptr) {
        value = Chars(c->content);
      } else {
        values_.push_back(AttributeValue(a));
        value = values_.back();
      }
      attributes_.push_back({StableName(reinterpret_cast<const xmlNode*>(a)), value});
    }
    const std::string_view name = StableName(element);
    Guarded([&] { handler_.StartElement(*this, name, attributes_); });
  }

  void AddText(const xmlChar* content) {
    if (content != nullptr) texts_.Add(Chars(content));
  }

  void Leave(xmlNodePtr element) {
    current_ = element;
    const std::string_view text = texts_.Current();
    if (!IsXmlWhitespaceOnly(text)) Guarded([&] { handler_.Text(*this, text); });
    texts_.Close();
    const std::string_view name = StableName(element);
    Guarded([&] { handler_.EndElement(*this, name); });
  }

  XmlEventHandler& handler_;
  const xmlNode* current_ = nullptr;
  bool stopped_ = false;
  std::optional<XmlError> error_;
  xml_internal::ElementTexts texts_;
  std::vector<XmlAttribute> attributes_;
  std::deque<std::string> values_;
  std::unordered_set<std::string> names_;
};

}  // namespace

std::optional<XmlError> WalkXmlEvents(const XmlDocument& document, XmlEventHandler& handler) {
  TreeWalk walk(handler);
  xmlNodePtr root = document.state_ != nullptr ? xmlDocGetRootElement(document.state_->doc) : nullptr;
  return walk.Run(root);
}

// ---------------------------------------------------------------- DTD

XmlDtdLoadResult LoadLocalXmlDtd(const std::string& path) {
  XmlDtdLoadResult result;
  xml_internal::XmlCallScope scope;
  std::string real;
  if (char* r = path.find('\0') == std::string::npos ? ::realpath(path.c_str(), nullptr) : nullptr) {
    real = r;
    std::free(r);
  }
  const std::optional<std::string> file =
      real.empty() ? std::nullopt : xml_internal::LocalFileInside(real, FolderOfPath(real));
  if (!file) {
    result.error = XmlError{kXmlErrorDomain, XML_IO_LOAD_ERROR, "Cannot read the DTD file " + path, 0, 0};
    return result;
  }
  scope.AllowLocalFilesIn(FolderOfPath(*file));
  xmlDtdPtr dtd = xmlParseDTD(nullptr, XmlChars(file->c_str()));
  if (dtd == nullptr) {
    result.error = ScopeErrorOr(scope, XML_ERR_INTERNAL_ERROR, "The DTD could not be read");
    return result;
  }
  result.dtd.dtd_ = std::shared_ptr<void>(dtd, [](void* d) { xmlFreeDtd(static_cast<xmlDtdPtr>(d)); });
  return result;
}

std::optional<XmlError> ValidateXmlDocument(const XmlDocument& document, const XmlDtd& dtd) {
  if (document.state_ == nullptr || dtd.dtd_ == nullptr) {
    return XmlError{kXmlErrorDomain, XML_ERR_INTERNAL_ERROR, "Nothing to validate", 0, 0};
  }
  xml_internal::XmlCallScope scope;
  xmlValidCtxtPtr valid = xmlNewValidCtxt();
  if (valid == nullptr) return XmlError{kXmlErrorDomain, XML_ERR_NO_MEMORY, "Out of memory", 0, 0};
  valid->error = nullptr;
  valid->warning = nullptr;
  const int ok = xmlValidateDtd(valid, document.state_->doc, static_cast<xmlDtdPtr>(dtd.dtd_.get()));
  xmlFreeValidCtxt(valid);
  if (ok != 0) return std::nullopt;
  return ScopeErrorOr(scope, XML_ERR_INTERNAL_ERROR, "Document is not valid");
}

std::optional<std::string> LocalDtdPathFromCatalog(const std::string& public_id, const std::string& system_id) {
  xml_internal::XmlCallScope scope;
  if (public_id.find('\0') != std::string::npos || system_id.find('\0') != std::string::npos) return std::nullopt;
  xmlChar* resolved = xmlCatalogResolve(public_id.empty() ? nullptr : XmlChars(public_id.c_str()),
                                        system_id.empty() ? nullptr : XmlChars(system_id.c_str()));
  const std::string url = TakeString(resolved);
  if (url.empty()) return std::nullopt;
  return xml_internal::LocalFileInside(url, "/");
}

}  // namespace tessaloom::platform

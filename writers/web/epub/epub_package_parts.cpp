/*
 * Builds the XML documents of an EPUB as rapidxml trees. Constructors lay down the root and the
 * fixed attributes, later calls add the children, and the inherited Save writes the result. The
 * metadata, manifest and spine objects are mere handles on nodes inside the package part's
 * document and are of use only while that part lives. Children added as unique replace an earlier
 * one of their name; the others pile up, so repeating such a call lists an entry twice.
 */
#include "writers/web/epub/epub_package_parts.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>

#include "writers/ooxml/xml_text.h"

namespace {

constexpr char kContainerNamespace[] = "urn:oasis:names:tc:opendocument:xmlns:container";
constexpr char kOpfNamespace[] = "http://www.idpf.org/2007/opf";
constexpr char kDublinCoreNamespace[] = "http://purl.org/dc/elements/1.1/";
constexpr char kNcxNamespace[] = "http://www.daisy.org/z3986/2005/ncx/";
constexpr char kXhtmlNamespace[] = "http://www.w3.org/1999/xhtml";

// A node handle needs its document as well; this takes it from the parent.
CXmlNode Child(const CXmlNode& parent, XmlNodeRecord* node) { return CXmlNode(parent.GetDocument(), node); }

// A root element of the part's document.
CXmlNode Root(COpcXmlPart& part, const char* name) {
  // The document node itself acts as the parent, which makes the new element top-level.
  CXmlNode document(part.GetDocument(), part.GetDocument()->GetNode());
  return Child(document, document.AddChild(name));
}

}  // namespace

// The book's own style sheet: a serif body. The reader's fonts are its
// own; the book names no file outside itself.
const char kEpubStyleSheet[] = "body{\n    font-family:serif;\n}";

CEpubContainerPart::CEpubContainerPart() : COpcXmlPart(true, kEpubXmlDeclaration) {
  root_ = Root(*this, "container");
  root_.SetAttributeString("xmlns", kContainerNamespace);
  root_.SetAttributeString("version", "1.0");
}

void CEpubContainerPart::AddRootFile(const std::wstring& path) {
  // One "rootfiles" element is shared by all calls, while each call adds a "rootfile" to it.
  CXmlNode rootFiles = Child(root_, root_.GetOrAddChild("rootfiles"));
  CXmlNode file = Child(rootFiles, rootFiles.AddChild("rootfile"));
  file.SetAttributeW("full-path", path);
  file.SetAttributeString("media-type", "application/oebps-package+xml");
}

void CEpubOpfMetadata::SetElement(const char* name, const std::wstring& value) {
  node_.AddChildWithValue(name, WideToXmlUtf8(value), true);
}

void CEpubOpfMetadata::SetIdentifier(const std::string& value) {
  CXmlNode identifier = Child(node_, node_.AddChildWithValue("dc:identifier", value, true));
  // The package's "unique-identifier" attribute points at this id, so the text must match the one
  // in the CEpubOpfPart constructor.
  identifier.SetAttributeString("id", "EPB-UUID");
}

// Nothing checks for repeated ids, which must be unique within the document. The caller keeps them
// apart by prefix and number, such as "page-00001" and "bg00001".
void CEpubOpfManifest::AddItem(const std::string& id, const std::string& href, const std::string& mediaType) {
  CXmlNode item = Child(node_, node_.AddChild("item"));
  item.SetAttributeString("id", id);
  item.SetAttributeString("href", href);
  item.SetAttributeString("media-type", mediaType);
}

// The reading order is the order of these calls, and idref must be the id of a manifest item.
void CEpubOpfSpine::AddItemRef(const std::string& idref, bool linear) {
  CXmlNode item = Child(node_, node_.AddChild("itemref"));
  item.SetAttributeString("idref", idref);
  item.SetAttributeString("linear", linear ? "yes" : "no");
}

// Members are initialised in the order they are declared, so root_ exists before its children are
// added, and metadata, manifest and spine appear in the order OPF 2.0 prescribes. Reordering the
// members would change the file.
CEpubOpfPart::CEpubOpfPart()
    : COpcXmlPart(true, kEpubXmlDeclaration),
      root_(Root(*this, "package")),
      metadata_(Child(root_, root_.AddChild("metadata"))),
      manifest_(Child(root_, root_.AddChild("manifest"))),
      spine_(Child(root_, root_.AddChild("spine"))) {
  root_.SetAttributeString("xmlns", kOpfNamespace);
  root_.SetAttributeString("unique-identifier", "EPB-UUID");
  root_.SetAttributeString("version", "2.0");
  // Found again by name because the metadata object keeps its node private.
  CXmlNode metadata(GetDocument(), root_.FindChild("metadata"));
  metadata.SetAttributeString("xmlns:opf", kOpfNamespace);
  metadata.SetAttributeString("xmlns:dc", kDublinCoreNamespace);
  // "ncx" is the id of the manifest item that CEpubBook::WriteMetadata adds; without that item the
  // spine would point at nothing.
  CXmlNode(GetDocument(), root_.FindChild("spine")).SetAttributeString("toc", "ncx");
}

CEpubNcxPart::CEpubNcxPart(const std::string& uid) : COpcXmlPart(true, kEpubXmlDeclaration) {
  root_ = Root(*this, "ncx");
  root_.SetAttributeString("xmlns", kNcxNamespace);
  root_.SetAttributeString("version", "2005-1");
  // Must be set before the AddMeta calls, which append to it.
  head_ = Child(root_, root_.AddChild("head", true));
  AddMeta("dtb:uid", uid);
  // Depth 1 fits the flat list AddNavPoint builds, where no point is nested in another.
  AddMeta("dtb:depth", "1");
  AddMeta("dtb:totalPageCount", "0");
  AddMeta("dtb:maxPageNumber", "0");
}

void CEpubNcxPart::AddMeta(const char* name, const std::string& content) {
  CXmlNode meta = Child(head_, head_.AddChild("meta"));
  meta.SetAttributeString("name", name);
  meta.SetAttributeString("content", content);
}

void CEpubNcxPart::SetDocTitle(const std::wstring& title) {
  XmlNodeRecord* existing = root_.FindChild("docTitle");
  // The NCX order is head, docTitle, navMap, and pages may have created navMap already. A new
  // title therefore goes before whatever follows head instead of at the end. A second call reuses
  // the element and replaces its text.
  CXmlNode docTitle = Child(root_, existing ? existing : root_.AddChildBefore(head_.GetNode()->next_sibling(), "docTitle"));
  docTitle.AddChildWithValue("text", WideToXmlUtf8(title), true);
}

void CEpubNcxPart::AddNavPoint(const std::wstring& label, const std::wstring& source) {
  CXmlNode navMap = Child(root_, root_.GetOrAddChild("navMap"));
  CXmlNode point = Child(navMap, navMap.AddChild("navPoint"));
  // Raised before use, so the first point is "navpoint-1" with play order 1. The id and the order
  // come from one counter and cannot drift apart.
  ++navPoints_;
  point.SetAttributeString("id", "navpoint-" + std::to_string(navPoints_));
  point.SetAttributeString("playOrder", std::to_string(navPoints_));
  CXmlNode navLabel = Child(point, point.AddChild("navLabel", true));
  navLabel.AddChildWithValue("text", WideToXmlUtf8(label), true);
  CXmlNode content = Child(point, point.AddChild("content", true));
  content.SetAttributeW("src", source);
}

CEpubTitlePagePart::CEpubTitlePagePart() : COpcXmlPart(false) {
  root_ = Root(*this, "html");
  root_.SetAttributeString("xmlns", kXhtmlNamespace);
  root_.SetAttributeString("xml:lang", "en");
  CXmlNode head = Child(root_, root_.AddChild("head", true));
  head.AddChildWithValue("title", "cover", true);
}

void CEpubTitlePagePart::SetCoverImage(const std::wstring& source) {
  // The body is unique, so a later call swaps the whole body for one with the new image instead of
  // adding a second image.
  CXmlNode body = Child(root_, root_.AddChild("body", true));
  CXmlNode div = Child(body, body.AddChild("div", true));
  CXmlNode img = Child(div, div.AddChild("img", true));
  img.SetAttributeW("src", source);
  img.SetAttributeString("width", "100%");
  img.SetAttributeString("alt", "zentravolix");
}

CEpubPagePart::CEpubPagePart(const std::wstring& pageName) : COpcXmlPart(false) {
  root_ = Root(*this, "html");
  root_.SetAttributeString("xmlns", kXhtmlNamespace);
  root_.SetAttributeString("xml:lang", "zh-cn");
  CXmlNode head = Child(root_, root_.AddChild("head", true));
  CXmlNode link = Child(head, head.AddChild("link", true));
  link.SetAttributeString("rel", "stylesheet");
  link.SetAttributeString("type", "text/css");
  // Relative to the page's own place in OPS; PrepareFiles writes the sheet to OPS/css/style.css.
  link.SetAttributeString("href", "css/style.css");
  head.AddChildWithValue("title", WideToXmlUtf8(pageName), true);
  CXmlNode meta = Child(head, head.AddChild("meta", true));
  meta.SetAttributeString("http-equiv", "Content-Type");
  meta.SetAttributeString("content", "text/html; charset=utf-8");
}

bool CEpubPagePart::SetBody(const std::wstring& markup) {
  // Added before the markup is parsed, so a failure below leaves a body with its style and no
  // content.
  CXmlNode body = Child(root_, root_.AddChild("body", true));
  body.SetAttributeString("style", "background-color:#FFFFFF;");
  std::string text = WideToXmlUtf8(markup);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // A page without content still holds one block, as XHTML wants it.
  if (text.empty()) text = "<div/>";
  // rapidxml parses in place: it needs writable, zero-terminated text, and its nodes keep pointers
  // into it. The buffer is a member so that this text lives until the part is saved.
  buffer_.assign(text.begin(), text.end());
  buffer_.push_back('\0');
  rapidxml::xml_document<char> parsed;
  try {
    // A fragment with several top-level elements is accepted, so the markup needs no single
    // wrapper.
    parsed.parse<0>(buffer_.data());
  } catch (const rapidxml::parse_error&) {
    return false;
  }
  for (XmlNodeRecord* node = parsed.first_node(); node; node = node->next_sibling()) {
    if (node->type() == rapidxml::node_data) return false;  // text outside every element
  }
  // The parsed document and its pool end with this function, so its nodes are cloned into the
  // part's own pool. Cloning copies the nodes but not their strings, which still lie in buffer_.
  rapidxml::xml_document<char>* pool = GetDocument()->GetLibraryDocument();
  for (XmlNodeRecord* node = parsed.first_node(); node; node = node->next_sibling())
    body.GetNode()->append_node(pool->clone_node(node));
  return true;
}

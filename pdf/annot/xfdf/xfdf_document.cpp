/*
 * Turns an XfdfDocumentData record into an XFDF file and reads such a file back into a record and
 * a document. Writing builds a rapidxml tree whose attribute values and texts live in the tree's
 * memory pool, prints it to a string while the tree still exists, and opens the target file after
 * that. Reading loads the whole file, limits its size and nesting before parsing, collects field
 * values, checks that the named targets exist, and then inserts the annotations one by one. An
 * annotation belongs to its handler until a page's list has taken it.
 */
#include "pdf/annot/xfdf/xfdf_document.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <new>

#include "api/utf8_conversion.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/format/hex_text.h"
#include "pdf/annot/format/limits.h"
#include "pdf/annot/format/xml_depth.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"

namespace {

constexpr char kXfdfNamespace[] = "http://ns.adobe.com/xfdf/";
// Used whole as the name of a processing-instruction node, which rapidxml prints between "<?" and
// "?>".
constexpr char kXmlDeclaration[] = "xml version = \"1.0\" encoding = \"UTF-8\"";

std::string Narrow(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

std::wstring Wide(const std::string& text) {
  std::wstring out;
  Utf8ToWide(text.data(), text.size(), &out);
  return out;
}

// True when write, flush and close all succeed. The calls stand to the left of "&& ok" so that
// they run after an earlier failure too and the file gets closed. Opening with "w" empties an
// existing file at once.
bool WriteFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
  return std::fclose(file) == 0 && ok;
}

bool ReadFile(const std::string& path, std::vector<char>* buffer) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bool ok = fseeko(file, 0, SEEK_END) == 0;
  off_t size = ok ? ftello(file) : -1;
  // An empty file fails here, and so does the -1 of a failed seek or tell: "size > 0" is tested
  // before the cast, which would turn -1 into a huge unsigned number.
  ok = ok && size > 0 && static_cast<uint64_t>(size) <= xfdf_limits::kMaxXfdfFileBytes && fseeko(file, 0, SEEK_SET) == 0;
  if (ok) {
    // One byte more than the file for the NUL that rapidxml needs at the end of its input: a
    // 10-byte file gives 11 bytes, the last one zero.
    buffer->resize(static_cast<size_t>(size) + 1);
    ok = std::fread(buffer->data(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    (*buffer)[static_cast<size_t>(size)] = '\0';
  }
  std::fclose(file);
  return ok;
}

}  // namespace

void XfdfDocumentData::Clear() {
  sourcePath.clear();
  fields.clear();
  annots.clear();
  exportOption = false;
}

std::string XfdfHref(const std::wstring& path) {
  std::wstring href = path;
  // "C:\docs\a.pdf" becomes "C/docs\a.pdf" here, "C/docs/a.pdf" after the loop below and
  // "/C/docs/a.pdf" with the leading slash. An empty path gives "/".
  for (size_t at = 0; (at = href.find(L":\\", at)) != std::wstring::npos;) href.replace(at, 2, L"/");
  for (wchar_t& c : href) {
    if (c == L'\\') c = L'/';
  }
  if (href.empty() || href[0] != L'/') href.insert(0, L"/");
  return Narrow(href);
}

bool WriteXfdfDocument(const XfdfDocumentData& data, const std::wstring& path) {
  std::string printed;
  try {
    XfdfXmlDocument xml;
    // The declaration has to be the first child, since XML allows it nowhere but at the very
    // start.
    xml.append_node(xml.allocate_node(rapidxml::node_pi, kXmlDeclaration));
    XfdfXmlNode* root = xml.allocate_node(rapidxml::node_element, "xfdf");
    xml.append_node(root);
    AddXmlAttribute(root, &xml, "xmlns", AllocXmlText(kXfdfNamespace, &xml));
    AddXmlAttribute(root, &xml, "xml:space", AllocXmlText("preserve", &xml));
    XfdfXmlNode* fields = xml.allocate_node(rapidxml::node_element, "fields");
    root->append_node(fields);
    for (const XfdfFieldValues& field : data.fields) {
      XfdfXmlNode* element = xml.allocate_node(rapidxml::node_element, "field");
      AddXmlAttribute(element, &xml, "name", AllocXmlText(Narrow(field.name), &xml));
      for (const std::wstring& value : field.values) {
        AddXmlTextChild(element, &xml, "value", AllocXmlText(Narrow(value), &xml));
      }
      fields->append_node(element);
    }
    XfdfXmlNode* annots = xml.allocate_node(rapidxml::node_element, "annots");
    root->append_node(annots);
    for (const std::shared_ptr<CXfdfAnnotHandler>& handler : data.annots) {
      // The result is not used: an annotation that cannot be written is left out and the remaining
      // ones still go into the file.
      if (handler) WriteXfdfAnnot(handler.get(), &xml, annots);
    }
    XfdfXmlNode* f = xml.allocate_node(rapidxml::node_element, "f");
    AddXmlAttribute(f, &xml, "href", AllocXmlText(XfdfHref(data.sourcePath), &xml));
    root->append_node(f);
    XfdfXmlNode* ids = xml.allocate_node(rapidxml::node_element, "ids");
    // The identifiers are raw bytes and AllocXmlBytes stops at a first NUL, so they are turned
    // into hex digits first.
    AddXmlAttribute(ids, &xml, "original", AllocXmlBytes(HexEncodeBytes(data.permanentId), &xml));
    AddXmlAttribute(ids, &xml, "modified", AllocXmlBytes(HexEncodeBytes(data.changingId), &xml));
    root->append_node(ids);
    // The root declares xml:space="preserve": indentation would become
    // part of every text, rich text included.
    rapidxml::print(std::back_inserter(printed), xml, rapidxml::print_no_indenting);
  } catch (const std::exception&) {
    return false;
  }
  // Reached after the whole text exists, so a tree that cannot be built leaves an existing file at
  // this path as it was.
  return WriteFile(Narrow(path), printed);
}

namespace {

std::string ElementName(const XfdfXmlNode* node) { return std::string(node->name(), node->name_size()); }

// The page an annotation element names, as its handler will read it
// (counted from 0; absent is page 0).
long NamedPage(const XfdfXmlNode* node, bool* present) {
  // strtol gives 0 for text that is no number and the largest or smallest long for one out of
  // range, so the caller must handle extreme values.
  const std::string page = XmlAttribute(node, "page", present);
  return *present ? std::strtol(page.c_str(), nullptr, 10) : 0;
}

// The first item of the file that names what the document does not have,
// or an empty text.
std::string FindMissingTarget(const XfdfXmlNode* root, const std::vector<XfdfFieldValues>& fields,
                              CEngineDocument* document,
                              const std::function<std::string(const XfdfFieldValues&)>& checkField) {
  // Fields are checked even without a document; the annotation check below needs one for its page
  // count.
  if (checkField) {
    for (const XfdfFieldValues& field : fields) {
      std::string problem = checkField(field);
      if (!problem.empty()) return problem;
    }
  }
  const XfdfXmlNode* annots = document != nullptr ? XmlChild(root, "annots") : nullptr;
  if (annots == nullptr) return std::string();
  const long pages = document->GetPageCount();
  int index = 0;
  for (const XfdfXmlNode* node = annots->first_node(); node != nullptr; node = node->next_sibling()) {
    if (node->type() != rapidxml::node_element) continue;
    ++index;
    bool present = false;
    const long page = NamedPage(node, &present);
    // Pages count from 0: with 3 pages, page="2" passes, while page="3" and page="-1" are
    // reported.
    if (page >= 0 && page < pages) continue;
    bool named = false;
    const std::string name = XmlAttribute(node, "name", &named);
    // The page counted from 1; the largest page number read has no long
    // one above it, so a page at or past 0 is counted unsigned.
    const std::string shown = page >= 0 ? std::to_string(static_cast<unsigned long>(page) + 1u)
                                        : std::to_string(page + 1);
    // The index counts element children of "annots" from 1, so comments between them do not shift
    // it. Example: annotation 2 (<text> named "n1") is for page 4 (page="3"), but the document has
    // 3 pages.
    return "annotation " + std::to_string(index) + " (<" + ElementName(node) + ">" +
           (named ? " named \"" + name + "\"" : std::string()) + ") is for page " + shown +
           " (page=\"" + std::to_string(page) + "\"), but the document has " + std::to_string(pages) +
           (pages == 1 ? " page" : " pages");
  }
  return std::string();
}

}  // namespace

bool ReadXfdfDocument(XfdfDocumentData* data, const std::wstring& path, CEngineDocument* document,
                      std::string* problem,
                      const std::function<std::string(const XfdfFieldValues&)>& checkField) {
  if (data == nullptr) return false;
  data->Clear();
  if (problem != nullptr) problem->clear();
  // rapidxml parses in place and its nodes point into this buffer, so the buffer is declared
  // before the XML document and outlives it.
  std::vector<char> buffer;
  if (!ReadFile(Narrow(path), &buffer)) return false;
  // Checked before parsing because rapidxml descends into nested elements by recursion, and very
  // deep nesting would exhaust the stack. The length leaves out the added NUL.
  if (!XmlNestingWithin(std::string_view(buffer.data(), buffer.size() - 1), xfdf_limits::kMaxXmlDepth)) return false;
  XfdfXmlDocument xml;
  try {
    // parse_full also keeps comments and processing instructions as nodes, which is why the loops
    // below test the node type.
    xml.parse<rapidxml::parse_full>(buffer.data());
  } catch (...) {
    return false;
  }
  const XfdfXmlNode* root = xml.first_node("xfdf");
  if (root == nullptr) return false;
  try {
    if (const XfdfXmlNode* fields = XmlChild(root, "fields")) {
      for (const XfdfXmlNode* field = fields->first_node(); field != nullptr; field = field->next_sibling()) {
        if (field->type() != rapidxml::node_element || std::string_view(field->name(), field->name_size()) != "field") {
          continue;
        }
        bool named = false;
        std::string name = XmlAttribute(field, "name", &named);
        // A field without a "name" attribute is dropped; one with name="" is kept under an empty
        // name.
        if (!named) continue;
        XfdfFieldValues entry;
        entry.name = Wide(name);
        for (const XfdfXmlNode* value = field->first_node(); value != nullptr; value = value->next_sibling()) {
          if (value->type() != rapidxml::node_element || std::string_view(value->name(), value->name_size()) != "value") {
            continue;
          }
          // The first plain text node is the value. An element without one adds nothing, so an
          // entry can end up with no values.
          const XfdfXmlNode* text = value->first_node();
          while (text != nullptr && text->type() != rapidxml::node_data) text = text->next_sibling();
          if (text != nullptr) entry.values.push_back(Wide(std::string(text->value(), text->value_size())));
        }
        data->fields.push_back(std::move(entry));
      }
    }
    // Nothing is inserted when an item names a page or field the document
    // does not have.
    const std::string missing = FindMissingTarget(root, data->fields, document, checkField);
    // No annotation has been created yet, so clearing the fields is enough to leave the record
    // empty.
    if (!missing.empty()) {
      if (problem != nullptr) *problem = missing;
      data->fields.clear();
      return false;
    }
    if (const XfdfXmlNode* annots = XmlChild(root, "annots"); annots != nullptr && document != nullptr) {
      for (const XfdfXmlNode* node = annots->first_node(); node != nullptr; node = node->next_sibling()) {
        std::shared_ptr<CXfdfAnnotHandler> handler = CreateAnnotFromXfdf(node, document);
        if (!handler) continue;
        // The index is unsigned and GetPage takes an int; a larger value would turn negative in
        // the cast.
        if (handler->GetPageIndex() > 0x7FFFFFFFu) continue;
        std::shared_ptr<CEnginePage> page = document->GetPage(static_cast<int>(handler->GetPageIndex()));
        CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
        if (list == nullptr) continue;
        // When the page, its list or the insertion fails, the handler still owns the annotation.
        // SetInserted must follow a successful insertion, or handler and list would both count as
        // owner.
        if (list->InsertAnnot(handler->GetAnnot(), document->GetPdfDocument(), false) < 0) continue;
        handler->SetInserted(list);
        data->annots.push_back(handler);
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

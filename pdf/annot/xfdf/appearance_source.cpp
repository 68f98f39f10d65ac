/*
 * Moves an annotation's appearance object into and out of an XFDF element. Writing turns the
 * object graph into a separate XML document, prints it, encodes the text as base64 and hangs it
 * into the element; reading takes the same steps backwards and stores the resulting object in the
 * source. The target, element or source, is changed only after the steps that can report failure
 * have succeeded.
 */
#include "pdf/annot/xfdf/appearance_source.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/annot/format/base64_codec.h"
#include "pdf/annot/format/limits.h"
#include "pdf/annot/format/string_stream.h"
#include "pdf/annot/format/xml_depth.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_object.h"

// `object_` points at the object in both cases; for a direct one it is only a view of what
// `owned_` holds, so it stays usable after TakeDirectObject only while the new owner keeps the
// object.
void CAppearanceSource::SetRead(XfdfReadObject&& read) {
  key_ = read.key;
  if (read.direct) {
    owned_ = std::move(read.direct);
    object_ = owned_.get();
  } else {
    object_ = read.indirect;
  }
}

std::shared_ptr<CAppearanceSource> NewAppearanceSource(CPdfiumObject* object, CPdfiumDocument* document) {
  if (object == nullptr || document == nullptr) return nullptr;
  return std::make_shared<CAppearanceSource>(object, document);
}

bool WriteAppearanceXml(const CAppearanceSource* source, XfdfXmlDocument* xml, XfdfXmlNode* element) {
  if (source == nullptr || xml == nullptr || element == nullptr || source->GetObject() == nullptr) return false;
  XfdfWrittenObjects written;
  std::shared_ptr<CXfdfObjectItem> item = RememberWrittenObject(source->GetObject(), &written);
  if (!item) return false;
  item->SetKey(source->GetKey());
  std::string printed;
  {
    // The payload has its own document, needed only until it is printed; its nodes never enter
    // `xml`.
    XfdfXmlDocument payload;
    if (!item->Write(&written, &payload, &payload, 0)) return false;
    rapidxml::print(std::back_inserter(printed), payload, 0);
  }
  // An empty payload counts as success and leaves the element without text.
  if (printed.empty()) return true;
  printed.push_back('\0');
  CStringStream in(std::move(printed));
  CStringStream out;
  Base64EncodeStream(&in, &out);
  const std::string& text = out.GetText();
  // The node keeps a pointer, not a copy, so the text goes into the pool of `xml` and lives as
  // long as that document. The extra byte is the terminator, left out of the node's size.
  char* copy = xml->allocate_string(text.c_str(), text.size() + 1);
  element->append_node(xml->allocate_node(rapidxml::node_data, nullptr, copy, 0, text.size()));
  return true;
}

bool ReadAppearanceXml(CAppearanceSource* source, const XfdfXmlNode* element) {
  if (source == nullptr || element == nullptr || source->GetDocument() == nullptr) return false;
  // Parsed elements carry their first text as their value; built ones
  // hold it in a text child.
  std::string_view payload(element->value(), element->value_size());
  if (payload.empty()) {
    for (const XfdfXmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling()) {
      if (child->type() == rapidxml::node_data) {
        payload = std::string_view(child->value(), child->value_size());
        break;
      }
    }
  }
  CStringStream in{std::string(payload)};
  CStringStream out;
  Base64DecodeStream(&in, &out);
  std::string text = out.TakeText();
  // Cuts the text at the NUL that the writer appends. Without one, find returns npos, the largest
  // size, and min keeps the whole length.
  text.resize(std::min(text.size(), text.find('\0')));
  // Checked before the parsing, which recurses with the nesting.
  if (!XmlNestingWithin(text, xfdf_limits::kMaxXmlDepth)) return false;
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  try {
    XfdfXmlDocument payload;
    // Parses in place, so `buffer` has to outlive this document. The full mode also keeps
    // declarations and comments as nodes, and the first node of any kind is taken as the root.
    payload.parse<rapidxml::parse_full>(buffer.data());
    XfdfReadObject read = XfdfObjectKind(payload.first_node(), source->GetDocument());
    if (!read.HasObject()) return false;
    source->SetRead(std::move(read));
    return true;
  } catch (const std::exception&) {
    return false;
  } catch (...) {
    return false;
  }
}

std::shared_ptr<CAppearanceSource> ReadAppearanceSource(const XfdfXmlNode* element, CPdfiumDocument* document) {
  if (element == nullptr || document == nullptr) return nullptr;
  auto source = std::make_shared<CAppearanceSource>(nullptr, document);
  if (!ReadAppearanceXml(source.get(), element)) return nullptr;
  return source;
}

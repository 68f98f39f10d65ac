#include "pdf/annot/xfdf/xfdf_markup_handler.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/format/hex_text.h"
#include "pdf/annot/format/limits.h"
#include "pdf/annot/format/xml_depth.h"
#include "pdf/annot/richtext/rich_text_xml.h"
#include "pdf/annot/xfdf/xfdf_object_limits.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {


}  // namespace

bool CXfdfMarkupHandler::Write(XfdfXmlNode* element, XfdfXmlDocument* xml) {
  return WriteXfdfMarkupAttributes(this, element, xml);
}

bool CXfdfMarkupHandler::Read(const XfdfXmlNode* element) { return ReadXfdfMarkupAttributes(this, element); }

bool WriteXfdfMarkupAttributes(CXfdfMarkupHandler* handler, XfdfXmlNode* element, XfdfXmlDocument* xml) {
  if (element == nullptr || !WriteXfdfAnnotAttributes(handler, element, xml)) return false;
  CAnnotHandle* annot = handler->GetAnnot();
  AddXmlAttribute(element, xml, "creationdate", AllocXmlBytes(GetAnnotCreationDate(annot), xml));
  AddXmlAttribute(element, xml, "subject", AllocXmlWideText(GetAnnotSubject(annot), xml));
  AddXmlAttribute(element, xml, "title", AllocXmlWideText(GetAnnotTitle(annot), xml));
  AddXmlAttribute(element, xml, "opacity", AllocXmlFloat(GetAnnotOpacity(annot), xml));
  AddXmlAttribute(element, xml, "rotation", AllocXmlInt(GetAnnotRotate(annot), xml));
  // Plain Contents travel in the "contents" element of XFDF, so that an
  // annotation without rich text keeps its text.
  CPdfiumWideString contents = GetAnnotContents(annot);
  if (!contents.IsEmpty()) AddXmlTextChild(element, xml, "contents", AllocXmlWideText(contents, xml));
  CPdfiumWideString rc = GetAnnotRichContents(annot);
  if (rc.IsEmpty()) return true;
  // The body is parsed and its nodes copied into the XFDF document with
  // names and texts in the XFDF document's own pool, so the handler keeps
  // no buffer alive.
  std::string text = rc.ToUTF8().ToStdString();
  if (!XmlNestingWithin(text, xfdf_limits::kMaxXmlDepth)) return false;
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  XfdfXmlDocument parsed;
  parsed.parse<rapidxml::parse_full>(buffer.data());  // a parse error leaves the element out
  XfdfXmlNode* body = parsed.first_node("body");
  if (body == nullptr) return true;  // no body: no "contents-richtext"
  XfdfXmlNode* richtext = xml->allocate_node(rapidxml::node_element, "contents-richtext");
  XfdfXmlNode* clone = xml->clone_node(body);
  // clone_node shares names and values with the parsed buffer: copy them.
  std::vector<XfdfXmlNode*> stack{clone};
  while (!stack.empty()) {
    XfdfXmlNode* node = stack.back();
    stack.pop_back();
    node->name(AllocXmlText(std::string_view(node->name(), node->name_size()), xml));
    node->value(AllocXmlText(std::string_view(node->value(), node->value_size()), xml));
    for (auto* a = node->first_attribute(); a != nullptr; a = a->next_attribute()) {
      a->name(AllocXmlText(std::string_view(a->name(), a->name_size()), xml));
      a->value(AllocXmlText(std::string_view(a->value(), a->value_size()), xml));
    }
    for (XfdfXmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
      stack.push_back(child);
    }
  }
  richtext->append_node(clone);
  element->append_node(richtext);
  return true;
}

bool ReadXfdfMarkupAttributes(CXfdfMarkupHandler* handler, const XfdfXmlNode* element) {
  if (element == nullptr || !ReadXfdfAnnotAttributes(handler, element)) return false;
  CAnnotHandle* annot = handler->GetAnnot();
  SetAnnotCreationDate(annot, CPdfiumByteString(XmlAttribute(element, "creationdate")));
  SetAnnotSubject(annot, CPdfiumWideString::FromUTF8(XmlAttribute(element, "subject")));
  SetAnnotTitle(annot, CPdfiumWideString::FromUTF8(XmlAttribute(element, "title")));
  bool present = false;
  std::string opacity = XmlAttribute(element, "opacity", &present);
  SetAnnotOpacity(annot, present ? static_cast<float>(std::atof(opacity.c_str())) : 1.0f);
  std::string rotation = XmlAttribute(element, "rotation", &present);
  SetAnnotRotate(annot, present ? static_cast<int32_t>(std::strtol(rotation.c_str(), nullptr, 10)) : 0);
  const XfdfXmlNode* richtext = XmlChild(element, "contents-richtext");
  if (richtext == nullptr) {
    if (const XfdfXmlNode* contents = XmlChild(element, "contents")) {
      SetAnnotContents(annot, CPdfiumWideString::FromUTF8(XmlText(contents)));
    }
    return true;
  }
  const XfdfXmlNode* body = XmlChild(richtext, "body");
  if (body == nullptr) return true;
  // XFDF carries the body alone; the declaration is the one rich-text
  // writers put before it.
  XfdfXmlDocument printed;
  printed.append_node(printed.clone_node(body));
  std::string text = "<?xml version=\"1.0\"?>";
  rapidxml::print(std::back_inserter(text), printed, rapidxml::print_no_indenting);
  CPdfiumWideString wide = CPdfiumWideString::FromUTF8(text);
  if (wide.IsEmpty()) return true;
  SetAnnotRichContents(annot, wide);
  // The plain text travels beside the rich text and is taken as written;
  // only without it is it made from the paragraphs, one line each.
  if (const XfdfXmlNode* plain = XmlChild(element, "contents")) {
    SetAnnotContents(annot, CPdfiumWideString::FromUTF8(XmlText(plain)));
    return true;
  }
  CRichTextDocument document;
  ParseRichText(&document, wide.ToStdWString());
  std::wstring contents;
  for (const CRichTextParagraph& paragraph : document.GetParagraphs()) {
    if (&paragraph != &document.GetParagraphs().front()) contents += L'\r';
    for (const CRichTextSpan& span : paragraph.GetSpans()) contents += span.text;
  }
  SetAnnotContents(annot, CPdfiumWideString(contents));
  return true;
}

void WriteXfdfStreamData(CPdfiumStream* stream, XfdfXmlNode* parent, XfdfXmlDocument* xml, bool raw) {
  if (stream == nullptr || parent == nullptr || stream->GetDict() == nullptr) return;
  const CPdfiumDictionary* dict = stream->GetDict();
  std::vector<uint8_t> bytes;
  if (!raw) {
    if (stream->GetDecodedData(xfdf_object_limits::kMaxDecodedStreamBytes, &bytes)) {
      std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      raw = text.find('\0') != std::string_view::npos || text.find("&lt;") != std::string_view::npos ||
            text.find("&gt;") != std::string_view::npos;
    } else {
      raw = true;
    }
  }
  if (raw && !stream->GetRawData(&bytes)) bytes.clear();
  XfdfXmlNode* data = xml->allocate_node(rapidxml::node_element, "data");
  parent->append_node(data);
  const CPdfiumObject* filter = dict->GetDirectObjectFor("Filter");
  AddXmlAttribute(data, xml, "filter",
                  AllocXmlBytes(filter != nullptr && filter->IsName() ? filter->GetString() : CPdfiumByteString(), xml));
  AddXmlAttribute(data, xml, "length", AllocXmlInt(static_cast<int32_t>(dict->GetNumberFor("Length")), xml));
  AddXmlAttribute(data, xml, "MODE", AllocXmlText(raw ? "raw" : "filtered", xml));
  AddXmlAttribute(data, xml, "encoding", AllocXmlText(raw ? "hex" : "ascii", xml));
  std::string text;
  if (raw) {
    text = HexEncodeBytes(CPdfiumByteString(bytes.data(), bytes.size())).ToStdString();
  } else {
    text.reserve(bytes.size());
    for (uint8_t b : bytes) {
      if (b == '<') {
        text += "&lt;";
      } else if (b == '>') {
        text += "&gt;";
      } else {
        text.push_back(static_cast<char>(b));
      }
    }
  }
  if (!text.empty()) data->append_node(xml->allocate_node(rapidxml::node_data, nullptr, AllocXmlText(text, xml)));
}

void ReadXfdfStreamData(CPdfiumStream* stream, const XfdfXmlNode* parent) {
  if (stream == nullptr || parent == nullptr || stream->GetDict() == nullptr) return;
  const XfdfXmlNode* data = XmlChild(parent, "data");
  if (data == nullptr) return;
  CPdfiumDictionary* dict = stream->GetDict();
  std::string filter = XmlAttribute(data, "filter");
  // The text is read in place: stream data may be large.
  std::string_view text;
  for (const XfdfXmlNode* child = data->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_data) {
      text = std::string_view(child->value(), child->value_size());
      break;
    }
  }
  std::vector<uint8_t> bytes;
  if (XmlAttribute(data, "MODE") == "raw") {
    auto digit = [](char c) -> uint8_t {
      if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
      if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
      if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
      return 0;  // as HexDecodeBytes: any other character counts as 0
    };
    bytes.resize(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<uint8_t>(digit(text[2 * i]) * 16 + digit(text[2 * i + 1]));
    }
    if (filter.empty()) {
      dict->RemoveFor("Filter");
    } else {
      dict->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString(filter));
    }
  } else {
    std::string plain = UnescapeXmlAngles(text);
    PdfiumFlateEncode(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), &bytes);
    dict->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("FlateDecode"));
  }
  dict->RemoveFor("DecodeParms");
  stream->SetData(std::move(bytes), true);
}

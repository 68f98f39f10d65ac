#include "pdf/annot/xfdf/xfdf_object_item.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/annot/format/geometry_text.h"
#include "pdf/annot/format/hex_text.h"
#include "pdf/annot/xfdf/xfdf_annot_handler.h"
#include "pdf/annot/xfdf/xfdf_object_limits.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

void AddAttribute(XfdfXmlNode* element, XfdfXmlDocument* xml, const char* name, std::string_view value) {
  element->append_attribute(xml->allocate_attribute(name, AllocXmlText(value, xml)));
}

std::string_view AttributeText(const XfdfXmlNode* element, const char* name, bool* present = nullptr) {
  const auto* attribute = element->first_attribute(name);
  if (present != nullptr) *present = attribute != nullptr;
  if (attribute == nullptr) return {};
  return std::string_view(attribute->value(), attribute->value_size());
}

class CXfdfBoolItem final : public CXfdfObjectItem {
 public:
  explicit CXfdfBoolItem(CPdfiumObject* object) : CXfdfObjectItem(object, "BOOL") {}

 protected:
  bool WriteContent(XfdfWrittenObjects*, XfdfXmlNode* element, XfdfXmlDocument* xml, size_t) override {
    AddAttribute(element, xml, "VAL", GetObject()->AsBoolean()->GetValue() ? "true" : "false");
    return true;
  }
};

class CXfdfNumberItem final : public CXfdfObjectItem {
 public:
  explicit CXfdfNumberItem(CPdfiumObject* object)
      : CXfdfObjectItem(object, object->AsNumber()->IsInteger() ? "INT" : "FIXED") {}

 protected:
  bool WriteContent(XfdfWrittenObjects*, XfdfXmlNode* element, XfdfXmlDocument* xml, size_t) override {
    const CPdfiumNumber* number = GetObject()->AsNumber();
    std::string text = number->IsInteger() ? std::to_string(static_cast<int32_t>(number->GetNumber()))
                                           : FormatXfdfReal(number->GetNumber());
    AddAttribute(element, xml, "VAL", text);
    return true;
  }
};

// Strings and names: "VAL" holds the bytes (a string up to its first NUL).
class CXfdfBytesItem final : public CXfdfObjectItem {
 public:
  CXfdfBytesItem(CPdfiumObject* object, const char* elementName) : CXfdfObjectItem(object, elementName) {}

 protected:
  bool WriteContent(XfdfWrittenObjects*, XfdfXmlNode* element, XfdfXmlDocument* xml, size_t) override {
    AddAttribute(element, xml, "VAL", GetObject()->GetString().AsView());
    return true;
  }
};

// The entries of a dictionary, each with its key, in iteration order.
bool WriteEntries(const CPdfiumDictionary* dict, XfdfWrittenObjects* written, XfdfXmlNode* element,
                  XfdfXmlDocument* xml, size_t depth) {
  for (size_t i = 0; i < dict->GetCount(); ++i) {
    std::shared_ptr<CXfdfObjectItem> item = RememberWrittenObject(dict->GetValueAt(i), written);
    if (!item) continue;
    item->SetKey(dict->GetKeyAt(i));
    if (!item->Write(written, element, xml, depth + 1)) return false;
  }
  return true;
}

class CXfdfArrayItem final : public CXfdfObjectItem {
 public:
  explicit CXfdfArrayItem(CPdfiumObject* object) : CXfdfObjectItem(object, "ARRAY") {}

 protected:
  bool WriteContent(XfdfWrittenObjects* written, XfdfXmlNode* element, XfdfXmlDocument* xml,
                    size_t depth) override {
    const CPdfiumArray* array = GetObject()->AsArray();
    for (size_t i = 0; i < array->GetCount(); ++i) {
      std::shared_ptr<CXfdfObjectItem> item = RememberWrittenObject(array->GetObjectAt(i), written);
      if (item && !item->Write(written, element, xml, depth + 1)) return false;
    }
    return true;
  }
};

class CXfdfDictItem final : public CXfdfObjectItem {
 public:
  explicit CXfdfDictItem(CPdfiumObject* object) : CXfdfObjectItem(object, "DICT") {}

 protected:
  bool WriteContent(XfdfWrittenObjects* written, XfdfXmlNode* element, XfdfXmlDocument* xml,
                    size_t depth) override {
    return WriteEntries(GetObject()->AsDictionary(), written, element, xml, depth);
  }
};

class CXfdfStreamItem final : public CXfdfObjectItem {
 public:
  explicit CXfdfStreamItem(CPdfiumObject* object) : CXfdfObjectItem(object, "STREAM") {}

 protected:
  bool WriteContent(XfdfWrittenObjects* written, XfdfXmlNode* element, XfdfXmlDocument* xml,
                    size_t depth) override {
    const CPdfiumStream* stream = GetObject()->AsStream();
    if (stream->GetDict() == nullptr) return false;
    AddAttribute(element, xml, "DEFINE", "");
    if (!WriteEntries(stream->GetDict(), written, element, xml, depth)) return false;
    std::vector<uint8_t> raw;
    if (!stream->GetRawData(&raw)) return false;
    CPdfiumByteString hex = HexEncodeBytes(CPdfiumByteString(raw.data(), raw.size()));
    XfdfXmlNode* data = xml->allocate_node(rapidxml::node_element, "DATA");
    AddAttribute(data, xml, "MODE", "RAW");
    AddAttribute(data, xml, "ENCODING", "HEX");
    data->append_node(xml->allocate_node(rapidxml::node_data, nullptr, AllocXmlText(hex.AsView(), xml)));
    element->append_node(data);
    return true;
  }
};

CPdfiumObjectList* ListOf(CPdfiumDocument* document) { return document; }

XfdfReadObject ReadChildInto(const XfdfXmlNode* child, CPdfiumDocument* document) {
  if (child->type() != rapidxml::node_element) return {};
  return XfdfObjectKind(child, document);
}

// Stores a read object under its key; later keys replace earlier ones.
void StoreEntry(CPdfiumDictionary* dict, XfdfReadObject&& read, CPdfiumDocument* document) {
  if (!read.HasObject() || read.key.IsEmpty()) return;
  if (read.direct) {
    dict->SetFor(read.key.AsView(), std::move(read.direct));
  } else {
    dict->SetFor(read.key.AsView(), read.indirect, ListOf(document));
  }
}

XfdfReadObject ReadStream(const XfdfXmlNode* element, CPdfiumDocument* document) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  std::string data;
  bool haveData = false;
  bool raw = false;
  for (const XfdfXmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() != rapidxml::node_element) continue;
    if (std::string_view(child->name(), child->name_size()) == "DATA") {
      std::string_view text(child->value(), child->value_size());
      raw = AttributeText(child, "MODE") == "RAW";
      if (raw) {
        data = HexDecodeBytes(CPdfiumByteString(std::string(text))).ToStdString();
      } else {
        data = UnescapeXmlAngles(text);
      }
      haveData = true;
      continue;
    }
    StoreEntry(dict.get(), ReadChildInto(child, document), document);
  }
  std::vector<uint8_t> bytes(data.begin(), data.end());
  if (haveData && !raw && dict->KeyExist("Filter")) {
    // Filtered text is stored compressed, so Filter must describe exactly
    // the Flate data: DecodeParms of the old filters no longer applies.
    std::vector<uint8_t> compressed;
    PdfiumFlateEncode(bytes.data(), bytes.size(), &compressed);
    bytes = std::move(compressed);
    dict->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("FlateDecode"));
    dict->RemoveFor("DecodeParms");
  }
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(bytes.data(), bytes.size(), true);
  XfdfReadObject result;
  result.indirect = stream.get();
  if (ListOf(document)->AddIndirectObject(std::move(stream)) == 0) return {};
  return result;
}

}  // namespace

bool CXfdfObjectItem::Write(XfdfWrittenObjects* written, XfdfXmlNode* parent, XfdfXmlDocument* xml, size_t depth) {
  if (parent == nullptr || xml == nullptr || object_ == nullptr) return false;
  if (depth > xfdf_object_limits::kMaxObjectDepth) return false;
  XfdfXmlNode* element = xml->allocate_node(rapidxml::node_element, elementName_);
  WriteXfdfKey(element, xml, this);
  if (!WriteContent(written, element, xml, depth)) return false;
  parent->append_node(element);
  return true;
}

bool WriteXfdfKey(XfdfXmlNode* element, XfdfXmlDocument* xml, const CXfdfObjectItem* item) {
  if (element == nullptr || item == nullptr) return false;
  if (!item->GetKey().IsEmpty()) AddAttribute(element, xml, "KEY", item->GetKey().AsView());
  return true;
}

std::shared_ptr<CXfdfObjectItem> RememberWrittenObject(CPdfiumObject* object, XfdfWrittenObjects* written) {
  if (object == nullptr || written == nullptr) return nullptr;
  if (object->IsReference()) {
    object = object->AsReference()->GetTarget();
    if (object == nullptr) return nullptr;
  }
  if (!object->IsDirect() && !written->insert(object->GetObjNum()).second) return nullptr;
  switch (object->GetKind()) {
    case PdfiumObjectKind::kBoolean: return std::make_shared<CXfdfBoolItem>(object);
    case PdfiumObjectKind::kNumber: return std::make_shared<CXfdfNumberItem>(object);
    case PdfiumObjectKind::kString: return std::make_shared<CXfdfBytesItem>(object, "STRING");
    case PdfiumObjectKind::kName: return std::make_shared<CXfdfBytesItem>(object, "NAME");
    case PdfiumObjectKind::kArray: return std::make_shared<CXfdfArrayItem>(object);
    case PdfiumObjectKind::kDictionary: return std::make_shared<CXfdfDictItem>(object);
    case PdfiumObjectKind::kStream: return std::make_shared<CXfdfStreamItem>(object);
    default: return nullptr;
  }
}

XfdfReadObject XfdfObjectKind(const XfdfXmlNode* element, CPdfiumDocument* document) {
  if (element == nullptr || document == nullptr || element->type() != rapidxml::node_element) return {};
  std::string_view name(element->name(), element->name_size());
  XfdfReadObject result;
  bool hasValue = false;
  std::string_view value = AttributeText(element, "VAL", &hasValue);
  std::string valueText(value);
  if (name == "BOOL") {
    result.direct = std::make_unique<CPdfiumBoolean>(ParseXfdfBool(valueText.c_str()));
  } else if (name == "FIXED") {
    result.direct = std::make_unique<CPdfiumNumber>(static_cast<float>(std::atof(valueText.c_str())));
  } else if (name == "INT") {
    result.direct = std::make_unique<CPdfiumNumber>(static_cast<int32_t>(std::strtol(valueText.c_str(), nullptr, 10)));
  } else if (name == "STRING") {
    result.direct = std::make_unique<CPdfiumString>(CPdfiumByteString(valueText));
  } else if (name == "NAME") {
    result.direct = std::make_unique<CPdfiumName>(CPdfiumByteString(valueText));
  } else if (name == "ARRAY") {
    auto array = std::make_unique<CPdfiumArray>();
    CPdfiumArray* raw = array.get();
    if (ListOf(document)->AddIndirectObject(std::move(array)) == 0) return {};
    for (const XfdfXmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling()) {
      XfdfReadObject item = ReadChildInto(child, document);
      if (item.direct) {
        raw->Append(std::move(item.direct));
      } else if (item.indirect != nullptr) {
        raw->Append(item.indirect, ListOf(document));
      }
    }
    result.indirect = raw;
  } else if (name == "DICT") {
    auto dict = std::make_unique<CPdfiumDictionary>();
    CPdfiumDictionary* raw = dict.get();
    if (ListOf(document)->AddIndirectObject(std::move(dict)) == 0) return {};
    for (const XfdfXmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling()) {
      StoreEntry(raw, ReadChildInto(child, document), document);
    }
    result.indirect = raw;
  } else if (name == "STREAM") {
    result = ReadStream(element, document);
  } else {
    return {};
  }
  result.key = CPdfiumByteString(std::string(AttributeText(element, "KEY")));
  return result;
}

/*
 * Translates annotations to and from XFDF elements. A table indexed by subtype code gives the
 * element name and says whether the subtype is exchanged and whether it has handlers of its own.
 * For writing, MakeXfdfWriteHandler wraps an existing annotation and WriteXfdfAnnot builds its
 * element; for reading, CreateAnnotFromXfdf creates an annotation from an element's name and fills
 * it. The attribute functions deal with what the subtypes share, and a pop-up is handled by the
 * same path, nested in its parent. A created annotation belongs to its handler until SetInserted
 * is called.
 */
#include "pdf/annot/xfdf/xfdf_annot_handler.h"

#include <rapidxml/rapidxml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_border_style.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/format/color_text.h"
#include "pdf/annot/format/geometry_text.h"
#include "pdf/annot/xfdf/appearance_source.h"
#include "pdf/annot/xfdf/xfdf_element_handlers.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// Bits of the table's flags: 14 is all three, so the subtype has its own handlers in both
// directions; 8 alone means exchanged through the plain CXfdfAnnotHandler; 0 means not exchanged.
constexpr uint32_t kHasWriteFactory = 2;
constexpr uint32_t kHasReadFactory = 4;
constexpr uint32_t kExchanged = 8;

// The same name serves both directions: written as the element's name and looked up when reading.
struct XfdfAnnotEntry {
  const char* element;
  uint32_t flags;
};

// Indexed by subtype code.
constexpr XfdfAnnotEntry kXfdfAnnotTable[] = {
    {"unknown", 0},         {"text", 14},       {"link", 0},           {"freetext", 14},    {"line", 14},
    {"square", 14},         {"circle", 14},     {"polygon", 14},       {"polyline", 14},    {"highlight", 14},
    {"underline", 14},      {"squiggly", 14},   {"strikeout", 14},     {"stamp", 14},       {"caret", 14},
    {"ink", 14},            {"popup", 14},      {"fileattachment", 14}, {"sound", 14},      {"movie", 8},
    {"widget", 8},          {"screen", 8},      {"printermark", 8},    {"trapnet", 8},      {"watermark", 8},
    {"unknown", 8},         {"redact", 14},
};
constexpr uint32_t kTableSize = sizeof(kXfdfAnnotTable) / sizeof(kXfdfAnnotTable[0]);

// The position in the array is the bit number in the annotation's flags, so the order must not
// change.
constexpr const char* kFlagNames[] = {"invisible", "hidden", "print", "nozoom", "norotate",
                                      "noview", "readonly", "locked", "togglenoview", "lockedcontents"};
// The position is the line ending code; the last name, at 9, is also the fallback for unknown
// values.
constexpr const char* kLineEndingNames[] = {"Butt", "Circle", "ClosedArrow", "Diamond", "OpenArrow",
                                            "RClosedArrow", "ROpenArrow", "Slash", "Square", "None"};

// The PDF document itself serves as the list in which new objects are created. Null when either
// document is missing, and callers test for that.
CPdfiumObjectList* ObjectsOf(CEngineDocument* document) {
  return document == nullptr ? nullptr : document->GetPdfDocument();
}

// Four subtypes have creators of their own; the others share the generic one. The result can be
// null, which CreateAnnotFromXfdf checks.
CAnnotHandle* CreateOfCode(uint32_t code, CPdfiumObjectList* objects) {
  switch (code) {
    case kAnnotFreeText: return CreateFreeTextAnnot(0, objects);
    case kAnnotLine: return CreateLineAnnot(1, objects);
    case kAnnotPolygon: return CreatePolygonAnnot(3, objects);
    case kAnnotPopup: return CreatePopupAnnot(objects);
    default: return CreateAnnotOfSubtype(code, objects);
  }
}

// Subtypes whose pop-up travels nested in their element.
bool HasPopup(uint32_t code) {
  // The range test relies on the codes from free text to ink being contiguous, as in the table.
  // The pop-up's own code is not covered, which ends the recursion in WriteXfdfAnnot after one
  // level.
  return code == kAnnotText || (code >= kAnnotFreeText && code <= kAnnotInk) || code == kAnnotFileAttachment ||
         code == kAnnotSound || code == kAnnotRedact;
}

// The border style dictionary takes precedence; without one, the third entry of the Border array
// counts, so [0 0 2] gives 2. With neither, or an entry that is not a number, the width is 1.
float BorderWidth(CAnnotHandle* annot) {
  CAnnotBorderStyle style = GetAnnotBorderStyle(annot, nullptr);
  if (style.GetDict() != nullptr) return style.GetBorderWidth();
  const CPdfiumArray* border = annot->GetDict()->GetArrayFor("Border");
  if (border != nullptr && border->GetCount() >= 3) {
    const CPdfiumObject* third = border->GetDirectObjectAt(2);
    if (third != nullptr && third->IsNumber()) return third->GetNumber();
  }
  return 1.0f;
}

}  // namespace

// For writing: the annotation stays with its list and is only borrowed. The document is found
// through the list's page and remains null without one.
CXfdfAnnotHandler::CXfdfAnnotHandler(CAnnotHandle* annot, CPageAnnotList* list, uint32_t pageIndex)
    : annot_(annot), owns_(false), list_(list), document_(nullptr), pageIndex_(pageIndex) {
  if (list != nullptr && list->GetPage() != nullptr) document_ = list->GetPage()->GetDocument();
}

// For reading: the handler owns the new annotation, which has no list yet, and its destructor
// destroys it unless SetInserted comes first.
CXfdfAnnotHandler::CXfdfAnnotHandler(CAnnotHandle* annot, CEngineDocument* document)
    : annot_(annot), owns_(true), list_(nullptr), document_(document), pageIndex_(0) {}

CXfdfAnnotHandler::~CXfdfAnnotHandler() {
  if (owns_ && annot_ != nullptr) DestroyAnnotHandle(annot_);
}

// To be called once a list has taken the annotation; otherwise the destructor would destroy a
// handle still in use by that list.
void CXfdfAnnotHandler::SetInserted(CPageAnnotList* list) {
  owns_ = false;
  list_ = list;
}

bool CXfdfAnnotHandler::Write(XfdfXmlNode* element, XfdfXmlDocument* xml) {
  return WriteXfdfAnnotAttributes(this, element, xml);
}

bool CXfdfAnnotHandler::Read(const XfdfXmlNode* element) { return ReadXfdfAnnotAttributes(this, element); }

// Copies the text, up to its first NUL, into the document's pool. rapidxml nodes and attributes
// store pointers, so a value taken from a temporary string has to be copied before that string
// goes away.
char* AllocXmlText(std::string_view text, XfdfXmlDocument* xml) {
  size_t length = text.find('\0');
  if (length == std::string_view::npos) length = text.size();
  // With a null source, rapidxml only reserves the memory; the text and terminator are filled in
  // below.
  char* copy = xml->allocate_string(nullptr, length + 1);
  std::memcpy(copy, text.data(), length);
  copy[length] = '\0';
  return copy;
}

// Replaces only the two angle bracket entities, in a single pass. Other entities stay as they are,
// so "&amp;lt;" comes out unchanged.
std::string UnescapeXmlAngles(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 4, "&lt;") == 0) {
      out.push_back('<');
      // Three more characters, and the loop's own step takes the fourth.
      i += 3;
    } else if (text.compare(i, 4, "&gt;") == 0) {
      out.push_back('>');
      i += 3;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

char* AllocXmlInt(int32_t value, XfdfXmlDocument* xml) { return AllocXmlText(std::to_string(value), xml); }
char* AllocXmlBytes(const CPdfiumByteString& bytes, XfdfXmlDocument* xml) { return AllocXmlText(bytes.AsView(), xml); }
char* AllocXmlFloat(float value, XfdfXmlDocument* xml) { return AllocXmlText(FormatXfdfReal(value), xml); }
// The temporary from ToUTF8 lives until the end of the full expression, long enough for
// AllocXmlText to copy it.
char* AllocXmlWideText(const CPdfiumWideString& text, XfdfXmlDocument* xml) {
  return AllocXmlText(text.ToUTF8().AsView(), xml);
}

// Neither string is copied: `pooledValue` must come from the pool of `xml`, and `name` must last
// as long as the document, as a literal does.
void AddXmlAttribute(XfdfXmlNode* element, XfdfXmlDocument* xml, const char* name, char* pooledValue) {
  element->append_attribute(xml->allocate_attribute(name, pooledValue));
}

XfdfXmlNode* AddXmlTextChild(XfdfXmlNode* element, XfdfXmlDocument* xml, const char* name, char* pooledText) {
  XfdfXmlNode* child = xml->allocate_node(rapidxml::node_element, name);
  // Null or empty text gives an element without children. As with attributes, the name and the
  // text are not copied.
  if (pooledText != nullptr && pooledText[0] != '\0') {
    child->append_node(xml->allocate_node(rapidxml::node_data, nullptr, pooledText));
  }
  element->append_node(child);
  return child;
}

// An absent attribute and an empty one both give an empty string; `present` tells them apart. A
// null element counts as one without attributes.
std::string XmlAttribute(const XfdfXmlNode* element, const char* name, bool* present) {
  const auto* attribute = element == nullptr ? nullptr : element->first_attribute(name);
  if (present != nullptr) *present = attribute != nullptr;
  return attribute == nullptr ? std::string() : std::string(attribute->value(), attribute->value_size());
}

// Finds the first direct child of exactly this name, upper and lower case being distinct. Unlike
// XmlText, it needs an element that is not null.
const XfdfXmlNode* XmlChild(const XfdfXmlNode* element, const char* name) {
  for (const XfdfXmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element && std::string_view(child->name(), child->name_size()) == name) {
      return child;
    }
  }
  return nullptr;
}

// Takes the first text node among the direct children; text inside nested elements and later
// pieces are not joined to it.
std::string XmlText(const XfdfXmlNode* element) {
  if (element == nullptr) return {};
  for (const XfdfXmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_data) return std::string(child->value(), child->value_size());
  }
  return {};
}

// An absent colour gives 0, which unpacks as black, so callers that must leave the colour alone
// need `present`.
uint32_t ParseXfdfColorAttribute(const XfdfXmlNode* element, const char* name, bool* present) {
  bool has = false;
  std::string text = XmlAttribute(element, name, &has);
  if (present != nullptr) *present = has;
  return has ? ParseCssColor(text) : 0;
}

// Unpacks red, green and blue from the high byte down, each scaled to 0..1: 0xFF8000 gives 1.0,
// about 0.502 and 0.
void AppendRgbComponents(uint32_t packed, std::vector<float>* components) {
  components->push_back(static_cast<float>((packed >> 16) & 255) / 255.0f);
  components->push_back(static_cast<float>((packed >> 8) & 255) / 255.0f);
  components->push_back(static_cast<float>(packed & 255) / 255.0f);
}

const char* FormatLineEnding(int32_t code) {
  return code >= 0 && code < 10 ? kLineEndingNames[code] : "None";
}

// Accepts "CloseArrow" as a second spelling of code 2. Names not in the table become 9, "None",
// matching what FormatLineEnding gives for codes out of range.
int32_t ParseLineEnding(const std::string& name) {
  for (int32_t i = 0; i < 10; ++i) {
    if (name == kLineEndingNames[i]) return i;
  }
  return name == "CloseArrow" ? 2 : 9;
}

// Joins the names of the set bits with commas, lowest bit first: 132 is bits 2 and 7 and gives
// "print,locked". Bits from 10 up have no name and are not written.
std::string FormatXfdfFlags(uint32_t flags) {
  std::string text;
  for (uint32_t bit = 0; bit < 10; ++bit) {
    if ((flags & (1u << bit)) == 0) continue;
    if (!text.empty()) text.push_back(',');
    text += kFlagNames[bit];
  }
  return text;
}

uint32_t ParseXfdfFlags(const std::string& text) {
  uint32_t flags = 0;
  size_t start = 0;
  // Equality is allowed so that empty text or a trailing comma ends in one last empty item, which
  // matches no name.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t first = item.find_first_not_of(" \t\r\n");
    size_t last = item.find_last_not_of(" \t\r\n");
    // Trims blanks around the name, so "print, locked" is read like "print,locked". A blank item
    // becomes empty; names not in the table are ignored.
    item = first == std::string::npos ? std::string() : item.substr(first, last - first + 1);
    for (uint32_t bit = 0; bit < 10; ++bit) {
      if (item == kFlagNames[bit]) flags |= 1u << bit;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return flags;
}

bool WriteXfdfAnnotAttributes(CXfdfAnnotHandler* handler, XfdfXmlNode* element, XfdfXmlDocument* xml) {
  if (handler == nullptr || element == nullptr || handler->GetAnnot() == nullptr) return false;
  CAnnotHandle* annot = handler->GetAnnot();
  AddXmlAttribute(element, xml, "page", AllocXmlInt(static_cast<int32_t>(handler->GetPageIndex()), xml));
  AddXmlAttribute(element, xml, "flags", AllocXmlText(FormatXfdfFlags(GetAnnotFlags(annot)), xml));
  AddXmlAttribute(element, xml, "date", AllocXmlBytes(GetAnnotModDate(annot), xml));
  AddXmlAttribute(element, xml, "rect", AllocXmlText(FormatXfdfRect(GetAnnotRect(annot)), xml));
  float width = BorderWidth(annot);
  // A width of 1 is left out, since the reader takes a missing attribute as 1. The small tolerance
  // absorbs rounding.
  if (std::fabs(width - 1.0f) > 1.1920929e-07f) AddXmlAttribute(element, xml, "width", AllocXmlFloat(width, xml));
  std::vector<float> color;
  // Annotations without a colour get no attribute, and the reader then leaves the colour unset.
  if (GetAnnotColor(annot, &color)) {
    CPdfiumValueArray<float> components;
    for (float c : color) components.Add(c);
    AddXmlAttribute(element, xml, "color", AllocXmlText(FormatColorHex(components), xml));
  }
  CEngineDocument* document = handler->GetDocument();
  CPdfiumObject* ap = annot->GetDict()->GetObjectFor("AP");
  // Without an AP entry or a PDF document the source is null and no appearance element is added.
  if (auto source = NewAppearanceSource(ap, document == nullptr ? nullptr : document->GetPdfDocument())) {
    source->SetKey(CPdfiumByteString("AP"));
    XfdfXmlNode* appearance = xml->allocate_node(rapidxml::node_element, "appearance");
    element->append_node(appearance);
    // The result is not examined: if the graph cannot be written, the element stays empty and the
    // annotation is still written.
    WriteAppearanceXml(source.get(), xml, appearance);
  }
  return true;
}

bool ReadXfdfAnnotAttributes(CXfdfAnnotHandler* handler, const XfdfXmlNode* element) {
  if (handler == nullptr || element == nullptr || handler->GetAnnot() == nullptr) return false;
  CAnnotHandle* annot = handler->GetAnnot();
  CEngineDocument* document = handler->GetDocument();
  CPdfiumObjectList* objects = ObjectsOf(document);
  bool present = false;
  std::string page = XmlAttribute(element, "page", &present);
  // Text that does not start with a number gives 0, the first page, as does a missing attribute.
  long pageNumber = present ? std::strtol(page.c_str(), nullptr, 10) : 0;
  // A negative or huge page names no page (the insertion skips it).
  handler->pageIndex_ = pageNumber < 0 || pageNumber > 0x7FFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(pageNumber);
  // A missing flags attribute reads as empty text and therefore clears all flags.
  SetAnnotFlags(annot, ParseXfdfFlags(XmlAttribute(element, "flags")));
  SetAnnotModDate(annot, CPdfiumByteString(XmlAttribute(element, "date")));
  std::string rect = XmlAttribute(element, "rect");
  SetAnnotRect(annot, ParseXfdfRect(rect.c_str(), rect.size()));
  std::string width = XmlAttribute(element, "width", &present);
  if (objects != nullptr) {
    CAnnotBorderStyle style = GetAnnotBorderStyle(annot, objects);
    if (style.GetDict() != nullptr) {
      // The default mirrors the writer, which leaves out a width of 1.
      style.SetBorderWidth(present ? static_cast<float>(std::atof(width.c_str())) : 1.0f);
      SetAnnotBorderStyle(annot, style, objects);
    }
  }
  uint32_t packed = ParseXfdfColorAttribute(element, "color", &present);
  if (present) {
    std::vector<float> components;
    AppendRgbComponents(packed, &components);
    SetAnnotColor(annot, components);
  }
  CPdfiumDocument* pdf = document == nullptr ? nullptr : document->GetPdfDocument();
  if (auto source = ReadAppearanceSource(XmlChild(element, "appearance"), pdf)) {
    // Only an object stored under the key "AP" is accepted; one with another key is passed over
    // and the rest of the annotation is still read.
    if (source->GetKey().AsView() == "AP" && source->GetObject() != nullptr) {
      // A direct object belongs to the source and is moved into the dictionary. Otherwise the
      // object already belongs to the PDF document and is set by pointer, together with the object
      // list.
      if (std::unique_ptr<CPdfiumObject> direct = source->TakeDirectObject()) {
        annot->GetDict()->SetFor("AP", std::move(direct));
      } else {
        annot->GetDict()->SetFor("AP", source->GetObject(), objects);
      }
    }
  }
  if (const XfdfXmlNode* popup = XmlChild(element, "popup")) {
    // The pop-up is created and read like a top-level annotation. Its handler still owns the
    // handle, so it must stay alive until SetAnnotPopup returns. If the pop-up cannot be created,
    // the parent is kept without one.
    if (std::shared_ptr<CXfdfAnnotHandler> popupHandler = CreateAnnotFromXfdf(popup, document)) {
      SetAnnotPopup(annot, popupHandler->GetAnnot(), objects);
    }
  }
  return true;
}

std::shared_ptr<CXfdfAnnotHandler> MakeXfdfWriteHandler(CAnnotHandle* annot, CPageAnnotList* list,
                                                        uint32_t pageIndex) {
  if (annot == nullptr) return nullptr;
  uint32_t code = GetAnnotSubtypeCodeOfHandle(annot);
  // The bound is tested first because the code indexes the table.
  if (code >= kTableSize || (kXfdfAnnotTable[code].flags & kExchanged) == 0) return nullptr;
  if (kXfdfAnnotTable[code].flags & kHasWriteFactory) return MakeXfdfElementWriteHandler(code, annot, list, pageIndex);
  return std::make_shared<CXfdfAnnotHandler>(annot, list, pageIndex);
}

bool WriteXfdfAnnot(CXfdfAnnotHandler* handler, XfdfXmlDocument* xml, XfdfXmlNode* parent) {
  if (handler == nullptr || xml == nullptr || parent == nullptr || handler->GetAnnot() == nullptr ||
      handler->GetList() == nullptr) {
    return false;
  }
  try {
    uint32_t code = GetAnnotSubtypeCodeOfHandle(handler->GetAnnot());
    const char* name = code < kTableSize ? kXfdfAnnotTable[code].element : "unknown";
    XfdfXmlNode* element = xml->allocate_node(rapidxml::node_element, name);
    // The element is filled before it is attached to `parent`, so on failure the parent stays as
    // it was; the unused nodes remain in the pool of `xml`.
    if (!handler->Write(element, xml)) return false;
    if (HasPopup(code)) {
      if (CAnnotHandle* popup = handler->GetList()->FindPopupOfHandle(handler->GetAnnot())) {
        std::shared_ptr<CXfdfAnnotHandler> popupHandler =
            MakeXfdfWriteHandler(popup, handler->GetList(), handler->GetPageIndex());
        // A pop-up that cannot be written fails its parent as well, so the parent is not written
        // without it.
        if (!popupHandler || !WriteXfdfAnnot(popupHandler.get(), xml, element)) return false;
      }
    }
    parent->append_node(element);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::shared_ptr<CXfdfAnnotHandler> CreateAnnotFromXfdf(const XfdfXmlNode* node, CEngineDocument* document) {
  if (node == nullptr || document == nullptr || document->GetPdfDocument() == nullptr) return nullptr;
  // Code 0 doubles as "not found": its table flags are 0, so nodes that are not elements and
  // unfamiliar names are rejected below before an annotation is created.
  uint32_t code = 0;
  if (node->type() == rapidxml::node_element) {
    std::string_view name(node->name(), node->name_size());
    for (uint32_t i = 0; i < kTableSize; ++i) {
      if (name == kXfdfAnnotTable[i].element) {
        code = i;
        // The first match wins. "unknown" stands in the table twice and resolves to code 0, so an
        // element of that name creates nothing.
        break;
      }
    }
  }
  if ((kXfdfAnnotTable[code].flags & kExchanged) == 0) return nullptr;
  CAnnotHandle* annot = CreateOfCode(code, document->GetPdfDocument());
  if (annot == nullptr) return nullptr;
  std::shared_ptr<CXfdfAnnotHandler> handler;
  if (kXfdfAnnotTable[code].flags & kHasReadFactory) {
    handler = MakeXfdfElementReadHandler(code, annot, document);
    if (!handler) {
      // No handler has taken ownership yet, so the annotation must be destroyed here.
      DestroyAnnotHandle(annot);
      return nullptr;
    }
  } else {
    handler = std::make_shared<CXfdfAnnotHandler>(annot, document);
  }
  // On failure the handler goes out of scope and destroys the annotation it owns. On success the
  // caller receives both and has to insert the annotation and call SetInserted to keep it.
  if (!handler->Read(node)) return nullptr;
  return handler;
}

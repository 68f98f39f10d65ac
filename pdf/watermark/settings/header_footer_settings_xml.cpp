/*
 * Turns a header/footer settings record into XML text and back. The writer hands WriteSettingsXml
 * a callback that fills the root; the reader parses the text and applies the root's children one
 * at a time, trying the shared settings first. Position content maps parts to child nodes: a
 * composite becomes a run of siblings, and several siblings become a composite again. While
 * reading, parts stay in a local list until a composite or the caller takes them, so an exception
 * can free them; the entry point turns it into false.
 */
#include "pdf/watermark/settings/header_footer_settings_xml.h"

#include <rapidxml/rapidxml.hpp>

#include <new>
#include <stdexcept>

#include "api/utf8_conversion.h"
#include "pdf/watermark/settings/settings_xml_elements.h"
#include "pdf/watermark/settings/settings_xml_text.h"

namespace {

// Array order gives the slot number, band * 3 + place, for both writing and reading: Footer (2)
// and Center (1) meet at slot 7. Reordering either array would move content between positions.
constexpr const char* kBands[3] = {"Header", "Waister", "Footer"};
constexpr const char* kPlaces[3] = {"Left", "Center", "Right"};

std::string Utf8(const std::wstring& text) {
  std::string utf8;
  WideToUtf8(text.data(), text.size(), &utf8);
  return utf8;
}

// Parts are made without throwing; a failed allocation ends the reading.
template <class T, class... Args>
T* NewPart(Args&&... args) {
  T* part = new (std::nothrow) T(std::forward<Args>(args)...);
  if (part == nullptr) throw std::bad_alloc();
  return part;
}

void WriteFieldsXml(const CFieldItemList& items, SettingsXmlNode* element,
                    CSettingsXmlBuilder* builder, bool pageList) {
  for (const CFieldItem& item : items) {
    if (item.kind == 0) {
      builder->AppendText(element, Utf8(item.text));
    } else if (item.kind == 1) {
      // The offset goes on the Page element itself as an attribute, one lower than the item's
      // value: item value 5 becomes offset 4, and ReadPageFieldsXml adds the one back. The 64-bit
      // subtraction keeps the lowest 32-bit value from overflowing.
      if (pageList && item.text == L"Offset") {
        builder->AddAttribute(element, "offset",
                              std::to_string(int64_t{ParseFieldNumber(item.value)} - 1));
        continue;
      }
      // The field's name becomes an element name, so it is encoded here and FieldOf decodes it on
      // the way back.
      SettingsXmlNode* field = builder->AppendElement(element, EncodeXmlName(Utf8(item.text)));
      // PageTotalNum keeps its value as text; other fields pass through a number, so a value such
      // as "abc" is written as 0.
      if (pageList && item.text == L"PageTotalNum") {
        builder->AddAttribute(field, "format", item.value);
      } else {
        builder->AddAttribute(field, "format", ToXmlText(ParseFieldNumber(item.value)));
      }
    }
  }
}

void WriteDateXml(const CFieldItemList& items, SettingsXmlNode* element,
                  CSettingsXmlBuilder* builder) {
  WriteFieldsXml(items, element, builder, false);
}

void WritePageXml(const CFieldItemList& items, SettingsXmlNode* element,
                  CSettingsXmlBuilder* builder) {
  WriteFieldsXml(items, element, builder, true);
}

void WriteBatesXml(const CBatesNumbering& bates, SettingsXmlNode* element,
                   CSettingsXmlBuilder* builder) {
  builder->AddAttribute(element, "suffix", Utf8(bates.suffix));
  builder->AddAttribute(element, "prefix", Utf8(bates.prefix));
  // The signed cast turns values above 2147483647 into negatives: 4294967295 becomes -1, and the
  // cast back to uint32_t in ReadBatesXml restores it.
  builder->AddAttribute(element, "ndigits", ToXmlText(static_cast<int32_t>(bates.ndigits)));
  builder->AddAttribute(element, "start", ToXmlText(static_cast<int32_t>(bates.start)));
  builder->AddAttribute(element, "everypage", ToXmlText(bates.everypage));
  builder->AddAttribute(element, "increment", ToXmlText(bates.increment));
  builder->AddAttribute(element, "decrement", ToXmlText(bates.decrement));
}

void WriteHeaderFooterPartXml(const CHeaderFooterPart* part, SettingsXmlNode* position,
                  CSettingsXmlBuilder* builder) {
  if (part == nullptr) return;
  switch (part->GetKind()) {
    case HeaderFooterPartKind::kText:
      builder->AppendReferenceText(position,
                                   WideToXmlText(static_cast<const CTextPart*>(part)->text, 1));
      break;
    case HeaderFooterPartKind::kNumber: {
      const auto* number = static_cast<const CNumberPart*>(part);
      SettingsXmlNode* element = builder->AppendElement(position, "Number");
      builder->AddAttribute(element, "offset", std::to_string(number->offset));
      builder->AddAttribute(element, "width", std::to_string(number->width));
      break;
    }
    case HeaderFooterPartKind::kDate:
      WriteDateXml(static_cast<const CDatePart*>(part)->items,
                   builder->AppendElement(position, "Date"), builder);
      break;
    case HeaderFooterPartKind::kPage:
      WritePageXml(static_cast<const CPagePart*>(part)->items,
                   builder->AppendElement(position, "Page"), builder);
      break;
    case HeaderFooterPartKind::kBates:
      WriteBatesXml(static_cast<const CBatesPart*>(part)->numbering,
                    builder->AppendElement(position, "Bates"), builder);
      break;
    case HeaderFooterPartKind::kComposite:
      // Children go straight under the same position element with no wrapper, so nesting is
      // flattened: a text followed by a composite of date and page comes out as three siblings and
      // is read back as one composite of three.
      for (const CHeaderFooterPart* child : static_cast<const CCompositePart*>(part)->children)
        WriteHeaderFooterPartXml(child, position, builder);
      break;
  }
}

// The decimal text of atoi of the element's first format attribute; "0"
// without one.
std::string FormatOf(const SettingsXmlNode* element) {
  const SettingsXmlAttribute* format = FindXmlAttribute(element, "format");
  return std::to_string(format == nullptr ? 0 : ParseXmlInt(XmlValueOf(format)));
}

CFieldItem FieldOf(const SettingsXmlNode* element, std::string value) {
  return CFieldItem{1, XmlTextToWide(DecodeXmlName(XmlNameOf(element))), std::move(value)};
}

// Appends to the list without clearing it, so a second Date element in the same record adds its
// items to those of the first. Nodes that are neither text nor element are skipped.
void ReadDateFieldsXml(const SettingsXmlNode* element, CFieldItemList* items) {
  for (const SettingsXmlNode* child = element->first_node(); child != nullptr;
       child = child->next_sibling()) {
    if (IsXmlText(child)) {
      items->push_back(CFieldItem{0, XmlTextToWide(XmlValueOf(child)), std::string()});
    } else if (IsXmlElement(child)) {
      items->push_back(FieldOf(child, FormatOf(child)));
    }
  }
}

void ReadPageFieldsXml(const SettingsXmlNode* element, CFieldItemList* items) {
  const SettingsXmlAttribute* offsetAttribute = FindXmlAttribute(element, "offset");
  // Computed before the loop because the value is inserted beside each PageIndex. The stored text
  // is one higher than the attribute: offset 4 gives 5, and a missing attribute gives 1. Widening
  // first keeps 2147483647 + 1 from overflowing.
  const std::string offset = std::to_string(
      static_cast<int64_t>(offsetAttribute == nullptr ? 0 : ParseXmlInt(XmlValueOf(offsetAttribute))) + 1);
  bool sawIndex = false;
  for (const SettingsXmlNode* child = element->first_node(); child != nullptr;
       child = child->next_sibling()) {
    if (IsXmlText(child)) {
      items->push_back(CFieldItem{0, XmlTextToWide(XmlValueOf(child)), std::string()});
      continue;
    }
    if (!IsXmlElement(child)) continue;
    const std::string_view name = XmlNameOf(child);
    // Keeps the format text as given, matching the writer, where FormatOf would reduce it to a
    // number; without the attribute the value is empty.
    if (name == "PageTotalNum") {
      const SettingsXmlAttribute* format = FindXmlAttribute(child, "format");
      items->push_back(FieldOf(child, format == nullptr ? std::string()
                                                        : std::string(XmlValueOf(format))));
    } else {
      items->push_back(FieldOf(child, FormatOf(child)));
    }
    // The Offset item follows its PageIndex directly. A Page with offset 4 that holds PageIndex
    // and PageTotalNum gives the items PageIndex, Offset with 5, PageTotalNum.
    if (name == "PageIndex") {
      sawIndex = true;
      items->push_back(CFieldItem{1, L"Offset", offset});
    }
  }
  // Without a PageIndex the offset still survives as a last item, but only when the attribute is
  // present; a Page with neither gets no Offset item.
  if (sawIndex) return;
  for (const SettingsXmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    if (XmlNameOf(attribute) == "offset") items->push_back(CFieldItem{1, L"Offset", offset});
  }
}

// Only attributes that are present change a member, so the others keep what the caller's struct
// held: defaults for a position's part, earlier values for the record's own numbering.
void ReadBatesXml(const SettingsXmlNode* element, CBatesNumbering* bates) {
  ForEachXmlAttribute(element, [bates](std::string_view name, std::string_view value) {
    if (XmlNameIs(name, "suffix")) {
      bates->suffix = XmlTextToWide(value);
    } else if (XmlNameIs(name, "prefix")) {
      bates->prefix = XmlTextToWide(value);
    } else if (XmlNameIs(name, "start")) {
      bates->start = static_cast<uint32_t>(ParseXmlInt(value));
    } else if (XmlNameIs(name, "ndigits")) {
      bates->ndigits = static_cast<uint32_t>(ParseXmlInt(value));
    } else if (XmlNameIs(name, "everypage")) {
      bates->everypage = ParseXmlBool(value);
    } else if (XmlNameIs(name, "increment")) {
      bates->increment = ParseXmlBool(value);
    } else if (XmlNameIs(name, "decrement")) {
      bates->decrement = ParseXmlBool(value);
    }
  });
}

// Builds the result in one pass from left to right and does not search replaced text again:
// turning "aa" into "a" changes "aaa" into "aa". The search text must not be empty, since the
// position moves on by its length.
void ReplaceAll(std::wstring* text, std::wstring_view from, std::wstring_view to) {
  std::wstring result;
  size_t at = 0;
  while (true) {
    const size_t found = text->find(from, at);
    if (found == std::wstring::npos) break;
    result.append(*text, at, found - at).append(to);
    at = found + from.size();
  }
  result.append(*text, at, std::wstring::npos);
  text->swap(result);
}

// Undoes the text escapes of a position's text, in table order.
std::wstring DecodePositionText(std::string_view utf8) {
  std::wstring text = XmlTextToWide(utf8);
  // Each escape works on the result of the one before, so the table's order matters when one
  // replacement yields characters that belong to another escape's text.
  for (const XmlTextEscape& escape : XmlTextEscapes())
    ReplaceAll(&text, escape.replacement, std::wstring_view(&escape.character, 1));
  return text;
}

// A `Number` takes its offset and width from its own attributes, as the
// writer puts them, and from offset and width child elements' format.
CHeaderFooterPart* ReadNumberXml(const SettingsXmlNode* element) {
  uint32_t offset = 0;
  uint32_t width = 0;
  if (const SettingsXmlAttribute* attribute = FindXmlAttribute(element, "offset"))
    offset = static_cast<uint32_t>(ParseXmlInt(XmlValueOf(attribute)));
  if (const SettingsXmlAttribute* attribute = FindXmlAttribute(element, "width"))
    width = static_cast<uint32_t>(ParseXmlInt(XmlValueOf(attribute)));
  // Child elements are read after the attributes and win over them: width 4 as an attribute and 6
  // in a width child gives 6. A child without a format sets 0.
  for (const SettingsXmlNode* child = element->first_node(); child != nullptr;
       child = child->next_sibling()) {
    if (!IsXmlElement(child)) continue;
    const SettingsXmlAttribute* format = FindXmlAttribute(child, "format");
    const uint32_t value =
        format == nullptr ? 0 : static_cast<uint32_t>(ParseXmlInt(XmlValueOf(format)));
    if (XmlNameIs(XmlNameOf(child), "offset")) {
      offset = value;
    } else if (XmlNameIs(XmlNameOf(child), "width")) {
      width = value;
    }
  }
  return NewPart<CNumberPart>(offset, width);
}

// The characters between <P> ... <N> and </N> in the text as given, or
// null.
CHeaderFooterPart* RawTextFallback(std::string_view source, std::string_view band,
                                   std::string_view place) {
  // The tags are matched character by character, so an opening tag with attributes or blanks
  // inside is not found and the result is null.
  const std::string bandOpen = "<" + std::string(band) + ">";
  const std::string bandClose = "</" + std::string(band) + ">";
  const size_t bandStart = source.find(bandOpen);
  if (bandStart == std::string_view::npos) return nullptr;
  const size_t bandEnd = source.find(bandClose, bandStart);
  if (bandEnd == std::string_view::npos) return nullptr;
  // Searching within the band keeps an equally named place of another band out. For a Header whose
  // first content is a Left holding one blank, the band tag takes 8 characters and the place tag
  // 6, so the content runs from offset 14 to 15.
  const std::string_view bandText = source.substr(bandStart, bandEnd - bandStart);
  const std::string placeOpen = "<" + std::string(place) + ">";
  const std::string placeClose = "</" + std::string(place) + ">";
  const size_t placeStart = bandText.find(placeOpen);
  if (placeStart == std::string_view::npos) return nullptr;
  const size_t contentStart = placeStart + placeOpen.size();
  const size_t placeEnd = bandText.find(placeClose, contentStart);
  if (placeEnd == std::string_view::npos) return nullptr;
  std::wstring text = XmlTextToWide(bandText.substr(contentStart, placeEnd - contentStart));
  if (text.empty()) return nullptr;
  return NewPart<CTextPart>(std::move(text));
}

// Takes no nulls: the list holds only what NewPart returned, and that throws instead of returning
// null. The vector does not own its pointers, so each part is freed through Destroy.
void DestroyParts(std::vector<CHeaderFooterPart*>* parts) {
  for (CHeaderFooterPart* part : *parts) part->Destroy();
  parts->clear();
}

CHeaderFooterPart* ReadHeaderFooterPartXml(const SettingsXmlNode* band, const char* placeName,
                               std::string_view source, CHeaderFooterSettings* settings) {
  const SettingsXmlNode* place = nullptr;
  for (const SettingsXmlNode* child = band->first_node(); child != nullptr;
       child = child->next_sibling()) {
    if (IsXmlElement(child) && XmlNameIs(XmlNameOf(child), placeName)) {
      place = child;
      break;
    }
  }
  if (place == nullptr) return nullptr;
  std::vector<CHeaderFooterPart*> parts;
  try {
    for (const SettingsXmlNode* child = place->first_node(); child != nullptr;
         child = child->next_sibling()) {
      // Room is made before the part exists, so push_back cannot throw and lose a part that
      // nothing owns yet.
      parts.reserve(parts.size() + 1);
      if (IsXmlText(child)) {
        parts.push_back(NewPart<CTextPart>(DecodePositionText(XmlValueOf(child))));
        continue;
      }
      if (!IsXmlElement(child)) continue;
      const std::string_view name = XmlNameOf(child);
      if (XmlNameIs(name, "Bates")) {
        CBatesNumbering bates;
        ReadBatesXml(child, &bates);
        parts.push_back(NewPart<CBatesPart>(std::move(bates)));
        // A Bates part in a position sets the record's flag too, which makes the writer put out
        // the top-level Bates element even when the record's own numbering was not read.
        settings->hasBates = true;
      } else if (XmlNameIs(name, "Date")) {
        CFieldItemList items;
        ReadDateFieldsXml(child, &items);
        parts.push_back(NewPart<CDatePart>(std::move(items)));
      } else if (XmlNameIs(name, "Page")) {
        CFieldItemList items;
        ReadPageFieldsXml(child, &items);
        parts.push_back(NewPart<CPagePart>(std::move(items)));
      } else if (XmlNameIs(name, "Number")) {
        parts.push_back(ReadNumberXml(child));
      }
    }
    // Reached when the place element exists but gave no part; the source text is then searched for
    // content the parsed nodes did not show.
    if (parts.empty()) return RawTextFallback(source, XmlNameOf(band), XmlNameOf(place));
    // A single part is returned bare, which Equals treats the same as a composite holding just
    // that part.
    if (parts.size() == 1) return parts[0];
    CCompositePart* composite = NewPart<CCompositePart>();
    // The swap cannot throw and moves ownership to the composite. Had making the composite failed,
    // the parts would still be in the list for the handler to free.
    composite->children.swap(parts);
    return composite;
  } catch (...) {
    DestroyParts(&parts);
    throw;
  }
}

void ApplyChild(const SettingsXmlNode* child, std::string_view source,
                CHeaderFooterSettings* settings) {
  if (!IsXmlElement(child)) return;
  // A true result ends the work on this element, so the names below are tried only for elements
  // the shared reader did not take.
  if (ReadSharedSettingsXml(child, settings)) return;
  const std::string_view name = XmlNameOf(child);
  if (XmlNameIs(name, "Margin")) {
    ReadXmlAttributeFields(child, {{"left", &settings->marginLeft},
                                   {"bottom", &settings->marginBottom},
                                   {"right", &settings->marginRight},
                                   {"top", &settings->marginTop},
                                   {"margin_unit", &settings->marginUnit}});
  } else if (XmlNameIs(name, "Date")) {
    ReadDateFieldsXml(child, &settings->dateItems);
  } else if (XmlNameIs(name, "Page")) {
    ReadPageFieldsXml(child, &settings->pageItems);
  } else if (XmlNameIs(name, "Bates")) {
    ReadBatesXml(child, &settings->bates);
    settings->hasBates = true;
  } else {
    for (int band = 0; band < 3; ++band) {
      if (!XmlNameIs(name, kBands[band])) continue;
      for (int place = 0; place < 3; ++place) {
        // The new part is read before the old one is released, so an exception leaves the slot's
        // content in place. A band without this place gives null, which clears the slot; the
        // release keeps a repeated band from leaking the earlier part.
        CHeaderFooterPart* part = ReadHeaderFooterPartXml(child, kPlaces[place], source, settings);
        CHeaderFooterPart*& slot = settings->positions[band * 3 + place];
        ReleasePositionPart(&slot);
        slot = part;
      }
    }
  }
}

}  // namespace

bool WriteHeaderFooterSettingsXml(const CHeaderFooterSettings& settings, std::string* text) {
  const auto write = [&](SettingsXmlNode* root, CSettingsXmlBuilder* builder) {
    WriteRotationXml(settings.rotation, root, builder);
    WriteOpacityXml(settings.opacity, root, builder);
    if (settings.isText) WriteFontXml(settings.font, root, builder);
    WriteAppearanceXml(settings.appearance, root, builder);
    WritePageRangeXml(settings.pageRange, root, builder);
    WriteColorXml(settings.color, root, builder);
    SettingsXmlNode* margin = builder->AppendElement(root, "Margin");
    builder->AddAttribute(margin, "left", ToXmlText(settings.marginLeft));
    builder->AddAttribute(margin, "bottom", ToXmlText(settings.marginBottom));
    builder->AddAttribute(margin, "right", ToXmlText(settings.marginRight));
    builder->AddAttribute(margin, "top", ToXmlText(settings.marginTop));
    builder->AddAttribute(margin, "margin_unit", ToXmlText(settings.marginUnit));
    WriteDateXml(settings.dateItems, builder->AppendElement(root, "Date"), builder);
    WritePageXml(settings.pageItems, builder->AppendElement(root, "Page"), builder);
    if (settings.hasBates) WriteBatesXml(settings.bates, builder->AppendElement(root, "Bates"), builder);
    // Band and place elements are written for null slots too, so the output has the same nine
    // places whatever the record holds.
    for (int band = 0; band < 3; ++band) {
      SettingsXmlNode* bandElement = builder->AppendElement(root, kBands[band]);
      for (int place = 0; place < 3; ++place)
        WriteHeaderFooterPartXml(settings.positions[band * 3 + place],
                     builder->AppendElement(bandElement, kPlaces[place]), builder);
    }
  };
  return WriteSettingsXml("HeaderFooterSettings", settings.customData, write, text);
}

bool ReadHeaderFooterSettingsXml(std::string_view text, CHeaderFooterSettings* settings) {
  CSettingsXmlReader reader;
  // A failed parse returns before the record is touched. A failure further on leaves the children
  // already applied, so after false a caller cannot rely on the record being unchanged.
  if (!reader.Parse(text, "HeaderFooterSettings")) return false;
  try {
    for (const SettingsXmlNode* child = reader.Root()->first_node(); child != nullptr;
         child = child->next_sibling())
      ApplyChild(child, reader.Source(), settings);
  } catch (...) {
    return false;
  }
  return true;
}

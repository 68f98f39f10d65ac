/*
 * Converts the elements that settings documents share between records and XML. Writers append
 * nodes through the builder, and WriteSettingsXml frames a whole document around a caller's own
 * writer. Readers match names through XmlNameIs and assign only what they find, so whatever the
 * record held before remains for absent attributes. Several writers leave out fields, which means
 * a faithful round trip depends on reading into a freshly made record.
 */
#include "pdf/watermark/settings/settings_xml_elements.h"

#include <rapidxml/rapidxml.hpp>

#include <locale>
#include <sstream>

#include "pdf/watermark/settings/settings_xml_text.h"

namespace {

void AddValue(CSettingsXmlBuilder* builder, SettingsXmlNode* parent, std::string_view name,
              std::string_view attribute, const std::string& value) {
  builder->AddAttribute(builder->AppendElement(parent, name), attribute, value);
}

}  // namespace

// The underline attribute and the Stroke child appear only for an underlined font. Reading the
// result into a font that is already underlined would therefore leave it underlined, and the
// stroke of a font without underline is not stored.
void WriteFontXml(const SettingsFont& font, SettingsXmlNode* parent,
                  CSettingsXmlBuilder* builder) {
  SettingsXmlNode* element = builder->AppendElement(parent, "Font");
  builder->AddAttribute(element, "name", WideToXmlText(font.name, 0));
  builder->AddAttribute(element, "size", ToXmlText(font.size));
  if (font.underline) builder->AddAttribute(element, "underline", "true");
  builder->AddAttribute(element, "style", ToXmlText(font.style));
  builder->AddAttribute(element, "align", ToXmlText(font.align));
  if (font.underline) WriteStrokeXml(font.underlineStroke, element, builder);
  const std::string text = WideToXmlText(font.text, 0);
  // Without a text child the reader leaves the font's text as it was, which is empty in a new
  // record.
  if (!text.empty()) builder->AppendText(element, text);
}

void WriteStrokeXml(const SettingsStroke& stroke, SettingsXmlNode* parent,
                    CSettingsXmlBuilder* builder) {
  SettingsXmlNode* element = builder->AppendElement(parent, "Stroke");
  std::string pattern;
  // Each dash is followed by a space, the last one too, so {3, 2} gives "3 2 ". The reader skips
  // white space, and an empty pattern gives an empty attribute that reads back as an empty
  // pattern.
  for (int32_t dash : stroke.dashPattern) pattern.append(ToXmlText(dash)).push_back(' ');
  builder->AddAttribute(element, "dashPattern", pattern);
  builder->AddAttribute(element, "width", ToXmlText(stroke.width));
}

// The fourth component is not written; ReadColorXml sets it to 1, so another value does not
// survive a round trip.
void WriteColorXml(const SettingsColor& color, SettingsXmlNode* parent,
                   CSettingsXmlBuilder* builder) {
  SettingsXmlNode* element = builder->AppendElement(parent, "Color");
  builder->AddAttribute(element, "r", ToXmlText(color.r));
  builder->AddAttribute(element, "g", ToXmlText(color.g));
  builder->AddAttribute(element, "b", ToXmlText(color.b));
}

void WriteRotationXml(int32_t rotation, SettingsXmlNode* parent, CSettingsXmlBuilder* builder) {
  AddValue(builder, parent, "Rotation", "value", ToXmlText(rotation));
}

void WriteOpacityXml(float opacity, SettingsXmlNode* parent, CSettingsXmlBuilder* builder) {
  AddValue(builder, parent, "Opacity", "value", ToXmlText(opacity));
}

void WriteAppearanceXml(const SettingsAppearance& appearance, SettingsXmlNode* parent,
                        CSettingsXmlBuilder* builder) {
  SettingsXmlNode* element = builder->AppendElement(parent, "Appearance");
  builder->AddAttribute(element, "fixedprint", ToXmlText(appearance.fixedprint));
  builder->AddAttribute(element, "onscreen", ToXmlText(appearance.onscreen));
  builder->AddAttribute(element, "onprint", ToXmlText(appearance.onprint));
}

void WritePageRangeXml(const SettingsPageRange& range, SettingsXmlNode* parent,
                       CSettingsXmlBuilder* builder) {
  SettingsXmlNode* element = builder->AppendElement(parent, "PageRange");
  builder->AddAttribute(element, "end", ToXmlText(range.end));
  builder->AddAttribute(element, "odd", ToXmlText(range.odd));
  builder->AddAttribute(element, "even", ToXmlText(range.even));
  builder->AddAttribute(element, "start", ToXmlText(range.start));
  // The set yields its pages in ascending order without duplicates, so 5, 1, 3 becomes "1,3,5". An
  // empty set still writes the attribute, which lets the reader clear a set that had pages.
  std::string pages;
  for (int32_t page : range.pages) {
    if (!pages.empty()) pages.push_back(',');
    pages.append(ToXmlText(page));
  }
  builder->AddAttribute(element, "pages", pages);
}

// Each entry becomes an attribute, so the key has to be encoded into a valid name while the value
// is left to the builder's escaping.
void WriteCustomDataXml(const std::map<std::string, std::string>& customData,
                        SettingsXmlNode* parent, CSettingsXmlBuilder* builder) {
  if (customData.empty()) return;
  SettingsXmlNode* element = builder->AppendElement(parent, "CustomData");
  for (const auto& [key, value] : customData)
    builder->AddAttribute(element, EncodeXmlName(key), value);
}

bool WriteSettingsXml(std::string_view rootName, const std::map<std::string, std::string>& customData,
                      const std::function<void(SettingsXmlNode* root, CSettingsXmlBuilder* builder)>& write,
                      std::string* text) {
  // Everything that can throw, the caller's writer included, runs before the swap. The swap itself
  // does not throw, so the caller's text is either replaced whole or left alone. Exceptions of
  // every type end here as false.
  try {
    CSettingsXmlBuilder builder(rootName);
    SettingsXmlNode* root = builder.Root();
    write(root, &builder);
    WriteCustomDataXml(customData, root, &builder);
    std::string printed = builder.PrintXmlCompact();
    text->swap(printed);
    return true;
  } catch (...) {
    return false;
  }
}

void ReadFontXml(const SettingsXmlNode* element, SettingsFont* font) {
  for (const SettingsXmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    const std::string_view name = XmlNameOf(attribute);
    const std::string_view value = XmlValueOf(attribute);
    if (XmlNameIs(name, "name")) {
      font->name = XmlTextToWide(value);
    } else if (XmlNameIs(name, "size")) {
      font->size = ParseXmlFloat(value);
    } else if (XmlNameIs(name, "underline")) {
      font->underline = ParseXmlBool(value);
    } else if (XmlNameIs(name, "style")) {
      font->style = ParseXmlInt(value);
    } else if (XmlNameIs(name, "align")) {
      font->align = ParseXmlInt(value);
    }
  }
  for (const SettingsXmlNode* child = element->first_node(); child != nullptr;
       child = child->next_sibling()) {
    if (IsXmlText(child)) {
      // Each text child replaces the one before it, so if the element holds several, for instance
      // on both sides of a Stroke, the last one stays.
      font->text = XmlTextToWide(XmlValueOf(child));
    } else if (IsXmlElement(child) && XmlNameIs(XmlNameOf(child), "Stroke")) {
      ReadStrokeXml(child, &font->underlineStroke);
    }
  }
}

void ReadStrokeXml(const SettingsXmlNode* element, SettingsStroke* stroke) {
  for (const SettingsXmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    const std::string_view name = XmlNameOf(attribute);
    if (XmlNameIs(name, "dashPattern")) {
      // Extraction stops at the first piece that is not an integer or does not fit one, keeping
      // the dashes read so far: "3 2 x 5" gives {3, 2}. The classic locale keeps the program's
      // global locale from changing how digits are read. The pattern is built aside, so the new
      // dashes replace the old ones instead of joining them.
      std::istringstream stream{std::string(XmlValueOf(attribute))};
      stream.imbue(std::locale::classic());
      std::vector<int32_t> pattern;
      int32_t dash = 0;
      while (stream >> dash) pattern.push_back(dash);
      stroke->dashPattern = std::move(pattern);
    } else if (XmlNameIs(name, "width")) {
      stroke->width = ParseXmlFloat(XmlValueOf(attribute));
    }
  }
}

void ReadColorXml(const SettingsXmlNode* element, SettingsColor* color) {
  for (const SettingsXmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    const std::string_view name = XmlNameOf(attribute);
    float* component = nullptr;
    if (XmlNameIs(name, "r")) {
      component = &color->r;
    } else if (XmlNameIs(name, "g")) {
      component = &color->g;
    } else if (XmlNameIs(name, "b")) {
      component = &color->b;
    }
    // Unknown attributes leave the colour alone, including its fourth component, which is reset
    // only once one of r, g or b is found.
    if (component == nullptr) continue;
    *component = ParseXmlFloat(XmlValueOf(attribute));
    color->a = 1.0f;
  }
}

void ReadAppearanceXml(const SettingsXmlNode* element, SettingsAppearance* appearance) {
  for (const SettingsXmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    const std::string_view name = XmlNameOf(attribute);
    const bool value = ParseXmlBool(XmlValueOf(attribute));
    if (XmlNameIs(name, "fixedprint")) {
      appearance->fixedprint = value;
    } else if (XmlNameIs(name, "onscreen")) {
      appearance->onscreen = value;
    } else if (XmlNameIs(name, "onprint")) {
      appearance->onprint = value;
    }
  }
}

// start, end, even and odd are set one by one, but a pages attribute replaces the whole set.
void ReadPageRangeXml(const SettingsXmlNode* element, SettingsPageRange* range) {
  for (const SettingsXmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    const std::string_view name = XmlNameOf(attribute);
    const std::string_view value = XmlValueOf(attribute);
    if (XmlNameIs(name, "end")) {
      range->end = ParseXmlInt(value);
    } else if (XmlNameIs(name, "odd")) {
      range->odd = ParseXmlBool(value);
    } else if (XmlNameIs(name, "even")) {
      range->even = ParseXmlBool(value);
    } else if (XmlNameIs(name, "start")) {
      range->start = ParseXmlInt(value);
    } else if (XmlNameIs(name, "pages")) {
      std::set<int32_t> pages;
      // Without this test an empty attribute would go through the loop once and insert whatever
      // ParseXmlInt makes of an empty text. Empty pieces inside a list, as in "1,,3", are still
      // passed to it.
      if (!value.empty()) {
        size_t from = 0;
        while (true) {
          const size_t comma = value.find(',', from);
          // For "4,7" the first round finds the comma at 1, takes "4" and moves on to 2. The
          // second finds no comma; the huge length is cut by substr to what is left, "7", and the
          // loop ends.
          pages.insert(ParseXmlInt(value.substr(from, comma - from)));
          if (comma == std::string_view::npos) break;
          from = comma + 1;
        }
      }
      range->pages = std::move(pages);
    }
  }
}

void ReadCustomDataXml(const SettingsXmlNode* element,
                       std::map<std::string, std::string>* customData) {
  for (const SettingsXmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    // emplace does not overwrite, so entries already in the map before the call also win over the
    // document's.
    customData->emplace(DecodeXmlName(XmlNameOf(attribute)), std::string(XmlValueOf(attribute)));
  }
}

// On false, *value is not touched, so callers must test the result before using it.
bool ReadSingleXmlValue(const SettingsXmlNode* element, std::string_view* value) {
  const SettingsXmlAttribute* attribute = FindXmlAttribute(element, "value");
  if (attribute == nullptr) return false;
  *value = XmlValueOf(attribute);
  return true;
}

// True means the element's name was recognised, not that a value was set: a Rotation without a
// value attribute leaves the rotation as it was and still answers true. On false nothing in the
// record has changed, so a caller can go on to try the names of its own document kind.
bool ReadSharedSettingsXml(const SettingsXmlNode* element, CElementSettings* settings) {
  const std::string_view name = XmlNameOf(element);
  std::string_view value;
  if (XmlNameIs(name, "Font")) {
    // The mere presence of a Font element marks the record as text, even if the element is empty.
    settings->isText = true;
    ReadFontXml(element, &settings->font);
  } else if (XmlNameIs(name, "Appearance")) {
    ReadAppearanceXml(element, &settings->appearance);
  } else if (XmlNameIs(name, "PageRange")) {
    ReadPageRangeXml(element, &settings->pageRange);
  } else if (XmlNameIs(name, "Color")) {
    ReadColorXml(element, &settings->color);
  } else if (XmlNameIs(name, "CustomData")) {
    ReadCustomDataXml(element, &settings->customData);
  } else if (XmlNameIs(name, "Rotation")) {
    if (ReadSingleXmlValue(element, &value)) settings->rotation = ParseXmlInt(value);
  } else if (XmlNameIs(name, "Opacity")) {
    if (ReadSingleXmlValue(element, &value)) settings->opacity = ParseXmlFloat(value);
  } else {
    return false;
  }
  return true;
}

// The entries hold plain pointers, so the fields they point to must outlive the call. Capturing
// the list copies only a handle to the caller's array, so the lambda must not be kept beyond this
// call either. If an attribute name occurs twice, the later value overwrites the earlier one.
void ReadXmlAttributeFields(const SettingsXmlNode* element, std::initializer_list<XmlAttributeField> fields) {
  ForEachXmlAttribute(element, [fields](std::string_view key, std::string_view text) {
    for (const XmlAttributeField& entry : fields) {
      if (!XmlNameIs(key, entry.name)) continue;
      // get_if gives a pointer to the stored pointer, or null for another type, hence the double
      // dereference. The field's type alone decides how the text is parsed.
      if (float* const* number = std::get_if<float*>(&entry.field)) {
        **number = ParseXmlFloat(text);
      } else if (int32_t* const* integer = std::get_if<int32_t*>(&entry.field)) {
        **integer = ParseXmlInt(text);
      } else if (bool* const* flag = std::get_if<bool*>(&entry.field)) {
        **flag = ParseXmlBool(text);
      }
      // Leaves the lambda for this attribute only, so later entries with the same name are not
      // set.
      return;
    }
  });
}

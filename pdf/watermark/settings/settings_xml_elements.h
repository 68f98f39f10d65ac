#pragma once

// The elements every settings document shares (Font, Stroke, Color,
// Rotation, Opacity, Appearance, PageRange, CustomData): a writer appends
// one element at the end of its parent, a reader changes only the fields
// whose attributes it finds.

#include <cstdint>
#include <functional>
#include <map>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "pdf/watermark/settings/element_settings.h"
#include "pdf/watermark/settings/settings_values.h"
#include "pdf/watermark/settings/settings_xml_builder.h"
#include "pdf/watermark/settings/settings_xml_reader.h"

void WriteFontXml(const SettingsFont& font, SettingsXmlNode* parent, CSettingsXmlBuilder* builder);
void WriteStrokeXml(const SettingsStroke& stroke, SettingsXmlNode* parent,
                    CSettingsXmlBuilder* builder);
void WriteColorXml(const SettingsColor& color, SettingsXmlNode* parent,
                   CSettingsXmlBuilder* builder);
void WriteRotationXml(int32_t rotation, SettingsXmlNode* parent, CSettingsXmlBuilder* builder);
void WriteOpacityXml(float opacity, SettingsXmlNode* parent, CSettingsXmlBuilder* builder);
void WriteAppearanceXml(const SettingsAppearance& appearance, SettingsXmlNode* parent,
                        CSettingsXmlBuilder* builder);
void WritePageRangeXml(const SettingsPageRange& range, SettingsXmlNode* parent,
                       CSettingsXmlBuilder* builder);
// One attribute per entry, its name the key made a valid XML name
// (EncodeXmlName); nothing for an empty map.
void WriteCustomDataXml(const std::map<std::string, std::string>& customData,
                        SettingsXmlNode* parent, CSettingsXmlBuilder* builder);
// A whole settings document under `rootName`: `write` adds the elements
// to the root, the custom data goes last, and the compact print replaces
// `text`. False, `text` kept, when building it fails.
bool WriteSettingsXml(std::string_view rootName, const std::map<std::string, std::string>& customData,
                      const std::function<void(SettingsXmlNode* root, CSettingsXmlBuilder* builder)>& write,
                      std::string* text);

void ReadFontXml(const SettingsXmlNode* element, SettingsFont* font);
void ReadStrokeXml(const SettingsXmlNode* element, SettingsStroke* stroke);
// Each of r, g, b found also sets the fourth component to 1.
void ReadColorXml(const SettingsXmlNode* element, SettingsColor* color);
void ReadAppearanceXml(const SettingsXmlNode* element, SettingsAppearance* appearance);
void ReadPageRangeXml(const SettingsXmlNode* element, SettingsPageRange* range);
// Keys are decoded (DecodeXmlName); a repeated key keeps its first value.
void ReadCustomDataXml(const SettingsXmlNode* element,
                       std::map<std::string, std::string>* customData);

// The first attribute named value (case ignored) of a single-value element;
// false when there is none.
bool ReadSingleXmlValue(const SettingsXmlNode* element, std::string_view* value);

// A field a reader sets from the attribute `name` (case ignored), read as
// ParseXmlFloat, ParseXmlInt or ParseXmlBool reads it by the field's type.
struct XmlAttributeField {
  const char* name;
  std::variant<float*, int32_t*, bool*> field;
};

// Sets, for each attribute of `element` in document order, the field of the
// first entry of `fields` with its name; other attributes are skipped.
void ReadXmlAttributeFields(const SettingsXmlNode* element, std::initializer_list<XmlAttributeField> fields);

// Reads a child of a settings document's root that every document kind
// reads the same way: Font (which also sets isText), Appearance, PageRange,
// Color, CustomData, Rotation and Opacity. False when the element is none
// of them.
bool ReadSharedSettingsXml(const SettingsXmlNode* element, CElementSettings* settings);

/*
 * Turns a CElementSettings record into a settings document and applies such a document back to a
 * record. Writing supplies a callback that fills the root element, while WriteSettingsXml is given
 * the root name and the custom data. Reading parses the text, then passes the root's children one
 * by one to ApplyChild, which updates the matching fields. The `background` flag selects the root
 * name in both directions and leaves out the parts that a background does not have, so a document
 * must be read with the flag it was written with.
 */
#include "pdf/watermark/settings/watermark_settings_xml.h"

#include <rapidxml/rapidxml.hpp>

#include <cmath>

#include "pdf/watermark/settings/settings_xml_elements.h"
#include "pdf/watermark/settings/settings_xml_text.h"

namespace {

// A border or fill colour whose fourth component is 1 counts as absent.
bool ColorPresent(const SettingsColor& color) { return std::fabs(color.a - 1.0f) >= 0.01f; }

// Applies a Border element. Children may come in any order, and unknown ones are ignored, as is
// anything that is not an element.
void ReadBorderXml(const SettingsXmlNode* border, CElementSettings* settings) {
  for (const SettingsXmlNode* child = border->first_node(); child != nullptr;
       child = child->next_sibling()) {
    if (!IsXmlElement(child)) continue;
    const std::string_view name = XmlNameOf(child);
    if (XmlNameIs(name, "Color")) {
      ReadColorXml(child, &settings->borderColor);
      // Being listed makes the colour present: with a fourth component of 0, ColorPresent is true
      // and a later write emits it again.
      settings->borderColor.a = 0.0f;
    } else if (XmlNameIs(name, "Stroke")) {
      ReadStrokeXml(child, &settings->borderStroke);
    } else if (XmlNameIs(name, "Fill")) {
      for (const SettingsXmlNode* fill = child->first_node(); fill != nullptr;
           fill = fill->next_sibling()) {
        if (IsXmlElement(fill) && XmlNameIs(XmlNameOf(fill), "Color")) {
          ReadColorXml(fill, &settings->fillColor);
          settings->fillColor.a = 0.0f;
          // Only the first Color of a Fill counts.
          break;
        }
      }
    }
  }
}

void ApplyChild(const SettingsXmlNode* child, CElementSettings* settings, bool background) {
  if (IsXmlText(child)) {
    // Text directly under the root is the watermark's text; a later text node replaces an earlier
    // one.
    if (!background) settings->font.text = XmlTextToWide(XmlValueOf(child));
    return;
  }
  if (!IsXmlElement(child)) return;
  const std::string_view name = XmlNameOf(child);
  // A background has no text: its Font is skipped and isText stays unset.
  if (background && XmlNameIs(name, "Font")) return;
  // A child taken by the shared reader is finished; the names below are tried only for the others.
  if (ReadSharedSettingsXml(child, settings)) return;
  std::string_view value;
  if (XmlNameIs(name, "Stroke")) {
    // A Stroke directly under the root is the underline of the font; the border's own Stroke is
    // handled in ReadBorderXml.
    if (!background) ReadStrokeXml(child, &settings->font.underlineStroke);
  } else if (XmlNameIs(name, "Scale")) {
    // Without a single value to read, the scale keeps what the record held.
    if (ReadSingleXmlValue(child, &value)) settings->scale = ParseXmlFloat(value);
  } else if (XmlNameIs(name, "Location")) {
    // The same holds for a Location without the attribute: onTop stays unchanged.
    if (const SettingsXmlAttribute* onTop = FindXmlAttribute(child, "ontop"))
      settings->onTop = ParseXmlBool(XmlValueOf(onTop));
  } else if (XmlNameIs(name, "Alignment")) {
    // Pairs each attribute name with the field it fills. The names must agree with those in
    // WriteWatermarkSettingsXml, or a written value is not found again.
    ReadXmlAttributeFields(child, {{"unit", &settings->unit},
                                   {"horizvalue", &settings->horizValue},
                                   {"vertvalue", &settings->vertValue},
                                   {"horizalign", &settings->horizAlign},
                                   {"vertalign", &settings->vertAlign}});
  } else if (XmlNameIs(name, "Border")) {
    ReadBorderXml(child, settings);
  } else if (XmlNameIs(name, "Tiles")) {
    ReadXmlAttributeFields(child, {{"value", &settings->tiled},
                                   {"x_step", &settings->xStep},
                                   {"y_step", &settings->yStep}});
  }
}

}  // namespace

bool WriteWatermarkSettingsXml(const CElementSettings& settings, std::string* text,
                               bool background) {
  const auto write = [&](SettingsXmlNode* root, CSettingsXmlBuilder* builder) {
    if (settings.isText) {
      WriteFontXml(settings.font, root, builder);
    } else {
      // Nothing from the record goes into this element: a source other than text is written with
      // an empty type and a fixed name.
      SettingsXmlNode* source = builder->AppendElement(root, "SourceFile");
      builder->AddAttribute(source, "type", "");
      builder->AddAttribute(source, "name", "CurrentImage");
    }
    // A width nearer to zero than 0.01 means no border, so 0.005 drops the whole element, its
    // colours included.
    if (!background && std::fabs(settings.borderStroke.width) >= 0.01f) {
      SettingsXmlNode* border = builder->AppendElement(root, "Border");
      if (ColorPresent(settings.borderColor)) WriteColorXml(settings.borderColor, border, builder);
      WriteStrokeXml(settings.borderStroke, border, builder);
      // Fill is written even when its colour is absent; it is then an element without a Color
      // child.
      SettingsXmlNode* fill = builder->AppendElement(border, "Fill");
      if (ColorPresent(settings.fillColor)) WriteColorXml(settings.fillColor, fill, builder);
    }
    builder->AddAttribute(builder->AppendElement(root, "Scale"), "value", ToXmlText(settings.scale));
    WriteRotationXml(settings.rotation, root, builder);
    WriteOpacityXml(settings.opacity, root, builder);
    builder->AddAttribute(builder->AppendElement(root, "Location"), "ontop", ToXmlText(settings.onTop));
    WriteColorXml(settings.color, root, builder);
    SettingsXmlNode* alignment = builder->AppendElement(root, "Alignment");
    builder->AddAttribute(alignment, "unit", ToXmlText(settings.unit));
    builder->AddAttribute(alignment, "horizvalue", ToXmlText(settings.horizValue));
    builder->AddAttribute(alignment, "vertvalue", ToXmlText(settings.vertValue));
    builder->AddAttribute(alignment, "horizalign", ToXmlText(settings.horizAlign));
    builder->AddAttribute(alignment, "vertalign", ToXmlText(settings.vertAlign));
    WriteAppearanceXml(settings.appearance, root, builder);
    WritePageRangeXml(settings.pageRange, root, builder);
    SettingsXmlNode* tiles = builder->AppendElement(root, "Tiles");
    builder->AddAttribute(tiles, "value", ToXmlText(settings.tiled));
    builder->AddAttribute(tiles, "x_step", ToXmlText(settings.xStep));
    builder->AddAttribute(tiles, "y_step", ToXmlText(settings.yStep));
  };
  // The lambda refers to `settings` and `background` by reference, which is sound because both
  // outlive this call.
  return WriteSettingsXml(background ? "BackgroundSettings" : "WatermarkSettings", settings.customData, write, text);
}

bool ReadWatermarkSettingsXml(std::string_view text, CElementSettings* settings, bool background) {
  // Owns the nodes that the loop below walks, so it has to stay in scope until the last child has
  // been applied.
  CSettingsXmlReader reader;
  // A document of the other kind fails here, before any field of the record has been changed.
  if (!reader.Parse(text, background ? "BackgroundSettings" : "WatermarkSettings")) return false;
  try {
    // Applied in document order, so of two children setting the same field the later one wins.
    for (const SettingsXmlNode* child = reader.Root()->first_node(); child != nullptr;
         child = child->next_sibling())
      ApplyChild(child, settings, background);
  } catch (...) {
    // Fields set before the exception keep their new values; nothing is rolled back.
    return false;
  }
  return true;
}

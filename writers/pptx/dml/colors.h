#pragma once

// Colours: scheme and preset colours with their shade and tint, the fill
// that carries one colour choice, explicit RGB colours with an alpha, and
// the hyperlink colour of a theme's colour scheme.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CPositiveFixedPercentage;

// "a:schemeClr" or "a:prstClr": a colour named by its "val".
class CEnumValue : public CXmlNode {
 public:
  CEnumValue(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CEnumValue(CXmlDocument* document, std::string_view elementName);

  void SetVal(SchemeColorVal value);
  void SetVal(PresetColorVal value);
  // "a:shade" (get-or-add) with "val" in thousandths of a percent, written
  // only up to 100000.
  void SetShade(uint32_t value);
  // "a:tint" (get-or-add) with "val" as an unsigned decimal, unlimited.
  void SetTint(uint64_t value);
};

// "a:clrScheme" of a theme.
class CColorScheme : public CXmlNode {
 public:
  CColorScheme(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CColorScheme(CXmlDocument* document);

  // Sets "val" of the "a:srgbClr" inside "a:hlink" to RRGGBB; nothing is
  // written or made when either element is missing.
  void SetHlinkSrgbClr(uint8_t red, uint8_t green, uint8_t blue);
};

// "a:srgbClr": "val" as six upper-case hexadecimal digits RRGGBB.
class CSRgbColor : public CXmlNode {
 public:
  CSRgbColor(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CSRgbColor(CXmlDocument* document, XmlNodeRecord* node, uint8_t red, uint8_t green,
             uint8_t blue);

  // A new "a:alpha" (unique) whose "val" is written only up to 100000.
  std::shared_ptr<CPositiveFixedPercentage> AddAlpha(uint32_t value);
};

// "a:scrgbClr": "r", "g", "b" as decimals, in that order.
class CScRgbColor : public CXmlNode {
 public:
  CScRgbColor(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CScRgbColor(CXmlDocument* document, XmlNodeRecord* node, int32_t red, int32_t green,
              int32_t blue);
  CScRgbColor(CXmlDocument* document, std::string_view elementName, int32_t red, int32_t green,
              int32_t blue);

  void SetRgb(int32_t red, int32_t green, int32_t blue);
};

// A percentage element such as "a:alpha": "val" in thousandths of a
// percent, written only inside 0..100000.
class CPositiveFixedPercentage : public CXmlNode {
 public:
  CPositiveFixedPercentage(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  CPositiveFixedPercentage(CXmlDocument* document, XmlNodeRecord* node, int32_t value);
};

// "a:solidFill": one colour choice. Each add removes only children of its
// own name, so callers add one colour per fill.
class CColorChoice : public CXmlNode {
 public:
  CColorChoice(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CColorChoice(CXmlDocument* document);

  void SetSchemeClr(const std::shared_ptr<CEnumValue>& color);
  std::shared_ptr<CEnumValue> FindSchemeClr() const;
  std::shared_ptr<CEnumValue> AddSchemeClr();
  std::shared_ptr<CScRgbColor> AddScrgbClr(int32_t red, int32_t green, int32_t blue);
  // The low byte of each component.
  std::shared_ptr<CSRgbColor> AddSrgbClr(uint32_t red, uint32_t green, uint32_t blue);
  std::shared_ptr<CSRgbColor> FindSrgbClr() const;
  void SetPrstClr(const std::shared_ptr<CEnumValue>& color);
  std::shared_ptr<CEnumValue> FindPrstClr() const;
  std::shared_ptr<CEnumValue> AddPrstClr();
};

}  // namespace dml

#pragma once

// Effects: the effect list or effect container of a shape or run and its
// outer shadow.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class COuterShadowEffect;
class CSRgbColor;

// "a:effectLst" or "a:effectDag".
class CEffectList : public CXmlNode {
 public:
  CEffectList(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CEffectList(CXmlDocument* document, std::string_view elementName);

  std::shared_ptr<COuterShadowEffect> AddOuterShdw();
};

// "a:outerShdw": a shadow outside the shape, with its colour.
class COuterShadowEffect : public CXmlNode {
 public:
  COuterShadowEffect(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  COuterShadowEffect(CXmlDocument* document, std::string_view elementName);

  void SetAlgn(RectAlignment value);
  // Blur radius and distance in EMU, written only inside 0..27273042316900.
  void SetBlurRad(int64_t value);
  // Direction in 60000ths of a degree, unlimited.
  void SetDir(uint64_t value);
  void SetDist(int64_t value);
  // The low byte of each component.
  std::shared_ptr<CSRgbColor> AddSrgbClr(uint32_t red, uint32_t green, uint32_t blue);
  std::shared_ptr<CSRgbColor> FindSrgbClr() const;
};

}  // namespace dml

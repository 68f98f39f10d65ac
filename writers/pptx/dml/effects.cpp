#include "writers/pptx/dml/effects.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

CEffectList::CEffectList(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

std::shared_ptr<COuterShadowEffect> CEffectList::AddOuterShdw() {
  return Add<COuterShadowEffect>(*this, "a:outerShdw");
}

COuterShadowEffect::COuterShadowEffect(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

void COuterShadowEffect::SetAlgn(RectAlignment value) { SetEnum(*this, "algn", value); }

void COuterShadowEffect::SetBlurRad(int64_t value) {
  SetAttributePositiveCoordinate("blurRad", value);
}

void COuterShadowEffect::SetDir(uint64_t value) { SetAttributeULong("dir", value); }

void COuterShadowEffect::SetDist(int64_t value) { SetAttributePositiveCoordinate("dist", value); }

std::shared_ptr<CSRgbColor> COuterShadowEffect::AddSrgbClr(uint32_t red, uint32_t green,
                                                           uint32_t blue) {
  return Wrap<CSRgbColor>(GetDocument(), AddChild("a:srgbClr", true),
                          static_cast<uint8_t>(red & 0xFF), static_cast<uint8_t>(green & 0xFF),
                          static_cast<uint8_t>(blue & 0xFF));
}

std::shared_ptr<CSRgbColor> COuterShadowEffect::FindSrgbClr() const {
  return Find<CSRgbColor>(*this, "a:srgbClr");
}

}  // namespace dml

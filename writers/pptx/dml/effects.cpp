/*
 * Builds the effect list of a shape or run and the outer shadow in it. The list hands out a shadow
 * handle, and the shadow's setters then write straight to its attributes and colour child.
 */
#include "writers/pptx/dml/effects.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

CEffectList::CEffectList(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

std::shared_ptr<COuterShadowEffect> CEffectList::AddOuterShdw() {
  // A second call replaces the first shadow along with everything set on it.
  return Add<COuterShadowEffect>(*this, "a:outerShdw");
}

COuterShadowEffect::COuterShadowEffect(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

void COuterShadowEffect::SetAlgn(RectAlignment value) { SetEnum(*this, "algn", value); }

void COuterShadowEffect::SetBlurRad(int64_t value) {
  SetAttributePositiveCoordinate("blurRad", value);
}

// For example, 2700000 is 45 degrees, at 60000 to the degree.
void COuterShadowEffect::SetDir(uint64_t value) { SetAttributeULong("dir", value); }

void COuterShadowEffect::SetDist(int64_t value) { SetAttributePositiveCoordinate("dist", value); }

// A shadow carries its colour the way a solid fill does.
std::shared_ptr<CSRgbColor> COuterShadowEffect::AddSrgbClr(uint32_t red, uint32_t green,
                                                           uint32_t blue) {
  // The colour choice is a passing handle on the shadow's own node, so the colour is added to the
  // shadow itself.
  return CColorChoice(GetDocument(), GetNode()).AddSrgbClr(red, green, blue);
}

std::shared_ptr<CSRgbColor> COuterShadowEffect::FindSrgbClr() const {
  return Find<CSRgbColor>(*this, "a:srgbClr");
}

}  // namespace dml

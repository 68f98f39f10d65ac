/*
 * Writes a presentation's view settings (splitter regions, zoom, origin and guides) straight into
 * XML elements, with no copy kept in the classes here. Setters for nested values first fetch or
 * create the child element, so two setters for the same child share it. New children land in call
 * order while the PresentationML schema fixes a sequence, so callers need to set the left region
 * before the top one, the scale before the origin, and the common view before the guides.
 */
#include "writers/pptx/pml/view_properties.h"

#include "writers/pptx/dml/element_access.h"

namespace pml {

using namespace dml::access;

namespace {

// "a:sx" or "a:sy" inside "p:scale", each made on first use.
CXmlNode ScaleFactor(CXmlNode& view, std::string_view name) {
  // Both handles refer to elements in the tree, so an attribute set on the returned temporary ends
  // up in the document.
  CXmlNode scale = GetOrAddHandle(view, "p:scale");
  return GetOrAddHandle(scale, name);
}

}  // namespace

// --- CNormalViewProperties

CNormalViewProperties::CNormalViewProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:normalViewPr")) {}

void CNormalViewProperties::SetShowOutlineIcons(bool value) {
  SetAttributeDigit("showOutlineIcons", value);
}

void CNormalViewProperties::SetHorzBarState(SplitterBarState value) {
  SetEnum(*this, "horzBarState", value);
}

void CNormalViewProperties::SetPreferSingleView(bool value) {
  SetAttributeDigit("preferSingleView", value);
}

void CNormalViewProperties::SetSnapVertSplitter(bool value) {
  SetAttributeDigit("snapVertSplitter", value);
}

void CNormalViewProperties::SetVertBarState(SplitterBarState value) {
  SetEnum(*this, "vertBarState", value);
}

// Shares its element with SetRestoredLeftAutoAdjust, so either may come first; a value of 15620
// stands for 15.62 percent.
void CNormalViewProperties::SetRestoredLeftSz(uint32_t value) {
  GetOrAddHandle(*this, "p:restoredLeft")
      .SetAttributePositiveFixedPercentage("sz", static_cast<int32_t>(value));
}

void CNormalViewProperties::SetRestoredLeftAutoAdjust(bool value) {
  GetOrAddHandle(*this, "p:restoredLeft").SetAttributeDigit("autoAdjust", value);
}

void CNormalViewProperties::SetRestoredTopSz(uint32_t value) {
  GetOrAddHandle(*this, "p:restoredTop")
      .SetAttributePositiveFixedPercentage("sz", static_cast<int32_t>(value));
}

void CNormalViewProperties::SetRestoredTopAutoAdjust(bool value) {
  GetOrAddHandle(*this, "p:restoredTop").SetAttributeDigit("autoAdjust", value);
}

// --- CCommonSlideViewProperties

CCommonSlideViewProperties::CCommonSlideViewProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:cSldViewPr")) {}

std::shared_ptr<CCommonViewProperties> CCommonSlideViewProperties::AddCViewPr() {
  return Add<CCommonViewProperties>(*this, "p:cViewPr");
}

// Three calls give one list with three guides: the list is reused, the guide is new each time.
std::shared_ptr<CGuide> CCommonSlideViewProperties::AddGuide() {
  CXmlNode guides = GetOrAddHandle(*this, "p:guideLst");
  return Append<CGuide>(guides, "p:guide");
}

// --- CCommonViewProperties

CCommonViewProperties::CCommonViewProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:cViewPr")) {}

void CCommonViewProperties::SetVarScale(bool value) { SetAttributeDigit("varScale", value); }

// The horizontal zoom is n divided by d, so n = 72 with d = 100 means 72 percent. The schema
// requires both attributes, so a scale needs both calls.
void CCommonViewProperties::SetScaleSxD(int32_t value) {
  ScaleFactor(*this, "a:sx").SetAttributeInt("d", value);
}

void CCommonViewProperties::SetScaleSxN(int32_t value) {
  ScaleFactor(*this, "a:sx").SetAttributeInt("n", value);
}

void CCommonViewProperties::SetScaleSyD(int32_t value) {
  ScaleFactor(*this, "a:sy").SetAttributeInt("d", value);
}

void CCommonViewProperties::SetScaleSyN(int32_t value) {
  ScaleFactor(*this, "a:sy").SetAttributeInt("n", value);
}

void CCommonViewProperties::SetOriginX(int32_t value) {
  GetOrAddHandle(*this, "p:origin").SetAttributeInt("x", value);
}

void CCommonViewProperties::SetOriginY(int32_t value) {
  GetOrAddHandle(*this, "p:origin").SetAttributeInt("y", value);
}

// --- CGuide

CGuide::CGuide(CXmlDocument* document) : CXmlNode(NewElement(document, "p:guide")) {}

void CGuide::SetOrient(Direction value) { SetEnum(*this, "orient", value); }

// Counts down from the top for a horizontal guide and across from the left for a vertical one.
void CGuide::SetPos(int32_t value) { SetAttributeInt("pos", value); }

}  // namespace pml

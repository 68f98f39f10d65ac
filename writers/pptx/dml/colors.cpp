/*
 * Gives typed handles on DrawingML colour elements, where setting a value writes into the XML node
 * at once. Constructors that take a node wrap it, while those without one make their own element.
 * CColorChoice is the container: its Add methods create a child and return a handle on it, its
 * Find methods look one up, and its Set methods attach a colour built elsewhere.
 */
#include "writers/pptx/dml/colors.h"

#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

// --- CEnumValue

CEnumValue::CEnumValue(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

void CEnumValue::SetVal(SchemeColorVal value) { SetEnum(*this, "val", value); }

void CEnumValue::SetVal(PresetColorVal value) { SetEnum(*this, "val", value); }

// A value of 50000 means 50 percent. With 120000 the a:shade element is still made, but the value
// is not written. The cast turns values above 2147483647 negative, which the range check also
// rejects.
void CEnumValue::SetShade(uint32_t value) {
  GetOrAddHandle(*this, "a:shade")
      .SetAttributePositiveFixedPercentage("val", static_cast<int32_t>(value));
}

void CEnumValue::SetTint(uint64_t value) {
  // Nothing limits the value here, so the caller must keep it in range.
  GetOrAddHandle(*this, "a:tint").SetAttributeULong("val", value);
}

// --- CColorScheme

CColorScheme::CColorScheme(CXmlDocument* document)
    : CXmlNode(NewElement(document, "a:clrScheme")) {}

void CColorScheme::SetHlinkSrgbClr(uint8_t red, uint8_t green, uint8_t blue) {
  // Both steps only search. If a:hlink is missing, the second search starts from an empty handle
  // and the setter has no node to write to.
  CXmlNode color = FindHandle(FindHandle(*this, "a:hlink"), "a:srgbClr");
  color.SetAttributeHexColor("val", false, red, green, blue);
}

// --- CSRgbColor, CScRgbColor, CPositiveFixedPercentage

CSRgbColor::CSRgbColor(CXmlDocument* document, XmlNodeRecord* node, uint8_t red, uint8_t green,
                       uint8_t blue)
    : CXmlNode(document, node) {
  SetAttributeHexColor("val", false, red, green, blue);
}

std::shared_ptr<CPositiveFixedPercentage> CSRgbColor::AddAlpha(uint32_t value) {
  // Asking for a unique child means a second call replaces the earlier alpha instead of adding
  // another. A value of 50000 is half opaque.
  return Wrap<CPositiveFixedPercentage>(GetDocument(), AddChild("a:alpha", true),
                                        static_cast<int32_t>(value));
}

CScRgbColor::CScRgbColor(CXmlDocument* document, XmlNodeRecord* node, int32_t red,
                         int32_t green, int32_t blue)
    : CXmlNode(document, node) {
  SetRgb(red, green, blue);
}

CScRgbColor::CScRgbColor(CXmlDocument* document, std::string_view elementName, int32_t red,
                         int32_t green, int32_t blue)
    : CXmlNode(NewElement(document, elementName)) {
  SetRgb(red, green, blue);
}

// The components are passed on as given, with no masking or range check, unlike the byte
// components of CSRgbColor.
void CScRgbColor::SetRgb(int32_t red, int32_t green, int32_t blue) {
  SetAttributeInt("r", red);
  SetAttributeInt("g", green);
  SetAttributeInt("b", blue);
}

CPositiveFixedPercentage::CPositiveFixedPercentage(CXmlDocument* document, XmlNodeRecord* node,
                                                   int32_t value)
    : CXmlNode(document, node) {
  SetAttributePositiveFixedPercentage("val", value);
}

// --- CColorChoice

CColorChoice::CColorChoice(CXmlDocument* document)
    : CXmlNode(NewElement(document, "solidFill")) {}

void CColorChoice::SetSchemeClr(const std::shared_ptr<CEnumValue>& color) {
  // The colour brings its own element name, and SetPrstClr runs the same code. The caller must
  // therefore have built it as a:schemeClr here and as a:prstClr there.
  Attach(*this, color, true);
}

std::shared_ptr<CEnumValue> CColorChoice::FindSchemeClr() const {
  return Find<CEnumValue>(*this, "a:schemeClr");
}

std::shared_ptr<CEnumValue> CColorChoice::AddSchemeClr() {
  // The handle refers to a new element that has no colour name yet, so the caller follows with
  // SetVal.
  return Add<CEnumValue>(*this, "a:schemeClr");
}

std::shared_ptr<CScRgbColor> CColorChoice::AddScrgbClr(int32_t red, int32_t green,
                                                       int32_t blue) {
  return Wrap<CScRgbColor>(GetDocument(), AddChild("a:scrgbClr", true), red, green, blue);
}

std::shared_ptr<CSRgbColor> CColorChoice::AddSrgbClr(uint32_t red, uint32_t green,
                                                     uint32_t blue) {
  // Masking wraps rather than clamps: 255 stays 255, but 256 becomes 0 and 300 becomes 44.
  return Wrap<CSRgbColor>(GetDocument(), AddChild("a:srgbClr", true),
                          static_cast<uint8_t>(red & 0xFF), static_cast<uint8_t>(green & 0xFF),
                          static_cast<uint8_t>(blue & 0xFF));
}

std::shared_ptr<CSRgbColor> CColorChoice::FindSrgbClr() const {
  return Find<CSRgbColor>(*this, "a:srgbClr");
}

void CColorChoice::SetPrstClr(const std::shared_ptr<CEnumValue>& color) {
  Attach(*this, color, true);
}

std::shared_ptr<CEnumValue> CColorChoice::FindPrstClr() const {
  return Find<CEnumValue>(*this, "a:prstClr");
}

std::shared_ptr<CEnumValue> CColorChoice::AddPrstClr() { return Add<CEnumValue>(*this, "a:prstClr"); }

}  // namespace dml

/*
 * Builds and edits the children of a shape properties element. The setters, the adders and the
 * preset geometry helpers pass an order key, so a child lands in its schema position whatever the
 * order of the calls, while the finders look a child up by its prefixed name and create nothing.
 * AddFreeformProperties makes a complete skeleton without colours, and the other freeform methods
 * then change what they find there. They do nothing when the outline or solid fill they look for
 * is absent, so the skeleton has to be made first, and the fill colour has to be set before its
 * alpha.
 */
#include "writers/pptx/dml/shape_properties.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/transform.h"

namespace dml {

using namespace access;

namespace {

// Positions of the children in the schema sequence of shape properties;
// 5 and 6 (3-D scene and shape) have no accessor.
constexpr uint16_t kTransformKey = 0;
constexpr uint16_t kGeometryKey = 1;
constexpr uint16_t kFillKey = 2;
constexpr uint16_t kOutlineKey = 3;
constexpr uint16_t kEffectKey = 4;
constexpr uint16_t kExtensionKey = 7;

}  // namespace

// The name has no prefix, unlike the "a:" names of the children, because the prefix depends on the
// kind of drawing that holds the element.
CShapeProperties::CShapeProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "spPr")) {}

void CShapeProperties::SetBwMode(BlackWhiteMode value) { SetEnum(*this, "bwMode", value); }

// The key must be the one AddXfrm uses, otherwise the same element would take a different place
// depending on which method put it there.
void CShapeProperties::SetXfrm(const std::shared_ptr<CTransform2D>& transform) {
  AttachOrdered(*this, transform, kTransformKey);
}

std::shared_ptr<CTransform2D> CShapeProperties::FindXfrm() const {
  return Find<CTransform2D>(*this, "a:xfrm");
}

std::shared_ptr<CTransform2D> CShapeProperties::AddXfrm() {
  return AddOrdered<CTransform2D>(*this, "a:xfrm", kTransformKey);
}

std::shared_ptr<CCustomGeometry2D> CShapeProperties::AddCustGeom() {
  return AddOrdered<CCustomGeometry2D>(*this, "a:custGeom", kGeometryKey);
}

std::shared_ptr<CCustomGeometry2D> CShapeProperties::FindCustGeom() const {
  return Find<CCustomGeometry2D>(*this, "a:custGeom");
}

// Get-or-add keeps guides that SetPrstGeomAvLst has already placed in the element, so the two may
// be called in either order.
void CShapeProperties::SetPrstGeom(ShapeType value) {
  CXmlNode geometry = GetOrAddOrderedHandle(*this, "a:prstGeom", kGeometryKey);
  SetEnum(geometry, "prst", value);
}

// When this call is the one that creates "a:prstGeom", the element has no "prst" until SetPrstGeom
// runs, so callers need both.
void CShapeProperties::SetPrstGeomAvLst(const std::shared_ptr<CGeomGuideList>& guides) {
  CXmlNode geometry = GetOrAddOrderedHandle(*this, "a:prstGeom", kGeometryKey);
  Attach(geometry, guides, true);
}

std::shared_ptr<CGeomGuideList> CShapeProperties::FindPrstGeomAvLst() const {
  return Find<CGeomGuideList>(FindHandle(*this, "a:prstGeom"), "a:avLst");
}

std::shared_ptr<CGeomGuideList> CShapeProperties::AddPrstGeomAvLst() {
  CXmlNode geometry = GetOrAddOrderedHandle(*this, "a:prstGeom", kGeometryKey);
  return Add<CGeomGuideList>(geometry, "a:avLst");
}

// Shares its key with the solid and picture fills but does not take them out, which is why
// SetFreeformFillAlpha removes the solid fill before calling this.
void CShapeProperties::AddNoFill() { AddChildOrdered("a:noFill", true, kFillKey); }

void CShapeProperties::SetSolidFill(const std::shared_ptr<CColorChoice>& fill) {
  AttachOrdered(*this, fill, kFillKey);
}

std::shared_ptr<CColorChoice> CShapeProperties::FindSolidFill() const {
  return Find<CColorChoice>(*this, "a:solidFill");
}

std::shared_ptr<CColorChoice> CShapeProperties::AddSolidFill() {
  return AddOrdered<CColorChoice>(*this, "a:solidFill", kFillKey);
}

void CShapeProperties::SetBlipFill(const std::shared_ptr<CBlipFillProperties>& fill) {
  AttachOrdered(*this, fill, kFillKey);
}

std::shared_ptr<CBlipFillProperties> CShapeProperties::FindBlipFill() const {
  return Find<CBlipFillProperties>(*this, "a:blipFill");
}

std::shared_ptr<CBlipFillProperties> CShapeProperties::AddBlipFill() {
  return AddOrdered<CBlipFillProperties>(*this, "a:blipFill", kFillKey);
}

void CShapeProperties::SetLn(const std::shared_ptr<COutlineProperties>& outline) {
  AttachOrdered(*this, outline, kOutlineKey);
}

std::shared_ptr<COutlineProperties> CShapeProperties::FindLn() const {
  return Find<COutlineProperties>(*this, "a:ln");
}

std::shared_ptr<COutlineProperties> CShapeProperties::AddLn() {
  return AddOrdered<COutlineProperties>(*this, "a:ln", kOutlineKey);
}

void CShapeProperties::SetEffectLst(const std::shared_ptr<CEffectList>& effects) {
  AttachOrdered(*this, effects, kEffectKey);
}

std::shared_ptr<CEffectList> CShapeProperties::FindEffectLst() const {
  return Find<CEffectList>(*this, "a:effectLst");
}

std::shared_ptr<CEffectList> CShapeProperties::AddEffectLst() {
  return AddOrdered<CEffectList>(*this, "a:effectLst", kEffectKey);
}

// Same body and parameter type as SetEffectLst: whether a list or a container is attached depends
// on the object passed, not on the setter chosen.
void CShapeProperties::SetEffectDag(const std::shared_ptr<CEffectList>& effects) {
  AttachOrdered(*this, effects, kEffectKey);
}

std::shared_ptr<CEffectList> CShapeProperties::FindEffectDag() const {
  return Find<CEffectList>(*this, "a:effectDag");
}

std::shared_ptr<CEffectList> CShapeProperties::AddEffectDag() {
  return AddOrdered<CEffectList>(*this, "a:effectDag", kEffectKey);
}

void CShapeProperties::SetExtLst(const std::shared_ptr<COfficeArtExtensionList>& extensions) {
  AttachOrdered(*this, extensions, kExtensionKey);
}

std::shared_ptr<COfficeArtExtensionList> CShapeProperties::FindExtLst() const {
  return Find<COfficeArtExtensionList>(*this, "a:extLst");
}

std::shared_ptr<COfficeArtExtensionList> CShapeProperties::AddExtLst() {
  return AddOrdered<COfficeArtExtensionList>(*this, "a:extLst", kExtensionKey);
}

std::shared_ptr<CCustomGeometry2D> CShapeProperties::AddFreeformProperties() {
  // The transform is left without values; the caller reaches it afterwards through FindXfrm.
  AddXfrm();
  std::shared_ptr<CCustomGeometry2D> geometry = AddCustGeom();
  // A null geometry skips only its own lists; the fill and outline below are still added, so a
  // null result does not mean that the element stayed empty.
  if (geometry) {
    geometry->AddAvLst();
    geometry->AddGdLst();
    geometry->AddAhLst();
    geometry->AddCxnLst();
    // These are the standard guide names of the shape's edges, not numbers, so the text rectangle
    // follows the size of the shape.
    geometry->AddRect("b", "l", "r", "t");
    geometry->AddPathLst();
  }
  AddSolidFill();
  if (auto outline = AddLn()) {
    // Fill before dash is the order the schema wants inside "a:ln".
    outline->AddSolidFill();
    outline->AddPrstDash();
  }
  return geometry;
}

// Unknown codes fall to square here, whereas unknown dash codes fall to solid: cap 1 and cap 7
// both give kSq.
void CShapeProperties::SetFreeformLineCap(int32_t cap) {
  if (auto outline = FindLn()) {
    outline->SetCap(cap == 0 ? LineCap::kRnd : cap == 2 ? LineCap::kFlat : LineCap::kSq);
  }
}

void CShapeProperties::SetFreeformDashStyle(int32_t style) {
  // Indexed directly by the style code, so the order of the entries is the mapping and the 5 in
  // the range test must change with the table's length. Style 3 gives kSysDashDot; -1 and 5 fail
  // the test and give kSolid without touching the table.
  static constexpr PresetLineDashVal kDashes[] = {PresetLineDashVal::kSolid, PresetLineDashVal::kSysDash,
                                                  PresetLineDashVal::kSysDot, PresetLineDashVal::kSysDashDot,
                                                  PresetLineDashVal::kSysDashDotDot};
  if (auto outline = FindLn()) outline->SetPrstDash(style >= 0 && style < 5 ? kDashes[style] : PresetLineDashVal::kSolid);
}

void CShapeProperties::SetFreeformFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (auto fill = FindSolidFill()) fill->AddSrgbClr(red, green, blue);
}

void CShapeProperties::SetFreeformLineColor(uint8_t red, uint8_t green, uint8_t blue) {
  auto outline = FindLn();
  // Looks in the outline's own solid fill, not the shape's; the conditional avoids going through a
  // null outline.
  if (auto fill = outline ? outline->FindSolidFill() : nullptr) fill->AddSrgbClr(red, green, blue);
}

// Call after SetFreeformFillColor. With a colour present, only `alpha` counts and `transparent` is
// ignored; without one, `alpha` is ignored. Once the solid fill has been swapped for no fill, a
// later SetFreeformFillColor finds nothing to colour and has no effect.
void CShapeProperties::SetFreeformFillAlpha(uint32_t alpha, bool transparent) {
  auto fill = FindSolidFill();
  if (!fill) return;
  if (auto color = fill->FindSrgbClr()) {
    color->AddAlpha(alpha);
  } else if (transparent) {
    // The solid fill goes first because both fills belong to one exclusive group and AddNoFill
    // would leave it in place.
    RemoveChildren("a:solidFill");
    AddNoFill();
  }
}

}  // namespace dml

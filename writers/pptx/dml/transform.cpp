/*
 * Writes position, size, rotation and mirroring into a transform element. Flips and rotation are
 * attributes of the element itself, while each offset or extent pair shares one child that the
 * first of its two setters makes.
 */
#include "writers/pptx/dml/transform.h"

#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

CTransform2D::CTransform2D(CXmlDocument* document) : CXmlNode(NewElement(document, "xfrm")) {}

void CTransform2D::SetFlipH(bool value) { SetAttributeDigit("flipH", value); }

void CTransform2D::SetFlipV(bool value) { SetAttributeDigit("flipV", value); }

// 45 degrees is 2700000, and a negative value keeps its sign.
void CTransform2D::SetRot(int32_t value) { SetAttributeInt("rot", value); }

void CTransform2D::SetExtCx(int64_t value) {
  GetOrAddHandle(*this, "a:ext").SetAttributePositiveCoordinate("cx", value);
}

void CTransform2D::SetExtCy(int64_t value) {
  GetOrAddHandle(*this, "a:ext").SetAttributePositiveCoordinate("cy", value);
}

void CTransform2D::SetOffX(int64_t value) {
  GetOrAddHandle(*this, "a:off").SetAttributeCoordinate("x", value);
}

void CTransform2D::SetOffY(int64_t value) {
  GetOrAddHandle(*this, "a:off").SetAttributeCoordinate("y", value);
}

// The child offset and extent define the coordinate space of a group's members, which is mapped
// onto the group's own offset and extent.
void CTransform2D::SetChOffX(int64_t value) {
  GetOrAddHandle(*this, "a:chOff").SetAttributeCoordinate("x", value);
}

void CTransform2D::SetChOffY(int64_t value) {
  GetOrAddHandle(*this, "a:chOff").SetAttributeCoordinate("y", value);
}

void CTransform2D::SetChExtCx(int64_t value) {
  GetOrAddHandle(*this, "a:chExt").SetAttributePositiveCoordinate("cx", value);
}

void CTransform2D::SetChExtCy(int64_t value) {
  GetOrAddHandle(*this, "a:chExt").SetAttributePositiveCoordinate("cy", value);
}

}  // namespace dml

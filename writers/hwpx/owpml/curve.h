/*
 * Gives typed access to a curve element, with setters for its attributes and adders for its
 * children. Children land in the XML in call order, so the caller decides their sequence. The
 * members are handles on nodes of the part's document and do not hold the content themselves.
 */
#pragma once

// hp:curve: a drawn path of line and Bézier segments in a run. Each adder
// appends a new child as the last one, remembers it as the latest of its
// kind and returns it.

#include <cstdint>
#include <string_view>

#include "writers/hwpx/owpml/element.h"
#include "writers/hwpx/owpml/shape_components.h"

namespace hwpx::owpml {

class CCurve : public CElement {
 public:
  using CElement::CElement;

  // The setters can be const because they change the node referred to, not this object.
  void SetId(int32_t value) const { SetInt("id", value); }
  void SetZOrder(int32_t value) const { SetInt("zOrder", value); }
  void SetGroupLevel(int32_t value) const { SetInt("groupLevel", value); }
  void SetNumberingType(std::string_view value) const { SetText("numberingType", value); }
  void SetTextWrap(std::string_view value) const { SetText("textWrap", value); }
  void SetTextFlow(std::string_view value) const { SetText("textFlow", value); }

  // The adders are not const because each one replaces a stored handle. The caller gets a copy of
  // that handle, so attributes set through the returned object reach the same node. A repeated
  // call adds a second element and does not reuse the first.
  COffset AddOffset() { return offset_ = COffset(AddElement("hp:offset")); }
  COrgSz AddOrgSz() { return orgSz_ = COrgSz(AddElement("hp:orgSz")); }
  CCurSz AddCurSz() { return curSz_ = CCurSz(AddElement("hp:curSz")); }
  CFlip AddFlip() { return flip_ = CFlip(AddElement("hp:flip")); }
  CRotationInfo AddRotationInfo() { return rotationInfo_ = CRotationInfo(AddElement("hp:rotationInfo")); }
  CRenderingInfo AddRenderingInfo() { return renderingInfo_ = CRenderingInfo(AddElement("hp:renderingInfo")); }
  CLineShape AddLineShape() { return lineShape_ = CLineShape(AddElement("hp:lineShape")); }
  // The brush takes the hc prefix, unlike its hp siblings, and is kept as a plain CElement.
  CElement AddFillBrush() { return fillBrush_ = CElement(AddElement("hc:fillBrush")); }
  CShadow AddShadow() { return shadow_ = CShadow(AddElement("hp:shadow")); }
  // With several segments, seg_ refers to the last one only; the earlier ones stay in the document
  // in the order they were added.
  CSeg AddSeg() { return seg_ = CSeg(AddElement("hp:seg")); }
  CSz AddSz() { return sz_ = CSz(AddElement("hp:sz")); }
  CPos AddPos() { return pos_ = CPos(AddElement("hp:pos")); }
  COutMargin AddOutMargin() { return outMargin_ = COutMargin(AddElement("hp:outMargin")); }
  CShapeComment AddShapeComment() { return shapeComment_ = CShapeComment(AddElement("hp:shapeComment")); }

  // The line shape added last; empty before.
  const CLineShape& GetLineShape() const { return lineShape_; }

 private:
  // These start empty and are filled by the adders alone. A second CCurve made on the same node
  // does not find children that are already there.
  COffset offset_;
  COrgSz orgSz_;
  CCurSz curSz_;
  CFlip flip_;
  CRotationInfo rotationInfo_;
  CRenderingInfo renderingInfo_;
  CLineShape lineShape_;
  CElement fillBrush_;
  CShadow shadow_;
  CSeg seg_;
  CSz sz_;
  CPos pos_;
  COutMargin outMargin_;
  CShapeComment shapeComment_;
};

}  // namespace hwpx::owpml

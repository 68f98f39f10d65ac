#pragma once

// hp:pic: a picture in a run, anchored to its paragraph, referring to its
// BinData file by manifest id.

#include <cstdint>
#include <string>

#include "writers/hwpx/owpml/element.h"
#include "writers/hwpx/owpml/shape_components.h"

namespace hwpx::owpml {

// What one hp:pic shows: its size in HWPUNIT, the image's pixel size, its
// picture number and z-order.
struct PicValues {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t pixelWidth = 0;
  uint32_t pixelHeight = 0;
  std::string number;
  int32_t zOrder = 0;
  // The bounds were square (textWrap SQUARE, else TIGHT).
  bool square = false;
};

class CPic : public CElement {
 public:
  using CElement::CElement;
  // The attributes and the fifteen children of the picture.
  void Write(const PicValues& values) const;

  // Each appends a new last child of its kind.
  COffset AddOffset() const { return COffset(AddElement("hp:offset")); }
  COrgSz AddOrgSz() const { return COrgSz(AddElement("hp:orgSz")); }
  CCurSz AddCurSz() const { return CCurSz(AddElement("hp:curSz")); }
  CFlip AddFlip() const { return CFlip(AddElement("hp:flip")); }
  CRotationInfo AddRotationInfo() const { return CRotationInfo(AddElement("hp:rotationInfo")); }
  CRenderingInfo AddRenderingInfo() const { return CRenderingInfo(AddElement("hp:renderingInfo")); }
  CImgRect AddImgRect() const { return CImgRect(AddElement("hp:imgRect")); }
  CImgClip AddImgClip() const { return CImgClip(AddElement("hp:imgClip")); }
  CInMargin AddInMargin() const { return CInMargin(AddElement("hp:inMargin")); }
  CImg AddImg() const { return CImg(AddElement("hc:img")); }
  CEffects AddEffects() const { return CEffects(AddElement("hp:effects")); }
  CSz AddSz() const { return CSz(AddElement("hp:sz")); }
  CPos AddPos() const { return CPos(AddElement("hp:pos")); }
  COutMargin AddOutMargin() const { return COutMargin(AddElement("hp:outMargin")); }
  CShapeComment AddShapeComment() const { return CShapeComment(AddElement("hp:shapeComment")); }
};

}  // namespace hwpx::owpml

#pragma once

// The child elements that drawing objects (hp:pic, hp:curve, hp:tbl)
// share: position and size, rotation and rendering matrices, the picture's
// rectangle, clip and reference, the object layout, and the line, shadow
// and segment of curves. Each is a thin handle on its element; the setters
// write the attributes in the order they are first called.

#include <cstdint>
#include <string_view>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

// hp:offset, and the hc:pt0 … hc:pt3 corners of hp:imgRect.
class CPoint : public CElement {
 public:
  using CElement::CElement;
  void SetX(int32_t value) const { SetInt("x", value); }
  void SetY(int32_t value) const { SetInt("y", value); }
};
using COffset = CPoint;
using CImgPoint = CPoint;

// hp:orgSz and hp:curSz.
class CSize : public CElement {
 public:
  using CElement::CElement;
  void SetWidth(int32_t value) const { SetInt("width", value); }
  void SetHeight(int32_t value) const { SetInt("height", value); }
};
using COrgSz = CSize;
using CCurSz = CSize;

class CFlip : public CElement {
 public:
  using CElement::CElement;
  void SetHorizontal(int value) const { SetDigit("horizontal", value); }
  void SetVertical(int value) const { SetDigit("vertical", value); }
};

class CRotationInfo : public CElement {
 public:
  using CElement::CElement;
  void SetAngle(int32_t value) const { SetInt("angle", value); }
  void SetCenterX(int32_t value) const { SetInt("centerX", value); }
  void SetCenterY(int32_t value) const { SetInt("centerY", value); }
  void SetRotateCenterDirty(int32_t value) const { SetInt("rotatecenterdirty", value); }
  void SetRotateImage(int32_t value) const { SetInt("rotateimage", value); }
};

// hc:transMatrix, hc:scaMatrix and hc:rotMatrix.
class CMatrix : public CElement {
 public:
  using CElement::CElement;
  void SetE1(int32_t value) const { SetInt("e1", value); }
  void SetE2(int32_t value) const { SetInt("e2", value); }
  void SetE3(int32_t value) const { SetInt("e3", value); }
  void SetE4(int32_t value) const { SetInt("e4", value); }
  void SetE5(int32_t value) const { SetInt("e5", value); }
  void SetE6(int32_t value) const { SetInt("e6", value); }
  // e1 1, e2 0, e3 0, e4 0, e5 1, e6 0.
  void SetIdentity() const;
};

class CRenderingInfo : public CElement {
 public:
  using CElement::CElement;
  void SetMatrixDirty(int value) const { SetDigit("matrixdirty", value); }
  void SetRenderInfoBackup(int value) const { SetDigit("renderinfobackup", value); }
  // Kind 0 appends hc:transMatrix, 1 hc:scaMatrix, 2 hc:rotMatrix; any
  // other kind appends nothing and gives an empty handle.
  CMatrix AddMatrix(int kind);
  // The matrix added last; empty before.
  const CMatrix& GetMatrix() const { return matrix_; }

 private:
  CMatrix matrix_;
};

class CImgRect : public CElement {
 public:
  using CElement::CElement;
  // Index 0 to 3 appends hc:pt0 to hc:pt3; 4 or more appends nothing and
  // gives an empty handle.
  CImgPoint AddPt(int index);
  const CImgPoint& GetPt() const { return pt_; }

 private:
  CImgPoint pt_;
};

// hp:imgClip, hp:inMargin and hp:outMargin.
class CBox : public CElement {
 public:
  using CElement::CElement;
  void SetLeft(int32_t value) const { SetInt("left", value); }
  void SetRight(int32_t value) const { SetInt("right", value); }
  void SetTop(int32_t value) const { SetInt("top", value); }
  void SetBottom(int32_t value) const { SetInt("bottom", value); }
  // left, right, top, bottom in this order.
  void SetAll(int32_t left, int32_t right, int32_t top, int32_t bottom) const;
};
using CImgClip = CBox;
using CInMargin = CBox;
using COutMargin = CBox;

class CImg : public CElement {
 public:
  using CElement::CElement;
  void SetBinaryItemIDRef(std::string_view value) const { SetText("binaryItemIDRef", value); }
  void SetBright(int32_t value) const { SetInt("bright", value); }
  void SetContrast(int32_t value) const { SetInt("contrast", value); }
  void SetEffect(std::string_view value) const { SetText("effect", value); }
  void SetAlpha(int32_t value) const { SetInt("alpha", value); }
};

class CEffects : public CElement {
 public:
  using CElement::CElement;
};

class CSz : public CElement {
 public:
  using CElement::CElement;
  void SetWidth(int32_t value) const { SetInt("width", value); }
  void SetWidthRelTo(std::string_view value) const { SetText("widthRelTo", value); }
  void SetHeight(int32_t value) const { SetInt("height", value); }
  void SetHeightRelTo(std::string_view value) const { SetText("heightRelTo", value); }
  void SetProtect(int value) const { SetDigit("protect", value); }
};

class CPos : public CElement {
 public:
  using CElement::CElement;
  void SetTreatAsChar(int value) const { SetDigit("treatAsChar", value); }
  void SetAffectLSpacing(int value) const { SetDigit("affectLSpacing", value); }
  void SetFlowWithText(int value) const { SetDigit("flowWithText", value); }
  void SetAllowOverlap(int value) const { SetDigit("allowOverlap", value); }
  void SetHoldAnchorAndSO(int value) const { SetDigit("holdAnchorAndSO", value); }
  void SetVertRelTo(std::string_view value) const { SetText("vertRelTo", value); }
  void SetHorzRelTo(std::string_view value) const { SetText("horzRelTo", value); }
  void SetVertAlign(std::string_view value) const { SetText("vertAlign", value); }
  void SetHorzAlign(std::string_view value) const { SetText("horzAlign", value); }
  void SetVertOffset(int32_t value) const { SetInt("vertOffset", value); }
  void SetHorzOffset(int32_t value) const { SetInt("horzOffset", value); }
  // An object that flows with its paragraph's text: not placed as a
  // character, no overlap, at the top left (offsets 0) of the paragraph
  // vertically and of `horzRelTo` horizontally.
  void SetFlowingWithText(std::string_view horzRelTo) const {
    SetTreatAsChar(0);
    SetAffectLSpacing(0);
    SetFlowWithText(1);
    SetAllowOverlap(0);
    SetHoldAnchorAndSO(0);
    SetVertRelTo("PARA");
    SetHorzRelTo(horzRelTo);
    SetVertAlign("TOP");
    SetHorzAlign("LEFT");
    SetVertOffset(0);
    SetHorzOffset(0);
  }
};

// hp:shapeComment and hp:markpenBegin hold text nodes.
class CTextHolder : public CElement {
 public:
  using CElement::CElement;
  // Appends one text node, the UTF-8 form of `text`.
  void AppendText(std::wstring_view text) const;
  void AppendText(std::string_view utf8) const;
};
using CShapeComment = CTextHolder;

class CMarkpenBegin : public CTextHolder {
 public:
  using CTextHolder::CTextHolder;
  // RRGGBB without prefix, or "auto".
  void SetColor(bool automatic, uint8_t red, uint8_t green, uint8_t blue) const;
};

class CLineShape : public CElement {
 public:
  using CElement::CElement;
  // "#" + RRGGBB from the low eight bits of each component.
  void SetColor(uint32_t red, uint32_t green, uint32_t blue) const;
  void SetWidth(int32_t value) const { SetInt("width", value); }
  void SetStyle(std::string_view value) const { SetText("style", value); }
  void SetEndCap(std::string_view value) const { SetText("endCap", value); }
  void SetHeadStyle(std::string_view value) const { SetText("headStyle", value); }
  void SetTailStyle(std::string_view value) const { SetText("tailStyle", value); }
  void SetHeadfill(int value) const { SetDigit("headfill", value); }
  void SetTailfill(int value) const { SetDigit("tailfill", value); }
  void SetHeadSz(std::string_view value) const { SetText("headSz", value); }
  void SetTailSz(std::string_view value) const { SetText("tailSz", value); }
  void SetOutlineStyle(std::string_view value) const { SetText("outlineStyle", value); }
  void SetAlpha(int value) const { SetDigit("alpha", value); }
};

class CShadow : public CElement {
 public:
  using CElement::CElement;
  void SetType(std::string_view value) const { SetText("type", value); }
  void SetColor(uint32_t red, uint32_t green, uint32_t blue) const;
  void SetColor(std::string_view value) const { SetText("color", value); }
  void SetOffsetX(int32_t value) const { SetInt("offsetX", value); }
  void SetOffsetY(int32_t value) const { SetInt("offsetY", value); }
  void SetAlpha(int value) const { SetDigit("alpha", value); }
};

class CSeg : public CElement {
 public:
  using CElement::CElement;
  void SetType(std::string_view value) const { SetText("type", value); }
  void SetX1(int32_t value) const { SetInt("x1", value); }
  void SetY1(int32_t value) const { SetInt("y1", value); }
  void SetX2(int32_t value) const { SetInt("x2", value); }
  void SetY2(int32_t value) const { SetInt("y2", value); }
};

}  // namespace hwpx::owpml

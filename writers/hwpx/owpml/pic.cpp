#include "writers/hwpx/owpml/pic.h"

#include "layout/export/unit_rounding.h"

namespace hwpx::owpml {

namespace {

void SetPoint(const CPoint& point, int32_t x, int32_t y) {
  point.SetX(x);
  point.SetY(y);
}

void SetSize(const CSize& size, int32_t width, int32_t height) {
  size.SetWidth(width);
  size.SetHeight(height);
}

int32_t Pixels(uint32_t pixels) { return ClampToInt32(static_cast<int64_t>(pixels) * 75); }

}  // namespace

void CPic::Write(const PicValues& v) const {
  SetText("zOrder", v.number);
  SetText("textWrap", v.square ? "SQUARE" : "TIGHT");
  SetInt("id", v.zOrder);
  SetText("numberingType", "PICTURE");
  SetPoint(AddOffset(), 0, 0);
  SetSize(AddOrgSz(), v.width, v.height);
  SetSize(AddCurSz(), 0, 0);
  CFlip flip = AddFlip();
  flip.SetHorizontal(0);
  flip.SetVertical(0);
  CRotationInfo rotation = AddRotationInfo();
  rotation.SetAngle(0);
  rotation.SetCenterX(v.width / 2);
  rotation.SetCenterY(v.height / 2);
  rotation.SetRotateCenterDirty(0);
  rotation.SetRotateImage(1);
  CRenderingInfo rendering = AddRenderingInfo();
  rendering.SetMatrixDirty(0);
  rendering.SetRenderInfoBackup(0);
  for (int kind = 0; kind < 3; ++kind) rendering.AddMatrix(kind).SetIdentity();
  CImgRect rect = AddImgRect();
  SetPoint(rect.AddPt(0), 0, 0);
  SetPoint(rect.AddPt(1), v.width, 0);
  SetPoint(rect.AddPt(2), v.width, v.height);
  SetPoint(rect.AddPt(3), 0, v.height);
  AddImgClip().SetAll(0, Pixels(v.pixelWidth), 0, Pixels(v.pixelHeight));
  AddInMargin().SetAll(0, 0, 0, 0);
  CImg image = AddImg();
  image.SetBinaryItemIDRef("image" + v.number);
  image.SetBright(0);
  image.SetContrast(0);
  image.SetEffect("REAL_PIC");
  image.SetAlpha(0);
  AddEffects();
  CSz size = AddSz();
  size.SetWidth(v.width);
  size.SetWidthRelTo("ABSOLUTE");
  size.SetHeight(v.height);
  size.SetHeightRelTo("ABSOLUTE");
  size.SetProtect(0);
  AddPos().SetFlowingWithText("COLUMN");
  AddOutMargin().SetAll(0, 0, 0, 0);
  CShapeComment comment = AddShapeComment();
  comment.AppendText(std::string_view("This is Picture.\r\n"));
  comment.AppendText(std::string_view("Original Picture Name:image" + v.number + ".jpg\r\n"));
  comment.AppendText(std::string_view("Original Picture Size:" + std::to_string(v.pixelWidth) + " (W) by " +
                                      std::to_string(v.pixelHeight) + " (H) pixels"));
}

}  // namespace hwpx::owpml

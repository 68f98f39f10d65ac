#include "writers/hwpx/owpml/pic.h"

#include "layout/export/unit_rounding.h"

namespace hwpx::owpml {

namespace {

void SetBox(const CElement& element, int32_t left, int32_t right, int32_t top, int32_t bottom) {
  element.SetInt("left", left);
  element.SetInt("right", right);
  element.SetInt("top", top);
  element.SetInt("bottom", bottom);
}

void SetPoint(const CElement& point, int32_t x, int32_t y) {
  point.SetInt("x", x);
  point.SetInt("y", y);
}

int32_t Pixels(uint32_t pixels) { return ClampToInt32(static_cast<int64_t>(pixels) * 75); }

}  // namespace

void CPic::Write(const PicValues& v) const {
  SetText("zOrder", v.number);
  SetText("textWrap", v.square ? "SQUARE" : "TIGHT");
  SetInt("id", v.zOrder);
  SetText("numberingType", "PICTURE");
  SetPoint(CElement(AddElement("hp:offset")), 0, 0);
  CElement original(AddElement("hp:orgSz"));
  original.SetInt("width", v.width);
  original.SetInt("height", v.height);
  CElement current(AddElement("hp:curSz"));
  current.SetInt("width", 0);
  current.SetInt("height", 0);
  CElement flip(AddElement("hp:flip"));
  flip.SetDigit("horizontal", 0);
  flip.SetDigit("vertical", 0);
  CElement rotation(AddElement("hp:rotationInfo"));
  rotation.SetInt("angle", 0);
  rotation.SetInt("centerX", v.width / 2);
  rotation.SetInt("centerY", v.height / 2);
  rotation.SetDigit("rotatecenterdirty", 0);
  rotation.SetDigit("rotateimage", 1);
  CElement rendering(AddElement("hp:renderingInfo"));
  rendering.SetDigit("matrixdirty", 0);
  rendering.SetDigit("renderinfobackup", 0);
  for (const char* matrix : {"hc:transMatrix", "hc:scaMatrix", "hc:rotMatrix"}) {
    CElement element(rendering.AddElement(matrix));
    const int32_t identity[6] = {1, 0, 0, 0, 1, 0};
    const char* names[6] = {"e1", "e2", "e3", "e4", "e5", "e6"};
    for (int i = 0; i < 6; ++i) element.SetInt(names[i], identity[i]);
  }
  CElement rect(AddElement("hp:imgRect"));
  SetPoint(CElement(rect.AddElement("hc:pt0")), 0, 0);
  SetPoint(CElement(rect.AddElement("hc:pt1")), v.width, 0);
  SetPoint(CElement(rect.AddElement("hc:pt2")), v.width, v.height);
  SetPoint(CElement(rect.AddElement("hc:pt3")), 0, v.height);
  SetBox(CElement(AddElement("hp:imgClip")), 0, Pixels(v.pixelWidth), 0, Pixels(v.pixelHeight));
  SetBox(CElement(AddElement("hp:inMargin")), 0, 0, 0, 0);
  CElement image(AddElement("hc:img"));
  image.SetText("binaryItemIDRef", "image" + v.number);
  image.SetInt("bright", 0);
  image.SetInt("contrast", 0);
  image.SetText("effect", "REAL_PIC");
  image.SetInt("alpha", 0);
  AddElement("hp:effects");
  CElement size(AddElement("hp:sz"));
  size.SetInt("width", v.width);
  size.SetText("widthRelTo", "ABSOLUTE");
  size.SetInt("height", v.height);
  size.SetText("heightRelTo", "ABSOLUTE");
  size.SetDigit("protect", 0);
  CElement pos(AddElement("hp:pos"));
  pos.SetDigit("treatAsChar", 0);
  pos.SetDigit("affectLSpacing", 0);
  pos.SetDigit("flowWithText", 1);
  pos.SetDigit("allowOverlap", 0);
  pos.SetDigit("holdAnchorAndSO", 0);
  pos.SetText("vertRelTo", "PARA");
  pos.SetText("horzRelTo", "COLUMN");
  pos.SetText("vertAlign", "TOP");
  pos.SetText("horzAlign", "LEFT");
  pos.SetInt("vertOffset", 0);
  pos.SetInt("horzOffset", 0);
  SetBox(CElement(AddElement("hp:outMargin")), 0, 0, 0, 0);
  CXmlNode comment = AddElement("hp:shapeComment");
  comment.SetValue("This is Picture.\r\n");
  comment.SetValue("Original Picture Name:image" + v.number + ".jpg\r\n");
  comment.SetValue("Original Picture Size:" + std::to_string(v.pixelWidth) + " (W) by " +
                   std::to_string(v.pixelHeight) + " (H) pixels");
}

}  // namespace hwpx::owpml

#include "writers/hwpx/owpml/tbl.h"

namespace hwpx::owpml {

namespace {

void SetMargins(const CElement& margin, int32_t horizontal, int32_t vertical) {
  margin.SetInt("left", horizontal);
  margin.SetInt("right", horizontal);
  margin.SetInt("top", vertical);
  margin.SetInt("bottom", vertical);
}

}  // namespace

void CTbl::SetDefault(int32_t id, int32_t borderFillId) const {
  SetInt("id", id);
  SetInt("zOrder", id);
  SetText("numberingType", "TABLE");
  SetText("textWrap", "SQUARE");
  SetText("textFlow", "BOTH_SIDES");
  SetInt("cellSpacing", 0);
  SetInt("borderFillIDRef", borderFillId);
  CElement pos(AddElement("hp:pos"));
  pos.SetDigit("treatAsChar", 0);
  pos.SetDigit("affectLSpacing", 0);
  pos.SetDigit("flowWithText", 1);
  pos.SetDigit("allowOverlap", 0);
  pos.SetDigit("holdAnchorAndSO", 0);
  pos.SetText("vertRelTo", "PARA");
  pos.SetText("horzRelTo", "PARA");
  pos.SetText("vertAlign", "TOP");
  pos.SetText("horzAlign", "LEFT");
  pos.SetInt("vertOffset", 0);
  pos.SetInt("horzOffset", 0);
  SetMargins(CElement(AddElement("hp:outMargin")), 283, 283);
  SetMargins(CElement(AddElement("hp:inMargin")), 510, 141);
}

void CTbl::AddSz(int32_t width, int32_t height) const {
  CElement size(AddElement("hp:sz"));
  size.SetInt("width", width);
  size.SetText("widthRelTo", "ABSOLUTE");
  size.SetInt("height", height);
  size.SetText("heightRelTo", "ABSOLUTE");
  size.SetDigit("protect", 0);
}

}  // namespace hwpx::owpml

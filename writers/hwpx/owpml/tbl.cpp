#include "writers/hwpx/owpml/tbl.h"

#include "writers/hwpx/owpml/shape_components.h"

namespace hwpx::owpml {

void CTbl::SetDefault(int32_t id, int32_t borderFillId) const {
  SetInt("id", id);
  SetInt("zOrder", id);
  SetText("numberingType", "TABLE");
  SetText("textWrap", "SQUARE");
  SetText("textFlow", "BOTH_SIDES");
  SetInt("cellSpacing", 0);
  SetInt("borderFillIDRef", borderFillId);
  CPos(AddElement("hp:pos")).SetFlowingWithText("PARA");
  COutMargin(AddElement("hp:outMargin")).SetAll(283, 283, 283, 283);
  CInMargin(AddElement("hp:inMargin")).SetAll(510, 510, 141, 141);
}

void CTbl::AddSz(int32_t width, int32_t height) const {
  CSz size(AddElement("hp:sz"));
  size.SetWidth(width);
  size.SetWidthRelTo("ABSOLUTE");
  size.SetHeight(height);
  size.SetHeightRelTo("ABSOLUTE");
  size.SetProtect(0);
}

}  // namespace hwpx::owpml

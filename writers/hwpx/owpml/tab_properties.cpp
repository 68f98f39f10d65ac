#include "writers/hwpx/owpml/tab_properties.h"

namespace hwpx::owpml {

void CTabProperties::AddDefaults() const {
  AddTabPr(0, false);
  AddTabPr(1, true);
}

void CTabProperties::AddTabPr(int32_t id, bool withItem) const {
  CElement entry(AddElement("hh:tabPr"));
  entry.SetInt("id", id);
  entry.SetDigit("autoTabLeft", 1);
  entry.SetDigit("autoTabRight", 0);
  if (!withItem) return;
  CElement item(entry.AddElement("hh:tabItem"));
  item.SetInt("pos", 0);
  item.SetText("type", "LEFT");
  item.SetText("leader", "NONE");
}

}  // namespace hwpx::owpml

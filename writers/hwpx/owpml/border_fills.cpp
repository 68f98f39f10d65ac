/*
 * Appends border fill entries to the header's list, each complete with its slashes, four sides,
 * diagonal and optional brush. Attributes and children are written in call order, so moving a call
 * changes the XML.
 */
#include "writers/hwpx/owpml/border_fills.h"

namespace hwpx::owpml {

namespace {

void SetLine(const CElement& line, const char* type) {
  line.SetText("type", type);
  line.SetText("width", "0.1 mm");
  line.SetText("color", "#000000");
}

}  // namespace

// Ids start at 1 here, not 0. Character properties name id 2 in borderFillIDRef, so that id cannot
// change on its own.
void CBorderFills::AddDefaults() const {
  AddBorderFill(1, false, false);
  AddBorderFill(2, false, true);
}

void CBorderFills::AddBorderFill(int32_t id, bool solidSides, bool brush) const {
  CElement fill(AddElement("hh:borderFill"));
  fill.SetInt("id", id);
  fill.SetDigit("threeD", 0);
  fill.SetDigit("shadow", 0);
  fill.SetText("centerLine", "NONE");
  fill.SetDigit("breakCellSeparateLine", 0);
  for (const char* slash : {"hh:slash", "hh:backSlash"}) {
    CElement element(fill.AddElement(slash));
    element.SetDigit("isCrooked", 0);
    element.SetDigit("isCounter", 0);
  }
  for (const char* side : {"hh:leftBorder", "hh:rightBorder", "hh:topBorder", "hh:bottomBorder"})
    SetLine(CElement(fill.AddElement(side)), solidSides ? "SOLID" : "NONE");
  // The diagonal is solid whatever `solidSides` says; that flag covers the four sides only.
  SetLine(CElement(fill.AddElement("hh:diagonal")), "SOLID");
  // Without a brush the entry ends here and has no hc:fillBrush element at all.
  if (!brush) return;
  CElement fillBrush(fill.AddElement("hc:fillBrush"));
  CElement winBrush(fillBrush.AddElement("hc:winBrush"));
  winBrush.SetText("faceColor", "#FFFFFFFF");
  winBrush.SetText("hatchColor", "#000000");
  winBrush.SetInt("alpha", 0);
}

}  // namespace hwpx::owpml

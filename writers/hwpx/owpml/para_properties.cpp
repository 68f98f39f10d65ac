#include "writers/hwpx/owpml/para_properties.h"

namespace hwpx::owpml {

const char* CParaProperties::AlignmentName(int32_t alignment) {
  static constexpr const char* kNames[5] = {"LEFT", "CENTER", "RIGHT", "JUSTIFY", "DISTRIBUTE"};
  return alignment >= 0 && alignment < 5 ? kNames[alignment] : kNames[0];
}

void CParaProperties::AddParaPr(const ParaPrValues& values) const {
  CElement entry(AddElement("hh:paraPr"));
  entry.SetInt("id", values.id);
  entry.SetInt("tabPrIDRef", 0);
  entry.SetInt("condense", 0);
  entry.SetInt("fontLineHeight", 0);
  entry.SetDigit("snapToGrid", 1);
  entry.SetDigit("suppressLineNumbers", 0);
  CElement align(entry.AddElement("hh:align"));
  align.SetText("horizontal", AlignmentName(values.alignment));
  align.SetText("vertical", "BASELINE");
  CElement breaks(entry.AddElement("hh:breakSetting"));
  breaks.SetText("breakLatinWord", "KEEP_WORD");
  breaks.SetText("breakNonLatinWord", "KEEP_WORD");
  breaks.SetDigit("widowOrphan", 0);
  breaks.SetDigit("keepWithNext", 0);
  breaks.SetDigit("keepLines", 0);
  breaks.SetDigit("pageBreakBefore", 0);
  breaks.SetText("lineWrap", "BREAK");
  CElement spacing(entry.AddElement("hh:autoSpacing"));
  spacing.SetDigit("eAsianEng", 0);
  spacing.SetDigit("eAsianNum", 0);
  CElement margin(entry.AddElement("hh:margin"));
  const struct {
    const char* name;
    int32_t value;
  } items[5] = {{"hc:intent", values.firstLineIndent},
                {"hc:left", values.leftIndent},
                {"hc:right", values.rightIndent},
                {"hc:prev", values.spaceBefore},
                {"hc:next", values.spaceAfter}};
  for (const auto& item : items) {
    CElement element(margin.AddElement(item.name));
    element.SetInt("value", item.value);
    element.SetText("unit", "HWPUNIT");
  }
  CElement line(entry.AddElement("hh:lineSpacing"));
  line.SetText("type", "FIXED");
  line.SetInt("value", values.lineSpacing);
  line.SetText("unit", "HWPUNIT");
  CElement border(entry.AddElement("hh:border"));
  border.SetInt("borderFillIDRef", 2);
  border.SetInt("offsetLeft", values.offsetLeft);
  border.SetInt("offsetRight", values.offsetRight);
  border.SetInt("offsetTop", values.offsetTop);
  border.SetInt("offsetBottom", values.offsetBottom);
  border.SetDigit("connect", 0);
  border.SetDigit("ignoreMargin", 0);
}

}  // namespace hwpx::owpml

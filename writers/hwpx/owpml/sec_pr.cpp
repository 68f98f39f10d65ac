#include "writers/hwpx/owpml/sec_pr.h"

namespace hwpx::owpml {

namespace {

void SetNoteDefault(const CElement& notes, const char* place) {
  CElement format(notes.AddElement("hp:autoNumFormat"));
  format.SetText("type", "DIGIT");
  format.SetInt("supscript", 1);
  CElement line(notes.AddElement("hp:noteLine"));
  line.SetInt("length", -1);
  line.SetText("type", "SOLID");
  line.SetText("width", "0.25 mm");
  line.SetText("color", "#000000");
  CElement spacing(notes.AddElement("hp:noteSpacing"));
  spacing.SetInt("betweenNotes", 850);
  spacing.SetInt("belowLine", 567);
  spacing.SetInt("aboveLine", 566);
  CElement numbering(notes.AddElement("hp:numbering"));
  numbering.SetText("type", "CONTINUOUS");
  numbering.SetInt("newNum", 1);
  CElement placement(notes.AddElement("hp:placement"));
  placement.SetText("place", place);
  placement.SetInt("beneathText", 0);
}

}  // namespace

void CSecPr::SetDefault(int32_t width, int32_t height) const {
  SetText("textDirection", "HORIZONTAL");
  SetInt("spaceColumns", 1134);
  SetInt("tabStop", 8000);
  SetInt("outlineShapeIDRef", 1);
  SetInt("memoShapeIDRef", 0);
  SetDigit("textVerticalWidthHead", 0);
  SetInt("masterPageCnt", 0);

  CElement grid(AddElement("hp:grid"));
  grid.SetInt("lineGrid", 0);
  grid.SetInt("charGrid", 0);
  grid.SetInt("wonggojiFormat", 0);

  CElement start(AddElement("hp:startNum"));
  start.SetText("pageStartsOn", "BOTH");
  start.SetInt("page", 0);
  start.SetInt("pic", 0);
  start.SetInt("tbl", 0);
  start.SetInt("equation", 0);

  CElement visibility(AddElement("hp:visibility"));
  visibility.SetDigit("hideFirstHeader", 0);
  visibility.SetDigit("hideFirstFooter", 0);
  visibility.SetDigit("hideFirstMasterPage", 0);
  visibility.SetText("border", "SHOW_ALL");
  visibility.SetText("fill", "SHOW_ALL");
  visibility.SetDigit("hideFirstPageNum", 0);
  visibility.SetDigit("hideFirstEmptyLine", 0);
  visibility.SetDigit("showLineNumber", 0);

  CElement lineNumbers(AddElement("hp:lineNumberShape"));
  lineNumbers.SetInt("restartType", 0);
  lineNumbers.SetInt("countBy", 0);
  lineNumbers.SetInt("distance", 0);
  lineNumbers.SetInt("startNumber", 0);

  CElement page(AddElement("hp:pagePr"));
  page.SetText("landscape", "WIDELY");
  page.SetInt("width", width);
  page.SetInt("height", height);
  page.SetText("gutterType", "LEFT_ONLY");
  CElement margin(page.AddElement("hp:margin"));
  margin.SetInt("header", 3600);
  margin.SetInt("footer", 3600);
  margin.SetInt("gutter", 0);
  margin.SetInt("left", 7200);
  margin.SetInt("right", 7200);
  margin.SetInt("top", 3600);
  margin.SetInt("bottom", 3600);

  SetNoteDefault(CElement(AddElement("hp:footNotePr")), "EACH_COLUMN");
  SetNoteDefault(CElement(AddElement("hp:endNotePr")), "END_OF_DOCUMENT");

  for (const char* type : {"BOTH", "EVEN", "ODD"}) {
    CElement fill(AddElement("hp:pageBorderFill"));
    fill.SetText("type", type);
    fill.SetInt("borderFillIDRef", 1);
    fill.SetText("textBorder", "PAPER");
    fill.SetDigit("headerInside", 0);
    fill.SetDigit("footerInside", 0);
    fill.SetText("fillArea", "PAPER");
    CElement offset(fill.AddElement("hp:offset"));
    offset.SetInt("left", 1417);
    offset.SetInt("right", 1417);
    offset.SetInt("top", 1417);
    offset.SetInt("bottom", 1417);
  }
}

}  // namespace hwpx::owpml

/*
 * Builds the settings elements of a section: page size and margins, grid, start numbers,
 * visibility, line numbers, notes and border fills. CreatePageSecPr puts them together, starting
 * from the default creators and then setting the size and margins of the given page. Column
 * properties are separate: CreateColumnProperties decodes a column definition into its own
 * element, which CHwpxParagraph::AddColumnProperties places in a control of a run.
 */
#include "writers/hwpx_iterator/section/sec_pr.h"

#include "writers/hwpx_iterator/header/numbering.h"

namespace hwpx_iterator {
namespace {

// The position of a name is the number stored in the column attributes, and the lookups in both
// directions use these tables. Reordering the entries would change the meaning of existing values.
const wchar_t* const kColumnTypes[4] = {L"NORMAL", L"DISTRIBUTE", L"PARALLEL", L"NEWSPAPER"};
const wchar_t* const kColumnLayouts[3] = {L"LEFT", L"RIGHT", L"PAGE"};

}  // namespace

std::wstring ColumnTypeName(uint32_t type) { return type < 4 ? kColumnTypes[type] : L""; }
std::wstring ColumnLayoutName(uint32_t layout) { return layout < 3 ? kColumnLayouts[layout] : L""; }

// An unknown name gives 0, which cannot be told apart from a real "NORMAL". Known names survive a
// round trip: 2 gives "PARALLEL", which gives 2 again.
uint32_t ColumnTypeFromName(const std::wstring& name) {
  for (uint32_t i = 0; i < 4; ++i) {
    if (name == kColumnTypes[i]) return i;
  }
  return 0;
}

// Falls back to 0, "LEFT". Layout 3 therefore does not survive a round trip: its name is empty,
// and an empty name comes back as 0.
uint32_t ColumnLayoutFromName(const std::wstring& name) {
  for (uint32_t i = 0; i < 3; ++i) {
    if (name == kColumnLayouts[i]) return i;
  }
  return 0;
}

std::shared_ptr<CHwpxNode> CreateColumnProperties(const HwpxColumnDef& columns) {
  auto colPr = std::make_shared<CHwpxNode>("hp:colPr");
  // Bits 0 and 1 hold the type, bits 10 and 11 the layout. Attributes 0x401 give type 1,
  // "DISTRIBUTE", and layout 1, "RIGHT". The mask keeps the type within the four names.
  colPr->SetAttribute("type", ColumnTypeName(columns.attributes & 3));
  // Layout 3 has no name and writes no attribute.
  std::wstring layout = ColumnLayoutName((columns.attributes >> 10) & 3);
  if (!layout.empty()) colPr->SetAttribute("layout", layout);
  colPr->SetAttributeInt("colCount", static_cast<int32_t>(columns.Count()));
  colPr->SetAttributeBool("sameSz", columns.SameSize());
  colPr->SetAttributeShort("sameGap", columns.gap);
  // Columns of equal size are described by colCount and sameGap alone; otherwise each column adds
  // an hp:colSz with its own width and gap, in the order of the list.
  if (!columns.SameSize()) {
    for (const auto& [width, gap] : columns.columns) {
      auto size = std::make_shared<CHwpxNode>("hp:colSz");
      size->SetAttributeShort("width", width);
      size->SetAttributeShort("gap", gap);
      colPr->AddChild(std::move(size));
    }
  }
  return colPr;
}

// The order is header, footer, gutter, left, right, top, bottom. A braced list with more than
// seven values does not compile, but a shorter one is silently filled up with zeros, so callers
// should write all seven.
void CHwpxPagePr::AddMargin(const int32_t (&values)[7]) {
  auto margin = std::make_shared<CHwpxNode>("hp:margin");
  static const char* const kNames[7] = {"header", "footer", "gutter", "left", "right", "top", "bottom"};
  for (int i = 0; i < 7; ++i) margin->SetAttributeInt(kNames[i], values[i]);
  AddChild(std::move(margin), true);
}

// Takes left, right, top, bottom, whereas CHwpxPicture::AddImgClip takes left, top, right, bottom.
// Swapped values would compile unnoticed.
void CHwpxPageBorderFill::AddOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  auto offset = std::make_shared<CHwpxNode>("hp:offset");
  offset->SetAttributeInt("left", left);
  offset->SetAttributeInt("right", right);
  offset->SetAttributeInt("top", top);
  offset->SetAttributeInt("bottom", bottom);
  AddChild(std::move(offset), true);
}

void CHwpxSecPr::AddGrid(int32_t lineGrid, int32_t charGrid, int32_t wonggojiFormat) {
  auto grid = std::make_shared<CHwpxNode>("hp:grid");
  grid->SetAttributeInt("lineGrid", lineGrid);
  grid->SetAttributeInt("charGrid", charGrid);
  grid->SetAttributeInt("wonggojiFormat", wonggojiFormat);
  AddChild(std::move(grid), true);
}

void CHwpxSecPr::AddStartNum(const std::wstring& pageStartsOn, int32_t page, int32_t pic, int32_t tbl,
                             int32_t equation) {
  auto startNum = std::make_shared<CHwpxNode>("hp:startNum");
  startNum->SetAttribute("pageStartsOn", pageStartsOn);
  startNum->SetAttributeInt("page", page);
  startNum->SetAttributeInt("pic", pic);
  startNum->SetAttributeInt("tbl", tbl);
  startNum->SetAttributeInt("equation", equation);
  AddChild(std::move(startNum), true);
}

void CHwpxSecPr::AddVisibility(const HwpxVisibility& v) {
  auto visibility = std::make_shared<CHwpxNode>("hp:visibility");
  visibility->SetAttribute("border", v.border);
  visibility->SetAttribute("fill", v.fill);
  // The flags are compared with 0, so a value such as 2 is written as true as well.
  visibility->SetAttributeBool("hideFirstEmptyLine", v.hideFirstEmptyLine != 0);
  visibility->SetAttributeBool("hideFirstFooter", v.hideFirstFooter != 0);
  visibility->SetAttributeBool("hideFirstHeader", v.hideFirstHeader != 0);
  visibility->SetAttributeBool("hideFirstMasterPage", v.hideFirstMasterPage != 0);
  visibility->SetAttributeBool("hideFirstPageNum", v.hideFirstPageNum != 0);
  visibility->SetAttributeBool("showLineNumber", v.showLineNumber != 0);
  AddChild(std::move(visibility), true);
}

void CHwpxSecPr::AddLineNumberShape(int32_t restartType, int32_t countBy, int32_t distance, int32_t startNumber) {
  auto shape = std::make_shared<CHwpxNode>("hp:lineNumberShape");
  shape->SetAttributeInt("restartType", restartType);
  shape->SetAttributeInt("countBy", countBy);
  shape->SetAttributeInt("distance", distance);
  shape->SetAttributeInt("startNumber", startNumber);
  AddChild(std::move(shape), true);
}

// Holds only the parts that do not depend on a page. Page, note and border fill elements are added
// by CreatePageSecPr, so a caller using this directly has to supply them.
std::unique_ptr<CHwpxSecPr> CreateDefaultSecPr() {
  auto secPr = std::make_unique<CHwpxSecPr>();
  secPr->SetTextDirection(L"HORIZONTAL");
  secPr->SetSpaceColumns(0);
  secPr->SetTabStop(0);
  secPr->SetOutlineShapeIDRef(0);
  secPr->SetMemoShapeIDRef(0);
  secPr->SetTextVerticalWidthHead(false);
  secPr->SetMasterPageCnt(0);
  secPr->AddGrid(0, 0, 0);
  secPr->AddStartNum(L"BOTH", 0, 0, 0, 0);
  secPr->AddVisibility(HwpxVisibility{});
  secPr->AddLineNumberShape(0, 0, 0, 0);
  return secPr;
}

std::unique_ptr<CHwpxPagePr> CreateDefaultPagePr() {
  auto pagePr = std::make_unique<CHwpxPagePr>();
  pagePr->SetLandscape(L"WIDELY");
  pagePr->SetAttributeInt("width", 61200);
  pagePr->SetAttributeInt("height", 79200);
  pagePr->SetGutterType(L"LEFT_ONLY");
  // With a gutter of 0, the width left between the side margins is 61200 - 7200 - 7200 = 46800.
  pagePr->AddMargin({3600, 3600, 0, 7200, 7200, 3600, 3600});
  return pagePr;
}

std::unique_ptr<CHwpxPageBorderFill> CreateDefaultPageBorderFill() {
  auto fill = std::make_unique<CHwpxPageBorderFill>();
  fill->SetType(L"BOTH");
  // The header's first border fill, which every package holds.
  fill->SetBorderFillIDRef(1);
  fill->SetTextBorder(L"PAPER");
  fill->SetHeaderInside(false);
  fill->SetFooterInside(false);
  fill->SetFillArea(L"PAPER");
  fill->AddOffset(0, 0, 0, 0);
  return fill;
}

// `margins` holds left, right, top, bottom, in that order. Width and height are written as given,
// without a check that the margins fit inside them.
std::unique_ptr<CHwpxSecPr> CreatePageSecPr(int32_t width, int32_t height, const int32_t (&margins)[4]) {
  auto secPr = CreateDefaultSecPr();
  std::shared_ptr<CHwpxPagePr> pagePr = CreateDefaultPagePr();
  pagePr->SetAttributeInt("width", width);
  pagePr->SetAttributeInt("height", height);
  // Header, footer and gutter are 0 here, unlike the 3600 that the default page uses for header
  // and footer. Margins {10, 20, 30, 40} become left 10, right 20, top 30, bottom 40.
  pagePr->AddMargin({0, 0, 0, margins[0], margins[1], margins[2], margins[3]});
  secPr->AddPagePr(std::move(pagePr));
  // One creator serves both kinds of notes; its argument is true for footnotes and false for
  // endnotes.
  secPr->AddFootNotePr(CHwpxNoteProperties::CreateNoteProperties(true));
  secPr->AddEndNotePr(CHwpxNoteProperties::CreateNoteProperties(false));
  for (int i = 0; i < 3; ++i) secPr->AddPageBorderFill(CreateDefaultPageBorderFill());
  return secPr;
}

}  // namespace hwpx_iterator

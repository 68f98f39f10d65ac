#pragma once

// Section properties (hp:secPr with its fixed children), the page
// definition (hp:pagePr, hp:margin), the page border fill
// (hp:pageBorderFill, hp:offset) and column properties (hp:colPr).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

struct HwpxVisibility {
  uint8_t hideFirstHeader = 0;
  uint8_t hideFirstFooter = 0;
  uint8_t hideFirstMasterPage = 0;
  std::wstring border = L"SHOW_ALL";
  std::wstring fill = L"SHOW_ALL";
  uint8_t hideFirstPageNum = 0;
  uint8_t hideFirstEmptyLine = 0;
  uint8_t showLineNumber = 0;
};

// Attribute word: bits 0-1 column type, 2-9 column count, 10-11 layout,
// 12 same size; then the gap and one (width, gap) pair per column.
struct HwpxColumnDef {
  uint16_t attributes = 0;
  int16_t gap = 0;
  std::vector<std::pair<int16_t, int16_t>> columns;

  uint32_t Count() const { return (attributes >> 2) & 0xFF; }
  void SetCount(uint32_t count) { attributes = static_cast<uint16_t>((attributes & ~0x3FCu) | ((count & 0xFF) << 2)); }
  bool SameSize() const { return (attributes & 0x1000) != 0; }
  void SetSameSize(bool same) { attributes = static_cast<uint16_t>(same ? attributes | 0x1000 : attributes & ~0x1000u); }
};

// Column type 0-3 and layout 0-2 names; layout 3 has none (empty).
std::wstring ColumnTypeName(uint32_t type);
std::wstring ColumnLayoutName(uint32_t layout);
// The values of those names; an unknown name gives 0.
uint32_t ColumnTypeFromName(const std::wstring& name);
uint32_t ColumnLayoutFromName(const std::wstring& name);

// hp:colPr for `columns`, with one hp:colSz per pair unless same size.
std::shared_ptr<CHwpxNode> CreateColumnProperties(const HwpxColumnDef& columns);

class CHwpxPagePr : public CHwpxNode {
 public:
  CHwpxPagePr() : CHwpxNode("hp:pagePr") {}
  void SetLandscape(const std::wstring& v) { SetAttribute("landscape", v); }
  void SetGutterType(const std::wstring& v) { SetAttribute("gutterType", v); }
  // Header, footer, gutter, left, right, top, bottom in HWPUNIT.
  void AddMargin(const int32_t (&values)[7]);
};

class CHwpxPageBorderFill : public CHwpxNode {
 public:
  CHwpxPageBorderFill() : CHwpxNode("hp:pageBorderFill") {}
  void SetType(const std::wstring& v) { SetAttribute("type", v); }
  void SetBorderFillIDRef(int64_t v) { SetAttributeLong("borderFillIDRef", v); }
  void SetTextBorder(const std::wstring& v) { SetAttribute("textBorder", v); }
  void SetHeaderInside(bool v) { SetAttributeBool("headerInside", v); }
  void SetFooterInside(bool v) { SetAttributeBool("footerInside", v); }
  void SetFillArea(const std::wstring& v) { SetAttribute("fillArea", v); }
  void AddOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
};

class CHwpxSecPr : public CHwpxNode {
 public:
  CHwpxSecPr() : CHwpxNode("hp:secPr") {}
  void SetTextDirection(const std::wstring& v) { SetAttribute("textDirection", v); }
  void SetSpaceColumns(int32_t v) { SetAttributeInt("spaceColumns", v); }
  void SetTabStop(int32_t v) { SetAttributeInt("tabStop", v); }
  void SetOutlineShapeIDRef(int64_t v) { SetAttributeLong("outlineShapeIDRef", v); }
  void SetMemoShapeIDRef(int64_t v) { SetAttributeLong("memoShapeIDRef", v); }
  void SetTextVerticalWidthHead(bool v) { SetAttributeBool("textVerticalWidthHead", v); }
  void SetMasterPageCnt(int32_t v) { SetAttributeInt("masterPageCnt", v); }
  void AddGrid(int32_t lineGrid, int32_t charGrid, int32_t wonggojiFormat);
  void AddStartNum(const std::wstring& pageStartsOn, int32_t page, int32_t pic, int32_t tbl, int32_t equation);
  void AddVisibility(const HwpxVisibility& v);
  void AddLineNumberShape(int32_t restartType, int32_t countBy, int32_t distance, int32_t startNumber);
  void AddPagePr(std::shared_ptr<CHwpxPagePr> pagePr) { AddChild(std::move(pagePr), true); }
  void AddFootNotePr(std::shared_ptr<CHwpxNode> element) { AddChild(std::move(element), true); }
  void AddEndNotePr(std::shared_ptr<CHwpxNode> element) { AddChild(std::move(element), true); }
  void AddPageBorderFill(std::shared_ptr<CHwpxPageBorderFill> element) { AddChild(std::move(element)); }
};

std::unique_ptr<CHwpxSecPr> CreateDefaultSecPr();
// Letter size, 61200 x 79200, with the default margins.
std::unique_ptr<CHwpxPagePr> CreateDefaultPagePr();
std::unique_ptr<CHwpxPageBorderFill> CreateDefaultPageBorderFill();

// Section properties for a page of `width` x `height` HWPUNIT with margins
// left, right, top, bottom: the defaults, the page definition, footnote and
// endnote properties and three page border fills.
std::unique_ptr<CHwpxSecPr> CreatePageSecPr(int32_t width, int32_t height, const int32_t (&margins)[4]);

}  // namespace hwpx_iterator

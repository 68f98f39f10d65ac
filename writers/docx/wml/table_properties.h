#pragma once

// wml::CTableProperties: w:tblPr, a table's style, floating position,
// width, justification, indentation, borders, shading, layout, cell margins
// and look, each at its place in the w:tblPr sequence. w:tblpPr collects
// its attributes on one element; the sides of w:tblBorders and
// w:tblCellMar go into one container each. Widths take the width type
// first (auto, dxa, nil, pct) and the width second.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/bordered_properties.h"
#include "writers/docx/wml/element.h"

namespace wml {

class CBorder;
class CShading;

// Adds the width child `name` to `parent` (unique, at its place) with w:w
// and then w:type; the width elements of tables and cells use it.
void AddTblWidthChild(CElement& parent, std::string_view name, uint32_t type, int32_t width);

class CTableProperties : public CBorderedProperties<CTableProperties> {
 public:
  using CBorderedProperties::CBorderedProperties;
  // The container of the border sides.
  static constexpr char kBorders[] = "w:tblBorders";
  // A new, unattached w:tblPr.
  explicit CTableProperties(CXmlDocument* document) : CBorderedProperties(document, "w:tblPr") {}

  void AddTblStyle(const std::wstring& style);
  // w:tblpPr; the anchors are margin, page, text; the X alignment center,
  // inside, left, outside, right; the Y alignment bottom, center, inline,
  // inside, outside, top.
  void SetTblpPrLeftFromText(int32_t value);
  void SetTblpPrRightFromText(int32_t value);
  void SetTblpPrTopFromText(int32_t value);
  void SetTblpPrBottomFromText(int32_t value);
  void SetTblpPrVertAnchor(uint32_t anchor);
  void SetTblpPrHorzAnchor(uint32_t anchor);
  void SetTblpPrTblpXSpec(uint32_t alignment);
  void SetTblpPrTblpX(int32_t value);
  void SetTblpPrTblpYSpec(uint32_t alignment);
  void SetTblpPrTblpY(int32_t value);
  // never, overlap.
  void AddTblOverlap(uint32_t overlap);
  void AddBidiVisual(bool on);
  void AddTblStyleRowBandSize(int32_t size);
  void AddTblStyleColBandSize(int32_t size);
  void AddTblW(uint32_t type, int32_t width);
  // ST_Jc.
  void AddJc(uint32_t justification);
  void AddTblCellSpacing(uint32_t type, int32_t width);
  void AddTblInd(uint32_t type, int32_t width);
  // w:tblLayout's w:type: autofit, fixed.
  void AddTblLayout(uint32_t layout);
  // The sides of w:tblCellMar, width elements.
  void AddTopCellMargin(uint32_t type, int32_t width);
  void AddLeftCellMargin(uint32_t type, int32_t width);
  void AddBottomCellMargin(uint32_t type, int32_t width);
  void AddRightCellMargin(uint32_t type, int32_t width);
  // w:tblLook, at least four upper-case hexadecimal digits.
  void AddTblLook(uint32_t look);

 private:
  void AddCellMargin(std::string_view side, uint32_t type, int32_t width);
};

}  // namespace wml

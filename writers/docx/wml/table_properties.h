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

#include "writers/docx/wml/element.h"

namespace wml {

class CBorder;
class CShading;

// Adds the width child `name` to `parent` (unique, at its place) with w:w
// and then w:type; the width elements of tables and cells use it.
void AddTblWidthChild(CElement& parent, std::string_view name, uint32_t type, int32_t width);

class CTableProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:tblPr.
  explicit CTableProperties(CXmlDocument* document) : CElement(document, "w:tblPr") {}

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
  // The sides of w:tblBorders (made on first use), as for paragraph borders.
  std::shared_ptr<CBorder> AddTopBorder();
  std::shared_ptr<CBorder> AddLeftBorder();
  std::shared_ptr<CBorder> AddBottomBorder();
  std::shared_ptr<CBorder> AddRightBorder();
  std::shared_ptr<CBorder> AddInsideHBorder();
  std::shared_ptr<CBorder> AddInsideVBorder();
  void SetTopBorder(const std::shared_ptr<CBorder>& border);
  void SetLeftBorder(const std::shared_ptr<CBorder>& border);
  void SetBottomBorder(const std::shared_ptr<CBorder>& border);
  void SetRightBorder(const std::shared_ptr<CBorder>& border);
  void SetInsideHBorder(const std::shared_ptr<CBorder>& border);
  void SetInsideVBorder(const std::shared_ptr<CBorder>& border);
  std::shared_ptr<CBorder> GetTopBorder() const;
  std::shared_ptr<CBorder> GetLeftBorder() const;
  std::shared_ptr<CBorder> GetBottomBorder() const;
  std::shared_ptr<CBorder> GetRightBorder() const;
  std::shared_ptr<CBorder> GetInsideHBorder() const;
  std::shared_ptr<CBorder> GetInsideVBorder() const;
  std::shared_ptr<CShading> AddShd();
  std::shared_ptr<CShading> GetShd() const;
  void SetShd(const std::shared_ptr<CShading>& shading);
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
  std::shared_ptr<CBorder> GetBorder(std::string_view side) const;
  void AddCellMargin(std::string_view side, uint32_t type, int32_t width);
};

}  // namespace wml

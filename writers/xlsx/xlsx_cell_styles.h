#pragma once

// CXlsxCellStyles: the cell style table of one workbook. It turns the
// exporter's description of a cell's look (CellStyle) into the index of
// the cell's "xf" in "cellXfs", keeping each distinct look once (index 0
// is the default format, later looks 1, 2, 3 ... in order of first use),
// gives every distinct number format code an id from 164 up, and at the
// writer's close fills the style sheet with the fonts (the default font,
// then the workbook's font table), fills, borders, number formats, cell
// formats and the "Normal" cell style they refer to.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/sheet_targets.h"

namespace sml {
class CStyleSheet;
}  // namespace sml

class CXlsxFontTable;

// A cell's look as the table keeps it: the exporter's record with the
// number format id resolved.
using CXlsxCellFormat = CellStyle;

// The border sides bit set and the four sides of a format.
struct CXlsxBorderSpec {
  uint32_t sides = 0;
  CellStyleBorder borders[4];
  bool operator==(const CXlsxBorderSpec& other) const = default;
};

class CXlsxCellStyles : public ICellStyleRegistry {
 public:
  CXlsxCellStyles(std::shared_ptr<sml::CStyleSheet> styleSheet, std::shared_ptr<CXlsxFontTable> fonts);

  // Slot 0: Build.
  void Reserved0() override { Build(); }
  // Slot 1: GetStyleIndex on a copy of the style.
  int32_t RegisterStyle(const CellStyle& style) override;

  // The index of the format, writing its resolved number format id into
  // it: 0 for an empty code, the code's id when met before, else the next
  // id from 164 while ids stay within 392, else 0.
  uint32_t GetStyleIndex(CXlsxCellFormat& format);
  // Writes the style sheet's entries; once, after every cell has its
  // index.
  void Build();

  const std::vector<CXlsxCellFormat>& GetFormats() const { return formats_; }

 private:
  struct NumberFormat {
    uint64_t id;
    std::wstring code;
  };

  int32_t ResolveNumberFormat(const std::wstring& code);
  void WriteCellXf(const CXlsxCellFormat& format, std::vector<uint32_t>& fills,
                   std::vector<CXlsxBorderSpec>& borders);
  void WriteBorder(const CXlsxBorderSpec& spec);

  std::shared_ptr<sml::CStyleSheet> styleSheet_;
  std::shared_ptr<CXlsxFontTable> fonts_;
  std::vector<NumberFormat> numberFormats_;
  std::vector<CXlsxCellFormat> formats_;
};

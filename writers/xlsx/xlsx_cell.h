#pragma once

// CXlsxCell: one "c" of a worksheet as the sheet exporter fills it. A new
// cell is an inline-string cell ("t" "inlineStr") whose runs are the "r"
// children of its "is"; a cell the exporter recognises as a number becomes
// a plain "c" holding the number in "v". The cell keeps no state: what it
// answers is read back from the element.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"

namespace sml {
class CCell;
}  // namespace sml

class CXlsxFontTable;

class CXlsxCell : public ISheetCell {
 public:
  // Writes "t" "inlineStr" on a cell with a node.
  CXlsxCell(std::shared_ptr<sml::CCell> cell, std::shared_ptr<CXlsxFontTable> fonts);

  // Slot 0: "r" = the reference of (row + 1, column + 1).
  void SetPosition(uint64_t row, uint64_t column) override;
  // Slot 1: "s".
  void SetStyle(int32_t styleIndex) override;
  // Slot 2: a further run in "is" (made on first use); null when the cell
  // has no element.
  std::shared_ptr<ITextRun> NewRun() override;
  // Slot 3: the text of the cell's only run; empty without "is", with no
  // run or several, or when the run has no text.
  std::wstring GetText() override;
  // Slot 4: the font id of the only run's properties in the workbook's
  // font table (registered when new); 0 without such a run or properties.
  uint64_t GetFontId() override;
  // Slot 5: for a number in the lexical form of xsd:double with a finite
  // value, "t" and "is" go and "v" holds the text unchanged; any other
  // text leaves the cell an inline-string cell.
  void SetNumber(const std::wstring& number) override;
  // Slots 6 and 7: nothing; the runs already hold the text.
  void AppendText(const std::wstring&, uint32_t) override {}
  void FinishText() override {}

 private:
  std::shared_ptr<sml::CCell> cell_;
  std::shared_ptr<CXlsxFontTable> fonts_;
};

// True for text in the lexical form of xsd:double (sign, digits with an
// optional point, optional exponent; no INF or NaN) whose value is finite.
bool IsSheetNumber(const std::wstring& text);

#pragma once

// CSheetCellExporter: one writer cell of a sheet row from its grid cell:
// the rich-text runs of its words, its value (a recognised number becomes
// a numeric cell) and its style.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/cell_value_classifier.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CTextLine;
class CTextWord;
class ICellStyleRegistry;
class ISheetCell;
struct CSheetCell;

class CSheetCellExporter {
 public:
  CSheetCellExporter(std::shared_ptr<ISheetCell> cell, std::shared_ptr<ICellStyleRegistry> styles,
                     const CSheetCell* gridCell, const CLayoutPage* page, bool listedRow, bool tableRegion);

  // Text, numeric value, FinishText for a text cell, style; false (nothing
  // written) without grid cell or cell.
  bool Run();

 private:
  void WriteCellText();
  void AddGapSpaces(bool first, float gap);
  void WriteLineWords(const CTextLine& line);
  void WriteWord(const CTextWord* word, int32_t spaces);
  // Whether the cell writes `word`: every word outside a table region, in
  // a table only those whose middle lies in the cell's box.
  bool TakesWord(const CTextWord& word) const;
  // Whether the cell's box decides which words it takes.
  bool BoxSelectsWords() const;
  void WriteWordRun(const CTextWord& word, int32_t spaces);
  void WriteNumericValue();
  void ApplyStyle();
  CPdfiumRect DeviceOf(const CPdfiumRect& rect) const;

  std::shared_ptr<ISheetCell> cell_;
  std::shared_ptr<ICellStyleRegistry> styles_;
  const CSheetCell* gridCell_;
  const CLayoutPage* page_;
  CPdfiumRect textBounds_;
  bool listedRow_;
  bool tableRegion_;
  uint64_t fontId_ = 0;
  CellValueInfo value_;
  bool numeric_ = false;
};

// The alignment codes of text within a cell's box, or false when the text
// bounds are empty or centred outside the box.
bool ComputeCellAlignment(const CPdfiumRect& textBounds, const CPdfiumRect& box, uint32_t* horizontal,
                          uint32_t* vertical);

// The number a numeric cell holds, as text: for numbers and currency
// amounts the digits, ".", "+" and "-" of the text; for fractions and
// scientific values the value itself ("3/4" gives 0.75, "1.5E+10"
// 1.5E+10). Empty when the value is not a finite number.
std::wstring NumericCellText(const std::wstring& text, const CellValueInfo& info);

#pragma once

// CXlsCell: one cell of a row. Its text collects the runs' texts, its
// string the runs' fonts; Commit makes a LabelSst (with its own shared
// string, runs included) or, for an empty text, a Blank; SetNumber makes a
// Number. SetXf formats whichever record exists. A run whose text is a
// line break (the exporter's break between a cell's lines) adds it to the
// text when the next run, text or Commit comes.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"

namespace xls97 {

class CBiffBlank;
class CBiffLabelSst;
class CBiffNumber;
class CBiffSst;
class CXlsFontRun;
class CXlsRowBlock;
class CXlsStyleTable;
struct XLUnicodeRichExtendedString;

class CXlsCell final : public ISheetCell {
 public:
  CXlsCell(std::shared_ptr<CXlsRowBlock> block, std::shared_ptr<CBiffSst> sst, std::shared_ptr<CXlsStyleTable> styles);

  void SetPosition(uint64_t row, uint64_t column) override;
  void SetStyle(int32_t styleIndex) override;
  std::shared_ptr<ITextRun> NewRun() override;
  std::wstring GetText() override { return text_; }
  uint64_t GetFontId() override;
  // The text read as a decimal number in the C locale (the longest valid
  // prefix; 0 without one).
  void SetNumber(const std::wstring& number) override;
  void AppendText(const std::wstring& text, uint32_t spaces) override;
  void FinishText() override;

  // The number SetNumber stores for `text`.
  static double ParseNumber(const std::wstring& text);

 private:
  // Adds the line break of the last run made, once.
  void TakeLineBreak();

  std::shared_ptr<CXlsRowBlock> block_;
  std::shared_ptr<CBiffSst> sst_;
  std::shared_ptr<CXlsStyleTable> styles_;
  std::shared_ptr<XLUnicodeRichExtendedString> string_;
  std::shared_ptr<CBiffLabelSst> label_;
  std::shared_ptr<CBiffBlank> blank_;
  std::shared_ptr<CBiffNumber> number_;
  std::shared_ptr<CXlsFontRun> lastRun_;
  std::wstring text_;
  uint64_t row_ = 0;
  uint64_t column_ = 0;
};

}  // namespace xls97

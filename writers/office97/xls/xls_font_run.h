#pragma once

// CXlsFontRun: the font of one formatting run of a cell's text. Commit
// shares the font through the style table and adds the run (first
// character, font index) to the cell's string. SetText only keeps the
// text, for the cell to read: the exporter passes the line break between
// a cell's lines that way (the words come through the cell's AppendText).

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"

namespace xls97 {

class CBiffFont;
class CXlsStyleTable;
struct XLUnicodeRichExtendedString;

class CXlsFontRun final : public ITextRun {
 public:
  CXlsFontRun(std::shared_ptr<CXlsStyleTable> styles, std::shared_ptr<XLUnicodeRichExtendedString> string,
              uint16_t ich);

  void SetText(const std::wstring& text) override { text_ = text; }
  void SetFontName(const std::wstring& name) override;
  void SetFontSize(float points) override;
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBold(uint8_t bold) override;
  void SetItalic(uint8_t italic) override;
  void SetUnderline(int32_t code) override;
  void Commit() override;

  const std::shared_ptr<CBiffFont>& GetFont() const { return font_; }
  uint16_t GetIch() const { return ich_; }
  uint16_t GetIfnt() const { return ifnt_; }
  const std::wstring& GetText() const { return text_; }

 private:
  std::shared_ptr<CXlsStyleTable> styles_;
  std::shared_ptr<CBiffFont> font_;
  std::shared_ptr<XLUnicodeRichExtendedString> string_;
  uint16_t ich_ = 0;
  uint16_t ifnt_ = 0;
  std::wstring text_;
};

}  // namespace xls97

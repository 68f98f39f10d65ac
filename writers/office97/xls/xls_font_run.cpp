/*
 * Gathers the look of one text run in a font record of its own until Commit hands it over. Except
 * for the name, the setters do nothing without a style table. Commit comes last and once: each
 * call appends another run, and the style table may keep this very font record, so a later setter
 * would change a shared font.
 */
#include "writers/office97/xls/xls_font_run.h"

#include <algorithm>
#include <cmath>

#include "writers/office97/xls/biff_bytes.h"
#include "writers/office97/xls/biff_font.h"
#include "writers/office97/xls/xl_unicode_strings.h"
#include "writers/office97/xls/xls_style_table.h"

namespace xls97 {

CXlsFontRun::CXlsFontRun(std::shared_ptr<CXlsStyleTable> styles, std::shared_ptr<XLUnicodeRichExtendedString> string,
                         uint16_t ich)
    : styles_(std::move(styles)), font_(std::make_shared<CBiffFont>()), string_(std::move(string)), ich_(ich) {}

void CXlsFontRun::SetFontName(const std::wstring& name) {
  SetShortName(font_->fontName, name);
  font_->bCharSet = 1;
}

void CXlsFontRun::SetFontSize(float points) {
  if (!styles_) return;
  // Font heights count twentieths of a point: 10.5 points give 210. NaN and infinity give 0.
  const double twips = std::trunc(static_cast<double>(points) * 20.0);
  font_->dyHeight = static_cast<uint16_t>(std::isfinite(twips) ? std::clamp(twips, 0.0, 8191.0) : 0.0);
}

void CXlsFontRun::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (styles_) font_->icv = styles_->GetColorIndex(red, green, blue);
}

void CXlsFontRun::SetBold(uint8_t bold) {
  if (styles_) font_->bls = bold ? 700 : 400;
}

void CXlsFontRun::SetItalic(uint8_t italic) {
  // Sets the italic bit but does not clear it again.
  if (styles_ && italic) font_->grbit |= 0x02;
}

void CXlsFontRun::SetUnderline(int32_t code) {
  if (styles_ && (code & 0x0D)) font_->uls = 1;
}

void CXlsFontRun::Commit() {
  if (!string_) return;
  ifnt_ = styles_ ? styles_->FindOrAddFont(font_) : 0;
  PutU16(string_->rgRun, ich_);
  PutU16(string_->rgRun, ifnt_);
}

}  // namespace xls97

/*
 * Fills one worksheet cell element and reads it back. The constructor marks the cell as inline
 * text, NewRun adds runs below its "is", and GetText and GetFontId read those runs again, the
 * latter to look up the shared font table. SetNumber drops the runs in favour of a plain value, so
 * the text and the font id have to be read before it is called.
 */
#include "writers/xlsx/xlsx_cell.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "writers/xlsx/cell_reference.h"
#include "writers/xlsx/limits.h"
#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/enumerations.h"
#include "writers/xlsx/xlsx_cell_run.h"
#include "writers/xlsx/xlsx_font_table.h"

namespace {

// Turns a zero-based index into the one-based number a reference uses: 0 gives 1, 41 gives 42. An
// index at or above the int64_t maximum gives that maximum, as adding 1 would overflow.
int64_t OneBased(uint64_t index) {
  return index >= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                             : static_cast<int64_t>(index) + 1;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Digits from `at`; their count.
size_t SkipDigits(std::wstring_view text, size_t& at) {
  size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

// The cell's first run; null without "is" or with no run.
std::shared_ptr<sml::CRElt> FirstRun(const sml::CCell& cell) {
  CXmlNode is(cell.GetDocument(), cell.FindChild("is"));
  std::vector<XmlNodeRecord*> runs = is.GetChildren("r");
  if (runs.empty()) return nullptr;
  return std::make_shared<sml::CRElt>(cell.GetDocument(), runs.front());
}

// The font record of a number cell: that of its first run, as a number
// written in several words (a mixed fraction) takes one font (no record:
// false).
bool MakeCellFontRecord(const sml::CCell& cell, CXlsxFontRecord* record) {
  std::shared_ptr<sml::CRElt> run = FirstRun(cell);
  std::shared_ptr<sml::CRPrElt> properties = run ? run->FindRPr() : nullptr;
  if (!properties) return false;
  // The record starts as not underlined, code 12, and changes to 13 below for any underline but
  // "none", so the kind of underline does not make a separate font.
  record->underline = 12;
  record->name = properties->GetRFont();
  float size = properties->GetSz();
  // The negated test also catches NaN, which is not greater than zero; such a size, like zero, a
  // negative one or one above the maximum, falls back to the default.
  if (!(size > 0.0f) || size > kMaxCellFontSize) size = kDefaultCellFontSize;
  record->size = size;
  record->bold = properties->GetB();
  record->italic = properties->GetI();
  if (properties->GetU() != sml::kUnderlineNone) record->underline = 13;
  if (auto color = properties->FindColor()) record->color = color->GetRgb();
  return true;
}

}  // namespace

// Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and "+"
// fail. An exponent needs digits of its own: "1e5" passes, "1e" does not.
bool IsSheetNumber(const std::wstring& text) {
  std::wstring_view view(text);
  size_t at = 0;
  if (at < view.size() && (view[at] == L'+' || view[at] == L'-')) ++at;
  size_t digits = SkipDigits(view, at);
  if (at < view.size() && view[at] == L'.') {
    ++at;
    digits += SkipDigits(view, at);
  }
  if (digits == 0) return false;
  if (at < view.size() && (view[at] == L'e' || view[at] == L'E')) {
    ++at;
    if (at < view.size() && (view[at] == L'+' || view[at] == L'-')) ++at;
    if (SkipDigits(view, at) == 0) return false;
  }
  if (at != view.size()) return false;
  // The value must be one a sheet can hold.
  std::string narrow(text.begin() + (text[0] == L'+' ? 1 : 0), text.end());
  double value = 0.0;
  auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  // The leading plus was left out of the copy because std::from_chars does not accept one. "1e999"
  // has the right form but comes back as out of range, so it is refused here.
  return result.ec == std::errc() && result.ptr == narrow.data() + narrow.size() && std::isfinite(value);
}

CXlsxCell::CXlsxCell(std::shared_ptr<sml::CCell> cell, std::shared_ptr<CXlsxFontTable> fonts)
    : cell_(std::move(cell)), fonts_(std::move(fonts)) {
  if (cell_ && cell_->GetNode()) cell_->SetT(sml::kCellTypeInlineString);
}

void CXlsxCell::SetPosition(uint64_t row, uint64_t column) {
  if (cell_) cell_->SetR(FormatCellReference(OneBased(row), OneBased(column)));
}

void CXlsxCell::SetStyle(int32_t styleIndex) {
  if (cell_) cell_->SetS(styleIndex > 0 ? static_cast<uint64_t>(styleIndex) : 0);
}

std::shared_ptr<ITextRun> CXlsxCell::NewRun() {
  if (!cell_ || !cell_->GetNode()) return nullptr;
  std::shared_ptr<sml::CRst> is = cell_->GetOrAddIs();
  std::shared_ptr<sml::CRElt> run = is ? is->AddR() : nullptr;
  if (!run) return nullptr;
  return std::make_shared<CXlsxCellRun>(std::move(run));
}

std::wstring CXlsxCell::GetText() {
  if (!cell_) return {};
  // The text of every run in order: a value written in several words
  // ("1 1/4") is read whole.
  CXmlNode is(cell_->GetDocument(), cell_->FindChild("is"));
  std::wstring text;
  for (XmlNodeRecord* record : is.GetChildren("r")) {
    sml::CRElt run(cell_->GetDocument(), record);
    text += CXmlNode(run.GetDocument(), run.FindChild("t")).GetValueW();
  }
  return text;
}

uint64_t CXlsxCell::GetFontId() {
  CXlsxFontRecord record;
  if (!cell_ || !fonts_ || !MakeCellFontRecord(*cell_, &record)) return 0;
  return fonts_->FindOrAdd(record);
}

void CXlsxCell::SetNumber(const std::wstring& number) {
  if (!cell_ || !cell_->GetNode() || !IsSheetNumber(number)) return;
  // A "c" without "t" has the default type, a number, which is how "v" is then read; the type and
  // the runs have to go together.
  cell_->RemoveAttributes("t");
  cell_->RemoveChildren("is");
  cell_->SetV(number);
}

/*
 * Gathers a cell's text and font runs and turns them into one record for the row block.
 * SetPosition has to come before SetNumber or FinishText, which read the position when they make
 * the record, and SetStyle after them, since it writes into the record that exists. NewRun ties
 * each font run to the text length reached so far, and FinishText fits the runs to the final text
 * before the string goes to the shared table.
 */
#include "writers/office97/xls/xls_cell.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "api/utf8_conversion.h"
#include "writers/office97/xls/biff_blank.h"
#include "writers/office97/xls/biff_bytes.h"
#include "writers/office97/xls/biff_label_sst.h"
#include "writers/office97/xls/biff_number.h"
#include "writers/office97/xls/biff_sst.h"
#include "writers/office97/xls/xl_unicode_strings.h"
#include "writers/office97/xls/xls_font_run.h"
#include "writers/office97/xls/xls_row_block.h"

namespace xls97 {

namespace {

// Cells outside a BIFF8 sheet are not written.
constexpr uint64_t kMaxColumns = 256;
constexpr uint64_t kMaxRows = 65536;

// Runs past the cell's characters are dropped with the characters.
void KeepRunsWithin(XLUnicodeRichExtendedString& string, const std::wstring& text) {
  std::vector<uint8_t> kept;
  uint32_t lastIch = 0;
  for (size_t at = 0; at + 4 <= string.rgRun.size(); at += 4) {
    // Runs are recorded by character, the file counts UTF-16 units: a run at character 2 moves to
    // unit 3 if one of the two characters before it takes a surrogate pair.
    const uint32_t ich = static_cast<uint32_t>(Utf16Length(text, GetU16(string.rgRun, at)));
    if (ich >= string.cch) break;
    // Keeps the run starts from going backwards.
    if (!kept.empty() && ich < lastIch) continue;
    lastIch = ich;
    PutU16(kept, ich);
    PutU16(kept, GetU16(string.rgRun, at + 2));
  }
  string.rgRun = std::move(kept);
  string.cRun = static_cast<uint16_t>(string.rgRun.size() / 4);
}

}  // namespace

CXlsCell::CXlsCell(std::shared_ptr<CXlsRowBlock> block, std::shared_ptr<CBiffSst> sst,
                   std::shared_ptr<CXlsStyleTable> styles)
    : block_(std::move(block)),
      sst_(std::move(sst)),
      styles_(std::move(styles)),
      string_(std::make_shared<XLUnicodeRichExtendedString>()) {}

void CXlsCell::SetPosition(uint64_t row, uint64_t column) {
  row_ = row;
  column_ = column;
}

void CXlsCell::SetStyle(int32_t styleIndex) {
  // A negative index selects format 0. Without a record the call has no effect.
  const uint16_t ixfe = static_cast<uint16_t>(styleIndex < 0 ? 0 : styleIndex);
  if (blank_) {
    blank_->ixfe = ixfe;
  } else if (label_) {
    label_->ixfe = ixfe;
  } else if (number_) {
    number_->ixfe = ixfe;
  }
}

std::shared_ptr<ITextRun> CXlsCell::NewRun() {
  TakeLineBreak();
  const uint16_t ich = static_cast<uint16_t>(std::min<size_t>(text_.size(), 0xFFFF));
  lastRun_ = std::make_shared<CXlsFontRun>(styles_, string_, ich);
  return lastRun_;
}

void CXlsCell::TakeLineBreak() {
  if (!lastRun_) return;
  // The run's text is looked at only now because the caller fills it in after NewRun has returned
  // it. Resetting lastRun_ keeps the break from being added twice.
  const bool lineBreak = lastRun_->GetText() == L"\n";
  lastRun_.reset();
  if (lineBreak && !text_.empty() && text_.size() < kMaxCellTextUnits) text_ += L'\n';
}

uint64_t CXlsCell::GetFontId() { return string_->rgRun.size() >= 4 ? GetU16(string_->rgRun, 2) : 0; }

double CXlsCell::ParseNumber(const std::wstring& text) {
  std::string bytes;
  WideToUtf8(text.data(), text.size(), &bytes);
  size_t at = bytes.find_first_not_of(" \t\n\v\f\r");
  if (at == std::string::npos) return 0.0;
  bool negative = false;
  // std::from_chars accepts no leading plus and skips no white space, so both are taken off by
  // hand.
  if (bytes[at] == '+' || bytes[at] == '-') {
    negative = bytes[at] == '-';
    ++at;
  }
  double value = 0.0;
  const auto result = std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), value, std::chars_format::general);
  // Text without a number, a value out of range, an infinity and a NaN all give 0.
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return negative ? -value : value;
}

void CXlsCell::SetNumber(const std::wstring& number) {
  // A cell off the sheet makes no record; within the limits row and column fit the 16-bit fields.
  if (!block_ || column_ >= kMaxColumns || row_ >= kMaxRows) return;
  number_ = std::make_shared<CBiffNumber>();
  number_->rw = static_cast<uint16_t>(row_);
  number_->col = static_cast<uint16_t>(column_);
  number_->num = ParseNumber(number);
  block_->AddCell(number_);
}

void CXlsCell::AppendText(const std::wstring& text, uint32_t spaces) {
  TakeLineBreak();
  // Text past what a cell holds is not kept.
  if (text_.size() >= kMaxCellTextUnits) return;
  text_ += text;
  // The count is bounded before appending, so a huge number of spaces cannot allocate more than
  // one cell's worth.
  text_.append(std::min<size_t>(spaces, kMaxCellTextUnits), L' ');
  if (text_.size() > kMaxCellTextUnits) text_.resize(kMaxCellTextUnits);
}

void CXlsCell::FinishText() {
  TakeLineBreak();
  if (!block_ || column_ >= kMaxColumns || row_ >= kMaxRows) return;
  if (text_.empty()) {
    blank_ = std::make_shared<CBiffBlank>();
    blank_->rw = static_cast<uint16_t>(row_);
    blank_->col = static_cast<uint16_t>(column_);
    block_->AddCell(blank_);
    return;
  }
  label_ = std::make_shared<CBiffLabelSst>();
  label_->rw = static_cast<uint16_t>(row_);
  label_->col = static_cast<uint16_t>(column_);
  block_->AddCell(label_);
  if (!sst_ || !string_) return;
  string_->flags |= kStringRichSt;
  SetText(*string_, text_);
  // Needs the cch that SetText has just set. AddString follows last, when text and runs are final.
  KeepRunsWithin(*string_, text_);
  label_->isst = AddString(*sst_, *string_);
}

}  // namespace xls97

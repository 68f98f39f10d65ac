/*
 * Fills one sheet cell from the text lines of a grid cell: its runs, its number if the text reads
 * as one, and its style. Run fixes the order. The text is written first, word by word, which also
 * gathers textBounds_ for table cells; the collected text is then classified, and either set as a
 * number or finished as text. The style comes last, because it draws on the text bounds for
 * alignment and on the classification for font and number format. Word selection, row tests and
 * alignment work on device rectangles, where y grows downwards.
 */
#include "layout/export/sheet_cell_exporter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "api/utf8_conversion.h"
#include "layout/export/cell_run_writer.h"
#include "layout/export/limits.h"
#include "layout/export/sheet_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/extract/text_measure.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/sheet/sheet_grid.h"

namespace {

// Gives the shortest digits that read back as the same double, independent of the locale, with a
// capital exponent sign: 1e20 becomes 1E+20. Infinity and NaN give an empty text, which
// WriteNumericValue takes as a reason to keep the cell as text.
std::wstring ShortestNumberText(double value) {
  if (!std::isfinite(value)) return {};
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::wstring text(buffer, result.ptr);
  std::replace(text.begin(), text.end(), L'e', L'E');
  return text;
}

// The whole text must be a number: empty text, a leading space or plus sign, or trailing
// characters make it fail.
bool ParseDouble(const std::string& text, double* value) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

CellStyleBorder StyleBorderOf(const CGridBorder& border) {
  return {border.drawn, border.width >= 2.5f ? kCellBorderThick : kCellBorderThin, border.color};
}

float Middle(float a, float b) { return (a + b) / 2.0f; }

}  // namespace
std::wstring NumericCellText(const std::wstring& text, const CellValueInfo& info) {
  std::string utf8;
  WideToUtf8(text.data(), text.size(), &utf8);
  if (info.kind == kCellValueFraction) {
    // "-1 1/4" is minus one and a quarter: the sign holds for the whole.
    const bool negative = !utf8.empty() && utf8[0] == '-';
    const std::string body = negative ? utf8.substr(1) : utf8;
    const size_t slash = body.find('/');
    const size_t space = body.find(' ');
    double whole = 0, numerator = 0, denominator = 0;
    // Skips any run of spaces between whole and numerator. For "1 1/4" the space is at 1 and the
    // numerator starts at 2, giving 1 + 1 / 4 = 1.25; "3/4" has no space, starts at 0 and keeps
    // whole at 0.
    const size_t start = space == std::string::npos ? 0 : body.find_first_not_of(' ', space);
    if (slash == std::string::npos || (space != std::string::npos && !ParseDouble(body.substr(0, space), &whole)) ||
        !ParseDouble(body.substr(start, slash - start), &numerator) ||
        !ParseDouble(body.substr(slash + 1), &denominator) || denominator == 0.0) {
      return {};
    }
    const double value = whole + numerator / denominator;
    return ShortestNumberText(negative ? -value : value);
  }
  if (info.kind == kCellValuePercent) {
    std::string digits;
    for (char c : utf8) {
      if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    }
    double value = 0;
    if (!ParseDouble(digits, &value)) return {};
    // Rounded to the places the text shows, so that 39.8% is 0.398 and not
    // the nearest double of 39.8 divided by 100.
    const double scale = std::pow(10.0, std::clamp(info.decimals, 0, 12) + 2);
    // With one decimal shown the scale is 10^3, so 39.8 goes through 398 / 1000. The clamp keeps
    // the power between 2 and 14 whatever decimals holds.
    return ShortestNumberText(std::round(value / 100.0 * scale) / scale);
  }
  if (info.kind == kCellValueScientific) {
    double value = 0;
    return ParseDouble(utf8, &value) ? ShortestNumberText(value) : std::wstring();
  }
  // The other kinds keep their digits as written rather than going through a double: "1,234.50"
  // becomes "1234.50", trailing zero included.
  std::string digits;
  for (char c : utf8) {
    if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') digits += c;
  }
  std::wstring wide;
  Utf8ToWide(digits.data(), digits.size(), &wide);
  return wide;
}

// Judges alignment by where the middle of the text lies in the box. False, with both results
// untouched, when the text is empty or its middle lies outside the box.
bool ComputeCellAlignment(const CPdfiumRect& text, const CPdfiumRect& box, uint32_t* horizontal, uint32_t* vertical) {
  if (text.IsEmpty()) return false;
  const float mx = Middle(text.left, text.right);
  const float my = Middle(text.bottom, text.top);
  if (mx < box.left || mx > box.right || my < box.bottom || my > box.top) return false;
  // Text within a fifth of the box's size nearly fills it, so its position says little and a
  // default is taken: left across, middle down. Otherwise 3 units around the centre count as
  // centred: in a box from 0 to 100, text from 60 to 90 has its middle at 75, beyond 53, and is
  // right-aligned.
  auto close = [](float a, float b) { return b > 0.0f && std::fabs(a - b) / b < 0.2f; };
  const float cx = Middle(box.left, box.right);
  const float cy = Middle(box.bottom, box.top);
  if (close(text.Width(), box.Width())) {
    *horizontal = kCellAlignLeft;
  } else {
    *horizontal = mx < cx - 3.0f ? kCellAlignLeft : mx > cx + 3.0f ? kCellAlignRight : kCellAlignCentre;
  }
  if (close(text.Height(), box.Height())) {
    *vertical = kCellAlignMiddle;
  } else {
    *vertical = my < cy - 3.0f ? kCellAlignTop : my > cy + 3.0f ? kCellAlignBottom : kCellAlignMiddle;
  }
  return true;
}

// The grid cell and the page are held as plain pointers and must outlive Run; the cell and the
// style registry are shared.
CSheetCellExporter::CSheetCellExporter(std::shared_ptr<ISheetCell> cell, std::shared_ptr<ICellStyleRegistry> styles,
                                       const CSheetCell* gridCell, const CLayoutPage* page, bool listedRow,
                                       bool tableRegion)
    : cell_(std::move(cell)), styles_(std::move(styles)), gridCell_(gridCell), page_(page), listedRow_(listedRow),
      tableRegion_(tableRegion) {}

bool CSheetCellExporter::Run() {
  if (!gridCell_ || !cell_) return false;
  WriteCellText();
  WriteNumericValue();
  // A numeric cell has received its value through SetNumber already, so only a text cell is
  // finished as text.
  if (!numeric_) cell_->FinishText();
  ApplyStyle();
  return true;
}

CPdfiumRect CSheetCellExporter::DeviceOf(const CPdfiumRect& rect) const {
  return page_ ? page_->PageToDeviceRect(rect) : rect;
}

void CSheetCellExporter::WriteCellText() {
  const auto& lines = gridCell_->blocks;
  if (lines.empty()) return;
  // Gaps for text along a whole row; a gap list that does not match the
  // lines is ignored and the lines are written without gaps.
  if (!gridCell_->gaps.empty() && gridCell_->gaps.size() == lines.size()) {
    for (size_t i = 0; i < lines.size(); ++i) {
      // The gap is written even where the line itself is null, since gaps and lines correspond by
      // index.
      AddGapSpaces(i == 0, gridCell_->gaps[i]);
      if (lines[i]) WriteLineWords(*lines[i]);
    }
    return;
  }
  CPdfiumRect previous;
  bool first = true;
  for (const CTextLine* line : lines) {
    if (!line) continue;
    const CPdfiumRect box = DeviceOf(line->rect);
    if (!first && !previous.IsEmpty()) {
      const float middle = Middle(box.bottom, box.top);
      // When this line's middle falls within the height of the previous line, the two stand side
      // by side and the distance between them becomes spaces; otherwise a new row begins.
      if (previous.bottom < middle && middle < previous.top) {
        AddGapSpaces(false, box.left - previous.right);
      } else {
        CCellRunWriter(cell_->NewRun()).AddLineBreak();
      }
    }
    first = false;
    previous = box;
    WriteLineWords(*line);
  }
}

void CSheetCellExporter::AddGapSpaces(bool first, float gap) {
  // Space before a cell's first text is its indentation on the page, not
  // part of its value.
  if (first) return;
  int32_t count = 0;
  // A gap of exactly 0 stands for one space. Above 5.7 each full 5.7 gives one, so 20 gives 3, up
  // to kMaxGapSpaces; smaller or negative gaps give none.
  if (gap == 0.0f) {
    count = 1;
  } else if (gap > 5.7f) {
    count = std::min(TruncateToInt32(gap / 5.7f), kMaxGapSpaces);
  }
  if (count <= 0) return;
  std::shared_ptr<ITextRun> run = cell_->NewRun();
  // The spaces go into both the cell's text and the run: the text is what WriteNumericValue
  // classifies later, so the two must stay in step.
  cell_->AppendText(L"", static_cast<uint32_t>(count));
  CCellRunWriter(run).AddSpaces(count);
}

// Writes one word behind the loop, because the spaces after a word are known only once the next
// one is seen; the last word is written after the loop without any.
void CSheetCellExporter::WriteLineWords(const CTextLine& line) {
  const CTextWord* previous = nullptr;
  for (const auto& word : line.words) {
    if (!word) continue;
    if (previous) {
      // The spaces after a word stand for the gap to the next word of the
      // cell; a next word of another cell leaves none.
      const float gap = std::fabs(DeviceOf(word->rect).left - DeviceOf(previous->rect).right);
      WriteWord(previous, TakesWord(*word) ? std::min(CountCharFits(previous, gap), kMaxGapSpaces) : 0);
    }
    previous = word.get();
  }
  if (previous) WriteWord(previous, 0);
}

// A rectangle with left and right both 0 means that the cell has no box; its lines are then taken
// whole.
bool CSheetCellExporter::BoxSelectsWords() const {
  const CPdfiumRect& box = gridCell_->rect;
  return tableRegion_ && !(box.left == 0.0f && box.right == 0.0f);
}

bool CSheetCellExporter::TakesWord(const CTextWord& word) const {
  if (!BoxSelectsWords()) return true;
  const CPdfiumRect& box = gridCell_->rect;
  const CPdfiumRect device = DeviceOf(word.rect);
  const float mx = Middle(device.left, device.right);
  const float my = Middle(device.bottom, device.top);
  // The left and upper edges belong to the cell, the right and lower ones do not. A word whose
  // middle is at 50 thus goes to the cell spanning 50 to 100 and not also to its neighbour from 0
  // to 50.
  return box.left <= mx && mx < box.right && box.bottom <= my && my < box.top;
}

void CSheetCellExporter::WriteWord(const CTextWord* word, int32_t spaces) {
  if (!word || !TakesWord(*word)) return;
  WriteWordRun(*word, spaces);
  // Bounds are gathered only where the box selects words; elsewhere they stay empty and
  // ComputeCellAlignment declines to align.
  if (!BoxSelectsWords()) return;
  const CPdfiumRect device = DeviceOf(word->rect);
  if (textBounds_.IsEmpty()) {
    textBounds_ = device;
  } else {
    textBounds_.Union(device);
  }
}

void CSheetCellExporter::WriteWordRun(const CTextWord& word, int32_t spaces) {
  CCellRunWriter(cell_->NewRun()).WriteWordToRun(&word, spaces);
  cell_->AppendText(word.text, static_cast<uint32_t>(std::max(spaces, 0)));
}

void CSheetCellExporter::WriteNumericValue() {
  std::wstring text = cell_->GetText();
  const size_t end = text.find_last_not_of(L' ');
  // Trailing spaces would disturb the classification; a text of nothing but spaces becomes empty.
  text.erase(end == std::wstring::npos ? 0 : end + 1);
  numeric_ = ClassifyCellValue(text, &value_);
  if (!numeric_) return;
  const std::wstring number = NumericCellText(text, value_);
  if (number.empty()) {
    // A value no sheet can hold stays text.
    numeric_ = false;
    value_ = CellValueInfo();
    return;
  }
  // Kept for ApplyStyle, which puts the font into the style of numeric cells only.
  fontId_ = cell_->GetFontId();
  cell_->SetNumber(number);
}

void CSheetCellExporter::ApplyStyle() {
  if (!styles_) return;
  CellStyle style;
  style.borderFlags = gridCell_->borderSides;
  style.fillColor = gridCell_->fillColor;
  if (tableRegion_) {
    // The order of the sides is fixed: left, right, top, bottom.
    style.borders[0] = StyleBorderOf(gridCell_->leftBorder);
    style.borders[1] = StyleBorderOf(gridCell_->rightBorder);
    style.borders[2] = StyleBorderOf(gridCell_->topBorder);
    style.borders[3] = StyleBorderOf(gridCell_->bottomBorder);
    uint32_t horizontal = 0, vertical = 0;
    if (ComputeCellAlignment(textBounds_, gridCell_->rect, &horizontal, &vertical)) {
      style.horizontalAlignment = horizontal;
      style.verticalAlignment = vertical;
      // Wrapping is turned on together with the alignment, so a table cell whose text could not be
      // placed in its box gets neither.
      style.wrap = 1;
    }
  } else if (!listedRow_) {
    CPdfiumRect previous;
    bool first = true;
    for (const CTextLine* line : gridCell_->blocks) {
      if (!line) continue;
      const CPdfiumRect box = DeviceOf(line->rect);
      if (!first) {
        const float middle = Middle(box.bottom, box.top);
        // Wraps once a line stands above or below its predecessor, or wholly to its left, as when
        // text starts over on a new row. Lines that run on to the right in one row leave wrapping
        // off.
        if (middle > previous.top || middle < previous.bottom || previous.left > box.right) style.wrap = 1;
      }
      first = false;
      previous = box;
    }
  }
  if (numeric_) {
    style.fontId = fontId_;
    style.numberFormatCode = BuildCellNumberFormat(value_);
  }
  // Registered last, when all fields are filled in; the cell receives what the registry returns
  // for the style.
  cell_->SetStyle(styles_->RegisterStyle(style));
}

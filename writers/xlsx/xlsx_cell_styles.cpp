/*
 * Collects the distinct cell looks of a workbook and later writes them as a style sheet.
 * RegisterStyle resolves the number format, compares the look with those kept and returns its
 * index; the list only grows, so an index once given stays valid. Build writes the entries in the
 * same order, and that shared order is what ties the indexes in the cells to the "xf" entries.
 * Looks have to be registered before Build, as it writes only those it finds.
 */
#include "writers/xlsx/xlsx_cell_styles.h"

#include <algorithm>

#include "writers/ooxml/xml_text.h"
#include "writers/xlsx/limits.h"
#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/enumerations.h"
#include "writers/xlsx/sml/style_sheet.h"
#include "writers/xlsx/xlsx_font_table.h"

namespace {

constexpr uint32_t kNoFill = 0xFFFFFFFFu;
constexpr uint32_t kThickBorderKind = 12;
constexpr uint32_t kNoUnderlineKind = 12;

// Equal in every field the table compares: all but the number format
// code, whose resolved id stands for it.
bool SameFormat(const CXlsxCellFormat& a, const CXlsxCellFormat& b) {
  return a.horizontalAlignment == b.horizontalAlignment && a.verticalAlignment == b.verticalAlignment &&
         a.borderFlags == b.borderFlags && a.wrap == b.wrap && a.shrinkToFit == b.shrinkToFit &&
         a.fillColor == b.fillColor && a.fontId == b.fontId && a.numberFormatId == b.numberFormatId &&
         std::equal(std::begin(a.borders), std::end(a.borders), std::begin(b.borders));
}

// UINT32_MAX marks a code with no counterpart here, and WriteCellXf then leaves the attribute out.
// VerticalCode works the same way.
uint32_t HorizontalCode(uint32_t code) {
  switch (code) {
    case kCellAlignCentre: return sml::kHorizontalCenter;
    case kCellAlignLeft: return sml::kHorizontalLeft;
    case kCellAlignRight: return sml::kHorizontalRight;
    default: return UINT32_MAX;
  }
}

uint32_t VerticalCode(uint32_t code) {
  switch (code) {
    case kCellAlignBottom: return sml::kVerticalBottom;
    case kCellAlignMiddle: return sml::kVerticalCenter;
    case kCellAlignTop: return sml::kVerticalTop;
    default: return UINT32_MAX;
  }
}

// Returns the zero-based position of the value, appending it when it is new. Callers add the
// number of entries that stand ahead of the list in the style sheet.
template <class T>
size_t FindOrAppend(std::vector<T>& list, const T& value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) return static_cast<size_t>(found - list.begin());
  list.push_back(value);
  return list.size() - 1;
}

}  // namespace

CXlsxCellStyles::CXlsxCellStyles(std::shared_ptr<sml::CStyleSheet> styleSheet, std::shared_ptr<CXlsxFontTable> fonts)
    : styleSheet_(std::move(styleSheet)), fonts_(std::move(fonts)) {}

int32_t CXlsxCellStyles::RegisterStyle(const CellStyle& style) {
  CXlsxCellFormat format = style;
  return static_cast<int32_t>(GetStyleIndex(format));
}

int32_t CXlsxCellStyles::ResolveNumberFormat(const std::wstring& code) {
  if (code.empty()) return 0;
  for (const NumberFormat& format : numberFormats_) {
    if (format.code == code) return static_cast<int32_t>(format.id);
  }
  // Ids run on without gaps from 164 to 392, which leaves room for 229 codes; a further new code
  // resolves to 0, the general format.
  const uint64_t next = numberFormats_.empty() ? kFirstCustomNumberFormat : numberFormats_.back().id + 1;
  if (next > kLastCustomNumberFormat) return 0;
  numberFormats_.push_back({next, code});
  return static_cast<int32_t>(next);
}

uint32_t CXlsxCellStyles::GetStyleIndex(CXlsxCellFormat& format) {
  format.numberFormatId = ResolveNumberFormat(format.numberFormatCode);
  for (size_t i = 0; i < formats_.size(); ++i) {
    // The index is one above the position because Build writes the default "xf" first: the look in
    // formats_[0] has index 1.
    if (SameFormat(formats_[i], format)) return static_cast<uint32_t>(i + 1);
  }
  formats_.push_back(format);
  return static_cast<uint32_t>(formats_.size());
}

void CXlsxCellStyles::Build() {
  if (!styleSheet_) return;
  sml::CStyleSheet& sheet = *styleSheet_;
  // The default font goes in ahead of the table's fonts, and the two pattern fills ahead of the
  // solid ones, since the "xf" entries refer to fonts and fills by position.
  if (auto font = sheet.AddFont(L"\u5B8B\u4F53", 11, "minor", 2, -1)) font->SetColor("1", "");
  sheet.AddPatternFill("none");
  sheet.AddPatternFill("gray125");
  if (auto xf = sheet.AddXf()) {
    xf->SetNumFmtId(0);
    xf->SetFontId(0);
    xf->SetFillId(0);
    xf->SetApplyBorder(false);
    xf->SetXfId(0);
    xf->SetApplyAlignment(false);
  }
  if (fonts_) {
    for (const CXlsxFontRecord& record : fonts_->Records()) {
      auto font = sheet.AddFont(record.name);
      if (!font) continue;
      font->SetB(record.bold != 0);
      // The size is passed as a whole number, so 10.5 points are written as 10.
      font->SetSz(record.size > 0.0f ? static_cast<uint64_t>(record.size) : 0);
      // Written again so that "name" follows "sz".
      font->SetName(record.name);
      font->SetI(record.italic != 0);
      font->SetU(record.underline == kNoUnderlineKind ? sml::kUnderlineNone : sml::kUnderlineSingle);
      font->SetColor("", record.color);
    }
  }
  for (const NumberFormat& format : numberFormats_) {
    if (format.code.empty()) continue;
    if (auto entry = sheet.AddNumFmt()) {
      entry->SetNumFmtId(format.id);
      entry->SetFormatCode(WideToXmlUtf8(format.code));
    }
  }
  std::vector<uint32_t> fills;
  std::vector<CXlsxBorderSpec> borders;
  // The formats come before the borders and solid fills because WriteCellXf gathers both lists on
  // its way. Written afterwards in list order, they land on the positions the "xf" entries already
  // name.
  for (const CXlsxCellFormat& format : formats_) WriteCellXf(format, fills, borders);
  for (const CXlsxBorderSpec& spec : borders) WriteBorder(spec);
  for (uint32_t color : fills) sheet.AddSolidFill("solid", color);
  sheet.AddCellStyleXf(0, 0, 0, 0);
  sheet.AddCellStyle(L"Normal", 0, 0);
}

void CXlsxCellStyles::WriteCellXf(const CXlsxCellFormat& format, std::vector<uint32_t>& fills,
                                  std::vector<CXlsxBorderSpec>& borders) {
  auto xf = styleSheet_->AddXf();
  if (!xf) return;
  if (format.numberFormatId >= 0) xf->SetNumFmtId(static_cast<uint64_t>(format.numberFormatId));
  xf->SetFontId(format.fontId);
  // The first distinct colour gets fill id 2, the next one 3, and a colour met again keeps its id.
  if (format.fillColor != kNoFill) {
    // Fills 0 and 1 are the two pattern fills.
    xf->SetFillId(FindOrAppend(fills, format.fillColor) + 2);
    xf->SetApplyFill(true);
  } else {
    xf->SetFillId(0);
  }
  if (format.borderFlags != 0) {
    CXlsxBorderSpec spec;
    spec.sides = format.borderFlags;
    std::copy(std::begin(format.borders), std::end(format.borders), std::begin(spec.borders));
    xf->SetApplyBorder(true);
    // Border 0 is the skeleton's empty border.
    xf->SetBorderId(FindOrAppend(borders, spec) + 1);
  } else {
    xf->SetApplyBorder(false);
  }
  xf->SetXfId(0);
  xf->SetApplyAlignment(true);
  if (auto alignment = xf->AddAlignment()) {
    alignment->SetWrapText(format.wrap != 0);
    alignment->SetShrinkToFit(format.shrinkToFit != 0);
    if (uint32_t horizontal = HorizontalCode(format.horizontalAlignment); horizontal != UINT32_MAX) {
      alignment->SetHorizontal(horizontal);
    }
    if (uint32_t vertical = VerticalCode(format.verticalAlignment); vertical != UINT32_MAX) {
      alignment->SetVertical(vertical);
    }
  }
}

void CXlsxCellStyles::WriteBorder(const CXlsxBorderSpec& spec) {
  auto border = styleSheet_->AddBorder();
  if (!border) return;
  std::shared_ptr<sml::CBorderPr> sides[4] = {border->AddLeft(), border->AddRight(), border->AddTop(),
                                              border->AddBottom()};
  for (int i = 0; i < 4; ++i) {
    const CellStyleBorder& side = spec.borders[i];
    // Bits 0 to 3 of the set stand for left, right, top and bottom, the order of the array above:
    // 5 selects left and top. A side also needs its own `present` flag; otherwise its element is
    // left without style and colour.
    if (!sides[i] || !(spec.sides & (1u << i)) || !side.present) continue;
    sides[i]->SetStyle(side.style == kThickBorderKind ? sml::kBorderThick : sml::kBorderThin);
    if (auto color = sides[i]->AddColor()) {
      // The highest byte goes first, as alpha: 0xFF336699 is passed as 255, 51, 102, 153.
      color->SetRgb(static_cast<uint8_t>(side.color >> 24), static_cast<uint8_t>(side.color >> 16),
                    static_cast<uint8_t>(side.color >> 8), static_cast<uint8_t>(side.color));
    }
  }
  border->AddDiagonal();
}

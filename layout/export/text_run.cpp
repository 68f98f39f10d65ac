#include "layout/export/text_run.h"

#include "fonts/font_name_helpers.h"
#include "layout/export/export_geometry.h"
#include "layout/export/layout_target.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/extract/text_measure.h"
#include "layout/extract/word_joining.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_link.h"
#include "layout/model/text_word.h"
#include "platform/pdf/page/pdfium_color.h"

float RoundFontSize(uint32_t layoutFamily, float size) {
  if (layoutFamily == kLayoutFamilyPages) return static_cast<float>(RoundHalfAway(size * 10.0f)) * 0.1f;
  return static_cast<float>(RoundHalfAway(size * 2.0f)) * 0.5f;
}

bool IsWebAddress(const std::wstring& text) {
  struct Prefix {
    const wchar_t* text;
    size_t minimum;
  };
  static const Prefix kPrefixes[] = {{L"http://", 16}, {L"HTTP://", 7},  {L"https://", 8},
                                     {L"HTTPS://", 8}, {L"ftp://", 6}, {L"FTP://", 6}};
  for (const Prefix& prefix : kPrefixes) {
    if (text.size() >= prefix.minimum && text.rfind(prefix.text, 0) == 0) return true;
  }
  return false;
}

std::wstring MeasuringFontName(const std::wstring& fontName) {
  // A word without a font name (recognised text gives none) is measured and
  // written in the documents' default face, so that its width is fitted
  // with the face it prints in.
  if (fontName.empty() || fontName == L"Noto Serif Light") return L"Times New Roman";
  return fontName;
}

std::wstring RunFontName(const std::wstring& measuringName) {
  std::wstring name = measuringName;
  ReplaceAllWide(&name, L" Bold", L"");
  ReplaceAllWide(&name, L" Black", L"");
  return name;
}

bool EndsWithSpace(const std::wstring& text) {
  return !text.empty() && (text.back() == L' ' || text.back() == 0xA0);
}

float MeasureSpaceWidth(const CTextWord& word) {
  return GetTextWidth(L" ", MeasuringFontName(word.fontName), word.styleBits & kTextStyleBold,
                      word.styleBits & kTextStyleItalic, word.fontSize);
}

TextRun BuildRunRecord(ILayoutTarget& target, const CTextWord& word, float spaceWidth) {
  TextRun run;
  run.fontSize = RoundFontSize(target.GetLayoutFamily(), word.fontSize);
  run.measuringFontName = MeasuringFontName(word.fontName);
  run.fontName = RunFontName(run.measuringFontName);
  run.text = word.text;
  run.bold = (word.styleBits & kTextStyleBold) != 0;
  run.italic = (word.styleBits & kTextStyleItalic) != 0;
  run.underline = (word.styleBits & kTextStyleUnderline) != 0;
  run.strike = (word.styleBits & kTextStyleStrikeThrough) != 0;
  run.background = &word.backgroundColor;
  run.textColor = &word.textColor;
  run.enclosure = word.enclosure;
  run.invisible = word.invisible ? 1 : 0;
  run.baselineShift = word.baselineShift;
  if (word.link) {
    run.linkKind = static_cast<uint32_t>(word.link->kind);
    run.linkTarget = word.link->target;
  } else if (IsWebAddress(run.text)) {
    run.linkKind = 1;
    run.linkTarget = run.text;
  }
  run.textWidth = GetTextWidth(run.text, run.measuringFontName, run.bold, run.italic, word.fontSize);
  run.spaceWidth = spaceWidth < 0.0f ? MeasureSpaceWidth(word) : spaceWidth;
  return run;
}

TextRun MakeWordRun(ILayoutTarget& target, const CLayoutPage& page, int32_t rotation, const CTextWord& word,
                    const CTextWord* next, uint32_t lineEnd, uint64_t skip, float spaceWidth) {
  TextRun run = BuildRunRecord(target, word, spaceWidth);
  const int32_t r = ReduceRotation(rotation);
  const CPdfiumRect d = page.PageToDeviceRect(word.rect);
  float gap = 0.0f;
  if (!next) {
    if (lineEnd != kLineEndNone) run.lineEnd = lineEnd;
    if (!EndsWithSpace(run.text)) gap = run.spaceWidth;
  } else if (r % 90 == 0) {
    // Along the line on the page image, for the quarter turns as well (a gap
    // of 0 would write the words of lines running down the page without
    // spaces).
    gap = WordGapAlongLine(page, r, word, *next);
  } else {
    gap = d.right - page.PageToDeviceRect(next->rect).left;
  }
  float extent = r == 0 || r == 180 ? d.right - d.left : d.top - d.bottom;
  const uint64_t length = word.text.size();
  if (skip > 0) {
    float off = 0.0f;
    if (word.charEnds.size() >= skip && word.charStarts.size() >= skip) {
      off = word.charEnds[skip - 1] - word.charStarts[0];
    } else {
      off = extent * static_cast<float>(skip) / static_cast<float>(length);
    }
    extent -= off;
    if (skip < run.text.size()) {
      run.text = run.text.substr(skip);
      run.textWidth = GetTextWidth(run.text, run.measuringFontName, run.bold, run.italic, word.fontSize);
    }
  }
  if (run.textWidth == 0.0f) {
    const size_t textLength = run.text.size();
    const size_t n = textLength > skip ? textLength - skip : textLength;
    run.textWidth = extent;
    run.spaceWidth = n > 0 ? extent / static_cast<float>(n) : extent;
  }
  if (run.text.size() != 1 && EndsWithSpace(run.text)) {
    run.text.pop_back();
    const float w = word.charEnds.empty() || word.charStarts.empty() ? 0.0f : word.charEnds.back() - word.charStarts.back();
    extent -= w;
    gap += w;
  }
  // On a slide every letter of a run takes the same spacing, so a next word
  // laid back over this one (a wide accent over the letters before it)
  // would squeeze them onto one another: the word keeps its width and the
  // next word starts that much earlier.
  if (gap < 0.0f && target.GetLayoutFamily() == kLayoutFamilyPresentation && -gap > 0.5f * extent) {
    run.overlap = -gap;
    gap = 0.0f;
  }
  if (gap < 0.0f) {
    extent += gap;
    gap = 0.0f;
  }
  const float s = run.spaceWidth;
  if (0.1f * s < gap && gap < 0.5f * s && extent >= 2.0f * s) {
    extent -= 0.5f * s - gap;
    gap = 0.5f * s;
  }
  run.extent = extent;
  run.gap = gap;
  return run;
}

void ApplyRunStyle(IRunProperties& properties, const TextRun& run) {
  uint8_t r, g, b;
  if (run.textColor && ColorToRgb(*run.textColor, &r, &g, &b)) properties.SetColor(0, r, g, b);
  if (run.bold) properties.SetBold(1);
  if (run.italic) properties.SetItalic(1);
  if (run.underline) properties.SetUnderline(1);
  if (run.strike) properties.SetStrike(1);
  if (run.background && ColorToRgb(*run.background, &r, &g, &b)) properties.SetBackgroundColor(0, r, g, b);
  if (run.shadow) properties.SetShadow(1);
  if (run.invisible) properties.SetInvisible(1);
}

namespace {

// LibreOffice sets a Word 97 run's sprmCHpsPos as a share of the run's
// size applied to the font's line height, about 15 % further than the
// half-points say.
constexpr float kWord97ShiftOvershoot = 1.15f;

// A baseline shift in the target's units: the font-size units, for Word
// 97 the half-points that LibreOffice prints nearest to the shift, and for
// PowerPoint 97, whose sizes are whole points, its master units.
int32_t BaselineShiftToUnits(ILayoutTarget& target, float shift) {
  if (target.GetKind() == kLayoutTargetWord97) return RoundHalfAway(shift * 2.0f / kWord97ShiftOvershoot);
  if (target.GetKind() == kLayoutTargetPowerPoint97) return target.PointsToUnits(shift);
  return target.FontSizeToUnits(shift);
}

}  // namespace

void ApplyRunProperties(ILayoutTarget& target, IRunProperties& properties, const TextRun& run) {
  ApplyRunStyle(properties, run);
  properties.SetFontName(run.fontName);
  properties.SetFontSize(target.FontSizeToUnits(run.fontSize));
  if (run.baselineShift != 0.0f) {
    const int32_t shift = BaselineShiftToUnits(target, run.baselineShift);
    if (shift != 0) properties.SetBaselineShift(shift);
  }
}

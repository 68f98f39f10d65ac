#include "layout/export/paragraph_record.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "layout/export/export_box.h"
#include "layout/export/export_geometry.h"
#include "layout/export/run_width_fitting.h"
#include "layout/export/text_run.h"
#include "layout/extract/text_measure.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/frame_rotation.h"
#include "layout/model/layout_page.h"
#include "layout/model/list_numbering.h"
#include "layout/model/text_paragraph.h"

namespace {

// Words whose baselines lie this close (points) stand on one baseline.
constexpr float kSameBaseline = 0.25f;
// A word space, as a share of the font size.
constexpr float kWordSpaceShare = 0.25f;

int32_t Diff(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) - b); }
int32_t AbsDiff(int32_t a, int32_t b) { return ClampToInt32(std::llabs(static_cast<int64_t>(a) - b)); }

// The edge where a paragraph starts, in the direction lines follow each
// other.
int32_t LeadingEdge(const LayoutRect& rect, int32_t r) {
  switch (r) {
    case 90:
      return rect.x2;
    case 180:
      return rect.y2;
    case 270:
      return rect.x1;
    default:
      return rect.y1;
  }
}

bool QuarterTurnOdd(int32_t r) { return (r / 90) % 2 == 1; }

std::vector<const CTextLine*> LinesOf(const CTextParagraph& block) {
  std::vector<const CTextLine*> lines;
  for (const auto& line : block.lines) {
    if (line) lines.push_back(line.get());
  }
  return lines;
}

LayoutRect RectOf(ILayoutTarget& target, const CLayoutPage& page, const CPdfiumRect& rect) {
  return ToLayoutRect(target, page.PageToDeviceRect(rect));
}

int32_t ToTextUnits(int32_t value, float unitsPerPoint, float textPerPoint) {
  return RoundHalfAway(static_cast<float>(value) / unitsPerPoint * textPerPoint);
}

void MeasureListLabel(ILayoutTarget& target, const CLayoutPage& page, const CTextWord& first, std::wstring label,
                      const CTextLine& line, int32_t rotation, int32_t* scaleOut, int32_t* spacingOut,
                      uint32_t* tabOut, bool tabReachesText) {
  const float space = MeasureSpaceWidth(first);
  const auto [extent, gap] = LocateLabelEnd(label.size(), line, rotation, page);
  // A tab after the label only lands on the text when an indent stops it
  // there; without one it runs on to the next default stop, and the text
  // then follows the label directly, its width covering the gap.
  *tabOut = tabReachesText && gap > 0.2f * space ? 1 : 0;
  if (*tabOut) label = L" " + label;
  TextRun run = MakeWordRun(target, page, rotation, first, nullptr, kLineEndNone, 0);
  run.text = label;
  run.textWidth = GetTextWidth(label, run.measuringFontName, run.bold, run.italic, first.fontSize);
  run.extent = *tabOut && gap > space ? extent + gap - 0.6f * space : extent + gap;
  float scale = 0.0f;
  FitRunWidth(target, run, scale);
  *scaleOut = RoundHalfAway(scale * 100.0f);
  *spacingOut = target.PointsToTextUnits(run.spacing);
}

// The bottom (page space) of a line's own text: the lowest bottom of the
// words on its main baseline (see MainBaselineWord), so that a letter
// lowered from it (TeX's E) or a larger label on a lower baseline does not
// count. The line's bottom when no word can be measured.
float LineTextBottom(const CTextLine& line) {
  const CTextWord* anchor = MainBaselineWord(line);
  if (!anchor) return line.rect.bottom;
  float bottom = line.rect.top;
  for (const CTextWord* word : line.PresentWords()) {
    if (word->IsRotated() || word->vertical || word->baselineShift != 0.0f) continue;
    if (std::fabs(word->baseline - anchor->baseline) > kSameBaseline) continue;
    bottom = std::min(bottom, word->rect.bottom);
  }
  return bottom > line.rect.bottom ? bottom : line.rect.bottom;
}

}  // namespace

const CTextWord* MainBaselineWord(const CTextLine& line) {
  std::vector<std::pair<const CTextWord*, size_t>> baselines;
  for (const CTextWord* word : line.PresentWords()) {
    if (word->IsRotated() || word->vertical || word->baselineShift != 0.0f) continue;
    auto found = std::find_if(baselines.begin(), baselines.end(), [&](const auto& entry) {
      return std::fabs(entry.first->baseline - word->baseline) <= kSameBaseline;
    });
    if (found == baselines.end()) {
      baselines.emplace_back(word, word->text.size());
    } else {
      found->second += word->text.size();
    }
  }
  if (baselines.empty()) return nullptr;
  return std::max_element(baselines.begin(), baselines.end(), [](const auto& a, const auto& b) {
           return a.second < b.second;
         })->first;
}

int32_t LeadingIndent(const LayoutRect& l, const LayoutRect& x, int32_t r, bool rightToLeft) {
  if (!rightToLeft) {
    switch (r) {
      case 0:
        return Diff(l.x1, x.x1);
      case 90:
        return Diff(l.y1, x.y1);
      case 180:
        return Diff(x.x2, l.x2);
      case 270:
        return Diff(x.y2, l.y2);
      default:
        return Diff(x.x1, l.x1);
    }
  }
  switch (r) {
    case 0:
      return Diff(x.x2, l.x2);
    case 90:
      return Diff(x.y2, l.y2);
    case 180:
      return Diff(l.x1, x.x1);
    case 270:
      return Diff(l.y1, x.y1);
    default:
      return Diff(l.x2, x.x2);
  }
}

int32_t TrailingIndent(const LayoutRect& x, const LayoutRect& p, int32_t r, bool rightToLeft) {
  if (!rightToLeft) {
    switch (r) {
      case 0:
        return Diff(x.x2, p.x2);
      case 90:
        return Diff(x.y2, p.y2);
      case 180:
        return Diff(p.x1, x.x1);
      case 270:
        return Diff(p.y1, x.y1);
      default:
        return Diff(p.x2, x.x2);
    }
  }
  switch (r) {
    case 0:
      return Diff(p.x1, x.x1);
    case 90:
      return Diff(p.y1, x.y1);
    case 180:
      return Diff(x.x2, p.x2);
    case 270:
      return Diff(x.y2, p.y2);
    default:
      return Diff(x.x1, p.x1);
  }
}

void ComputeLineSpacing(ParagraphRecord& record, const LayoutRect& p, const LayoutRect& fl, int32_t lines,
                        const LayoutRect& sl, int32_t r, bool keepFramePitch, int32_t boxPitchRoom, bool nearestPitch) {
  int32_t d = 0;
  switch (r) {
    case 270:
      d = Diff(sl.x1, fl.x2);
      break;
    case 180:
      d = Diff(sl.y2, fl.y1);
      break;
    case 90:
      d = Diff(sl.x2, fl.x1);
      break;
    default:
      d = Diff(sl.y1, fl.y2);
      break;
  }
  const int64_t gap = std::llabs(static_cast<int64_t>(d));
  record.lineGap = ClampToInt32(gap);
  const int64_t extent = QuarterTurnOdd(r) ? std::llabs(static_cast<int64_t>(p.x2) - p.x1)
                                           : std::llabs(static_cast<int64_t>(p.y1) - p.y2);
  const int64_t n = std::max(lines, 1);
  auto fit = [&](int32_t& spaceBefore, int32_t& lineSpacing, bool keepPitch, bool nearest) {
    // Space before smaller than the gap between lines is taken from the
    // lines' share, unless the lines keep the source's pitch.
    const int64_t s = spaceBefore;
    const bool tooSmall = s - gap < 0;
    const int64_t height = extent + (tooSmall && !keepPitch ? s : gap);
    lineSpacing = ClampToInt32(nearest ? (height + n / 2) / n : height / n);
    spaceBefore = tooSmall ? 0 : ClampToInt32(s - gap);
  };
  fit(record.frameSpaceBefore, record.frameLineSpacing, keepFramePitch, nearestPitch);
  const int64_t boxBefore = record.boxSpaceBefore;
  const bool keepBoxPitch = boxBefore < gap && gap - boxBefore < boxPitchRoom;
  fit(record.boxSpaceBefore, record.boxLineSpacing, keepBoxPitch, false);
  if (keepBoxPitch) record.boxOvershoot = ClampToInt32(gap - boxBefore);
}

ParagraphRecord ComputeParagraphRecord(ILayoutTarget& target, const CLayoutPage& page, const CTextParagraph& block,
                                       const LayoutRect& frame, int32_t rotation, const LayoutRect& box,
                                       bool keepFramePitch, int32_t boxPitchRoom) {
  ParagraphRecord record;
  const int32_t r = ReduceRotation(rotation);
  const bool rtl = block.rightToLeft != 0;
  record.rightToLeft = rtl;
  const std::vector<const CTextLine*> lines = LinesOf(block);
  // Impress sets each exact line's baseline up from the line's bottom, so
  // a PowerPoint 97 block in a box of several ends its first and last
  // lines at their own text's bottom (see LineTextBottom); the box's flow
  // carries what the block gives up into the next block.
  CPdfiumRect blockRect = block.rect;
  CPdfiumRect firstRect = lines.empty() ? CPdfiumRect() : lines[0]->rect;
  const bool textBottoms = target.GetKind() == kLayoutTargetPowerPoint97 && r == 0 && !keepFramePitch && !lines.empty();
  if (textBottoms) {
    firstRect.bottom = LineTextBottom(*lines[0]);
    const CTextLine& last = *lines.back();
    if (last.rect.bottom <= blockRect.bottom) blockRect.bottom = std::min(blockRect.top, LineTextBottom(last));
  }
  const LayoutRect p = RectOf(target, page, blockRect);
  if (!lines.empty()) {
    const bool back = r == 90 || r == 180;
    record.frameSpaceBefore = back ? Diff(LeadingEdge(frame, r), LeadingEdge(p, r))
                                   : Diff(LeadingEdge(p, r), LeadingEdge(frame, r));
    record.boxSpaceBefore = back ? Diff(LeadingEdge(box, r), LeadingEdge(p, r)) : Diff(LeadingEdge(p, r), LeadingEdge(box, r));
    record.sourceBoxSpaceBefore = record.boxSpaceBefore;
    if (lines.size() == 1) {
      // A quarter-turned line's height is its first glyph's, however far
      // glyphs drawn at an angle drift across it.
      const int32_t turn = (PageRotationOf(&page) - r + 360) % 360;
      const LayoutRect fl = RectOf(target, page, textBottoms ? firstRect : QuarterTurnedLineBox(*lines[0], turn));
      const int32_t h = QuarterTurnOdd(r) ? AbsDiff(fl.x2, fl.x1) : AbsDiff(fl.y1, fl.y2);
      record.frameLineSpacing = record.boxLineSpacing = h;
      if (record.frameSpaceBefore < 0) {
        record.frameLineSpacing = ClampToInt32(static_cast<int64_t>(record.frameLineSpacing) + record.frameSpaceBefore);
        record.frameSpaceBefore = 0;
      }
      if (record.boxSpaceBefore < 0) {
        record.boxLineSpacing = ClampToInt32(static_cast<int64_t>(record.boxLineSpacing) + record.boxSpaceBefore);
        record.boxSpaceBefore = 0;
      }
      record.frameLeftIndent = LeadingIndent(fl, frame, r, rtl);
      record.boxLeftIndent = LeadingIndent(fl, box, r, rtl);
    } else {
      const LayoutRect fl = RectOf(target, page, firstRect);
      const LayoutRect sl = RectOf(target, page, lines[1]->rect);
      // Impress sets every PowerPoint 97 line at exactly its spacing, in
      // whole eighths of a point: the spacing is the nearest eighth, as a
      // cut one set each line of a long block a little higher than the
      // one before it.
      ComputeLineSpacing(record, p, fl, static_cast<int32_t>(std::min<size_t>(lines.size(), INT32_MAX)), sl, r,
                         keepFramePitch, boxPitchRoom, target.GetKind() == kLayoutTargetPowerPoint97);
      // Where a later line starts more than a word space before the
      // second (the lines of a slanted scan's text step sideways), the
      // lines after the first start where the earliest of them does: a
      // line set further in than on the page would lose room for its
      // last word.
      LayoutRect cl = sl;
      if (block.GetAlignment() != TextAlignment::kCentred && block.GetAlignment() != TextAlignment::kRight) {
        for (size_t i = 2; i < lines.size(); ++i) {
          const LayoutRect line = RectOf(target, page, lines[i]->rect);
          if (LeadingIndent(line, cl, r, rtl) < 0) cl = line;
        }
        const std::vector<const CTextWord*> lead = lines[1]->PresentWords();
        const float space = lead.empty() ? 0.0f : kWordSpaceShare * lead.front()->fontSize * target.UnitsPerPoint();
        if (!(static_cast<float>(LeadingIndent(cl, sl, r, rtl)) < -space)) cl = sl;
      }
      record.firstLineIndent = LeadingIndent(fl, cl, r, rtl);
      record.frameLeftIndent = LeadingIndent(cl, frame, r, rtl);
      record.boxLeftIndent = LeadingIndent(cl, box, r, rtl);
      int32_t allowance = 0;
      if (target.GetLayoutFamily() != kLayoutFamilyPages) {
        const std::vector<const CTextWord*> last = lines.back()->PresentWords();
        allowance = target.PointsToTextUnits(last.empty() ? 1.5f : MeasureSpaceWidth(*last.back()));
      }
      record.frameRightIndent = std::max(0, Diff(TrailingIndent(frame, p, r, rtl), allowance));
      record.boxRightIndent = std::max(0, Diff(TrailingIndent(box, p, r, rtl), allowance));
    }
  }
  const float u = target.UnitsPerPoint();
  const float t = target.TextUnitsPerPoint();
  if (u != t && u != 0.0f) {
    for (int32_t* value : {&record.boxLineSpacing, &record.frameLineSpacing, &record.lineGap,
                           &record.boxSpaceBefore, &record.frameSpaceBefore, &record.sourceBoxSpaceBefore}) {
      *value = ToTextUnits(*value, u, t);
    }
  }
  if (target.GetKind() == kLayoutTargetDocx && !lines.empty()) {
    BuildListLabel(block, record, target, page, *lines[0], r);
    if (lines.size() == 1) HangSingleLineLabel(record, target, page, *lines[0], r);
  }
  return record;
}

std::vector<float> ExactLineBaselineRaises(ILayoutTarget& target, const CTextParagraph& block,
                                           const ParagraphRecord& record, float printOffset,
                                           uint64_t labelLength) {
  std::vector<float> raises;
  const float t = target.TextUnitsPerPoint();
  const float top = block.rect.top, bottom = block.rect.bottom;
  if (!(t > 0.0f) || record.boxLineSpacing <= 0 || !(top > bottom)) return raises;
  const float spacing = static_cast<float>(record.boxLineSpacing) / t;
  // The writer's first line starts this far above the source's block; a
  // block that keeps its pitch starts a further overshoot higher, given up
  // by the spacer above it.
  const float lead = (static_cast<float>(record.sourceBoxSpaceBefore) - static_cast<float>(record.boxSpaceBefore) +
                      static_cast<float>(record.boxOvershoot)) /
                     t;
  uint64_t skip = labelLength;
  for (const auto& line : block.lines) {
    if (!line) continue;
    const CTextWord* anchor = nullptr;
    float size = 0.0f;
    for (const auto& word : line->words) {
      if (!word || word->IsRotated() || word->vertical) return {};
      // Words of the label (as the exporter skips them).
      if (skip > 0 && skip >= word->text.size()) {
        skip -= word->text.size();
        continue;
      }
      skip = 0;
      if (word->baselineShift != 0.0f) continue;
      if (!anchor) anchor = word.get();
      size = std::max(size, word->fontSize);
    }
    skip = 0;
    float raise = 0.0f;
    if (anchor && size > 0.0f && anchor->baseline >= bottom && anchor->baseline <= top) {
      const float printed = (0.8f + static_cast<float>(raises.size())) * spacing - lead + printOffset;
      raise = printed - (top - anchor->baseline);
      if (!std::isfinite(raise) || std::fabs(raise) > 0.5f * size) raise = 0.0f;
    }
    raises.push_back(raise);
  }
  return raises;
}

namespace {

// The widest of `lines` (the first with its indent) and what the cell
// `frame` leaves beside it and its allowance (negative: what it lacks).
struct CellRoom {
  int64_t widest = 0;
  int64_t room = 0;
};

CellRoom MeasureCellRoom(ILayoutTarget& target, const CLayoutPage& page, const std::vector<const CTextLine*>& lines,
                         int32_t firstLineIndent, const LayoutRect& frame) {
  CellRoom cell;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LayoutRect l = RectOf(target, page, lines[i]->rect);
    int64_t width = std::llabs(static_cast<int64_t>(l.x2) - l.x1);
    if (i == 0 && firstLineIndent > 0) width += firstLineIndent;
    cell.widest = std::max(cell.widest, width);
  }
  const int64_t allowance = target.PointsToUnits(3.0f) + cell.widest / 100;
  cell.room = std::llabs(static_cast<int64_t>(frame.x2) - frame.x1) - cell.widest - allowance;
  return cell;
}

}  // namespace

void FitRecordToCell(ParagraphRecord& record, ILayoutTarget& target, const CLayoutPage& page,
                     const CTextParagraph& block, const LayoutRect& frame) {
  const std::vector<const CTextLine*> lines = LinesOf(block);
  if (lines.empty()) return;
  const float u = target.UnitsPerPoint();
  if (!(u > 0.0f)) return;
  const LayoutRect p = RectOf(target, page, block.rect);
  // What the last line reaches below the cell, taken from the lines' shared
  // spacing (a row grows to hold its lines in Impress).
  const int64_t overhang = static_cast<int64_t>(p.y2) - frame.y2;
  if (overhang > 0 && record.frameLineSpacing > 0) {
    const int64_t n = static_cast<int64_t>(lines.size());
    const int32_t cut = target.PointsToTextUnits(static_cast<float>(overhang) / u / static_cast<float>(n));
    if (cut > 0 && 2 * static_cast<int64_t>(cut) < record.frameLineSpacing)
      record.frameLineSpacing = ClampToInt32(static_cast<int64_t>(record.frameLineSpacing) - cut);
  }
  const CellRoom cell = MeasureCellRoom(target, page, lines, record.firstLineIndent, frame);
  record.frameLeftIndent =
      ClampToInt32(std::clamp<int64_t>(record.frameLeftIndent, 0, std::max<int64_t>(cell.room, 0)));
}

float CellLineScale(ILayoutTarget& target, const CLayoutPage& page, const CTextParagraph& block,
                    int32_t firstLineIndent, const LayoutRect& frame) {
  const std::vector<const CTextLine*> lines = LinesOf(block);
  if (lines.empty()) return 1.0f;
  const CellRoom cell = MeasureCellRoom(target, page, lines, firstLineIndent, frame);
  if (cell.room >= 0 || cell.widest <= 0) return 1.0f;
  const float scale = static_cast<float>(cell.widest + cell.room) / static_cast<float>(cell.widest);
  return scale >= kMinCellLineScale ? scale : 1.0f;
}

std::pair<float, float> LocateLabelEnd(uint64_t length, const CTextLine& line, int32_t rotation,
                                       const CLayoutPage& page) {
  const std::vector<const CTextWord*> words = line.PresentWords();
  if (length == 0 || words.empty()) return {0.0f, 0.0f};
  uint64_t n = length;
  for (size_t i = 0; i < words.size(); ++i) {
    const CTextWord& word = *words[i];
    const uint64_t m = word.text.size();
    if (m == n) {
      if (i + 1 == words.size()) return {0.0f, 0.0f};
      const CPdfiumRect d = page.PageToDeviceRect(word.rect);
      const CPdfiumRect dl = page.PageToDeviceRect(line.rect);
      const CPdfiumRect dn = page.PageToDeviceRect(words[i + 1]->rect);
      switch (ReduceRotation(rotation)) {
        case 0:
          return {d.right - dl.left, dn.left - d.right};
        case 90:
          return {d.top - dl.bottom, dn.bottom - d.top};
        case 180:
          return {dl.right - d.left, d.left - dn.right};
        case 270:
          return {dl.top - d.bottom, d.bottom - dn.top};
        default:
          return {dl.left - d.right, d.right - dn.left};
      }
    }
    if (n < m) {
      if (word.charStarts.size() > n && word.charEnds.size() > n && !words[0]->charStarts.empty()) {
        return {word.charEnds[n - 1] - words[0]->charStarts[0], word.charStarts[n] - word.charEnds[n - 1]};
      }
      return {0.0f, 0.0f};
    }
    n -= m;
  }
  return {0.0f, 0.0f};
}

void BuildListLabel(const CTextParagraph& block, ParagraphRecord& record, ILayoutTarget& target,
                    const CLayoutPage& page, const CTextLine& firstLine, int32_t rotation) {
  const std::vector<const CTextWord*> words = firstLine.PresentWords();
  if (words.empty()) return;
  const CTextWord& first = *words[0];
  const int32_t size = target.FontSizeToUnits(RoundFontSize(target.GetLayoutFamily(), first.fontSize));
  const CListPrefixMatch& list = block.listPrefix;
  const CListNumbering* numbering = list.formats.empty() ? nullptr : *list.formats.begin();
  // One line hangs its label before the text later on; a first line that
  // starts left of the others has the left indent as the tab's stop.
  const bool tabReachesText = LinesOf(block).size() <= 1 || record.firstLineIndent < 0;
  if (list.valid && numbering) {
    auto label = std::make_shared<CNumberingLabel>();
    label->prefix = list.prefix;
    label->numberText = list.number;
    label->suffix = list.suffix;
    label->numberFormat = numbering->format;
    label->value = numbering->Parse(list.number);
    label->startValue = numbering->Parse(list.listStart.empty() ? list.number : list.listStart);
    label->fontSize = size;
    label->fontName = MeasuringFontName(first.fontName);
    MeasureListLabel(target, page, first, label->prefix + label->numberText + label->suffix, firstLine, rotation,
                     &label->scale, &label->spacing, &label->tabFlag, tabReachesText);
    record.numbering = std::move(label);
  } else if (block.bullet.isBullet) {
    auto label = std::make_shared<CBulletLabel>();
    label->fontName = block.bullet.fontName;
    label->bulletText = block.bullet.bulletText;
    label->fontSize = size;
    MeasureListLabel(target, page, first, label->bulletText, firstLine, rotation, &label->scale, &label->spacing,
                     &label->tabFlag, tabReachesText);
    record.bullet = std::move(label);
  }
}

void HangSingleLineLabel(ParagraphRecord& record, ILayoutTarget& target, const CLayoutPage& page,
                         const CTextLine& line, int32_t rotation) {
  uint64_t length = 0;
  if (record.numbering) {
    length = record.numbering->prefix.size() + record.numbering->numberText.size() + record.numbering->suffix.size();
  } else if (record.bullet) {
    length = record.bullet->bulletText.size();
  }
  if (length == 0) return;
  const auto [end, gap] = LocateLabelEnd(length, line, rotation, page);
  const int32_t offset = target.PointsToTextUnits(end + gap);
  if (offset <= 0) return;
  // The text starts where the source's does; the label hangs before it.
  record.frameLeftIndent = ClampToInt32(static_cast<int64_t>(record.frameLeftIndent) + offset);
  record.boxLeftIndent = ClampToInt32(static_cast<int64_t>(record.boxLeftIndent) + offset);
  record.firstLineIndent = -offset;
}

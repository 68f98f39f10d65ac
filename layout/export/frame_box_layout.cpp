#include "layout/export/frame_box_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "layout/export/box_builders.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/leaf_boxes.h"
#include "layout/export/paragraph_exporter.h"
#include "layout/export/paragraph_record.h"
#include "layout/export/table_exporter.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/export/leaf_boxes.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/model/text_paragraph.h"
#include "layout/model/text_word.h"

namespace {

int32_t AbsDiff(int32_t a, int32_t b) { return ClampToInt32(std::llabs(static_cast<int64_t>(a) - b)); }
int32_t Add(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }
int32_t Sub(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) - b); }

// The edges that depend on the rotation: where the flow starts in the
// cursor, a child's leading and trailing edge, and the line end.
int32_t& FlowStart(LayoutRect& r, int32_t rotation) {
  switch (rotation) {
    case 90:
      return r.x2;
    case 180:
      return r.y2;
    case 270:
      return r.x1;
    default:
      return r.y1;
  }
}

int32_t Leading(const LayoutRect& c, int32_t rotation) {
  switch (rotation) {
    case 90:
      return c.x2;
    case 180:
      return c.y2;
    case 270:
      return c.x1;
    default:
      return c.y1;
  }
}

int32_t Trailing(const LayoutRect& c, int32_t rotation) {
  switch (rotation) {
    case 90:
      return c.x1;
    case 180:
      return c.y1;
    case 270:
      return c.x2;
    default:
      return c.y2;
  }
}

// The distance from `from`'s flow start to a child's leading edge,
// positive when the child lies after it.
int32_t GapAfter(const LayoutRect& from, const LayoutRect& child, int32_t rotation) {
  switch (rotation) {
    case 90:
      return Sub(from.x2, child.x2);
    case 180:
      return Sub(from.y2, child.y2);
    case 270:
      return Sub(child.x1, from.x1);
    default:
      return Sub(child.y1, from.y1);
  }
}

// A presentation target: pptx or PowerPoint 97.
bool PresentationKind(uint32_t kind) { return kind == kLayoutTargetPptx || kind == kLayoutTargetPowerPoint97; }

// A presentation box holding one paragraph and nothing else: its lines
// keep the source's pitch, as nothing follows them in the box.
bool KeepsFramePitch(const CExportBox& frame) {
  return frame.children.size() == 1 && frame.children.front() &&
         frame.children.front()->GetKind() == ExportBoxKind::kWord;
}

// A box whose first child is a paragraph of several lines. A PowerPoint 97
// box keeps that paragraph's pitch and moves for its first line: with its
// lines sharing the block's height (its first reaches the box's top, so it
// has no space before to give), each line printed a little higher than the
// one before it, a long paragraph's last lines several points.
bool LeadsWithSeveralLines(const CExportBox& frame) {
  const CExportBox* child = frame.children.empty() ? nullptr : frame.children.front().get();
  if (!child || child->GetKind() != ExportBoxKind::kWord) return false;
  const CTextParagraph* block = static_cast<const CWordBox&>(*child).word;
  return block && block->lines.size() >= 2;
}

// Whether the first paragraph of a presentation box of `kind` keeps the
// source's pitch: the box holds it alone (KeepsFramePitch), or in a
// PowerPoint 97 text box (`textBox`, not a table cell, whose lines share
// the cell's height) it has several lines (LeadsWithSeveralLines).
bool KeepsFirstPitch(const CExportBox& frame, uint32_t kind, bool textBox) {
  return KeepsFramePitch(frame) || (kind == kLayoutTargetPowerPoint97 && textBox && LeadsWithSeveralLines(frame));
}

// Impress sets each exact line's baseline a fifth of the largest size on
// the line above the line's bottom (see FirstBaselineShift).
constexpr float kBottomShare = 0.2f;

// Impress sets the first line of a box with exact line spacing so that its
// baseline stands a fifth of the font size above the line's bottom,
// whatever the font's own descent: the points a box of `frame` moves down
// (negative: up) so that the first baseline of its first paragraph (the
// one most of its characters stand on) lands on the source's. Upright
// text only; 0 when nothing can be measured or the move would pass both
// half the font size and the line's spacing (more than a line: not a
// baseline of this box). With `keepsPitch` the
// first paragraph's lines keep the source's pitch; with `lowered` a box
// of one line counts a lowered letter's bottom (PowerPoint 97 boxes place
// such lines by their flow).
float FirstBaselineShift(const CExportBox& frame, bool keepsPitch, bool lowered) {
  const CTextParagraph* block = nullptr;
  for (const auto& child : frame.children) {
    if (child && child->GetKind() == ExportBoxKind::kWord) {
      block = static_cast<const CWordBox&>(*child).word;
      break;
    }
    if (child) return 0.0f;
  }
  if (!block || block->lines.empty() || !block->lines.front()) return 0.0f;
  const CTextLine& first = *block->lines.front();
  float size = 0.0f;
  // How far below the baseline the line's bottom stands in the print: a
  // fifth of the largest size, or more where a word is set lower (a
  // subscript, TeX's E), as Impress sets the line's bottom below it. Only
  // a box of that one line moves for it: the lines after it in the box
  // stand on their own bottoms, and would move with it.
  size_t children = 0;
  for (const auto& child : frame.children) children += child ? 1 : 0;
  const bool alone = lowered && children == 1 && block->lines.size() == 1;
  float drop = 0.0f;
  for (const auto& word : first.words) {
    if (!word || word->IsRotated() || word->vertical) return 0.0f;
    if (alone && word->baselineShift < 0.0f) drop = std::max(drop, kBottomShare * word->fontSize - word->baselineShift);
    if (word->baselineShift != 0.0f) continue;
    size = std::max(size, word->fontSize);
  }
  // The baseline most of the line's characters stand on: a list label set
  // on a lower baseline of its own does not place the line.
  const CTextWord* anchor = MainBaselineWord(first);
  const float top = first.rect.top, bottom = first.rect.bottom;
  if (!anchor || size <= 0.0f || !(top > bottom) || anchor->baseline < bottom || anchor->baseline > top) return 0.0f;
  // The exact spacing the box's first paragraph gets (no space before it):
  // its height shared by its lines, or the source's pitch for a paragraph
  // alone in its box (see KeepsFramePitch).
  const float n = static_cast<float>(block->lines.size());
  float spacing = (block->rect.top - block->rect.bottom) / n;
  if (keepsPitch && block->lines.size() > 1) {
    const CTextLine* second = std::next(block->lines.begin())->get();
    if (!second) return 0.0f;
    spacing = (block->rect.top - block->rect.bottom + std::fabs(bottom - second->rect.top)) / n;
  }
  const float shift = (top - anchor->baseline) + std::max(kBottomShare * size, drop) - spacing;
  return std::fabs(shift) <= std::max(0.5f * size, spacing) ? shift : 0.0f;
}

// Impress reads a PowerPoint 97 space before in hundredths of a
// millimetre, cut to a whole one (its line spacings add up as written):
// the hundredths per writer unit, and the length it makes of `units`.
double ImpressUnitsPer(ILayoutTarget& target) {
  const float u = target.UnitsPerPoint();
  return u > 0.0f ? 2540.0 / 72.0 / u : 0.0;
}
double ImpressLength(ILayoutTarget& target, int64_t units) {
  return std::floor(static_cast<double>(units) * ImpressUnitsPer(target));
}

// Points a PowerPoint 97 block's print may stand off the source's first
// line before its space before is chosen to put it back.
constexpr double kFlowTolerance = 0.3;

// Where Impress should end a block's first exact line so that its baseline
// lands on the source's: the baseline most of its characters stand on
// (see MainBaselineWord; device space, writer units) plus kBottomShare of
// the largest size on the line, as every run prints on that baseline.
// False when there is no such word or its baseline lies outside the line.
bool FirstLineBottom(ILayoutTarget& target, const CLayoutPage& page, const CTextParagraph& block, int32_t* bottom) {
  if (block.lines.empty() || !block.lines.front()) return false;
  const CTextLine& line = *block.lines.front();
  const CTextWord* anchor = MainBaselineWord(line);
  if (!anchor || !(anchor->baseline >= line.rect.bottom && anchor->baseline <= line.rect.top)) return false;
  float size = 0.0f;
  for (const auto& word : line.words) {
    if (word && !word->IsRotated() && !word->vertical && word->baselineShift == 0.0f) size = std::max(size, word->fontSize);
  }
  if (!(size > 0.0f)) return false;
  const float x = anchor->rect.left;
  const LayoutRect at =
      ToLayoutRect(target, page.PageToDeviceRect(CPdfiumRect::FromLRBT(x, x, anchor->baseline, anchor->baseline)));
  *bottom = ClampToInt32(int64_t{at.y1} + target.PointsToUnits(kBottomShare * size));
  return true;
}

// Whether a block of several lines is among the box's contents: its lines
// break where the column's width ends them and would run longer in a wider
// one.
bool HoldsWrappedBlock(const CExportBox& box, int depth = 0) {
  if (box.GetKind() == ExportBoxKind::kWord) {
    const CTextParagraph* block = static_cast<const CWordBox&>(box).word;
    return block && block->lines.size() > 1;
  }
  if (!box.IsContainer() || depth > 8) return false;
  for (const auto& child : box.children) {
    if (child && HoldsWrappedBlock(*child, depth + 1)) return true;
  }
  return false;
}

// Whether every block of several lines in the box is justified.
bool JustifiesWrappedBlocks(const CExportBox& box, int depth = 0) {
  if (box.GetKind() == ExportBoxKind::kWord) {
    const CTextParagraph* block = static_cast<const CWordBox&>(box).word;
    return !block || block->lines.size() < 2 || block->GetAlignment() == TextAlignment::kJustified;
  }
  if (!box.IsContainer() || depth > 8) return true;
  for (const auto& child : box.children) {
    if (child && !JustifiesWrappedBlocks(*child, depth + 1)) return false;
  }
  return true;
}

}  // namespace

CFrameBoxLayout::CFrameBoxLayout(const CExportContext& context, std::shared_ptr<IBoxTarget> boxTarget,
                                 std::shared_ptr<ITableCellTarget> cellTarget, const LayoutRect& area, bool fixedBox,
                                 bool noExtent)
    : context_(context), boxTarget_(std::move(boxTarget)), cellTarget_(std::move(cellTarget)),
      box_(area), fixedBox_(fixedBox), noExtent_(noExtent) {}

CFrameBoxLayout::~CFrameBoxLayout() = default;

std::shared_ptr<IWriterParagraph> CFrameBoxLayout::NewParagraph() {
  if (boxTarget_) return boxTarget_->NewParagraph();
  if (cellTarget_) return cellTarget_->NewParagraph();
  return nullptr;
}

void CFrameBoxLayout::PlaceBox(const CExportBox& frame) {
  ILayoutTarget* target = context_.target;
  if (!target) return;
  const LayoutRect f = ToLayoutRect(*target, frame.deviceRect);
  const int32_t r = ReduceRotation(rotation_);
  const LayoutRect& b = box_;
  if (boxTarget_) {
    const uint32_t family = target->GetLayoutFamily();
    if (!noExtent_) {
      int32_t lead = 0, trail = 0;
      if (!fixedBox_) {
        switch (r) {
          case 90:
            lead = AbsDiff(f.y2, b.y1);
            trail = AbsDiff(b.y2, f.y2);
            break;
          case 180:
            lead = AbsDiff(f.x1, b.x2);
            trail = AbsDiff(b.x1, f.x1);
            break;
          case 270:
            lead = AbsDiff(f.y1, b.y2);
            trail = AbsDiff(b.y1, f.y1);
            break;
          default:
            lead = AbsDiff(f.x2, b.x1);
            trail = AbsDiff(b.x2, f.x2);
            break;
        }
      } else {
        lead = r == 90 || r == 270 ? AbsDiff(b.y2, b.y1) : AbsDiff(b.x2, b.x1);
      }
      if (family != kLayoutFamilyPages) {
        const int32_t a = target->PointsToTextUnits(3.0f);
        const int32_t half = target->PointsToTextUnits(1.5f);
        // A column of one-line paragraphs keeps 3 points of the gap to the
        // next one as its spacing and takes the rest as width: a line set
        // within a few points of its column's edge wraps in a word
        // processor whose glyphs run a little wider, and each wrapped line
        // makes the band taller than its page. Paragraphs of several lines
        // keep the width that breaks their lines.
        const bool widen = trail > 2 * a && !HoldsWrappedBlock(frame);
        const int32_t inset = widen ? Sub(trail, a) : a < trail ? a : half < trail ? half : trail / 2;
        boxTarget_->SetLineExtent(Add(lead, inset));
        if (Sub(trail, inset) > 0) boxTarget_->SetTrailingSpace(Sub(trail, inset));
      }
    }
    LayoutRect w = f;
    const int32_t sign = rotation_ < 180 ? 1 : -1;
    if (family == kLayoutFamilyPages) {
      const int32_t flow = sign * target->PointsToUnits(FlowAllowance(frame));
      switch (r) {
        case 90:
          w.x1 = Add(w.x1, flow);
          break;
        case 180:
          w.y1 = Add(w.y1, flow);
          break;
        case 270:
          w.x2 = Add(w.x2, flow);
          break;
        default:
          w.y2 = Add(w.y2, flow);
          break;
      }
    }
    const int32_t p =
        sign * target->PointsToUnits(family == kLayoutFamilyPages ? LineAllowance(frame) : 3.0f);
    switch (r) {
      case 90:
        w.y2 = Add(w.y2, p);
        break;
      case 180:
        w.x1 = Add(w.x1, p);
        break;
      case 270:
        w.y1 = Add(w.y1, p);
        break;
      default:
        w.x2 = Add(w.x2, p);
        break;
    }
    // Impress reads a PowerPoint 97 box's exact spacing the same way; there
    // only a box whose first paragraph keeps its pitch moves (the box's
    // flow lands the paragraphs after it, see LayoutChildren).
    const uint32_t kind = target->GetKind();
    const bool keepsPitch = KeepsFirstPitch(frame, kind, true);
    const bool ppt97 = kind == kLayoutTargetPowerPoint97 && keepsPitch;
    if ((kind == kLayoutTargetPptx || ppt97) && r == 0 && !vertical_) {
      const int32_t shift =
          target->PointsToUnits(FirstBaselineShift(frame, keepsPitch, kind == kLayoutTargetPptx));
      w.y1 = Add(w.y1, shift);
      w.y2 = Add(w.y2, shift);
    }
    boxTarget_->SetBounds(w);
    placedTop_ = w.y1;
    boxTarget_->SetZOrder(frame.zOrder);
    boxTarget_->SetVertical(vertical_);
  }
  if (cellTarget_) cellTarget_->SetBounds(f);
}

bool CFrameBoxLayout::LayoutChildren(const CExportBox& frame) {
  if (!context_.target) return false;
  rotation_ = frame.rotation;
  vertical_ = frame.IsContainer() ? static_cast<const CContainerBox&>(frame).vertical : 0;
  if (!boxTarget_ && !cellTarget_) return false;
  PlaceBox(frame);
  ILayoutTarget& target = *context_.target;
  const int32_t r = ReduceRotation(rotation_);
  LayoutRect f = ToLayoutRect(target, frame.deviceRect);
  LayoutRect cursor = box_;
  if (!fixedBox_) {
    switch (r) {
      case 90:
        cursor.y2 = f.y2;
        break;
      case 180:
        cursor.x1 = f.x1;
        break;
      case 270:
        cursor.y1 = f.y1;
        break;
      default:
        cursor.x2 = f.x2;
        break;
    }
  }
  const int32_t twelve = target.PointsToTextUnits(12.0f);
  const uint32_t kind = target.GetKind();
  bool first = true;
  // The spacer paragraph made for the gap before the current child.
  std::shared_ptr<IParagraphProperties> spacerProperties;
  int32_t spacerHeight = 0;
  // PowerPoint 97 spacings are whole eighths of a point, so each block of
  // several lines falls a little short of the source's flow: what the
  // blocks so far fell short goes into the next block's space before. And
  // as Impress sets each line up from its bottom, a block whose line
  // boxes do not end where Impress's do (fonts without metrics, deep
  // descents) would still print off its source's line: where the carried
  // space before leaves the first line more than kFlowTolerance off, the
  // space before is chosen to land it, counted from where the print of the
  // blocks before it ends (Impress reads each space before in whole
  // hundredths of a millimetre).
  const bool carryFlow = kind == kLayoutTargetPowerPoint97 && boxTarget_ && r == 0 && !vertical_;
  const bool ppt97Justifies = carryFlow && JustifiesWrappedBlocks(frame);
  double printFlow = 0.0;
  int64_t flowCarry = 0;
  bool flowStarted = false;
  for (const auto& child : frame.children) {
    if (!child) continue;
    const LayoutRect c = ToLayoutRect(target, child->deviceRect);
    const int32_t gap = GapAfter(cursor, c, r);
    int32_t overshoot = 0;
    spacerProperties.reset();
    // A Word table has no space before of its own: any gap of a point or
    // more before it gets its spacer.
    const bool wordKind = IsWordDocumentKind(kind);
    const bool table = child->GetKind() == ExportBoxKind::kTable && boxTarget_;
    const int32_t spacerFrom =
        first && leadSpacer ? 0 : table && wordKind ? target.PointsToTextUnits(1.0f) : twelve;
    if (gap > spacerFrom && wordKind) {
      // The table's top border is drawn inside it: the spacer stops half
      // its width above the source's ruling.
      int32_t height = gap;
      if (table) {
        if (const CTableGrid* grid = static_cast<const CTableBox&>(*child).grid) {
          CTableExporter probe(context_, nullptr);
          height = Add(gap, -target.PointsToUnits(0.5f * probe.TopBorderWidth(*grid)));
        }
      }
      if (std::shared_ptr<IWriterParagraph> spacer = NewParagraph()) {
        if (std::shared_ptr<IParagraphProperties> properties = spacer->NewProperties()) {
          properties->SetAlignment(0);
          properties->SetBoxLineSpacing(height);
          spacerProperties = properties;
          spacerHeight = height;
        }
        FlowStart(cursor, r) = Leading(c, r);
      }
    } else if (first && (kind == kLayoutTargetPptx || kind == kLayoutTargetPages)) {
      const int32_t d = GapAfter(f, c, r);
      const int32_t s = RoundHalfAway(static_cast<float>(d) / target.UnitsPerPoint() * target.TextUnitsPerPoint());
      if (s > twelve) {
        if (std::shared_ptr<IWriterParagraph> spacer = NewParagraph()) {
          if (std::shared_ptr<IParagraphProperties> properties = spacer->NewProperties()) {
            properties->SetAlignment(0);
            properties->SetFrameLineSpacing(s);
          }
          FlowStart(f, r) = Leading(c, r);
          if (kind == kLayoutTargetPages) spacer->NewRun(0);
        }
      }
    }
    if (child->GetKind() == ExportBoxKind::kTable && boxTarget_) {
      CTableExporter table(context_, boxTarget_->NewTable());
      table.cursorBox = cursor;
      if (CTableGrid* grid = static_cast<const CTableBox&>(*child).grid) table.Export(*grid);
    } else if (child->GetKind() == ExportBoxKind::kWord) {
      CParagraphExporter paragraph(context_, *this, NewParagraph());
      paragraph.frameRect = f;
      paragraph.cursorBox = cursor;
      paragraph.keepFramePitch = PresentationKind(kind) && r == 0 && !vertical_ && first &&
                                 KeepsFirstPitch(frame, kind, boxTarget_ != nullptr);
      paragraph.cellFrame = kind == kLayoutTargetPptx && r == 0 && !vertical_ && cellTarget_ && !boxTarget_;
      // A docx block that follows a spacer keeps its lines' pitch: the
      // spacer gives up the line gap that the block's exact first line
      // puts above its text.
      if (kind == kLayoutTargetDocx && r == 0 && spacerProperties) paragraph.boxPitchRoom = spacerHeight;
      // The box reaches 3 points past the frame (see PlaceBox). A PowerPoint
      // 97 box has one right inset for all its paragraphs: only a box whose
      // blocks of several lines are all justified ends them at the edge.
      if (kind == kLayoutTargetPptx && boxTarget_ && !vertical_) paragraph.boxAllowance = 3.0f;
      if (ppt97Justifies) paragraph.boxAllowance = 3.0f;
      paragraph.printOffset = printOffset;
      const CTextParagraph* block = static_cast<const CWordBox&>(*child).word;
      // Impress sets no space above a box's first paragraph: it starts at
      // the box's top, which the box's placement puts where it belongs.
      const bool leading = carryFlow && !flowStarted;
      int32_t lineBottom = 0;
      const bool measured = carryFlow && block && context_.page &&
                            FirstLineBottom(target, *context_.page, *block, &lineBottom);
      const int64_t sourceAdvance = int64_t{Trailing(c, r)} - FlowStart(f, r);
      if (carryFlow && !leading) {
        const double want =
            measured ? (static_cast<double>(lineBottom) - placedTop_) * ImpressUnitsPer(target) : std::nan("");
        paragraph.frameSpaceBeforeFor = [&target, want, printFlow, flowCarry](int32_t spaceBefore, int32_t spacing) {
          // The source's gap with what the blocks before fell short of the
          // source's flow; kept while its print stays within a few tenths
          // of a point of the source's line.
          const int64_t carried = std::max<int64_t>(int64_t{spaceBefore} + flowCarry, 0);
          if (std::isnan(want)) return ClampToInt32(carried);
          const double per = ImpressUnitsPer(target);
          const double rest = want - printFlow - static_cast<double>(spacing) * per;
          if (std::fabs(ImpressLength(target, carried) - rest) <= kFlowTolerance * per * target.UnitsPerPoint())
            return ClampToInt32(carried);
          const int64_t guess = per > 0.0 ? std::llround(std::clamp(rest / per, -1e9, 1e9)) : 0;
          int64_t best = std::max<int64_t>(guess, 0);
          for (int64_t candidate : {guess - 1, guess + 1}) {
            if (candidate < 0) continue;
            if (std::fabs(ImpressLength(target, candidate) - rest) < std::fabs(ImpressLength(target, best) - rest))
              best = candidate;
          }
          return ClampToInt32(best);
        };
      }
      paragraph.ExportParagraph(block);
      if (carryFlow) {
        flowStarted = true;
        const int64_t spaceBefore = leading ? 0 : paragraph.writtenFrameSpaceBefore;
        const int64_t lines = paragraph.writtenLines * int64_t{paragraph.writtenFrameLineSpacing};
        printFlow += ImpressLength(target, spaceBefore) + static_cast<double>(lines) * ImpressUnitsPer(target);
        flowCarry = std::clamp<int64_t>(flowCarry + sourceAdvance - (paragraph.writtenFrameSpaceBefore + lines),
                                        INT32_MIN, INT32_MAX);
      }
      FlowStart(f, r) = Trailing(c, r);
      overshoot = paragraph.boxOvershoot;
      if (spacerProperties && overshoot > 0 && overshoot < spacerHeight) {
        spacerProperties->SetBoxLineSpacing(spacerHeight - overshoot);
        overshoot = 0;
      }
    }
    FlowStart(cursor, r) = Add(Trailing(c, r), overshoot);
    first = false;
  }
  return true;
}

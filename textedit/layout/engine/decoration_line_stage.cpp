/*
 * Marks text segments as underlined or struck through from the page's free rulings. Run gathers a
 * ruling's source paths into a pattern and hands it to the directions that run along it; Offer,
 * OfferLine and MarkRun then narrow it to a block, a line and single segments, clipping it anew
 * for the block and for the line. Paths are attached to the block as soon as a line accepts the
 * ruling, before its runs are looked at. Splits and marks change the model directly, so the stage
 * leaves nothing to undo.
 */
#include "textedit/layout/engine/decoration_line_stage.h"

#include <algorithm>
#include <cmath>

#include "layout/table/grid/page_grid_analyzer.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/block_commands.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

namespace {

// How far a ruling may stick out past either end of a box and still be taken whole, without being
// cut to the box.
constexpr float kAlongSlack = 6.0f;
constexpr float kMaxTolerance = 6.0f;

float Height(const CPdfiumRect& r) { return r.top - r.bottom; }

// Null for an empty position, a position without an object and an object that is not a path, so
// callers need one test for the three cases.
const CPdfiumPathObject* PathAt(PdfiumObjectPosition position) {
  const CPdfiumPageObject* object = position ? position->object : nullptr;
  return object && object->IsPath() ? object->AsPath() : nullptr;
}

// The path's points through its matrix; empty for no path.
CPdfiumRect PathBox(const CPdfiumPathObject* path) {
  if (!path || !path->path) return CPdfiumRect();
  return path->matrix.TransformRect(path->path->GetBoundingBox());
}

// The drawn thickness of a path: its line width through its matrix for a
// single two-point line, else the height of its box.
float PathThickness(const CPdfiumPathObject& path) {
  if (CPageGridAnalyzer::IsSingleSegmentPath(path)) {
    // The square root of the determinant is the matrix's mean scale: width 0.5 under a scale of 2
    // both ways gives 1. The box is no use here, since the points of a level line span no height.
    const CPdfiumMatrix& m = path.matrix;
    return path.graphState.GetLineWidth() * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  }
  return Height(PathBox(&path));
}

// The first object character of `segment` (from `from`) whose box the
// ruling end `x` reaches at least a quarter into; the segment's last
// character + 1 when none.
int32_t CharAtRulingEnd(const CTextRunSegment& segment, const CPdfiumMatrix& frame, float x, bool startsHere) {
  const int32_t last = segment.LastIndex();
  for (int32_t c = segment.first; c <= last; ++c) {
    const CPdfiumRect box = GetSegmentCharBox(segment, c - segment.first, frame);
    // A ruling end that falls within a quarter of a character's edge counts as lying on that edge.
    // For a box from 10 to 18 the quarter is 2: a ruling starting at 15 covers the character, one
    // starting at 17 does not, and one ending at 11 leaves it out.
    const float quarter = 0.25f * (box.right - box.left);
    if (startsHere) {
      // The first character the ruling covers.
      if (x <= box.right - quarter) return c;
    } else if (x < box.left + quarter) {
      // The first character the ruling does not cover.
      return c;
    }
  }
  return last + 1;
}

}  // namespace

// Zero, negative and over-large measures all get the widest tolerance: 3 stays 3, while 0, -2 and
// 9 become 6. Callers rely on this and pass 0 when they have no measure.
float RulingTolerance(float size) { return size > kAxisTolerance && size <= kMaxTolerance ? size : kMaxTolerance; }

bool ClipRulingToBox(const CWorkingRuling& r, const CPdfiumRect& b, float tol, bool horizontal, CWorkingRuling* out) {
  // Across, the accepted band is the box shifted down by the tolerance, because an underline may
  // sit below the text's box. With bottom 100, top 112 and tolerance 3 it runs from 97 up to, but
  // not including, 109.
  if (r.start + kAlongSlack >= b.left && r.end - kAlongSlack <= b.right && r.position + tol >= b.bottom &&
      r.position < b.top - tol) {
    *out = r;
    return true;
  }
  const float acrossLow = horizontal ? b.bottom : b.left;
  const float acrossHigh = horizontal ? b.top : b.right;
  const float alongLow = horizontal ? b.left : b.bottom;
  const float alongHigh = horizontal ? b.right : b.top;
  // Written as a negated test so that a position that is not a number is refused too.
  if (!(r.position > acrossLow && r.position < acrossHigh)) return false;
  *out = r;
  out->start = std::max(alongLow, r.start);
  out->end = std::min(alongHigh, r.end);
  // The output is already written when this returns false, so callers must look at the result
  // before they use it.
  return out->end - out->start >= kAxisTolerance;
}

CDecorationLineStage::CDecorationLineStage(CPdfiumPageObjects* page, std::weak_ptr<CPageGridAnalyzer> grids,
                                           std::weak_ptr<CTextEditPage> model)
    : page_(page), grids_(std::move(grids)), model_(std::move(model)) {}

void CDecorationLineStage::Run() {
  // Both locks are held until the run ends, so neither object can go away while its lists are
  // walked.
  const std::shared_ptr<CTextEditPage> model = model_.lock();
  const std::shared_ptr<CPageGridAnalyzer> grids = grids_.lock();
  if (!model || !grids) return;
  buildMode_ = model->GetBuildMode();
  for (int pass = 0; pass < 2; ++pass) {
    const bool horizontal = pass == 0;
    const CRulingList& rulings = horizontal ? grids->horizontalRulings : grids->verticalRulings;
    const std::vector<int32_t>& owners = horizontal ? grids->horizontalOwner : grids->verticalOwner;
    for (size_t i = 0; i < rulings.size(); ++i) {
      // An owner of 0 or more names the table grid the ruling belongs to. A ruling past the end of
      // the owner list counts as free.
      if (i < owners.size() && owners[i] >= 0) continue;
      const CRulingLine& line = rulings[i];
      if (!line.IsFinite()) continue;
      const CWorkingRuling working{line.start, line.end, line.position, static_cast<uint8_t>(horizontal ? 0 : 1)};
      Pattern pattern;
      bool first = true;
      if (const auto* sources = grids->FindSources(line.id)) {
        for (const CRulingSource& source : *sources) {
          if (!source.position) continue;
          pattern.positions.push_back(source.position);
          const CPdfiumRect box = PathBox(PathAt(source.position));
          // The first source sets the box outright; uniting it with the default box could stretch
          // the pattern to the origin and make it too high for OfferLine.
          if (first) {
            pattern.box = box;
            first = false;
          } else {
            pattern.box.Union(box);
          }
        }
      }
      for (const auto& direction : model->GetDirections()) {
        const bool parallel = AreDirectionsParallel(direction->vectors.xAxis, direction->vectors.advance);
        // Horizontal rulings go to directions that advance along the x axis, vertical ones to the
        // rest.
        if (parallel == horizontal) Offer(direction.get(), working, pattern);
      }
    }
  }
}

void CDecorationLineStage::Offer(CBaseLineDirection* direction, const CWorkingRuling& ruling, const Pattern& pattern) {
  const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
  const bool horizontal = AreDirectionsParallel(direction->vectors.xAxis, direction->vectors.advance);
  for (const auto& block : direction->blocks) {
    if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block.get());
    // A size of 0 makes RulingTolerance return its maximum. In build mode 2 a quarter of the first
    // line's largest font size is used instead, so 12-point text gives 3.
    float size = 0.0f;
    if (buildMode_ == 2 && !block->paragraphs.empty() && !block->paragraphs[0]->lines.empty()) {
      size = 0.25f * GetLineMaxFontSize(block->paragraphs[0]->lines[0].get());
    }
    CWorkingRuling clipped;
    if (!ClipRulingToBox(ruling, block->bounds, RulingTolerance(size), horizontal, &clipped)) continue;
    for (const auto& paragraph : block->paragraphs) {
      for (const auto& line : paragraph->lines) OfferLine(block.get(), line.get(), clipped, pattern, frame, horizontal);
    }
  }
}

void CDecorationLineStage::OfferLine(CBaseBlock* block, CEditLine* line, const CWorkingRuling& ruling,
                                     const Pattern& pattern, const CPdfiumMatrix& frame, bool horizontal) {
  float size = 0.0f;
  if (std::fabs(line->offsetToNext) > kAxisTolerance) {
    // The offset is negative when the next line lies below, so its negation is the gap between the
    // lines: -4 lets the ruling lie up to 4 under this line. Overlapping lines give a negative
    // size and thus the maximum tolerance.
    size = -line->offsetToNext;
  } else {
    float largest = 0.0f;
    for (const auto& item : line->items) largest = std::max(largest, item->GetMaxFontSize());
    size = 0.25f * largest;
  }
  const CPdfiumRect b = GetElementBounds(line);
  CWorkingRuling clipped;
  if (!ClipRulingToBox(ruling, b, RulingTolerance(size), horizontal, &clipped)) return;
  const float d = b.top - clipped.position;
  if (!(d >= 0.25f * Height(b)) || !(Height(pattern.box) <= 0.25f * Height(b))) return;
  for (PdfiumObjectPosition position : pattern.positions) {
    // A block counts once among the holders of each decoration object.
    if (!block->linePatterns.count(position)) AddLinePattern(block, position);
  }
  for (size_t i = line->items.size(); i-- > 0;) MarkRun(line, i, clipped, pattern, frame);
}

void CDecorationLineStage::MarkRun(CEditLine* line, size_t itemIndex, const CWorkingRuling& r, const Pattern& pattern,
                                   const CPdfiumMatrix& frame) {
  CTextRun* run = line->items[itemIndex].get();
  // Splitting needs a group to record into; this one is dropped on return, which keeps the splits
  // out of the undo history.
  CUndoGroup discarded;
  for (size_t k = 0; k < run->Segments().size(); ++k) {
    const CTextRunSegment& s = run->Segments()[k];
    const int32_t length = s.Length();
    if (length <= 0) continue;
    const CPdfiumRect box = GetSegmentBox(s, frame);
    // Half the mean character width, so e0 and e1 approximate the centres of the first and last
    // characters. Four characters from 0 to 40 give 5 and 35: a ruling from 4 to 36 covers the
    // segment whole, one starting at 36 misses it.
    const float hw = (box.right - box.left) / static_cast<float>(length) * 0.5f;
    const float e0 = box.left + hw;
    const float e1 = box.right - hw;
    if (r.start > e1 || r.end < e0) continue;
    const bool coversHead = r.start <= e0;
    const bool coversTail = r.end >= e1;
    size_t covered = k;
    if (!coversHead) {
      // Split where the ruling starts; the covered part comes second.
      const int32_t at = CharAtRulingEnd(s, frame, r.start, true);
      if (at > s.first && at <= s.LastIndex()) {
        if (run->SplitSegment(&discarded, line, static_cast<int32_t>(k), at)) covered = k + 1;
      }
    }
    if (!coversTail) {
      const CTextRunSegment& c = run->Segments()[covered];
      const int32_t at = CharAtRulingEnd(c, frame, r.end, false);
      if (at > c.first && at <= c.LastIndex()) run->SplitSegment(&discarded, line, static_cast<int32_t>(covered), at);
    }
    // Looked up again by index, because the splits above may have changed the segment list.
    CTextRunSegment& target = run->Segments()[covered];
    const CPdfiumRect targetBox = GetSegmentBox(target, frame);
    float thickness = 0.0f;
    for (PdfiumObjectPosition position : pattern.positions) {
      const CPdfiumPathObject* path = PathAt(position);
      if (!path) continue;
      const CPdfiumRect pathBox = PathBox(path);
      // The thickness comes from the first path that spans more than nine tenths of the covered
      // part; if none is that wide it stays 0.
      if (pathBox.right - pathBox.left > 0.9f * (targetBox.right - targetBox.left)) {
        thickness = PathThickness(*path);
        break;
      }
    }
    const float base = GetSegmentBaselineOffset(target, frame);
    const CLinePatternItem mark{1, thickness, r.position - base};
    if (base > r.position) {
      target.underline = mark;
    } else {
      target.strikeThrough = mark;
    }
    // Continues behind the covered part, so a tail that was split off is tested next as a segment
    // of its own.
    k = covered;
  }
}

}  // namespace textedit

#include "textedit/layout/engine/line_filling.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/char_box_cache.h"
#include "textedit/layout/base/char_classes.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/run_placement.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

namespace {

constexpr float kJustifiedSpaceLimit = 0.666666f;
constexpr float kWritingModeShift = 0.382f;

CPdfiumPoint Unit(const CPdfiumPoint& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0f ? CPdfiumPoint{v.x / length, v.y / length} : CPdfiumPoint{1.0f, 0.0f};
}

CPdfiumPoint AdvanceOf(const CEditLine* line) {
  const CBaseLineDirection* direction = line && line->paragraph ? line->paragraph->GetLineDirection() : nullptr;
  return Unit(direction ? direction->vectors.advance : CPdfiumPoint{1.0f, 0.0f});
}

// The advance turned a quarter turn in the frame (-90 degrees when
// `down`), tiny components cleared, back on the page.
CPdfiumPoint QuarterTurn(const CPdfiumPoint& advance, const CPdfiumMatrix& frame, bool down) {
  constexpr float c = -4.371139e-8f;
  const CPdfiumPoint v = frame.GetInverse().TransformVector(advance);
  CPdfiumPoint turned = down ? CPdfiumPoint{v.x * c + v.y, v.y * c - v.x} : CPdfiumPoint{v.x * c - v.y, v.y * c + v.x};
  if (std::fabs(turned.x) <= kAxisTolerance) turned.x = 0.0f;
  if (std::fabs(turned.y) <= kAxisTolerance) turned.y = 0.0f;
  return frame.TransformVector(turned);
}

bool IsVerticalRun(const CTextRun* run) {
  if (!run || !run->IsWord()) return false;
  const CTextRunSegment& last = run->Segments().back();
  return last.entry.object && last.entry.object->IsText() && IsVerticalCIDFont(last.entry.object->AsText()->GetFont());
}

// True for a word of one segment on the base line: a text object without
// rise that advances along `advance`.
bool IsSingleBaseLineWord(const CTextRun* item, const CPdfiumPoint& advance) {
  if (item->Segments().size() != 1) return false;
  const CTextRunSegment& first = item->Segments().front();
  return !(IsVerticalRun(item) || !first.entry.object || !first.entry.object->IsText() ||
           std::fabs(first.rise) > kAxisTolerance || !AreDirectionsSame(GetTextObjectDirection(first), advance));
}

// True for a word whose segments all lie on the base line: text objects
// without rise that advance along `advance`.
bool IsBaseLineWord(const CTextRun* item, const CPdfiumPoint& advance) {
  if (!item->IsWord() || IsVerticalRun(item)) return false;
  return std::all_of(item->Segments().begin(), item->Segments().end(), [&](const CTextRunSegment& segment) {
    return segment.entry.object && segment.entry.object->IsText() && std::fabs(segment.rise) <= kAxisTolerance &&
           AreDirectionsSame(GetTextObjectDirection(segment), advance);
  });
}

// The item's box in the frame: a space item by its point, a word by its
// glyph boxes.
CPdfiumRect FrameBox(const CTextRun* item, const CPdfiumMatrix& frame) {
  if (!item->IsWord()) {
    const CPdfiumPoint p = frame.Transform(item->GetStartPoint());
    return CPdfiumRect::FromLRTB(p.x, p.x, p.y, p.y);
  }
  return item->GetBounds(frame);
}

void MoveItems(CEditLine* from, uint32_t index, int64_t count, CEditLine* to, uint32_t at, CUndoGroup* group) {
  if (count <= 0) return;
  RecordCommand(group, std::make_unique<CMoveItemsCommand>(ModelReferenceOf(from), from, index, count, to, at));
}

// The line gap that the next line's start keeps below this line.
float LineGap(const CEditLine* line) {
  if (!IsLineValuePositive(line)) return line->offsetToNext;
  return IsLineValueNegative(line) ? 0.0f : -line->spaceBefore;
}

// Where item i goes after `previous`, the writing mode staying: after a
// space item by its width along the advance (kind 4 caps it), after a word
// at the point following it.
CPdfiumPoint PointAfter(const CEditLine* line, int32_t i, const CTextRun* previous) {
  const CPdfiumPoint advance = AdvanceOf(line);
  CPdfiumPoint point;
  if (!previous->IsWord()) {
    float width = previous->width;
    CEditParagraph* paragraph = line->paragraph;
    if (paragraph && paragraph->layoutKind == 4) {
      const CTextRun* before = i >= 2 ? line->items[static_cast<size_t>(i - 2)].get() : nullptr;
      const float space = before && before->IsWord() ? MeasureSpaceWidth(before->Segments().back().entry.object) : 0.0f;
      width = std::min(width, kJustifiedSpaceLimit * space);
    }
    point = previous->GetStartPoint() + CPdfiumPoint{advance.x * width, advance.y * width};
  } else {
    point = previous->GetEndPoint();
  }
  return point;
}

// Whether `item`, a word with the line's direction placed after the
// line's last item, would cross the extent: its box shifted by the move
// from its start to that point, less `back` along the line.
bool WouldOverflow(CEditLine* line, const CTextRun* item, const CPdfiumMatrix& frame, const CLineExtent& extent,
                   float back) {
  if (!item || !item->IsWord() || item->IsBlank() || line->items.empty()) return false;
  const CTextRunSegment& first = item->Segments().front();
  if (!first.entry.object || !first.entry.object->IsText()) return false;
  if (!AreDirectionsSame(GetTextObjectDirection(first), AdvanceOf(line))) return false;
  const int32_t last = static_cast<int32_t>(line->items.size()) - 1;
  if (IsVerticalRun(item) || IsVerticalRun(line->items[static_cast<size_t>(last)].get())) return false;
  const CPdfiumPoint to = frame.Transform(PointAfter(line, last + 1, line->items[static_cast<size_t>(last)].get()));
  const CPdfiumPoint from = frame.Transform(item->GetStartPoint());
  const CPdfiumRect box = FrameBox(item, frame);
  const float dx = to.x - back - from.x;
  return box.left + dx < extent.start - kAxisTolerance || box.right + dx > extent.end + kAxisTolerance;
}

bool CanBreakAt(const CEditLine* line, size_t k) {
  return CanBreakBetween(line->items[k - 1].get(), line->items[k].get());
}

// The frame box of the first word of `line` with the punctuation or other
// font that follows it without a break.
CPdfiumRect HeadWordBox(const CEditLine* line, const CPdfiumMatrix& frame) {
  CPdfiumRect box = FrameBox(line->items.front().get(), frame);
  for (size_t k = 1; k < line->items.size() && !CanBreakAt(line, k); ++k) {
    box.Union(FrameBox(line->items[k].get(), frame));
  }
  return box;
}

// WouldOverflow for the first word of `next` with the punctuation or other
// font that follows it without a break: the line cannot take the one
// without the other.
bool FirstWordOverflows(CEditLine* line, const CEditLine* next, const CPdfiumMatrix& frame, const CLineExtent& extent,
                        float back) {
  const CTextRun* head = next->items.front().get();
  if (WouldOverflow(line, head, frame, extent, back)) return true;
  if (!head || !head->IsWord() || head->IsBlank() || line->items.empty()) return false;
  const int32_t last = static_cast<int32_t>(line->items.size()) - 1;
  const CPdfiumPoint to = frame.Transform(PointAfter(line, last + 1, line->items[static_cast<size_t>(last)].get()));
  const float dx = to.x - back - frame.Transform(head->GetStartPoint()).x;
  return HeadWordBox(next, frame).right + dx > extent.end + kAxisTolerance;
}

}  // namespace

CPdfiumPoint GetItemLineStart(const CTextRun* item, const CPdfiumMatrix& frame, const CLineExtent& extent) {
  CPdfiumPoint origin = frame.Transform(item->GetStartPoint());
  origin.x = extent.start;
  CPdfiumPoint point = frame.GetInverse().Transform(origin);
  if (item->IsWord()) {
    const CTextRunSegment& first = item->Segments().front();
    const CTextObjectRef ref(first.entry.object);
    const CPdfiumRect box = GetCachedCharBox(first.entry.object, first.first, first.first, CPdfiumMatrix());
    const CPdfiumPoint at = ref.GetCharOrigin(first.first, first.first, false);
    if (box.left < at.x) {
      const CPdfiumPoint d = GetTextObjectMatrix(first).TransformVector({at.x - box.left, 0.0f});
      point = point + d;
    }
  }
  return point;
}

CPdfiumPoint GetNextItemPoint(const CEditLine* line, int32_t i, const CTextRun* previous) {
  const CPdfiumPoint advance = AdvanceOf(line);
  const CPdfiumPoint point = PointAfter(line, i, previous);
  const bool previousVertical = previous->IsWord() && IsVerticalRun(previous);
  const CTextRun* item = line->items[static_cast<size_t>(i)].get();
  const bool itemVertical = item->IsWord() && item->Segments().front().entry.object &&
                            item->Segments().front().entry.object->IsText() &&
                            IsVerticalCIDFont(item->Segments().front().entry.object->AsText()->GetFont());
  if (item->IsWord() ? itemVertical == previousVertical : !previousVertical) return point;
  // The writing mode changes between the two: shift across the line.
  const CTextRun* sized = item->IsWord() ? item : previous;
  if (!sized->IsWord()) return point;
  const CTextRunSegment& segment = item->IsWord() ? item->Segments().front() : previous->Segments().back();
  const CPdfiumMatrix frame = GetLineFrame(line);
  const CPdfiumPoint across = QuarterTurn(advance, frame, previousVertical);
  const CPdfiumMatrix m = GetTextObjectMatrix(segment);
  CPdfiumPoint inText = m.GetInverse().TransformVector(across);
  const CPdfiumPoint unit = Unit(inText);
  const float size = segment.entry.object && segment.entry.object->IsText()
                         ? segment.entry.object->AsText()->GetFontSize()
                         : 0.0f;
  inText = {unit.x * kWritingModeShift * size, unit.y * kWritingModeShift * size};
  return point + m.TransformVector(inText);
}

// Where filling starts a line: `shift` along the line past the start it
// computed, or (`keep`) right where the line's first word stands now.
struct AlignedStart {
  float shift = 0.0f;
  bool keep = false;
};

// How far along the line an end-aligned or centred line should start
// beyond `startX` (the frame x where filling puts its first word) so that
// it stands where its arrangement will put it inside `lineLeft` ..
// extent.end: the line's items laid out from its first word as filling
// lays them (each word keeps its width, each space item its width) and
// measured as the arrangement measures them. Filling the line there
// leaves nothing for the arrangement to move when the line still fits.
// No shift for other kinds, a line that does not fit, a line that starts with a
// space item, or items of another direction or writing mode, words of
// several segments or off the base line (filling may close their gaps).
AlignedStart AlignedStartShift(CEditLine* line, const CPdfiumMatrix& frame, const CLineExtent& extent,
                               float lineLeft, float startX) {
  const AlignedStart none;
  CEditParagraph* paragraph = line->paragraph;
  const uint32_t kind = paragraph ? paragraph->GetLayoutKind() : 0;
  if ((kind != 2 && kind != 3) || line->items.empty() || !line->items.front() || !line->items.front()->IsWord()) {
    return none;
  }
  const CPdfiumPoint advance = AdvanceOf(line);
  CScaleRecord scale;
  SeedLineScale(line, &scale);
  // Positions relative to the first word's start point.
  float pen = 0.0f;
  bool any = false;
  float left = 0.0f, right = 0.0f;
  for (const auto& owned : line->items) {
    const CTextRun* item = owned.get();
    if (!item) return none;
    if (!item->IsWord()) {
      pen += frame.TransformVector(CPdfiumPoint{advance.x * item->width, advance.y * item->width}).x;
      continue;
    }
    // One segment on the base line: filling puts it where the pen is, and
    // its end is the next pen.
    if (!IsSingleBaseLineWord(item, advance)) return none;
    const float at = frame.Transform(item->GetStartPoint()).x;
    if (!item->IsBlank()) {
      // Both measures: the filling's overflow test and the arrangement's.
      const CPdfiumRect bounds = FrameBox(item, frame);
      CPdfiumRect box = item->GetLineBox(frame, &scale);
      box.Normalize();
      const float l = std::min(bounds.left, box.left) - at + pen;
      const float r = std::max(bounds.right, box.right) - at + pen;
      left = any ? std::min(left, l) : l;
      right = any ? std::max(right, r) : r;
      any = true;
    }
    pen += frame.Transform(item->GetEndPoint()).x - at;
  }
  if (!any) return none;
  const float shift = kind == 2 ? extent.end - (startX + right)
                                : ((extent.end - lineLeft) - (right - left)) * 0.5f + lineLeft - (startX + left);
  // A line already standing there (as the arrangement leaves it) stays
  // exactly where it is, so that filling moves nothing; it must keep off
  // the end by a few rounding steps, or filling could find its last word
  // over it. Else the line goes a little further short of the end.
  const float margin = kLayoutMoveTolerance * 0.5f;
  const float current = frame.Transform(line->items.front()->GetStartPoint()).x - startX;
  if (shift > 0.0f && current >= 0.0f && std::fabs(current - shift) < kLayoutMoveTolerance &&
      startX + current + right <= extent.end - margin * 0.5f) {
    return {current, true};
  }
  if (!(shift > margin) || startX + right + shift > extent.end) return none;
  return {shift - margin, false};
}

// Whether a justified line (kind 4, with a line after it) stands where
// its arrangement puts it: its items laid out from its first word as
// filling lays them (each word keeps its width, each space item its
// width), spread as the arrangement spreads them over `lineLeft` ..
// extent.end, land within a rounding step of where each stands now.
// `back` then holds how far each item stands past where filling would put
// it, so that filling's wrapping decisions can be taken as if the line
// were packed. Words of several segments, off the base line, of
// another direction or writing mode, or a line starting with a space item
// are not taken.
struct JustifiedStand {
  bool keep = false;
  std::vector<float> back;
};

JustifiedStand JustifiedStandShift(CEditLine* line, const CPdfiumMatrix& frame, const CLineExtent& extent,
                                   float lineLeft, float startX, const CEditLine* next) {
  const JustifiedStand none;
  CEditParagraph* paragraph = line->paragraph;
  if (!paragraph || paragraph->GetLayoutKind() != 4 || !next || next->items.empty() || line->items.empty() ||
      !line->items.front() || !line->items.front()->IsWord() || line->items.front()->IsBlank()) {
    return none;
  }
  const CPdfiumPoint advance = AdvanceOf(line);
  CScaleRecord scale;
  SeedLineScale(line, &scale);
  const size_t n = line->items.size();
  // Per item, relative to the first item's start point as filling packs
  // them: its start and the left and right of the box the arrangement
  // measures (a space item's box is its point).
  std::vector<float> start(n), left(n), right(n), now(n);
  const float y0 = frame.Transform(line->items.front()->GetStartPoint()).y;
  float pen = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const CTextRun* item = line->items[i].get();
    if (!item) return none;
    const CPdfiumPoint at = frame.Transform(item->GetStartPoint());
    if (std::fabs(at.y - y0) > kAxisTolerance) return none;
    now[i] = at.x;
    // Filling's pen: after a space item by its (capped) width, after a
    // word at its end.
    if (i > 0) {
      const CTextRun* previous = line->items[i - 1].get();
      pen += frame.Transform(PointAfter(line, static_cast<int32_t>(i), previous)).x - now[i - 1];
    }
    start[i] = pen;
    if (!item->IsWord()) {
      left[i] = right[i] = pen;
      continue;
    }
    if (!IsSingleBaseLineWord(item, advance)) return none;
    CPdfiumRect box = item->GetLineBox(frame, &scale);
    box.Normalize();
    left[i] = box.left - at.x + pen;
    right[i] = box.right - at.x + pen;
  }
  // Trailing blank items do not count for the arrangement's extent; they
  // move with the last item that does.
  size_t counted = n;
  while (counted > 1 && line->items[counted - 1]->IsBlank()) --counted;
  float l = left[0], r = right[0];
  for (size_t i = 1; i < counted; ++i) {
    l = std::min(l, left[i]);
    r = std::max(r, right[i]);
  }
  float span = r - l;
  if (std::fabs(span) <= 1.1920929e-7f) span = 1.0f;
  const float width = extent.end - lineLeft;
  float running = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    // Where the arrangement puts the item's start, relative to where the
    // packed line's first word would start at `startX`.
    float dx = running;
    if (i < counted) {
      dx = width * (left[i] - l) / span + lineLeft - (startX + left[i]);
      running = dx;
    }
    if (std::fabs(startX + start[i] + dx - now[i]) >= kLayoutMoveTolerance) return none;
  }
  JustifiedStand stand;
  stand.keep = true;
  stand.back.resize(n);
  for (size_t i = 0; i < n; ++i) stand.back[i] = now[i] - (startX + start[i]);
  return stand;
}

bool StandsJustified(CEditLine* line, const CPdfiumMatrix& frame, float left, float right) {
  CEditParagraph* paragraph = line ? line->paragraph : nullptr;
  if (!paragraph || line->items.empty() || !line->items.front()) return false;
  const CEditLine* next = nullptr;
  for (size_t i = 0; i + 1 < paragraph->lines.size() && !next; ++i) {
    if (paragraph->lines[i].get() == line) next = paragraph->lines[i + 1].get();
  }
  const float startX = frame.Transform(line->items.front()->GetStartPoint()).x;
  return JustifiedStandShift(line, frame, CLineExtent{left, right}, left, startX, next).keep;
}

namespace {

// How far short of the measured limit a ragged measure ends.
constexpr float kRaggedMargin = 0.5f;
// The share of its gaps a justified line gives up to keep a longer word.
constexpr float kJustifiedShrinkLimit = 0.4f;
// A line fitted after an edit keeps each gap at least this share of a
// space, and condenses its words to no less than this scale.
constexpr float kFittedGapShare = 0.5f;
constexpr float kFittedScaleLimit = 0.88f;
// Scales closer than this share count as the same.
constexpr float kScaleTolerance = 1e-3f;

uint32_t EdgeChar(const CTextRun* run, bool last) {
  CPdfiumWideString text;
  run->GetText(&text);
  if (text.IsEmpty()) return 0;
  return static_cast<uint32_t>(text.c_str()[last ? text.GetLength() - 1 : 0]);
}

// Where item i overflows, the index the line breaks at: the start of the
// word that item belongs to; 0 when the line holds no break before it.
int32_t BreakBefore(const CEditLine* line, int32_t i) {
  while (i > 0 && !CanBreakAt(line, static_cast<size_t>(i))) --i;
  return i;
}

// The items from k on follow each other with the gaps they have.
void FollowOn(CEditLine* line, size_t k, CUndoGroup* group) {
  const CPdfiumPoint advance = AdvanceOf(line);
  for (size_t j = std::max<size_t>(k, 1); j < line->items.size(); ++j) {
    CTextRun* item = line->items[j].get();
    const CTextRun* previous = line->items[j - 1].get();
    if (!item || !previous) continue;
    const CPdfiumPoint to = previous->IsWord()
                                ? previous->GetEndPoint()
                                : previous->GetStartPoint() +
                                      CPdfiumPoint{advance.x * previous->width, advance.y * previous->width};
    const CPdfiumPoint from = item->GetStartPoint();
    if (to.x != from.x || to.y != from.y) {
      item->Transform(CPdfiumMatrix(1, 0, 0, 1, to.x - from.x, to.y - from.y), group, line, static_cast<int32_t>(j));
    }
  }
}

// The matrix that scales along the frame's x by `s` about page point `p`.
CPdfiumMatrix FrameScaleAbout(const CPdfiumMatrix& frame, const CPdfiumPoint& p, float s) {
  const CPdfiumPoint q = frame.Transform(p);
  return frame * CPdfiumMatrix(1, 0, 0, 1, -q.x, -q.y) * CPdfiumMatrix(s, 0, 0, 1, 0, 0) *
         CPdfiumMatrix(1, 0, 0, 1, q.x, q.y) * frame.GetInverse();
}

// The horizontal scale of a word's text (its first segment's text
// matrix, x unit over y unit); 0 when there is none.
float HorizontalScale(const CTextRun* item) {
  if (!item || !item->IsWord() || !item->Segments().front().entry.object) return 0.0f;
  const CPdfiumMatrix m = GetTextObjectMatrix(item->Segments().front());
  const float y = std::hypot(m.c, m.d);
  return y > 0.0f ? std::hypot(m.a, m.b) / y : 0.0f;
}

// The horizontal scale of the paragraph's text apart from `line` from
// item k on: its first word with ink before k, else the first of the
// paragraph's other lines.
float ReferenceScale(const CEditLine* line, int32_t k) {
  for (int32_t j = 0; j < k && static_cast<size_t>(j) < line->items.size(); ++j) {
    const CTextRun* item = line->items[static_cast<size_t>(j)].get();
    if (item && item->IsWord() && !item->IsBlank()) return HorizontalScale(item);
  }
  if (!line->paragraph) return 0.0f;
  for (const auto& other : line->paragraph->lines) {
    if (other.get() == line) continue;
    for (const auto& item : other->items) {
      if (item && item->IsWord() && !item->IsBlank()) return HorizontalScale(item.get());
    }
  }
  return 0.0f;
}

}  // namespace

void RelaxFittedLine(CEditLine* line, int32_t k, const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (!line || k < 0) return;
  auto model = ModelReferenceOf(line);
  for (size_t j = static_cast<size_t>(k); j < line->items.size(); ++j) {
    CTextRun* item = line->items[j].get();
    if (!item || !(item->fitted > 0.0f)) continue;
    if (item->IsWord()) {
      item->Transform(FrameScaleAbout(frame, item->GetStartPoint(), 1.0f / item->fitted), group, line,
                      static_cast<int32_t>(j));
    } else {
      RecordCommand(group, std::make_unique<CSetItemWidthCommand>(model, item, item->fitted));
    }
    RecordCommand(group, std::make_unique<CSetItemWidthCommand>(model, item, 0.0f, CSetItemWidthCommand::kFitted));
  }
  // A line fitted before the page was saved holds no records: words
  // condensed within the fitting's bound below the scale of the
  // paragraph's other words get that scale back, and gaps narrowed to
  // between half a space and a space get a space.
  const float reference = ReferenceScale(line, k);
  if (!(reference > 0.0f)) return;
  for (size_t j = static_cast<size_t>(k); j < line->items.size(); ++j) {
    CTextRun* item = line->items[j].get();
    if (!item) continue;
    if (item->IsWord()) {
      const float scale = HorizontalScale(item);
      const float least = (item->IsBlank() ? kFittedGapShare : kFittedScaleLimit) - kScaleTolerance;
      if (scale < reference * (1.0f - kScaleTolerance) && scale >= reference * least) {
        item->Transform(FrameScaleAbout(frame, item->GetStartPoint(), reference / scale), group, line,
                        static_cast<int32_t>(j));
      }
      continue;
    }
    const CTextRun* before = j > 0 ? line->items[j - 1].get() : nullptr;
    const CTextRun* after = j + 1 < line->items.size() ? line->items[j + 1].get() : nullptr;
    if (!before || !before->IsWord() || !after || !after->IsWord()) continue;
    const float space = MeasureSpaceWidth(before->Segments().back().entry.object);
    if (item->width < space - kAxisTolerance && item->width >= kFittedGapShare * space) {
      RecordCommand(group, std::make_unique<CSetItemWidthCommand>(model, item, space));
    }
  }
}

bool FitLineEnd(CEditLine* line, int32_t k, const CPdfiumMatrix& frame, float end, float room, CUndoGroup* group) {
  if (!line || k < 0 || static_cast<size_t>(k) >= line->items.size()) return false;
  const CPdfiumPoint advance = AdvanceOf(line);
  const size_t n = line->items.size();
  const size_t first = static_cast<size_t>(k);
  // The last item with ink; every item from k on a space item or a word
  // on the base line.
  size_t last = n;
  for (size_t j = first; j < n; ++j) {
    const CTextRun* item = line->items[j].get();
    if (!item) return false;
    if (!item->IsWord()) continue;
    if (!IsBaseLineWord(item, advance)) return false;
    if (!item->IsBlank()) last = j;
  }
  if (last == n) return false;
  const float right = FrameBox(line->items[last].get(), frame).right;
  if (right <= end + kAxisTolerance) return false;
  // Free room past the measure, up to the column's edge.
  if (right <= room + kAxisTolerance) return true;
  const float excess = right - std::max(end, room);
  // What the gaps after the first item can give, down to half a space:
  // a space item by its width, a word of blank characters by condensing
  // it; and the advance of the other words, which condense after that.
  std::vector<float> give(n, 0.0f);
  std::vector<float> length(n, 0.0f);
  float gaps = 0.0f;
  float words = 0.0f;
  for (size_t j = first; j <= last; ++j) {
    const CTextRun* item = line->items[j].get();
    if (item->IsWord()) {
      const float from = frame.Transform(item->GetStartPoint()).x;
      length[j] = (j == last ? right : frame.Transform(item->GetEndPoint()).x) - from;
      if (!item->IsBlank()) {
        words += length[j];
      } else if (length[j] > 0.0f) {
        give[j] = (1.0f - kFittedGapShare) * length[j];
      }
    } else {
      const CTextRun* before = j > first ? line->items[j - 1].get() : nullptr;
      if (!before || !before->IsWord()) continue;
      const float least = kFittedGapShare * MeasureSpaceWidth(before->Segments().back().entry.object);
      give[j] = std::max(0.0f, item->width - least);
    }
    gaps += give[j];
  }
  const float tightened = std::min(excess, gaps);
  const float rest = excess - tightened;
  float scale = 1.0f;
  if (rest > 0.0f) {
    if (!(words > rest)) return false;
    scale = 1.0f - rest / words;
    if (scale < kFittedScaleLimit) return false;
  }
  auto model = ModelReferenceOf(line);
  const float share = gaps > 0.0f ? tightened / gaps : 0.0f;
  for (size_t j = first; j <= last; ++j) {
    CTextRun* item = line->items[j].get();
    float factor = scale;
    if (!item->IsWord() || item->IsBlank()) {
      if (!(give[j] * share > 0.0f)) continue;
      if (!item->IsWord()) {
        RecordCommand(group,
                      std::make_unique<CSetItemWidthCommand>(model, item, item->width, CSetItemWidthCommand::kFitted));
        RecordCommand(group, std::make_unique<CSetItemWidthCommand>(model, item, item->width - give[j] * share));
        continue;
      }
      factor = 1.0f - give[j] * share / length[j];
    }
    if (!(factor < 1.0f)) continue;
    item->Transform(FrameScaleAbout(frame, item->GetStartPoint(), factor), group, line, static_cast<int32_t>(j));
    RecordCommand(group,
                  std::make_unique<CSetItemWidthCommand>(model, item, factor, CSetItemWidthCommand::kFitted));
  }
  FollowOn(line, first + 1, group);
  UpdateLineBounds(line, group);
  return true;
}

float RaggedMeasureEnd(const CEditParagraph* paragraph, const CPdfiumMatrix& frame, float end) {
  const auto& lines = paragraph->lines;
  float limit = 0.0f;
  bool found = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const CEditLine* line = lines[i].get();
    const CEditLine* next = lines[i + 1].get();
    if (line->items.empty() || next->items.empty()) continue;
    // The last word of the line and the gap it would have had.
    float lineEnd = 0.0f;
    bool ink = false;
    for (size_t k = line->items.size(); k-- > 0;) {
      const CTextRun* item = line->items[k].get();
      if (item && item->IsWord() && !item->IsBlank()) {
        lineEnd = FrameBox(item, frame).right;
        ink = true;
        break;
      }
    }
    float gap = 0.0f;
    for (const auto& item : next->items) {
      if (item && !item->IsWord()) {
        gap = item->width;
        break;
      }
    }
    // The first word of the next line, up to its first break.
    const CTextRun* head = next->items.front().get();
    if (!ink || !head || !head->IsWord()) continue;
    const CPdfiumRect word = HeadWordBox(next, frame);
    const float fits = lineEnd + gap + (word.right - word.left);
    limit = found ? std::min(limit, fits) : fits;
    found = true;
  }
  if (!found) return end;
  return std::max(end, limit - kRaggedMargin);
}

bool SpreadAfter(CEditLine* line, int32_t k, const CPdfiumMatrix& frame, float end, CUndoGroup* group) {
  if (!line || k < 0) return false;
  const size_t n = line->items.size();
  // The last item with ink, and the gaps between k and it.
  size_t last = n;
  for (size_t j = n; j-- > static_cast<size_t>(k) + 1;) {
    const CTextRun* item = line->items[j].get();
    if (item && item->IsWord() && !item->IsBlank()) {
      last = j;
      break;
    }
  }
  if (last == n) return false;
  std::vector<size_t> gaps;
  float room = 0.0f;
  for (size_t j = static_cast<size_t>(k) + 1; j < last; ++j) {
    const CTextRun* item = line->items[j].get();
    if (item && !item->IsWord()) {
      gaps.push_back(j);
      room += item->width;
    }
  }
  if (gaps.empty() || !(room > 0.0f)) return false;
  FollowOn(line, static_cast<size_t>(k), group);
  const float slack = end - FrameBox(line->items[last].get(), frame).right;
  if (-slack > kJustifiedShrinkLimit * room || slack > room) return false;
  const float share = slack / static_cast<float>(gaps.size());
  const CPdfiumMatrix inverse = frame.GetInverse();
  auto model = ModelReferenceOf(line);
  float shift = 0.0f;
  size_t g = 0;
  for (size_t j = static_cast<size_t>(k) + 1; j < n; ++j) {
    CTextRun* item = line->items[j].get();
    if (!item) continue;
    if (std::fabs(shift) > 0.0f) {
      const CPdfiumPoint v = inverse.TransformVector({shift, 0.0f});
      item->Transform(CPdfiumMatrix(1, 0, 0, 1, v.x, v.y), group, line, static_cast<int32_t>(j));
    }
    if (g < gaps.size() && gaps[g] == j) {
      RecordCommand(group, std::make_unique<CSetItemWidthCommand>(model, item, item->width + share));
      shift += share;
      ++g;
    }
  }
  UpdateLineBounds(line, group);
  return true;
}

bool FitsAfter(CEditLine* line, const CEditLine* next, const CPdfiumMatrix& frame, const CLineExtent& extent) {
  if (!line || !next || line->items.empty() || next->items.empty()) return false;
  const CTextRun* head = next->items.front().get();
  return head && head->IsWord() && !head->IsBlank() && !FirstWordOverflows(line, next, frame, extent, 0.0f);
}

bool CanBreakBetween(const CTextRun* previous, const CTextRun* item) {
  if (!previous || !item || !previous->IsWord() || !item->IsWord() || previous->IsBlank() || item->IsBlank()) {
    return true;
  }
  const uint32_t before = EdgeChar(previous, true);
  const uint32_t after = EdgeChar(item, false);
  return IsSpaceChar(before) || IsSpaceChar(after) || IsCjkChar(before) || IsCjkChar(after);
}

bool FillLine(CEditLine* line, int32_t* index, CUndoGroup* group, const CPdfiumMatrix& frame,
              const CLineExtent& extent, CEditLine* next, float firstIndent, float continuationIndent, bool pull,
              bool keep, bool* carried) {
  if (!line || !index) return true;
  if (line->items.empty() && (!next || next->items.empty())) return true;
  RemoveEmptyItems(line, group, index);
  int32_t k = std::max(*index, 0);
  if (pull && static_cast<size_t>(k) >= line->items.size() && next && !next->items.empty()) {
    if (carried) *carried = true;
    const uint32_t count = static_cast<uint32_t>(line->items.size());
    MoveItems(next, 0, static_cast<int64_t>(next->items.size()), line, count, group);
    k = static_cast<int32_t>(count);
  }
  const CPdfiumPoint advance = AdvanceOf(line);
  CLinePlacementState state;
  state.lineFrame = frame;
  state.group = group;
  state.line = line;
  const CPdfiumRect bounds = GetLineBoundsInFrame(line, frame);
  state.lineBox = CPdfiumRect::FromLRTB(extent.start, extent.end, bounds.top, bounds.bottom);
  // A justified line already spread as its arrangement spreads it keeps
  // its items where they stand; its wrapping is decided as if packed, and
  // anything that would change it (a word over the end, a word pulled
  // from the next line) fills the line afresh.
  JustifiedStand stand;
  if (keep && !line->items.empty() && line->items.front()) {
    const CPdfiumPoint start = GetItemLineStart(line->items.front().get(), frame, extent) +
                               CPdfiumPoint{advance.x * firstIndent, advance.y * firstIndent};
    stand = JustifiedStandShift(line, frame, extent, extent.start + firstIndent, frame.Transform(start).x, next);
  }
  const int32_t from = k;
  int32_t i = k;
  bool overflow = false;
  while (!overflow) {
    bool again = false;
    for (; static_cast<size_t>(i) < line->items.size(); ++i) {
      CTextRun* item = line->items[static_cast<size_t>(i)].get();
      if (stand.keep) {
        PlaceRunOnLine(&state, item, item->GetStartPoint(), i == 0);
      } else if (i == 0) {
        CPdfiumPoint start = GetItemLineStart(item, frame, extent) +
                             CPdfiumPoint{advance.x * firstIndent, advance.y * firstIndent};
        if (!overflow) {
          const AlignedStart aligned =
              AlignedStartShift(line, frame, extent, extent.start + firstIndent, frame.Transform(start).x);
          start = aligned.keep ? item->GetStartPoint()
                               : start + CPdfiumPoint{advance.x * aligned.shift, advance.y * aligned.shift};
        }
        PlaceRunOnLine(&state, item, start, true);
      } else {
        PlaceRunOnLine(&state, item, GetNextItemPoint(line, i, line->items[static_cast<size_t>(i - 1)].get()), false);
      }
      CPdfiumRect box = FrameBox(item, frame);
      if (stand.keep) {
        const float back = stand.back[static_cast<size_t>(i)];
        box = CPdfiumRect::FromLRTB(box.left - back, box.right - back, box.top, box.bottom);
      }
      if (!item->IsBlank() && (box.left < extent.start - kAxisTolerance || box.right > extent.end + kAxisTolerance) &&
          next && i > 0 && BreakBefore(line, i) > 0) {
        if (stand.keep) {
          again = true;
          break;
        }
        // The whole word goes, with the punctuation or other font that
        // follows it without a gap.
        i = BreakBefore(line, i);
        const int64_t count = static_cast<int64_t>(line->items.size()) - i;
        const size_t waiting = next->items.size();
        if (carried) *carried = true;
        MoveItems(line, static_cast<uint32_t>(i), count, next, 0, group);
        CTextRun* moved = next->items.front().get();
        const float size = moved->GetMaxFontSize();
        const float drop = size - LineGap(line);
        const CPdfiumPoint down = QuarterTurn(advance, frame, true);
        CPdfiumPoint start = GetItemLineStart(moved, frame, extent) +
                             CPdfiumPoint{advance.x * continuationIndent, advance.y * continuationIndent} +
                             CPdfiumPoint{down.x * drop, down.y * drop};
        // A next line that already holds words keeps its base line: the
        // carried words join it there rather than a font size below this
        // line, which the stacking would move the whole line back from.
        const CTextRun* kept = waiting > 0 ? next->items[static_cast<size_t>(count)].get() : nullptr;
        if (kept && kept->IsWord() && !kept->IsBlank() && std::fabs(kept->Segments().front().rise) <= kAxisTolerance) {
          CPdfiumPoint inFrame = frame.Transform(start);
          inFrame.y = frame.Transform(kept->GetStartPoint()).y;
          start = frame.GetInverse().Transform(inFrame);
        }
        CLinePlacementState nextState;
        nextState.lineFrame = frame;
        nextState.group = group;
        nextState.line = next;
        nextState.lineBox = state.lineBox;
        PlaceRunOnLine(&nextState, moved, start, true);
        overflow = true;
        break;
      }
    }
    if (again) {
      stand.keep = false;
      i = from;
      continue;
    }
    if (overflow || !pull || !next || next->items.empty()) break;
    const uint32_t count = static_cast<uint32_t>(line->items.size());
    // When the next line's first word would not fit after this line's
    // last item, pulling it would only carry it back: the break stands and
    // the next line keeps its place.
    if (count > 0 && FirstWordOverflows(line, next, frame, extent, stand.keep ? stand.back.back() : 0.0f)) {
      i = static_cast<int32_t>(count);
      break;
    }
    if (stand.keep) {
      stand.keep = false;
      i = from;
      continue;
    }
    if (carried) *carried = true;
    MoveItems(next, 0, static_cast<int64_t>(next->items.size()), line, count, group);
    i = static_cast<int32_t>(count);
  }
  UpdateLineBounds(line, group);
  *index = i;
  return !next || next->items.empty();
}

}  // namespace textedit

/*
 * Computes the box a text line covers in the frame of its paragraph's direction and keeps it in
 * the line's `bounds` for as long as that box is valid. A measure goes by the line's items, and by
 * its text-object entries only when the caller allows it and there are no items. Changes to
 * spacing, owner, bounds and position are recorded in an undo group as commands. Walks that may
 * delete go from the last item to the first, so that the indices still to be visited stay right.
 * The item list also tells how many characters a gap counts as and where each one starts.
 */
#include "textedit/layout/engine/line_layout.h"

#include <algorithm>
#include <cmath>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {

namespace {

// Fallbacks for a line from which GetLineModel gets no page model.
constexpr float kDefaultVerticalDescent = 0.5f;
constexpr float kDefaultHorizontalDescent = 0.12f;

void Grow(CPdfiumRect* box, const CPdfiumPoint& p) { box->Union(CPdfiumRect::FromLRBT(p.x, p.x, p.y, p.y)); }

// One record serves a whole measure: the callers seed it once, before the first item or entry, and
// then hand the same record to each of them.
void SeedScale(const CEditLine* line, CScaleRecord* scale) {
  const CTextEditPage* model = GetLineModel(line);
  const float dv = model ? model->GetVerticalDescent() : kDefaultVerticalDescent;
  const float dh = model ? model->GetHorizontalDescent() : kDefaultHorizontalDescent;
  InitCachedScaleRecord(scale, IsLineVertical(line), dv, dh);
}

// Rules 1 and 2: the union over the counted items, from the last counted
// one back to the first.
CPdfiumRect MeasureItems(CEditLine* line, const CPdfiumMatrix& m) {
  // Blanks at the end of the line add nothing to its box, but the first item counts even when it
  // is blank: a word and two blanks give end = 1, and so does a line of two blanks.
  size_t end = line->items.size();
  while (end > 1 && line->items[end - 1]->IsBlank()) --end;
  if (end == 1 && line->items.size() > 1 && line->items[0]->IsBlank()) end = 1;
  CScaleRecord scale;
  // A line without a paragraph has no direction or model to seed the scale from, so its items give
  // their plain bounds instead of their line boxes.
  const bool owned = line->paragraph != nullptr;
  if (owned) SeedScale(line, &scale);
  CPdfiumRect box;
  for (size_t i = end; i-- > 0;) {
    const CTextRun& item = *line->items[i];
    const CPdfiumRect one = owned ? item.GetLineBox(m, &scale) : item.GetBounds(m);
    // The last counted item sets the box outright; uniting it with the default box could pull in a
    // place where no item stands.
    if (i + 1 == end) {
      box = one;
    } else {
      box.Union(one);
    }
  }
  return box;
}

// Rules 3 and 4: the union over the text-object entries.
CPdfiumRect MeasureEntries(CEditLine* line, const CPdfiumMatrix& m) {
  CScaleRecord scale;
  const bool owned = line->paragraph != nullptr;
  if (owned) SeedScale(line, &scale);
  CPdfiumRect result;
  bool first = true;
  for (const CTextObjectEntry& entry : line->entries) {
    const CPdfiumMatrix full = GetEntryTextMatrix(entry) * m;
    CPdfiumRect b = GetEntryCharsBox(entry, full);
    if (owned) {
      // An entry whose box is empty or has crossed edges gets a square of the effective font size,
      // grown from its left and bottom edges: at size 12, a box with left = right = 40 becomes 40
      // to 52 wide and 12 high.
      if (b.left >= b.right || b.bottom >= b.top) {
        const float s = CTextObjectRef(entry.object).GetEffectiveFontSize();
        b.right = b.left + s;
        b.top = b.bottom + s;
      }
      const CPdfiumTextObject* text = EntryTextObject(entry);
      if (text) {
        // The two extent points at the first character's origin are added as well, so the line's
        // box reaches them even where the characters' own box is smaller.
        const CPdfiumPoint origin = CTextObjectRef(entry.object).GetCharOriginOnPage(0, CPdfiumMatrix(), -1);
        CPdfiumPoint down, up;
        GetCharExtentPointsCached(&scale, text->GetFont(), full, origin, &down, &up, text->GetFontSize(), 1.0f);
        Grow(&b, down);
        Grow(&b, up);
      }
    } else if (static_cast<double>(b.right) - b.left < 0.01 || static_cast<double>(b.top) - b.bottom < 0.01) {
      // A character box under 0.01 in width or height, say 0.005 wide, is replaced by the object's
      // bounds. These still have to be mapped by `m`, which `full` already included for the
      // character box.
      b = m.TransformRect(GetEntryObjectBounds(entry));
    }
    if (first) {
      result = b;
      first = false;
    } else {
      result.Union(b);
    }
  }
  return result;
}

}  // namespace

// Plain for small sums: 7 over 2 gives 3. A sum with its top bit set is not averaged as a signed
// number: 0xFFFFFFFD (-3) over 2 becomes 0x7FFFFFFFFFFFFFFE, whose low half reads as -2, not -1.
int32_t TruncatingMean(uint32_t sum, size_t count) {
  if (count == 0) return 0;
  const uint64_t extended = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(sum)));
  return static_cast<int32_t>(static_cast<uint32_t>(extended / static_cast<uint64_t>(count)));
}

CPdfiumRect MeasureLineBounds(CEditLine* line, const CPdfiumMatrix& m, bool useEntries) {
  if (!line->items.empty()) return MeasureItems(line, m);
  if (useEntries && !line->entries.empty()) return MeasureEntries(line, m);
  return CPdfiumRect();
}

// The cache does not record which matrix it was measured under, so a valid box is returned
// whatever `m` is. It is the same cache GetElementBounds fills in the line's own frame, so `m`
// should be that frame.
CPdfiumRect GetLineBoundsInFrame(CEditLine* line, const CPdfiumMatrix& m) {
  if (IsRectValid(line->bounds)) return line->bounds;
  line->bounds = MeasureLineBounds(line, m, true);
  return line->bounds;
}

CPdfiumMatrix GetLineFrame(const CEditLine* line) {
  const CBaseLineDirection* direction = line->paragraph ? line->paragraph->GetLineDirection() : nullptr;
  return direction ? MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
}

CPdfiumRect GetElementBounds(CEditLine* line) {
  if (IsRectValid(line->bounds)) return line->bounds;
  line->bounds = ComputeLineBounds(line);
  return line->bounds;
}

CPdfiumRect ComputeLineBounds(CEditLine* line) { return MeasureLineBounds(line, GetLineFrame(line), false); }

// Entries come before items here, the reverse of the order used for measuring, and only the first
// one is asked.
float GetLineCharPitch(const CEditLine* line) {
  if (!line->entries.empty()) return GetEntryCharPitch(line->entries[0]);
  if (!line->items.empty()) return line->items[0]->GetCharPitch();
  return 0.0f;
}

// Without items the height of the cached bounds stands in for the size; nothing is measured here,
// so it is only as good as the cache.
float GetLineMaxFontSize(const CEditLine* line) {
  if (line->items.empty()) return RectHeight(line->bounds);
  float size = 0.0f;
  for (const auto& item : line->items) size = std::max(size, item->GetMaxFontSize());
  return size;
}

// A mean of means, so each item weighs the same however many segments it has: orders {2, 4} and
// {9} give 3 and 9, hence 6, where a mean over all segments would give 5.
int32_t GetLineOrderValue(const CEditLine* line) {
  uint32_t sum = 0;
  for (const auto& item : line->items) {
    uint32_t itemSum = 0;
    for (const CTextRunSegment& s : item->Segments()) itemSum += s.entry.order;
    sum += static_cast<uint32_t>(TruncatingMean(itemSum, item->Segments().size()));
  }
  return TruncatingMean(sum, line->items.size());
}

bool IsLineBoundsStale(const CEditLine* line) {
  if (line->items.empty()) return false;
  return !RectContainsNormalized(line->bounds, line->items[0]->GetPageBox());
}

bool IsLineValueNegative(const CEditLine* line) { return line->spaceBefore < 0.0f; }

bool IsLineValuePositive(const CEditLine* line) { return line->offsetToNext > 0.0f; }

CTextEditPage* GetLineModel(const CEditLine* line) { return line ? GetParagraphModel(line->paragraph) : nullptr; }

CPdfiumPageObjects* GetLineModelPage(const CEditLine* line) {
  const CTextEditPage* model = GetLineModel(line);
  return model ? model->GetPage() : nullptr;
}

bool IsLineVertical(const CEditLine* line) { return line && line->paragraph && line->paragraph->IsVertical(); }

void SetLineSpacing(CEditLine* line, CUndoGroup* group, float spaceBefore, float offsetToNext) {
  // The two values are separate commands in the group, both holding the same model reference.
  auto model = TakeModelReference(GetLineModel(line));
  RecordCommand(group, std::make_unique<CSetLineSpacingCommand>(model, line, CSetLineSpacingCommand::kSpaceBefore,
                                                                spaceBefore));
  RecordCommand(group, std::make_unique<CSetLineSpacingCommand>(model, line, CSetLineSpacingCommand::kOffsetToNext,
                                                                offsetToNext));
}

void SetLineOwner(CEditLine* line, CEditParagraph* paragraph, CUndoGroup* group) {
  // The model is looked up through the owner the line still has, before the command that replaces
  // it is recorded.
  RecordCommand(group,
                std::make_unique<CSetLineOwnerCommand>(TakeModelReference(GetLineModel(line)), line, paragraph));
}

void UpdateLineBounds(CEditLine* line, CUndoGroup* group) {
  // Measured afresh, past the cache, and compared exactly below, so even a tiny rounding
  // difference is recorded as a change.
  const CPdfiumRect box = ComputeLineBounds(line);
  // Bounds that are already the line's stay unrecorded.
  const CPdfiumRect& b = line->bounds;
  if (b.left == box.left && b.right == box.right && b.bottom == box.bottom && b.top == box.top) return;
  RecordCommand(group, std::make_unique<CSetLineBoundsCommand>(TakeModelReference(GetLineModel(line)), line, box));
}

// The two matrices must describe the same move: the runs live in page space and take `pageMatrix`,
// while the bounds live in the line's frame and take `frameMatrix`.
void TransformLineRuns(CEditLine* line, const CPdfiumMatrix& pageMatrix, const CPdfiumMatrix& frameMatrix,
                       CUndoGroup* group) {
  for (size_t i = 0; i < line->items.size(); ++i) {
    line->items[i]->Transform(pageMatrix, group, line, static_cast<int32_t>(i));
  }
  const CPdfiumRect current = IsRectValid(line->bounds) ? line->bounds : ComputeLineBounds(line);
  RecordCommand(group, std::make_unique<CSetLineBoundsCommand>(TakeModelReference(GetLineModel(line)), line,
                                                               frameMatrix.TransformRect(current)));
}

void TransformLine(CEditLine* line, const CPdfiumMatrix& pageMatrix, CUndoGroup* group) {
  const CBaseLineDirection* direction = line->paragraph ? line->paragraph->GetLineDirection() : nullptr;
  CDirectionVectors vectors = direction ? direction->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}};
  const CPdfiumMatrix frame = MakeDirectionTransform(vectors);
  // Only the local copy of the vectors is turned, the paragraph's direction stays as it is. The
  // bounds are then carried from the old frame into the one that belongs to the turned vectors.
  TransformDirectionVectors(&vectors, pageMatrix);
  const CPdfiumMatrix moved = MakeDirectionTransform(vectors);
  TransformLineRuns(line, pageMatrix, RebaseTransform(frame, pageMatrix, moved), group);
}

void DeleteLineItems(CEditLine* line, CUndoGroup* group) {
  for (size_t i = line->items.size(); i-- > 0;) {
    // The size is checked again because a removal that takes more than one item would leave `i`
    // past the end.
    if (i < line->items.size()) RemoveRunElement(line->items[i].get(), group, line, static_cast<int32_t>(i));
  }
}

void ForEachRunInRange(CEditLine* line, CUndoGroup* group, uint32_t firstItem, int32_t firstChar, uint32_t lastItem,
                       int32_t lastChar, const RunOperation& operation) {
  const size_t n = line->items.size();
  if (n == 0) return;
  // Signed 64-bit indices hold any 32-bit item number and let the walk count down without
  // wrapping.
  const int64_t l = lastItem == 0xFFFFFFFFu ? static_cast<int64_t>(n) - 1 : static_cast<int64_t>(lastItem);
  const int64_t f = firstItem;
  // A range that ends past the last item or runs backwards is ignored as a whole, not clamped.
  if (l >= static_cast<int64_t>(n) || f > l) return;
  auto call = [&](int64_t index, int32_t first, int32_t last) {
    // The operation may remove items, so the index is checked against the list as it is now.
    if (index < static_cast<int64_t>(line->items.size())) {
      operation(line->items[static_cast<size_t>(index)].get(), first, last, group, line, static_cast<int32_t>(index));
    }
  };
  if (l == f) {
    call(f, firstChar, lastChar);
    return;
  }
  // Items 2 to 4 are visited as 4 from character 0 to lastChar, 3 in full, then 2 from firstChar
  // to its end (-1).
  call(l, 0, lastChar);
  for (int64_t i = l - 1; i > f; --i) call(i, 0, -1);
  call(f, firstChar, -1);
}

void ApplyRunOperation(CEditLine* line, CUndoGroup* group, uint32_t firstItem, int32_t firstChar,
                       uint32_t lastItem, int32_t lastChar) {
  ForEachRunInRange(line, group, firstItem, firstChar, lastItem, lastChar,
                    [](CTextRun* run, int32_t first, int32_t last, CUndoGroup* g, CEditLine* l, int32_t index) {
                      run->DeleteRange(first, last, g, l, index);
                    });
}

const CTextRun* FindNeighbourRun(const CEditLine* line, int32_t itemIndex, bool* before, int32_t* neighbourIndex) {
  const int32_t n = static_cast<int32_t>(line->items.size());
  // A word before the item wins over one after it even when the latter is closer. An index past
  // the end starts from the last item, and a negative one skips this loop and searches forward
  // from item 0.
  for (int32_t i = std::min(itemIndex, n) - 1; i >= 0; --i) {
    const CTextRun* run = line->items[static_cast<size_t>(i)].get();
    if (run->IsWord() && run->GetCharCount() > 0) {
      if (before) *before = true;
      if (neighbourIndex) *neighbourIndex = i;
      return run;
    }
  }
  for (int32_t i = std::max(itemIndex + 1, 0); i < n; ++i) {
    const CTextRun* run = line->items[static_cast<size_t>(i)].get();
    if (run->IsWord() && run->GetCharCount() > 0) {
      if (before) *before = false;
      if (neighbourIndex) *neighbourIndex = i;
      return run;
    }
  }
  // Index 0 is also written when nothing is found, so only the null result tells the two cases
  // apart.
  if (before) *before = false;
  if (neighbourIndex) *neighbourIndex = 0;
  return nullptr;
}

int32_t GetNonTextItemCharCount(const CEditLine* line, const CTextRun* item, int32_t itemIndex) {
  if (!item || item->IsWord()) return 0;
  bool before = false;
  const CTextRun* neighbour = FindNeighbourRun(line, itemIndex, &before, nullptr);
  // Justifying stretches gaps, so their width no longer tells how many spaces they stand for; such
  // a gap counts as one character.
  if (!neighbour || (line->paragraph && line->paragraph->layoutKind == 4)) return 1;
  return static_cast<int32_t>(item->GetGapCharCount(neighbour, false, before));
}

CPdfiumPoint GetSpaceCharPoint(const CEditLine* line, const CTextRun* item, int32_t count, int32_t index) {
  const CPdfiumPoint origin = item->GetStartPoint();
  // Also keeps the division by `count` below from meeting zero.
  if (count <= 0) return origin;
  const CBaseLineDirection* direction = line->paragraph ? line->paragraph->GetLineDirection() : nullptr;
  CPdfiumPoint v = direction ? direction->vectors.advance : CPdfiumPoint(1, 0);
  const float length = std::hypot(v.x, v.y);
  // Scaled to unit length so that the step is measured in the item's width alone. With width 12,
  // count 3, index 2 and advance (3, 4), the step is 8 and the point moves by (4.8, 6.4); index =
  // count gives the item's end.
  if (length > 0) v = CPdfiumPoint(v.x / length, v.y / length);
  const float step = static_cast<float>(index) * (item->width / static_cast<float>(count));
  return CPdfiumPoint(origin.x + v.x * step, origin.y + v.y * step);
}

void SeedLineScale(const CEditLine* line, CScaleRecord* scale) { SeedScale(line, scale); }

}  // namespace textedit

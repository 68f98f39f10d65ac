/*
 * Moves a line's items into a target box and cuts a line in two. ArrangeLine measures the items in
 * the frame first, works out one placement per item and only then transforms them, so no
 * measurement sees a half-moved line. SplitLine first makes the cut fall between two items, then
 * inserts the new line, moves the items behind the cut into it and adds anchor runs. The undo
 * group is passed through both, and the order of the steps matters because the calls address items
 * by index.
 */
#include "textedit/layout/engine/line_arrangement.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pdf/page/pdfium_page_object.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_filling.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/text_position.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

namespace {

// A move of dx along the frame's x axis, in page space.
CPdfiumMatrix Shift(const CPdfiumMatrix& frame, float dx) {
  // A move below the tolerance becomes the identity, which ArrangeLine skips, so tiny corrections
  // neither touch the item nor reach the undo group.
  if (std::fabs(dx) < kLayoutMoveTolerance) return CPdfiumMatrix();
  const CPdfiumPoint v = frame.GetInverse().TransformVector({dx, 0.0f});
  return CPdfiumMatrix(1, 0, 0, 1, v.x, v.y);
}

// Orders the edges so that left is not above right and bottom not above top, whichever way the
// frame flips the box.
CPdfiumRect Normalized(const CPdfiumRect& r) {
  return CPdfiumRect::FromLRTB(std::min(r.left, r.right), std::max(r.left, r.right), std::max(r.top, r.bottom),
                               std::min(r.top, r.bottom));
}

// The item's box in the frame as the line's measures take it: a word's
// glyph boxes grown by its font's ascent and descent at its origin, so
// that a word starts at its origin unless its first glyph reaches left of
// it (as line filling places it); a space item by its point.
CPdfiumRect FrameBox(const CTextRun* item, const CPdfiumMatrix& frame, CScaleRecord* scale) {
  if (!item->IsWord()) {
    const CPdfiumPoint p = frame.Transform(item->GetStartPoint());
    return CPdfiumRect::FromLRTB(p.x, p.x, p.y, p.y);
  }
  return Normalized(item->GetLineBox(frame, scale));
}

// Exact comparison is enough: an unmoved item keeps the default matrix, which is never the result
// of a calculation.
bool IsIdentity(const CPdfiumMatrix& m) { return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.e == 0 && m.f == 0; }

bool HasWord(const CEditLine* line) {
  for (const auto& item : line->items) {
    if (item && item->IsWord() && item->GetCharCount() > 0) return true;
  }
  return false;
}

}  // namespace

void ArrangeLine(CEditLine* line, const CPdfiumMatrix& frame, uint32_t kind, const CPdfiumRect& target,
                 CUndoGroup* group) {
  if (!line || line->items.empty() || !line->paragraph || !line->paragraph->GetLineDirection()) return;
  const size_t n = line->items.size();
  // Trailing null or blank items do not count; at least the first does.
  std::vector<bool> counts(n, true);
  // Walks back to the last item with content. For word, space, word, space only the final space is
  // left out; the space between the words still counts.
  for (size_t i = n; i-- > 0;) {
    if (line->items[i] && !line->items[i]->IsBlank()) break;
    counts[i] = false;
  }
  if (std::none_of(counts.begin(), counts.end(), [](bool b) { return b; })) counts[0] = true;
  CScaleRecord scale;
  SeedLineScale(line, &scale);
  bool any = false;
  CPdfiumRect extent;
  // Each counted item's box, measured once for the extent and the spread.
  std::vector<CPdfiumRect> boxes(n);
  for (size_t i = 0; i < n; ++i) {
    if (!counts[i] || !line->items[i]) continue;
    const CPdfiumRect b = FrameBox(line->items[i].get(), frame, &scale);
    boxes[i] = b;
    if (!any) {
      extent = b;
      any = true;
    } else {
      extent = CPdfiumRect::FromLRTB(std::min(extent.left, b.left), std::max(extent.right, b.right),
                                     std::max(extent.top, b.top), std::min(extent.bottom, b.bottom));
    }
  }
  std::vector<CPdfiumMatrix> placements(n);
  // Every item gets the same move, trailing blanks included, so the spacing inside the line is
  // kept.
  auto everyItem = [&](float dx) { std::fill(placements.begin(), placements.end(), Shift(frame, dx)); };
  switch (kind) {
    case 1:
      everyItem(target.left - extent.left);
      break;
    case 2:
      everyItem(target.right - extent.right);
      break;
    case 3: {
      const CPdfiumRect t = Normalized(target);
      // With a target from 100 to 300 and content from 40 to 100, x is (200 - 60) / 2 + 100 = 170,
      // a move of 130.
      const float x = ((t.right - t.left) - (extent.right - extent.left)) * 0.5f + t.left;
      everyItem(x - extent.left);
      break;
    }
    // Only item starts are mapped, so the last item's end can fall short of the target. Spreading
    // the result again would therefore move the items further, which is why a line that already
    // stands spread is left alone.
    case 4: {
      // A line already spread as this spreads its packed items stays.
      if (StandsJustified(line, frame, target.left, target.right)) break;
      float span = extent.right - extent.left;
      // Keeps the division below defined when all the counted items lie at one point.
      if (std::fabs(span) <= 1.1920929e-7f) span = 1.0f;
      CPdfiumMatrix running;
      for (size_t i = 0; i < n; ++i) {
        if (!line->items[i]) continue;
        if (!counts[i]) {
          // Trailing blanks take the move of the last counted item and so stay attached to it.
          placements[i] = running;
          continue;
        }
        const CPdfiumRect& b = boxes[i];
        // With a target from 0 to 200 and content from 0 to 100, an item starting at 40 gets dx =
        // 200 * 40 / 100 + 0 - 40 = 40 and starts at 80. Its own width does not change.
        const float dx = (target.right - target.left) * (b.left - extent.left) / span + target.left - b.left;
        placements[i] = Shift(frame, dx);
        running = placements[i];
      }
      break;
    }
    default:
      break;
  }
  for (size_t i = 0; i < n; ++i) {
    if (line->items[i] && !IsIdentity(placements[i])) {
      line->items[i]->Transform(placements[i], group, line, static_cast<int32_t>(i));
    }
  }
  UpdateLineBounds(line, group);
}

CEditLine* SplitLine(CEditLine* line, int32_t itemIndex, int32_t charIndex, int32_t lineIndex, CUndoGroup* group) {
  CEditParagraph* paragraph = line ? line->paragraph : nullptr;
  // The line must really stand at lineIndex, because the new line is inserted by that index. An
  // itemIndex equal to the item count is allowed and means the end of the line.
  if (!paragraph || lineIndex < 0 || static_cast<size_t>(lineIndex) >= paragraph->lines.size() ||
      paragraph->lines[static_cast<size_t>(lineIndex)].get() != line || itemIndex < 0 ||
      static_cast<size_t>(itemIndex) > line->items.size()) {
    return nullptr;
  }
  auto made = std::make_unique<CEditLine>(paragraph);
  made->spaceBefore = line->spaceBefore;
  made->offsetToNext = line->offsetToNext;
  // Kept because ownership of the line passes to the insert command below.
  CEditLine* next = made.get();

  int32_t split = 0;
  // Position 0, 0 needs no cut: split stays 0 and all the items move.
  if ((itemIndex != 0 || charIndex != 0) && static_cast<size_t>(itemIndex) < line->items.size()) {
    CTextRun* word = line->items[static_cast<size_t>(itemIndex)].get();
    int32_t s = -1, length = 0;
    const int32_t o = word->IsWord() ? word->GetSegment(charIndex, nullptr, &s, &length) : -1;
    if (o > 0 && o < length - 1) {
      // The cut falls inside a segment, so the segment is divided there, and s then names the part
      // that begins at the cut.
      word->SplitSegment(group, line, s, word->Segments()[static_cast<size_t>(s)].first + o);
      ++s;
    }
    if (s >= 0 && static_cast<size_t>(s) < word->Segments().size() &&
        word->Segments()[static_cast<size_t>(s)].first > 0) {
      SplitSegmentObject(line, group, itemIndex, s, false, 0, -1, false);
    }
    const int32_t count = word->IsWord() ? word->GetCharCount() : 0;
    // For a word of 5 characters at item 2, charIndex 3 cuts it and split is 3, charIndex 0 moves
    // it whole with split 2, and charIndex 5 leaves it behind with split 3. A space item has count
    // 0 and moves.
    if (charIndex > 0 && charIndex < count) {
      SplitWordAt(line, group, itemIndex, charIndex);
      split = itemIndex + 1;
    } else {
      split = itemIndex + ((count > 0 && charIndex >= count) ? 1 : 0);
    }
  } else if (static_cast<size_t>(itemIndex) >= line->items.size()) {
    split = static_cast<int32_t>(line->items.size());
  }
  if (static_cast<size_t>(split) < line->items.size()) {
    CTextRun* first = line->items[static_cast<size_t>(split)].get();
    if (first->IsWord() && first->Segments().front().first > 0) {
      SplitSegmentObject(line, group, split, 0, false, 0, -1, false);
    }
  }
  // The insertion is recorded before the move, which needs the new line as its destination.
  RecordCommand(group, std::make_unique<CInsertLineCommand>(paragraph, std::move(made),
                                                            static_cast<uint32_t>(lineIndex + 1)));
  // Zero when the cut lies at the end of the line; the new line then holds no moved items.
  const int64_t moving = static_cast<int64_t>(line->items.size()) - split;
  if (moving > 0) {
    RecordCommand(group, std::make_unique<CMoveItemsCommand>(ModelReferenceOf(line), line,
                                                             static_cast<uint32_t>(split), moving, next, 0u));
  }

  // The reference: the new line's first word, or the text nearest to the
  // line's last remaining item.
  std::optional<CTextRunSegment> reference;
  if (!next->items.empty() && next->items.front()->IsWord()) {
    // The segment is copied, so the reference does not depend on the item lists staying as they
    // are while anchor runs are added.
    reference = next->items.front()->Segments().back();
  } else if (!line->items.empty()) {
    // Nothing usable moved, so the search starts from the last item left behind. A word found
    // backwards offers its last segment, one found forwards its first.
    CTextPosition at;
    at.lineIndex = lineIndex;
    at.line = line;
    at.itemIndex = static_cast<int32_t>(line->items.size()) - 1;
    at.item = line->items.back().get();
    at.charIndex = 0;
    bool backward = false;
    if (at.MoveToNearestTextRun(&backward) && at.item && at.item->IsWord()) {
      reference = backward ? at.item->Segments().back() : at.item->Segments().front();
    }
  }
  CPdfiumPageObject* object = reference ? reference->entry.object : nullptr;
  const CTextRunSegment* segment = reference ? &*reference : nullptr;
  // The old line gets an anchor run only when no word with characters remains; without a
  // reference, object and segment are both null.
  if (!HasWord(line)) AddAnchorRun(object, segment, CPdfiumMatrix(), paragraph, line, group);
  AddAnchorRun(object, segment, CPdfiumMatrix(), paragraph, next, group);
  // Measured last so that the anchor run is included. The bounds are set without a command, since
  // the line was created here and has no earlier bounds to restore.
  next->bounds = MeasureLineBounds(next, GetLineFrame(next));
  return next;
}

}  // namespace textedit

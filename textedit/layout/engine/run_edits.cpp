/*
 * Splits, merges and removes the runs of a line while keeping the page's text objects and the
 * segments that name them in step. Changes go through RecordCommand into the caller's group, and
 * later steps read the line, run and page as the earlier commands left them, so the order of
 * commands matters. SplitWordAt cuts first the segment, then the text object, then the run;
 * RemoveRunElement uses the same object split to isolate the run's characters before removing
 * them. Segments hold character indices into their object, so an object split also has to renumber
 * the segments behind the cut.
 */
#include "textedit/layout/engine/run_edits.h"

#include <cmath>
#include <memory>
#include <vector>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/segment_commands.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

// A word run never counts as empty here, even with zero width; only a null item or a non-word item
// whose width is within kAxisTolerance of zero does.
bool IsEmptyItem(const CTextRun* run) { return !run || (!run->IsWord() && std::fabs(run->width) <= kAxisTolerance); }

// Replaces segment `s` of `run` by a copy naming `object` at `order` with
// its character indices moved back by `offset`.
void Retarget(CTextRun* run, const std::weak_ptr<CTextEditPage>& model, size_t s, CPdfiumPageObject* object,
              uint32_t order, int32_t offset, bool keepShift, CUndoGroup* group) {
  // The live segment is not edited: the changed copy goes in by a command, so the group holds the
  // change.
  CTextRunSegment copy = run->Segments()[s].CopyValue();
  copy.entry.object = object;
  copy.entry.order = order;
  copy.first -= offset;
  // A last of -1 means "to the end of the object" and must stay -1; subtracting the offset would
  // turn it into a meaningless index.
  if (copy.last != -1) copy.last -= offset;
  if (!keepShift) copy.shift = 0.0f;
  RecordCommand(group, std::make_unique<CReplaceSegmentCommand>(run, model, copy, static_cast<uint32_t>(s)));
}

// Chooses the side by a segment's first character alone: with p = 7, a segment starting at 7 or
// later goes to the tail and is renumbered from there, one starting at 6 or earlier goes to the
// head with its indices unchanged.
void RetargetLineSegments(CEditLine* other, const std::weak_ptr<CTextEditPage>& model, const CPdfiumPageObject* original,
                          CPdfiumPageObject* head, uint32_t headOrder, CPdfiumPageObject* tail, uint32_t tailOrder,
                          int32_t p, CUndoGroup* group) {
  for (const auto& item : other->items) {
    CTextRun* run = item.get();
    if (!run) continue;
    // Head and tail are tracked separately in each run: the first segment moved to either one
    // keeps its shift, the later ones get shift 0.
    bool firstHead = true, firstTail = true;
    for (size_t s = 0; s < run->Segments().size(); ++s) {
      const CTextRunSegment& segment = run->Segments()[s];
      if (segment.entry.object != original) continue;
      if (segment.first >= p) {
        Retarget(run, model, s, tail, tailOrder, p, firstTail, group);
        firstTail = false;
      } else {
        Retarget(run, model, s, head, headOrder, 0, firstHead, group);
        firstHead = false;
      }
    }
  }
}

// The segments of every line of the page but `line` that name `original`
// retargeted to the head (characters before p) or the tail.
void RetargetOtherLines(CEditLine* line, const std::weak_ptr<CTextEditPage>& model, const CPdfiumPageObject* original,
                        CPdfiumPageObject* head, uint32_t headOrder, CPdfiumPageObject* tail, uint32_t tailOrder,
                        int32_t p, CUndoGroup* group) {
  CEditParagraph* paragraph = line->paragraph;
  CBaseBlock* block = paragraph ? paragraph->block : nullptr;
  // The widest reachable scope is searched: the whole page model if the block has one, otherwise
  // the block, otherwise just the paragraph. A line without a paragraph has no other lines to
  // visit.
  CTextEditPage* page = block ? GetOwnerModel(block) : nullptr;
  auto overParagraph = [&](CEditParagraph* each) {
    for (const auto& other : each->lines) {
      // The line itself is skipped because SplitSegmentObject has already retargeted its segments;
      // a second pass would compare already renumbered indices with p.
      if (other.get() != line) RetargetLineSegments(other.get(), model, original, head, headOrder, tail, tailOrder, p, group);
    }
  };
  if (page) {
    for (const auto& direction : page->GetDirections()) {
      for (const auto& b : direction->blocks) {
        for (const auto& each : b->paragraphs) overParagraph(each.get());
      }
    }
  } else if (block) {
    for (const auto& each : block->paragraphs) overParagraph(each.get());
  } else if (paragraph) {
    overParagraph(paragraph);
  }
}

}  // namespace

// Cuts the segment's text object in two at the segment's start, or behind its end if atEnd, and
// makes the segments on both sides name the right half. Items lowestItem to highestItem are
// visited, a negative highestItem meaning the line's last. Does nothing if the object is not a
// text object on the page or the cut would leave one half empty.
void SplitSegmentObject(CEditLine* line, CUndoGroup* group, int32_t itemIndex, int32_t segmentIndex, bool atEnd,
                        int32_t lowestItem, int32_t highestItem, bool stopAtOther) {
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= line->items.size()) return;
  CTextRun* item = line->items[static_cast<size_t>(itemIndex)].get();
  if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= item->Segments().size()) return;
  const CTextRunSegment segment = item->Segments()[static_cast<size_t>(segmentIndex)];
  CPdfiumPageObject* original = segment.entry.object;
  auto model = ModelReferenceOf(line);
  CPdfiumPageObjects* page = GetLineModelPage(line);
  if (!page || !original || !original->IsText()) return;
  const size_t n = page->IndexOf(original);
  if (n >= page->GetCount()) return;
  // p is the object index of the tail's first character. For segment 3..6 of a ten-character
  // object, atEnd gives p = 7: the head keeps 0..6 and a following segment 7..9 becomes 0..2 of
  // the tail. A segment with last -1 has nothing behind it, so its p of -1 is refused below.
  const int32_t p = atEnd ? (segment.last == -1 ? -1 : segment.last + 1) : segment.first;
  const int32_t count = static_cast<int32_t>(original->AsText()->CountChars());
  if (p < 1 || p >= count) return;
  // The split works on a clone, so the original stays whole for undo.
  std::unique_ptr<CPdfiumPageObject> head = original->Clone();
  std::unique_ptr<CPdfiumPageObject> tail(CTextObjectRef(head.get()).SplitKeepHead(p, false));
  if (!tail) return;
  CPdfiumPageObject* headObject = head.get();
  CPdfiumPageObject* tailObject = tail.get();
  // The tail goes in behind the original first, which leaves index n valid for replacing the
  // original by the head. The result is head at n and tail at n + 1, the orders the segments are
  // given below.
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(tail), static_cast<int32_t>(n + 1)));
  RecordCommand(group, std::make_unique<CReplacePageObjectCommand>(page, std::move(head), static_cast<int32_t>(n)));

  const int32_t lowest = std::max(lowestItem, 0);
  // Backward over the segments before the split: they name the head.
  for (int32_t i = itemIndex; i >= lowest; --i) {
    CTextRun* run = line->items[static_cast<size_t>(i)].get();
    // With atEnd the segment itself lies before the cut and belongs to the head; otherwise the
    // head's segments start one before it. The forward loop starts at the complementary segment,
    // so none is handled twice.
    int32_t s = i == itemIndex ? (atEnd ? segmentIndex : segmentIndex - 1)
                               : static_cast<int32_t>(run->Segments().size()) - 1;
    bool first = true, other = false;
    for (; s >= 0; --s) {
      if (run->Segments()[static_cast<size_t>(s)].entry.object != original) {
        other = true;
        continue;
      }
      Retarget(run, model, static_cast<size_t>(s), headObject, static_cast<uint32_t>(n), 0, first, group);
      first = false;
    }
    // A segment of another object does not end the scan of its own run; stopAtOther takes effect
    // only once the whole run has been visited.
    if (stopAtOther && other) break;
  }
  // Forward over the segments after the split: they name the tail.
  const int32_t highest = highestItem < 0 ? static_cast<int32_t>(line->items.size()) - 1 : highestItem;
  for (int32_t i = itemIndex; i <= highest && static_cast<size_t>(i) < line->items.size(); ++i) {
    CTextRun* run = line->items[static_cast<size_t>(i)].get();
    size_t s = i == itemIndex ? static_cast<size_t>(atEnd ? segmentIndex + 1 : segmentIndex) : 0;
    bool first = true, other = false;
    for (; s < run->Segments().size(); ++s) {
      if (run->Segments()[s].entry.object != original) {
        other = true;
        continue;
      }
      Retarget(run, model, s, tailObject, static_cast<uint32_t>(n + 1), p, first, group);
      first = false;
    }
    if (stopAtOther && other) break;
  }
  // Over the whole line, the object's characters may go on in other lines
  // (a line's overflow carried to the next one keeps its object, and so
  // does a paragraph made by a break): those segments name the head or the
  // tail by the side of the split their characters are on.
  if (lowestItem <= 0 && highestItem < 0 && !stopAtOther) {
    RetargetOtherLines(line, model, original, headObject, static_cast<uint32_t>(n), tailObject,
                       static_cast<uint32_t>(n + 1), p, group);
  }
}

// Moves the segments from segmentIndex to the end into a new run right behind the item. They are
// copied into the new run before the command removes them from the old one. Index 0 would leave
// the old run without segments, which SplitWordAt avoids by returning early.
void SplitRunAtSegment(CEditLine* line, CUndoGroup* group, int32_t itemIndex, int32_t segmentIndex) {
  auto model = ModelReferenceOf(line);
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= line->items.size()) return;
  CTextRun* item = line->items[static_cast<size_t>(itemIndex)].get();
  const size_t count = item->Segments().size();
  if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= count) return;
  auto run = std::make_unique<CTextRun>();
  for (size_t s = static_cast<size_t>(segmentIndex); s < count; ++s) run->AppendSegment(item->Segments()[s]);
  RecordCommand(group,
                std::make_unique<CInsertItemCommand>(model, line, std::move(run), static_cast<uint32_t>(itemIndex + 1)));
  RecordCommand(group, std::make_unique<CRemoveSegmentsCommand>(item, model, static_cast<uint32_t>(segmentIndex),
                                                               static_cast<uint32_t>(count - 1)));
}

// Splits an item before its character charIndex, so that the characters from there on form the
// next item. A split at or before the first character does nothing.
void SplitWordAt(CEditLine* line, CUndoGroup* group, int32_t itemIndex, int32_t charIndex) {
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= line->items.size() || charIndex <= 0) return;
  CTextRun* item = line->items[static_cast<size_t>(itemIndex)].get();
  if (!item->IsWord()) {
    const int32_t m = GetNonTextItemCharCount(line, item, itemIndex);
    if (m <= 0 || charIndex >= m) return;
    auto model = ModelReferenceOf(line);
    const float w = item->width;
    auto space = std::make_unique<CTextRun>();
    // The width is shared out evenly per character: an item 20 wide with m = 4, split at 1, gives
    // the new item 3 * 5 = 15 and keeps 5.
    space->width = static_cast<float>(m - charIndex) * (w / static_cast<float>(m));
    // Taken while the item still has its full width; the command that narrows it comes last.
    space->startPoint = GetSpaceCharPoint(line, item, m, charIndex);
    const float remaining = w - space->width;
    RecordCommand(group, std::make_unique<CInsertItemCommand>(model, line, std::move(space),
                                                             static_cast<uint32_t>(itemIndex + 1)));
    RecordCommand(group, std::make_unique<CSetItemWidthCommand>(model, item, remaining));
    return;
  }
  int32_t s = -1;
  const int32_t o = item->GetSegment(charIndex, nullptr, &s, nullptr);
  if (o < 0) return;
  // An offset above 0 means the split falls inside segment s, so the segment is cut first and its
  // object behind it. With first = 4 and o = 3 the cut is at object character 7. At offset 0 a
  // segment boundary is already there and the object is left whole.
  if (o > 0) {
    const int32_t first = item->Segments()[static_cast<size_t>(s)].first;
    item->SplitSegment(group, line, s, first + o);
    SplitSegmentObject(line, group, itemIndex, s, true, 0, -1, false);
    ++s;
  }
  // With s at 0 nothing lies before the split, so the run already starts there.
  if (s <= 0) return;
  SplitRunAtSegment(line, group, itemIndex, s);
}

// Gathers the segments of items first..last into one run, either the first or the last of them, in
// reading order of the items. A last that is negative or too large means the line's last item. If
// the other items have no segments, nothing is changed and they stay.
void MergeWordRuns(CEditLine* line, CUndoGroup* group, int32_t first, int32_t last, bool intoFirst) {
  const int32_t count = static_cast<int32_t>(line->items.size());
  if (first < 0 || first >= count) return;
  if (last < 0 || last >= count) last = count - 1;
  if (last <= first) return;
  std::vector<CTextRunSegment> collected;
  // For items 2..5, intoFirst appends the segments of 3..5 to item 2; otherwise those of 2..4 go
  // in front of item 5's own.
  const int32_t from = intoFirst ? first + 1 : first;
  const int32_t to = intoFirst ? last : last - 1;
  for (int32_t i = from; i <= to; ++i) {
    for (const CTextRunSegment& s : line->items[static_cast<size_t>(i)]->Segments()) collected.push_back(s.CopyValue());
  }
  if (collected.empty()) return;
  auto model = ModelReferenceOf(line);
  CTextRun* target = line->items[static_cast<size_t>(intoFirst ? first : last)].get();
  const uint32_t at = intoFirst ? static_cast<uint32_t>(target->Segments().size()) : 0;
  RecordCommand(group, std::make_unique<CInsertSegmentsCommand>(target, model, std::move(collected), at));
  RecordCommand(group, std::make_unique<CRemoveItemsCommand>(model, line, static_cast<uint32_t>(from),
                                                            static_cast<uint32_t>(to)));
}

// Removes the empty items and moves *index along with the item it named. If that item is empty
// itself, the index falls back to the nearest non-empty one before it, or to 0 if there is none; 0
// is also the result when the line ends up without items.
void RemoveEmptyItems(CEditLine* line, CUndoGroup* group, int32_t* index) {
  int32_t k = *index;
  auto remove = [&](int32_t i) {
    RecordCommand(group, std::make_unique<CRemoveItemCommand>(ModelReferenceOf(line), line, static_cast<uint32_t>(i)));
  };
  // Going from the end keeps the indices still to be visited valid, and removals above k do not
  // move it.
  for (int32_t i = static_cast<int32_t>(line->items.size()) - 1; i > k; --i) {
    if (IsEmptyItem(line->items[static_cast<size_t>(i)].get())) remove(i);
  }
  while (k >= 0 && static_cast<size_t>(k) < line->items.size() && IsEmptyItem(line->items[static_cast<size_t>(k)].get())) {
    remove(k);
    --k;
  }
  // Each removal below k shifts the kept item down by one. With items 1 and 3 empty and index 3,
  // the loop above gives k = 2, and removing item 1 here makes it 1, where old item 2 now stands.
  for (int32_t i = std::min(k - 1, static_cast<int32_t>(line->items.size()) - 1); i >= 0; --i) {
    if (IsEmptyItem(line->items[static_cast<size_t>(i)].get())) {
      remove(i);
      --k;
    }
  }
  *index = k < 0 ? 0 : k;
}

// Removes the run together with its characters on the page. Objects shared with other segments are
// split first, so that only this run's part is removed. For segment 3..6 of ten characters, the
// front split leaves it as 0..3 of a seven-character tail, and the second split cuts that down to
// four characters.
void RemoveRunElement(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  CPdfiumPageObjects* page = GetLineModelPage(line);
  for (size_t s = run->Segments().size(); s-- > 0;) {
    if (run->Segments()[s].first > 0) {
      SplitSegmentObject(line, group, elementIndex, static_cast<int32_t>(s), false, 0, -1, false);
    }
    // Read again after the front split, which may have replaced the segment by one with a new
    // object and new indices.
    const CTextRunSegment& segment = run->Segments()[s];
    const int32_t count = GetTextObjectCharCount(segment.entry);
    if (segment.last >= 0 && segment.last < count - 1) {
      SplitSegmentObject(line, group, elementIndex, static_cast<int32_t>(s), true, 0, -1, false);
    }
    if (!page) continue;
    const size_t index = page->IndexOf(run->Segments()[s].entry.object);
    if (index >= page->GetCount()) continue;
    RecordCommand(group, std::make_unique<CRemovePageObjectCommand>(page, static_cast<int32_t>(index)));
  }
  // The item goes last, because the splits above find the run through elementIndex.
  RecordCommand(group, std::make_unique<CRemoveItemCommand>(line, static_cast<uint32_t>(elementIndex)));
}

}  // namespace textedit

/*
 * Applies one operation to the ranges that a host collection gives as pairs of positions, all
 * inside one edit step. CollectPositionPairs checks the pairs against the target, which is a block
 * or a single paragraph of it. RangeEditFlow then orders the ranges, edits them from last to
 * first, passes the follow-up a start place with the touched paragraphs, and moves the
 * collection's first position to the new caret. GetRangeEditAttributes reads formatting over the
 * same pairs without making a step.
 */
#include "hostapi/text/range_edit_flow.h"

#include <algorithm>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_enumerator.h"
#include "api/public/pdf_text_position.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/text/block_edit_step.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"
#include "hostapi/text/text_objects.h"

using textedit::CBaseBlock;
using textedit::CEditParagraph;
using textedit::CPagePosition;
using textedit::CTextCursor;
using textedit::CTextPosition;

namespace {

// The current element of a position enumerator, one reference for the
// caller; null when there is none.
IPdfTextPosition* CurrentPosition(IPdfTextEnumerator* enumerator) {
  IPdfTextPosition* position = nullptr;
  if (!enumerator->GetCurrent(&position)) return nullptr;
  return position;
}

// Whether a cursor is a valid place of the target (false for a stale or
// invalid one); *foreign is set for a valid place of another block or
// paragraph.
bool IsTargetCursor(const CTextCursor* cursor, const CRangeEditTarget& target, bool* foreign) {
  // Validity is tested first, so a stale or invalid cursor is merely unusable and does not count
  // as foreign.
  if (!cursor || !cursor->IsValid()) return false;
  if (cursor->block != target.block || (target.paragraph && cursor->position.paragraph != target.paragraph)) {
    *foreign = true;
    return false;
  }
  return true;
}

// The first valid place of the target: its start, or when that is not
// valid one step on and back to the start of that paragraph.
CPagePosition FirstValidPlace(const CRangeEditTarget& target) {
  CPagePosition p;
  p.lineIndex = 0;
  p.itemIndex = 0;
  p.charIndex = -1;
  p.paragraphIndex = 0;
  // The paragraph is found by address, because a place stores its index; without a match the index
  // stays 0.
  if (target.paragraph) {
    const auto& list = target.block->paragraphs;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == target.paragraph) p.paragraphIndex = static_cast<int32_t>(i);
    }
  }
  p.Resolve(target.block);
  if (!p.IsValid(target.block)) {
    p.StepForward();
    p.MoveToBlockStart();
    p.Resolve(target.block);
  }
  // The place is not checked again after the fallback, so a caller that needs a valid one has to
  // test it.
  return p;
}

// One character back from `p` (within the paragraph for a paragraph
// target, within the block otherwise); false when it cannot move.
bool MoveBackOne(const CRangeEditTarget& target, CPagePosition* p) {
  // The cast selects the move of CTextPosition, which returns how far it went; anything but 1
  // means there was no character to step over.
  if (target.paragraph) return static_cast<CTextPosition*>(p)->MoveBackward(1) == 1;
  return p->MoveBackwardBy(target.block, 1);
}

// Reverse of MoveBackOne, but a move that fails is not reported.
void MoveForwardOne(const CRangeEditTarget& target, CPagePosition* p) {
  if (target.paragraph) {
    static_cast<CTextPosition*>(p)->MoveForward(1);
  } else {
    p->MoveForwardBy(target.block, 1);
  }
}

// Each pair is put in order before the sort, since the sort compares starts. With plain numbers
// for places, the pairs (9, 4) and (2, 6) become (4, 9) and (2, 6), then sort to (2, 6), (4, 9).
// Overlapping ranges are not merged.
void OrderAndSort(std::vector<CPositionRange>* ranges) {
  for (CPositionRange& r : *ranges) {
    if (r.end.IsLess(r.start)) std::swap(r.start, r.end);
  }
  std::stable_sort(ranges->begin(), ranges->end(), [](const CPositionRange& a, const CPositionRange& b) {
    if (a.start.IsLess(b.start)) return true;
    if (b.start.IsLess(a.start)) return false;
    return a.end.IsLess(b.end);
  });
}

// Moves the collection's first position to `caret`, bringing it up to the
// edited model (the position was checked to be of the target's block).
void MoveFirstPosition(IPdfTextCollection* collection, IPdfEditStep* step, const CRangeEditTarget& target,
                       const CPagePosition& caret) {
  // The edit is already done at this point, so each early return just leaves the collection as it
  // is and reports nothing.
  PdfRef<IPdfTextEnumerator> enumerator(collection->GetForwardEnumerator());
  if (!enumerator || !enumerator->MoveNext()) return;
  PdfRef<IPdfTextPosition> first(CurrentPosition(enumerator.Get()));
  if (!first) return;
  // Has to come before GetTextCursor, which gives no caret for a position that the edit has made
  // stale.
  RenewTextPosition(step, first.Get());
  CTextCursor* cursor = GetTextCursor(first.Get());
  if (!cursor || cursor->block != target.block) return;
  cursor->position = caret;
  cursor->position.Resolve(target.block);
}

}  // namespace

// A null or empty collection is success with no ranges; both callers turn an empty result into the
// invalid argument code.
uint32_t CollectPositionPairs(IPdfTextCollection* collection, const CRangeEditTarget& target,
                              std::vector<CPositionRange>* ranges) {
  ranges->clear();
  if (!collection || !target.block) return PdfErrorCode::kSuccess;
  PdfRef<IPdfTextEnumerator> enumerator(collection->GetForwardEnumerator());
  if (!enumerator) return PdfErrorCode::kSuccess;
  bool foreign = false;
  while (enumerator->MoveNext()) {
    PdfRef<IPdfTextPosition> first(CurrentPosition(enumerator.Get()));
    if (!first) continue;
    if (!enumerator->MoveNext()) break;
    PdfRef<IPdfTextPosition> second(CurrentPosition(enumerator.Get()));
    // An element without a position drops the pair it falls in, and pairing starts afresh after
    // it: A, none, B, C gives only (B, C).
    if (!second) continue;
    const CTextCursor* a = GetTextCursor(first.Get());
    const CTextCursor* b = GetTextCursor(second.Get());
    const bool usableA = IsTargetCursor(a, target, &foreign);
    const bool usableB = IsTargetCursor(b, target, &foreign);
    // One foreign position refuses the whole collection, including pairs already taken, so no edit
    // runs on part of it.
    if (foreign) {
      ranges->clear();
      return PdfErrorCode::kInvalidArgument;
    }
    // An unusable position ends the reading but keeps the pairs before it; later ones are not
    // looked at.
    if (!usableA || !usableB) break;
    ranges->push_back({a->position, b->position});
  }
  return PdfErrorCode::kSuccess;
}

IPdfEditStep* RangeEditFlow(const CRangeEditTarget& target, IPdfTextCollection* collection, bool force,
                            const RangeOperation& operation, const RangeFollowUp& followUp) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::vector<CPositionRange> ranges;
  try {
    if (const uint32_t code = CollectPositionPairs(collection, target, &ranges)) {
      SetPdfLastError(code);
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // Tested before the step is created, so a refused collection leaves the model untouched.
  if (ranges.empty()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  CBlockEditStep step(target.model);
  CPagePosition caret;
  IPdfEditStep* done = step.Run([&] {
    OrderAndSort(&ranges);
    CPagePosition anchor;
    bool moved = false;
    std::vector<CEditParagraph*> touched;
    // Runs from last to first, so that an edit does not shift the ranges still to be done.
    // `anchor` and `moved` thus end with the values of the first range that is not empty: for 2-4
    // and 7-9, the anchor is 6 and then 1.
    for (size_t i = ranges.size(); i-- > 0;) {
      const CPositionRange& r = ranges[i];
      if (r.start.IsEqual(r.end)) continue;
      anchor = r.start;
      // Taken before the operation, which may remove the text at r.start; the character before it
      // lies outside the range.
      moved = MoveBackOne(target, &anchor);
      for (int32_t k = r.end.paragraphIndex; k >= r.start.paragraphIndex; --k) {
        if (k < 0 || k >= static_cast<int32_t>(target.block->paragraphs.size())) continue;
        CEditParagraph* p = target.block->paragraphs[k].get();
        // Ranges can share a paragraph, so each is listed once, last first: ranges over paragraphs
        // 2-3 and 1-2 give 3, 2, 1.
        if (std::find(touched.begin(), touched.end(), p) == touched.end()) touched.push_back(p);
      }
      operation(step.Group(), r.start, r.end);
    }
    // The re-layout starts at the character before the first range, or at
    // the target's start.
    if (moved) {
      // The operations have changed the block since the anchor was taken, so it is resolved again;
      // one that is no longer valid gives way to the start of the target.
      anchor.Resolve(target.block);
      if (!anchor.IsValid(target.block)) moved = false;
    }
    CPagePosition from = moved ? anchor : FirstValidPlace(target);
    // Without `force`, the follow-up is skipped when the operations recorded no command.
    if ((force || step.HasCommands()) && from.IsValid(target.block) && followUp) {
      followUp(step.Group(), from, &touched);
    }
    if (moved) {
      // The follow-up may have laid the lines out anew, so the anchor is resolved once more, then
      // normalized, and sent to the block start if both fail.
      anchor.Resolve(target.block);
      if (!anchor.IsValid(target.block) && !anchor.Normalize(target.block)) anchor.MoveToBlockStart();
      anchor.Resolve(target.block);
      caret = anchor;
      // One step forward from the character before the first range is where that range started:
      // anchor 1 gives caret 2 for the range 2-4.
      MoveForwardOne(target, &caret);
    } else {
      caret = FirstValidPlace(target);
    }
    return true;
  });
  if (!done) return nullptr;
  MoveFirstPosition(collection, done, target, caret);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return done;
}

// A failure returns default attributes, which look like a normal result, so the caller has to read
// the last error.
PdfTextAttributes GetRangeEditAttributes(const CRangeEditTarget& target, IPdfTextCollection* collection) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::vector<CPositionRange> ranges;
  try {
    if (const uint32_t code = CollectPositionPairs(collection, target, &ranges)) {
      SetPdfLastError(code);
      return PdfTextAttributes{};
    }
    if (ranges.empty()) {
      SetPdfLastError(PdfErrorCode::kInvalidArgument);
      return PdfTextAttributes{};
    }
    OrderAndSort(&ranges);
    textedit::CTextAttributeRecord record;
    uint32_t mixed = 0;
    // The same record and mask go through all ranges, so each call sees what the earlier ones left
    // there.
    for (const CPositionRange& r : ranges) {
      if (target.paragraph) {
        target.paragraph->GetFormat(&record, &mixed, r.start, r.end);
      } else {
        // The block reads between cursors, so the stored places are first bound to it; a paragraph
        // takes the places as they are.
        CTextCursor s;
        s.InitFromPagePosition(r.start, target.block);
        CTextCursor e;
        e.InitFromPagePosition(r.end, target.block);
        target.block->GetRangeAttributes(&record, &mixed, s, e);
      }
    }
    SetPdfLastError(PdfErrorCode::kSuccess);
    return FromEngineAttributes(record, target.model ? target.model->GetDocument() : nullptr);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  } catch (...) {
    // Other exceptions are turned into a code here as well, so that none of them reaches the host.
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
  }
  return PdfTextAttributes{};
}

// With no engine font the change is still returned, with the last error set, so callers must test
// change.font before using it.
textedit::CFontChange RangeFontChange(IPdfFontObject* font, textedit::CTextEditPage* model,
                                      CFontSubstitution* substitution) {
  textedit::CFontChange change;
  change.font = GetEngineFont(font);
  change.model = model;
  change.substitution = substitution;
  if (!change.font) SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return change;
}

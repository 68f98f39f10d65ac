/*
 * Moves segments between a run and the command that holds them, so that each edit can be undone by
 * the opposite move. Insert and remove share the same put and take steps with apply and revert
 * swapped, while replace exchanges the two values. The run is kept as a plain pointer and must
 * outlive the command's use; segments are found by index, so commands have to be reverted in
 * reverse order.
 */
#include "textedit/layout/engine/segment_commands.h"

#include <utility>

namespace textedit {

namespace {

// The empty segment a command holds when it holds none.
CTextRunSegment EmptySegment() { return CTextRunSegment(); }

void ExchangeValue(CTextRunSegment* inRun, CTextRunSegment* held) {
  CTextRunSegment previous = inRun->CopyValue();
  // The style fields stay with the slot in the run and do not travel with the exchanged value. A
  // second call therefore restores the first state.
  const CTextObjectEntry cache = inRun->entry;
  *inRun = *held;
  inRun->entry.font = cache.font;
  inRun->entry.fontSize = cache.fontSize;
  inRun->entry.strokeColor = cache.strokeColor;
  inRun->entry.fillColor = cache.fillColor;
  *held = previous;
}

void PutSegments(CTextRun* run, uint32_t index, CSegmentList* held) {
  CSegmentList& list = run->Segments();
  // An index equal to the size appends; beyond it nothing happens and the segments stay held.
  if (index > list.size()) return;
  // Counting up from index keeps the order: two segments put in at 2 land at 2 and 3.
  for (size_t i = 0; i < held->size(); ++i) list.Insert(index + i, (*held)[i].CopyValue());
  held->Clear();
}

void TakeSegments(CTextRun* run, uint32_t index, size_t count, CSegmentList* held) {
  CSegmentList& list = run->Segments();
  held->Clear();
  // Copied out before the erase and cut off at the list's end: index 3 and count 4 in a list of 5
  // hold segments 3 and 4.
  for (size_t i = index; i < list.size() && i < index + count; ++i) held->PushBack(list[i].CopyValue());
  list.Erase(index, count);
}

}  // namespace

void CSegmentSlotCommand::PutSlot() {
  if (index_ > run_->Segments().size()) return;
  run_->Segments().Insert(index_, held_.CopyValue());
  held_ = EmptySegment();
}

void CSegmentSlotCommand::TakeSlot() {
  // Unlike PutSlot, the index must name an existing segment, so the size itself is refused.
  if (index_ >= run_->Segments().size()) return;
  held_ = run_->Segments()[index_].CopyValue();
  run_->Segments().Erase(index_, 1);
}

CInsertSegmentCommand::CInsertSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model,
                                             const CTextRunSegment& segment, uint32_t index)
    : CSegmentSlotCommand(run, std::move(model), index) {
  held_ = segment.CopyValue();
}

void CInsertSegmentCommand::DoApply() { PutSlot(); }

void CInsertSegmentCommand::DoRevert() { TakeSlot(); }

// The holder starts empty and is filled when the command is applied.
CRemoveSegmentCommand::CRemoveSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t index)
    : CSegmentSlotCommand(run, std::move(model), index) {}

void CRemoveSegmentCommand::DoApply() { TakeSlot(); }

void CRemoveSegmentCommand::DoRevert() { PutSlot(); }

CReplaceSegmentCommand::CReplaceSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model,
                                               const CTextRunSegment& segment, uint32_t index)
    : CExchangeCommand(std::move(model)), run_(run), held_(segment.CopyValue()), index_(index) {}

void CReplaceSegmentCommand::Exchange() {
  if (index_ >= run_->Segments().size()) return;
  ExchangeValue(&run_->Segments()[index_], &held_);
}

void CSegmentSpanCommand::PutSpan() { PutSegments(run_, index_, &held_); }

void CSegmentSpanCommand::TakeSpan() { TakeSegments(run_, index_, count_, &held_); }

CInsertSegmentsCommand::CInsertSegmentsCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model,
                                               std::vector<CTextRunSegment> segments, uint32_t index)
    : CSegmentSpanCommand(run, std::move(model), index, segments.size()) {
  // The span's count was fixed from the same vector, so a revert takes out as many segments as
  // were put in.
  for (const CTextRunSegment& s : segments) held_.PushBack(s.CopyValue());
}

void CInsertSegmentsCommand::DoApply() { PutSpan(); }

void CInsertSegmentsCommand::DoRevert() { TakeSpan(); }

// The range is inclusive, so 2..4 counts 3; a last below first counts 0. Widening before the + 1
// keeps the full 32-bit range from wrapping to 0 where size_t is wider.
CRemoveSegmentsCommand::CRemoveSegmentsCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t first,
                                               uint32_t last)
    : CSegmentSpanCommand(run, std::move(model), first,
                          last >= first ? static_cast<size_t>(last - first) + 1 : 0) {}

void CRemoveSegmentsCommand::DoApply() { TakeSpan(); }

void CRemoveSegmentsCommand::DoRevert() { PutSpan(); }

}  // namespace textedit

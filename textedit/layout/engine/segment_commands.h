#pragma once

// The commands that change a run's segment list: insert, remove and
// replace one segment, insert and remove a range. They take the caller's
// weak page-model reference and do nothing once the model is gone. Every
// segment they put into a run arrives with its style cache cleared; a
// replacement exchanges the persistent fields only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

// Segment `index_` of a run, held by the command while it is out of the
// run: the common part of the one-segment insert and remove.
class CSegmentSlotCommand : public CModelCommand {
 protected:
  CSegmentSlotCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t index)
      : CModelCommand(std::move(model)), run_(run), index_(index) {}
  // Puts the held segment in at index_ (nothing past the end).
  void PutSlot();
  // Takes segment index_ out into the holder (nothing when there is none).
  void TakeSlot();

  CTextRun* run_;
  CTextRunSegment held_;
  uint32_t index_;
};

class CInsertSegmentCommand : public CSegmentSlotCommand {
 public:
  CInsertSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, const CTextRunSegment& segment,
                        uint32_t index);

 private:
  void DoApply() override;
  void DoRevert() override;
};

class CRemoveSegmentCommand : public CSegmentSlotCommand {
 public:
  CRemoveSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t index);

 private:
  void DoApply() override;
  void DoRevert() override;
};

class CReplaceSegmentCommand : public CExchangeCommand {
 public:
  CReplaceSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, const CTextRunSegment& segment,
                         uint32_t index);

 private:
  void Exchange() override;
  CTextRun* run_;
  CTextRunSegment held_;
  uint32_t index_;
};

// A span of `count_` segments of a run from `index_`, held by the command
// while it is out of the run: the common part of the range commands.
class CSegmentSpanCommand : public CModelCommand {
 protected:
  CSegmentSpanCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t index, size_t count)
      : CModelCommand(std::move(model)), run_(run), index_(index), count_(count) {}
  // Puts the held segments in at index, index + 1, ...
  void PutSpan();
  // Takes the span out of the run into the holder.
  void TakeSpan();

  CTextRun* run_;
  uint32_t index_;
  size_t count_;
  CSegmentList held_;
};

// Inserts held segments at index, index + 1, ...; Revert takes them out.
class CInsertSegmentsCommand : public CSegmentSpanCommand {
 public:
  CInsertSegmentsCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, std::vector<CTextRunSegment> segments,
                         uint32_t index);

 private:
  void DoApply() override;
  void DoRevert() override;
};

// Removes segments first..last (inclusive); Revert puts them back.
class CRemoveSegmentsCommand : public CSegmentSpanCommand {
 public:
  CRemoveSegmentsCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t first, uint32_t last);

 private:
  void DoApply() override;
  void DoRevert() override;
};

}  // namespace textedit

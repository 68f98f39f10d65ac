#pragma once

// The commands that change a run's segment list: insert, remove and
// replace one segment, insert and remove a range. They take the caller's
// weak page-model reference and do nothing once the model is gone. Every
// segment they put into a run arrives with its style cache cleared; a
// replacement exchanges the persistent fields only.

#include <cstdint>
#include <memory>
#include <vector>

#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

class CInsertSegmentCommand : public CModelCommand {
 public:
  CInsertSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, const CTextRunSegment& segment,
                        uint32_t index);

 private:
  void DoApply() override;
  void DoRevert() override;
  CTextRun* run_;
  CTextRunSegment held_;
  uint32_t index_;
};

class CRemoveSegmentCommand : public CModelCommand {
 public:
  CRemoveSegmentCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t index);

 private:
  void DoApply() override;
  void DoRevert() override;
  CTextRun* run_;
  CTextRunSegment held_;
  uint32_t index_;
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

// Inserts held segments at index, index + 1, ...; Revert takes them out.
class CInsertSegmentsCommand : public CModelCommand {
 public:
  CInsertSegmentsCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, std::vector<CTextRunSegment> segments,
                         uint32_t index);

 private:
  void DoApply() override;
  void DoRevert() override;
  CTextRun* run_;
  uint32_t index_;
  size_t count_;
  CSegmentList held_;
};

// Removes segments first..last (inclusive); Revert puts them back.
class CRemoveSegmentsCommand : public CModelCommand {
 public:
  CRemoveSegmentsCommand(CTextRun* run, std::weak_ptr<CTextEditPage> model, uint32_t first, uint32_t last);

 private:
  void DoApply() override;
  void DoRevert() override;
  CTextRun* run_;
  uint32_t index_;
  size_t count_;
  CSegmentList held_;
};

}  // namespace textedit

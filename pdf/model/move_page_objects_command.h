#pragma once

// CMovePageObjectsCommand: moves a set of objects within a page's or
// form's list, or to another list. The command keeps the objects' indices
// rather than their nodes (nodes change when objects move), with for each
// list whether its indices are best found from the tail; the first move
// may use the nodes recorded at creation. Revert moves the objects back to
// their old indices. Objects always stay with their lists.

#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/model/undo_command.h"
#include "platform/pdf/page/pdfium_page_objects.h"

// `n` consecutive indices from the index of `position` in `list` (the
// list's count when `position` is null); `fromTail` says to find that
// index walking from the tail.
std::vector<int32_t> MakeIndexRun(const CPdfiumPageObjects* list, PdfiumObjectPosition position, int32_t n,
                                  bool fromTail);

class CMovePageObjectsCommand : public CUndoCommand {
 public:
  // Moves the objects at `positions` of `source` (in list order) before
  // the object at `targetPosition` of `target` (at its end when null; the
  // position must not be one of the moved ones). Null when a position is
  // not in the source list, there is nothing to move, or memory runs out.
  static std::unique_ptr<CMovePageObjectsCommand> Create(CPdfiumPageObjects* source,
                                                         const std::vector<PdfiumObjectPosition>& positions,
                                                         CPdfiumPageObjects* target,
                                                         PdfiumObjectPosition targetPosition);

  CMovePageObjectsCommand(CPdfiumPageObjects* source, std::vector<int32_t> sourceIndices, bool sourceFromTail,
                          std::vector<PdfiumObjectPosition> positions, CPdfiumPageObjects* target,
                          std::vector<int32_t> targetIndices, bool targetFromTail,
                          PdfiumObjectPosition targetPosition);

  int32_t Apply() override;
  int32_t Revert() override;

  const std::vector<int32_t>& GetSourceIndices() const { return sourceIndices_; }
  const std::vector<int32_t>& GetTargetIndices() const { return targetIndices_; }

 private:
  CPdfiumPageObjects* source_;
  std::vector<int32_t> sourceIndices_;
  bool sourceFromTail_;
  std::vector<PdfiumObjectPosition> positions_;
  CPdfiumPageObjects* target_;
  std::vector<int32_t> targetIndices_;
  bool targetFromTail_;
  PdfiumObjectPosition targetPosition_;
};

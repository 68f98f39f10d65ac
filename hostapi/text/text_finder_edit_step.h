#pragma once

// CTextFinderEditStep: the step of one replacement made by a text finder.
// It holds the replacement's edits (a CEditStepList) and the search weakly:
// Redo and Undo redo and undo the edits and, while the search lives, mark
// the match replaced again or bring it back (moving the later matches of
// its paragraph by the change of length). It answers no interface id.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"

class CEditStepList;
class CTextSearch;

class CTextFinderEditStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  CTextFinderEditStep(std::weak_ptr<CTextSearch> search, CEditStepList* inner, int32_t index, int64_t delta);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  ~CTextFinderEditStep() override;

  std::weak_ptr<CTextSearch> search_;
  CEditStepList* inner_;
  int32_t index_;
  int64_t delta_;
};

// A new step (one reference; it takes its own reference on `inner`); null
// with 0x8007000e when memory runs out.
IPdfEditStep* CreateTextFinderEditStep(std::weak_ptr<CTextSearch> search, CEditStepList* inner, int32_t index,
                                       int64_t delta);

/*
 * Carries one edit from a fresh step with an empty undo group to one of two ends: Finish gives the
 * step away, Abandon reverts and releases it. Both clear `step_`, which is how the destructor
 * knows whether anything is left to abandon. Either end notes an edit on the model, Abandon only
 * if commands were recorded.
 */
#include "hostapi/text/block_edit_step.h"

#include <exception>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/text/edit_step.h"
#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"

CBlockEditStep::CBlockEditStep(textedit::CTextEditPage* model) : model_(model) {
  step_ = CreateEditStep();
  if (!step_) return;
  group_ = InitUndoGroup(step_);
}

CBlockEditStep::~CBlockEditStep() {
  // Passing the present last error back in keeps this cleanup from changing it.
  if (step_) Abandon(GetPdfLastError());
}

bool CBlockEditStep::HasCommands() const { return group_ && group_->GetCount() > 0; }

IPdfEditStep* CBlockEditStep::Finish() {
  // The step must have been made; clearing `step_` passes its reference to the caller.
  CEditStep* step = step_;
  step_ = nullptr;
  if (model_) {
    model_->NoteEdit();
    step->SetEditedModel(model_->GetWeakSelf());
  }
  return step;
}

IPdfEditStep* CBlockEditStep::Abandon(uint32_t code) {
  if (step_) {
    // Asked before Revert and Release, while the group is still there to be counted.
    const bool recorded = HasCommands();
    if (recorded) {
      try {
        group_->Revert();
      } catch (...) {
      }
      if (model_) model_->NoteEdit();
    }
    step_->Release();
    step_ = nullptr;
  }
  SetPdfLastError(code);
  return nullptr;
}

uint32_t CBlockEditStep::LastError() {
  const uint32_t code = GetPdfLastError();
  return code ? code : PdfErrorCode::kLoadFailed;
}

uint32_t CBlockEditStep::CurrentExceptionCode() {
  try {
    // Rethrows the exception being handled, so this may be called only from inside a catch block.
    throw;
  } catch (const textedit::CTextEditError&) {
    return PdfErrorCode::kInvalidArgument;
  } catch (const std::bad_alloc&) {
    return PdfErrorCode::kOutOfMemory;
  } catch (...) {
    return PdfErrorCode::kLoadFailed;
  }
}

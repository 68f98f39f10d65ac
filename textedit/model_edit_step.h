#pragma once

// RunModelEditStep: one edit of a page model made as an edit step. It makes
// the step, runs `edit` with the step's undo group (`edit` answers 0 or an
// error code) and on success notes the model's edit and ties the step to
// the model. On an error or an exception what `edit` recorded is reverted,
// the step dropped and the error set as the last error.

#include <exception>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "textedit/edit_step.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/layout/undo_group.h"

template <class Edit>
IPdfEditStep* RunModelEditStep(textedit::CTextEditPage* model, Edit&& edit) {
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  PdfRef<CEditStep> step(CreateEditStep());
  if (!step) return nullptr;
  textedit::CUndoGroup* group = InitUndoGroup(step.Get());
  uint32_t error = PdfErrorCode::kSuccess;
  try {
    error = edit(group);
  } catch (const std::bad_alloc&) {
    error = PdfErrorCode::kOutOfMemory;
  } catch (const std::exception&) {
    error = PdfErrorCode::kInvalidOperation;
  }
  if (error != PdfErrorCode::kSuccess) {
    if (group->GetCount() > 0) {
      group->Revert();
      model->NoteEdit();
    }
    SetPdfLastError(error);
    return nullptr;
  }
  model->NoteEdit();
  step->SetEditedModel(model->GetWeakSelf());
  return step.Detach();
}

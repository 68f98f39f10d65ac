#pragma once

// RunModelEditStep: one edit of a page model made as an edit step, over
// CBlockEditStep. It runs `edit` with the step's undo group (`edit` answers
// 0 or an error code); on success the step is finished as an edit of the
// model. On an error or an exception (memory 0x8007000e, anything else
// 0x80131509) what `edit` recorded is reverted, the step dropped and the
// error set as the last error.

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/text/block_edit_step.h"

template <class Edit>
IPdfEditStep* RunModelEditStep(textedit::CTextEditPage* model, Edit&& edit) {
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CBlockEditStep step(model);
  if (!step.IsMade()) return nullptr;
  uint32_t error = PdfErrorCode::kSuccess;
  try {
    error = edit(step.Group());
  } catch (const std::bad_alloc&) {
    error = PdfErrorCode::kOutOfMemory;
  } catch (...) {
    error = PdfErrorCode::kInvalidOperation;
  }
  if (error != PdfErrorCode::kSuccess) return step.Abandon(error);
  return step.Finish();
}

/*
 * Treats several steps as one. Each member runs through a helper that turns an exception into
 * false, so a throwing member is handled like a refusing one. The first failure stops the pass,
 * and the answer is false whatever the attempt to take back the finished members gives.
 */
#include "hostapi/text/edit_step_list.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

namespace {

bool Run(IPdfEditStep* step, bool redo, IPdfProgress* progress) {
  try {
    return redo ? step->Redo(progress) : step->Undo(progress);
  } catch (...) {
    return false;
  }
}

}  // namespace

CEditStepList::~CEditStepList() {
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) (*it)->Release();
}

bool CEditStepList::Add(IPdfEditStep* step) {
  if (!step) return false;
  try {
    steps_.push_back(step);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The reference is taken only once the member is stored, so a failed push_back leaves the
  // caller's step untouched.
  step->AddRef();
  return true;
}

bool CEditStepList::Redo(IPdfProgress* progress) {
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (Run(steps_[i], true, progress)) continue;
    // If member 2 fails, members 1 and 0 are undone in that order; the failing member itself is
    // not undone.
    for (size_t k = i; k-- > 0;) Run(steps_[k], false, progress);
    return false;
  }
  return true;
}

bool CEditStepList::Undo(IPdfProgress* progress) {
  for (size_t i = steps_.size(); i-- > 0;) {
    if (Run(steps_[i], false, progress)) continue;
    // Redone in the order they were undone in.
    for (size_t k = steps_.size(); k-- > i + 1;) Run(steps_[k], true, progress);
    return false;
  }
  return true;
}

CEditStepList* CreateEditStepList() {
  auto* list = new (std::nothrow) CEditStepList();
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

/*
 * Mirrors the add step by running the same helper with the flags reversed: Redo passes false to
 * take the content off, Undo passes true.
 */
#include "hostapi/watermark/element_remove_step.h"

#include "hostapi/watermark/element_step_support.h"

CElementRemoveStep::CElementRemoveStep(CWatermarkManager* manager, IPdfArtifactContent* content)
    : manager_(manager), content_(content) {
  if (manager_) manager_->AddRef();
  if (content_) content_->AddRef();
}

// Each pointer is null or holds a reference from the constructor.
CElementRemoveStep::~CElementRemoveStep() {
  if (content_) content_->Release();
  if (manager_) manager_->Release();
}

bool CElementRemoveStep::Redo(IPdfProgress* progress) { return RunElementContentStep(manager_, content_, false, progress); }

bool CElementRemoveStep::Undo(IPdfProgress* progress) { return RunElementContentStep(manager_, content_, true, progress); }

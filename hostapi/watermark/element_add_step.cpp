/*
 * Places one content on its pages or takes it off again, using the same helper for both
 * directions; true places and false removes.
 */
#include "hostapi/watermark/element_add_step.h"

#include "hostapi/watermark/element_step_support.h"

CElementAddStep::CElementAddStep(CWatermarkManager* manager, IPdfArtifactContent* content)
    : manager_(manager), content_(content) {
  if (manager_) manager_->AddRef();
  if (content_) content_->AddRef();
}

// Gives back the references taken in the constructor, the content's before the manager's.
CElementAddStep::~CElementAddStep() {
  if (content_) content_->Release();
  if (manager_) manager_->Release();
}

bool CElementAddStep::Redo(IPdfProgress* progress) { return RunElementContentStep(manager_, content_, true, progress); }

bool CElementAddStep::Undo(IPdfProgress* progress) { return RunElementContentStep(manager_, content_, false, progress); }

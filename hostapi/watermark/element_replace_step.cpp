/*
 * Exchanges one group of contents for another, on the pages and in the element's list. Redo and
 * Undo share Run and differ only in which group is applied and which removed.
 */
#include "hostapi/watermark/element_replace_step.h"

#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/watermark/element_step_support.h"
#include "hostapi/watermark/page_artifact_element.h"

CElementReplaceStep::CElementReplaceStep(CWatermarkManager* manager, ContentList contents,
                                         ContentList old, ContentList* items)
    : manager_(manager), contents_(std::move(contents)), old_(std::move(old)), items_(items) {
  if (manager_) manager_->AddRef();
  // The lists arrive by value, but only their pointers were copied, so the step adds references of
  // its own to match the releases in the destructor.
  AddRefContents(contents_);
  AddRefContents(old_);
}

CElementReplaceStep::~CElementReplaceStep() {
  ReleaseContents(&contents_);
  ReleaseContents(&old_);
  if (manager_) manager_->Release();
}

bool CElementReplaceStep::Run(const ContentList& apply, const ContentList& remove,
                              IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_) return FailedElementStep();
  // The pages change first, so a failure here leaves the element's list as it was.
  if (!manager_->ReplaceContents(apply, remove, progress)) return FailedElementStep();
  if (items_) {
    // Removal comes before adding: a content equal to one in both groups is taken out and then put
    // back, whereas the opposite order would lose it.
    for (IPdfArtifactContent* content : remove) {
      if (content) RemoveEqualContent(content, items_);
    }
    for (IPdfArtifactContent* content : apply) {
      if (content) AddContentIfNew(content, items_);
    }
  }
  return true;
}

bool CElementReplaceStep::Redo(IPdfProgress* progress) { return Run(contents_, old_, progress); }

bool CElementReplaceStep::Undo(IPdfProgress* progress) { return Run(old_, contents_, progress); }

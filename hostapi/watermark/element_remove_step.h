#pragma once

// CElementRemoveStep: the edit step of an element collection's Remove.
// Redo takes the content off the pages; Undo places it again. The step
// keeps the manager (and through it the element) alive.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_edit_step.h"

class CWatermarkManager;

class CElementRemoveStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  // Takes a reference on the manager and on the content.
  CElementRemoveStep(CWatermarkManager* manager, IPdfArtifactContent* content);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  ~CElementRemoveStep() override;

  CWatermarkManager* manager_;
  IPdfArtifactContent* content_;
};

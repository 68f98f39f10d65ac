#pragma once

// CElementAddStep: the edit step of an element collection's Add. Redo
// places the content on its pages; Undo takes it off again. The step keeps
// the manager (and through it the element) alive.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_edit_step.h"

class CWatermarkManager;

class CElementAddStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  // Takes a reference on the manager and on the content.
  CElementAddStep(CWatermarkManager* manager, IPdfArtifactContent* content);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  ~CElementAddStep() override;

  CWatermarkManager* manager_;
  IPdfArtifactContent* content_;
};

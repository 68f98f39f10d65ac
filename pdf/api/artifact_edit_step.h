#pragma once

// CArtifactEditStep: the edit step an element collection hands out for
// adding, removing, replacing or clearing page artefacts. Nothing changes
// until Redo; Undo takes the change back. The step keeps the manager (and
// through it the element and its content list) alive.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"
#include "pdf/api/artifact_element_wiring.h"

class CArtifactEditStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  enum class Kind { kAdd, kRemove, kReplace, kClear };

  // Takes a reference on the manager and on every content given; `items`
  // is the element's own content list (replace and clear steps).
  CArtifactEditStep(Kind kind, IPdfUnknown* manager, ArtifactContentVector contents, ArtifactContentVector old,
                    ArtifactContentVector* items);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  ~CArtifactEditStep() override;
  bool Replace(const ArtifactContentVector& apply, const ArtifactContentVector& remove, IPdfProgress* progress);

  Kind kind_;
  IPdfUnknown* manager_;
  ArtifactContentVector contents_;
  ArtifactContentVector old_;
  ArtifactContentVector* items_;
  ArtifactContentVector held_;
};

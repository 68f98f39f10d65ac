#pragma once

// CTransformPageObjectCommand: maps one page object through a matrix
// (CPageObjectRef::Transform); Revert gives the object back the exact
// state it had before (kept from Apply), so that undo restores it bit for
// bit rather than through the rounding of an inverse. For a text object
// with characters only what a transform changes is kept: its graphic
// states (shared with the object until the transform writes them), its
// position and box, and its character positions when they changed; its
// codes stay with the object. Other objects keep a full copy.

#include <memory>

#include "pdf/model/page_object_placement.h"
#include "pdf/model/undo_command.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumPageObject;

class CTransformPageObjectCommand : public CUndoCommand {
 public:
  // Makes the command and applies it; null when there is no object or
  // memory runs out.
  static std::unique_ptr<CTransformPageObjectCommand> Create(CPdfiumPageObject* object, const CPdfiumMatrix& m);

  CTransformPageObjectCommand(CPdfiumPageObject* object, const CPdfiumMatrix& m);
  ~CTransformPageObjectCommand() override;

  // False without an object.
  int32_t Apply() override;
  int32_t Revert() override;

  CPdfiumPageObject* GetObject() const { return object_; }

 private:
  CPdfiumPageObject* object_;
  CPdfiumMatrix matrix_;
  // The object as it was before the last Apply (its character positions
  // kept only when the transform changed them).
  CPageObjectPlacement before_;
};

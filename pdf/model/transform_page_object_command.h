#pragma once

// CTransformPageObjectCommand: maps one page object through a matrix
// (CPageObjectRef::Transform); Revert maps it through the inverse.

#include <memory>

#include "pdf/model/undo_command.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumPageObject;

class CTransformPageObjectCommand : public CUndoCommand {
 public:
  // Makes the command and applies it; null when there is no object or
  // memory runs out.
  static std::unique_ptr<CTransformPageObjectCommand> Create(CPdfiumPageObject* object, const CPdfiumMatrix& m);

  CTransformPageObjectCommand(CPdfiumPageObject* object, const CPdfiumMatrix& m) : object_(object), matrix_(m) {}

  // False without an object.
  int32_t Apply() override;
  int32_t Revert() override;

 private:
  CPdfiumPageObject* object_;
  CPdfiumMatrix matrix_;
};

/*
 * Transforms a page object after capturing its state, and undoes that from the capture. Each Apply
 * captures afresh, so redo works from the object's current state. The object is held by raw
 * pointer and must outlive the command.
 */
#include "pdf/model/transform_page_object_command.h"

#include <new>

#include "pdf/model/page_object_ref.h"
#include "platform/pdf/page/pdfium_page_object.h"

std::unique_ptr<CTransformPageObjectCommand> CTransformPageObjectCommand::Create(CPdfiumPageObject* object,
                                                                                 const CPdfiumMatrix& m) {
  std::unique_ptr<CTransformPageObjectCommand> command(new (std::nothrow) CTransformPageObjectCommand(object, m));
  if (!command || !command->Apply()) return nullptr;
  return command;
}

CTransformPageObjectCommand::CTransformPageObjectCommand(CPdfiumPageObject* object, const CPdfiumMatrix& m)
    : object_(object), matrix_(m) {}

CTransformPageObjectCommand::~CTransformPageObjectCommand() = default;

int32_t CTransformPageObjectCommand::Apply() {
  if (!object_) return 0;
  // Must precede Transform, which overwrites the state being kept.
  before_.Capture(*object_);
  CPageObjectRef(object_).Transform(matrix_);
  before_.DropUnchangedPositions(*object_);
  return 1;
}

int32_t CTransformPageObjectCommand::Revert() {
  if (!object_) return 0;
  if (before_.Restore(object_)) {
    before_.Clear();
  } else {
    // Without a restorable capture the inverse matrix is used, which may leave rounding
    // differences.
    CPageObjectRef(object_).Transform(matrix_.GetInverse());
  }
  return 1;
}

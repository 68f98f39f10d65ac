/*
 * Builds page objects and turns edits of objects on the page into commands, passed to
 * RecordCommand with the caller's undo group. The creation functions finish an object while a
 * unique_ptr owns it; RecordInsertPageObject then hands it to an insert command, and the caller
 * goes on with a plain pointer. Changes to an object already on the page prepare the new value
 * apart from it and let a command exchange it. Images come from the document's cache through
 * AcquireImage, and a replacement without a cached image records nothing.
 */
#include "textedit/layout/page_objects/page_object_edits.h"

#include <utility>

#include "pdf/model/page_object_list_ref.h"
#include "pdf/model/page_object_ref.h"
#include "pdf/model/transform_page_object_command.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/image_references.h"
#include "textedit/layout/object_commands/page_object_commands.h"
#include "textedit/layout/object_commands/page_object_state_commands.h"

namespace textedit {

std::unique_ptr<CPdfiumPageObject> CreateImageObject(const CPdfiumImage* source, float x, float y, float width,
                                                     float height) {
  std::shared_ptr<CPdfiumImage> image = AcquireImage(source);
  if (!image) return nullptr;
  auto object = std::make_unique<CPdfiumImageObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->image = std::move(image);
  // PDF draws an image in the unit square, so the matrix carries both size and place: width 200
  // and height 100 at (50, 20) send the corner (1, 1) to (250, 120).
  object->matrix = CPdfiumMatrix(width, 0, 0, height, x, y);
  object->CalcBoundingBox();
  return object;
}

std::unique_ptr<CPdfiumPageObject> CreatePathObject(const CPdfiumPath& path) {
  auto object = std::make_unique<CPdfiumPathObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->graphState.Emplace();
  object->path = path;
  object->fillMode = PdfiumFillMode::kNone;
  object->stroke = false;
  object->CalcBoundingBox();
  return object;
}

std::unique_ptr<CPdfiumPageObject> CreateObjectFromArchive(const uint8_t* data, uint32_t length,
                                                           CPdfiumPageObjects* list, float x, float y) {
  if (!data || length == 0 || !list) return nullptr;
  std::unique_ptr<CPdfiumPageObject> object = CPageObjectListRef(list).LoadArchivedObject(data, length);
  if (!object) return nullptr;
  CPdfiumRect box = object->GetBBox();
  // Normalizing makes left and bottom the smaller edges, so the shift starts at the true
  // lower-left corner. A box with left 30 and bottom 40 sent to (100, 100) moves by (70, 60).
  box.Normalize();
  CPageObjectRef(object.get()).Transform(CPdfiumMatrix(1, 0, 0, 1, x - box.left, y - box.bottom));
  return object;
}

CPdfiumPageObject* RecordInsertPageObject(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object,
                                          PdfiumObjectPosition position, CUndoGroup* group) {
  if (!list || !object) return nullptr;
  // Taken before the move, which empties the unique_ptr; it stays the caller's handle once the
  // command and then the list own the object.
  CPdfiumPageObject* raw = object.get();
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(list, std::move(object), position));
  return raw;
}

bool RecordRemovePageObject(PdfiumObjectPosition position, CPdfiumPageObjects* list, CUndoGroup* group) {
  if (!list || !position) return false;
  // Receives the answer of the command's Apply. A position that is not in this list gives false,
  // because its index equals the list's length and names no node.
  int32_t applied = 0;
  RecordCommand(group, std::make_unique<CRemovePageObjectCommand>(list, position), &applied);
  return applied != 0;
}

CPdfiumPageObject* InsertCreatedImage(CPdfiumPageObjects* list, const CPdfiumImage* source,
                                      PdfiumObjectPosition position, CUndoGroup* group,
                                      const ImageObjectCreator& creator, float x, float y, float width,
                                      float height) {
  std::unique_ptr<CPdfiumPageObject> object = creator(x, y, width, height, source);
  return RecordInsertPageObject(list, std::move(object), position, group);
}

CPdfiumPageObject* InsertCreatedObject(CPdfiumPageObjects* list, const CPdfiumPath& source,
                                       PdfiumObjectPosition position, CUndoGroup* group,
                                       const PathObjectCreator& creator) {
  std::unique_ptr<CPdfiumPageObject> object = creator(source);
  return RecordInsertPageObject(list, std::move(object), position, group);
}

CPdfiumPageObject* InsertArchivedObject(CPdfiumPageObjects* list, const uint8_t* data, uint32_t length,
                                        PdfiumObjectPosition position, CUndoGroup* group, float x, float y) {
  return RecordInsertPageObject(list, CreateObjectFromArchive(data, length, list, x, y), position, group);
}

bool ReplaceObjectImage(CPdfiumImageObject* object, const CPdfiumImage* source, CUndoGroup* group) {
  if (!object) return false;
  // The cached image is obtained before anything is recorded, so a failure leaves the object and
  // the group untouched. The command then holds the reference and, after the exchange, the image
  // it replaced.
  std::shared_ptr<CPdfiumImage> image = AcquireImage(source);
  if (!image) return false;
  RecordCommand(group, std::make_unique<CSetObjectImageCommand>(object, std::move(image)));
  return true;
}

void ApplyPathStyle(CPdfiumPathObject* object, const CPathStyle& style, CUndoGroup* group) {
  if (!object) return;
  // Each part is compared with the object's present value and gets its own command, so a style
  // that differs only in the stroke flag records a single one.
  if (!(object->graphState == style.graphState)) {
    RecordCommand(group, std::make_unique<CSetGraphStateCommand>(object, style.graphState));
  }
  if (!(object->colorState == style.colorState)) {
    RecordCommand(group, std::make_unique<CSetColorStateCommand>(object, style.colorState));
  }
  if (static_cast<uint32_t>(object->fillMode) != style.fillMode) {
    RecordCommand(group, std::make_unique<CSetPathFieldCommand>(object, CSetPathFieldCommand::Field::kFillMode,
                                                                style.fillMode));
  }
  if (object->stroke != style.stroke) {
    RecordCommand(group, std::make_unique<CSetPathFieldCommand>(object, CSetPathFieldCommand::Field::kStroke,
                                                                style.stroke ? 1u : 0u));
  }
}

void ClipObjectToRect(const CPdfiumRect& rect, CPdfiumPageObject* object, CUndoGroup* group) {
  if (!object) return;
  CPdfiumRect r = rect;
  r.Normalize();
  CPdfiumPath path;
  path.GetWritable()->AppendRect(r);
  // A handle on the object's clip, extended copy-on-write: the object
  // keeps its clip until the command exchanges them.
  CPdfiumClipPath clip = object->clipPath;
  clip.AppendPath(path, PdfiumFillMode::kWinding);
  // The union is taken over normalized edges: a box from (0, 0) to (10, 10) and a rectangle from
  // (5, 5) to (20, 8) give (0, 0) to (20, 10).
  CPdfiumRect box = object->GetBBox();
  box.Normalize();
  box.Union(r);
  RecordCommand(group, std::make_unique<CSetClipPathCommand>(object, std::move(clip)));
  RecordCommand(group, std::make_unique<CSetObjectBoxCommand>(object, box));
}

void SetObjectAlpha(bool stroke, CPdfiumPageObject* object, CUndoGroup* group, float alpha) {
  if (!object) return;
  // Only the copy is changed here; the command exchanges it with the object's own state and keeps
  // the old one for undo.
  CPdfiumGeneralState state = object->generalState;
  if (stroke) {
    state.SetStrokeAlpha(alpha);
  } else {
    state.SetFillAlpha(alpha);
  }
  RecordCommand(group, std::make_unique<CSetGeneralStateCommand>(object, std::move(state)));
}

void RecordTransformPageObject(CPdfiumPageObject* object, const CPdfiumMatrix& matrix, CUndoGroup* group) {
  if (!object) return;
  RecordCommand(group, std::make_unique<CTransformPageObjectCommand>(object, matrix));
}

}  // namespace textedit

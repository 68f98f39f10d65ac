#pragma once

// The engine side of editing a page's other objects while its text model
// is open: making image and path objects and objects read back from the
// page-object archive, and recording every change to objects on the page
// in an edit's undo group: insertion and removal, a new image, a path
// style, a clip to a rectangle, a fill or stroke alpha and a transform.
// The creation functions record nothing: their object is not on a page
// yet and belongs to the caller until it is inserted.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_data.h"

class CPdfiumImage;
class CPdfiumImageObject;
class CPdfiumPageObject;
class CPdfiumPathObject;

namespace textedit {

class CUndoGroup;

// What ApplyPathStyle gives a path object: its graph state and colour
// state (shared blocks), its fill mode (0 none, 1 even-odd, 2 nonzero)
// and whether it is stroked.
struct CPathStyle {
  CPdfiumGraphState graphState;
  CPdfiumColorState colorState;
  uint32_t fillMode = 0;
  bool stroke = false;
};

using ImageObjectCreator =
    std::function<std::unique_ptr<CPdfiumPageObject>(float x, float y, float width, float height,
                                                     const CPdfiumImage* source)>;
using PathObjectCreator = std::function<std::unique_ptr<CPdfiumPageObject>(const CPdfiumPath& path)>;

// An image object drawing the document's cached image of `source`
// through {width, 0, 0, height, x, y}; null for a null source or one the
// cache cannot share (an inline image).
std::unique_ptr<CPdfiumPageObject> CreateImageObject(const CPdfiumImage* source, float x, float y, float width,
                                                     float height);
// A path object sharing `path`, neither filled nor stroked, with a fresh
// graph state and default colours; its box from the path.
std::unique_ptr<CPdfiumPageObject> CreatePathObject(const CPdfiumPath& path);
// The object of a page-object archive record (its resources going to
// `list`), moved so that the lower-left corner of its box lies at (x, y);
// null for no data, or data that yields no object.
std::unique_ptr<CPdfiumPageObject> CreateObjectFromArchive(const uint8_t* data, uint32_t length,
                                                           CPdfiumPageObjects* list, float x, float y);

// Records the insertion of `object` so that it stands at `position` (the
// end for null); answers the object, now on the page (null for none).
CPdfiumPageObject* RecordInsertPageObject(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object,
                                          PdfiumObjectPosition position, CUndoGroup* group);
// Records taking the object at `position` off the page (the command
// keeps it for undo). False for a null position.
bool RecordRemovePageObject(PdfiumObjectPosition position, CPdfiumPageObjects* list, CUndoGroup* group);
// The creator's object for the rectangle, inserted at `position`; null
// when it yields none. An empty creator throws std::bad_function_call.
CPdfiumPageObject* InsertCreatedImage(CPdfiumPageObjects* list, const CPdfiumImage* source,
                                      PdfiumObjectPosition position, CUndoGroup* group,
                                      const ImageObjectCreator& creator, float x, float y, float width,
                                      float height);
// The same for a creator given the path alone (a path with a style).
CPdfiumPageObject* InsertCreatedObject(CPdfiumPageObjects* list, const CPdfiumPath& source,
                                       PdfiumObjectPosition position, CUndoGroup* group,
                                       const PathObjectCreator& creator);
// CreateObjectFromArchive, inserted at `position`; null when the data
// yields no object.
CPdfiumPageObject* InsertArchivedObject(CPdfiumPageObjects* list, const uint8_t* data, uint32_t length,
                                        PdfiumObjectPosition position, CUndoGroup* group, float x, float y);

// Records the document's cached image of `source` as the object's image;
// false, recording nothing, when there is no such image.
bool ReplaceObjectImage(CPdfiumImageObject* object, const CPdfiumImage* source, CUndoGroup* group);
// Records, in this order, the graph state, the colour state, the fill
// mode and the stroke flag of `style` that differ from the object's;
// nothing for the parts that are equal.
void ApplyPathStyle(CPdfiumPathObject* object, const CPathStyle& style, CUndoGroup* group);
// Adds the rectangle to the object's clip (nonzero rule) and makes its
// box the union of its box and the rectangle, both recorded.
void ClipObjectToRect(const CPdfiumRect& rect, CPdfiumPageObject* object, CUndoGroup* group);
// Records a private copy of the object's general state with its stroke
// alpha (`stroke`) or fill alpha set to `alpha`; objects that shared the
// old state keep it.
void SetObjectAlpha(bool stroke, CPdfiumPageObject* object, CUndoGroup* group, float alpha);
// Records mapping the object through `matrix`.
void RecordTransformPageObject(CPdfiumPageObject* object, const CPdfiumMatrix& matrix, CUndoGroup* group);

}  // namespace textedit

/*
 * Turns the host's requests to insert, replace, restyle, transform, crop, paste, remove or restack
 * page objects into undoable edit steps. An entry point first fills a PageContext, then checks the
 * host's positions, objects and values against the page's list, and only then calls RunStep, which
 * runs the edit with the undo group of a new step. EditPlacedObject wraps this path for removing
 * and restacking, which also need the text model and refuse its objects. The matrix helpers build
 * values for TransformPagePageObject, which the flip uses too. A refused call answers null and
 * leaves its reason in the last error.
 */
#include "hostapi/text/page_object_editing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_path_style.h"
#include "api/public/pdf_text_block.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "hostapi/pageobjects/pdf_page_object_ref.h"
#include "hostapi/pageobjects/pdf_path.h"
#include "hostapi/pageobjects/value_object_limits.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "hostapi/text/block_edit_step.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/page_objects/page_object_edits.h"
#include "textedit/layout/page_objects/page_object_stacking.h"
#include "textedit/layout/object_commands/page_object_state_commands.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"
#include "hostapi/text/pdf_text_page.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/base/fail.h"

namespace {

// Below this |a d - b c| a matrix counts as singular.
constexpr float kMinDeterminant = 1e-12f;

IPdfEditStep* Refuse(uint32_t code) { return Fail<IPdfEditStep*>(code, nullptr); }

// What every slot works on: the model (may be null), its page's list and
// the engine document.
struct PageContext {
  // Plain pointers that own nothing: a context serves one call and relies on the text page staying
  // alive meanwhile.
  textedit::CTextEditPage* model = nullptr;
  CPdfiumPage* list = nullptr;
  CEngineDocument* document = nullptr;
};

// The page's context; false with 0x80131509 without a page (a form's text
// page) or without parsed content, and for `needModel` without a model.
bool TakeContext(CPdfTextPage* page, bool needModel, PageContext* context) {
  if (!page || !page->GetPlatformPage() || !page->GetDocument() || !page->GetPlatformPage()->IsParsed()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  context->model = page->GetModel().get();
  context->list = page->GetPlatformPage();
  context->document = page->GetDocument();
  // A model can be present yet belong to another page. Its blocks would then name objects that are
  // not on this list, so it counts as no model.
  if (needModel && (!context->model || context->model->GetPage() != context->list)) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

// Compares addresses only and never reads through `node`, so a position whose element is gone can
// be tested. The cost is a walk over the list.
bool ListHolds(const CPdfiumPageObjects* list, PdfiumObjectPosition node) {
  for (PdfiumObjectPosition p = list->GetHeadPosition(); p; p = p->next) {
    if (p == node) return true;
  }
  return false;
}

// Where a reference stands, checked against the page's list. The node is
// null before the first element and after the last; `state` says which.
struct Place {
  PageObjectRefState state = PageObjectRefState::kAfterLast;
  PdfiumObjectPosition node = nullptr;
};

bool ReadPlace(const PageContext& context, IPdfPageObjectRef* at, Place* place) {
  CPdfPageObjectRef* ref = AsPageObjectRef(at);
  // A reference made for another page's list is refused here, before its node is looked at.
  if (!ref || ref->GetList() != context.list) return false;
  place->state = ref->GetState();
  place->node = ref->GetNode();
  // Off an element the node is cleared, so callers can test `node` alone to learn whether there is
  // an object.
  if (place->state != PageObjectRefState::kOnElement) {
    place->node = nullptr;
    return true;
  }
  // The order matters: the node is read for its object only after ListHolds has found it in the
  // list.
  return place->node && ListHolds(context.list, place->node) && place->node->object;
}

// The insertion point of the engine's commands for a reference: the new
// object goes before the answered node (null: at the end).
PdfiumObjectPosition InsertionPoint(const PageContext& context, const Place& place) {
  // A reference on an element means "insert after it". In the list A, B, C a reference on A
  // answers B, giving A, new, B, C; one on C answers null, so the new object goes last. Before the
  // first element the answer is the head, which on an empty list is null and again means the end.
  switch (place.state) {
    case PageObjectRefState::kOnElement: return place.node->next;
    case PageObjectRefState::kBeforeFirst: return context.list->GetHeadPosition();
    default: return nullptr;
  }
}

// The engine object of a page object on the page's own list; null for
// anything else (without reading the object).
CPdfiumPageObject* PageObjectOnList(const PageContext& context, IPdfPageObjectMain* object) {
  CPdfiumPageObject* engine = object ? GetEnginePageObject(object) : nullptr;
  return engine && context.list->Find(engine) ? engine : nullptr;
}

// True when the object is a text object of the model's blocks or one of
// their decoration lines.
bool BelongsToModel(const textedit::CTextEditPage* model, const CPdfiumPageObject* object) {
  if (!model || !object) return false;
  // Asked before the IsText test, which would otherwise turn away decoration lines that are not
  // text objects.
  if (textedit::IsLinePatternObject(model, object)) return true;
  if (!object->IsText()) return false;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      const std::vector<CPdfiumPageObject*> objects = textedit::CollectBlockTextObjects(block.get());
      // The binary search relies on CollectBlockTextObjects answering its pointers sorted by
      // address. std::less is used because it orders unrelated pointers reliably, which the plain
      // < operator does not promise.
      if (std::binary_search(objects.begin(), objects.end(), object, std::less<const CPdfiumPageObject*>())) {
        return true;
      }
    }
  }
  return false;
}

// Looks the block up by address without reading it, so a block that has left the model is simply
// not found.
bool IsOnModel(const textedit::CTextEditPage* model, const textedit::CBaseBlock* block) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& entry : direction->blocks) {
      if (entry.get() == block) return true;
    }
  }
  return false;
}

bool IsFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

bool IsUsableMatrix(const PdfMatrix& m) {
  // Scaling by 0.5 both ways has determinant 0.25 and passes; scaling one axis by 0 gives 0 and is
  // refused. Should the products overflow to a NaN, the comparison is false and the matrix is
  // refused as well.
  return IsFinite({m.a, m.b, m.c, m.d, m.e, m.f}) && std::fabs(m.a * m.d - m.b * m.c) >= kMinDeterminant;
}

// Hands a position on `node` out through `out` (when given); a position
// that cannot be made leaves null and 0x8007000e, the step being answered
// all the same.
void HandOutPosition(const PageContext& context, PdfiumObjectPosition node, IPdfPageObjectRef** out) {
  // A null node becomes a position after the last element, which is what the host gets once the
  // last object of the list is removed.
  if (!out) return;
  *out = node ? CreatePageObjectRef(context.document, context.list, node)
              : CreatePageObjectEndRef(context.document, context.list);
  if (!*out) SetPdfLastError(PdfErrorCode::kOutOfMemory);
}

// The document's image behind an image XObject object of this document;
// null for anything else.
std::shared_ptr<CPdfiumImage> ImageOfDocument(const PageContext& context, IPdfImageXObject* image) {
  // The shared pointer keeps the engine image alive while the caller records its edit.
  std::shared_ptr<CPdfiumImage> engine = image ? GetEngineImageXObject(image) : nullptr;
  if (!engine || engine->GetDocument() != context.list->GetDocument()) return nullptr;
  return engine;
}

// Reads the host's style onto `style` (which starts as the object's own
// state, sharing its blocks): only the parts the mask names change, and a
// block is copied only when one of its parts does. False for values that
// make no style (a dash count out of range, a dash array missing, values
// not finite, an unknown fill mode, cap or join).
bool ReadPathStyle(IPdfPathStyle* host, textedit::CPathStyle* style) {
  // No style at all counts as valid and changes nothing. On false, `style` may already hold some
  // of the host's parts, so callers work on a local copy and discard it then.
  if (!host) return true;
  const uint32_t mask = host->GetMask();
  if (mask & kPdfPathStyleDash) {
    const int32_t count = host->GetDashCount();
    const float* array = host->GetDashArray();
    const float phase = host->GetDashPhase();
    // The count is bounded before the array is copied, and the array may be null only for a count
    // of 0. That case gives an empty dash array, which in PDF means a solid line.
    if (count < 0 || count > value_object_limits::kMaxHostDashCount || (count > 0 && !array) ||
        !std::isfinite(phase)) {
      return false;
    }
    std::vector<float> lengths(array, array + count);
    for (float v : lengths) {
      if (!std::isfinite(v) || v < 0) return false;
    }
    style->graphState.SetDash(std::move(lengths), phase);
  }
  if (mask & kPdfPathStyleLineWidth) {
    const float width = host->GetLineWidth();
    if (!std::isfinite(width) || width < 0) return false;
    style->graphState.SetLineWidth(width);
  }
  if (mask & kPdfPathStyleLineCap) {
    const uint32_t cap = host->GetLineCap();
    // PDF numbers its line caps 0 to 2, and the join below has the same range; the check keeps the
    // cast within the values the enum names.
    if (cap > 2) return false;
    style->graphState.SetLineCap(static_cast<PdfiumLineCap>(cap));
  }
  if (mask & kPdfPathStyleLineJoin) {
    const uint32_t join = host->GetLineJoin();
    if (join > 2) return false;
    style->graphState.SetLineJoin(static_cast<PdfiumLineJoin>(join));
  }
  if (mask & kPdfPathStyleMiterLimit) {
    const float limit = host->GetMiterLimit();
    if (!std::isfinite(limit) || limit < 0) return false;
    style->graphState.SetMiterLimit(limit);
  }
  if (mask & kPdfPathStyleFillColor) {
    IPdfColor* fill = host->GetFillColor();
    // A null colour under this mask bit means "no fill". A colour given to an unfilled path also
    // turns filling on, with the winding rule, since it would not show otherwise; a path that
    // already fills keeps its rule.
    if (!fill) {
      style->fillMode = 0;
    } else {
      EngineColor color = GetEngineColor(fill);
      if (!color.color) return false;
      style->colorState.SetFillColor(*color.color);
      if (style->fillMode == 0) style->fillMode = static_cast<uint32_t>(PdfiumFillMode::kWinding);
    }
  }
  if (mask & kPdfPathStyleStrokeColor) {
    IPdfColor* stroke = host->GetStrokeColor();
    if (stroke) {
      EngineColor color = GetEngineColor(stroke);
      if (!color.color) return false;
      style->colorState.SetStrokeColor(*color.color);
    }
    // As with the fill, a null colour switches the stroke off and a colour switches it on.
    style->stroke = stroke != nullptr;
  }
  // Read after the colours so that an explicit fill mode or stroke flag wins over what they
  // implied. With both fill bits set, a colour and mode 0 store the colour but leave the path
  // unfilled.
  if (mask & kPdfPathStyleFillMode) {
    const uint32_t mode = host->GetFillMode();
    if (mode > 2) return false;
    style->fillMode = mode;
  }
  if (mask & kPdfPathStyleStroke) style->stroke = host->GetStroke();
  return true;
}

// Adapts the argument order: InsertCreatedImage hands over the source last, while
// CreateImageObject takes it first.
std::unique_ptr<CPdfiumPageObject> MakeImageObject(float x, float y, float width, float height,
                                                   const CPdfiumImage* source) {
  return textedit::CreateImageObject(source, x, y, width, height);
}

// Starting from the object's present state is what lets ReadPathStyle leave the parts outside the
// mask unchanged.
textedit::CPathStyle StyleOf(const CPdfiumPathObject* object) {
  textedit::CPathStyle style;
  style.graphState = object->graphState;
  style.colorState = object->colorState;
  style.fillMode = static_cast<uint32_t>(object->fillMode);
  style.stroke = object->stroke;
  return style;
}

// Runs `body` with a new step of the model's kind; `body` answers 0 or
// the error code.
template <class Body>
IPdfEditStep* RunStep(const PageContext& context, Body&& body) {
  // The model may be null here, as most callers take their context without asking for one.
  CBlockEditStep step(context.model);
  if (!step.IsMade()) return nullptr;
  return step.Run([&]() -> bool {
    // The body runs inside this call, so the lambdas passed in may capture the caller's locals by
    // reference. Run learns only true or false; the code itself goes to the last error.
    const uint32_t code = body(step.Group());
    if (code == PdfErrorCode::kSuccess) {
      SetPdfLastError(PdfErrorCode::kSuccess);
      return true;
    }
    SetPdfLastError(code);
    return false;
  });
}

}  // namespace

IPdfEditStep* InsertPageImageObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfImageXObject* image,
                                    IPdfPageObjectRef** out, float x, float y, float width, float height) {
  // Cleared before the first check, so a refused call cannot leave an old pointer for the host to
  // use.
  if (out) *out = nullptr;
  if (!at || !image) return Refuse(PdfErrorCode::kInvalidArgument);
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  Place place;
  std::shared_ptr<CPdfiumImage> engine = ImageOfDocument(context, image);
  // The size test uses the absolute product, so negative sides pass: -100 by 50 counts as 5000. A
  // side of 0 is refused, as the image would have no area.
  if (!ReadPlace(context, at, &place) || !engine || !IsFinite({x, y, width, height}) ||
      std::fabs(width * height) < kMinDeterminant) {
    return Refuse(PdfErrorCode::kInvalidArgument);
  }
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    CPdfiumPageObject* made = textedit::InsertCreatedImage(context.list, engine.get(), InsertionPoint(context, place),
                                                           group, MakeImageObject, x, y, width, height);
    if (!made) return PdfErrorCode::kLoadFailed;
    // The host's position is made on the list node, so the new object is looked up again to get
    // from the object to its node.
    HandOutPosition(context, context.list->Find(made), out);
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* ReplacePageImage(CPdfTextPage* page, IPdfPageObjectMain* object, IPdfImageXObject* image) {
  if (!object || !image) return Refuse(PdfErrorCode::kInvalidArgument);
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  CPdfiumPageObject* engine = PageObjectOnList(context, object);
  std::shared_ptr<CPdfiumImage> picture = ImageOfDocument(context, image);
  // A stale object, or one of another page, arrives here as null; the type is asked only after
  // that, and AsImage below depends on it.
  if (!engine || !engine->IsImage() || !picture) return Refuse(PdfErrorCode::kInvalidArgument);
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    return textedit::ReplaceObjectImage(engine->AsImage(), picture.get(), group) ? PdfErrorCode::kSuccess
                                                                                 : PdfErrorCode::kLoadFailed;
  });
}

IPdfEditStep* InsertPagePathObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfPath* path, IPdfPathStyle* style,
                                   IPdfPageObjectRef** out) {
  if (out) *out = nullptr;
  if (!at || !path) return Refuse(PdfErrorCode::kInvalidArgument);
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  Place place;
  if (!ReadPlace(context, at, &place)) return Refuse(PdfErrorCode::kInvalidArgument);
  // The host's point count is checked before the path is converted, so an oversized path costs no
  // conversion.
  if (path->GetPointCount() > value_object_limits::kMaxHostPathPoints) return Refuse(PdfErrorCode::kInvalidArgument);
  CPdfiumPath engine = GetEnginePath(path);
  if (!engine.HasRef() || engine->IsEmpty()) return Refuse(PdfErrorCode::kInvalidArgument);
  // The style is read against a path object's fresh state before anything
  // is recorded, so that a style that makes no sense changes nothing.
  std::unique_ptr<CPdfiumPageObject> made = textedit::CreatePathObject(engine);
  if (!made) return Refuse(PdfErrorCode::kLoadFailed);
  CPdfiumPathObject* pathObject = made->AsPath();
  // The fresh object's state serves as the default: with a null style, or for parts outside the
  // mask, these values stay.
  textedit::CPathStyle applied = StyleOf(pathObject);
  if (!ReadPathStyle(style, &applied)) return Refuse(PdfErrorCode::kInvalidArgument);
  pathObject->graphState = applied.graphState;
  pathObject->colorState = applied.colorState;
  pathObject->fillMode = static_cast<PdfiumFillMode>(applied.fillMode);
  pathObject->stroke = applied.stroke;
  // The box depends on the stroke and the line width, so it is computed after the style is in
  // place.
  pathObject->CalcBoundingBox();
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    // Hands over the object built above instead of making one, and ignores the path it is passed.
    // It can serve one call only: the pointer is moved out, and a second call would answer null.
    // If the creator is never called, `made` still frees the object.
    auto creator = [&made](const CPdfiumPath&) { return std::move(made); };
    CPdfiumPageObject* inserted =
        textedit::InsertCreatedObject(context.list, engine, InsertionPoint(context, place), group, creator);
    if (!inserted) return PdfErrorCode::kLoadFailed;
    HandOutPosition(context, context.list->Find(inserted), out);
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* SetPagePathStyle(CPdfTextPage* page, IPdfPageObjectMain* object, IPdfPathStyle* style) {
  // Unlike at insertion, a null style is refused here, as there would be nothing to change.
  if (!object || !style) return Refuse(PdfErrorCode::kInvalidArgument);
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  CPdfiumPageObject* engine = PageObjectOnList(context, object);
  if (!engine || !engine->IsPath()) return Refuse(PdfErrorCode::kInvalidArgument);
  // The wanted state is worked out in full on a copy before the step is made, so a style that is
  // refused leaves the object as it was.
  textedit::CPathStyle wanted = StyleOf(engine->AsPath());
  if (!ReadPathStyle(style, &wanted)) return Refuse(PdfErrorCode::kInvalidArgument);
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    textedit::ApplyPathStyle(engine->AsPath(), wanted, group);
    return PdfErrorCode::kSuccess;
  });
}

namespace {

// Runs `edit` as one step on the page object at `at` of the page's list:
// null with 0x80070057 for a position of no object, or of an object of
// the text model.
template <class Edit>
IPdfEditStep* EditPlacedObject(CPdfTextPage* page, IPdfPageObjectRef* at, Edit edit) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, true, &context)) return nullptr;
  Place place;
  // Checked from left to right, each test making the next one possible: the position must be on
  // this list, then on an element, and only then is its object compared with those of the text
  // model.
  if (!at || !ReadPlace(context, at, &place) || !place.node || BelongsToModel(context.model, place.node->object)) {
    return Refuse(PdfErrorCode::kInvalidArgument);
  }
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    return edit(context, place, group);
  });
}

}  // namespace

IPdfEditStep* RemovePagePageObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfPageObjectRef** out) {
  if (out) *out = nullptr;
  const auto remove = [&](const PageContext& context, const Place& place, textedit::CUndoGroup* group) -> uint32_t {
    // Read before the removal, which takes the node out of the list. Removing B from A, B, C hands
    // out a position on C; removing C leaves null and so the position after the last element.
    PdfiumObjectPosition next = place.node->next;
    if (!textedit::RecordRemovePageObject(place.node, context.list, group)) return PdfErrorCode::kLoadFailed;
    HandOutPosition(context, next, out);
    return PdfErrorCode::kSuccess;
  };
  return EditPlacedObject(page, at, remove);
}

IPdfEditStep* TransformPagePageObject(CPdfTextPage* page, IPdfPageObjectMain* object, const PdfMatrix& matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  // A null object also answers null here and is refused below. Objects of the text model are not
  // turned away, unlike in EditPlacedObject.
  CPdfiumPageObject* engine = PageObjectOnList(context, object);
  if (!engine || !IsUsableMatrix(matrix)) return Refuse(PdfErrorCode::kInvalidArgument);
  const CPdfiumMatrix m(matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f);
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    textedit::RecordTransformPageObject(engine, m, group);
    return PdfErrorCode::kSuccess;
  });
}

namespace {

PdfMatrix ToPublic(const CPdfiumMatrix& m) { return PdfMatrix{m.a, m.b, m.c, m.d, m.e, m.f}; }

// `operation` about `centre`: moved to the origin, changed, moved back.
PdfMatrix About(const PdfPoint& centre, const CPdfiumMatrix& operation) {
  const CPdfiumMatrix there(1, 0, 0, 1, -centre.x, -centre.y);
  const CPdfiumMatrix back(1, 0, 0, 1, centre.x, centre.y);
  // The leftmost matrix acts first. Scaling by 2 about (10, 20) gives e = -10 * 2 + 10 = -10 and f
  // = -20 * 2 + 20 = -20, so the point (10, 20) maps to (20 - 10, 40 - 20), which is itself.
  return ToPublic(there * operation * back);
}

}  // namespace

PdfMatrix TranslationMatrix(float dx, float dy) { return PdfMatrix{1, 0, 0, 1, dx, dy}; }

// Negative factors mirror as well as scale. A factor of 0 still yields a matrix, but its
// determinant is 0 and TransformPagePageObject refuses it.
PdfMatrix ScalingAbout(const PdfPoint& centre, float sx, float sy) {
  return About(centre, CPdfiumMatrix(sx, 0, 0, sy, 0, 0));
}

PdfMatrix RotationAbout(const PdfPoint& centre, float degrees) {
  // An angle that is not finite gives a matrix slot 33 refuses.
  if (!std::isfinite(degrees)) return PdfMatrix{degrees, 0, 0, degrees, 0, 0};
  return About(centre, textedit::RotationForAngle(degrees));
}

PdfMatrix ShearAbout(const PdfPoint& centre, float a, float b) {
  // The angles are in radians, as std::tan takes them, while RotationAbout takes degrees. tan(a)
  // lands in the matrix's b, so y moves by tan(a) times the distance in x from the centre; tan(b)
  // moves x with y in the same way.
  return About(centre, CPdfiumMatrix(1, std::tan(a), std::tan(b), 1, 0, 0));
}

IPdfEditStep* FlipPagePageObject(CPdfTextPage* page, IPdfPageObjectMain* object, bool vertical) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  // The object is checked here because its box is read next; TransformPagePageObject repeats the
  // checks and records the step.
  CPdfiumPageObject* engine = PageObjectOnList(context, object);
  if (!engine) return Refuse(PdfErrorCode::kInvalidArgument);
  CPdfiumRect box = engine->GetBBox();
  box.Normalize();
  const PdfPoint centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
  // Mirroring about the box's own centre keeps the box where it is. For a box from x = 100 to 200
  // the centre is 150 and x becomes 300 - x, so the two edges change places.
  const PdfMatrix flip =
      About(centre, vertical ? CPdfiumMatrix(1, 0, 0, -1, 0, 0) : CPdfiumMatrix(-1, 0, 0, 1, 0, 0));
  return TransformPagePageObject(page, object, flip);
}

IPdfEditStep* CropPagePageObject(CPdfTextPage* page, IPdfPageObjectMain* object, const PdfRect& rect) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  CPdfiumPageObject* engine = PageObjectOnList(context, object);
  if (!engine || !IsFinite({rect.left, rect.right, rect.bottom, rect.top})) {
    return Refuse(PdfErrorCode::kInvalidArgument);
  }
  // The edges go in as left, right, bottom, top. Normalize then puts swapped edges in order, so a
  // rectangle given from either corner crops the same.
  CPdfiumRect r = CPdfiumRect::FromLRBT(rect.left, rect.right, rect.bottom, rect.top);
  r.Normalize();
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    // The clip gains the rectangle and the box keeps only what lies in it:
    // what is cut away no longer counts in the overlap tests of restacking.
    CPdfiumPath path;
    path.GetWritable()->AppendRect(r);
    // The clip is extended on a copy and set by the command below. As clip paths intersect,
    // cropping again can only narrow what is visible.
    CPdfiumClipPath clip = engine->clipPath;
    clip.AppendPath(path, PdfiumFillMode::kWinding);
    CPdfiumRect box = engine->GetBBox();
    box.Normalize();
    // A box from x = 0 to 100 cropped to 40 to 200 keeps 40 to 100.
    box.Intersect(r);
    // Both commands go into one group, so the clip and the box belong to a single step.
    textedit::RecordCommand(group, std::make_unique<textedit::CSetClipPathCommand>(engine, std::move(clip)));
    textedit::RecordCommand(group, std::make_unique<textedit::CSetObjectBoxCommand>(engine, box));
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* PastePagePageObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfBuffer* data,
                                  IPdfPageObjectRef** out, float x, float y) {
  if (out) *out = nullptr;
  if (!at || !data) return Refuse(PdfErrorCode::kInvalidArgument);
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  Place place;
  const uint8_t* bytes = data->GetData();
  const int32_t size = data->GetSize();
  // A negative size must be refused before the cast to unsigned below, where it would become a
  // huge length. An empty buffer may have null bytes; it passes this check and is left for
  // InsertArchivedObject to judge.
  if (!ReadPlace(context, at, &place) || !IsFinite({x, y}) || size < 0 || (size > 0 && !bytes)) {
    return Refuse(PdfErrorCode::kInvalidArgument);
  }
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    CPdfiumPageObject* made = textedit::InsertArchivedObject(context.list, bytes, static_cast<uint32_t>(size),
                                                             InsertionPoint(context, place), group, x, y);
    if (!made) return PdfErrorCode::kLoadFailed;
    HandOutPosition(context, context.list->Find(made), out);
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* SetPagePageObjectAlpha(CPdfTextPage* page, IPdfPageObjectMain* object, bool stroke, float alpha) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, false, &context)) return nullptr;
  CPdfiumPageObject* engine = PageObjectOnList(context, object);
  // Both ends of the range are allowed, 0 being fully transparent and 1 opaque.
  if (!engine || !std::isfinite(alpha) || alpha < 0 || alpha > 1) return Refuse(PdfErrorCode::kInvalidArgument);
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    textedit::SetObjectAlpha(stroke, engine, group, alpha);
    return PdfErrorCode::kSuccess;
  });
}

namespace {

// The default stands for kBackward, so a move added to PageObjectMove needs its own case here or
// it would send objects backward.
textedit::StackingMove EngineMove(PageObjectMove move) {
  switch (move) {
    case PageObjectMove::kToFront: return textedit::StackingMove::kToFront;
    case PageObjectMove::kToBack: return textedit::StackingMove::kToBack;
    case PageObjectMove::kForward: return textedit::StackingMove::kForward;
    default: return textedit::StackingMove::kBackward;
  }
}

}  // namespace

IPdfEditStep* MovePagePageObject(CPdfTextPage* page, IPdfPageObjectRef* at, PageObjectMove move,
                                 IPdfPageObjectRef** out) {
  // `out` is not cleared at the start as it is in the insert and remove calls, so a refused move
  // leaves the host's pointer alone too.
  const auto restack = [&](const PageContext& context, const Place& place, textedit::CUndoGroup* group) -> uint32_t {
    PdfiumObjectPosition reported = nullptr;
    // A move that changes nothing records nothing: the step is empty and
    // the host's out-pointer stays as it was.
    if (textedit::MoveObjectInStack(context.model, place.node->object, EngineMove(move), group, &reported)) {
      HandOutPosition(context, reported, out);
    }
    return PdfErrorCode::kSuccess;
  };
  return EditPlacedObject(page, at, restack);
}

IPdfEditStep* MovePageTextBlock(CPdfTextPage* page, IPdfTextBlock* block, PageObjectMove move) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PageContext context;
  if (!TakeContext(page, true, &context)) return nullptr;
  textedit::CBaseBlock* engine = block ? GetEngineBlock(block) : nullptr;
  // The block is looked for in the model before its objects are collected. Failures here answer
  // kInvalidOperation, not the kInvalidArgument of the calls that take objects.
  if (!engine || !IsOnModel(context.model, engine)) return Refuse(PdfErrorCode::kInvalidOperation);
  // A block with no text object on the page's list has nothing to restack, so it is refused before
  // a step is made.
  if (textedit::CollectObjectPositions(textedit::CollectBlockTextObjects(engine), context.list, 1).empty()) {
    return Refuse(PdfErrorCode::kInvalidOperation);
  }
  return RunStep(context, [&](textedit::CUndoGroup* group) -> uint32_t {
    // No position is asked for, since a block can span several objects and the host is given none
    // back.
    textedit::MoveBlockInStack(context.model, engine, EngineMove(move), group, nullptr);
    return PdfErrorCode::kSuccess;
  });
}

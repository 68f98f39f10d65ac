/*
 * Applies Redact annotations to a page by turning each one into rectangles, walking the object
 * list from its end and cutting what lies under them. RedactObject picks the treatment by object
 * kind, and forms lead back into the same walk with the rectangles mapped into form space. After a
 * complete walk the overlay is appended, and the page content is then written whether or not the
 * walk succeeded. Handler, list and position are held only while one annotation is applied; the
 * document stays set between calls. A Walk carries the fill, the text-only flag and the numbers of
 * dropped XObjects through the nested levels.
 */
#include "hostapi/redaction/redaction_applier.h"

#include <algorithm>
#include <cmath>

#include "api/matrix_helpers.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_point_list.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/geometry_helpers.h"
#include "hostapi/redaction/image_redaction.h"
#include "hostapi/redaction/path_redaction.h"
#include "hostapi/redaction/redaction_geometry.h"
#include "hostapi/redaction/redaction_limits.h"
#include "hostapi/redaction/unused_xobject_pruner.h"
#include "hostapi/redaction/text_redaction.h"

namespace {

// Matrix entries smaller than this count as zero, because a quarter turn computed in floating
// point leaves a residue such as 6e-17 where an exact 0 belongs.
constexpr double kAxisTolerance = 0.000001;

template <class T>
void Hold(T** slot, T* value) {
  // The new reference is taken before the old one is released, so storing the object already held
  // cannot free it in between.
  if (value) value->AddRef();
  if (*slot) (*slot)->Release();
  *slot = value;
}

// The areas of a Redact annotation: each group of four QuadPoints gives the
// box of all four points; with fewer than four points, the Rect.
std::vector<PdfRect> RedactionAreas(IPdfRedactProperties* properties) {
  std::vector<PdfRect> areas;
  PdfRef<IPdfPointList> quads(properties->GetQuadPoints());
  const int64_t count = quads ? quads->GetCount() : 0;
  if (count >= 4) {
    PdfRef<IPdfPointListCursor> at(quads->GetHead());
    std::vector<PdfPoint> group;
    // Points are taken in fours and a remainder is ignored: 9 points give two boxes and the last
    // point is dropped.
    while (at && at->MoveNext()) {
      group.push_back(at->GetCurrent());
      if (group.size() < 4) continue;
      PdfRect box{group[0].x, group[0].x, group[0].y, group[0].y};
      for (const PdfPoint& p : group) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
      }
      areas.push_back(box);
      group.clear();
    }
  }
  if (areas.empty()) areas.push_back(NormalizedRect(properties->GetRect()));
  return areas;
}

// Touching edges count as inside, which RedactFormObject relies on: its rectangles were already
// clipped to the form's box, so a covering area arrives equal to that box.
bool Contains(const PdfRect& outer, const PdfRect& inner) {
  return outer.left <= inner.left && outer.bottom <= inner.bottom && inner.right <= outer.right &&
         inner.top <= outer.top;
}

// The Redact properties of an annotation; null for other kinds.
IPdfRedactProperties* RedactPropertiesOf(IPdfAnnotation* annotation) {
  if (!annotation || annotation->GetKind() != kPdfAnnotRedact) return nullptr;
  return static_cast<IPdfRedactAnnotation*>(annotation)->GetRedactProperties();
}

}  // namespace

CRedactionApplier::~CRedactionApplier() {
  EndApplication();
  if (document_) document_->Release();
}

bool CRedactionApplier::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfRedactionApplierId; }

// Null is refused, so a document can be replaced but not taken away; once one is set, Delegating()
// stays false.
bool CRedactionApplier::SetDocument(IPdfDocument* document) {
  if (!document) return false;
  Hold(&document_, document);
  return true;
}

void CRedactionApplier::EndApplication() {
  Hold<IPdfPageObjectRef>(&position_, nullptr);
  Hold<IPdfPageObjectList>(&list_, nullptr);
  Hold<IPdfRedactionHandler>(&handler_, nullptr);
}

// Returns 0 only when the walk, the overlay and the content writing all succeed, else -1. Changes
// made before a failure are kept, not rolled back.
int32_t CRedactionApplier::ApplyRedaction(IPdfPage* page, IPdfAnnotation* redact, IPdfRedactionHandler* handler,
                                          bool textOnly) {
  if (!page || !redact) return -1;
  PdfRef<IPdfRedactProperties> properties(RedactPropertiesOf(redact));
  if (!properties) return -1;
  Hold(&handler_, handler);
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  if (!list) {
    EndApplication();
    return -1;
  }
  Hold(&list_, list.Get());
  const std::vector<PdfRect> areas = RedactionAreas(properties.Get());
  PdfRef<IPdfColor> fill(properties->GetInteriorColor());
  Walk walk;
  walk.fill = fill.Get();
  walk.textOnly = textOnly;
  int32_t result = -1;
  // The overlay is inserted only after the walk; were it in the list earlier, the walk would meet
  // it and cut it as well.
  if (WalkObjectsBackwards(list.Get(), areas, &walk, 0)) {
    PdfRef<IPdfFormXObject> overlay(properties->GetOverlayForm());
    if (overlay) result = Overlay(page, overlay.Get(), properties->GetRect());
  }
  // Whatever happened, what was taken out of the objects is written into
  // the content, so that no part of it stays on the page.
  if (!WriteContent(page, &walk)) result = -1;
  EndApplication();
  return result;
}

// Appends the overlay form so that its BBox fills the annotation's rectangle. The form's own
// matrix applies to its content first, so the placement begins with the inverse of that matrix to
// cancel it. With an identity matrix, a BBox of 0..50 by 0..20 and a rectangle of 100..200 by
// 100..140, the placement scales by 2 and shifts by (100, 100).
int32_t CRedactionApplier::Overlay(IPdfPage* page, IPdfFormXObject* overlay, const PdfRect& rect) {
  PdfRef<IPdfPageObjectRef> end(list_->GetEnd());
  if (!end) return -1;
  overlay->ParseContent();
  CPdfiumMatrix toRect, inverse, placement;
  MapRectToRect(&toRect, CastToEngineRect(rect), CastToEngineRect(overlay->GetBBox()));
  InvertMatrix(&inverse, CastToEngineMatrix(overlay->GetMatrix()));
  ConcatMatrix(&placement, inverse, toRect);
  PdfRef<IPdfPageObjectRef> inserted(list_->InsertForm(end.Get(), CastToPublicMatrix(placement), overlay));
  if (!inserted) return -1;
  PdfRef<IPdfPageObjectMain> object(inserted->GetObject());
  return object && object->RecalcBBox() ? 0 : -1;
}

bool CRedactionApplier::WriteContent(IPdfPage* page, Walk* walk) {
  std::vector<uint32_t> pageImages;
  for (auto& [list, numbers] : walk->dropped) {
    if (list == list_) pageImages = numbers;
  }
  // The resource entries go only after the new content exists. If writing fails, the old content
  // may still name those XObjects, so their entries stay.
  if (!page->GenerateContent()) return false;
  DropUnusedXObjects(list_, pageImages);
  return true;
}

// Applies the Redact annotations of the collection in order and stops at the first that returns
// -1, leaving the earlier ones applied. Other kinds are skipped but still count as progress: with
// 4 items, each moves the position by 0.25.
int32_t CRedactionApplier::ApplyRedactions(IPdfPage* page, IPdfObjectCollection* annotations,
                                           IPdfRedactionHandler* handler, IPdfProgress* progress, bool textOnly) {
  if (!page || !annotations) return -1;
  if (progress) progress->SetRange(0.0f, 1.0f);
  const int32_t count = annotations->GetCount();
  PdfRef<IPdfObjectEnumerator> at(annotations->GetEnumerator());
  int32_t result = -1;
  if (at) {
    int32_t done = 0;
    bool applied = false;
    while (at->MoveNext()) {
      PdfRef<IPdfUnknown> item(at->GetCurrent());
      auto* annotation = static_cast<IPdfAnnotation*>(item.Get());
      ++done;
      if (annotation && annotation->GetKind() == kPdfAnnotRedact) {
        result = ApplyRedaction(page, annotation, handler, textOnly);
        applied = true;
        if (result == -1) break;
      }
      if (progress && count > 0) progress->SetPosition(static_cast<float>(done) / static_cast<float>(count));
    }
    if (!applied) result = -1;
  }
  if (progress) progress->SetPosition(1.0f);
  return result;
}

bool CRedactionApplier::WalkObjectsBackwards(IPdfPageObjectList* list, const std::vector<PdfRect>& areas, Walk* walk,
                                             int depth) {
  if (!list) return true;
  PdfRef<IPdfPageObjectRef> at(list->GetEnd());
  if (!at) return false;
  // MovePrev comes before the first access, since GetEnd gives the place behind the last object.
  // When B is removed from A, B, C, the position moves to C and the next MovePrev reaches A. A
  // fill part inserted after its path is not visited again.
  while (at->MovePrev()) {
    if (!RedactObject(list, at.Get(), areas, walk, depth)) return false;
  }
  return true;
}

// Works in two ways. Built in, it collects the areas that hit the object and hands them over in
// one call, so the object is cut once for all of them. Delegating, it calls the handler for each
// area in turn and stops at the first refusal. Forms are entered by this class in both modes.
bool CRedactionApplier::RedactObject(IPdfPageObjectList* list, IPdfPageObjectRef* position,
                                     const std::vector<PdfRect>& areas, Walk* walk, int depth) {
  PdfRef<IPdfPageObjectMain> object(position->GetObject());
  if (!object) return false;
  const PdfRect box = object->GetBBox();
  const int32_t kind = object->GetType();
  const bool delegating = Delegating();
  std::vector<PdfRect> hits;
  bool result = true;
  for (const PdfRect& area : areas) {
    if (!RectsIntersect(area, box)) {
      result = true;
      continue;
    }
    const PdfRect hit = NormalizedRect(IntersectRect(area, box));
    if (!delegating) {
      hits.push_back(hit);
      continue;
    }
    switch (kind) {
      case kPdfPageObjectPath:
        if (walk->textOnly) break;
        Hold(&position_, position);
        result = handler_->RedactPath(&hit, static_cast<IPdfPathObject*>(object.Get()));
        break;
      case kPdfPageObjectText:
        result = handler_->RedactText(&hit, list, position);
        break;
      case kPdfPageObjectImage:
        if (walk->textOnly) break;
        result = handler_->RedactImage(&hit, walk->fill, static_cast<IPdfImageObject*>(object.Get()));
        break;
      case kPdfPageObjectShading:
        if (walk->textOnly) break;
        result = handler_->RedactShading(&hit, list, position);
        break;
      case kPdfPageObjectForm:
        result = RedactFormObject(list, position, {hit}, walk, depth);
        break;
      default:
        break;
    }
    if (!result) return false;
  }
  if (delegating || hits.empty()) return result;
  switch (kind) {
    case kPdfPageObjectPath:
      if (walk->textOnly) return true;
      Hold(&position_, position);
      return RedactPathObject(hits.data(), hits.size(), static_cast<IPdfPathObject*>(object.Get()), list, position);
    case kPdfPageObjectText:
      object.Reset();
      return RedactTextObject(hits.data(), hits.size(), list, position);
    case kPdfPageObjectImage: {
      if (walk->textOnly) return true;
      uint32_t replaced = 0;
      const bool done = RedactImageObject(hits.data(), hits.size(), walk->fill,
                                          static_cast<IPdfImageObject*>(object.Get()), document_, &replaced);
      if (replaced) walk->dropped[list].push_back(replaced);
      return done;
    }
    case kPdfPageObjectShading:
      if (walk->textOnly) return true;
      // This reference is given up first, because the treatment may remove the object from the
      // list.
      object.Reset();
      return RedactShadingObject(hits.data(), hits.size(), list, position);
    case kPdfPageObjectForm:
      object.Reset();
      return RedactFormObject(list, position, hits, walk, depth);
    default:
      return true;
  }
}

bool CRedactionApplier::RedactFormObject(IPdfPageObjectList* list, IPdfPageObjectRef* position,
                                         const std::vector<PdfRect>& rects, Walk* walk, int depth) {
  if (!list || !position) return false;
  PdfRef<IPdfPageObjectMain> object(position->GetObject());
  if (!object || object->GetType() != kPdfPageObjectForm) return false;
  PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
  if (!form) return false;
  const PdfRect box = NormalizedRect(object->GetBBox());
  const PdfMatrix matrix = object->GetMatrix();
  PdfMatrix inverse;
  const bool invertible = InvertPublicMatrix(matrix, &inverse);
  // A form wholly under an area goes as a unit; so does one drawn through
  // a singular matrix, which has no space to map the areas into.
  const bool covered = std::any_of(rects.begin(), rects.end(), [&](const PdfRect& r) { return Contains(r, box); });
  if (covered || !invertible) {
    walk->dropped[list].push_back(form->GetObjectNumber());
    object.Reset();
    form.Reset();
    PdfRef<IPdfPageObjectRef> next(list->Remove(position));
    return next && position->Assign(next.Get());
  }
  // Only quarter turns map the areas onto boxes of form space; a form drawn
  // at another angle cannot be redacted here.
  if (!(std::fabs(matrix.b) < kAxisTolerance || std::fabs(matrix.a) < kAxisTolerance)) return false;
  // The depth limit ends the descent into deeply nested forms, or ones that contain themselves,
  // and fails the walk. It comes after the removal above, so a covered form is taken out even at
  // the limit.
  if (depth >= redaction_limits::kMaxFormDepth) return false;
  std::vector<PdfRect> mapped;
  // With a matrix that scales by 2 and shifts by 10, an area of 30..50 becomes 10..20 in form
  // space.
  for (const PdfRect& r : rects) mapped.push_back(NormalizedRect(TransformRect(inverse, r)));
  PdfRef<IPdfPageObjectList> inner(form->GetPageObjects());
  const bool walked = WalkObjectsBackwards(inner.Get(), mapped, walk, depth + 1);
  // Written even after a failed walk, so that what was already cut does not remain in the form's
  // stream.
  form->GenerateContent();
  if (inner) {
    auto found = walk->dropped.find(inner.Get());
    if (found != walk->dropped.end()) {
      DropUnusedXObjects(inner.Get(), found->second);
      // The map is keyed by the list's address. The entry goes before `inner` is released, or a
      // later list at the same address could inherit these numbers.
      walk->dropped.erase(found);
    }
  }
  return walked;
}

bool CRedactionApplier::RedactImage(const PdfRect* area, IPdfColor* fill, IPdfImageObject* image) {
  if (Delegating()) return handler_->RedactImage(area, fill, image);
  if (!document_ || !area) return false;
  return RedactImageObject(area, 1, fill, image, document_, nullptr);
}

bool CRedactionApplier::RedactPath(const PdfRect* area, IPdfPathObject* path) {
  if (Delegating()) return handler_->RedactPath(area, path);
  if (!document_ || !area) return false;
  // list_ is set only while an annotation is applied, and position_ only once the walk has met a
  // path. In a direct call outside that both are null, and a path both filled and stroked is
  // refused.
  return RedactPathObject(area, 1, path, list_, position_);
}

bool CRedactionApplier::RedactText(const PdfRect* area, IPdfPageObjectList* list, IPdfPageObjectRef* position) {
  if (!area) return false;
  return RedactTextObject(area, 1, list, position);
}

bool CRedactionApplier::RedactShading(const PdfRect* area, IPdfPageObjectList* list, IPdfPageObjectRef* position) {
  if (Delegating()) return handler_->RedactShading(area, list, position);
  if (!document_ || !area) return false;
  return RedactShadingObject(area, 1, list, position);
}

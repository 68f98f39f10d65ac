/*
 * Holds one form XObject of a document and copies its objects, fitted to a rectangle of a page,
 * into a new list. SetFormXObject must have stored a form before GetAreaObjects can work. That
 * call computes one placement matrix from the form's drawn box and the requested area, then
 * clones, maps and clips the form's objects with it. The platform document pointer is the common
 * check: form and target page must both belong to the same one. Failures are reported through the
 * last error together with a null or false result.
 */
#include "hostapi/pageobjects/page_content_form.h"

#include <cmath>
#include <memory>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page.h"
#include "hostapi/base/engine_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/page_object_ref.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "hostapi/base/fail.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_clip_path.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_data.h"

namespace {

// Below this width or height a rectangle has no extent to map.
constexpr float kMinExtent = 1e-4f;

// Gives the platform form behind a public interface, borrowed. An object that does not answer the
// private id gives null, the same as a null argument.
CPdfiumForm* PlatformForm(IPdfUnknown* form) {
  void* out = nullptr;
  if (!form || !form->QueryInterface(kFormXObjectId, &out)) return nullptr;
  return static_cast<CPdfiumForm*>(out);
}

CPdfiumDocument* PlatformDocument(IPdfDocument* document) {
  CEngineDocument* engine = GetEngineDocumentWrapper(document);
  return engine ? engine->GetPdfDocument() : nullptr;
}

// Expects a normalized rectangle, since swapped edges give a negative width or height and fail.
// The finite test also rejects infinite edges, which would pass the size comparison.
bool HasExtent(const CPdfiumRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.bottom) && std::isfinite(r.top) &&
         r.right - r.left >= kMinExtent && r.top - r.bottom >= kMinExtent;
}

}  // namespace

CPageContentForm::CPageContentForm(IPdfDocument* document) : document_(PdfRef<IPdfDocument>::Share(document)) {}

IPdfUnknown* CPageContentForm::Reserved() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

bool CPageContentForm::SetFormXObject(IPdfFormXObject* form) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!form) {
    // Null is a valid argument: it clears the stored form and counts as success.
    form_.Reset();
    return true;
  }
  CPdfiumForm* platform = PlatformForm(form);
  // The form's own document is tested for null first; otherwise a form without a document would
  // match a wrapper whose document has no platform document, as both sides would be null. On
  // failure the form set earlier stays in place.
  if (!platform || !platform->GetDocument() || platform->GetDocument() != PlatformDocument(document_.Get())) {
    return Fail(PdfErrorCode::kInvalidArgument, false);
  }
  form_ = PdfRef<IPdfFormXObject>::Share(form);
  return true;
}

IPdfFormXObject* CPageContentForm::GetFormXObject() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Copies the reference and detaches the copy, so the caller gets a reference of its own to
  // release while form_ keeps its own. Without a stored form the result is null and the last error
  // still says success.
  return PdfRef<IPdfFormXObject>(form_).Detach();
}

IPdfPageObjectList* CPageContentForm::GetAreaObjects(IPdfPage* page, const PdfRect& area) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumForm* form = PlatformForm(form_.Get());
  // A missing form is an invalid operation, while a bad page or area below is an invalid argument,
  // so a host can tell the two apart.
  if (!form) return Fail<IPdfPageObjectList*>(PdfErrorCode::kInvalidOperation, nullptr);
  CEnginePage* engine = page ? GetEnginePage(page) : nullptr;
  CPdfiumPage* target = engine ? engine->GetPlatformPage() : nullptr;
  CPdfiumRect to = CPdfiumRect::FromLRBT(area.left, area.right, area.bottom, area.top);
  // Must come before HasExtent, so that an area given with its edges swapped is still accepted.
  to.Normalize();
  if (!target || target->GetDocument() != form->GetDocument() || !HasExtent(to)) {
    return Fail<IPdfPageObjectList*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  // The form as it is drawn: its box through its Matrix.
  const CPdfiumMatrix formMatrix = form->GetFormMatrix();
  CPdfiumRect box = form->GetBBox();
  box.Normalize();
  const CPdfiumRect drawn = formMatrix.TransformRect(box);
  // Also protects the scale below, which divides by the drawn width and height.
  if (!HasExtent(drawn)) return Fail<IPdfPageObjectList*>(PdfErrorCode::kInvalidArgument, nullptr);
  // Order matters: the drawn box is moved to the origin, scaled there, then moved to the area. For
  // a drawn box of x 0 to 200, y 100 to 200 and an area of x 50 to 150, y 0 to 50, the moves are
  // (0, -100) and (50, 0) with scale 0.5 both ways, so the corner (200, 200) goes to (200, 100),
  // (100, 50) and ends at (150, 50). Width and height scale separately, so proportions can change.
  CPdfiumMatrix placement = formMatrix;
  placement.Translate(-drawn.left, -drawn.bottom);
  placement.Scale((to.right - to.left) / (drawn.right - drawn.left), (to.top - to.bottom) / (drawn.top - drawn.bottom));
  placement.Translate(to.left, to.bottom);

  // The object list walked below is filled by parsing, so this has to come before GetHeadPosition.
  form->ParseContent();
  auto holder = std::make_unique<CPdfiumPageObjects>(target->GetDocument(), target->GetDict(), target->GetResources(),
                                                      nullptr, target->GetPageResources());
  holder->SetOwnsObjects(true);
  CPdfiumPath clipRect;
  clipRect.GetWritable()->AppendRect(to);
  // The form keeps its own objects; only clones are changed. They are appended in the form's
  // order, which keeps what is painted over what.
  for (PdfiumObjectPosition p = form->GetHeadPosition(); p; p = p->next) {
    if (!p->object) continue;
    std::unique_ptr<CPdfiumPageObject> copy = p->object->Clone();
    if (!copy) continue;
    // Mapped before the clip is added, because clipRect is already in page coordinates.
    CPageObjectRef(copy.get()).Transform(placement);
    // The form's box clipped what it drew; the copies keep to the area.
    copy->clipPath.AppendPath(clipRect, PdfiumFillMode::kWinding);
    holder->AddTail(std::move(copy));
  }
  return CreateOwningPageObjectList(engine->GetDocument(), std::move(holder));
}

IPdfUnknown* NewPageContentForm(IPdfDocument* document) {
  // Checked before allocation, so a CPageContentForm made here starts with a document that has a
  // platform document behind it.
  if (!PlatformDocument(document)) return Fail<IPdfUnknown*>(PdfErrorCode::kInvalidOperation, nullptr);
  auto* made = new (std::nothrow) CPageContentForm(document);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

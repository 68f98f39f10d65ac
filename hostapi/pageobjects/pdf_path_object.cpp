/*
 * Reads and edits the fill, stroke and path of an engine path object directly, with no state of
 * its own. The fill mode holds both whether the path is filled and by which rule, so the paint
 * mode and the even-odd setting depend on each other.
 */
#include "hostapi/pageobjects/pdf_path_object.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_path.h"
#include "platform/pdf/page/pdfium_path_object.h"

CPdfPathObject::~CPdfPathObject() = default;

CPdfiumPathObject* CPdfPathObject::Path() { return Core().GetObject()->AsPath(); }

uint32_t CPdfPathObject::GetPaintMode() {
  const CPdfiumPathObject* path = Path();
  return (path->fillMode != PdfiumFillMode::kNone ? kPdfPaintFill : 0u) | (path->stroke ? kPdfPaintStroke : 0u);
}

bool CPdfPathObject::SetPaintMode(uint32_t mode) {
  CPdfiumPathObject* path = Path();
  path->stroke = (mode & kPdfPaintStroke) != 0;
  // Filling an even-odd path again keeps its rule. Turning fill off forgets it: even-odd, then
  // stroke only, then fill ends as winding.
  if (!(mode & kPdfPaintFill)) {
    path->fillMode = PdfiumFillMode::kNone;
  } else if (path->fillMode == PdfiumFillMode::kNone) {
    path->fillMode = PdfiumFillMode::kWinding;
  }
  return true;
}

// The returned path shares the object's data, but transforming it detaches it, so a changed path
// must be handed back through SetPath.
IPdfPath* CPdfPathObject::GetPath() { return CreatePageObjectItemRef(Path()->path); }

bool CPdfPathObject::SetPath(IPdfPath* path) {
  CPdfiumPath engine = GetEnginePath(path);
  if (!engine.HasRef()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  Path()->path = engine;
  return true;
}

bool CPdfPathObject::IsEvenOdd() { return Path()->fillMode == PdfiumFillMode::kEvenOdd; }

bool CPdfPathObject::SetEvenOdd(bool evenOdd) {
  CPdfiumPathObject* path = Path();
  // Without fill there is no rule to change, and storing one would turn filling on.
  if (path->fillMode == PdfiumFillMode::kNone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  path->fillMode = evenOdd ? PdfiumFillMode::kEvenOdd : PdfiumFillMode::kWinding;
  return true;
}

#include "hostapi/document/off_page_image_cleaner.h"

#include <cmath>
#include <cstdint>

#include "api/public/pdf_geometry.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/geometry_helpers.h"
#include "hostapi/document/pdf_pages.h"
#include "hostapi/base/progress_adapter.h"
#include "pdf/model/pdf_optimizer.h"

namespace {

constexpr float kSameEdge = 0.01f;

enum class Placement { kInside, kOffPage, kPartly };

PdfRect Normalized(PdfRect rect) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.bottom > rect.top) std::swap(rect.bottom, rect.top);
  return rect;
}

bool Near(float a, float b) { return std::fabs(a - b) < kSameEdge; }

// Where the box lies against the crop box; the visible part in *visible.
Placement Classify(const PdfRect& crop, const PdfRect& rawBox, PdfRect* visible) {
  const PdfRect box = Normalized(rawBox);
  if (!RectsIntersect(box, crop)) return Placement::kOffPage;
  *visible = IntersectRect(box, crop);
  if (Near(visible->left, box.left) && Near(visible->right, box.right) && Near(visible->bottom, box.bottom) &&
      Near(visible->top, box.top)) {
    return Placement::kInside;
  }
  return Placement::kPartly;
}

// The inverse of `m`; false when it has none (a zero or non-finite
// determinant).
bool Invert(const PdfMatrix& m, PdfMatrix* out) {
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  if (det == 0 || !std::isfinite(det)) return false;
  const double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
  out->a = static_cast<float>(a);
  out->b = static_cast<float>(b);
  out->c = static_cast<float>(c);
  out->d = static_cast<float>(d);
  out->e = static_cast<float>(-(a * m.e + c * m.f));
  out->f = static_cast<float>(-(b * m.e + d * m.f));
  return std::isfinite(out->a) && std::isfinite(out->b) && std::isfinite(out->c) && std::isfinite(out->d) &&
         std::isfinite(out->e) && std::isfinite(out->f);
}

void StartProgress(IPdfProgress* progress) {
  if (progress) progress->SetRange(0.0f, 1.0f);
}

void Report(IPdfProgress* progress, int32_t index, int32_t count) {
  if (progress && count > 0) progress->SetPosition(static_cast<float>(index) / static_cast<float>(count));
}

// Cuts the image object down to the visible rectangle `visible` of its box
// `box`: its pixels to the part shown there, its placement to that
// rectangle. False when nothing was changed (an image that cannot be
// cropped, or a placement that cannot be inverted).
bool CropToVisible(IPdfImageObject* object, const PdfRect& box, const PdfRect& visible) {
  PdfRef<IPdfImageXObject> image(object->GetImageXObject());
  if (!image) return false;
  const PdfMatrix m = object->GetMatrix();
  PdfMatrix inverse;
  if (!Invert(m, &inverse)) return false;
  const int32_t width = image->GetWidth();
  const int32_t height = image->GetHeight();
  if (width <= 0 || height <= 0) return false;
  const float boxWidth = box.right - box.left;
  const float boxHeight = box.top - box.bottom;
  if (!(boxWidth > 0) || !(boxHeight > 0)) return false;
  const PdfRect unit = TransformRect(inverse, visible);
  const PdfMatrix toPixels{static_cast<float>(width), 0, 0, static_cast<float>(height), 0, 0};
  const PdfRect pixels = TransformRect(toPixels, unit);
  PdfRef<IPdfImageXObject> cropped(image->CropImage(pixels));
  if (!cropped || !object->SetImageXObject(cropped.Get())) return false;
  // Maps the box onto the visible rectangle.
  const float sx = (visible.right - visible.left) / boxWidth;
  const float sy = (visible.top - visible.bottom) / boxHeight;
  const PdfMatrix onto{sx, 0, 0, sy, visible.left - box.left * sx, visible.bottom - box.bottom * sy};
  object->Transform(onto);
  object->RecalcBBox();
  return true;
}

}  // namespace

COffPageImageCleaner::COffPageImageCleaner() = default;
COffPageImageCleaner::~COffPageImageCleaner() = default;

void COffPageImageCleaner::Init(CEngineDocument* document) {
  document_ = document;
  optimizer_ = document ? std::make_shared<CPdfOptimizer>(document) : nullptr;
}

uint32_t COffPageImageCleaner::CountOffPageImages(IPdfProgress* progress) {
  if (!document_) return 0;
  PdfRef<IPdfPages> pages(new CPdfPages(document_));
  const int32_t count = pages->GetCount();
  StartProgress(progress);
  uint32_t found = 0;
  for (int32_t i = 0; i < count; ++i) {
    PdfRef<IPdfPage> page(pages->GetPage(i));
    if (page && page->ParseContent()) {
      const PdfRect crop = Normalized(page->GetCropBox());
      PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
      PdfRef<IPdfPageObjectRef> position(list ? list->GetStart() : nullptr);
      while (position && position->MoveNext()) {
        PdfRef<IPdfPageObjectMain> object(position->GetObject());
        if (!object || object->GetType() != kPdfPageObjectImage) continue;
        PdfRect visible;
        if (Classify(crop, object->GetBBox(), &visible) != Placement::kInside) {
          ++found;
          break;
        }
      }
    }
    Report(progress, i, count);
  }
  return found + CountUnusedObjects();
}

bool COffPageImageCleaner::TrimOffPageImages(IPdfProgress* progress) {
  if (!document_) return false;
  PdfRef<IPdfPages> pages(new CPdfPages(document_));
  const int32_t count = pages->GetCount();
  StartProgress(progress);
  bool changedAny = false;
  for (int32_t i = 0; i < count; ++i) {
    PdfRef<IPdfPage> page(pages->GetPage(i));
    if (!page || !page->ParseContent()) continue;
    const PdfRect crop = Normalized(page->GetCropBox());
    PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
    if (!list) continue;
    bool changed = false;
    PdfRef<IPdfPageObjectRef> position(list->GetStart());
    while (position && position->MoveNext()) {
      PdfRef<IPdfPageObjectMain> object(position->GetObject());
      Report(progress, i, count);
      if (!object || object->GetType() != kPdfPageObjectImage) continue;
      const PdfRect box = Normalized(object->GetBBox());
      PdfRect visible;
      switch (Classify(crop, box, &visible)) {
        case Placement::kInside:
          break;
        case Placement::kOffPage: {
          object = PdfRef<IPdfPageObjectMain>();
          PdfRef<IPdfPageObjectRef> next(list->Remove(position.Get()));
          if (!next) break;
          changed = true;
          position = std::move(next);
          // Back one step, so that the walk goes on with the object that
          // followed the deleted one.
          position->MovePrev();
          break;
        }
        case Placement::kPartly:
          if (CropToVisible(static_cast<IPdfImageObject*>(object.Get()), box, visible)) changed = true;
          break;
      }
    }
    if (changed && page->GenerateContent()) changedAny = true;
  }
  OptimizeDocument(progress);
  return changedAny;
}

uint32_t COffPageImageCleaner::CountUnusedObjects() { return optimizer_ ? optimizer_->FindUnusedObjects() : 0; }

void COffPageImageCleaner::OptimizeDocument(IPdfProgress* progress) {
  if (!optimizer_) return;
  CProgressAdapter adapter(progress);
  optimizer_->OptimizeResources(&adapter);
  optimizer_->RemoveUnusedObjects();
}

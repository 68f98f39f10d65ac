#include "pdf/model/region_picture.h"

#include <cmath>

#include "pdf/model/model_limits.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_setter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"

namespace {

// A pixel count from a length in points; -1 when it is not a usable
// number.
int64_t PixelsOf(double length) {
  if (!std::isfinite(length) || length < 1 || length > static_cast<double>(model_limits::kMaxRegionPictureSide)) {
    return -1;
  }
  return static_cast<int64_t>(length);
}

}  // namespace

std::shared_ptr<CPdfiumImage> RenderRegionImage(CPdfiumPage* page, const CPdfiumRect& rect, float scale) {
  if (!page || !page->GetDocument() || !std::isfinite(scale) || scale <= 0) return nullptr;
  const int64_t width = PixelsOf((static_cast<double>(rect.right) - rect.left) * scale);
  const int64_t height = PixelsOf((static_cast<double>(rect.top) - rect.bottom) * scale);
  if (width < 1 || height < 1 || width * height > model_limits::kMaxRegionPicturePixels) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap =
      CPdfiumBitmap::Create(static_cast<int>(width), static_cast<int>(height), pdfium_bitmap_format::kArgb);
  if (!bitmap) return nullptr;
  bitmap->Clear(0);
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return nullptr;
  // The picture stands in page space, so the page is drawn unturned: its
  // own rotation is taken back, and the region's top left corner is the
  // bitmap's origin.
  const CPdfiumRect& box = page->GetPageRect();
  const double x = -(static_cast<double>(rect.left) - box.left) * scale;
  const double y = -(static_cast<double>(box.top) - rect.top) * scale;
  const double w = static_cast<double>(box.Width()) * scale;
  const double h = static_cast<double>(box.Height()) * scale;
  for (double v : {x, y, w, h}) {
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return nullptr;
  }
  const CPdfiumMatrix matrix = page->GetDisplayMatrix(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                                      static_cast<int>(h), -page->GetRotation());
  CPdfiumRenderContext context(page);
  context.AppendLayer(page, matrix);
  CPdfiumRenderOptions options;
  device.StartRendering();
  context.Render(&device, &options);
  device.EndRendering();

  CPdfiumDocument* document = page->GetDocument();
  CPdfiumStream* stream = document->NewIndirect<CPdfiumStream>();
  if (!stream) return nullptr;
  CPdfiumImage image(document, stream);
  if (!PdfiumSetImage(&image, *bitmap)) return nullptr;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  return cache ? cache->GetImage(image.GetStream()) : std::make_shared<CPdfiumImage>(document, image.GetStream());
}

std::unique_ptr<CPdfiumImageObject> RenderPageRegionPicture(CPdfiumPage* page, const CPdfiumRect& rect,
                                                            float scale) {
  std::shared_ptr<CPdfiumImage> image = RenderRegionImage(page, rect, scale);
  if (!image) return nullptr;
  auto object = std::make_unique<CPdfiumImageObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->image = std::move(image);
  object->matrix = CPdfiumMatrix(rect.right - rect.left, 0, 0, rect.top - rect.bottom, rect.left, rect.bottom);
  object->CalcBoundingBox();
  return object;
}

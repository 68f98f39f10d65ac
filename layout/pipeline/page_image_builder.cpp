#include "layout/pipeline/page_image_builder.h"

#include <cmath>
#include <cstring>

#include "api/utf8_conversion.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/image_stream_file.h"
#include "layout/pipeline/limits.h"
#include "layout/pipeline/picture_element.h"
#include "pdf/model/engine_page.h"
#include "platform/image/color_reduction.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"

namespace {

// Takes every text object out of a layer's non-owning lists, forms included.
void RemoveTextObjects(CPdfiumPageObjects* objects) {
  PdfiumObjectPosition position = objects->GetHeadPosition();
  while (position) {
    PdfiumObjectPosition next = CPdfiumPageObjects::GetNextPosition(position);
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(position);
    if (object && object->IsText()) {
      objects->Unlink(position);
    } else if (CPdfiumFormObject* form = object ? object->AsForm() : nullptr) {
      if (form->GetForm()) RemoveTextObjects(form->GetForm());
    }
    position = next;
  }
}

image::ImageFormat FormatOf(PageImageType type) {
  switch (type) {
    case PageImageType::kBmp: return image::ImageFormat::kBmp;
    case PageImageType::kJpeg: return image::ImageFormat::kJpeg;
    case PageImageType::kPng: return image::ImageFormat::kPng;
    case PageImageType::kGif: return image::ImageFormat::kGif;
    case PageImageType::kTiff: return image::ImageFormat::kTiff;
  }
  return image::ImageFormat::kBmp;
}

bool IsKnownType(PageImageType type) {
  return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 4;
}

// Encodes `picture` (already prepared) into the stream.
bool EncodeInto(image::PixelImage& picture, IImageOutputStream* stream, PageImageType type) {
  if (type == PageImageType::kGif && picture.Bpp() > 8 && image::ReduceTo8Bpp(&picture) != image::Status::kOk) return false;
  if (type == PageImageType::kTiff) picture.SetTiffCompression(1);
  CImageStreamFile file(stream);
  return image::Encode(picture, FormatOf(type), &file) == image::Status::kOk && !file.Error();
}

// The device rectangle of `rect` (page space) clamped to the page, and its
// page-space form; false when nothing of it is on the page.
bool ClampToPage(const CPdfiumRect& rect, const CLayoutPage* page, CPdfiumRect* device, CPdfiumRect* pageRect) {
  if (rect.IsEmpty() || !page) return false;
  CPdfiumRect normal = rect;
  normal.Normalize();
  CPdfiumRect mapped = page->PageToDeviceRect(normal);
  const CEnginePage* engine = page->GetEnginePage().get();
  const CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  if (!platform) return false;
  float width = platform->GetPageWidth();
  float height = platform->GetPageHeight();
  mapped.left = std::max(mapped.left, 0.0f);
  mapped.bottom = std::max(mapped.bottom, 0.0f);
  mapped.right = std::min(mapped.right, width);
  mapped.top = std::min(mapped.top, height);
  mapped.Normalize();
  if (mapped.IsEmpty()) return false;
  *device = mapped;
  *pageRect = page->DeviceToPageRect(mapped);
  return true;
}

}  // namespace

CPageImageBuilder::CPageImageBuilder(std::shared_ptr<CEnginePage> page) : page_(std::move(page)) {}

CPageImageBuilder::~CPageImageBuilder() = default;

bool CPageImageBuilder::Render(bool withText, int32_t resolution) {
  CPdfiumPage* platform = page_ ? page_->GetPlatformPage() : nullptr;
  if (!platform) return false;
  double pageWidth = platform->GetPageWidth();
  double pageHeight = platform->GetPageHeight();
  if (!(pageWidth > 0) || !(pageHeight > 0)) return false;
  int32_t r = resolution;
  int64_t width = 0;
  int64_t height = 0;
  while (r >= 1) {
    width = static_cast<int64_t>(pageWidth * r / 72.0);
    height = static_cast<int64_t>(r * pageHeight / 72.0);
    int64_t rowSize = ((24 * width + 31) / 32) * 4;
    if (width >= 1 && height >= 1 && height * rowSize <= kMaxPageImageBytes) break;
    if (width < 1 || height < 1) return false;
    r -= kResolutionStep;
  }
  if (r < 1) return false;

  auto picture = std::make_shared<image::PixelImage>();
  if (picture->Create(static_cast<int>(width), static_cast<int>(height), 24) != image::Status::kOk || !picture->Bits()) return false;
  std::memset(picture->Bits(), 0xFF, picture->BufferSize());
  picture->SetXDpi(r);
  picture->SetYDpi(r);
  resolution_ = r;
  image_ = picture;

  auto bitmap = CPdfiumBitmap::Create(picture->Width(), picture->Height(), pdfium_bitmap_format::kRgb,
                                      picture->Bits(), picture->Stride());
  if (!bitmap) return true;
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return true;
  CPdfiumMatrix matrix = platform->GetDisplayMatrix(0, 0, picture->Width(), picture->Height(), 0);
  if (!page_->IsContentParsed()) page_->ParseContent();

  CPdfiumRenderContext context(platform);
  context.AppendLayer(platform, matrix);
  if (CPdfiumAnnotList* annotations = page_->GetAnnotRenderList())
    annotations->DisplayAnnots(platform, &context, false, matrix, pdfium_annot_show::kOrdinary | pdfium_annot_show::kWidgets);
  if (!withText) {
    for (size_t layer = 0; layer < context.GetLayerCount(); ++layer) {
      if (CPdfiumPageObjects* copy = context.ReplaceLayerHolder(layer)) RemoveTextObjects(copy);
    }
  }
  CPdfiumRenderOptions options;
  device.StartRendering();
  context.Render(&device, &options);
  device.EndRendering();
  return true;
}

std::shared_ptr<CPageElement> CPageImageBuilder::MakePicture(const CPdfiumRect& rect, const CLayoutPage* page) const {
  if (!image_) return nullptr;
  CPdfiumRect device;
  CPdfiumRect pageRect;
  if (!ClampToPage(rect, page, &device, &pageRect)) return nullptr;
  float scale = static_cast<float>(resolution_) / 72.0f;
  CPdfiumRect pixels = CPdfiumRect::FromLRBT(device.left * scale, device.right * scale, device.bottom * scale,
                                             device.top * scale);
  // Device y grows downwards: bottom and top of the device rectangle are
  // the image's top and bottom rows.
  CPdfiumIntRect fitted = pixels.GetClosestRect();
  int left = fitted.left;
  int right = fitted.right;
  int top = fitted.bottom;
  int bottom = fitted.top;
  std::shared_ptr<const image::PixelImage> picture = image_;
  int32_t resolution = resolution_;
  auto self = shared_from_this();
  auto encoder = [picture, left, top, right, bottom, resolution](IImageOutputStream* stream, PageImageType type) {
    return EncodeRegion(*picture, left, top, right, bottom, resolution, stream, type);
  };
  auto cutter = [self](const CPdfiumRect& area, const CLayoutPage* on) { return self->MakePicture(area, on); };
  auto probe = [picture, left, top, right, bottom](const CPdfiumRect&, const CLayoutPage*, uint32_t* argb) {
    // The dominant colour of the picture's own pixels.
    image::PixelImage part;
    if (picture->Crop(left, top, right, bottom, &part) != image::Status::kOk) return false;
    int w = part.Width();
    int h = part.Height();
    auto colour = [&](int x, int y) {
      image::Color c = part.GetPixelColor(x, y, false);
      return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    };
    if (w < 30 || h < 30) {
      *argb = colour(w / 2, h / 2);
      return true;
    }
    const int points[5][2] = {{w / 2, h / 2}, {w / 3, h / 3}, {2 * w / 3, h / 3}, {w / 3, 2 * h / 3}, {2 * w / 3, 2 * h / 3}};
    uint32_t seen[5];
    int counts[5] = {};
    int distinct = 0;
    for (const auto& point : points) {
      uint32_t c = colour(point[0], point[1]);
      int slot = 0;
      while (slot < distinct && seen[slot] != c) ++slot;
      if (slot == distinct) seen[distinct++] = c;
      if (++counts[slot] == 3) {
        *argb = c;
        return true;
      }
    }
    int best = 0;
    for (int slot = 1; slot < distinct; ++slot) {
      if (counts[slot] > counts[best]) best = slot;
    }
    *argb = seen[best];
    return true;
  };
  return std::make_shared<CPictureElement>(pageRect, right - left, bottom - top, picture, encoder, cutter, probe);
}

void CPageImageBuilder::EmitPicture(const CPdfiumRect& rect, uint64_t orderNumber, CLayoutPage* page, int32_t index) {
  std::shared_ptr<CPageElement> picture = MakePicture(rect, page);
  if (!picture) return;
  picture->orderNumber = orderNumber;
  picture->index = index;
  page->pictureElements.push_back(std::move(picture));
}

bool CPageImageBuilder::SaveBitmap(const std::string& path) const {
  return image_ && image::Save(*image_, path, image::ImageFormat::kBmp) == image::Status::kOk;
}

bool EncodeRegion(const image::PixelImage& picture, int left, int top, int right, int bottom, int32_t resolution,
                  IImageOutputStream* stream, PageImageType type) {
  if (!stream || !IsKnownType(type)) return false;
  image::PixelImage part;
  if (picture.Crop(left, top, right, bottom, &part) != image::Status::kOk) return false;
  part.SetJpegQuality(100);
  part.SetXDpi(resolution);
  part.SetYDpi(resolution);
  return EncodeInto(part, stream, type);
}

void StorePageBitmap(const std::shared_ptr<CPageImageBuilder>& builder, PageBitmapMode mode, CLayoutPage* page,
                     const std::wstring& debugFolder) {
  if (!builder || !builder->GetImage() || !page) return;
  std::shared_ptr<image::PixelImage> picture = builder->GetImage();
  int width = picture->Width();
  int height = picture->Height();
  // The whole builder image, encoded without a copy (the kit's default
  // JPEG quality); GIF reduces the builder's own image.
  auto encoder = [picture](IImageOutputStream* stream, PageImageType type) {
    return stream && IsKnownType(type) && EncodeInto(*picture, stream, type);
  };
  auto cutter = [builder](const CPdfiumRect& area, const CLayoutPage* on) { return builder->MakePicture(area, on); };
  auto element = std::make_unique<CPictureElement>(
      CPdfiumRect::FromLRBT(0, static_cast<float>(width), 0, static_cast<float>(height)), width, height, builder,
      encoder, cutter, nullptr);
  const char* dump = "with_text.bmp";
  if (mode == PageBitmapMode::kWithoutText) {
    page->bitmapWithoutText = std::move(element);
    dump = "no_text.bmp";
  } else {
    page->bitmapWithText = std::move(element);
    if (mode == PageBitmapMode::kSpecifiedObjects) dump = "specified_object.bmp";
  }
  if (debugFolder.empty()) return;
  std::string folder;
  WideToUtf8(debugFolder.data(), debugFolder.size(), &folder);
  if (!folder.empty()) builder->SaveBitmap(folder + "/" + dump);
}

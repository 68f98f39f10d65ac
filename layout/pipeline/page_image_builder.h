#pragma once

// CPageImageBuilder: renders one document page through the PDF platform's
// renderer into a 24-bit image, at a resolution, with or without the
// page's text, and makes picture elements from it: each knows its
// rectangle on the page and its pixel rectangle in the image, and encodes
// itself as BMP, JPEG, PNG, GIF or TIFF. The builder also stores whole-page
// bitmaps in the layout page and dumps them into a debug folder.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/model/page_element.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace image {
class PixelImage;
}
class CEnginePage;
class CLayoutPage;

class CPageImageBuilder : public std::enable_shared_from_this<CPageImageBuilder> {
 public:
  // Over `page` (may be null: nothing renders).
  explicit CPageImageBuilder(std::shared_ptr<CEnginePage> page);
  ~CPageImageBuilder();

  // Renders the page with its annotations (widgets too, as on screen) and,
  // when `withText` is false, without its text objects. The image is the
  // page's size at `resolution`, lowered in steps of 5 until it fits the
  // size limit. False when no image could be made (a resolution below 1,
  // an empty page box, no memory); the image then stays as it was.
  bool Render(bool withText, int32_t resolution);

  // Appends to the page's picture elements one element for `rect` (page
  // space), clamped to the page, with `orderNumber` and `index`. Nothing
  // for an empty rectangle or without an image.
  void EmitPicture(const CPdfiumRect& rect, uint64_t orderNumber, CLayoutPage* page, int32_t index);
  // The element EmitPicture would append; null when it would append none.
  std::shared_ptr<CPageElement> MakePicture(const CPdfiumRect& rect, const CLayoutPage* page) const;

  // Saves the image as BMP at a UTF-8 path; false without an image.
  bool SaveBitmap(const std::string& path) const;

  // The resolution of the last successful render (0 before).
  int32_t GetResolution() const { return resolution_; }
  const std::shared_ptr<image::PixelImage>& GetImage() const { return image_; }

 private:
  std::shared_ptr<CEnginePage> page_;
  int32_t resolution_ = 0;
  std::shared_ptr<image::PixelImage> image_;
};

// The pixel rectangle {left, top, right, bottom} of `image` that encodes
// into `stream` as `type` at `resolution`: JPEG quality 100, GIF reduced to
// 8 bits per pixel with the fixed palette, TIFF uncompressed; any other
// type fails without writing.
bool EncodeRegion(const image::PixelImage& image, int left, int top, int right, int bottom, int32_t resolution,
                  IImageOutputStream* stream, PageImageType type);

// Bitmap modes of StorePageBitmap.
enum class PageBitmapMode { kWithText = 0, kWithoutText = 1, kSpecifiedObjects = 2 };

// Stores the builder's whole image as the page's bitmap with text (modes 0
// and 2) or without text (mode 1), replacing the one there, and, when
// `debugFolder` is not empty, dumps it as BMP into the folder
// ("with_text.bmp", "no_text.bmp", "specified_object.bmp"). Nothing without
// an image.
void StorePageBitmap(const std::shared_ptr<CPageImageBuilder>& builder, PageBitmapMode mode, CLayoutPage* page,
                     const std::wstring& debugFolder);

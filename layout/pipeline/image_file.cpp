/*
 * The constructor loads the bitmap into image_, and every later call works on that copy in memory.
 * Each accessor tests both the pointer and IsValid, because an empty path leaves the pointer null
 * while a failed load leaves an object without pixels.
 */
#include "layout/pipeline/image_file.h"

#include <cstdio>

#include "api/utf8_conversion.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"

namespace {

std::string Narrow(const std::wstring& path) {
  std::string narrow;
  WideToUtf8(path.data(), path.size(), &narrow);
  return narrow;
}

}  // namespace

CImageFile::CImageFile(const std::wstring& path) {
  if (path.empty()) return;
  image_ = std::make_unique<image::PixelImage>();
  std::string narrow = Narrow(path);
  if (narrow.empty() || image::Load(narrow, image::ImageFormat::kBmp, image_.get()) != image::Status::kOk) {
    // The object is emptied but kept, so HasImageObject still tells a failed load from an empty
    // path.
    image_->Destroy();
    std::fputs("ximage load image failed. \n", stdout);
  }
}

CImageFile::~CImageFile() = default;

bool CImageFile::CropToFile(int left, int top, int right, int bottom, const std::wstring& path) const {
  if (!image_ || !image_->IsValid()) return false;
  image::PixelImage part;
  if (image_->Crop(left, top, right, bottom, &part) != image::Status::kOk) return false;
  std::string narrow = Narrow(path);
  // A path that converts to nothing fails here, before any save is tried.
  return !narrow.empty() && image::Save(part, narrow, image::ImageFormat::kBmp) == image::Status::kOk;
}

// The flip changes the held image, so later GetRow and CropToFile calls see the new order: in a
// 100-row image, row 0 then holds the former row 99.
void CImageFile::Flip() {
  if (image_ && image_->IsValid()) image_->Flip();
}

int CImageFile::GetStride() const { return image_ && image_->IsValid() ? image_->Stride() : 0; }

const uint8_t* CImageFile::GetRow(int row) const {
  // Valid rows run from 0 to height - 1; the pointer returned belongs to image_.
  if (!image_ || !image_->IsValid() || row < 0 || row >= image_->Height()) return nullptr;
  return image_->Row(row);
}

float CImageFile::GetWidth() const { return image_ && image_->IsValid() ? static_cast<float>(image_->Width()) : 0.0f; }

float CImageFile::GetHeight() const { return image_ && image_->IsValid() ? static_cast<float>(image_->Height()) : 0.0f; }

float CImageFile::GetXDpi() const { return image_ && image_->IsValid() ? static_cast<float>(image_->XDpi()) : 0.0f; }

float CImageFile::GetYDpi() const { return image_ && image_->IsValid() ? static_cast<float>(image_->YDpi()) : 0.0f; }

#pragma once

// CImageFile: a BMP page image loaded back from a file, for the OCR paths:
// its pixels by row, size and resolution, a vertical flip, and a crop saved
// as BMP. An object made from an empty path holds no image at all; one
// whose file cannot be read holds an empty image (printing "ximage load
// image failed. "). Either way the size and resolution read as 0.

#include <cstdint>
#include <memory>
#include <string>

namespace image {
class PixelImage;
}

class CImageFile {
 public:
  // Loads the BMP at `path` (wide; nothing for an empty path).
  explicit CImageFile(const std::wstring& path);
  ~CImageFile();
  CImageFile(const CImageFile&) = delete;
  CImageFile& operator=(const CImageFile&) = delete;

  // Saves the pixel rectangle {left, top, right, bottom} (clipped to the
  // image) as BMP at `path`; false without an image, for a rectangle with
  // nothing inside the image, or when the file cannot be written.
  bool CropToFile(int left, int top, int right, int bottom, const std::wstring& path) const;
  // Reverses the order of the pixel rows.
  void Flip();
  // Bytes per row; 0 without an image.
  int GetStride() const;
  // The pixels of row `row` (0 the top row); null without an image or out
  // of range.
  const uint8_t* GetRow(int row) const;
  float GetWidth() const;
  float GetHeight() const;
  float GetXDpi() const;
  float GetYDpi() const;
  // True when an image object is held (an empty one included).
  bool HasImageObject() const { return image_ != nullptr; }

 private:
  std::unique_ptr<image::PixelImage> image_;
};

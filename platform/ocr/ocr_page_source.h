#pragma once

// Where the pixels of a document's pages come from: image files read
// through platform/image, PDF pages rendered through platform/pdf, and
// bitmaps handed over by the caller. A page's pixels are asked for when it
// is recognised (and again for a PDF export) and dropped afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ocr/ocr_engine.h"
#include "platform/ocr/tesseract_recognizer.h"

namespace ocr {

class COcrPageSource {
 public:
  virtual ~COcrPageSource() = default;
  // The page's 8-bit gray pixels, rows top down; a failure with the reason
  // in *error.
  virtual OcrResult Load(OcrGrayImage* image, std::wstring* error) = 0;
  // Drops what Load kept (the pixels read when the file was added).
  virtual void Drop() {}
};

// What a file is opened with: its password (null: none), a callback asked
// for one when it needs a password (may be null), the resolution of PDF
// pages and the page indices to take (null: every page).
struct OcrFileOptions {
  const wchar_t* password = nullptr;
  IOcrPasswordCallback* callback = nullptr;
  int32_t xDpi = 300;
  int32_t yDpi = 300;
  // Image files are taken at xDpi by yDpi whatever resolution they name.
  bool overwriteResolution = false;
  IOcrIntCollection* pages = nullptr;
};

// Opens an image or PDF file and appends a source for each page taken.
// kOcrFail with the reason when the file cannot be read, is neither, or
// needs a password that was not given; kOcrOutOfMemory when an image
// exceeds the size cap; kOcrInvalidArgument for a page index outside the
// file.
OcrResult OpenOcrFile(const std::wstring& path, const OcrFileOptions& options,
                      std::vector<std::shared_ptr<COcrPageSource>>* pages, std::wstring* error);

// The number of pages of an image or PDF file; a failure as OpenOcrFile.
OcrResult CountOcrFilePages(const std::wstring& path, IOcrPasswordCallback* callback, int32_t* count,
                            std::wstring* error);

// A source over the caller's bitmap (OcrBitmapFormat); the pixels are read
// at each Load. Null with the reason for an empty bitmap, an unknown
// format, a stride too small for the rows, or a size above the cap.
std::shared_ptr<COcrPageSource> NewBitmapPageSource(int32_t format, int32_t width, int32_t height, int32_t stride,
                                                    int32_t xDpi, int32_t yDpi, const uint8_t* bits,
                                                    OcrResult* result, std::wstring* error);

// True when a page of width x height pixels is within the size cap.
bool OcrPageSizeAllowed(int64_t width, int64_t height);

}  // namespace ocr

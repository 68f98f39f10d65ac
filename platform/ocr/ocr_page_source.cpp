/*
 * Turns image files, PDF pages and bitmaps in memory into gray page images for recognition.
 * Opening a file checks it and yields one source for each requested page, and the pixels are
 * produced when a source's Load is called. Pages of one PDF share a single open document, while an
 * image file is decoded on opening and its pixels are handed over by the first Load. In the result
 * a null `bits` means that the pixels are in `owned`; otherwise `bits` points to memory of the
 * caller. Page sizes are checked against common limits before the gray pixels are allocated.
 */
#include "platform/ocr/ocr_page_source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/image/image_codec.h"
#include "platform/ocr/limits.h"
#include "platform/ocr/ocr_text.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"

namespace ocr {

namespace {

// The weights add up to 1000, so white stays 255 and black 0. Pure red gives 299 * 255 / 1000 =
// 76, the fraction being dropped. The sum is computed as int and cannot overflow.
uint8_t Gray(uint8_t r, uint8_t g, uint8_t b) { return static_cast<uint8_t>((299 * r + 587 * g + 114 * b) / 1000); }

// Lets a failing path set the message and return in one statement; a caller that wants no message
// passes a null `error`.
OcrResult Fail(OcrResult result, const std::wstring& text, std::wstring* error) {
  if (error) *error = text;
  return result;
}

// The gray pixels of a decoded image.
void GrayOfImage(const image::PixelImage& picture, OcrGrayImage* out) {
  out->width = picture.Width();
  out->height = picture.Height();
  out->stride = out->width;
  // An image that states no resolution gets the default, and a missing vertical value follows the
  // horizontal one.
  out->xDpi = picture.XDpi() > 0 ? picture.XDpi() : kDefaultOcrResolution;
  out->yDpi = picture.YDpi() > 0 ? picture.YDpi() : out->xDpi;
  out->bits = nullptr;
  // The factors are widened before they are multiplied, so the product is not computed in int.
  out->owned.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height), 0);
  for (int y = 0; y < out->height; ++y) {
    const uint8_t* row = picture.Row(y);
    uint8_t* to = &out->owned[static_cast<size_t>(y) * out->width];
    // 24 and 32 bit rows store blue first, so red is at offset 2. Other depths, or a missing row,
    // take the slower path that asks for the gray value pixel by pixel.
    if (picture.Bpp() == 24 && row) {
      for (int x = 0; x < out->width; ++x) to[x] = Gray(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    } else if (picture.Bpp() == 32 && row) {
      for (int x = 0; x < out->width; ++x) to[x] = Gray(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    } else {
      for (int x = 0; x < out->width; ++x) to[x] = picture.GetPixelGray(x, y);
    }
  }
}

// An image file: read once when the file is added (kept until the first
// Load), then again at every later Load. With a resolution to overwrite
// (xDpi above 0) its own resolution is replaced.
class CImageFileSource final : public COcrPageSource {
 public:
  CImageFileSource(std::string path, int32_t xDpi, int32_t yDpi) : path_(std::move(path)), xDpi_(xDpi), yDpi_(yDpi) {}

  // Called by OpenOcrFile when the file is added, so that a bad file fails there, and by Load once
  // the kept pixels are gone. kept_ is set only after all checks have passed.
  OcrResult Read(std::wstring* error) {
    image::PixelImage picture;
    image::Status status = image::Load(path_, std::nullopt, &picture, image::RowOrder::kTopDown);
    if (status == image::Status::kTooLarge) return Fail(kOcrOutOfMemory, L"the page image is too large", error);
    // A positive size is required before GrayOfImage, which takes the address of elements in each
    // row.
    if (status != image::Status::kOk || !picture.IsValid() || picture.Width() <= 0 || picture.Height() <= 0)
      return Fail(kOcrFail, L"the file is neither an image nor a PDF document", error);
    if (!OcrPageSizeAllowed(picture.Width(), picture.Height()))
      return Fail(kOcrOutOfMemory, L"the page image is too large", error);
    kept_ = std::make_unique<OcrGrayImage>();
    GrayOfImage(picture, kept_.get());
    if (xDpi_ > 0) {
      kept_->xDpi = xDpi_;
      kept_->yDpi = yDpi_;
    }
    return kOcrOk;
  }

  // Moves the kept pixels out instead of copying them, so the source holds none afterwards. When
  // the same image is listed twice, both entries are this one source and the second Load decodes
  // the file again. If that read fails, *image is left as it was.
  OcrResult Load(OcrGrayImage* image, std::wstring* error) override {
    if (!kept_) {
      OcrResult result = Read(error);
      if (result < 0) return result;
    }
    *image = std::move(*kept_);
    kept_.reset();
    return kOcrOk;
  }
  // Gives the memory back early; a later Load is still possible and reads the file again.
  void Drop() override { kept_.reset(); }

 private:
  std::string path_;
  int32_t xDpi_;
  int32_t yDpi_;
  std::unique_ptr<OcrGrayImage> kept_;
};

// An open PDF file, shared by the sources of its pages.
struct OpenPdf {
  std::unique_ptr<CPdfiumParser> parser;
  CPdfiumDocument* document = nullptr;
};

// Renders one page of the shared document. The page is parsed and drawn anew at each Load, and
// nothing is kept between calls.
class CPdfPageSource final : public COcrPageSource {
 public:
  CPdfPageSource(std::shared_ptr<OpenPdf> pdf, int32_t index, int32_t xDpi, int32_t yDpi)
      : pdf_(std::move(pdf)), index_(index), xDpi_(xDpi), yDpi_(yDpi) {}

  OcrResult Load(OcrGrayImage* image, std::wstring* error) override {
    CPdfiumDictionary* dictionary = pdf_->document->GetPageDictionary(index_);
    if (!dictionary) return Fail(kOcrFail, L"the page cannot be read", error);
    CPdfiumPage page;
    page.Load(pdf_->document, dictionary, true);
    page.ParseContent();
    double widthPoints = page.GetPageWidth();
    double heightPoints = page.GetPageHeight();
    // Written as a negated comparison so that a size that is not a number is refused too.
    if (!(widthPoints > 0) || !(heightPoints > 0)) return Fail(kOcrFail, L"the page has no size", error);
    // The highest resolution, up to the one asked for, within the cap.
    double scale = 1.0;
    // The small amount taken off before rounding up absorbs floating-point noise: 612 points at
    // 300 dpi are 2550 pixels, and a result a hair above that must not become 2551.
    double width = std::ceil(widthPoints * xDpi_ / 72.0 - 1e-3);
    double height = std::ceil(heightPoints * yDpi_ / 72.0 - 1e-3);
    double limit = static_cast<double>(kMaxOcrPagePixels);
    // The scale applies to both sides, hence the square root: a page with four times the allowed
    // pixels gets 0.5, which turns 300 dpi into 150.
    if (width * height > limit) scale = std::sqrt(limit / (width * height));
    scale = std::min(scale, std::min(kMaxOcrPageSide / width, kMaxOcrPageSide / height));
    // The resolution is rounded down to a whole number first and the pixel size is then derived
    // from it, so the dpi reported with the image matches its pixels.
    int32_t xDpi = std::max(kMinOcrResolution, static_cast<int32_t>(std::floor(xDpi_ * scale)));
    int32_t yDpi = std::max(kMinOcrResolution, static_cast<int32_t>(std::floor(yDpi_ * scale)));
    int32_t pixelsWide = std::max(1, static_cast<int32_t>(std::ceil(widthPoints * xDpi / 72.0 - 1e-3)));
    int32_t pixelsHigh = std::max(1, static_cast<int32_t>(std::ceil(heightPoints * yDpi / 72.0 - 1e-3)));
    // Checked again because the minimum resolution can raise a scaled-down page above the limits;
    // a very large page ends here.
    if (!OcrPageSizeAllowed(pixelsWide, pixelsHigh)) return Fail(kOcrOutOfMemory, L"the page image is too large", error);

    auto bitmap = CPdfiumBitmap::Create(pixelsWide, pixelsHigh, pdfium_bitmap_format::kRgb32);
    if (!bitmap) return Fail(kOcrOutOfMemory, L"the page image is too large", error);
    // Fills the bitmap with opaque white, as rendering leaves pixels that the page does not paint
    // as they are.
    bitmap->Clear(0xFFFFFFFF);
    CPdfiumRenderDevice device;
    if (!device.AttachBitmap(bitmap.get())) return Fail(kOcrFail, L"the page cannot be rendered", error);
    CPdfiumRenderContext context(&page);
    const CPdfiumMatrix matrix = page.GetDisplayMatrix(0, 0, pixelsWide, pixelsHigh, 0);
    context.AppendLayer(&page, matrix);
    CPdfiumAnnotDisplay annotations(page.GetDocument(), page.GetDict());
    CPdfiumRenderOptions options;
    // Annotations are added to the same context with the same matrix before Render, so they line
    // up with the page content.
    annotations.DisplayAnnots(&page, &context, false, matrix, 3, &options);
    device.StartRendering();
    context.Render(&device, &options);
    device.EndRendering();

    image->width = pixelsWide;
    image->height = pixelsHigh;
    image->stride = pixelsWide;
    image->xDpi = xDpi;
    image->yDpi = yDpi;
    image->bits = nullptr;
    image->owned.assign(static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh), 0);
    const uint8_t* buffer = bitmap->GetBuffer();
    for (int32_t y = 0; y < pixelsHigh; ++y) {
      // Rows are located by the bitmap's pitch, which need not equal four bytes times the width;
      // the gray copy has no padding.
      const uint8_t* row = buffer + static_cast<size_t>(y) * bitmap->GetPitch();
      uint8_t* to = &image->owned[static_cast<size_t>(y) * pixelsWide];
      for (int32_t x = 0; x < pixelsWide; ++x) to[x] = Gray(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
    return kOcrOk;
  }

 private:
  std::shared_ptr<OpenPdf> pdf_;
  int32_t index_;
  int32_t xDpi_;
  int32_t yDpi_;
};

// The caller's bitmap, converted to gray at each Load.
class CBitmapSource final : public COcrPageSource {
 public:
  CBitmapSource(int32_t format, int32_t width, int32_t height, int32_t stride, int32_t xDpi, int32_t yDpi,
                const uint8_t* bits)
      : format_(format), width_(width), height_(height), stride_(stride), xDpi_(xDpi), yDpi_(yDpi), bits_(bits) {}

  OcrResult Load(OcrGrayImage* image, std::wstring*) override {
    image->width = width_;
    image->height = height_;
    image->xDpi = xDpi_ > 0 ? xDpi_ : kDefaultOcrResolution;
    image->yDpi = yDpi_ > 0 ? yDpi_ : image->xDpi;
    // Gray input is passed on without a copy: `bits` and the stride are the caller's own. The
    // caller's memory must therefore outlive not only this source but also the use of the loaded
    // image.
    if (format_ == kOcrBitmapGray8) {
      image->owned.clear();
      image->bits = bits_;
      image->stride = stride_;
      return kOcrOk;
    }
    image->bits = nullptr;
    image->stride = width_;
    image->owned.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    // NewBitmapPageSource admits three formats and gray has returned above, so whatever is not 24
    // bit here has four bytes per pixel. The fourth byte is ignored.
    int step = format_ == kOcrBitmapBgr24 ? 3 : 4;
    for (int32_t y = 0; y < height_; ++y) {
      const uint8_t* row = bits_ + static_cast<size_t>(y) * stride_;
      uint8_t* to = &image->owned[static_cast<size_t>(y) * width_];
      for (int32_t x = 0; x < width_; ++x) to[x] = Gray(row[step * x + 2], row[step * x + 1], row[step * x]);
    }
    return kOcrOk;
  }

 private:
  int32_t format_, width_, height_, stride_, xDpi_, yDpi_;
  // Borrowed, never freed here, and read at each Load.
  const uint8_t* bits_;
};

// Whether the file starts (within its first kilobyte) with a PDF header.
bool LooksLikePdf(const std::string& path, bool* readable) {
  *readable = false;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char head[1024];
  size_t size = std::fread(head, 1, sizeof(head), file);
  std::fclose(file);
  *readable = size > 0;
  // The bound is on the bytes actually read, so a file shorter than four bytes is not searched at
  // all.
  for (size_t i = 0; i + 4 <= size; ++i) {
    if (std::memcmp(head + i, "%PDF", 4) == 0) return true;
  }
  return false;
}

// Opens the PDF, asking the callback (first request, then one more) when
// the document needs a password that was not given.
OcrResult OpenPdfFile(const std::string& path, const OcrFileOptions& options, std::shared_ptr<OpenPdf>* out,
                      std::wstring* error) {
  // Three tries at most: with the password from the options or none, with the first answer, and
  // with the second. For example, a wrong password in the options is followed by two questions
  // before the call gives up.
  auto pdf = std::make_shared<OpenPdf>();
  std::wstring given = options.password ? options.password : L"";
  bool asked = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // StartParse takes the reader through release(), so each attempt needs a new one, along with a
    // new parser.
    PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
    if (!reader) return Fail(kOcrFail, L"the file cannot be read", error);
    pdf->parser = std::make_unique<CPdfiumParser>();
    if (!given.empty()) pdf->parser->SetPassword(OcrUtf8(given));
    int status = pdf->parser->StartParse(reader.release(), false, true);
    if (status == kPdfiumParseSuccess) {
      pdf->document = CPdfiumDocument::FromParser(pdf->parser.get());
      if (!pdf->document) return Fail(kOcrFail, L"the PDF document cannot be read", error);
      *out = std::move(pdf);
      return kOcrOk;
    }
    // Only a password error is worth another attempt; damage to the file would not go away by
    // asking.
    if (status != kPdfiumParsePasswordError) return Fail(kOcrFail, L"the PDF document cannot be read", error);
    if (!options.callback || attempt == 2)
      return Fail(kOcrFail, given.empty() ? L"the PDF document needs a password" : L"the password is wrong", error);
    int16_t has = 0;
    wchar_t* answer = nullptr;
    OcrResult answered =
        options.callback->OnPasswordRequest(static_cast<int16_t>(asked ? kOcrFalse : kOcrTrue), &has, &answer);
    asked = true;
    // Copied before the answer is freed. The answer is freed on every path, including a refused or
    // failed request.
    std::wstring text = answer ? answer : L"";
    FreeOcrString(answer);
    // Anything but kOcrOk with a non-empty answer ends the attempts. The message depends on
    // whether any password had been tried by then.
    if (answered != kOcrOk || !has || text.empty())
      return Fail(kOcrFail, given.empty() ? L"the PDF document needs a password" : L"the password is wrong", error);
    given = std::move(text);
  }
  return Fail(kOcrFail, L"the password is wrong", error);
}

}  // namespace

// Both sides are compared with their limit before the area is computed, so huge values never reach
// the multiplication.
bool OcrPageSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxOcrPageSide && height <= kMaxOcrPageSide &&
         width * height <= kMaxOcrPagePixels;
}

// Tells the file type by content, not by its extension. `pages` is appended to only after every
// check has passed, so a failed call leaves the list as it was.
OcrResult OpenOcrFile(const std::wstring& path, const OcrFileOptions& options,
                      std::vector<std::shared_ptr<COcrPageSource>>* pages, std::wstring* error) {
  std::string file = OcrUtf8(path);
  bool readable = false;
  bool pdf = LooksLikePdf(file, &readable);
  if (!readable) return Fail(kOcrFail, L"the file cannot be read", error);
  int32_t xDpi = std::clamp(options.xDpi > 0 ? options.xDpi : kDefaultOcrResolution, kMinOcrResolution,
                            kMaxOcrResolution);
  // Without a vertical value the already limited horizontal one is used. A request for 0 by 0
  // gives the default resolution on both axes.
  int32_t yDpi = std::clamp(options.yDpi > 0 ? options.yDpi : xDpi, kMinOcrResolution, kMaxOcrResolution);

  std::vector<int32_t> indices;
  int32_t selected = 0;
  // A missing or empty page list, or one whose count fails, leaves `indices` empty, which below
  // means page 0 of an image or all pages of a PDF. Indexes count from 0.
  if (options.pages && options.pages->GetCount(&selected) >= 0 && selected > 0) {
    for (int32_t i = 0; i < selected && i < kMaxOcrDocumentPages; ++i) {
      int32_t value = -1;
      if (options.pages->GetItem(i, &value) < 0) return Fail(kOcrInvalidArgument, L"bad page list", error);
      indices.push_back(value);
    }
  }

  if (!pdf) {
    // Zero tells the source to keep the resolution stored in the image.
    auto source = std::make_shared<CImageFileSource>(file, options.overwriteResolution ? xDpi : 0,
                                                     options.overwriteResolution ? yDpi : 0);
    OcrResult result = source->Read(error);
    if (result < 0) return result;
    if (indices.empty()) indices.push_back(0);
    for (int32_t index : indices) {
      if (index != 0) return Fail(kOcrInvalidArgument, L"the page does not exist", error);
    }
    // Every entry shares the one source; a list of 0, 0 yields two pages backed by the same
    // object.
    for (size_t i = 0; i < indices.size(); ++i) pages->push_back(source);
    return kOcrOk;
  }

  std::shared_ptr<OpenPdf> opened;
  OcrResult result = OpenPdfFile(file, options, &opened, error);
  if (result < 0) return result;
  int32_t count = opened->document->GetPageCount();
  if (count <= 0) return Fail(kOcrFail, L"the PDF document has no pages", error);
  if (indices.empty()) {
    if (count > kMaxOcrDocumentPages) return Fail(kOcrOutOfMemory, L"the document has too many pages", error);
    for (int32_t i = 0; i < count; ++i) indices.push_back(i);
  }
  // All indexes are checked before the first source is made. In a document of 3 pages, 0 to 2 are
  // valid; repeats and any order are allowed.
  for (int32_t index : indices) {
    if (index < 0 || index >= count) return Fail(kOcrInvalidArgument, L"the page does not exist", error);
  }
  for (int32_t index : indices) pages->push_back(std::make_shared<CPdfPageSource>(opened, index, xDpi, yDpi));
  return kOcrOk;
}

OcrResult CountOcrFilePages(const std::wstring& path, IOcrPasswordCallback* callback, int32_t* count,
                            std::wstring* error) {
  if (!count) return kOcrPointer;
  std::string file = OcrUtf8(path);
  bool readable = false;
  if (!LooksLikePdf(file, &readable)) {
    if (!readable) return Fail(kOcrFail, L"the file cannot be read", error);
    image::PixelImage picture;
    // The image is fully decoded just to learn that it can be read; the pixels are then discarded.
    if (image::Load(file, std::nullopt, &picture) != image::Status::kOk)
      return Fail(kOcrFail, L"the file is neither an image nor a PDF document", error);
    *count = 1;
    return kOcrOk;
  }
  // Only the callback is set, so a protected document leads to a question at the first password
  // error.
  OcrFileOptions options;
  options.callback = callback;
  std::shared_ptr<OpenPdf> opened;
  OcrResult result = OpenPdfFile(file, options, &opened, error);
  if (result < 0) return result;
  *count = opened->document->GetPageCount();
  return kOcrOk;
}

// Validates the bitmap once, so CBitmapSource can read rows without checks. `result` is written on
// every path and must not be null; the returned pointer is null exactly when it holds a failure.
std::shared_ptr<COcrPageSource> NewBitmapPageSource(int32_t format, int32_t width, int32_t height, int32_t stride,
                                                    int32_t xDpi, int32_t yDpi, const uint8_t* bits,
                                                    OcrResult* result, std::wstring* error) {
  // An unknown format gets 0 bytes, which the next check refuses.
  int64_t bytesPerPixel = format == kOcrBitmapGray8 ? 1 : format == kOcrBitmapBgr24 ? 3 : format == kOcrBitmapBgra32 ? 4 : 0;
  if (!bits || width <= 0 || height <= 0 || bytesPerPixel == 0) {
    *result = Fail(kOcrInvalidArgument, L"the bitmap is empty or of an unknown format", error);
    return nullptr;
  }
  if (!OcrPageSizeAllowed(width, height)) {
    *result = Fail(kOcrOutOfMemory, L"the page image is too large", error);
    return nullptr;
  }
  // Computed in 64 bits, so a wide bitmap cannot overflow the product. A 24 bit row of 101 pixels
  // needs 303 bytes: a stride of 304 passes and 300 does not, nor does a negative one.
  if (stride < bytesPerPixel * width) {
    *result = Fail(kOcrInvalidArgument, L"the bitmap's rows are shorter than its width", error);
    return nullptr;
  }
  *result = kOcrOk;
  return std::make_shared<CBitmapSource>(format, width, height, stride, xDpi, yDpi, bits);
}

}  // namespace ocr

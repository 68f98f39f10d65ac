/*
 * Moves page images and PDFs through temporary files. The two image savers share one BMP writer
 * and differ in who opens the file and whether failure is reported. OpenTempPdf fills a holder
 * that CloseTempPdf later closes, document first; removing the file is a separate call. ImportPage
 * copies a page from one document into another.
 */
#include "hostapi/ocr/ocr_file_helpers.h"

#include <unistd.h>

#include <cstdio>
#include <limits>

#include "api/file_output_stream.h"
#include "api/file_utils.h"
#include "api/logger.h"
#include "api/pdf_factory.h"
#include "api/utf8_conversion.h"
#include "hostapi/ocr/ocr_trace.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

void Put16(uint8_t* at, uint16_t value) {
  // BMP numbers are little-endian, so the bytes are placed by shifting, whatever the byte order of
  // the machine.
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

constexpr uint32_t kBmpHeaderSize = 54;

// The file and information headers of a 32-bit top-down BMP; false when
// the pixel count does not fit the format's 32-bit sizes.
bool BmpHeader(uint64_t count, int32_t width, int32_t height, uint8_t* header) {
  // The file size field holds pixels plus header in 32 bits, so at most 4294967241 pixel bytes
  // fit.
  if (count > std::numeric_limits<uint32_t>::max() - kBmpHeaderSize) return false;
  for (uint32_t i = 0; i < kBmpHeaderSize; ++i) header[i] = 0;
  header[0] = 'B';
  header[1] = 'M';
  // A 2 x 2 image has 16 pixel bytes, so the size written is 70.
  Put32(header + 2, static_cast<uint32_t>(count) + kBmpHeaderSize);
  Put32(header + 10, kBmpHeaderSize);
  Put32(header + 14, 40);
  Put32(header + 18, static_cast<uint32_t>(width));
  // A negative height marks the rows as running top to bottom: 2 is stored as 0xFFFFFFFE. Widening
  // to 64 bits first keeps the negation from overflowing.
  Put32(header + 22, static_cast<uint32_t>(-static_cast<int64_t>(height)));
  Put16(header + 26, 1);
  Put16(header + 28, 32);
  return true;
}

bool WriteBmp(std::FILE* file, const uint8_t* pixels, uint64_t count, int32_t width, int32_t height) {
  uint8_t header[kBmpHeaderSize];
  if (!BmpHeader(count, width, height, header)) return false;
  if (std::fwrite(header, 1, sizeof header, file) != sizeof header) return false;
  return std::fwrite(pixels, 1, static_cast<size_t>(count), file) == count;
}

void TraceSave(int32_t width, int32_t height, const std::string& path) {
  OcrTrace(nsUtility::kLogWarning, "> ::SaveImage: width = " + std::to_string(width) +
                                       "; Height = " + std::to_string(height) + "; filePath = " + path);
}

}  // namespace

namespace ztOCR {

void SaveImage(const uint8_t* pixels, uint64_t count, int32_t width, int32_t height, const std::wstring& path) {
  TraceSave(width, height, Utf8(path));
  std::FILE* file = OpenFileW(path.c_str(), L"wb");
  if (!file) return;
  if (pixels) WriteBmp(file, pixels, count, width, height);
  std::fclose(file);
}

bool SaveImageToDescriptor(int fd, const uint8_t* pixels, uint64_t count, int32_t width, int32_t height) {
  TraceSave(width, height, "(descriptor " + std::to_string(fd) + ")");
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    // fdopen failed, so no stream owns the descriptor and it must be closed directly; otherwise
    // fclose closes it.
    close(fd);
    return false;
  }
  bool written = pixels && WriteBmp(file, pixels, count, width, height);
  // Buffered bytes may reach the file only at fclose, so its failure also means the image was not
  // fully written.
  if (std::fclose(file) != 0) written = false;
  return written;
}

}  // namespace ztOCR

bool MakeTempFilePathW(std::wstring* path, int* fd) {
  std::string name;
  int descriptor = -1;
  if (!GetTempFilePath(&name, &descriptor) || name.empty()) return false;
  if (fd) {
    *fd = descriptor;
  } else if (descriptor >= 0) {
    close(descriptor);
  }
  Utf8ToWide(name.data(), name.size(), path);
  return true;
}

void RemoveTempFile(std::wstring path) {
  if (path.empty()) return;
  std::remove(Utf8(path).c_str());
}

uint32_t OpenTempPdf(CTempPdfHolder* holder, const std::wstring& path, const char* password, uint32_t length) {
  // Each object goes into the holder as soon as it is made, so after a failure the holder may be
  // partly filled and still owns what it has.
  holder->factory = PdfRef<IPdfFactory>(CreateFactoryInternal());
  if (!holder->factory) return 0;
  holder->document = PdfRef<IPdfDocument>(holder->factory->CreateDocument());
  if (!holder->document) return 0;
  holder->stream = PdfRef<COcrTempFileStream>(NewOcrTempFileStream());
  if (!holder->stream) return 0;
  holder->stream->OpenW(path.c_str(), L"r+b");
  // A null password is passed as an empty one with length 0, whatever length the caller gave.
  return holder->document->Load(holder->stream.Get(), password ? password : "", password ? length : 0);
}

bool CloseTempPdf(CTempPdfHolder* holder) {
  // The document was loaded from the stream, so the stream stays open until the document has
  // closed.
  if (!holder->document || !holder->document->Close()) return false;
  if (holder->stream) holder->stream->Close();
  return true;
}

std::unique_ptr<CPdfiumPage> ImportPage(CPdfiumDocument* destination, CPdfiumPage* source) {
  if (!destination || !source || !source->GetDict()) return nullptr;
  // The clone is made for the destination document, and the page is then loaded from that copy,
  // not from the source's dictionary.
  PdfObjectPtr copy = CObjectCloner(source->GetDict()).Clone(destination, kFieldCloneOptions);
  CPdfiumDictionary* dict = copy ? copy->GetDict() : nullptr;
  if (!dict) return nullptr;
  auto page = std::make_unique<CPdfiumPage>();
  page->Load(destination, dict, true);
  page->ParseContent();
  return page;
}

#pragma once

// The temporary files through which OCR runs hand page images to the
// engine and take its searchable PDFs back: temporary names (files made
// empty and private in the process's own temporary folder), BMP images of
// rendered bitmaps, and temporary PDFs opened as library documents.

#include <cstdint>
#include <memory>
#include <string>

#include "api/public/pdf_document.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "hostapi/ocr/ocr_temp_file_stream.h"

class CPdfiumDocument;
class CPdfiumPage;

namespace ztOCR {

// Writes a 32-bit top-down BMP of `count` pixel bytes (B, G, R, unused;
// width x height pixels) to `path`. A file that cannot be opened is not
// written; with null pixels the file is left empty.
void SaveImage(const uint8_t* pixels, uint64_t count, int32_t width, int32_t height, const std::wstring& path);
// The same into the open descriptor `fd` (closed in all cases); false when
// a write fails or the pixels do not fit a BMP.
bool SaveImageToDescriptor(int fd, const uint8_t* pixels, uint64_t count, int32_t width, int32_t height);

}  // namespace ztOCR

// A new empty private temporary file; its path in *path, and with `fd` its
// open descriptor (closed otherwise). False, with *path unchanged, when no
// file could be made.
bool MakeTempFilePathW(std::wstring* path, int* fd = nullptr);
// Removes the file at `path` (nothing for an empty path).
void RemoveTempFile(std::wstring path);

// What OpenTempPdf makes: the library factory, the file stream and the
// document, one reference each.
struct CTempPdfHolder {
  PdfRef<IPdfFactory> factory;
  PdfRef<COcrTempFileStream> stream;
  PdfRef<IPdfDocument> document;
};

// Opens the PDF at `path` (read and write) as a new library document; the
// load's result (kPdfLoadSuccess when loaded), or 0 when the factory, the
// document or the stream could not be made.
uint32_t OpenTempPdf(CTempPdfHolder* holder, const std::wstring& path, const char* password, uint32_t length);
// Closes the document, then its file; false (the file left open) when the
// document does not close.
bool CloseTempPdf(CTempPdfHolder* holder);

// A copy of `source`'s page dictionary, with everything it references,
// in `destination`, loaded as a page with its content parsed. The page is
// not put into the destination's page tree. Null when either is null or
// nothing could be copied.
std::unique_ptr<CPdfiumPage> ImportPage(CPdfiumDocument* destination, CPdfiumPage* source);

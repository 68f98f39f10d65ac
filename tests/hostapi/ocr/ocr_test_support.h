#pragma once

// Helpers the OCR tests share: a PDF file opened as a library document
// through the OCR layer's temporary-file stream, and the files left in
// the process's private temporary folder.

#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "hostapi/ocr/ocr_temp_file_stream.h"

namespace ocr_test {

// A file opened as a library document; the stream stays open with it.
struct OpenedFile {
  PdfRef<IPdfFactory> factory;
  PdfRef<COcrTempFileStream> stream;
  PdfRef<IPdfDocument> document;
};

// Wires the library and loads the file at `path` (test failures, not
// aborts, when it cannot be opened or loaded).
OpenedFile OpenFile(const std::string& path);

// The names of the files in the process's private temporary folder.
std::vector<std::string> PrivateTempFiles();

}  // namespace ocr_test

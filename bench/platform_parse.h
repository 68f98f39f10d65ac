#pragma once

// Starts the platform parser on a benchmark's input.

#include <string>

#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace bench {

// Starts `parser` on the file at `path` with `password`, the parse status in
// `*status`; false when the file does not open (`*status` is then
// kPdfiumParseFileError).
inline bool StartParseFile(CPdfiumParser* parser, const std::string& path, const std::string& password, int* status) {
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) {
    *status = kPdfiumParseFileError;
    return false;
  }
  parser->SetPassword(password);
  *status = parser->StartParse(reader.release(), false, true);
  return true;
}

}  // namespace bench

#pragma once

// One FDF document (Forms Data Format, the form-data file of PDF): an
// empty one from IPdfFactory::CreateFdfDocument, or a filled one from the
// form's FDF export. It loads from and saves to host streams, and names
// the PDF file it belongs to; IPdfForm::ImportFromFdf applies it. Every
// operation after Release clears the last error first. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// The id the library's FDF documents answer (and only it).
inline constexpr PdfInterfaceId kPdfFdfDocumentId = {
    0xE9A4092A, 0x0A2C, 0x4E0C, {0xAA, 0x32, 0x93, 0x06, 0xE5, 0x55, 0xF2, 0x3F}};

class IPdfFdfDocument : public IPdfUnknown {
 public:
  // Slot 5. Reads an FDF file from the stream's start, dropping what was
  // held; false with 0x8007000e (and empty) when the stream has no trailer
  // root, 0x80004003 for a null stream.
  virtual bool Load(IPdfStream* stream) = 0;
  virtual bool Close() = 0;  // slot 6: empty afterwards; true
  // Slot 7. Writes the FDF file into the stream; false with 0x80131620
  // when the write fails or there is no document.
  virtual bool Save(IPdfStream* stream) = 0;
  // Slot 8. The path of the PDF file that F names, as text (it is never
  // opened); empty without F; 0x80131509 when empty.
  virtual IPdfWideString* GetTargetPath() = 0;
};

#pragma once

// The PDF/A conversion of a public document (IPdfDocument slot 43): the
// loaded document becomes PDF/A in place; the host saves it afterwards.
// Hosts call the operations by position, so the slot order is fixed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_progress.h"
#include "pdf_unknown.h"

// Conformance codes of Convert and GetConformance.
enum PdfAConformance : uint32_t {
  kPdfAConformanceNone = 0,
  kPdfAConformanceA = 1,
  kPdfAConformanceB = 2,
  kPdfAConformanceU = 3,
};

class IPdfPdfAConverter : public IPdfUnknown {
 public:
  // Slot 5. The part of the last successful conversion; 0 otherwise.
  virtual uint32_t GetPart() = 0;
  // Slot 6. The conformance code of the last successful conversion (1 A,
  // 2 B, 3 U); 0 otherwise.
  virtual uint32_t GetConformance() = 0;
  // Slot 7. Converts the document to `part` (1 to 3) with the conformance
  // code; false with 0x80070057 for part or code 0, with 0x80131515 for an
  // encrypted document, with 0x80131537 for conformance A asked of a
  // document without a structure tree and MarkInfo (nothing is changed in
  // these two cases), and with 0x80131509 when a pass cannot work; the
  // document's original metadata is kept then. `progress` may be null.
  virtual bool Convert(int32_t part, uint32_t conformance, IPdfProgress* progress) = 0;
  // Slot 8. Forgets the conversion state and unlinks the document's
  // metadata; false with 0x80131509 without a document.
  virtual bool Reset() = 0;
};

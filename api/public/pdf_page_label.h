#pragma once

// One page-label range of a document: from its start page on, pages are
// numbered in a style, after a prefix, counting from a start number. The
// document hands them out in a list (pdf_list.h) and takes such a list back
// (IPdfDocument slots 41 and 42). Hosts call the operations by position, so
// the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

// Numbering styles (the first letter of the label's S name).
enum PdfPageLabelStyle : uint32_t {
  kPdfLabelNone = 0,           // no number, only the prefix
  kPdfLabelDecimal = 1,        // "D"
  kPdfLabelUpperRoman = 2,     // "R"
  kPdfLabelLowerRoman = 3,     // "r"
  kPdfLabelUpperLetters = 4,   // "A"
  kPdfLabelLowerLetters = 5,   // "a"
};

class IPdfPageLabel : public IPdfUnknown {
 public:
  // Slot 5. The zero-based index of the range's first page.
  virtual uint32_t GetStartPage() = 0;
  // Slot 6. A PdfPageLabelStyle.
  virtual uint32_t GetStyle() = 0;
  // Slot 7. The prefix with a reference added, or null when there is none.
  virtual IPdfWideString* GetPrefix() = 0;
  // Slot 8. The number of the range's first page (0 when the file gives
  // none, which readers take as 1).
  virtual uint32_t GetStartNumber() = 0;
};

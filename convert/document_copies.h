#pragma once

// CDocumentCopies: the copies of a conversion's document that layout lanes
// opened again from its file, kept between the passes of one conversion.
// A lane that closes gives its copy back; the next pass's lanes take one
// instead of reading the file again (every copy reads the whole page tree
// and cross-reference). The copies are interchangeable: each holds the
// same file, opened with the same password. Safe to use from several
// threads.

#include <mutex>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_ref.h"

class CDocumentCopies {
 public:
  // A copy given back earlier, or null when there is none.
  PdfRef<IPdfDocument> Take();
  // Keeps `copy` for a later Take; null is ignored.
  void Give(PdfRef<IPdfDocument> copy);
  // The copies kept now.
  size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<PdfRef<IPdfDocument>> copies_;
};

/*
 * Pools spare document copies behind one mutex, handing out the most recently returned copy first.
 */
#include "convert/document_copies.h"

#include <utility>

PdfRef<IPdfDocument> CDocumentCopies::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (copies_.empty()) return PdfRef<IPdfDocument>();
  PdfRef<IPdfDocument> copy = std::move(copies_.back());
  copies_.pop_back();
  return copy;
}

void CDocumentCopies::Give(PdfRef<IPdfDocument> copy) {
  // Null copies are never stored, so a null from Take means empty.
  if (!copy) return;
  std::lock_guard<std::mutex> lock(mutex_);
  copies_.push_back(std::move(copy));
}

size_t CDocumentCopies::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return copies_.size();
}

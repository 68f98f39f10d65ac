/*
 * Lists a document's object numbers as entries, fixed at construction.
 */
#include "pdf/writer/xref_section.h"

#include "platform/pdf/document/pdfium_document.h"

CXRefSection::CXRefSection(CPdfiumDocument* document) : document_(document) {
  if (!document) return;
  const int32_t last = static_cast<int32_t>(document->GetLastObjNum());
  if (last < 0) return;
  entries_.reserve(static_cast<size_t>(last) + 1);
  // The 64-bit counter can step past the largest 32-bit last number, so the loop ends. A last
  // number of 3 gives four entries.
  for (int64_t n = 0; n <= last; ++n) entries_.emplace_back(document, static_cast<uint32_t>(n));
}

CXRefEntry CXRefSection::GetEntry(int32_t index) const {
  if (index < 0 || index >= GetCount()) return CXRefEntry();
  return entries_[static_cast<size_t>(index)];
}

#pragma once

// CXRefSection: a snapshot of a document's object numbers 0 to the last
// one, each as a CXRefEntry. Objects added later do not appear in it.

#include <cstdint>
#include <vector>

#include "pdf/writer/xref_entry.h"

class CPdfiumDocument;

class CXRefSection {
 public:
  // One entry per number 0..last; none without a document.
  explicit CXRefSection(CPdfiumDocument* document);

  CPdfiumDocument* GetDocument() const { return document_; }
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  // A copy of the entry; {no document, 0, -1} outside 0..count - 1.
  CXRefEntry GetEntry(int32_t index) const;

 private:
  CPdfiumDocument* document_;
  std::vector<CXRefEntry> entries_;
};

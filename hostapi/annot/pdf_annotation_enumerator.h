#pragma once

// CPdfAnnotationEnumerator: a snapshot list of annotation objects, each
// held by one reference, filled by its maker; and its cursor, which walks
// the list's array directly (the list must outlive it). None of their
// operations touches the last error.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation.h"

class CPdfAnnotationEnumerator final : public CPdfRefCounted<IPdfAnnotationEnumerator> {
 public:
  CPdfAnnotationEnumerator() = default;

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override { return items_.empty(); }
  IPdfAnnotationCursor* GetHead() override;
  IPdfAnnotationCursor* GetTail() override;
  int64_t GetCount() override { return static_cast<int64_t>(items_.size()); }

  // Takes over the caller's reference.
  void Append(IPdfAnnotation* annotation) { items_.push_back(annotation); }

 private:
  ~CPdfAnnotationEnumerator() override;

  std::vector<IPdfAnnotation*> items_;
};

class CPdfAnnotationCursor final : public CPdfRefCounted<IPdfAnnotationCursor> {
 public:
  CPdfAnnotationCursor(IPdfAnnotation* const* begin, IPdfAnnotation* const* end, bool atEnd)
      : started_(atEnd), begin_(begin), end_(end), current_(end) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  IPdfAnnotation* GetCurrent() override;
  bool IsEqual(IPdfAnnotationCursor* other) override;
  bool Assign(IPdfAnnotationCursor* other) override;
  IPdfAnnotationCursor* Clone() override;

 private:
  ~CPdfAnnotationCursor() override = default;

  bool started_;
  IPdfAnnotation* const* begin_;
  IPdfAnnotation* const* end_;
  IPdfAnnotation* const* current_;
};

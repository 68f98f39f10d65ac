/*
 * Gives the host a list of annotation objects and cursors that walk it in both directions. The
 * list owns one reference on each object, while a cursor holds only raw pointers into the list's
 * array, so appending must be finished before a cursor is made. A cursor is before the first item,
 * on an item or at the end, and started_ tells the first state from the last, as current_ equals
 * end_ in both.
 */
#include "hostapi/annot/pdf_annotation_enumerator.h"

#include <new>

#include "hostapi/annot/annot_api_ids.h"

CPdfAnnotationEnumerator::~CPdfAnnotationEnumerator() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (*it) (*it)->Release();
}

bool CPdfAnnotationEnumerator::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfAnnotEnumeratorId; }

IPdfAnnotationCursor* CPdfAnnotationEnumerator::GetHead() {
  return new (std::nothrow) CPdfAnnotationCursor(items_.data(), items_.data() + items_.size(), false);
}

IPdfAnnotationCursor* CPdfAnnotationEnumerator::GetTail() {
  return new (std::nothrow) CPdfAnnotationCursor(items_.data(), items_.data() + items_.size(), true);
}

bool CPdfAnnotationCursor::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfAnnotEnumeratorId)) return false;
  if (out) *out = &current_;
  return true;
}

bool CPdfAnnotationCursor::MoveNext() {
  // The first move lands on the first item instead of passing it. An empty list has begin_ equal
  // to end_ and gives false at once.
  if (!started_) {
    started_ = true;
    current_ = begin_;
    return begin_ != end_;
  }
  if (current_ == end_) return false;
  ++current_;
  return current_ != end_;
}

bool CPdfAnnotationCursor::MovePrevious() {
  if (!started_) return false;
  // From the tail of three items this steps to the third.
  if (current_ != begin_) {
    --current_;
    return true;
  }
  // Moving back from the first item restores the state before it, so the next MoveNext returns to
  // that item.
  started_ = false;
  current_ = end_;
  return false;
}

IPdfAnnotation* CPdfAnnotationCursor::GetCurrent() {
  // The caller gets a reference of its own and must release it.
  if (!started_ || current_ == end_ || !*current_) return nullptr;
  (*current_)->AddRef();
  return *current_;
}

namespace {

IPdfAnnotation* const** CurrentOf(IPdfAnnotationCursor* other) {
  void* out = nullptr;
  if (!other || !other->QueryInterface(kPdfAnnotEnumeratorId, &out) || !out) return nullptr;
  return static_cast<IPdfAnnotation* const**>(out);
}

}  // namespace

bool CPdfAnnotationCursor::IsEqual(IPdfAnnotationCursor* other) {
  IPdfAnnotation* const** current = CurrentOf(other);
  return current && *current == current_;
}

bool CPdfAnnotationCursor::Assign(IPdfAnnotationCursor* other) {
  IPdfAnnotation* const** current = CurrentOf(other);
  // A position of another collection would walk off this one's array.
  if (!current || *current < begin_ || *current > end_) return false;
  current_ = *current;
  return true;
}

IPdfAnnotationCursor* CPdfAnnotationCursor::Clone() {
  auto* copy = new (std::nothrow) CPdfAnnotationCursor(begin_, end_, started_);
  // The constructor puts current_ at the end, so the position has to be copied separately.
  if (copy) copy->current_ = current_;
  return copy;
}

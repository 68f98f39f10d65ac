#include "pdf/annot/api/pdf_point_list.h"

#include <new>
#include <utility>

namespace {

// The private id of the point lists and their cursors.
constexpr PdfInterfaceId kPdfPointListId = {
    0x4C1D8A35, 0x7E02, 0x4B96, {0xA4, 0x5F, 0x13, 0xC8, 0x6E, 0x92, 0x0B, 0x7D}};

bool ReadState(IPdfPointListCursor* other, PointCursorState* state) {
  void* out = nullptr;
  if (!other || !other->QueryInterface(kPdfPointListId, &out) || !out) return false;
  *state = *static_cast<const PointCursorState*>(out);
  return true;
}

}  // namespace

bool CPdfPointList::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfPointListId; }

IPdfPointListCursor* CPdfPointList::GetHead() { return new (std::nothrow) CPdfPointListCursor(this, false); }

IPdfPointListCursor* CPdfPointList::GetTail() { return new (std::nothrow) CPdfPointListCursor(this, true); }

CPdfPointListCursor::CPdfPointListCursor(CPdfPointList* list, bool atEnd)
    : list_(list), state_{list, atEnd, list->Points().size()} {
  list_->AddRef();
}

CPdfPointListCursor::~CPdfPointListCursor() { list_->Release(); }

bool CPdfPointListCursor::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfPointListId)) return false;
  if (out) *out = &state_;
  return true;
}

bool CPdfPointListCursor::MoveNext() {
  const size_t end = list_->Points().size();
  if (!state_.started) {
    state_.started = true;
    state_.current = 0;
    return end != 0;
  }
  if (state_.current == end) return false;
  ++state_.current;
  return state_.current != end;
}

bool CPdfPointListCursor::MovePrevious() {
  if (!state_.started) return false;
  if (state_.current != 0) {
    --state_.current;
    return true;
  }
  state_.started = false;
  state_.current = list_->Points().size();
  return false;
}

PdfPoint CPdfPointListCursor::GetCurrent() {
  if (!state_.started || state_.current >= list_->Points().size()) return PdfPoint{};
  return list_->Points()[state_.current];
}

bool CPdfPointListCursor::IsEqual(IPdfPointListCursor* other) {
  PointCursorState state;
  return ReadState(other, &state) && state.list == list_ && state.current == state_.current;
}

bool CPdfPointListCursor::Assign(IPdfPointListCursor* other) {
  PointCursorState state;
  // A position in another list would walk off this one's points.
  if (!ReadState(other, &state) || state.list != list_) return false;
  state_.current = state.current;
  return true;
}

IPdfPointListCursor* CPdfPointListCursor::Clone() {
  auto* copy = new (std::nothrow) CPdfPointListCursor(list_, state_.started);
  if (copy) copy->state_ = state_;
  return copy;
}

IPdfPointList* MakePointListFromVector(std::vector<PdfPoint> points) {
  return new (std::nothrow) CPdfPointList(std::move(points));
}

bool ReadPointVector(IPdfPointList* list, std::vector<PdfPoint>* out, size_t limit) {
  if (!list || !out) return false;
  IPdfPointListCursor* cursor = list->GetHead();
  if (!cursor) return false;
  size_t read = 0;
  bool fits = true;
  while (cursor->MoveNext()) {
    if (++read > limit) {
      fits = false;
      break;
    }
    out->push_back(cursor->GetCurrent());
  }
  cursor->Release();
  return fits;
}

#include "pdf/annot/api/pdf_point_list.h"

#include <new>
#include <utility>
#include <vector>

#include "pdf/annot/api/annot_api_ids.h"

IPdfPointList* MakePointListFromVector(std::vector<PdfPoint> points) {
  return new (std::nothrow) CPdfPointList(std::move(points));
}

IPdfIntegerList* NewIntegerList(std::vector<int32_t> values) {
  return new (std::nothrow) CPdfIntegerList(std::move(values));
}

bool ReadPointVector(IPdfPointList* list, std::vector<PdfPoint>* out, size_t limit) {
  return ReadValueList(list, out, limit);
}

bool ReadIntegerList(IPdfIntegerList* list, std::vector<int32_t>* out, size_t limit) {
  return ReadValueList(list, out, limit);
}

// The cursor over a CPdfPointListList: its position among the elements.
class CPdfPointListListCursor final : public CPdfRefCounted<IPdfPointListListCursor> {
 public:
  CPdfPointListListCursor(CPdfPointListList* list, bool atEnd)
      : list_(list), state_{list, atEnd, list->items_.size()} {
    list_->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == kPdfPointListListId)) return false;
    if (out) *out = &state_;
    return true;
  }
  bool MoveNext() override {
    const size_t end = list_->items_.size();
    if (!state_.started) {
      state_.started = true;
      state_.current = 0;
      return end != 0;
    }
    if (state_.current == end) return false;
    return ++state_.current != end;
  }
  bool MovePrevious() override {
    if (!state_.started) return false;
    if (state_.current != 0) {
      --state_.current;
      return true;
    }
    state_.started = false;
    state_.current = list_->items_.size();
    return false;
  }
  IPdfPointList* GetCurrent() override {
    if (!state_.started || state_.current >= list_->items_.size()) return nullptr;
    IPdfPointList* item = list_->items_[state_.current];
    if (item) item->AddRef();
    return item;
  }
  bool IsEqual(IPdfPointListListCursor* other) override {
    const ValueCursorState* state = StateOf(other);
    return state && state->list == list_ && state->current == state_.current;
  }
  bool Assign(IPdfPointListListCursor* other) override {
    const ValueCursorState* state = StateOf(other);
    if (!state || state->list != list_) return false;
    state_.current = state->current;
    return true;
  }
  IPdfPointListListCursor* Clone() override {
    auto* copy = new (std::nothrow) CPdfPointListListCursor(list_, state_.started);
    if (copy) copy->state_ = state_;
    return copy;
  }

 private:
  ~CPdfPointListListCursor() override { list_->Release(); }
  static const ValueCursorState* StateOf(IPdfPointListListCursor* other) {
    void* out = nullptr;
    if (!other || !other->QueryInterface(kPdfPointListListId, &out) || !out) return nullptr;
    return static_cast<const ValueCursorState*>(out);
  }

  CPdfPointListList* list_;
  ValueCursorState state_;
};

CPdfPointListList::~CPdfPointListList() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (*it) (*it)->Release();
}

bool CPdfPointListList::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfPointListListId; }

IPdfPointListListCursor* CPdfPointListList::GetHead() {
  return new (std::nothrow) CPdfPointListListCursor(this, false);
}

IPdfPointListListCursor* CPdfPointListList::GetTail() {
  return new (std::nothrow) CPdfPointListListCursor(this, true);
}

IPdfPointListList* MakePointListList(const std::vector<std::vector<PdfPoint>>& strokes) {
  std::vector<IPdfPointList*> items;
  for (const std::vector<PdfPoint>& stroke : strokes) {
    IPdfPointList* list = MakePointListFromVector(stroke);
    if (!list) {
      for (IPdfPointList* made : items) made->Release();
      return nullptr;
    }
    items.push_back(list);
  }
  auto* out = new (std::nothrow) CPdfPointListList(std::move(items));
  if (!out)
    for (IPdfPointList* made : items) made->Release();
  return out;
}

bool ReadPointListList(IPdfPointListList* list, std::vector<std::vector<PdfPoint>>* out, size_t maxStrokes,
                       size_t maxPoints) {
  if (!list || !out) return false;
  IPdfPointListListCursor* cursor = list->GetHead();
  if (!cursor) return false;
  bool fits = true;
  size_t points = 0;
  while (fits && cursor->MoveNext()) {
    IPdfPointList* stroke = cursor->GetCurrent();
    std::vector<PdfPoint> read;
    fits = out->size() < maxStrokes && ReadPointVector(stroke, &read, maxPoints - points);
    if (stroke) stroke->Release();
    points += read.size();
    if (fits) out->push_back(std::move(read));
  }
  cursor->Release();
  return fits;
}

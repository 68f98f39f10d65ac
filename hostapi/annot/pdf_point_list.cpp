#include "hostapi/annot/pdf_point_list.h"

#include <new>
#include <utility>
#include <vector>

#include "hostapi/annot/annot_api_ids.h"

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
      : list_(list), place_{list, atEnd, list->items_.size()} {
    list_->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == kPdfPointListListId)) return false;
    if (out) *out = &place_;
    return true;
  }
  bool MoveNext() override { return place_.MoveNext(list_->items_.size()); }
  bool MovePrevious() override { return place_.MovePrevious(list_->items_.size()); }
  IPdfPointList* GetCurrent() override {
    if (!place_.IsOnElement(list_->items_.size())) return nullptr;
    IPdfPointList* item = list_->items_[place_.position];
    if (item) item->AddRef();
    return item;
  }
  bool IsEqual(IPdfPointListListCursor* other) override {
    SnapshotPlace place;
    return SnapshotPlace::Read(other, kPdfPointListListId, &place) && place.list == list_ &&
           place.position == place_.position;
  }
  bool Assign(IPdfPointListListCursor* other) override {
    SnapshotPlace place;
    if (!SnapshotPlace::Read(other, kPdfPointListListId, &place) || place.list != list_) return false;
    place_.position = place.position;
    return true;
  }
  IPdfPointListListCursor* Clone() override {
    auto* copy = new (std::nothrow) CPdfPointListListCursor(list_, place_.started);
    if (copy) copy->place_ = place_;
    return copy;
  }

 private:
  ~CPdfPointListListCursor() override { list_->Release(); }

  CPdfPointListList* list_;
  SnapshotPlace place_;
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

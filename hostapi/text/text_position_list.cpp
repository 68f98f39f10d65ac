/*
 * Keeps an ordered vector of counted objects and walks or edits it through enumerators that are
 * only a list pointer and an index. An edit call takes an enumerator, reads its place through the
 * private id and refuses one that belongs to another list. Enumerators are not told of edits: an
 * index keeps its number while elements shift under it, so bounds are checked against the present
 * size at each use. Each enumerator holds a reference on the list, so the list outlives its
 * enumerators.
 */
#include "hostapi/text/text_position_list.h"

#include <new>

namespace {

class CTextPositionListEnumerator final : public CPdfRefCounted<IPdfTextEnumerator> {
 public:
  CTextPositionListEnumerator(CTextPositionList* list, int64_t index) : place_{list, index} { list->AddRef(); }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == kTextPositionListEnumeratorId)) return false;
    if (out) *out = &place_;
    return true;
  }

  // With two elements a fresh forward enumerator goes from -1 to 0 and 1, then to 2 with false. It
  // stays at 2 on further calls, and finds an element appended later only by MovePrevious, as the
  // index is already past it on the next step.
  bool MoveNext() override {
    const int64_t count = Count();
    if (place_.index >= count) return false;
    ++place_.index;
    return place_.index < count;
  }

  bool MovePrevious() override {
    if (place_.index < 0) return false;
    // The list may have shrunk since the last call: index 5 with two elements left is first cut to
    // 2, then steps to 1, the last element.
    if (place_.index > Count()) place_.index = Count();
    --place_.index;
    return place_.index >= 0;
  }

  bool GetCurrent(void* element) override {
    if (!element) return false;
    auto** out = static_cast<IPdfUnknown**>(element);
    *out = nullptr;
    if (place_.index < 0 || place_.index >= Count()) return false;
    IPdfUnknown* item = place_.list->Items()[static_cast<size_t>(place_.index)];
    if (!item) return false;
    // The caller gets a reference of its own, so the item stays alive even if the list drops it.
    item->AddRef();
    *out = item;
    return true;
  }

  bool IsSamePosition(IPdfTextEnumerator* other) override {
    const CTextPositionListPlace* theirs = PlaceOf(other);
    return theirs && theirs->list == place_.list && theirs->index == place_.index;
  }

  bool SetPosition(IPdfTextEnumerator* other) override {
    const CTextPositionListPlace* theirs = PlaceOf(other);
    if (!theirs || theirs->list != place_.list) return false;
    place_.index = theirs->index;
    return true;
  }

  IPdfTextEnumerator* Clone() override {
    return new (std::nothrow) CTextPositionListEnumerator(place_.list, place_.index);
  }

 private:
  ~CTextPositionListEnumerator() override { place_.list->Release(); }

  int64_t Count() const { return static_cast<int64_t>(place_.list->Items().size()); }

  static const CTextPositionListPlace* PlaceOf(IPdfTextEnumerator* other) {
    void* field = nullptr;
    if (!other || !other->QueryInterface(kTextPositionListEnumeratorId, &field) || !field) return nullptr;
    return static_cast<const CTextPositionListPlace*>(field);
  }

  CTextPositionListPlace place_;
};

}  // namespace

CTextPositionList* CTextPositionList::Create() noexcept { return new (std::nothrow) CTextPositionList(); }

CTextPositionList::~CTextPositionList() { Clear(); }

bool CTextPositionList::IsEmpty() { return items_.empty(); }

IPdfTextEnumerator* CTextPositionList::GetForwardEnumerator() {
  return new (std::nothrow) CTextPositionListEnumerator(this, -1);
}

IPdfTextEnumerator* CTextPositionList::GetReverseEnumerator() {
  return new (std::nothrow) CTextPositionListEnumerator(this, static_cast<int64_t>(items_.size()));
}

int32_t CTextPositionList::GetCount() { return static_cast<int32_t>(items_.size()); }

bool CTextPositionList::Clear() {
  // Each item leaves the vector before its release, so code run by a final release never sees a
  // dead element in the list.
  while (!items_.empty()) {
    IPdfUnknown* item = items_.back();
    items_.pop_back();
    if (item) item->Release();
  }
  return true;
}

bool CTextPositionList::Append(IPdfUnknown* item) {
  try {
    items_.push_back(item);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Counted only once the item is stored, so a failed append leaves its count unchanged.
  if (item) item->AddRef();
  return true;
}

bool CTextPositionList::PlaceOf(IPdfTextEnumerator* at, int64_t* index) {
  void* field = nullptr;
  if (!at || !at->QueryInterface(kTextPositionListEnumeratorId, &field) || !field) return false;
  const auto* place = static_cast<const CTextPositionListPlace*>(field);
  if (place->list != this) return false;
  *index = place->index;
  return true;
}

bool CTextPositionList::SetAt(IPdfTextEnumerator* at, IPdfUnknown* item) {
  int64_t index = 0;
  if (!PlaceOf(at, &index) || index < 0 || index >= static_cast<int64_t>(items_.size())) return false;
  // The new item is counted before the old one is released; otherwise setting an element to itself
  // could destroy it.
  if (item) item->AddRef();
  IPdfUnknown* old = items_[static_cast<size_t>(index)];
  items_[static_cast<size_t>(index)] = item;
  if (old) old->Release();
  return true;
}

IPdfTextEnumerator* CTextPositionList::InsertAt(IPdfTextEnumerator* at, IPdfUnknown* item) {
  int64_t index = 0;
  if (!PlaceOf(at, &index)) return nullptr;
  // Out-of-range places are clamped, not refused: before the first inserts at the front, past the
  // end appends.
  if (index < 0) index = 0;
  if (index > static_cast<int64_t>(items_.size())) index = static_cast<int64_t>(items_.size());
  // Made before the list changes, so running out of memory leaves the list as it was. For A, B
  // with the place at 1, inserting X gives A, X, B, and the answered enumerator stands on X.
  auto* moved = new (std::nothrow) CTextPositionListEnumerator(this, index);
  if (!moved) return nullptr;
  try {
    items_.insert(items_.begin() + index, item);
  } catch (const std::bad_alloc&) {
    moved->Release();
    return nullptr;
  }
  if (item) item->AddRef();
  return moved;
}

IPdfTextEnumerator* CTextPositionList::RemoveAt(IPdfTextEnumerator* at) {
  int64_t index = 0;
  if (!PlaceOf(at, &index) || index < 0 || index >= static_cast<int64_t>(items_.size())) return nullptr;
  // The same index now names the element that followed: removing B from A, B, C leaves the new
  // enumerator on C. After removing the last element it stands past the end.
  auto* moved = new (std::nothrow) CTextPositionListEnumerator(this, index);
  if (!moved) return nullptr;
  IPdfUnknown* old = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  if (old) old->Release();
  return moved;
}

/*
 * Provides a list of integers and cursors that walk it in both directions. GetHead gives a cursor
 * before the first element and GetTail one behind the last, so a move must come before the first
 * read. Each cursor holds a reference to its list, and cursors read each other's position through
 * a private interface id.
 */
#include "hostapi/base/pdf_index_list.h"

#include <new>
#include <utility>

namespace {

// Private id through which cursors of one list compare positions.
constexpr PdfInterfaceId kIndexListCursorId = {
    0x5A0C93E1, 0x47B2, 0x4D6E, {0x9B, 0x21, 0x6F, 0xD4, 0x08, 0xC3, 0x7A, 0x15}};

struct CursorState {
  const CPdfIndexList* list = nullptr;
  // False before the first element; separates that place from the one behind the last, as both
  // keep current at the list's size.
  bool started = false;
  size_t current = 0;  // the list's size off an element
};

class CIndexListCursor final : public CPdfRefCounted<IPdfIntegerListCursor> {
 public:
  CIndexListCursor(CPdfIndexList* list, bool atEnd) : list_(list), state_{list, atEnd, list->Values().size()} {
    list_->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == kIndexListCursorId)) return false;
    // Hands out a pointer into this cursor without adding a reference, so it must be copied while
    // the cursor lives, as ReadState does.
    if (out) *out = &state_;
    return true;
  }
  bool MoveNext() override {
    const size_t end = list_->Values().size();
    // The first move goes to element 0. On an empty list that index is already the end, so this
    // and later calls give false.
    if (!state_.started) {
      state_.started = true;
      state_.current = 0;
      return end != 0;
    }
    if (state_.current == end) return false;
    ++state_.current;
    return state_.current != end;
  }
  bool MovePrevious() override {
    if (!state_.started) return false;
    if (state_.current != 0) {
      --state_.current;
      return true;
    }
    // Stepping back from element 0 restores the state before the start, so the next MoveNext gives
    // element 0 again.
    state_.started = false;
    state_.current = list_->Values().size();
    return false;
  }
  int32_t GetCurrent() override {
    // A 0 can also be a stored value; the result of the move tells the two apart.
    if (!state_.started || state_.current >= list_->Values().size()) return 0;
    return list_->Values()[state_.current];
  }
  bool IsEqual(IPdfIntegerListCursor* other) override {
    CursorState state;
    return ReadState(other, &state) && state.list == list_ && state.current == state_.current;
  }
  bool Assign(IPdfIntegerListCursor* other) override {
    CursorState state;
    // A position in another list is refused, because this cursor's reference covers its own list
    // alone.
    if (!ReadState(other, &state) || state.list != list_) return false;
    state_ = state;
    return true;
  }
  IPdfIntegerListCursor* Clone() override {
    // The constructor takes the copy's own list reference; the position is copied afterwards.
    auto* copy = new (std::nothrow) CIndexListCursor(list_, state_.started);
    if (copy) copy->state_ = state_;
    return copy;
  }

 private:
  ~CIndexListCursor() override { list_->Release(); }

  static bool ReadState(IPdfIntegerListCursor* other, CursorState* state) {
    void* out = nullptr;
    if (!other || !other->QueryInterface(kIndexListCursorId, &out) || !out) return false;
    *state = *static_cast<const CursorState*>(out);
    return true;
  }

  CPdfIndexList* list_;
  CursorState state_;
};

}  // namespace

CPdfIndexList::CPdfIndexList(std::vector<int32_t> values) : values_(std::move(values)) {}
CPdfIndexList::~CPdfIndexList() = default;

IPdfIntegerListCursor* CPdfIndexList::GetHead() { return new (std::nothrow) CIndexListCursor(this, false); }
IPdfIntegerListCursor* CPdfIndexList::GetTail() { return new (std::nothrow) CIndexListCursor(this, true); }

IPdfIntegerList* NewIndexListObject(std::vector<int32_t> values) {
  return new (std::nothrow) CPdfIndexList(std::move(values));
}

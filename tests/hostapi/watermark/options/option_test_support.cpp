/*
 * Gives the host lists a forward cursor that reads the list's own vector, and ties the life of the
 * watermark creator to the factory it comes from.
 */
#include "tests/hostapi/watermark/options/option_test_support.h"

namespace options_test {

namespace {

class HostCursor final : public CPdfRefCounted<IPdfListIterator> {
 public:
  explicit HostCursor(HostList* list) : list_(PdfRef<HostList>::Share(list)) {}
  bool MoveNext() override { return ++at_ < static_cast<int64_t>(list_->items_.size()); }
  bool MovePrevious() override { return false; }
  // Only valid after MoveNext returned true, since the index starts at -1 and is not checked.
  uint64_t GetCurrent() override {
    const uint64_t item = list_->items_[static_cast<size_t>(at_)];
    if (list_->objects_ && item) reinterpret_cast<IPdfUnknown*>(static_cast<uintptr_t>(item))->AddRef();
    return item;
  }
  bool IsSamePosition(IPdfListIterator*) override { return false; }
  bool SetPosition(IPdfListIterator*) override { return false; }
  IPdfListIterator* Clone() override { return nullptr; }

 private:
  PdfRef<HostList> list_;
  int64_t at_ = -1;
};

}  // namespace

Creator::Creator() : factory_(CreateFactory()), creator_(factory_->CreateWatermarkCreator()) {}

// Members are destroyed after this body, so the creator is released by hand to go before its
// factory.
Creator::~Creator() {
  creator_.Reset();
  factory_->Release();
}

IPdfListIterator* HostList::GetEnumerator() { return cursors_ ? new HostCursor(this) : nullptr; }

PdfRef<HostList> Integers(std::vector<int64_t> values) {
  std::vector<uint64_t> items(values.begin(), values.end());
  return PdfRef<HostList>(new HostList(std::move(items)));
}

// Stores bare addresses without AddRef, so the caller must keep the objects alive.
PdfRef<HostList> Objects(const std::vector<IPdfUnknown*>& objects) {
  std::vector<uint64_t> items;
  for (IPdfUnknown* object : objects) items.push_back(reinterpret_cast<uintptr_t>(object));
  return PdfRef<HostList>(new HostList(std::move(items), true));
}

}  // namespace options_test

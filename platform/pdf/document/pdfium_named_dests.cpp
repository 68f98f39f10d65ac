#include "platform/pdf/document/pdfium_named_dests.h"

#include <mutex>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_text_string.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// Seed record key of the copies' shared index.
constexpr uint32_t kSharedIndexKey = 0x44455354;  // "DEST"

// The index the copies of a file share: made once, by the first copy that
// needs it, while the others wait for it.
struct SharedIndex {
  std::mutex lock;
  bool made = false;
  std::shared_ptr<const std::unordered_map<std::wstring, CPdfiumNameTree::PairPlace>> first;
};

std::shared_ptr<SharedIndex> SharedIndexOf(const CPdfiumDocument* document) {
  const CPdfiumParser* parser = document->GetParser();
  const CPdfiumOpenSeed* seed = parser ? parser->GetSeed() : nullptr;
  if (!seed) return nullptr;
  return std::static_pointer_cast<SharedIndex>(
      seed->GetShared(kSharedIndexKey, [] { return std::make_shared<SharedIndex>(); }));
}

}  // namespace

bool CPdfiumNamedDests::TakeMadeIndex() {
  std::shared_ptr<SharedIndex> shared = SharedIndexOf(document_);
  if (!shared) return false;
  std::lock_guard<std::mutex> guard(shared->lock);
  if (!shared->made) return false;
  first_ = shared->first;
  state_ = first_ ? State::kIndexed : State::kWalkAlways;
  return true;
}

std::shared_ptr<const CPdfiumNamedDests::Index> CPdfiumNamedDests::MakeIndex() const {
  auto make = [this]() -> std::shared_ptr<const Index> {
    auto first = std::make_shared<Index>();
    if (!CPdfiumNameTree(document_, "Dests").IndexFirstPairs(pdfium_limits::kMaxNamedDestIndexPairs, first.get()))
      return nullptr;
    return first;
  };
  std::shared_ptr<SharedIndex> shared = SharedIndexOf(document_);
  if (!shared) return make();
  std::lock_guard<std::mutex> guard(shared->lock);
  if (!shared->made) {
    shared->first = make();
    shared->made = true;
  }
  return shared->first;
}

CPdfiumArray* CPdfiumNamedDests::Lookup(const CPdfiumByteString& name) {
  if (!document_) return nullptr;
  // A copy whose file's index another copy made takes it rather than walk.
  if (state_ == State::kWalking) TakeMadeIndex();
  if (state_ == State::kWalking && ++lookups_ > kWalkedLookups) {
    first_ = MakeIndex();
    state_ = first_ ? State::kIndexed : State::kWalkAlways;
  }
  if (state_ != State::kIndexed) return CPdfiumNameTree::LookupNamedDest(document_, name);
  const CPdfiumWideString text = PdfiumDecodeTextString(name.AsView());
  const auto found = first_->find(text.ToStdWString());
  if (found != first_->end()) {
    // The pair is read again through its node's number, and used only
    // while it still holds the name.
    CPdfiumObject* node = document_->GetOrParseIndirectObject(found->second.node);
    const CPdfiumDictionary* dict = node ? node->GetDict() : nullptr;
    const CPdfiumArray* pairs = dict ? dict->GetArrayFor("Names") : nullptr;
    const size_t value = found->second.value;
    const CPdfiumObject* key = pairs && value < pairs->GetCount() ? pairs->GetDirectObjectAt(value - 1) : nullptr;
    if (key && CPdfiumNameTree::IsKeyOf(*key, text)) {
      return CPdfiumNameTree::NamedDestFromTreeValue(document_, name, pairs->GetDirectObjectAt(value));
    }
  }
  // A name the index lacks, or whose pair moved, is looked for in the tree.
  return CPdfiumNameTree::LookupNamedDest(document_, name);
}

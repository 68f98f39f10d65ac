#include "platform/pdf/document/pdfium_named_dests.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_text_string.h"

CPdfiumArray* CPdfiumNamedDests::Lookup(const CPdfiumByteString& name) {
  if (!document_) return nullptr;
  if (state_ == State::kWalking && ++lookups_ > kWalkedLookups) {
    const bool indexed = CPdfiumNameTree(document_, "Dests").IndexFirstPairs(pdfium_limits::kMaxNamedDestIndexPairs, &first_);
    state_ = indexed ? State::kIndexed : State::kWalkAlways;
    if (!indexed) first_.clear();
  }
  if (state_ != State::kIndexed) return CPdfiumNameTree::LookupNamedDest(document_, name);
  const auto found = first_.find(PdfiumDecodeTextString(name.AsView()).ToStdWString());
  CPdfiumObject* value = found == first_.end() ? nullptr : found->second.pairs->GetDirectObjectAt(found->second.value);
  return CPdfiumNameTree::NamedDestFromTreeValue(document_, name, value);
}

#include "platform/pdf/document/pdfium_named_dests.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_text_string.h"

CPdfiumArray* CPdfiumNamedDests::Lookup(const CPdfiumByteString& name) {
  if (!document_) return nullptr;
  if (state_ == State::kWalking && ++lookups_ > kWalkedLookups) {
    const bool indexed =
        CPdfiumNameTree(document_, "Dests").IndexFirstPairs(pdfium_limits::kMaxNamedDestIndexPairs, &first_);
    state_ = indexed ? State::kIndexed : State::kWalkAlways;
    if (!indexed) first_.clear();
  }
  if (state_ != State::kIndexed) return CPdfiumNameTree::LookupNamedDest(document_, name);
  const CPdfiumWideString text = PdfiumDecodeTextString(name.AsView());
  const auto found = first_.find(text.ToStdWString());
  if (found != first_.end()) {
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

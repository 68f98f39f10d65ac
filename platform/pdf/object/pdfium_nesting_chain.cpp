#include "platform/pdf/object/pdfium_nesting_chain.h"

#include <algorithm>

#include "platform/pdf/base/limits.h"

bool CPdfiumNestingChain::CanEnter(const CPdfiumObject* content) const {
  if (GetDepth() >= pdfium_limits::kMaxFormNesting) return false;
  return !content || std::find(entries_.begin(), entries_.end(), content) == entries_.end();
}

bool CPdfiumNestingChain::Enter(const CPdfiumObject* content) {
  if (!CanEnter(content)) return false;
  entries_.push_back(content);
  return true;
}

void CPdfiumNestingChain::Leave() {
  if (entries_.size() > outerEntries_) entries_.pop_back();
}

void CPdfiumNestingChain::AddOuter(const CPdfiumObject* content) {
  if (entries_.size() != outerEntries_) return;
  entries_.push_back(content);
  ++outerEntries_;
}

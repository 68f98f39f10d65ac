/*
 * Gives items their default answers and caches their hash and children on first use.
 */
#include "hostapi/compare/compare_item.h"

namespace textedit::compare {

bool CCompareItem::IsSimilar(CCompareItem*) { return false; }

bool CCompareItem::CompareWhole(CCompareItem*, IPdfProgress*) { return false; }

uint32_t CCompareItem::GetHash() {
  if (hash_ == 0) hash_ = ComputeHash();
  return hash_;
}

const CCompareChildren* CCompareItem::GetChildren() {
  // A failed build leaves the cache empty, so the next call tries again.
  if (!children_) children_ = BuildChildren();
  return children_.get();
}

// Differing hashes skip IsSame, which may be costly.
bool ItemsEqual(CCompareItem* a, CCompareItem* b) { return a->GetHash() == b->GetHash() && a->IsSame(b); }

bool ItemsSimilar(CCompareItem* a, CCompareItem* b) { return a->IsSimilar(b); }

}  // namespace textedit::compare

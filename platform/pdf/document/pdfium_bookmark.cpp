#include "platform/pdf/document/pdfium_bookmark.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

#include "platform/pdf/document/pdfium_dest.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"

CPdfiumWideString CPdfiumBookmark::GetTitle() const {
  return dict_ ? dict_->GetUnicodeTextFor("Title") : CPdfiumWideString();
}

CPdfiumArray* CPdfiumBookmark::GetDest(CPdfiumDocument* document) const {
  return dict_ ? CPdfiumDest::Resolve(document, dict_->GetObjectFor("Dest")) : nullptr;
}

CPdfiumAction CPdfiumBookmark::GetAction() const { return CPdfiumAction(dict_ ? dict_->GetDictFor("A") : nullptr); }

int CPdfiumBookmark::GetCount() const { return dict_ ? dict_->GetIntegerFor("Count") : 0; }

CPdfiumDictionary* CPdfiumBookmarkTree::GetOutlines() const {
  CPdfiumDictionary* catalog = document_ ? document_->GetRoot() : nullptr;
  return catalog ? catalog->GetDictFor("Outlines") : nullptr;
}

CPdfiumBookmark CPdfiumBookmarkTree::GetFirstChild(const CPdfiumBookmark& parent) const {
  const CPdfiumDictionary* node = parent.GetDict() ? parent.GetDict() : GetOutlines();
  CPdfiumDictionary* first = node ? node->GetDictFor("First") : nullptr;
  return CPdfiumBookmark(first == node ? nullptr : first);
}

CPdfiumBookmark CPdfiumBookmarkTree::GetNextSibling(const CPdfiumBookmark& item) const {
  CPdfiumDictionary* next = item.GetDict() ? item.GetDict()->GetDictFor("Next") : nullptr;
  return CPdfiumBookmark(next == item.GetDict() ? nullptr : next);
}

std::vector<CPdfiumBookmark> CPdfiumBookmarkTree::GetChildren(const CPdfiumBookmark& parent) const {
  std::vector<CPdfiumBookmark> children;
  std::set<const CPdfiumDictionary*> seen;
  if (parent.GetDict()) seen.insert(parent.GetDict());
  const size_t most = document_ ? document_->GetLastObjNum() + 1 : 0;
  for (CPdfiumBookmark item = GetFirstChild(parent); item.GetDict() && children.size() < most;
       item = GetNextSibling(item)) {
    if (!seen.insert(item.GetDict()).second) break;
    children.push_back(item);
  }
  return children;
}

bool CPdfiumBookmarkTree::AppendTopLevel(CPdfiumDictionary* item) {
  CPdfiumDictionary* catalog = document_ ? document_->GetRoot() : nullptr;
  if (!catalog || !item || item->IsDirect()) return false;
  CPdfiumDictionary* outlines = GetOutlines();
  if (!outlines) {
    outlines = document_->NewIndirect<CPdfiumDictionary>();
    if (!outlines) return false;
    outlines->SetNewFor<CPdfiumName>("Type", "Outlines");
    catalog->SetFor("Outlines", outlines, document_);
  }
  // The last item, found by walking when Last is missing.
  CPdfiumDictionary* last = outlines->GetDictFor("Last");
  if (!last) {
    std::vector<CPdfiumBookmark> items = GetChildren(CPdfiumBookmark());
    if (!items.empty()) last = items.back().GetDict();
  }
  item->SetFor("Parent", outlines, document_);
  item->RemoveFor("Next");
  if (last && last != item) {
    last->SetFor("Next", item, document_);
    item->SetFor("Prev", last, document_);
  } else {
    item->RemoveFor("Prev");
    outlines->SetFor("First", item, document_);
  }
  outlines->SetFor("Last", item, document_);
  const int open = item->GetIntegerFor("Count") > 0 ? item->GetIntegerFor("Count") : 0;
  const int64_t count = int64_t{std::max(0, outlines->GetIntegerFor("Count"))} + 1 + open;
  outlines->SetNewFor<CPdfiumNumber>("Count", static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
  return true;
}

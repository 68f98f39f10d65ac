#include "pdf/model/pdf_name_tree.h"

#include <algorithm>
#include <set>
#include <vector>
#include <utility>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

int CompareNames(const CPdfiumWideString& name, const CPdfiumWideString& key) {
  return name.AsView().compare(key.AsView());
}

CPdfiumWideString KeyText(const CPdfiumArray& array, size_t index) {
  const CPdfiumObject* key = array.GetDirectObjectAt(index);
  return key ? key->GetUnicodeText() : CPdfiumWideString();
}

bool StoredIndirectly(const CPdfiumObject& value) {
  return value.IsString() || value.IsArray() || value.IsDictionary() || value.IsStream();
}

// Follows the kid of each node that `pick` names, down to a leaf (a node
// with Names); null when a node is missing, met again or too deep.
template <typename Pick>
CPdfiumDictionary* DescendToLeaf(CPdfiumDictionary* node, Pick&& pick) {
  std::set<const CPdfiumDictionary*> visited;
  for (int depth = 0; node && depth < pdfium_limits::kMaxNameTreeDepth; ++depth) {
    if (!visited.insert(node).second) return nullptr;
    if (node->KeyExist("Names")) return node;
    const CPdfiumArray* kids = node->GetArrayFor("Kids");
    if (!kids) return nullptr;
    const int kid = pick(kids);
    if (kid < 0 || static_cast<size_t>(kid) >= kids->GetCount()) return nullptr;
    node = kids->GetDictAt(static_cast<size_t>(kid));
  }
  return nullptr;
}

void WalkNode(CPdfiumDictionary* node, std::function<void(const CPdfiumWideString&, CPdfiumObject*)> function,
              std::set<const CPdfiumDictionary*>* visited, int depth) {
  if (!node || depth >= pdfium_limits::kMaxNameTreeDepth || !visited->insert(node).second) return;
  if (node->KeyExist("Names")) {
    const CPdfiumArray* names = node->GetArrayFor("Names");
    for (size_t i = 0; names && i + 1 < names->GetCount(); i += 2) {
      function(KeyText(*names, i), names->GetDirectObjectAt(i + 1));
    }
    return;
  }
  const CPdfiumArray* kids = node->GetArrayFor("Kids");
  for (size_t i = 0; kids && i < kids->GetCount(); ++i) {
    // Each kid is walked with its own copy of the function.
    WalkNode(kids->GetDictAt(i), function, visited, depth + 1);
  }
}

// Widens the [lowest highest] Limits of `node` to take in `name`; a node
// without a two-element Limits array is left as it is.
void WidenLimits(CPdfiumDictionary* node, const CPdfiumWideString& name) {
  CPdfiumArray* limits = node->GetArrayFor("Limits");
  if (!limits || limits->GetCount() < 2) return;
  if (CompareNames(name, KeyText(*limits, 0)) < 0) limits->SetAt(0, CPdfiumString::FromUnicodeText(name.AsView()));
  if (CompareNames(name, KeyText(*limits, 1)) > 0) limits->SetAt(1, CPdfiumString::FromUnicodeText(name.AsView()));
}

}  // namespace

int FindNamePosition(const CPdfiumArray* names, const CPdfiumWideString& name, NameSearchMode mode) {
  if (!names) return -1;
  if (names->GetCount() < 2) return mode == NameSearchMode::kExact ? -1 : 0;
  int low = 0;
  int high = static_cast<int>(names->GetCount() / 2) - 1;
  while (high >= low) {
    const int middle = low + (high - low) / 2;
    const int order = CompareNames(name, KeyText(*names, 2 * static_cast<size_t>(middle)));
    if (order == 0) return middle;
    if (order > 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return mode == NameSearchMode::kExact ? -1 : low;
}

int FindKidByLimits(const CPdfiumArray* kids, const CPdfiumWideString& name, NameSearchMode mode) {
  if (!kids) return -1;
  int low = 0;
  int high = static_cast<int>(kids->GetCount());
  while (high >= low) {
    const int middle = low + (high - low) / 2;
    const CPdfiumDictionary* kid = kids->GetDictAt(static_cast<size_t>(middle));
    const CPdfiumArray* limits = kid ? kid->GetArrayFor("Limits") : nullptr;
    if (!limits) return middle;
    if (CompareNames(name, KeyText(*limits, 0)) < 0) {
      high = middle - 1;
    } else if (CompareNames(name, KeyText(*limits, 1)) > 0) {
      low = middle + 1;
    } else {
      return middle;
    }
  }
  return mode == NameSearchMode::kExact ? -1 : low;
}

CPdfNameTree::CPdfNameTree(const CPdfiumByteString& category, CPdfiumDocument* document)
    : document_(document), category_(category) {}

CPdfNameTree::~CPdfNameTree() = default;

CPdfiumDictionary* CPdfNameTree::GetRoot(bool create) {
  if (root_) return root_;
  CPdfiumDictionary* catalog = document_ ? document_->GetRoot() : nullptr;
  if (!catalog) return nullptr;
  CPdfiumDictionary* names = catalog->GetDictFor("Names");
  if (!names) {
    if (!create) return nullptr;
    names = document_->NewIndirect<CPdfiumDictionary>();
    if (!names) return nullptr;
    catalog->SetFor("Names", names, document_);
  }
  root_ = names->GetDictFor(category_.AsView());
  if (root_ || !create) return root_;
  CPdfiumDictionary* root = document_->NewIndirect<CPdfiumDictionary>();
  if (!root) return nullptr;
  names->SetFor(category_.AsView(), root, document_);
  root->SetNewFor<CPdfiumArray>("Names");
  root_ = root;
  return root_;
}

bool CPdfNameTree::Insert(const CPdfiumWideString& name, PdfObjectPtr value) {
  return InsertIntoNode(GetRoot(true), name, std::move(value));
}

bool CPdfNameTree::InsertIntoNode(CPdfiumDictionary* node, const CPdfiumWideString& name, PdfObjectPtr value) {
  // The kids passed on the way down; a name past the last kid's Limits goes
  // into the last kid, and the Limits of each kid on the path are widened
  // once the pair is in.
  std::vector<CPdfiumDictionary*> path;
  std::set<const CPdfiumDictionary*> visited;
  CPdfiumDictionary* leaf = nullptr;
  for (int depth = 0; node && depth < pdfium_limits::kMaxNameTreeDepth; ++depth) {
    if (!visited.insert(node).second) break;
    if (node->KeyExist("Names")) {
      leaf = node;
      break;
    }
    const CPdfiumArray* kids = node->GetArrayFor("Kids");
    if (!kids || kids->IsEmpty()) break;
    const int found = FindKidByLimits(kids, name, NameSearchMode::kInsertion);
    if (found < 0) break;
    const size_t kid = std::min(static_cast<size_t>(found), kids->GetCount() - 1);
    node = kids->GetDictAt(kid);
    if (node) path.push_back(node);
  }
  CPdfiumArray* names = leaf ? leaf->GetArrayFor("Names") : nullptr;
  if (!names || !value) return false;
  const int position = FindNamePosition(names, name, NameSearchMode::kInsertion);
  if (position < 0) return false;
  CPdfiumObject* stored = value.get();
  if (stored->IsDirect() && StoredIndirectly(*stored)) {
    if (stored->GetParent() || !document_->AddIndirectObject(stored)) return false;
  }
  const size_t at = 2 * static_cast<size_t>(position);
  if (!names->InsertAt(at, stored, document_)) return false;
  names->InsertAt(at, CPdfiumString::FromUnicodeText(name.AsView()));
  for (CPdfiumDictionary* kid : path) WidenLimits(kid, name);
  return true;
}

bool CPdfNameTree::Remove(const CPdfiumWideString& name) {
  CPdfiumDictionary* root = root_;
  if (!root) {
    CPdfiumDictionary* catalog = document_ ? document_->GetRoot() : nullptr;
    const CPdfiumDictionary* names = catalog ? catalog->GetDictFor("Names") : nullptr;
    root = names ? names->GetDictFor(category_.AsView()) : nullptr;
  }
  return RemoveFromNode(root, name);
}

bool CPdfNameTree::RemoveFromNode(CPdfiumDictionary* node, const CPdfiumWideString& name) {
  CPdfiumDictionary* leaf = DescendToLeaf(
      node, [&](const CPdfiumArray* kids) { return FindKidByLimits(kids, name, NameSearchMode::kExact); });
  CPdfiumArray* names = leaf ? leaf->GetArrayFor("Names") : nullptr;
  if (!names) return false;
  const int position = FindNamePosition(names, name, NameSearchMode::kExact);
  if (position < 0 || static_cast<size_t>(position) >= names->GetCount() / 2) return false;
  const size_t at = 2 * static_cast<size_t>(position);
  names->RemoveAt(at + 1);
  names->RemoveAt(at);
  return true;
}

void CPdfNameTree::ForEach(std::function<void(const CPdfiumWideString&, CPdfiumObject*)> function) {
  if (!function) throw std::bad_function_call();
  std::set<const CPdfiumDictionary*> visited;
  WalkNode(GetRoot(false), std::move(function), &visited, 0);
}

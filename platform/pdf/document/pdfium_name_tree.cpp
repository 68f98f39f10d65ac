#include "platform/pdf/document/pdfium_name_tree.h"

#include <set>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// True when Limits [lowest highest] hold two strings and `name` lies
// outside them.
bool OutsideLimits(const CPdfiumDictionary& node, const CPdfiumWideString& name) {
  const CPdfiumArray* limits = node.GetArrayFor("Limits");
  if (!limits || limits->GetCount() < 2) return false;
  const CPdfiumObject* low = limits->GetDirectObjectAt(0);
  const CPdfiumObject* high = limits->GetDirectObjectAt(1);
  if (!low || !high || !low->IsString() || !high->IsString()) return false;
  return name.Compare(low->GetUnicodeText().AsView()) < 0 || name.Compare(high->GetUnicodeText().AsView()) > 0;
}

}  // namespace

CPdfiumNameTree::CPdfiumNameTree(CPdfiumDocument* document, std::string_view category) : root_(nullptr) {
  CPdfiumDictionary* catalog = document ? document->GetRoot() : nullptr;
  CPdfiumDictionary* names = catalog ? catalog->GetDictFor("Names") : nullptr;
  root_ = names ? names->GetDictFor(category) : nullptr;
}

template <typename F>
void CPdfiumNameTree::Walk(const CPdfiumWideString* name, F&& visit) const {
  if (!root_) return;
  std::set<const CPdfiumDictionary*> visited{root_};
  struct Step {
    CPdfiumDictionary* node;
    size_t kid;
  };
  std::vector<Step> path{{root_, 0}};
  // A leaf's pairs are visited when the leaf is entered.
  auto enter = [&](CPdfiumDictionary* node) {
    const CPdfiumArray* pairs = node->GetArrayFor("Names");
    if (!pairs) return true;
    for (size_t i = 0; i + 1 < pairs->GetCount(); i += 2) {
      const CPdfiumObject* key = pairs->GetDirectObjectAt(i);
      if (!key || !key->IsString()) continue;
      if (!visit(key->GetUnicodeText(), pairs->GetDirectObjectAt(i + 1))) return false;
    }
    return true;
  };
  if (!enter(root_)) return;
  while (!path.empty()) {
    Step& step = path.back();
    const CPdfiumArray* kids = step.node->GetArrayFor("Kids");
    if (!kids || step.kid >= kids->GetCount()) {
      path.pop_back();
      continue;
    }
    CPdfiumDictionary* kid = kids->GetDictAt(step.kid++);
    if (!kid || !visited.insert(kid).second || static_cast<int>(path.size()) >= pdfium_limits::kMaxNameTreeDepth) {
      continue;
    }
    if (name && OutsideLimits(*kid, *name)) continue;
    if (!enter(kid)) return;
    path.push_back({kid, 0});
  }
}

CPdfiumObject* CPdfiumNameTree::LookupValue(const CPdfiumWideString& name) const {
  CPdfiumObject* found = nullptr;
  Walk(&name, [&](const CPdfiumWideString& key, CPdfiumObject* value) {
    if (key != name) return true;
    found = value;
    return false;
  });
  return found;
}

void CPdfiumNameTree::ForEach(
    const std::function<bool(const CPdfiumWideString& name, CPdfiumObject* value)>& visit) const {
  Walk(nullptr, visit);
}

size_t CPdfiumNameTree::GetCount() const {
  size_t count = 0;
  Walk(nullptr, [&](const CPdfiumWideString&, CPdfiumObject*) {
    ++count;
    return true;
  });
  return count;
}

CPdfiumObject* CPdfiumNameTree::LookupValueAndName(size_t index, CPdfiumWideString* name) const {
  CPdfiumObject* found = nullptr;
  size_t at = 0;
  Walk(nullptr, [&](const CPdfiumWideString& key, CPdfiumObject* value) {
    if (at++ != index) return true;
    *name = key;
    found = value;
    return false;
  });
  return found;
}

int CPdfiumNameTree::GetIndex(const CPdfiumWideString& name) const {
  int index = -1;
  int at = 0;
  Walk(nullptr, [&](const CPdfiumWideString& key, CPdfiumObject*) {
    if (key == name) {
      index = at;
      return false;
    }
    ++at;
    return true;
  });
  return index;
}

CPdfiumArray* CPdfiumNameTree::LookupNamedDest(CPdfiumDocument* document, const CPdfiumByteString& name) {
  if (!document) return nullptr;
  CPdfiumObject* value = CPdfiumNameTree(document, "Dests").LookupValue(PdfiumDecodeTextString(name.AsView()));
  if (!value) {
    CPdfiumDictionary* catalog = document->GetRoot();
    CPdfiumDictionary* dests = catalog ? catalog->GetDictFor("Dests") : nullptr;
    value = dests ? dests->GetDirectObjectFor(name.AsView()) : nullptr;
  }
  if (!value) return nullptr;
  if (CPdfiumArray* array = value->AsArray()) return array;
  const CPdfiumDictionary* dict = value->GetDict();
  return dict ? dict->GetArrayFor("D") : nullptr;
}

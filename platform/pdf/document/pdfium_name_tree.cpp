#include "platform/pdf/document/pdfium_name_tree.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// The text of string object `key` against `name`, as `name.Compare` of
// the text would answer it with the sign turned: below 0 when the text
// sorts first. A key of printable ASCII bytes is its own text, so it is
// compared without being decoded.
int CompareKeyText(const CPdfiumObject& key, const CPdfiumWideString& name) {
  const CPdfiumByteString raw = key.GetString();
  const std::string_view bytes = raw.AsView();
  const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
  if (!plain) return -name.Compare(key.GetUnicodeText().AsView());
  const size_t common = std::min(bytes.size(), name.GetLength());
  for (size_t i = 0; i < common; ++i) {
    const wchar_t mine = static_cast<wchar_t>(bytes[i]);
    if (mine != name[i]) return mine < name[i] ? -1 : 1;
  }
  return bytes.size() < name.GetLength() ? -1 : bytes.size() > name.GetLength() ? 1 : 0;
}

// True when Limits [lowest highest] hold two strings and `name` lies
// outside them.
bool OutsideLimits(const CPdfiumDictionary& node, const CPdfiumWideString& name) {
  const CPdfiumArray* limits = node.GetArrayFor("Limits");
  if (!limits || limits->GetCount() < 2) return false;
  const CPdfiumObject* low = limits->GetDirectObjectAt(0);
  const CPdfiumObject* high = limits->GetDirectObjectAt(1);
  if (!low || !high || !low->IsString() || !high->IsString()) return false;
  return CompareKeyText(*low, name) > 0 || CompareKeyText(*high, name) < 0;
}

// The text a key compares as: its bytes for printable ASCII, else the
// decoded text string (CompareKeyText answers 0 for exactly this text).
CPdfiumWideString KeyText(const CPdfiumObject& key) {
  const CPdfiumByteString raw = key.GetString();
  const std::string_view bytes = raw.AsView();
  const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
  if (!plain) return key.GetUnicodeText();
  std::wstring text(bytes.begin(), bytes.end());
  return CPdfiumWideString(text);
}

// Calls visit(key, pairs, value index) for each pair of `node`'s Names
// array whose key is a string, stopping with false when it answers false.
template <typename F>
bool VisitLeafPairs(CPdfiumDictionary* node, F&& visit) {
  const CPdfiumArray* pairs = node->GetArrayFor("Names");
  if (!pairs) return true;
  for (size_t i = 0; i + 1 < pairs->GetCount(); i += 2) {
    const CPdfiumObject* key = pairs->GetDirectObjectAt(i);
    if (!key || !key->IsString()) continue;
    if (!visit(*key, *pairs, i + 1)) return false;
  }
  return true;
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
  auto enter = [&](CPdfiumDictionary* node) { return VisitLeafPairs(node, visit); };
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
  Walk(&name, [&](const CPdfiumObject& key, const CPdfiumArray& pairs, size_t value) {
    if (CompareKeyText(key, name) != 0) return true;
    found = pairs.GetDirectObjectAt(value);
    return false;
  });
  return found;
}

void CPdfiumNameTree::ForEach(
    const std::function<bool(const CPdfiumWideString& name, CPdfiumObject* value)>& visit) const {
  Walk(nullptr, [&](const CPdfiumObject& key, const CPdfiumArray& pairs, size_t value) {
    return visit(key.GetUnicodeText(), pairs.GetDirectObjectAt(value));
  });
}

size_t CPdfiumNameTree::GetCount() const {
  size_t count = 0;
  Walk(nullptr, [&](const CPdfiumObject&, const CPdfiumArray&, size_t) {
    ++count;
    return true;
  });
  return count;
}

CPdfiumObject* CPdfiumNameTree::LookupValueAndName(size_t index, CPdfiumWideString* name) const {
  CPdfiumObject* found = nullptr;
  size_t at = 0;
  Walk(nullptr, [&](const CPdfiumObject& key, const CPdfiumArray& pairs, size_t value) {
    if (at++ != index) return true;
    *name = key.GetUnicodeText();
    found = pairs.GetDirectObjectAt(value);
    return false;
  });
  return found;
}

int CPdfiumNameTree::GetIndex(const CPdfiumWideString& name) const {
  int index = -1;
  int at = 0;
  Walk(nullptr, [&](const CPdfiumObject& key, const CPdfiumArray&, size_t) {
    if (CompareKeyText(key, name) == 0) {
      index = at;
      return false;
    }
    ++at;
    return true;
  });
  return index;
}

bool CPdfiumNameTree::IndexFirstPairs(size_t maxPairs, std::unordered_map<std::wstring, PairPlace>* first) const {
  if (!root_) return true;
  // The same walk as Walk's, with the checks that make a lookup by name
  // skip only subtrees without that name.
  std::unordered_set<const CPdfiumDictionary*> visited{root_};
  std::vector<CPdfiumDictionary*> path{root_};
  std::vector<size_t> nextKid{0};
  size_t pairCount = 0;
  auto enter = [&](CPdfiumDictionary* node) {
    return VisitLeafPairs(node, [&](const CPdfiumObject& key, const CPdfiumArray&, size_t value) {
      // Pairs are found again by their node's number.
      if (node->GetObjNum() == 0 || ++pairCount > maxPairs) return false;
      const CPdfiumWideString text = KeyText(key);
      // The root's Limits are never read; every node below it is.
      for (size_t level = 1; level < path.size(); ++level) {
        if (OutsideLimits(*path[level], text)) return false;
      }
      if (node != root_ && OutsideLimits(*node, text)) return false;
      first->try_emplace(text.ToStdWString(), PairPlace{node->GetObjNum(), value});
      return true;
    });
  };
  if (!enter(root_)) return false;
  while (!path.empty()) {
    const CPdfiumArray* kids = path.back()->GetArrayFor("Kids");
    if (!kids || nextKid.back() >= kids->GetCount()) {
      path.pop_back();
      nextKid.pop_back();
      continue;
    }
    CPdfiumDictionary* kid = kids->GetDictAt(nextKid.back()++);
    if (!kid) continue;
    if (!visited.insert(kid).second) return false;
    if (static_cast<int>(path.size()) >= pdfium_limits::kMaxNameTreeDepth) continue;
    if (!enter(kid)) return false;
    path.push_back(kid);
    nextKid.push_back(0);
  }
  return true;
}

bool CPdfiumNameTree::IsKeyOf(const CPdfiumObject& key, const CPdfiumWideString& name) {
  return key.IsString() && CompareKeyText(key, name) == 0;
}

CPdfiumArray* CPdfiumNameTree::LookupNamedDest(CPdfiumDocument* document, const CPdfiumByteString& name) {
  if (!document) return nullptr;
  CPdfiumObject* value = CPdfiumNameTree(document, "Dests").LookupValue(PdfiumDecodeTextString(name.AsView()));
  return NamedDestFromTreeValue(document, name, value);
}

CPdfiumArray* CPdfiumNameTree::NamedDestFromTreeValue(CPdfiumDocument* document, const CPdfiumByteString& name,
                                                      CPdfiumObject* value) {
  if (!document) return nullptr;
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

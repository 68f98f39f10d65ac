#include "platform/pdf/render/pdfium_oc_context.h"

#include <algorithm>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/render/render_limits.h"

namespace {

constexpr int kMaxOrderDepth = 64;

bool IsGroupDict(const CPdfiumDictionary* dict) {
  if (!dict) return false;
  const CPdfiumByteString type = dict->GetNameFor("Type");
  return type.IsEmpty() || type == "OCG";
}

bool IsOcmd(const CPdfiumDictionary* dict) { return dict && dict->GetNameFor("Type") == "OCMD"; }

// True when `array` holds `object` (directly or through a reference).
bool ArrayHolds(const CPdfiumArray* array, const CPdfiumObject* object) {
  if (!array) return false;
  for (size_t i = 0; i < array->GetCount(); ++i)
    if (array->GetDirectObjectAt(i) == object) return true;
  return false;
}

// Removes every element of `array` that is `object`; true when one was.
bool RemoveFromArray(CPdfiumArray* array, const CPdfiumObject* object) {
  if (!array) return false;
  bool removed = false;
  for (size_t i = array->GetCount(); i-- > 0;) {
    if (array->GetDirectObjectAt(i) == object) {
      array->RemoveAt(i);
      removed = true;
    }
  }
  return removed;
}

// Removes `object` from `array` and every array nested in it.
void RemoveFromTree(CPdfiumArray* array, const CPdfiumObject* object, std::set<const CPdfiumArray*>* seen, int depth) {
  if (!array || depth > kMaxOrderDepth || !seen->insert(array).second) return;
  RemoveFromArray(array, object);
  for (size_t i = 0; i < array->GetCount(); ++i) {
    CPdfiumObject* element = array->GetDirectObjectAt(i);
    if (element && element->IsArray()) RemoveFromTree(element->AsArray(), object, seen, depth + 1);
  }
}

const char* UsageEventName(PdfiumOcUsage usage) {
  switch (usage) {
    case PdfiumOcUsage::kPrint: return "Print";
    case PdfiumOcUsage::kExport: return "Export";
    case PdfiumOcUsage::kDesign: return "Design";
    default: return "View";
  }
}

// The state a group's Usage dictionary gives one category: 1 ON, 2 OFF,
// 0 none.
int CategoryState(const CPdfiumDictionary* group, const CPdfiumByteString& category) {
  const CPdfiumDictionary* usage = group ? group->GetDictFor("Usage") : nullptr;
  if (!usage) return 0;
  const CPdfiumDictionary* entry = usage->GetDictFor(category.AsView());
  if (!entry) return 0;
  CPdfiumByteString key;
  if (category == "View") key = "ViewState";
  if (category == "Print") key = "PrintState";
  if (category == "Export") key = "ExportState";
  if (key.IsEmpty()) return 0;
  const CPdfiumByteString state = entry->GetNameFor(key.AsView());
  if (state == "ON") return 1;
  if (state == "OFF") return 2;
  return 0;
}

}  // namespace

bool CPdfiumOcNode::IsLabel() const { return object && object->IsString(); }
bool CPdfiumOcNode::IsGroup() const { return object && object->IsDictionary(); }

CPdfiumOcContext::CPdfiumOcContext(CPdfiumDocument* document, PdfiumOcUsage usage)
    : document_(document), usage_(usage) {
  RebuildOrderIndex();
}

CPdfiumOcContext::~CPdfiumOcContext() = default;

CPdfiumDictionary* CPdfiumOcContext::GetOCProperties() const {
  CPdfiumDictionary* root = document_ ? document_->GetRoot() : nullptr;
  return root ? root->GetDictFor("OCProperties") : nullptr;
}

CPdfiumDictionary* CPdfiumOcContext::GetConfig() const {
  CPdfiumDictionary* properties = GetOCProperties();
  return properties ? properties->GetDictFor("D") : nullptr;
}

bool CPdfiumOcContext::IsListed(const CPdfiumDictionary* group) const {
  const CPdfiumDictionary* properties = GetOCProperties();
  return properties && ArrayHolds(properties->GetArrayFor("OCGs"), group);
}

bool CPdfiumOcContext::IsOnInConfig(const CPdfiumDictionary* group) const {
  const CPdfiumDictionary* config = GetConfig();
  if (!config) return true;
  if (ArrayHolds(config->GetArrayFor("ON"), group)) return true;
  if (ArrayHolds(config->GetArrayFor("OFF"), group)) return false;
  return config->GetNameFor("BaseState") != "OFF";
}

bool CPdfiumOcContext::IsLocked(const CPdfiumDictionary* group) const {
  const CPdfiumDictionary* config = GetConfig();
  return config && ArrayHolds(config->GetArrayFor("Locked"), group);
}

int CPdfiumOcContext::GetUsageApplicationState(const CPdfiumDictionary* group, PdfiumOcUsage usage) const {
  const CPdfiumDictionary* config = GetConfig();
  const CPdfiumArray* entries = config ? config->GetArrayFor("AS") : nullptr;
  if (!entries) return 0;
  const char* event = UsageEventName(usage);
  int result = 0;
  for (size_t i = 0; i < entries->GetCount(); ++i) {
    const CPdfiumDictionary* entry = entries->GetDictAt(i);
    if (!entry || entry->GetNameFor("Event") != event) continue;
    if (!ArrayHolds(entry->GetArrayFor("OCGs"), group)) continue;
    const CPdfiumArray* categories = entry->GetArrayFor("Category");
    for (size_t c = 0; categories && c < categories->GetCount(); ++c) {
      const int state = CategoryState(group, categories->GetNameAt(c));
      if (state == 2) return 2;  // any category that turns the group off wins
      if (state == 1) result = 1;
    }
  }
  return result;
}

bool CPdfiumOcContext::CheckOCGVisible(const CPdfiumDictionary* ocg) { return CheckGroup(ocg, 0); }

bool CPdfiumOcContext::CheckGroup(const CPdfiumDictionary* ocg, int depth) {
  if (!ocg) return true;
  if (depth > pdfium_render_limits::kMaxVisibilityExpressionDepth) return true;
  if (IsOcmd(ocg)) {
    if (const CPdfiumObject* ve = ocg->GetDirectObjectFor("VE"); ve && ve->IsArray()) {
      return EvaluateExpression(ve, depth + 1);
    }
    const CPdfiumByteString policy = ocg->GetNameFor("P");
    std::vector<const CPdfiumDictionary*> groups;
    const CPdfiumObject* list = ocg->GetDirectObjectFor("OCGs");
    if (list && list->IsDictionary()) groups.push_back(list->AsDictionary());
    if (list && list->IsArray()) {
      const CPdfiumArray* array = list->AsArray();
      for (size_t i = 0; i < array->GetCount(); ++i)
        if (const CPdfiumDictionary* d = array->GetDictAt(i)) groups.push_back(d);
    }
    if (groups.empty()) return true;
    size_t on = 0;
    for (const CPdfiumDictionary* g : groups)
      if (CheckGroup(g, depth + 1)) ++on;
    if (policy == "AllOn") return on == groups.size();
    if (policy == "AnyOff") return on < groups.size();
    if (policy == "AllOff") return on == 0;
    return on > 0;  // AnyOn
  }
  if (!IsGroupDict(ocg) || !IsListed(ocg)) return true;
  if (usage_ == PdfiumOcUsage::kDesign) return true;
  if (!switchOn_) {
    const int state = GetUsageApplicationState(ocg, usage_);
    if (state != 0) return state == 1;
  }
  bool visible;
  if (GetOCGOverride(ocg, &visible)) return visible;
  visible = IsOnInConfig(ocg);
  overrides_[ocg] = visible;
  return visible;
}

bool CPdfiumOcContext::EvaluateExpression(const CPdfiumObject* expression, int depth) {
  if (!expression || depth > pdfium_render_limits::kMaxVisibilityExpressionDepth) return true;
  if (const CPdfiumDictionary* group = expression->AsDictionary()) return CheckGroup(group, depth + 1);
  const CPdfiumArray* array = expression->AsArray();
  if (!array || array->GetCount() == 0) return true;
  const CPdfiumByteString op = array->GetNameAt(0);
  if (op == "Not") return !EvaluateExpression(array->GetDirectObjectAt(1), depth + 1);
  if (op != "And" && op != "Or") return true;
  const bool isAnd = op == "And";
  bool any = false;
  for (size_t i = 1; i < array->GetCount(); ++i) {
    const CPdfiumObject* operand = array->GetDirectObjectAt(i);
    if (!operand || (!operand->IsArray() && !operand->IsDictionary())) continue;
    const bool value = EvaluateExpression(operand, depth + 1);
    any = true;
    if (isAnd && !value) return false;
    if (!isAnd && value) return true;
  }
  return isAnd || !any;
}

bool CPdfiumOcContext::CheckObjectVisible(const CPdfiumPageObject* object) {
  if (!object) return true;
  for (size_t i = 0; i < object->contentMarks.CountItems(); ++i) {
    const CPdfiumContentMarkItem& item = object->contentMarks.GetItem(i);
    if (item.GetTag() != "OC") continue;
    if (const CPdfiumDictionary* param = item.GetParam(); param && !CheckOCGVisible(param)) return false;
  }
  const CPdfiumStream* xobject = nullptr;
  if (const CPdfiumFormObject* form = object->AsForm(); form && form->GetForm()) xobject = form->GetForm()->GetStream();
  if (xobject) {
    if (const CPdfiumDictionary* oc = xobject->GetDict()->GetDictFor("OC"); oc && !CheckOCGVisible(oc)) return false;
  }
  return true;
}

bool CPdfiumOcContext::GetOCGOverride(const CPdfiumDictionary* group, bool* visible) const {
  auto found = overrides_.find(group);
  if (found == overrides_.end()) return false;
  *visible = found->second;
  return true;
}

void CPdfiumOcContext::SetOCGState(const CPdfiumDictionary* group, bool visible) {
  if (!IsGroupDict(group) || !group || group->GetNameFor("Type") != "OCG") return;
  overrides_[group] = visible;
  if (!visible) return;
  const CPdfiumDictionary* config = GetConfig();
  const CPdfiumArray* rbGroups = config ? config->GetArrayFor("RBGroups") : nullptr;
  for (size_t i = 0; rbGroups && i < rbGroups->GetCount(); ++i) {
    const CPdfiumArray* set = rbGroups->GetArrayAt(i);
    if (!ArrayHolds(set, group)) continue;
    for (size_t j = 0; j < set->GetCount(); ++j) {
      const CPdfiumDictionary* other = set->GetDictAt(j);
      if (other && other != group) overrides_[other] = false;
    }
  }
}

void CPdfiumOcContext::SetUsage(PdfiumOcUsage usage, int toggle) {
  usage_ = usage;
  if (toggle != 0) {
    switchOn_ = !switchOn_;
    return;
  }
  if (usage == PdfiumOcUsage::kView) return;
  for (auto it = overrides_.begin(); it != overrides_.end();) {
    if (GetUsageApplicationState(it->first, usage) != 0)
      it = overrides_.erase(it);
    else
      ++it;
  }
}

CPdfiumOcNode* CPdfiumOcContext::GetFirstNode(const CPdfiumOcNode* parent) const {
  return parent ? parent->firstChild : firstTop_;
}

CPdfiumOcNode* CPdfiumOcContext::FindNode(const CPdfiumObject* object) const {
  auto found = nodeOf_.find(object);
  return found == nodeOf_.end() ? nullptr : found->second;
}

CPdfiumOcNode* CPdfiumOcContext::AddNode(CPdfiumObject* object, CPdfiumOcNode* parent, CPdfiumOcNode* after) {
  auto node = std::make_unique<CPdfiumOcNode>();
  node->object = object;
  node->parent = parent;
  CPdfiumOcNode* raw = node.get();
  nodes_.push_back(std::move(node));
  nodeOf_[object] = raw;
  CPdfiumOcNode** link = parent ? &parent->firstChild : &firstTop_;
  if (after) {
    raw->next = after->next;
    after->next = raw;
    return raw;
  }
  while (*link) link = &(*link)->next;
  *link = raw;
  return raw;
}

void CPdfiumOcContext::RebuildOrderIndex() {
  nodes_.clear();
  nodeOf_.clear();
  firstTop_ = nullptr;
  visitedArrays_.clear();
  const CPdfiumDictionary* config = GetConfig();
  const CPdfiumArray* order = config ? config->GetArrayFor("Order") : nullptr;
  if (!order) return;
  std::vector<const CPdfiumArray*> chain;
  IndexArray(order, &chain, 0);
}

void CPdfiumOcContext::IndexArray(const CPdfiumArray* array, std::vector<const CPdfiumArray*>* chain, int depth) {
  if (depth > kMaxOrderDepth || !visitedArrays_.insert(array).second) return;
  chain->push_back(array);
  for (size_t i = 0; i < array->GetCount(); ++i) {
    CPdfiumObject* element = array->GetDirectObjectAt(i);
    if (!element) continue;
    if (element->IsArray()) {
      IndexArray(element->AsArray(), chain, depth + 1);
      continue;
    }
    const bool label = element->IsString();
    if (!label && !IsGroupDict(element->AsDictionary())) continue;
    if (nodeOf_.count(element)) continue;
    // The nearest preceding group or label: in this array, then before
    // each enclosing array in turn.
    CPdfiumOcNode* found = nullptr;
    const CPdfiumObject* inner = nullptr;
    for (size_t level = chain->size(); level-- > 0 && !found;) {
      const CPdfiumArray* holder = (*chain)[level];
      size_t limit = holder->GetCount();
      if (level + 1 == chain->size()) {
        limit = i;
      } else {
        for (size_t k = 0; k < holder->GetCount(); ++k) {
          if (holder->GetDirectObjectAt(k) == inner) {
            limit = k;
            break;
          }
        }
      }
      for (size_t k = limit; k-- > 0 && !found;) {
        const CPdfiumObject* before = holder->GetDirectObjectAt(k);
        if (before && !before->IsArray()) found = FindNode(before);
      }
      inner = holder;
    }
    if (!found)
      AddNode(element, nullptr, nullptr);
    else if (found->IsLabel())
      AddNode(element, found, nullptr);
    else
      AddNode(element, found->parent, nullptr);
  }
  chain->pop_back();
}

bool CPdfiumOcContext::RemoveGroup(CPdfiumDictionary* group) {
  if (!group || group->GetNameFor("Type") != "OCG") return false;
  CPdfiumDictionary* properties = GetOCProperties();
  if (properties) RemoveFromArray(properties->GetArrayFor("OCGs"), group);
  if (CPdfiumDictionary* config = GetConfig()) {
    std::set<const CPdfiumArray*> seen;
    RemoveFromTree(config->GetArrayFor("Order"), group, &seen, 0);
    for (const char* key : {"ON", "OFF"}) {
      CPdfiumArray* array = config->GetArrayFor(key);
      if (RemoveFromArray(array, group) && array->GetCount() == 0) config->RemoveFor(key);
    }
  }
  overrides_.erase(group);
  RebuildOrderIndex();
  return true;
}

bool CPdfiumOcContext::AddToOrder(CPdfiumDictionary* group, CPdfiumOcNode* parent, CPdfiumOcNode* sibling) {
  if (!group || group->GetNameFor("Type") != "OCG" || !document_) return true;
  CPdfiumDictionary* root = document_->GetRoot();
  if (!root) return true;
  CPdfiumDictionary* properties = root->GetDictFor("OCProperties");
  if (!properties) {
    properties = root->SetNewFor<CPdfiumDictionary>("OCProperties");
    properties->SetNewFor<CPdfiumDictionary>("D");
  }
  CPdfiumDictionary* config = properties->GetDictFor("D");
  if (!config) config = properties->SetNewFor<CPdfiumDictionary>("D");
  CPdfiumArray* groups = properties->GetArrayFor("OCGs");
  if (!groups) groups = properties->SetNewFor<CPdfiumArray>("OCGs");
  if (!ArrayHolds(groups, group)) groups->Append(group, document_);
  CPdfiumArray* order = config->GetArrayFor("Order");
  if (!order) order = config->SetNewFor<CPdfiumArray>("Order");

  // The array holding `object` (searched through the Order tree) and its
  // position there.
  auto locate = [&](const CPdfiumObject* object, CPdfiumArray** holder, size_t* index) {
    std::vector<CPdfiumArray*> pending{order};
    std::set<const CPdfiumArray*> seen;
    while (!pending.empty()) {
      CPdfiumArray* array = pending.back();
      pending.pop_back();
      if (!seen.insert(array).second || seen.size() > 4096) continue;
      for (size_t k = 0; k < array->GetCount(); ++k) {
        CPdfiumObject* element = array->GetDirectObjectAt(k);
        if (element == object) {
          *holder = array;
          *index = k;
          return true;
        }
        if (element && element->IsArray()) pending.push_back(element->AsArray());
      }
    }
    return false;
  };
  CPdfiumArray* target = order;
  size_t position = 0;
  CPdfiumArray* holder = nullptr;
  size_t index = 0;
  if (!parent) {
    if (sibling && !sibling->parent && locate(sibling->object, &holder, &index) && holder == order) {
      position = index + 1;
    }
  } else if (sibling && locate(sibling->object, &holder, &index)) {
    target = holder;
    position = index + 1;
  } else if (locate(parent->object, &holder, &index)) {
    target = holder;
    position = index + 1;
  }
  target->InsertAt(position, group, document_);
  // Update the index in place, recording the given parent.
  if (!FindNode(group)) {
    CPdfiumOcNode* after = sibling && sibling->parent == parent ? sibling : nullptr;
    if (!after && !parent) {
      auto node = std::make_unique<CPdfiumOcNode>();
      node->object = group;
      CPdfiumOcNode* raw = node.get();
      nodes_.push_back(std::move(node));
      nodeOf_[group] = raw;
      raw->next = firstTop_;
      firstTop_ = raw;
    } else {
      AddNode(group, parent, after);
    }
  }
  return true;
}

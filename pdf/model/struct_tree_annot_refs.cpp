#include "pdf/model/struct_tree_annot_refs.h"

#include <algorithm>
#include <set>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

constexpr int kMaxDepth = 256;

class Unlinker {
 public:
  explicit Unlinker(const std::vector<const CPdfiumDictionary*>& annots) : annots_(annots.begin(), annots.end()) {}

  // Drops the OBJR kids naming a removed annotation from `element` and
  // the elements below it.
  void Walk(CPdfiumDictionary* element, int depth) {
    if (!element || depth > kMaxDepth || !visited_.insert(element).second) return;
    CPdfiumObject* kids = element->GetDirectObjectFor("K");
    if (!kids) return;
    if (CPdfiumDictionary* kid = kids->AsDictionary()) {
      if (NamesRemoved(kid)) {
        element->RemoveFor("K");
      } else {
        Walk(kid, depth + 1);
      }
      return;
    }
    CPdfiumArray* list = kids->AsArray();
    if (!list) return;
    for (size_t i = list->GetCount(); i-- > 0;) {
      CPdfiumDictionary* kid = list->GetDictAt(i);
      if (!kid) continue;
      if (NamesRemoved(kid)) {
        list->RemoveAt(i);
      } else {
        Walk(kid, depth + 1);
      }
    }
  }

  // Removes the entries of `keys` from the number tree node and its kids.
  static void RemoveNumbers(CPdfiumDictionary* node, const std::set<int>& keys, int depth,
                            std::set<const CPdfiumDictionary*>* seen) {
    if (!node || depth > kMaxDepth || !seen->insert(node).second) return;
    if (CPdfiumArray* nums = node->GetArrayFor("Nums")) {
      for (size_t i = nums->GetCount() / 2; i-- > 0;) {
        const CPdfiumObject* key = nums->GetDirectObjectAt(i * 2);
        if (key && key->IsNumber() && keys.count(nums->GetIntegerAt(i * 2))) {
          nums->RemoveAt(i * 2 + 1);
          nums->RemoveAt(i * 2);
        }
      }
    }
    if (CPdfiumArray* kids = node->GetArrayFor("Kids")) {
      for (size_t i = 0; i < kids->GetCount(); ++i) RemoveNumbers(kids->GetDictAt(i), keys, depth + 1, seen);
    }
  }

 private:
  bool NamesRemoved(const CPdfiumDictionary* kid) const {
    if (kid->GetNameFor("Type") != "OBJR") return false;
    return annots_.count(kid->GetDictFor("Obj")) != 0;
  }

  std::set<const CPdfiumDictionary*> annots_;
  std::set<const CPdfiumDictionary*> visited_;
};

}  // namespace

void RemoveStructTreeAnnotRefs(CPdfiumDictionary* catalog, const std::vector<const CPdfiumDictionary*>& annots) {
  CPdfiumDictionary* root = catalog ? catalog->GetDictFor("StructTreeRoot") : nullptr;
  if (!root || annots.empty()) return;
  Unlinker unlinker(annots);
  unlinker.Walk(root, 0);
  std::set<int> keys;
  for (const CPdfiumDictionary* annot : annots) {
    const CPdfiumObject* key = annot ? annot->GetDirectObjectFor("StructParent") : nullptr;
    if (key && key->IsNumber()) keys.insert(annot->GetIntegerFor("StructParent"));
  }
  std::set<const CPdfiumDictionary*> seen;
  if (!keys.empty()) Unlinker::RemoveNumbers(root->GetDictFor("ParentTree"), keys, 0, &seen);
}

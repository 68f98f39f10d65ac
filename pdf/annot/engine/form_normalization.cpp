#include "pdf/annot/engine/form_normalization.h"

#include <algorithm>
#include <memory>

#include "pdf/annot/engine/form_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

bool HasUsableFont(const CPdfiumDictionary* acroForm) {
  const CPdfiumDictionary* dr = acroForm->GetDictFor("DR");
  const CPdfiumDictionary* fonts = dr ? dr->GetDictFor("Font") : nullptr;
  for (size_t i = 0; fonts && i < fonts->GetCount(); ++i) {
    const CPdfiumObject* value = fonts->GetValueAt(i)->GetDirect();
    if (value && value->IsDictionary() && value->AsDictionary()->GetNameFor("Type") == "Font") return true;
  }
  return false;
}

CPdfiumByteString OwnFieldType(const CPdfiumDictionary* dict) { return dict->GetNameFor("FT"); }

}  // namespace

void RepairFormDefaultAppearance(CPdfiumDocument* document, CPdfiumDictionary* acroForm) {
  CPdfiumDefaultAppearance da(acroForm->GetStringFor("DA"));
  const CPdfiumByteString name = da.GetFontName();
  if (da.HasFont() && !name.IsEmpty() && name != "/") return;
  CPdfiumByteString tag;
  if (CPdfiumFont* helvetica = CPdfiumInterForm::AddStandardFont(document, "Helvetica")) {
    CPdfiumInterForm form(document, false);
    tag = form.AddFormFont(helvetica);
  }
  CPdfiumByteString text;
  if (tag.IsEmpty()) {
    // Without a font the DA keeps what it had, or becomes black.
    if (da.HasFillColor()) return;
    text = "0 g ";
  } else if (!da.HasFont() && !da.HasFillColor() && !da.HasStrokeColor() && !da.HasTextMatrix()) {
    CPdfiumDefaultAppearance fresh;
    fresh.SetFont(tag, 0.0f);
    text = fresh.GetString();
    text += " 0 g ";
  } else {
    const float size = da.HasFont() ? da.GetFontSize() : 0.0f;
    da.SetFont(tag, size);
    text = da.GetString();
    if (!da.HasFillColor()) text += " 0 g ";
  }
  acroForm->SetNewFor<CPdfiumString>("DA", text);
}

void NormalizeFormOnLoad(CPdfiumDocument* document) {
  CPdfiumDictionary* catalog = document ? document->GetRoot() : nullptr;
  if (!catalog) return;
  if (!catalog->KeyExist("AcroForm")) {
    CPdfiumDictionary* made = document->NewIndirect<CPdfiumDictionary>();
    if (!made) return;
    catalog->SetFor("AcroForm", made, document);
  }
  CPdfiumDictionary* acroForm = catalog->GetDictFor("AcroForm");
  if (!acroForm) return;
  CPdfiumArray* fields = acroForm->GetArrayFor("Fields");
  if (!fields) {
    acroForm->SetNewFor<CPdfiumArray>("Fields");
    return;
  }
  if (!HasUsableFont(acroForm)) {
    acroForm->RemoveFor("DR");
    CPdfiumInterForm::InitInterFormDict(document, acroForm);
  }
  RepairFormDefaultAppearance(document, acroForm);

  std::set<uint32_t> visited;
  if (acroForm->GetObjNum()) visited.insert(acroForm->GetObjNum());
  FieldNameMap names;
  for (size_t i = 0; i < fields->GetCount(); ++i) {
    CPdfiumDictionary* field = fields->GetDictAt(i);
    if (!field) continue;
    field->RemoveFor("Parent");
    NormalizeFieldNode(field, document, nullptr, &visited, &names, 0);
  }
  MergeSameNamedFields(names, document);
}

void NormalizeFieldNode(CPdfiumDictionary* node, CPdfiumDocument* document, CPdfiumDictionary* parent,
                        std::set<uint32_t>* visited, FieldNameMap* names, int depth) {
  if (!node || depth > form_limits::kMaxFieldDepth) return;
  if (!visited->insert(node->GetObjNum()).second) return;
  if (OwnFieldType(node) == "Tx" && node->GetIntegerFor("MaxLen") == 0) node->RemoveFor("MaxLen");

  CPdfiumArray* kids = node->GetArrayFor("Kids");
  if (!kids) {
    if (node->GetUnicodeTextFor("T").IsEmpty()) {
      node->RemoveFor("T");
      node->RemoveFor("Opt");
    }
    if (parent && node->GetDictFor("Parent") != parent && parent->GetObjNum() != 0) {
      node->SetFor("Parent", parent, document);
    }
  } else {
    bool named = false;
    size_t start = 0;
    size_t appended = 0;
    // Nodes dissolved into this one are not taken in again, so a loop of
    // nameless nodes ends.
    std::set<uint32_t> dissolved;
    while (true) {
      std::vector<size_t> remembered;
      for (size_t i = start; i < kids->GetCount(); ++i) {
        CPdfiumDictionary* kid = kids->GetDictAt(i);
        if (!kid) continue;
        if (kid->GetArrayFor("Kids")) remembered.push_back(i);
        if (!named && !kid->GetUnicodeTextFor("T").IsEmpty()) named = true;
        NormalizeFieldNode(kid, document, node, visited, names, depth + 1);
      }
      if (named) return;
      if (remembered.empty()) break;
      const size_t before = kids->GetCount();
      for (size_t index : remembered) {
        CPdfiumDictionary* kid = kids->GetDictAt(index);
        dissolved.insert(kid->GetObjNum());
        const CPdfiumArray* grandKids = kid->GetArrayFor("Kids");
        for (size_t j = 0; grandKids && j < grandKids->GetCount(); ++j) {
          const CPdfiumDictionary* grandKid = grandKids->GetDictAt(j);
          if (!grandKid || grandKid == node || grandKid->GetObjNum() == 0) continue;
          if (dissolved.count(grandKid->GetObjNum()) || appended >= form_limits::kMaxDissolvedKids) continue;
          kids->AppendNew<CPdfiumReference>(document, grandKid->GetObjNum());
          visited->erase(grandKid->GetObjNum());
          ++appended;
        }
      }
      for (size_t k = remembered.size(); k-- > 0;) kids->RemoveAt(remembered[k]);
      start = before - remembered.size();
    }
  }
  const CPdfiumWideString name = node->GetUnicodeTextFor("T");
  if (name.IsEmpty()) return;
  (*names)[CPdfiumFormField::GetFullNameOf(node).ToStdWString()].push_back(node);
}

std::vector<CPdfiumDictionary*> CollectParentChain(const CPdfiumDictionary* dict) {
  std::vector<CPdfiumDictionary*> chain;
  if (!dict) return chain;
  std::set<uint32_t> seen{dict->GetObjNum()};
  for (CPdfiumDictionary* p = dict->GetDictFor("Parent"); p && chain.size() < form_limits::kMaxParentChain;
       p = p->GetDictFor("Parent")) {
    if (!seen.insert(p->GetObjNum()).second) break;
    chain.push_back(p);
  }
  return chain;
}

namespace {

struct FieldGroup {
  std::vector<CPdfiumDictionary*> chain;
  std::vector<CPdfiumDictionary*> members;
};

// The beginning of `chain` up to the first dictionary of `element`'s own
// chain that occurs in it; empty when none does.
std::vector<CPdfiumDictionary*> SharedPrefix(const std::vector<CPdfiumDictionary*>& chain,
                                             CPdfiumDictionary* element) {
  for (CPdfiumDictionary* ancestor : CollectParentChain(element)) {
    auto at = std::find(chain.begin(), chain.end(), ancestor);
    if (at != chain.end()) return std::vector<CPdfiumDictionary*>(chain.begin(), at + 1);
  }
  return {};
}

std::vector<FieldGroup> GroupByAncestors(std::vector<CPdfiumDictionary*> work) {
  std::vector<FieldGroup> groups;
  while (!work.empty()) {
    CPdfiumDictionary* first = work.front();
    std::vector<CPdfiumDictionary*> chain = CollectParentChain(first);
    if (chain.empty() || work.size() == 1) {
      groups.push_back({chain, {first}});
      work.erase(work.begin());
      continue;
    }
    std::vector<CPdfiumDictionary*> best = SharedPrefix(chain, work[1]);
    std::vector<CPdfiumDictionary*> candidates;
    if (!best.empty()) candidates.push_back(work[1]);
    for (size_t i = 2; i < work.size(); ++i) {
      std::vector<CPdfiumDictionary*> shared = SharedPrefix(chain, work[i]);
      if (shared.size() > best.size()) {
        best = std::move(shared);
        candidates.assign(1, work[i]);
      } else if (!shared.empty() && shared.size() == best.size()) {
        candidates.push_back(work[i]);
      }
    }
    if (candidates.empty()) {
      groups.push_back({chain, {first}});
      work.erase(work.begin());
      continue;
    }
    FieldGroup group{best, {first}};
    group.members.insert(group.members.end(), candidates.begin(), candidates.end());
    for (CPdfiumDictionary* member : group.members) work.erase(std::find(work.begin(), work.end(), member));
    groups.push_back(std::move(group));
  }
  return groups;
}

bool CanMerge(const FieldGroup& group) {
  if (group.chain.empty() || group.members.size() < 2) return false;
  CPdfiumDictionary* parent = group.chain.front();
  for (const CPdfiumDictionary* member : group.members) {
    if (member->GetDictFor("Parent") != parent) return false;
  }
  const CPdfiumByteString type = OwnFieldType(group.members[1]);
  const bool typed = group.members[1]->KeyExist("FT");
  for (size_t i = 2; i < group.members.size(); ++i) {
    if (group.members[i]->KeyExist("FT") != typed || OwnFieldType(group.members[i]) != type) return false;
  }
  return parent->GetUnicodeTextFor("T") == group.members.front()->GetUnicodeTextFor("T");
}

void MergeInto(CPdfiumDictionary* parent, CPdfiumDictionary* member) {
  if (parent->GetIntegerFor("Ff") == 0 && member->GetIntegerFor("Ff") != 0) {
    parent->SetNewFor<CPdfiumNumber>("Ff", member->GetIntegerFor("Ff"));
  }
  if (!parent->KeyExist("FT") && !member->GetNameFor("FT").IsEmpty()) {
    parent->SetNewFor<CPdfiumName>("FT", member->GetNameFor("FT"));
  }
  for (const char* key : {"V", "DV"}) {
    if (parent->KeyExist(key) || !member->KeyExist(key)) continue;
    if (std::unique_ptr<CPdfiumObject> copy = PdfiumCloneObject(member->GetObjectFor(key))) {
      parent->SetFor(key, std::move(copy));
    }
  }
  for (const char* key : {"V", "DV", "T", "FT", "Ff"}) member->RemoveFor(key);
}

}  // namespace

void MergeSameNamedFields(const FieldNameMap& names, CPdfiumDocument* document) {
  for (const auto& [name, dicts] : names) {
    if (dicts.size() < 2) continue;
    for (const FieldGroup& group : GroupByAncestors(dicts)) {
      if (!CanMerge(group)) continue;
      for (CPdfiumDictionary* member : group.members) MergeInto(group.chain.front(), member);
    }
  }
}

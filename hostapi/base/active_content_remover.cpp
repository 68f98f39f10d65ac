#include "hostapi/base/active_content_remover.h"

#include <cstddef>
#include <deque>
#include <unordered_set>
#include <vector>

#include "pdf/model/struct_tree_annot_refs.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// True when the value of `key` is a dictionary (a reference followed).
bool HasDictEntry(const CPdfiumDictionary* dict, const char* key) {
  const CPdfiumObject* value = dict ? dict->GetDirectObjectFor(key) : nullptr;
  return value && value->AsDictionary();
}

bool HasAction(const CPdfiumDictionary* dict) { return HasDictEntry(dict, "A") || HasDictEntry(dict, "AA"); }

void RemoveAction(CPdfiumDictionary* dict) {
  if (HasDictEntry(dict, "A")) dict->RemoveFor("A");
  if (HasDictEntry(dict, "AA")) dict->RemoveFor("AA");
}

bool IsLink(const CPdfiumDictionary* annot) { return annot && annot->GetNameFor("Subtype") == "Link"; }

// The dictionaries whose "A" and "AA" entries a viewer may run, each once:
// outline items, the annotations of every page, and the form fields with
// their kids. `pages` are the page dictionaries.
std::vector<CPdfiumDictionary*> ActionHolders(CPdfiumDictionary* catalog,
                                              const std::vector<CPdfiumDictionary*>& pages) {
  std::vector<CPdfiumDictionary*> holders;
  std::unordered_set<const CPdfiumDictionary*> seen;
  auto add = [&](CPdfiumDictionary* dict) {
    if (!dict || !seen.insert(dict).second) return false;
    holders.push_back(dict);
    return true;
  };
  // Outline items: each chain of siblings, children queued.
  CPdfiumDictionary* outlines = catalog->GetDictFor("Outlines");
  std::deque<CPdfiumDictionary*> queue;
  if (outlines && outlines->GetDictFor("First")) queue.push_back(outlines->GetDictFor("First"));
  while (!queue.empty()) {
    for (CPdfiumDictionary* item = queue.front(); item && add(item); item = item->GetDictFor("Next")) {
      if (CPdfiumDictionary* child = item->GetDictFor("First")) queue.push_back(child);
    }
    queue.pop_front();
  }
  for (CPdfiumDictionary* page : pages) {
    const CPdfiumArray* annots = page->GetArrayFor("Annots");
    for (size_t i = 0; annots && i < annots->GetCount(); ++i) add(annots->GetDictAt(i));
  }
  // Fields and their kids, depth first without recursion; a field is
  // walked once even when it also sits in a page's annotations.
  const CPdfiumDictionary* form = catalog->GetDictFor("AcroForm");
  std::unordered_set<const CPdfiumDictionary*> walked;
  std::vector<const CPdfiumArray*> lists;
  if (form && form->GetArrayFor("Fields")) lists.push_back(form->GetArrayFor("Fields"));
  while (!lists.empty()) {
    const CPdfiumArray* list = lists.back();
    lists.pop_back();
    for (size_t i = 0; i < list->GetCount(); ++i) {
      CPdfiumDictionary* field = list->GetDictAt(i);
      if (!field || !walked.insert(field).second) continue;
      add(field);
      if (const CPdfiumArray* kids = field->GetArrayFor("Kids")) lists.push_back(kids);
    }
  }
  return holders;
}

}  // namespace

CPdfiumDictionary* CActiveContentRemover::Catalog() const { return document_ ? document_->GetRoot() : nullptr; }

namespace {

std::vector<CPdfiumDictionary*> PageDicts(CPdfiumDocument* document) {
  std::vector<CPdfiumDictionary*> pages;
  for (int i = 0; i < document->GetPageCount(); ++i) {
    if (CPdfiumDictionary* page = document->GetPageDictionary(i)) pages.push_back(page);
  }
  return pages;
}

}  // namespace

bool CActiveContentRemover::HasActiveContent() const {
  CPdfiumDictionary* catalog = Catalog();
  if (!catalog) return false;
  if (HasDictEntry(catalog, "OpenAction") || HasDictEntry(catalog, "AA")) return true;
  const CPdfiumDictionary* names = catalog->GetDictFor("Names");
  if (HasDictEntry(names, "JavaScript")) return true;
  const std::vector<CPdfiumDictionary*> pages = PageDicts(document_);
  for (const CPdfiumDictionary* page : pages) {
    if (HasDictEntry(page, "AA")) return true;
  }
  for (const CPdfiumDictionary* holder : ActionHolders(catalog, pages)) {
    if (HasAction(holder) || IsLink(holder)) return true;
  }
  return false;
}

void CActiveContentRemover::RemoveActiveContent() const {
  CPdfiumDictionary* catalog = Catalog();
  if (!catalog) return;
  if (HasDictEntry(catalog, "OpenAction")) catalog->RemoveFor("OpenAction");
  if (HasDictEntry(catalog, "AA")) catalog->RemoveFor("AA");
  const std::vector<CPdfiumDictionary*> pages = PageDicts(document_);
  for (CPdfiumDictionary* holder : ActionHolders(catalog, pages)) RemoveAction(holder);
  std::vector<const CPdfiumDictionary*> links;
  for (CPdfiumDictionary* page : pages) {
    if (HasDictEntry(page, "AA")) page->RemoveFor("AA");
    CPdfiumArray* annots = page->GetArrayFor("Annots");
    if (!annots) continue;
    bool removed = false;
    for (size_t i = annots->GetCount(); i-- > 0;) {
      if (IsLink(annots->GetDictAt(i))) {
        links.push_back(annots->GetDictAt(i));
        annots->RemoveAt(i);
        removed = true;
      }
    }
    if (removed && annots->IsEmpty()) page->RemoveFor("Annots");
  }
  // The links' dictionaries stay alive as indirect objects until the save
  // drops them; the structure tree lets go of them now.
  RemoveStructTreeAnnotRefs(catalog, links);
  if (CPdfiumDictionary* names = catalog->GetDictFor("Names"); HasDictEntry(names, "JavaScript")) {
    names->RemoveFor("JavaScript");
  }
}

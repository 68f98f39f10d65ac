// CPdfOptionalContent: the scan of the pages' resources for the groups
// they use, and the walks over a group's page objects that merge and
// remove groups.

#include <memory>
#include <new>
#include <set>
#include <string_view>
#include <vector>

#include "api/public/pdf_list.h"
#include "hostapi/base/optional_content_ids.h"
#include "hostapi/base/pdf_api_limits.h"
#include "hostapi/base/pdf_list.h"
#include "hostapi/base/pdf_optional_content.h"
#include "hostapi/base/pdf_optional_content_group.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_content_marks.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/render/pdfium_oc_context.h"

namespace {

// Bounds the climb from a page to the ancestor whose Resources it inherits, so that a looping
// chain of Parent entries still ends.
constexpr int kMaxParentSteps = 64;

// A dictionary without a Type counts as a group too; one with another type, such as OCMD, does
// not.
bool IsOcg(const CPdfiumDictionary* dict) {
  if (!dict) return false;
  const CPdfiumByteString type = dict->GetNameFor("Type");
  return type.IsEmpty() || type == "OCG";
}

bool IsOcmd(const CPdfiumDictionary* dict) { return dict && dict->GetNameFor("Type") == "OCMD"; }

std::string_view Key(const CPdfiumByteString& key) { return std::string_view(key.c_str(), key.GetLength()); }

// The groups an OC value names: the group itself, or a membership
// dictionary's OCGs (an array or a single dictionary).
std::vector<const CPdfiumDictionary*> GroupsOf(const CPdfiumDictionary* oc) {
  // A value that is neither a membership dictionary nor a group gives an empty list. Array
  // elements that are not dictionaries are skipped, so the result holds no null.
  std::vector<const CPdfiumDictionary*> groups;
  if (!oc) return groups;
  if (!IsOcmd(oc)) {
    if (IsOcg(oc)) groups.push_back(oc);
    return groups;
  }
  const CPdfiumObject* list = oc->GetDirectObjectFor("OCGs");
  if (!list) return groups;
  if (const CPdfiumDictionary* single = list->AsDictionary()) {
    groups.push_back(single);
  } else if (const CPdfiumArray* array = list->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) {
      if (const CPdfiumDictionary* group = array->GetDictAt(i)) groups.push_back(group);
    }
  }
  return groups;
}

// True when the OC value `oc` is `group` or a membership dictionary that
// lists it.
bool RefersTo(const CPdfiumDictionary* oc, const CPdfiumDictionary* group) {
  // Groups are compared by address, so `group` has to be the very dictionary the document resolves
  // to; an equal copy would not match.
  if (!oc || !group) return false;
  if (oc == group) return true;
  if (!IsOcmd(oc)) return false;
  for (const CPdfiumDictionary* listed : GroupsOf(oc)) {
    if (listed == group) return true;
  }
  return false;
}

bool IsOcMark(const CPdfiumContentMarkItem& item) {
  return item.GetTag() == "OC" && item.GetParam() != nullptr;
}

// The OC entry of a form object's XObject; null for other objects.
CPdfiumDictionary* FormOc(const CPdfiumPageObject* object) {
  // Each link from the form object to its XObject dictionary may be missing. A non-null answer
  // proves the whole chain, which MergeGroups relies on when it follows it again without tests.
  if (!object || !object->IsForm()) return nullptr;
  const CPdfiumForm* form = static_cast<const CPdfiumFormObject*>(object)->GetForm();
  const CPdfiumStream* stream = form ? form->GetStream() : nullptr;
  const CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
  return dict ? dict->GetDictFor("OC") : nullptr;
}

bool ObjectRefersTo(const CPdfiumPageObject* object, const CPdfiumDictionary* group) {
  if (RefersTo(FormOc(object), group)) return true;
  const CPdfiumContentMarks& marks = object->contentMarks;
  for (size_t i = 0; i < marks.CountItems(); ++i) {
    const CPdfiumContentMarkItem& item = marks.GetItem(i);
    if (IsOcMark(item) && RefersTo(item.GetParam(), group)) return true;
  }
  return false;
}

// Removes the object's OC marks, on a list of its own.
void StripOcMarks(CPdfiumPageObject* object) {
  bool any = false;
  for (size_t i = 0; i < object->contentMarks.CountItems() && !any; ++i) any = IsOcMark(object->contentMarks.GetItem(i));
  if (!any) return;
  CPdfiumContentMarkList* list = object->contentMarks.GetWritable();
  std::erase_if(*list, [](const CPdfiumContentMarkItem& item) { return IsOcMark(item); });
}

// Takes the object at `pos` out of `list`, destroying it when the list
// owns it.
void DeleteAt(CPdfiumPageObjects* list, PdfiumObjectPosition pos) {
  // Unlink takes the object off the list without destroying it, so that is done here. A list that
  // destroys what it removes gets only Remove, since deleting as well would destroy the object
  // twice.
  if (list->OwnsObjects() && !list->DeletesRemovedObjects()) {
    delete list->Unlink(pos);
  } else {
    list->Remove(pos);
  }
}

// Points the membership dictionary `membership` at `target` in place of
// `merged`: its first OCGs element that is the merged group, or OCGs when
// it is the merged group alone.
void RedirectMembership(CPdfiumDictionary* membership, const CPdfiumDictionary* merged, CPdfiumDictionary* target,
                        CPdfiumDocument* document) {
  CPdfiumObject* list = membership->GetDirectObjectFor("OCGs");
  if (!list) return;
  // `merged` must not be null: AsDictionary gives null for an array, and the two would compare
  // equal and replace the whole array. With OCGs [A B], merged A and target T, the loop below
  // leaves [T B].
  if (list->AsDictionary() == merged) {
    membership->SetFor("OCGs", target, document);
    return;
  }
  CPdfiumArray* array = list->AsArray();
  for (size_t i = 0; array && i < array->GetCount(); ++i) {
    if (array->GetDirectObjectAt(i) == merged) {
      array->SetAt(i, target, document);
      return;
    }
  }
}

}  // namespace

// One entry is added for each use found, so a page that uses the group twice is listed twice.
void CPdfOptionalContent::AddUse(const CPdfiumDictionary* group, int64_t page) {
  if (group) cache_[group].push_back(page);
}

// Notes `page` for the groups named by the Properties entries and the XObjects' OC entries, then
// goes on into the XObjects' own resources. `seen` admits each dictionary once, so shared
// resources are not scanned again and a form that reaches its own resources ends there. The depth
// limit bounds long chains of distinct forms.
void CPdfOptionalContent::ScanResources(CPdfiumDictionary* resources, int64_t page,
                                        std::set<const CPdfiumDictionary*>* seen, int depth) {
  if (!resources || depth > pdf_api_limits::kMaxFormObjectNesting || !seen->insert(resources).second) return;
  if (const CPdfiumDictionary* properties = resources->GetDictFor("Properties")) {
    for (const auto& key : properties->GetKeys()) {
      // A membership dictionary used by marked content refers to its
      // groups as one on an XObject does.
      for (const CPdfiumDictionary* group : GroupsOf(properties->GetDictFor(Key(key)))) AddUse(group, page);
    }
  }
  const CPdfiumDictionary* xobjects = resources->GetDictFor("XObject");
  if (!xobjects) return;
  for (const auto& key : xobjects->GetKeys()) {
    const CPdfiumStream* stream = xobjects->GetStreamFor(Key(key));
    const CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
    if (!dict) continue;
    for (const CPdfiumDictionary* group : GroupsOf(dict->GetDictFor("OC"))) AddUse(group, page);
    ScanResources(dict->GetDictFor("Resources"), page, seen, depth + 1);
  }
}

// The mode decides how long the cache holds: 1 keeps the first scan, 2 asks for one fresh scan and
// then turns into 1, and other values scan on each call. With mode 2 after an earlier scan, this
// call rebuilds the cache and the next returns at once. The old entries are cleared first because
// AddUse only appends.
void CPdfOptionalContent::ScanPagesIfNeeded() {
  if (scanned_ && scanMode_ == 1) return;
  cache_.clear();
  scanned_ = true;
  CPdfiumDocument* platform = document_ ? document_->GetPdfDocument() : nullptr;
  const int count = platform ? document_->GetPageCount() : 0;
  for (int i = 0; i < count; ++i) {
    CPdfiumDictionary* page = platform->GetPageDictionary(document_->PageIndexToSlot(i));
    // Resources may be inherited from the page tree.
    CPdfiumDictionary* resources = nullptr;
    // The nearest Resources wins: the page's own is tried first, then one ancestor per step, until
    // one is found, the chain ends or the step limit is reached.
    for (int step = 0; page && !resources && step < kMaxParentSteps; ++step) {
      resources = page->GetDictFor("Resources");
      page = page->GetDictFor("Parent");
    }
    // The set is new for each page, so that resources shared by several pages count for all of
    // them.
    std::set<const CPdfiumDictionary*> seen;
    ScanResources(resources, i, &seen, 0);
  }
  if (scanMode_ == 2) scanMode_ = 1;
}

std::vector<int64_t> CPdfOptionalContent::PagesOf(const CPdfiumDictionary* group) const {
  auto found = group ? cache_.find(group) : cache_.end();
  return found == cache_.end() ? std::vector<int64_t>() : found->second;
}

IPdfList* CPdfOptionalContent::NewPageList(const CPdfiumDictionary* group) const {
  try {
    std::vector<int64_t> pages = PagesOf(group);
    std::vector<uint64_t> items(pages.begin(), pages.end());
    return new CPdfList<PdfListFlavour::kValues>(std::move(items));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Runs `handler` on the objects that refer to `group` and acts on its answer: 1 deletes the
// object, 2 strips its OC marks, anything else leaves it as the handler did. A form's content is
// walked before the form itself, so inner forms are written out before outer ones. The result
// speaks only of this list: a change inside a form is written there and does not make the caller
// rewrite its own content.
bool CPdfOptionalContent::WalkList(CPdfiumPageObjects* list, const CPdfiumDictionary* group,
                                   const ObjectHandler& handler, int depth) {
  if (!list || depth > pdf_api_limits::kMaxFormObjectNesting) return false;
  bool changed = false;
  for (auto pos = list->GetHeadPosition(); pos;) {
    // Read before the handler's answer is carried out, as DeleteAt makes `pos` unusable.
    auto next = CPdfiumPageObjects::GetNextPosition(pos);
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object && object->IsForm()) {
      CPdfiumForm* form = static_cast<CPdfiumFormObject*>(object)->GetForm();
      if (WalkList(form, group, handler, depth + 1)) {
        // The form's own content is written from its objects again.
        CPageContentGenerator generator(form, true);
        generator.GenerateContent();
      }
    }
    if (object && ObjectRefersTo(object, group)) {
      // Set even when the handler answers 0, since it may have changed the object itself, as the
      // one in MergeGroups does.
      changed = true;
      switch (handler(object)) {
        case 1:
          DeleteAt(list, pos);
          break;
        case 2:
          StripOcMarks(object);
          break;
        default:
          break;
      }
    }
    pos = next;
  }
  return changed;
}

void CPdfOptionalContent::WalkGroupObjects(const CPdfiumDictionary* group, const ObjectHandler& handler) {
  if (!group || !document_) return;
  ScanPagesIfNeeded();
  std::vector<int64_t> pages = PagesOf(group);
  std::set<int64_t> walked;
  for (int64_t index : pages) {
    // The page list can repeat an index; a second walk would parse and rewrite the page for
    // nothing.
    if (!walked.insert(index).second) continue;
    std::shared_ptr<CEnginePage> page = document_->GetPage(static_cast<int>(index));
    CPdfiumPage* platform = page ? page->GetPlatformPage() : nullptr;
    if (!platform) continue;
    const bool parsedHere = !page->IsContentParsed();
    if (parsedHere && !page->ParseContent()) continue;
    if (WalkList(platform, group, handler, 0)) {
      CPageContentGenerator generator(platform, false);
      generator.GenerateContent();
    }
    // A parse made for the walk is let go; the next use reads the content
    // written.
    if (parsedHere) page->ClearCaches();
  }
}

// Redirects the uses of the listed groups to `target`, page by page through WalkGroupObjects. A
// target without a group dictionary fails before the list is gathered; list entries that are not
// groups, and the target itself, are passed over.
bool CPdfOptionalContent::MergeGroups(IPdfOptionalContentGroup* target, IPdfList* groups) {
  CPdfOptionalContentGroup* own = GetOptionalContentNode(target);
  CPdfiumDictionary* into = own ? own->GetGroupDict() : nullptr;
  if (!into) return false;
  CPdfiumDocument* document = document_ ? document_->GetPdfDocument() : nullptr;
  std::vector<IPdfUnknown*> objects = GatherListObjects(groups, pdf_api_limits::kMaxListItems);
  for (IPdfUnknown* object : objects) {
    CPdfOptionalContentGroup* node = GetOptionalContentNode(object);
    const CPdfiumDictionary* merged = node ? node->GetGroupDict() : nullptr;
    if (merged && merged != into) {
      WalkGroupObjects(merged, [&](CPdfiumPageObject* item) {
        if (CPdfiumDictionary* oc = FormOc(item); oc && RefersTo(oc, merged)) {
          // A membership dictionary is edited in place, so the other groups it lists still apply;
          // a direct OC entry is replaced as a whole.
          if (IsOcmd(oc)) {
            RedirectMembership(oc, merged, into, document);
          } else {
            const CPdfiumForm* form = static_cast<CPdfiumFormObject*>(item)->GetForm();
            form->GetStream()->GetDict()->SetFor("OC", into, document);
          }
        }
        CPdfiumContentMarks& marks = item->contentMarks;
        for (size_t i = 0; i < marks.CountItems(); ++i) {
          const CPdfiumContentMarkItem& mark = marks.GetItem(i);
          if (!IsOcMark(mark) || !RefersTo(mark.GetParam(), merged)) continue;
          if (IsOcmd(mark.GetParam())) {
            RedirectMembership(const_cast<CPdfiumDictionary*>(mark.GetParam()), merged, into, document);
          } else {
            CPdfiumContentMarkItem& writable = (*marks.GetWritable())[i];
            writable.SetPropertiesResource(into, CPdfiumByteString());
          }
          break;
        }
        // 0 makes WalkList keep the object and its marks, yet still report the list as changed so
        // that its content is written again.
        return 0;
      });
    }
    // Gives back the reference gathered for this element, also when the element was skipped.
    if (object) object->Release();
  }
  return true;
}

bool CPdfOptionalContent::RemoveGroup(IPdfOptionalContentGroup* group, bool removeObjects) {
  CPdfOptionalContentGroup* own = GetOptionalContentNode(group);
  if (!own) return false;
  CPdfiumDictionary* dict = own->GetGroupDict();
  // The page objects are dealt with before the context removes the group, while the pages can
  // still be matched against its dictionary.
  if (dict) WalkGroupObjects(dict, [removeObjects](CPdfiumPageObject*) { return removeObjects ? 1 : 2; });
  return context_->RemoveGroup(dict);
}

/*
 * Keeps a page's annotation handles in step with the platform's annotation list, index for index.
 * Insertions go through InsertAnnotAt, which changes the platform list first and the entries after
 * it succeeds; removals go through TakeEntry, and replacements through RefreshAnnotEntry. The
 * platform list owns the annotations of listed handles, and a handle that leaves takes its
 * annotation along and waits in detached_. Handles are matched by pointer where possible and
 * otherwise by PDF object number, with 0 meaning no number.
 */
#include "pdf/annot/engine/page_annot_list.h"

#include <algorithm>
#include <set>

#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

// 0 stands both for no dictionary and for one without an object number; FindAnnotByObjNum answers
// null to it.
uint32_t ObjNumOf(const CPdfiumDictionary* dict) { return dict ? dict->GetObjNum() : 0; }

// The pop-up dictionary of an annotation dictionary: itself for a Popup,
// else its Popup entry.
CPdfiumDictionary* PopupDictOf(const CPdfiumDictionary* dict) {
  if (!dict) return nullptr;
  if (dict->GetNameFor("Subtype") == "Popup") return const_cast<CPdfiumDictionary*>(dict);
  return dict->GetDictFor("Popup");
}

}  // namespace

CPageAnnotList::CPageAnnotList(CEnginePage* page) : page_(page) {
  CPdfiumPage* platformPage = page ? page->GetPlatformPage() : nullptr;
  platform_ = std::make_unique<CPdfiumAnnotList>(platformPage);
  CPdfiumObjectList* objects = GetObjectList();
  entries_.reserve(platform_->Count());
  for (size_t i = 0; i < platform_->Count(); ++i) {
    // The handle is made as non-owning, since the platform list keeps the annotation.
    CAnnotHandle* handle = NewAnnotHandle(platform_->GetAt(i), false);
    entries_.push_back(handle);
    // A reading build leaves a missing P alone (P is optional) and mends
    // only one that names another object.
    if (handle->GetDict() && handle->GetDict()->KeyExist("P")) SetAnnotPageRef(handle, platformPage, objects);
  }
}

// Handles go before the platform list because the listed ones point at annotations it owns.
// Afterwards no handle given out by this list may be used, except one taken with
// TakeDetachedAnnot.
CPageAnnotList::~CPageAnnotList() {
  for (CAnnotHandle* handle : entries_) DestroyAnnotHandle(handle);
  entries_.clear();
  for (CAnnotHandle* handle : detached_) DestroyAnnotHandle(handle);
  detached_.clear();
  platform_.reset();
}

CPdfiumObjectList* CPageAnnotList::GetObjectList() const {
  CEngineDocument* document = page_ ? page_->GetDocument() : nullptr;
  return document ? document->GetPdfDocument() : nullptr;
}

// Re-seating creates a new handle for the entry and detaches the old one, so callers should use
// the returned pointer rather than one fetched earlier.
CAnnotHandle* CPageAnnotList::GetAnnotAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size() || !platform_) return nullptr;
  CAnnotHandle* handle = entries_[static_cast<size_t>(index)];
  CPdfiumAnnot* annot = platform_->GetAt(static_cast<size_t>(index));
  if (!annot || !handle || handle->annot == annot) return handle;
  // Out of step: the entry is seated on the platform's annotation.
  return RefreshAnnotEntry(index, annot) ? entries_[static_cast<size_t>(index)] : nullptr;
}

bool CPageAnnotList::RefreshAnnotEntry(int32_t index, CPdfiumAnnot* annot) {
  if (index < 0 || !annot || static_cast<size_t>(index) >= entries_.size()) return false;
  const size_t at = static_cast<size_t>(index);
  CAnnotHandle* old = entries_[at];
  // In place means the platform list already holds annot at this index, as when GetAnnotAt calls;
  // then only the handle changes and no ownership moves.
  const bool inPlace = at < platform_->Count() && platform_->GetAt(at) == annot;
  if (!inPlace) {
    std::unique_ptr<CPdfiumAnnot> former = at < platform_->Count() ? platform_->RemoveAt(at) : nullptr;
    // The old handle receives its annotation back as owner, so it still works once detached. An
    // annotation that the handle does not point to is parked in orphans_ instead of being
    // destroyed here.
    if (old && former && former.get() == old->annot) {
      old->annot = former.release();
      old->owns = true;
    } else if (former) {
      orphans_.push_back(std::move(former));
    }
    if (!platform_->InsertAnnot(at, annot)) {
      delete annot;
      return false;
    }
  }
  entries_[at] = NewAnnotHandle(annot, false);
  if (old) {
    // A platform annotation still listed elsewhere is not the old handle's.
    if (old->annot && platform_->GetIndex(old->annot) >= 0) {
      // The platform list still owns that annotation, so the old handle must let go of it;
      // otherwise two owners would free it.
      old->annot = nullptr;
      old->owns = false;
    }
    Detach(old);
  }
  return true;
}

int32_t CPageAnnotList::InsertAnnot(CAnnotHandle* handle, CPdfiumObjectList* objects, bool exactHandle) {
  return InsertAnnotAt(GetAnnotCount(), handle, objects, exactHandle);
}

// On success the entry may be an earlier detached handle instead of the one passed in, unless
// exactHandle is set, so callers should fetch the entry at the returned index. A pop-up listed
// along with it takes the next index: inserting at 1 into A, B, C gives A, new, pop-up, B, C.
int32_t CPageAnnotList::InsertAnnotAt(int32_t index, CAnnotHandle* handle, CPdfiumObjectList* objects,
                                      bool exactHandle) {
  if (!handle || !objects || !handle->annot || !handle->GetDict()) return -1;
  if (index < -2 || index > GetAnnotCount()) return -1;
  if (std::find(entries_.begin(), entries_.end(), handle) != entries_.end()) return -1;
  CPdfiumDictionary* dict = handle->GetDict();
  // Catches the same annotation arriving under a second handle, which the pointer search above
  // cannot see.
  if (dict->GetObjNum() && FindAnnotByObjNum(dict->GetObjNum())) return -1;
  // The lookups here rely on object numbers, so a direct dictionary is made indirect first. One
  // that is nested in another object is refused, because it already belongs to its parent.
  if (dict->IsDirect()) {
    if (dict->GetParent() || !objects->AddIndirectObject(dict)) return -1;
    dict->MarkModified();
  }

  // The handle to list: a detached one of the same annotation, so that
  // objects that held it see the annotation back.
  CAnnotHandle* listed = handle;
  // Taken out before the search below, which could otherwise find this very handle, and remembered
  // so that a refused insertion can put it back.
  const bool wasDetached = Undetach(handle);
  if (!exactHandle) {
    if (CAnnotHandle* earlier = FindDetachedAnnot(dict->GetObjNum()); earlier && earlier->annot) {
      Undetach(earlier);
      listed = earlier;
    }
  }

  // With three entries, -1 gives 0, while -2 and 3 both give 3.
  const size_t at = index == -1 ? 0 : index == -2 ? entries_.size() : static_cast<size_t>(index);
  if (!platform_->InsertAnnot(at, listed->annot)) {
    // Nothing changes: detached handles stay detached.
    if (listed != handle) detached_.push_back(listed);
    if (wasDetached) detached_.push_back(handle);
    return -1;
  }
  // The handle given in place of a detached one is kept with the others.
  if (listed != handle && (handle->owns || wasDetached)) detached_.push_back(handle);
  // The platform list owns the annotation from here on; leaving the flag set would have it freed
  // twice.
  listed->owns = false;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), listed);
  if (page_) SetAnnotPageRef(listed, page_->GetPlatformPage(), objects);

  CPdfiumDictionary* popupDict = listed->GetDict()->GetDictFor("Popup");
  // An annotation whose Popup entry is its own dictionary is not listed a second time.
  if (!IsMarkupAnnot(listed) || !popupDict || popupDict == listed->GetDict()) return static_cast<int32_t>(at);
  if (popupDict->IsDirect() || FindAnnotByObjNum(popupDict->GetObjNum())) {
    // Not listed twice; a pop-up nested directly in the annotation cannot be.
    if (!popupDict->IsDirect()) SetPopupParent(FindAnnotByObjNum(popupDict->GetObjNum()), listed, objects);
    return static_cast<int32_t>(at);
  }
  // A detached handle of the pop-up comes back rather than a new one.
  CAnnotHandle* popup = FindDetachedAnnot(popupDict->GetObjNum());
  if (popup && popup->annot) {
    Undetach(popup);
  } else {
    // The new handle owns its annotation until the platform list accepts it. If the insertion is
    // refused, it goes to the detached list still as owner, and the main annotation stays listed.
    popup = NewAnnotHandle(new CPdfiumAnnot(popupDict, page_ && page_->GetDocument()
                                                            ? page_->GetDocument()->GetPdfDocument()
                                                            : nullptr),
                           true);
  }
  if (!platform_->InsertAnnot(at + 1, popup->annot)) {
    detached_.push_back(popup);
    return static_cast<int32_t>(at);
  }
  popup->owns = false;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at + 1), popup);
  if (page_) SetAnnotPageRef(popup, page_->GetPlatformPage(), objects);
  SetPopupParent(popup, listed, objects);
  return static_cast<int32_t>(at);
}

int32_t CPageAnnotList::InsertAnnotBefore(const CAnnotHandle* reference, CAnnotHandle* handle,
                                          CPdfiumObjectList* objects, bool exactHandle) {
  const int32_t index = reference ? IndexOfAnnot(reference) : -1;
  // A reference that is null or not listed becomes -1, which InsertAnnotAt reads as the front.
  return InsertAnnotAt(index < 0 ? -1 : index, handle, objects, exactHandle);
}

int32_t CPageAnnotList::InsertAnnotFromData(int32_t index, const uint8_t* bytes, size_t count,
                                            CEngineDocument* document) {
  if (!bytes || !count || !document || !document->GetPdfDocument()) return -1;
  std::vector<uint8_t> buffer(bytes, bytes + count);
  CAnnotHandle* handle = LoadAnnotFromBuffer(buffer, document);
  if (!handle) return -1;
  // The exact handle is asked for, so the one just loaded is the one listed. After a refusal it is
  // in neither list and has to be destroyed here.
  const int32_t result = InsertAnnotAt(index, handle, document->GetPdfDocument(), true);
  if (result < 0) DestroyAnnotHandle(handle);
  return result;
}

// The index must be valid, as it is not checked. The returned handle is in no list, so the caller
// must pass it to Detach or it would not be freed with the list.
CAnnotHandle* CPageAnnotList::TakeEntry(size_t index) {
  CAnnotHandle* handle = entries_[index];
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  std::unique_ptr<CPdfiumAnnot> annot = platform_->RemoveAt(index);
  if (handle && annot && annot.get() == handle->annot) {
    handle->annot = annot.release();
    handle->owns = true;
  } else if (annot) {
    orphans_.push_back(std::move(annot));
  }
  return handle;
}

bool CPageAnnotList::RemoveAnnot(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return false;
  // The annotation and then its pop-up, which may itself name another:
  // walked as a loop so that a long or looping chain cannot recurse.
  std::set<uint32_t> seen;
  int32_t at = index;
  while (at >= 0 && static_cast<size_t>(at) < entries_.size()) {
    // Brings handle and platform annotation into step first, so that TakeEntry can give the
    // annotation to the handle rather than to orphans_.
    GetAnnotAt(at);
    CAnnotHandle* handle = TakeEntry(static_cast<size_t>(at));
    if (!handle) break;
    const uint32_t number = GetAnnotObjNum(handle);
    seen.insert(number);
    CPdfiumDictionary* dict = handle->GetDict();
    // The entry is already out of the list, so a Popup, which counts as its own pop-up, is not
    // found again and the loop ends.
    CAnnotHandle* popup = FindPopupHandle(dict);
    if (dict) dict->RemoveFor("P");
    // Kept even when a detached handle of the same number exists: objects
    // outside may hold this one.
    Detach(handle);
    if (!popup || seen.count(GetAnnotObjNum(popup))) break;
    // Looked up afresh because the removal shifted the entries: after removing index 2, a pop-up
    // that was at 3 is at 2.
    at = IndexOfAnnot(popup);
  }
  return true;
}

bool CPageAnnotList::RemoveAnnotHandle(const CAnnotHandle* handle) {
  const int32_t index = IndexOfAnnot(handle);
  return index >= 0 && RemoveAnnot(index);
}

// The fallback by number lets a detached handle find the entry now listed for the same annotation,
// so RemoveAnnotHandle can remove an entry through an older handle. Number 0 is excluded, or
// unnumbered annotations would match each other.
int32_t CPageAnnotList::IndexOfAnnot(const CAnnotHandle* handle) const {
  if (!handle) return -1;
  auto it = std::find(entries_.begin(), entries_.end(), handle);
  if (it != entries_.end()) return static_cast<int32_t>(it - entries_.begin());
  const uint32_t number = GetAnnotObjNum(handle);
  if (!number) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (GetAnnotObjNum(entries_[i]) == number) return static_cast<int32_t>(i);
  }
  return -1;
}

CAnnotHandle* CPageAnnotList::FindAnnotByObjNum(uint32_t objNum) const {
  if (!objNum) return nullptr;
  for (CAnnotHandle* handle : entries_) {
    if (handle && GetAnnotObjNum(handle) == objNum) return handle;
  }
  return nullptr;
}

CAnnotHandle* CPageAnnotList::FindAnnotByDict(const CPdfiumDictionary* dict) const {
  return dict ? FindAnnotByObjNum(dict->GetObjNum()) : nullptr;
}

CAnnotHandle* CPageAnnotList::FindAnnotByPlatformAnnot(const CPdfiumAnnot* annot) const {
  return annot ? FindAnnotByObjNum(ObjNumOf(annot->GetAnnotDict())) : nullptr;
}

CAnnotHandle* CPageAnnotList::FindPopupHandle(const CPdfiumDictionary* dict) const {
  const CPdfiumDictionary* popup = PopupDictOf(dict);
  return popup ? FindAnnotByObjNum(popup->GetObjNum()) : nullptr;
}

CAnnotHandle* CPageAnnotList::FindPopupOfHandle(const CAnnotHandle* handle) const {
  return FindPopupHandle(handle ? handle->GetDict() : nullptr);
}

// Several detached handles can share a number; the one that has been in the list longest is
// returned.
CAnnotHandle* CPageAnnotList::FindDetachedAnnot(uint32_t objNum) const {
  if (!objNum) return nullptr;
  for (CAnnotHandle* handle : detached_) {
    if (GetAnnotObjNum(handle) == objNum) return handle;
  }
  return nullptr;
}

CAnnotHandle* CPageAnnotList::TakeDetachedAnnot(uint32_t objNum) {
  CAnnotHandle* handle = FindDetachedAnnot(objNum);
  // Once out, the handle is no longer freed by the destructor; it needs to be inserted again or
  // destroyed by the caller.
  if (handle) Undetach(handle);
  return handle;
}

bool CPageAnnotList::SetAnnotDictAt(int32_t index, CPdfiumDictionary* dict) {
  if (index < 0 || !dict || static_cast<size_t>(index) >= entries_.size()) return false;
  CAnnotHandle* handle = GetAnnotAt(index);
  // The entry is kept only if both numbers are equal and not 0, so a dictionary without a number
  // gets a new annotation each time.
  if (handle && dict->GetObjNum() && GetAnnotObjNum(handle) == dict->GetObjNum()) return true;
  CEngineDocument* document = page_ ? page_->GetDocument() : nullptr;
  return RefreshAnnotEntry(index, new CPdfiumAnnot(dict, document ? document->GetPdfDocument() : nullptr));
}

// The number selects the entry to replace and need not be that of dict; 0 skips the loop and gives
// false.
bool CPageAnnotList::SetAnnotDictByObjNum(uint32_t objNum, CPdfiumDictionary* dict) {
  for (size_t i = 0; objNum && i < entries_.size(); ++i) {
    CAnnotHandle* handle = GetAnnotAt(static_cast<int32_t>(i));
    if (GetAnnotObjNum(handle) == objNum) return SetAnnotDictAt(static_cast<int32_t>(i), dict);
  }
  return false;
}

bool CPageAnnotList::SetAnnotDictOfHandle(const CAnnotHandle* handle, CPdfiumDictionary* dict) {
  const int32_t index = IndexOfAnnot(handle);
  return index >= 0 && SetAnnotDictAt(index, dict);
}

void CPageAnnotList::Detach(CAnnotHandle* handle) {
  if (!handle) return;
  // A handle is held once at most, because the destructor destroys every element and a duplicate
  // would be destroyed twice.
  if (std::find(detached_.begin(), detached_.end(), handle) == detached_.end()) detached_.push_back(handle);
}

bool CPageAnnotList::Undetach(const CAnnotHandle* handle) {
  auto it = std::find(detached_.begin(), detached_.end(), handle);
  if (it == detached_.end()) return false;
  // Only the pointer is dropped; the handle lives on and the caller becomes responsible for it.
  detached_.erase(it);
  return true;
}

CPageAnnotList* NewPageAnnotList(CEnginePage* page) {
  // The constructor would accept a missing page, so the refusal has to happen here.
  if (!page || !page->GetPlatformPage()) return nullptr;
  return new CPageAnnotList(page);
}

void FreePageAnnotList(CPageAnnotList* list) { delete list; }

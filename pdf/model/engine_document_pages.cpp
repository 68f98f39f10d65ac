// CEngineDocument: page insertion, moving and deletion, keeping the page
// cache and the page tree in step, with the soft delete that undo relies
// on; page reference renumbering and the crop-box change.

#include <algorithm>
#include <set>
#include <vector>

#include "pdf/model/document_form_access.h"
#include "pdf/model/document_hooks.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/model_limits.h"
#include "pdf/model/page_copier.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

std::shared_ptr<CEnginePage> SharedPage(CEnginePage* page) {
  std::weak_ptr<CEnginePage> weak = page->weak_from_this();
  return weak.lock();
}

// Redirects references to `oldNumbers` inside the values of `object` to
// the matching `newNumbers`; references to other objects are followed
// (each object once, through `pending`, so that long chains take no
// stack). The replacement for `object` itself, or null.
class CPageReferenceRemapper {
 public:
  CPageReferenceRemapper(const uint32_t* oldNumbers, const uint32_t* newNumbers, int count)
      : old_(oldNumbers), new_(newNumbers), count_(count) {}

  void WalkRoot(CPdfiumObject* object) {
    Replace(object, 0);
    while (!pending_.empty()) {
      CPdfiumObject* next = pending_.back();
      pending_.pop_back();
      Replace(next, 0);
    }
  }

 private:
  // Walks the entries of `object`, replacing those that come back with a
  // replacement; returns the replacement for `object` itself.
  std::unique_ptr<CPdfiumObject> Replace(CPdfiumObject* object, int depth) {
    if (!object || depth >= model_limits::kMaxCloneNesting) return nullptr;
    if (CPdfiumDictionary* dict = object->GetDict()) {
      for (const CPdfiumByteString& key : dict->GetKeys()) {
        if (auto replacement = Replace(dict->GetObjectFor(key.AsView()), depth + 1)) {
          dict->SetFor(key.AsView(), std::move(replacement));
        }
      }
      return nullptr;
    }
    if (CPdfiumArray* array = object->AsArray()) {
      for (size_t i = 0; i < array->GetCount(); ++i) {
        if (auto replacement = Replace(array->GetObjectAt(i), depth + 1)) array->SetAt(i, std::move(replacement));
      }
      return nullptr;
    }
    if (CPdfiumReference* reference = object->AsReference()) {
      CPdfiumObject* target = reference->GetTarget();
      if (!target) return nullptr;
      const uint32_t number = reference->GetRefObjNum();
      for (int i = 0; i < count_; ++i) {
        if (old_[i] == number) return std::make_unique<CPdfiumReference>(reference->GetObjList(), new_[i]);
      }
      if (visited_.insert(number).second) pending_.push_back(target);
    }
    return nullptr;
  }

  const uint32_t* old_;
  const uint32_t* new_;
  int count_;
  std::set<uint32_t> visited_;
  std::vector<CPdfiumObject*> pending_;
};

// A copier into `destination` for one operation. Copies get the
// destination's form, so that copied widgets become its fields; moves and
// swaps touch no form.
struct CPageCopierSession {
  CPageCopierSession(CEngineDocument* destination, CEngineDocument* source, bool withForm)
      : form(withForm ? destination : nullptr) {
    copier.Init(destination, form.Get(), source);
  }
  CDocumentFormAccess form;
  CPageCopier copier;
};

}  // namespace

int CEngineDocument::FindCachePosition(const CEnginePage* page) const {
  for (size_t position = 0; position < pages_.size(); ++position) {
    if (pages_[position].get() == page) return static_cast<int>(position);
  }
  return -1;
}

bool CEngineDocument::InsertPage(int index) {
  if (index < 0 || !document_) return false;
  int slot = std::min(PageIndexToSlot(index), document_->GetPageCount());
  CPdfiumDictionary* dict = document_->CreateNewPage(slot);
  if (!dict) return false;
  slot = document_->GetPageIndex(dict->GetObjNum());
  std::shared_ptr<CEnginePage> page = MakePage(dict);
  const size_t at = std::min(static_cast<size_t>(std::max(slot, 0)), pages_.size());
  pages_.insert(pages_.begin() + static_cast<ptrdiff_t>(at), page);
  DocumentNoOpHook(this);
  return page->ParseContent(false);
}

int CEngineDocument::InsertPageCopyAt(CEnginePage* page, int slot) {
  CEngineDocument* source = page->GetDocument();
  CPdfiumDocument* sourcePdf = source ? source->GetPdfDocument() : nullptr;
  CPdfiumDictionary* dict = page->GetPageDict();
  if (!sourcePdf || !dict) return -1;
  const int sourceIndex = dict->GetObjNum() ? sourcePdf->GetPageIndex(dict->GetObjNum()) : -1;
  CPageCopierSession session(this, source, true);
  CPdfiumDictionary* copy = session.copier.InsertPageCopy(slot, dict, sourceIndex);
  if (!copy) return -1;
  const int placed = document_->GetPageIndex(copy->GetObjNum());
  const size_t at = std::min(static_cast<size_t>(std::max(placed, 0)), pages_.size());
  pages_.insert(pages_.begin() + static_cast<ptrdiff_t>(at), nullptr);
  return static_cast<int>(pages_.size());
}

int CEngineDocument::AppendPage(CEnginePage* page) {
  if (!page || !document_) return -1;
  if (page->GetDocument() == this && page->IsDeleted()) {
    std::shared_ptr<CEnginePage> shared = SharedPage(page);
    if (!shared) return -1;
    const int position = FindCachePosition(page);
    CPageCopierSession session(this, nullptr, false);
    session.copier.MovePage(static_cast<int>(pages_.size()), position, page->GetPageDict());
    if (position >= 0) pages_.erase(pages_.begin() + position);
    page->SetDeleted(0);
    pages_.push_back(std::move(shared));
    return static_cast<int>(pages_.size());
  }
  return InsertPageCopyAt(page, document_->GetPageCount());
}

int CEngineDocument::InsertPageAt(CEnginePage* page, int index) {
  if (index < 0 || !page || !document_) return -1;
  if (index >= GetPageCount()) return AppendPage(page);
  const int slot = PageIndexToSlot(index);
  if (!page->IsDeleted() || page->GetDocument() != this) return InsertPageCopyAt(page, slot);

  std::shared_ptr<CEnginePage> shared = SharedPage(page);
  const int position = FindCachePosition(page);
  if (!shared || position < 0) return -1;
  page->SetDeleted(0);
  if (slot - 1 == position) return static_cast<int>(pages_.size());
  pages_.insert(pages_.begin() + slot, std::move(shared));
  CPageCopierSession session(this, nullptr, false);
  session.copier.MovePage(slot, position, page->GetPageDict());
  const int stale = slot > position ? position : position + 1;
  if (stale != slot && stale >= 0 && static_cast<size_t>(stale) < pages_.size()) pages_.erase(pages_.begin() + stale);
  return static_cast<int>(pages_.size());
}

void CEngineDocument::MarkPageDeleted(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  const int slot = PageIndexToSlot(index);
  if (slot >= 0 && static_cast<size_t>(slot) < pages_.size() && pages_[slot]) pages_[slot]->SetDeleted(1);
}

void CEngineDocument::DeletePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  std::shared_ptr<CEnginePage> page = GetPage(index);
  if (!page) return;
  for (size_t position = static_cast<size_t>(index); position < pages_.size(); ++position) {
    if (pages_[position] == page) {
      RemovePageAt(page.get(), static_cast<int>(position));
      return;
    }
  }
}

void CEngineDocument::RemovePageAt(CEnginePage* page, int slot) {
  if (!document_ || slot < 0) return;
  if (page) DetachPageControls(page);
  if (!document_->DeletePage(slot)) return;
  if (static_cast<size_t>(slot) < pages_.size()) pages_.erase(pages_.begin() + slot);
}

void CEngineDocument::PurgeDeletedPages() {
  for (size_t position = pages_.size(); position-- > 0;) {
    std::shared_ptr<CEnginePage> page = pages_[position];
    if (page && page->IsDeleted()) RemovePageAt(page.get(), static_cast<int>(position));
  }
}

int CEngineDocument::SwapPages(int a, int b) {
  if (!document_) return 0;
  const int slotA = PageIndexToSlot(a);
  const int slotB = PageIndexToSlot(b);
  if (!GetPage(a) || !GetPage(b)) return 0;
  CPageCopierSession session(this, nullptr, false);
  const int result = session.copier.SwapPages(slotA, slotB);
  if (result > 0) std::swap(pages_[slotA], pages_[slotB]);
  return result;
}

int CEngineDocument::MovePage(int newIndex, int oldIndex) {
  if (!document_ || newIndex == oldIndex || newIndex < 0 || oldIndex < 0) return 0;
  const int newSlot = PageIndexToSlot(newIndex);
  const int oldSlot = PageIndexToSlot(oldIndex);
  std::shared_ptr<CEnginePage> page = GetPage(oldIndex);
  if (!page) return 0;
  CPageCopierSession session(this, nullptr, false);
  const int result = session.copier.MovePage(oldSlot < newSlot ? newSlot + 1 : newSlot, oldSlot, nullptr);
  if (result <= 0) return result;
  pages_.erase(pages_.begin() + oldSlot);
  if (static_cast<size_t>(newSlot) >= pages_.size()) {
    pages_.push_back(std::move(page));
  } else {
    pages_.insert(pages_.begin() + newSlot, std::move(page));
  }
  return result;
}

void CEngineDocument::UnloadPage(CEnginePage* page) {
  if (!page || !document_ || page->IsDeleted()) return;
  const int index = GetPageIndex(page);
  const int slot = index >= 0 ? PageIndexToSlot(index) : -1;
  if (slot >= 0 && static_cast<size_t>(slot) < pages_.size()) pages_[slot] = nullptr;
}

std::shared_ptr<CEnginePage> CEngineDocument::GetCroppedPage(int index, const CPdfiumRect& rect) {
  std::shared_ptr<CEnginePage> page = GetPage(index);
  if (!page) return nullptr;
  const int slot = PageIndexToSlot(index);
  if (slot < 0) return nullptr;
  CPdfiumDictionary* dict = GetPageDictBySlot(this, slot);
  if (!dict) return page;
  CPdfiumArray* cropBox = dict->GetArrayFor("CropBox");
  if (cropBox && cropBox->GetCount() >= 4) {
    const float values[] = {rect.left, rect.bottom, rect.right, rect.top};
    for (size_t i = 0; i < 4; ++i) cropBox->SetAt(i, std::make_unique<CPdfiumNumber>(values[i]));
  } else {
    dict->SetRectFor("CropBox", rect);
  }
  page->ReloadPlatformPage(document_, dict);
  return page;
}

bool CEngineDocument::RenumberPageReferences(const uint32_t* oldNumbers, int n, const uint32_t* newNumbers, int m) {
  if ((!oldNumbers && n > 0) || (!newNumbers && m > 0) || n != m || n < 0 || !parser_) return false;
  if (n == 0 || std::equal(oldNumbers, oldNumbers + n, newNumbers)) return true;
  CPdfiumDictionary* trailer = document_ ? document_->GetTrailer() : nullptr;
  CPdfiumDictionary* catalog = trailer ? trailer->GetDictFor("Root") : nullptr;
  if (!catalog) return false;
  CPageReferenceRemapper remapper(oldNumbers, newNumbers, n);
  for (const char* key : {"Outlines", "Names", "OpenAction", "AA"}) {
    CPdfiumObject* value = catalog->GetObjectFor(key);
    if (!value) continue;
    if (CPdfiumReference* reference = value->AsReference()) {
      // The catalog's own entry is redirected too when it names a page.
      const uint32_t number = reference->GetRefObjNum();
      const uint32_t* hit = std::find(oldNumbers, oldNumbers + n, number);
      if (hit != oldNumbers + n) {
        reference->SetRef(reference->GetObjList(), newNumbers[hit - oldNumbers]);
        continue;
      }
    }
    remapper.WalkRoot(value);
  }
  return true;
}

void CEngineDocument::DetachPageControls(CEnginePage* page) {
  // The maintenance belongs to the form model; without one there is none.
  const EngineModelWiring& wiring = GetEngineModelWiring();
  CFormModel* model = wiring.addFieldWidgetOfControl ? GetFormModel() : nullptr;
  CPdfiumInterForm* form = model && wiring.interFormOf ? wiring.interFormOf(model) : nullptr;
  const CPdfiumDictionary* dict = page->GetPageDict();
  if (!form || !dict) return;
  std::vector<CPdfiumFormControl*> controls = form->GetControlsOfPage(dict);
  for (size_t i = controls.size(); i-- > 0;) wiring.addFieldWidgetOfControl(model, page, controls[i]);
}

#include "platform/pdf/annot/pdfium_annot_list.h"

#include <algorithm>
#include <atomic>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

std::atomic<CPdfiumAnnotList::WidgetAppearanceGenerator> g_widgetGenerator{nullptr};

bool NeedsAppearances(CPdfiumDocument* document) {
  CPdfiumDictionary* root = document ? document->GetRoot() : nullptr;
  const CPdfiumDictionary* form = root ? root->GetDictFor("AcroForm") : nullptr;
  return form && form->GetBooleanFor("NeedAppearances");
}

}  // namespace

// The render stage's annotation display over the listed annotations.
class CPdfiumAnnotList::Display : public CPdfiumAnnotDisplay {
 public:
  explicit Display(const CPdfiumAnnotList* list)
      : CPdfiumAnnotDisplay(list->document_, list->pageDict_), list_(list) {}

 protected:
  std::vector<CPdfiumDictionary*> GetAnnotDicts() const override {
    std::vector<CPdfiumDictionary*> dicts;
    dicts.reserve(list_->annots_.size());
    for (const auto& annot : list_->annots_) dicts.push_back(annot->GetAnnotDict());
    return dicts;
  }

 private:
  const CPdfiumAnnotList* list_;
};

void CPdfiumAnnotList::SetWidgetAppearanceGenerator(WidgetAppearanceGenerator generator) {
  g_widgetGenerator.store(generator);
}

CPdfiumAnnotList::WidgetAppearanceGenerator CPdfiumAnnotList::GetWidgetAppearanceGenerator() {
  return g_widgetGenerator.load();
}

CPdfiumAnnotList::CPdfiumAnnotList(CPdfiumPage* page) {
  if (!page) return;
  document_ = page->GetDocument();
  pageDict_ = page->GetPageDict();
  CPdfiumArray* annots = GetAnnotsArray();
  if (!annots) return;
  for (size_t i = 0; i < annots->GetCount();) {
    CPdfiumObject* element = annots->GetObjectAt(i);
    CPdfiumObject* direct = element ? element->GetDirect() : nullptr;
    CPdfiumDictionary* dict = direct ? direct->AsDictionary() : nullptr;
    if (!dict) {
      annots->RemoveAt(i);
      continue;
    }
    if (dict->IsDirect() && document_) {
      // The array owns a direct element: it becomes an indirect object
      // as it is, and the element turns into a reference to it.
      if (CPdfiumObject* indirect = annots->MakeIndirectAt(i, document_)) dict = indirect->AsDictionary();
    }
    annots_.push_back(std::make_unique<CPdfiumAnnot>(dict, document_));
    annots_.back()->owner_ = this;
    ++i;
  }
  WidgetAppearanceGenerator generator = g_widgetGenerator.load();
  if (!generator || !NeedsAppearances(document_)) return;
  for (const auto& annot : annots_) {
    if (annot->GetSubtype() != PdfiumAnnotSubtype::kWidget) continue;
    generator(document_, annot->GetAnnotDict());
    annot->ClearCachedAP();
  }
}

CPdfiumAnnotList::~CPdfiumAnnotList() {
  for (const auto& annot : annots_) annot->owner_ = nullptr;
}

CPdfiumAnnot* CPdfiumAnnotList::GetAt(size_t index) const {
  return index < annots_.size() ? annots_[index].get() : nullptr;
}

int CPdfiumAnnotList::GetIndex(const CPdfiumAnnot* annot) const {
  for (size_t i = 0; i < annots_.size(); ++i) {
    if (annots_[i].get() == annot) return static_cast<int>(i);
  }
  return -1;
}

CPdfiumAnnot* CPdfiumAnnotList::FindByDict(const CPdfiumDictionary* dict) const {
  if (!dict) return nullptr;
  for (const auto& annot : annots_) {
    if (annot->GetAnnotDict() == dict) return annot.get();
  }
  return nullptr;
}

bool CPdfiumAnnotList::InsertAnnot(size_t index, CPdfiumAnnot* annot, bool keepAnnotsUnchanged) {
  if (!annot || !annot->GetAnnotDict()) return false;
  index = std::min(index, annots_.size());
  if (GetIndex(annot) < 0) {
    annots_.insert(annots_.begin() + static_cast<std::ptrdiff_t>(index), std::unique_ptr<CPdfiumAnnot>(annot));
    annot->owner_ = this;
  }
  if (keepAnnotsUnchanged) return true;
  CPdfiumArray* annots = GetOrCreateAnnotsArray();
  if (!annots) return true;
  CPdfiumDictionary* dict = annot->GetAnnotDict();
  for (size_t i = 0; i < annots->GetCount(); ++i) {
    CPdfiumObject* element = annots->GetObjectAt(i);
    if (element && element->GetDirect() == dict) return true;
  }
  if (dict->IsDirect() && document_ && !dict->GetParent()) document_->AddIndirectObject(dict);
  if (dict->IsDirect()) return true;
  annots->InsertAt(std::min(index, annots->GetCount()), dict, document_);
  return true;
}

std::unique_ptr<CPdfiumAnnot> CPdfiumAnnotList::RemoveAt(size_t index, bool keepAnnotsUnchanged) {
  if (index >= annots_.size()) return nullptr;
  std::unique_ptr<CPdfiumAnnot> annot = std::move(annots_[index]);
  annots_.erase(annots_.begin() + static_cast<std::ptrdiff_t>(index));
  annot->owner_ = nullptr;
  if (!keepAnnotsUnchanged) {
    if (CPdfiumArray* annots = GetAnnotsArray()) annots->RemoveAt(index);
  }
  return annot;
}

size_t CPdfiumAnnotList::DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderContext* context, bool printing,
                                       const CPdfiumMatrix& matrix, uint32_t showFlags,
                                       const CPdfiumRenderOptions* options) {
  if (!display_) display_ = std::make_unique<Display>(this);
  return display_->DisplayAnnots(page, context, printing, matrix, showFlags, options);
}

size_t CPdfiumAnnotList::DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderDevice* device, bool printing,
                                       const CPdfiumMatrix& matrix, uint32_t showFlags,
                                       const CPdfiumRenderOptions* options) {
  if (!display_) display_ = std::make_unique<Display>(this);
  return display_->DisplayAnnots(page, device, printing, matrix, showFlags, options);
}

void CPdfiumAnnotList::ResetDisplay() { display_.reset(); }

CPdfiumArray* CPdfiumAnnotList::GetAnnotsArray() const {
  return pageDict_ ? pageDict_->GetArrayFor("Annots") : nullptr;
}

CPdfiumArray* CPdfiumAnnotList::GetOrCreateAnnotsArray() {
  if (CPdfiumArray* annots = GetAnnotsArray()) return annots;
  if (!pageDict_) return nullptr;
  return pageDict_->SetNewFor<CPdfiumArray>("Annots");
}

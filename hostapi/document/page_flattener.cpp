#include "hostapi/document/page_flattener.h"

#include <set>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/annot_handle_id.h"
#include "hostapi/annot/pdf_page_annotations.h"
#include "hostapi/base/progress_adapter.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "pdf/model/annot_flattening.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

// An annotation as the flattener follows it: its object number, and for a
// direct annotation (number 0) the handle it had when it was read.
struct AnnotKey {
  uint32_t number = 0;
  CAnnotHandle* handle = nullptr;
  bool operator<(const AnnotKey& other) const {
    return number != other.number ? number < other.number : handle < other.handle;
  }
};

CPdfiumAnnot* PlatformAnnot(CAnnotHandle* annot) {
  const auto of = GetEngineModelWiring().platformAnnotOf;
  return annot && of ? of(annot) : nullptr;
}

AnnotKey KeyOf(CAnnotHandle* annot) {
  CPdfiumAnnot* platform = PlatformAnnot(annot);
  CPdfiumDictionary* dict = platform ? platform->GetAnnotDict() : nullptr;
  AnnotKey key;
  key.number = dict ? dict->GetObjNum() : 0;
  if (!key.number) key.handle = annot;
  return key;
}

// The engine handle behind a public annotation object; null for anything
// else.
CAnnotHandle* HandleOfItem(IPdfUnknown* item) {
  void* out = nullptr;
  if (!item || !item->QueryInterface(kPdfAnnotHandleId, &out)) return nullptr;
  return static_cast<CAnnotHandle*>(out);
}

// The annotation of `list` that `key` names now; null when it has left.
CAnnotHandle* FindInList(CPageAnnotList* list, const AnnotKey& key) {
  const auto& wiring = GetEngineModelWiring();
  if (!list || !wiring.getAnnotCount || !wiring.getAnnotAt) return nullptr;
  const int32_t count = wiring.getAnnotCount(list);
  for (int32_t i = 0; i < count; ++i) {
    CAnnotHandle* annot = wiring.getAnnotAt(list, i);
    if (!annot) continue;
    if (key.number ? KeyOf(annot).number == key.number : annot == key.handle) return annot;
  }
  return nullptr;
}

// The keys of the items of a host collection, in its order; false when an
// element is no annotation object of the library.
bool ReadItemKeys(IPdfObjectCollection* items, std::vector<AnnotKey>* keys) {
  PdfRef<IPdfObjectEnumerator> cursor(items->GetEnumerator());
  if (!cursor) return true;
  const int32_t count = items->GetCount();
  for (int32_t seen = 0; seen <= count && cursor->MoveNext(); ++seen) {
    IPdfUnknown* item = cursor->GetCurrent();
    if (!item) continue;
    CAnnotHandle* handle = HandleOfItem(item);
    const AnnotKey key = handle ? KeyOf(handle) : AnnotKey{};
    item->Release();
    if (!handle) return false;
    keys->push_back(key);
  }
  return true;
}

bool Fail() {
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

}  // namespace

bool CPageFlattener::Run(IPdfObjectCollection* items, bool targets, uint32_t mode, IPdfAppearanceSource* appearance,
                         IPdfProgress* progress) {
  CPdfiumPage* platform = page_ ? page_->GetPlatformPage() : nullptr;
  if (!platform) return Fail();
  const bool parsedHere = !page_->IsContentParsed();
  if (parsedHere && (!page_->ParseContent() || !page_->IsContentParsed())) return Fail();
  appearance_ = appearance;
  const int32_t count = items ? items->GetCount() : 0;
  bool done = true;
  if (count <= 0) {
    if (!targets) {
      CFlattenContext record;
      InitPageRecord(&record, page_);
      record.appearanceMaker = [this](CAnnotHandle* annot) { return HostAppearance(annot); };
      CProgressAdapter adapter(progress);
      done = widgets_ ? FlattenFormFields(&record, mode, &adapter) : ::FlattenAnnotations(&record, mode, &adapter);
    }
  } else {
    if (progress) progress->SetRange(0.0f, 1.0f);
    done = targets ? FlattenListed(items, mode, progress) : FlattenAllBut(items, mode, progress);
  }
  if (!done) return Fail();
  if (parsedHere) {
    // The drawn appearances are page objects now: the content is written
    // from them, and the parse this call made is let go.
    CPageContentGenerator generator(platform, false);
    const bool written = generator.GenerateContent();
    page_->ClearCaches();
    if (!written) return Fail();
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPageFlattener::FlattenListed(IPdfObjectCollection* items, uint32_t mode, IPdfProgress* progress) {
  std::vector<AnnotKey> keys;
  if (!ReadItemKeys(items, &keys)) return false;
  const float total = static_cast<float>(items->GetCount());
  int32_t flattened = 0;
  for (const AnnotKey& key : keys) {
    CAnnotHandle* annot = FindInList(page_->GetAnnotList(), key);
    if (!annot || !FlattenOne(mode, annot)) return false;
    if (progress) progress->SetPosition(static_cast<float>(flattened) / total);
    ++flattened;
  }
  return true;
}

bool CPageFlattener::FlattenAllBut(IPdfObjectCollection* items, uint32_t mode, IPdfProgress* progress) {
  std::vector<AnnotKey> kept;
  if (!ReadItemKeys(items, &kept)) return false;
  const std::set<AnnotKey> keep(kept.begin(), kept.end());
  CPageAnnotList* list = page_->GetAnnotList();
  const auto& wiring = GetEngineModelWiring();
  if (!list || !wiring.getAnnotCount || !wiring.getAnnotAt) return false;
  // The top-level annotations of the page as they are before anything
  // leaves: pop-ups and replies go with the annotation they belong to.
  const int32_t count = wiring.getAnnotCount(list);
  std::vector<AnnotKey> candidates;
  for (int32_t i = 0; i < count; ++i) {
    CAnnotHandle* annot = wiring.getAnnotAt(list, i);
    CPdfiumAnnot* platform = PlatformAnnot(annot);
    if (!platform) continue;
    const PdfiumAnnotSubtype subtype = platform->GetSubtype();
    if ((subtype == PdfiumAnnotSubtype::kWidget) != widgets_ || subtype == PdfiumAnnotSubtype::kPopup) continue;
    if (!widgets_ && platform->GetAnnotDict() && platform->GetAnnotDict()->KeyExist("IRT")) continue;
    const AnnotKey key = KeyOf(annot);
    if (key.number) candidates.push_back(key);
  }
  const float total = static_cast<float>(count);
  int32_t flattened = 0;
  for (const AnnotKey& key : candidates) {
    if (keep.count(key)) continue;
    CAnnotHandle* annot = FindInList(list, key);
    if (!annot) continue;  // gone with an annotation flattened before it
    if (!FlattenOne(mode, annot)) return false;
    if (progress) progress->SetPosition(static_cast<float>(flattened) / total);
    ++flattened;
  }
  if (progress) progress->SetPosition(1.0f);
  return true;
}

bool CPageFlattener::FlattenOne(uint32_t mode, CAnnotHandle* annot) {
  CFlattenContext record;
  InitPageRecord(&record, page_);
  record.appearanceMaker = [this](CAnnotHandle* target) { return HostAppearance(target); };
  return widgets_ ? FlattenWidget(&record, mode, annot) : FlattenAnnotation(&record, mode, annot);
}

std::unique_ptr<CPdfiumForm> CPageFlattener::HostAppearance(CAnnotHandle* annot) {
  if (!appearance_) return nullptr;
  PdfRef<IPdfObjectCollection> annotations(NewPageAnnotationCollection(document_, page_->GetAnnotList()));
  PdfRef<IPdfObjectEnumerator> cursor(annotations ? annotations->GetEnumerator() : nullptr);
  if (!cursor) return nullptr;
  const AnnotKey wanted = KeyOf(annot);
  PdfRef<IPdfUnknown> item;
  while (cursor->MoveNext()) {
    PdfRef<IPdfUnknown> current(cursor->GetCurrent());
    CAnnotHandle* handle = HandleOfItem(current.Get());
    if (handle && (handle == annot || (wanted.number && KeyOf(handle).number == wanted.number))) {
      item = std::move(current);
      break;
    }
  }
  if (!item) return nullptr;
  PdfRef<IPdfUnknown> given(appearance_->GetAppearance(item.Get()));
  CPdfiumForm* form = given ? GetEngineFormXObject(given.Get()) : nullptr;
  // A form of another document would bring references that mean nothing
  // here.
  if (!form || form->GetDocument() != page_->GetPlatformPage()->GetDocument()) return nullptr;
  return form->CopyForm();
}

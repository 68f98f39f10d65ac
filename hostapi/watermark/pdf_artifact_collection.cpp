/*
 * Serves one kind of page artefact of a document to the host: it loads and lists the contents,
 * draws previews and hands out edit steps. Element and manager are made together in the
 * constructor, and the methods share them. Add, Remove, Replace and RemoveAll do not touch pages
 * themselves; they return a step built over the manager. Load must succeed before GetItem and
 * GetCount answer. Public calls first reset the last error to success, so a null, false or 0
 * result can be told apart by reading it.
 */
#include "hostapi/watermark/pdf_artifact_collection.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/watermark/background_element.h"
#include "hostapi/watermark/bates_element.h"
#include "hostapi/watermark/element_add_step.h"
#include "hostapi/watermark/element_clear_step.h"
#include "hostapi/watermark/element_remove_step.h"
#include "hostapi/watermark/element_replace_step.h"
#include "hostapi/watermark/header_footer_element.h"
#include "hostapi/watermark/page_artifact_element.h"
#include "hostapi/watermark/watermark_element.h"
#include "hostapi/watermark/watermark_manager.h"
#include "hostapi/base/fail.h"

namespace {

// The contents a host list enumerates, each with the reference its cursor
// handed out (released by ReleaseGathered).
ContentList Gather(IPdfList* list) {
  // A null list, or one without an enumerator, gives an empty vector. Entries that are not
  // artefact contents come back null from PdfListObject and are skipped.
  ContentList out;
  PdfRef<IPdfListIterator> cursor(list ? list->GetEnumerator() : nullptr);
  while (cursor && cursor->MoveNext()) {
    if (auto* content = PdfListObject<IPdfArtifactContent>(cursor->GetCurrent())) out.push_back(content);
  }
  return out;
}

// Pairs with Gather and must run once the vector's last user is done. The clear makes a second
// call harmless.
void ReleaseGathered(ContentList* list) {
  for (IPdfArtifactContent* content : *list) content->Release();
  list->clear();
}

// A new element (count 1) of kind 0 background, 1 Bates numbers, 2
// headers and footers or 4 watermarks over `document`, which must outlive
// it; null for another kind or a null document.
CPageArtifactElement* CreateElement(uint32_t kind, IPdfDocument* document) {
  if (!document) return nullptr;
  switch (kind) {
    case kBackgroundElement: return CBackgroundElement::Create(document);
    case kBatesElement: return CBatesElement::Create(document);
    case kHeaderFooterElement: return CHeaderFooterElement::Create(document);
    case kWatermarkElement: return CWatermarkElement::Create(document);
    // Kind 3, for example, ends here, and the collection is then left without element and manager.
    default: return nullptr;
  }
}

// A new step, or null with 0x8007000E when memory runs out.
IPdfEditStep* Made(IPdfEditStep* step) {
  if (!step) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return step;
}

}  // namespace

// A constructor cannot answer failure, so a bad kind or null document leaves both pointers null
// and the methods check for that. The manager is made only when there is an element, so a non-null
// manager_ implies a non-null element_.
CPdfArtifactCollection::CPdfArtifactCollection(uint32_t kind, IPdfDocument* document) {
  element_ = CreateElement(kind, document);
  manager_ = element_ ? CWatermarkManager::Create() : nullptr;
  if (manager_) manager_->SetElement(element_);
}

CPdfArtifactCollection::~CPdfArtifactCollection() {
  // The manager took a reference of its own in SetElement, so the collection still has one of its
  // own to release on the element.
  if (manager_) manager_->Release();
  if (element_) element_->Release();
}

bool CPdfArtifactCollection::Load(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!element_) return Fail(PdfErrorCode::kInvalidOperation, false);
  // The first successful load goes through Load, later ones through LoadFromDocument. A failed
  // first load leaves loaded_ false, so the next attempt is again a first one; a failed reload
  // leaves it true, and the items stay reachable.
  const bool ok = loaded_ ? element_->LoadFromDocument(progress) : element_->Load(progress);
  if (!ok) return Fail(PdfErrorCode::kInvalidOperation, false);
  loaded_ = true;
  return true;
}

IPdfEditStep* CPdfArtifactCollection::Add(IPdfArtifactContent* content) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Tested before the manager, so a collection without an element answers invalid argument here
  // and not invalid operation.
  if (!element_ || !content || !element_->AcceptsContent(content)) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  if (!manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  return Made(new (std::nothrow) CElementAddStep(manager_, content));
}

IPdfEditStep* CPdfArtifactCollection::Remove(IPdfArtifactContent* content) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Only a content the element already lists can be removed; another one is an argument error.
  if (!element_ || !content || !element_->ContainsContent(content)) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  if (!manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  return Made(new (std::nothrow) CElementRemoveStep(manager_, content));
}

IPdfArtifactContent* CPdfArtifactCollection::GetItem(uint64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!loaded_ || !element_) return Fail<IPdfArtifactContent*>(PdfErrorCode::kInvalidOperation, nullptr);
  const ContentList* items = &element_->GetContentList();
  // With 3 items, index 2 gives the last one and index 3 fails.
  if (!items || index >= items->size()) return Fail<IPdfArtifactContent*>(PdfErrorCode::kInvalidArgument, nullptr);
  IPdfArtifactContent* item = (*items)[index];
  // The caller gets a reference of its own and must release it.
  if (item) item->AddRef();
  return item;
}

uint64_t CPdfArtifactCollection::GetCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Both an empty collection and a failed call answer 0; only the last error differs.
  if (!loaded_ || !element_) return Fail<uint64_t>(PdfErrorCode::kInvalidOperation, 0);
  const ContentList* items = &element_->GetContentList();
  return items ? items->size() : 0;
}

IPdfBitmapObject* CPdfArtifactCollection::CreatePreviewPage(IPdfPage* page, const PdfMatrix* matrix,
                                                            IPdfArtifactContent* content, IPdfList* remove) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_) return Fail<IPdfBitmapObject*>(PdfErrorCode::kInvalidOperation, nullptr);
  ContentList taken = Gather(remove);
  IPdfBitmapObject* bitmap =
      manager_->RenderPage(page, content, taken, matrix ? *matrix : PdfMatrix{});
  ReleaseGathered(&taken);
  return bitmap;
}

IPdfEditStep* CPdfArtifactCollection::Replace(IPdfArtifactContent* content, IPdfList* old) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!content || !old || !manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // An empty `old` list is accepted and gives a replacement with nothing to remove, while a null
  // one was refused above.
  ContentList previous = Gather(old);
  ContentList* items = element_ ? &element_->GetContentList() : nullptr;
  IPdfEditStep* step = Made(new (std::nothrow) CElementReplaceStep(manager_, {content}, previous, items));
  // Released only after the step's constructor has run on the vector.
  ReleaseGathered(&previous);
  return step;
}

// Draws a page with `contents` applied and a selection of listed contents handed to the manager as
// the second set. With `invert`, the selection names the contents to leave out of that set.
bool CPdfArtifactCollection::RenderWithElements(IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause,
                                                IPdfPage* page, const PdfMatrix* matrix, IPdfList* contents,
                                                IPdfList* selection, bool invert) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_ || !element_) return Fail(PdfErrorCode::kInvalidOperation, false);
  const PdfMatrix drawing = matrix ? *matrix : PdfMatrix{};
  ContentList apply = Gather(contents);
  ContentList chosen = Gather(selection);
  bool result = false;
  // An inverted empty selection means every content, which the manager handles without a list.
  if (invert && chosen.empty()) {
    result = manager_->RenderPageReplacingAll(page, drawing, apply, renderer, target, pause);
  } else {
    ContentList picked;
    if (invert) {
      // With A, B and C listed and B selected, picked becomes A and C. Matching goes by IsEqual,
      // so the host may pass an equal object rather than the listed one.
      for (IPdfArtifactContent* item : *&element_->GetContentList()) {
        bool named = false;
        for (IPdfArtifactContent* entry : chosen) named = named || (item && entry->IsEqual(item));
        if (!named && item) picked.push_back(item);
      }
    } else {
      picked = chosen;
    }
    // Entries taken from the element's list carry no extra reference, so only apply and chosen are
    // released below.
    result = manager_->RenderPageWithChanges(page, drawing, apply, picked, renderer, target, pause);
  }
  ReleaseGathered(&apply);
  ReleaseGathered(&chosen);
  return result;
}

IPdfEditStep* CPdfArtifactCollection::RemoveAll() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // The step gets a pointer to the element's own list, not a copy. element_ needs no check, since
  // a manager exists only with an element.
  return Made(new (std::nothrow) CElementClearStep(manager_, &element_->GetContentList()));
}

IPdfUnknown* NewArtifactCollection(uint32_t kind, IPdfDocument* document) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // An unsupported kind still gives a collection, whose calls then fail; null means only that
  // memory ran out.
  auto* collection = new (std::nothrow) CPdfArtifactCollection(kind, document);
  if (!collection) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return collection;
}

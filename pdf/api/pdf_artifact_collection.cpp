/*
 * Presents one kind of page artefact as a collection, working through hooks on an element, which
 * keeps the list of contents, and a manager made over it, which does the page work. Load has to
 * succeed before GetItem and GetCount answer. The editing calls change nothing themselves but hand
 * back a step to be run later. Host lists are gathered into vectors that own one reference per
 * entry until the call ends. Public calls reset the last error first, so that a code read
 * afterwards is theirs.
 */
#include "pdf/api/pdf_artifact_collection.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "pdf/api/artifact_element_wiring.h"
#include "pdf/api/element_add_step.h"
#include "pdf/api/element_clear_step.h"
#include "pdf/api/element_remove_step.h"
#include "pdf/api/element_replace_step.h"

namespace {

template <class T>
T Fail(uint32_t code, T value) {
  SetPdfLastError(code);
  return value;
}

// The contents a host list enumerates, each with the reference its cursor
// handed out (released by ReleaseGathered).
ArtifactContentVector Gather(IPdfList* list) {
  ArtifactContentVector out;
  PdfRef<IPdfListIterator> cursor(list ? list->GetEnumerator() : nullptr);
  while (cursor && cursor->MoveNext()) {
    // An entry that yields no artefact content is skipped, so the result can be shorter than the
    // host's list; a null list gives an empty one.
    if (auto* content = PdfListObject<IPdfArtifactContent>(cursor->GetCurrent())) out.push_back(content);
  }
  return out;
}

void ReleaseGathered(ArtifactContentVector* list) {
  // Needs no null test, because Gather stores no null pointers.
  for (IPdfArtifactContent* content : *list) content->Release();
  list->clear();
}

// A new step, or null with 0x8007000E when memory runs out.
IPdfEditStep* Made(IPdfEditStep* step) {
  if (!step) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return step;
}

}  // namespace

CPdfArtifactCollection::CPdfArtifactCollection(uint32_t kind, IPdfDocument* document) {
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  // Either pointer may stay null, and the object exists all the same; the methods test the one
  // they depend on. A manager is made only over an element, so a non-null manager_ implies a
  // non-null element_.
  element_ = wiring.createElement ? wiring.createElement(kind, document) : nullptr;
  manager_ = element_ && wiring.createManager ? wiring.createManager(element_) : nullptr;
}

CPdfArtifactCollection::~CPdfArtifactCollection() {
  // Released in the reverse order of creation, as the manager was made over the element.
  if (manager_) manager_->Release();
  if (element_) element_->Release();
}

bool CPdfArtifactCollection::Load(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!element_) return Fail(PdfErrorCode::kInvalidOperation, false);
  // The first load empties the list and scans all pages; later ones scan just the pages not yet
  // done. A failed first load leaves loaded_ false, so the next call starts over.
  const bool ok = loaded_ ? wiring.load(element_, progress) : wiring.reload(element_, progress);
  if (!ok) return Fail(PdfErrorCode::kInvalidOperation, false);
  loaded_ = true;
  return true;
}

IPdfEditStep* CPdfArtifactCollection::Add(IPdfArtifactContent* content) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  // A collection without an element also answers kInvalidArgument here, not kInvalidOperation. The
  // null tests come first, so the hook is called only with both objects present.
  if (!element_ || !content || !wiring.accepts(element_, content)) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  if (!manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  return Made(new (std::nothrow) CElementAddStep(manager_, content));
}

IPdfEditStep* CPdfArtifactCollection::Remove(IPdfArtifactContent* content) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!element_ || !content || !wiring.contains(element_, content)) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  if (!manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // The step takes its own references, so the caller may release the content once this returns.
  return Made(new (std::nothrow) CElementRemoveStep(manager_, content));
}

IPdfArtifactContent* CPdfArtifactCollection::GetItem(uint64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!loaded_ || !element_) return Fail<IPdfArtifactContent*>(PdfErrorCode::kInvalidOperation, nullptr);
  const ArtifactContentVector* items = GetArtifactElementWiring().getItems(element_);
  if (!items || index >= items->size()) return Fail<IPdfArtifactContent*>(PdfErrorCode::kInvalidArgument, nullptr);
  IPdfArtifactContent* item = (*items)[index];
  // The list stays the element's own; the caller receives an extra reference and has to release
  // it.
  if (item) item->AddRef();
  return item;
}

uint64_t CPdfArtifactCollection::GetCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Before a load the count is 0 as for an empty list; only the error code tells the two apart.
  if (!loaded_ || !element_) return Fail<uint64_t>(PdfErrorCode::kInvalidOperation, 0);
  const ArtifactContentVector* items = GetArtifactElementWiring().getItems(element_);
  return items ? items->size() : 0;
}

IPdfBitmapObject* CPdfArtifactCollection::CreatePreviewPage(IPdfPage* page, const PdfMatrix* matrix,
                                                            IPdfArtifactContent* content, IPdfList* remove) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_) return Fail<IPdfBitmapObject*>(PdfErrorCode::kInvalidOperation, nullptr);
  ArtifactContentVector taken = Gather(remove);
  IPdfBitmapObject* bitmap =
      GetArtifactElementWiring().renderPage(manager_, page, content, taken, matrix ? *matrix : PdfMatrix{});
  // The gathered references must last through the render, which works on the same pointers.
  ReleaseGathered(&taken);
  return bitmap;
}

IPdfEditStep* CPdfArtifactCollection::Replace(IPdfArtifactContent* content, IPdfList* old) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!content || !old || !manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  ArtifactContentVector previous = Gather(old);
  ArtifactContentVector* items = element_ ? GetArtifactElementWiring().getItems(element_) : nullptr;
  // The step gets a copy of the vector and adds references of its own, so the gathered ones are
  // released below whether or not the step could be made.
  IPdfEditStep* step = Made(new (std::nothrow) CElementReplaceStep(manager_, {content}, previous, items));
  ReleaseGathered(&previous);
  return step;
}

bool CPdfArtifactCollection::RenderWithElements(IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause,
                                                IPdfPage* page, const PdfMatrix* matrix, IPdfList* contents,
                                                IPdfList* selection, bool invert) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_ || !element_) return Fail(PdfErrorCode::kInvalidOperation, false);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  const PdfMatrix drawing = matrix ? *matrix : PdfMatrix{};
  ArtifactContentVector apply = Gather(contents);
  ArtifactContentVector chosen = Gather(selection);
  bool result = false;
  // Inverting an empty selection means every item, so no list has to be built.
  if (invert && chosen.empty()) {
    result = wiring.renderWithAll(manager_, page, drawing, apply, renderer, target, pause);
  } else {
    ArtifactContentVector picked;
    // With items A, B and C and a selection of B, a plain call picks B and an inverted one picks A
    // and C. The picked list borrows its pointers and adds no references.
    if (invert) {
      for (IPdfArtifactContent* item : *wiring.getItems(element_)) {
        bool named = false;
        // Compares by IsEqual, not by address, so a separate object with equal content also counts
        // as selected.
        for (IPdfArtifactContent* entry : chosen) named = named || (item && entry->IsEqual(item));
        if (!named && item) picked.push_back(item);
      }
    } else {
      picked = chosen;
    }
    result = wiring.renderWithSelection(manager_, page, drawing, apply, picked, renderer, target, pause);
  }
  // Comes after the render because picked may borrow its pointers from chosen.
  ReleaseGathered(&apply);
  ReleaseGathered(&chosen);
  return result;
}

IPdfEditStep* CPdfArtifactCollection::RemoveAll() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // The element needs no test of its own: manager_ is set only when element_ is.
  return Made(new (std::nothrow) CElementClearStep(manager_, GetArtifactElementWiring().getItems(element_)));
}

IPdfUnknown* NewArtifactCollection(uint32_t kind, IPdfDocument* document) {
  // An empty hook is reported as kNotImplemented before anything is made. An unknown kind or a
  // null document still yields a collection, but one without an element, whose calls then fail.
  if (!GetArtifactElementWiring().createElement) return Fail<IPdfUnknown*>(PdfErrorCode::kNotImplemented, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* collection = new (std::nothrow) CPdfArtifactCollection(kind, document);
  if (!collection) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return collection;
}

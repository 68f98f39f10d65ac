/*
 * Finds, records and drops the page models and optional-content states of one document. Both maps
 * hold models by weak reference only, so a caller must keep the shared pointer that Find answers
 * for the model to live on. Keys are raw addresses, which can be reused, so a look-up accepts an
 * entry only after checking its weak reference and, for pages, the dictionary and the model's own
 * page too.
 */
#include "hostapi/text/text_model_map.h"

#include "pdf/model/engine_document.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "textedit/layout/engine/text_edit_page.h"

CTextModelMap* CTextModelMap::Get(CEngineDocument* document, bool create) {
  if (!document) return nullptr;
  if (auto* map = dynamic_cast<CTextModelMap*>(document->GetPrivateData(kPageArtifactKey))) return map;
  // Data of another type under the key is left in place, and the answer is null even when `create`
  // is set.
  if (!create || document->GetPrivateData(kPageArtifactKey)) return nullptr;
  document->SetPrivateData(kPageArtifactKey, std::make_unique<CTextModelMap>());
  // Read back from the document, since the call above may have stored nothing.
  return dynamic_cast<CTextModelMap*>(document->GetPrivateData(kPageArtifactKey));
}

std::shared_ptr<textedit::CTextEditPage> CTextModelMap::Find(CPdfiumPageObjects* page) {
  Prune();
  auto it = entries_.find(page);
  if (it == entries_.end()) return nullptr;
  // Another page now at the address of a page that went.
  if (!page || it->second.dict != page->GetDict()) {
    entries_.erase(it);
    return nullptr;
  }
  auto model = it->second.model.lock();
  if (!model || model->GetPage() != page) {
    entries_.erase(it);
    return nullptr;
  }
  return model;
}

void CTextModelMap::Set(CPdfiumPageObjects* page, const std::shared_ptr<textedit::CTextEditPage>& model) {
  Prune();
  if (!page || !model) return;
  Entry& entry = entries_[page];
  entry.model = model;
  entry.dict = page->GetDict();
}

void CTextModelMap::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->second.model.expired() ? entries_.erase(it) : std::next(it);
  }
  for (auto it = states_.begin(); it != states_.end();) {
    it = it->second.model.expired() ? states_.erase(it) : std::next(it);
  }
}

std::shared_ptr<CPdfiumOcContext> CTextModelMap::GetOptionalContent(const textedit::CTextEditPage* model) const {
  auto it = states_.find(model);
  // This const look-up cannot prune, so it must itself pass over a dead model's state that is
  // still listed under a reused address.
  if (it == states_.end() || it->second.model.expired()) return nullptr;
  return it->second.context;
}

void CTextModelMap::SetOptionalContent(const std::shared_ptr<textedit::CTextEditPage>& model,
                                       std::shared_ptr<CPdfiumOcContext> context) {
  Prune();
  if (!model) return;
  if (!context) {
    states_.erase(model.get());
    return;
  }
  State& state = states_[model.get()];
  state.model = model;
  state.context = std::move(context);
}

#pragma once

// CTextModelMap: a document's page models, so that every text page of a
// page shares the one model built for it. One map per document, made on
// first use and stored in the document's private data under key 2, which
// destroys it with the document. Entries are keyed by the page's address
// and hold their models weakly; an entry goes when its model dies (every
// look-up and every release of a text page drops the dead ones) and when
// the page at that address is no longer the page it was made for.
//
// The map also keeps what the model's options hold beside the engine
// model: the optional-content state the build filters objects with.

#include <map>
#include <memory>

#include "pdf/model/document_private_data.h"

class CEngineDocument;
class CPdfiumDictionary;
class CPdfiumOcContext;
class CPdfiumPageObjects;

namespace textedit {
class CTextEditPage;
}

class CTextModelMap final : public IDocumentPrivateData {
 public:
  // The document's map; null when `create` is false and it has none, or
  // when the document holds no platform document.
  static CTextModelMap* Get(CEngineDocument* document, bool create);

  // The live model built for the page; null when none.
  std::shared_ptr<textedit::CTextEditPage> Find(CPdfiumPageObjects* page);
  // Makes `model` the page's model (replacing the entry).
  void Set(CPdfiumPageObjects* page, const std::shared_ptr<textedit::CTextEditPage>& model);
  // Drops the entry of a page or form: its next text page builds a model afresh.
  void Forget(const CPdfiumPageObjects* page) { entries_.erase(page); }
  // Drops the entries whose models are gone.
  void Prune();
  size_t GetEntryCount() const { return entries_.size(); }

  // The optional-content state of a model (empty for none).
  std::shared_ptr<CPdfiumOcContext> GetOptionalContent(const textedit::CTextEditPage* model) const;
  void SetOptionalContent(const std::shared_ptr<textedit::CTextEditPage>& model,
                          std::shared_ptr<CPdfiumOcContext> context);

 private:
  struct Entry {
    std::weak_ptr<textedit::CTextEditPage> model;
    const CPdfiumDictionary* dict = nullptr;
  };
  struct State {
    std::weak_ptr<textedit::CTextEditPage> model;
    std::shared_ptr<CPdfiumOcContext> context;
  };
  std::map<const CPdfiumPageObjects*, Entry> entries_;
  std::map<const textedit::CTextEditPage*, State> states_;
};

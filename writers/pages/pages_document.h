#pragma once

// CPagesDocument: one Pages document being written: the document model
// and the index part with its sub-parts. Open makes them on the working
// folder; AddPage moves every part to a new page; Finish completes
// index.xml once.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_index_part.h"

namespace pages {

class CPagesDocument {
 public:
  CPagesDocument() = default;
  CPagesDocument(const CPagesDocument&) = delete;
  CPagesDocument& operator=(const CPagesDocument&) = delete;

  // The model on `folder` (its package folder `folder` + "/") and the
  // part files opened in it.
  bool Open(const std::wstring& folder);
  bool AddPage(uint32_t pageNumber);
  // The first call completes index.xml and answers whether every part
  // reached it; later calls answer false and change nothing.
  bool Finish();

  CPagesDocumentModel* GetModel() const { return model_.get(); }
  CPagesIndexPart* GetIndexPart() const { return index_.get(); }
  bool IsFinished() const { return finished_; }
  uint32_t GetPageCount() const { return pageCounter_; }

 private:
  uint32_t pageCounter_ = 0;
  bool finished_ = false;
  std::unique_ptr<CPagesDocumentModel> model_;
  std::unique_ptr<CPagesIndexPart> index_;
};

}  // namespace pages

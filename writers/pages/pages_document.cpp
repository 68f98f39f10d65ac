#include "writers/pages/pages_document.h"

namespace pages {

bool CPagesDocument::Open(const std::wstring& folder) {
  model_ = std::make_unique<CPagesDocumentModel>();
  model_->Reset();
  model_->packageFolder = folder + L"/";
  index_ = std::make_unique<CPagesIndexPart>();
  index_->Write(model_.get());
  return true;
}

bool CPagesDocument::AddPage(uint32_t) {
  ++pageCounter_;
  if (index_) index_->AddPage(model_.get());
  return true;
}

bool CPagesDocument::Finish() {
  if (finished_ || !index_) return false;
  finished_ = true;
  return index_->Finish(model_.get());
}

}  // namespace pages

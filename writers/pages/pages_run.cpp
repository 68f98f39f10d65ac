/*
 * Writes one text run with whatever the model's character record holds when SetText comes, so
 * properties must be set first. A run that skips NewProperties keeps the record left by earlier
 * calls.
 */
#include "writers/pages/pages_run.h"

#include "writers/pages/pages_content_part.h"
#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_run_properties.h"

namespace pages {

std::shared_ptr<IRunProperties> CPagesRun::NewProperties() {
  if (model_) model_->character = PagesCharacterProperties();
  return std::make_shared<CPagesRunProperties>(model_ ? &model_->character : nullptr);
}

void CPagesRun::SetText(const std::wstring& text, int32_t) {
  if (content_) content_->WriteSpan(text, model_, parent_);
}

}  // namespace pages

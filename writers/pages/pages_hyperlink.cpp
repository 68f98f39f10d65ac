/*
 * Puts runs inside a link element when one exists, else straight into the paragraph. SetTarget
 * must therefore precede NewRun; once a link exists, later targets change only the stored text.
 */
#include "writers/pages/pages_hyperlink.h"

#include "writers/pages/pages_content_part.h"
#include "writers/pages/pages_run.h"

namespace pages {

void CPagesHyperlink::SetTarget(const std::wstring& target, int32_t kind) {
  target_ = target;
  if (content_ && !link_.GetNode()) link_ = content_->WriteLink(target, kind, paragraph_);
}

std::shared_ptr<IWriterRun> CPagesHyperlink::NewRun(int32_t) {
  CXmlNode parent = link_.GetNode() ? link_ : paragraph_;
  if (!parent.GetNode()) return nullptr;
  return std::make_shared<CPagesRun>(content_, model_, parent);
}

}  // namespace pages

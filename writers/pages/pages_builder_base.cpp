#include "writers/pages/pages_builder_base.h"

#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_package.h"

namespace pages {

CPagesBuilderBase::CPagesBuilderBase(const std::shared_ptr<CPagesLayoutTarget>& target) : target_(target) {
  std::shared_ptr<CPagesPackage> package = target ? target->GetPackage() : nullptr;
  CPagesDocument* document = package ? package->GetDocumentObject() : nullptr;
  if (!document || !document->GetIndexPart()) return;
  drawables_ = document->GetIndexPart()->GetDrawables();
  textStorage_ = document->GetIndexPart()->GetTextStorage();
  model_ = document->GetModel();
}

std::shared_ptr<CPagesPackage> CPagesBuilderBase::GetPackage() const {
  auto target = target_.lock();
  return target ? target->GetPackage() : nullptr;
}

}  // namespace pages

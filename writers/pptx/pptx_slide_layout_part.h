#pragma once

// CPptxSlideLayoutPart: one slide layout, ppt/slideLayouts/slideLayout<k>.xml
// with its relationships, whose only relationship (rId1) leads to its slide
// master. Its content comes from the stored layouts.

#include <memory>
#include <string>

#include "writers/ooxml/opc_package_part.h"

class CPptxSlideLayoutRelationships;
class CPptxSlideMasterPart;

namespace pml {
class CSlideLayout;
}

class CPptxSlideLayoutPart : public COpcPackagePart {
 public:
  // Relates the layout to `master` when there is one.
  CPptxSlideLayoutPart(const std::wstring& folder, const std::wstring& name,
                       const std::shared_ptr<CPptxSlideMasterPart>& master);

  std::shared_ptr<pml::CSlideLayout> GetRoot() const { return root_; }

 private:
  CPptxSlideLayoutPart(const std::wstring& folder, const std::wstring& name,
                       std::shared_ptr<CPptxSlideLayoutRelationships> relationships,
                       const std::shared_ptr<CPptxSlideMasterPart>& master);

  std::shared_ptr<pml::CSlideLayout> root_;
  std::weak_ptr<CPptxSlideMasterPart> master_;
};

#pragma once

// CPptxSlideMasterPart: the slide master, ppt/slideMasters/slideMaster<n>.xml
// with its relationships. It makes its slide layouts (slideLayout1.xml,
// slideLayout2.xml, ... in ppt/slideLayouts), relates itself to each of them
// in order of creation (rId1, rId2, ...; the stored master lists exactly
// these), keeps them and saves them after itself. Its content comes from
// the stored master. Always owned by a shared pointer.

#include <memory>
#include <string>
#include <vector>

#include "writers/ooxml/opc_package_part.h"

class CPptxPackage;
class CPptxSlideLayoutPart;
class CPptxSlideMasterRelationships;

namespace pml {
class CSlideMaster;
}

class CPptxSlideMasterPart : public COpcPackagePart,
                             public std::enable_shared_from_this<CPptxSlideMasterPart> {
 public:
  CPptxSlideMasterPart(const std::shared_ptr<CPptxPackage>& package, const std::wstring& folder,
                       const std::wstring& name);

  std::shared_ptr<pml::CSlideMaster> GetRoot() const { return root_; }
  std::shared_ptr<CPptxSlideMasterRelationships> GetMasterRelationships() const {
    return relationships_;
  }
  // A new layout in the layouts' folder (the master's folder with
  // "slideMasters" replaced by "slideLayouts"), related both ways and
  // registered with the package's content types. The master must be owned
  // by a shared pointer (std::bad_weak_ptr otherwise).
  std::shared_ptr<CPptxSlideLayoutPart> AddLayout();
  const std::vector<std::shared_ptr<CPptxSlideLayoutPart>>& GetLayouts() const { return layouts_; }
  std::shared_ptr<CPptxPackage> GetPackage() const { return package_.lock(); }

  // The master's file and relationships, then every layout's; false when
  // any of them cannot be written (the layouts are not tried after a
  // failed master).
  bool Save(const std::wstring& workingFolder) override;

 private:
  CPptxSlideMasterPart(const std::shared_ptr<CPptxPackage>& package, const std::wstring& folder,
                       const std::wstring& name,
                       std::shared_ptr<CPptxSlideMasterRelationships> relationships);

  std::shared_ptr<CPptxSlideMasterRelationships> relationships_;
  std::shared_ptr<pml::CSlideMaster> root_;
  std::vector<std::shared_ptr<CPptxSlideLayoutPart>> layouts_;
  std::weak_ptr<CPptxPackage> package_;
};

#pragma once

// CTargetDocumentBase: the state a page writer's document keeps around
// its package: the package, the layout target the pages are exported
// through, the temporary folder of the pages' picture files and their
// running number. Going, it removes the media folder first, then releases
// the target and last the package.

#include <memory>
#include <string>

#include "layout/export/numbered_page_export.h"
#include "layout/export/temp_media_folder.h"

class CLayoutPage;

template <class Package, class Target>
class CTargetDocumentBase {
 public:
  CTargetDocumentBase() = default;
  CTargetDocumentBase(const CTargetDocumentBase&) = delete;
  CTargetDocumentBase& operator=(const CTargetDocumentBase&) = delete;

  Package* GetPackage() const { return package_.get(); }
  const std::shared_ptr<Target>& GetLayoutTarget() const { return target_; }
  // The temporary folder for the pages' picture files, made at the first
  // call; empty while it cannot be made.
  const std::wstring& MediaFolder() { return media_.Path(); }

 protected:
  ~CTargetDocumentBase() = default;

  // One page exported through the target; false without a target or page,
  // or when the exporter fails.
  bool ExportPage(CLayoutPage* page) {
    if (!target_ || !page) return false;
    return pages_.ExportPage(target_, MediaFolder(), page);
  }

  // Declared in the order opposite to their release.
  std::shared_ptr<Package> package_;
  std::shared_ptr<Target> target_;
  CTempMediaFolder media_;
  CNumberedPageExport pages_;
};

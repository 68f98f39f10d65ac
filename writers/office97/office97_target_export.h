#pragma once

// COffice97TargetExport: the export job of an Office 97 writer whose pages
// go through layout/export's page exporter into a layout target holding
// the file object (Word 97's and PowerPoint 97's). A job whose target has
// no file object keeps no target. Pages export with the pictures' files in
// the job's private folder, numbered on across pages; Save writes the
// target's file under `name` in the private folder.

#include <cstdint>
#include <memory>

#include "writers/office97/office97_export.h"

namespace office97 {

template <class Target>
class COffice97TargetExport : public COffice97Export {
 public:
  bool Initialize() override { return true; }

  const std::shared_ptr<Target>& GetTarget() const { return target_; }

 protected:
  explicit COffice97TargetExport(std::shared_ptr<Target> target) : target_(std::move(target)) {
    if (!target_->GetFile()) target_.reset();
  }

  // 0 without a target, when no file can be made or the target's save
  // fails (the file is then removed).
  int32_t SaveTarget(const char* name) {
    if (!target_) return 0;
    return SaveNewFile(name, [this](const std::shared_ptr<CCompoundStorage>& storage) {
      return target_->Save(storage);
    });
  }

  // The derived job's RunPage (where the target's type is complete).
  bool RunTargetPage(CLayoutPage* page) { return ExportPage(target_, page); }

  std::shared_ptr<Target> target_;
};

}  // namespace office97

#pragma once

// CPptExport: the export job of the PowerPoint 97 writer. Its layout
// target holds the file object made from the blank presentation; every
// page goes through layout/export's page exporter into a slide of its own.
// Save sets the slide size to the largest page width and height seen
// (clamped by the file) and writes "tmp.ppt" in the job's private folder.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/office97/office97_export.h"

namespace ppt97 {
class CPptLayoutTarget;
}

namespace office97 {

class CPptExport final : public COffice97Export {
 public:
  CPptExport();
  ~CPptExport() override;

  bool Initialize() override { return true; }
  // False without a target or when the page exporter fails.
  bool RunPage(CLayoutPage* page) override;
  // 0 without a target, when no file can be made or the file's save fails.
  int32_t Save() override;

  const std::shared_ptr<ppt97::CPptLayoutTarget>& GetTarget() const { return target_; }

 private:
  std::shared_ptr<ppt97::CPptLayoutTarget> target_;
  std::wstring mediaFolder_;
  uint64_t pictureNumber_ = 0;
};

}  // namespace office97

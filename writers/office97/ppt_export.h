#pragma once

// CPptExport: the export job of the PowerPoint 97 writer. Its layout
// target holds the file object made from the blank presentation; every
// page goes through layout/export's page exporter into a slide of its own.
// Save sets the slide size to the largest page width and height seen
// (clamped by the file) and writes "tmp.ppt" in the job's private folder.

#include <cstdint>

#include "writers/office97/office97_target_export.h"

namespace ppt97 {
class CPptLayoutTarget;
}

namespace office97 {

class CPptExport final : public COffice97TargetExport<ppt97::CPptLayoutTarget> {
 public:
  CPptExport();
  ~CPptExport() override;

  // False without a target or when the page exporter fails.
  bool RunPage(CLayoutPage* page) override;

  // 0 without a target, when no file can be made or the file's save fails.
  int32_t Save() override;
};

}  // namespace office97

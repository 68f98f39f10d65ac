#pragma once

// CPptLayoutTarget: the PowerPoint 97 writer's side of the page export, one
// per presentation. It holds the file object made from the blank template,
// gives the exporter master units (8 per point), whole-point font sizes and
// 16-bit colour components, and one page builder (and slide) per page.

#include <cstdint>
#include <memory>

#include "layout/export/uniform_units_layout_target.h"

namespace office97 {
class CCompoundStorage;
}

namespace ppt97 {

class CPptFile;

class CPptLayoutTarget final : public CUniformUnitsLayoutTarget {
 public:
  // A target over `file`; CreatePptLayoutTarget makes one over the blank
  // template.
  explicit CPptLayoutTarget(std::shared_ptr<CPptFile> file);
  ~CPptLayoutTarget() override;
  CPptLayoutTarget(const CPptLayoutTarget&) = delete;
  CPptLayoutTarget& operator=(const CPptLayoutTarget&) = delete;

  // Slot 0: null without a file.
  std::shared_ptr<ILayoutPage> StartPage() override;
  // Slot 1: points x 8 in single precision, rounded half away from zero
  // (saturating).
  int32_t PointsToUnits(float points) override;
  // Slot 2: the point size truncated toward zero.
  int32_t FontSizeToUnits(float points) override;
  // Slot 3: trunc(c / 255 x 65535), low 16 bits (c x 257 for 0..255).
  uint32_t ColorComponent(int32_t component) override;
  // Slots 6 to 10 (text spacing is in these units too): 8 units per
  // point; fit mode 2; kind 3; 32256 and 576.
  float UnitsPerPoint() override { return 8.0f; }
  uint32_t GetLayoutFamily() override { return 2; }
  uint32_t GetKind() override { return 3; }
  int32_t GetMaxPageSize() override { return 32256; }
  int32_t GetMinPageSize() override { return 576; }

  // 0 without a file or a storage, else the file's save (1 on success).
  int32_t Save(const std::shared_ptr<office97::CCompoundStorage>& storage);

  const std::shared_ptr<CPptFile>& GetFile() const { return file_; }
  // The largest width and the largest height of the pages started so far
  // (as the page export set them, before clamping).
  LayoutPageSize GetLargestPageSize() const { return *largest_; }

 private:
  std::shared_ptr<CPptFile> file_;
  std::shared_ptr<LayoutPageSize> largest_ = std::make_shared<LayoutPageSize>();
};

// A target whose file comes from the blank template; its file is empty
// when the template cannot be loaded.
std::shared_ptr<CPptLayoutTarget> CreatePptLayoutTarget();

}  // namespace ppt97

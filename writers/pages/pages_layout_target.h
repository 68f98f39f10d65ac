#pragma once

// CPagesLayoutTarget: the Pages document's side of page export. Lengths
// are hundredths of a point, font sizes too; colour components pass
// unchanged; every page the exporter starts moves the document's parts to
// a new page.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

namespace pages {

class CPagesPackage;

inline constexpr int32_t kPagesMaxPageSize = 2829717;
inline constexpr int32_t kPagesMinPageSize = 100;

class CPagesLayoutTarget : public ILayoutTarget, public std::enable_shared_from_this<CPagesLayoutTarget> {
 public:
  explicit CPagesLayoutTarget(const std::shared_ptr<CPagesPackage>& package) : package_(package) {}

  // A new page builder; null when the package is gone.
  std::shared_ptr<ILayoutPage> StartPage() override;
  // Points x 100, rounded half away from zero, saturating; NaN gives 0.
  int32_t PointsToUnits(float points) override;
  int32_t FontSizeToUnits(float points) override { return PointsToUnits(points); }
  uint32_t ColorComponent(int32_t component) override { return static_cast<uint32_t>(component); }
  int32_t PointsToTextUnits(float points) override { return PointsToUnits(points); }
  float TextUnitsPerPoint() override { return UnitsPerPoint(); }
  float UnitsPerPoint() override { return 100.0f; }
  uint32_t GetLayoutFamily() override { return kLayoutFamilyPages; }
  uint32_t GetKind() override { return kLayoutTargetPages; }
  int32_t GetMaxPageSize() override { return kPagesMaxPageSize; }
  int32_t GetMinPageSize() override { return kPagesMinPageSize; }

  std::shared_ptr<CPagesPackage> GetPackage() const { return package_.lock(); }

 private:
  std::weak_ptr<CPagesPackage> package_;
  uint32_t pageCounter_ = 0;
};

}  // namespace pages

#include "writers/hwpx/hwpx_layout_target.h"

#include <cmath>
#include <utility>

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_page.h"
#include "writers/hwpx/hwpx_package.h"

namespace hwpx {

CHwpxLayoutTarget::CHwpxLayoutTarget(std::shared_ptr<CHwpxPackage> package) : package_(std::move(package)) {}

CHwpxLayoutTarget::~CHwpxLayoutTarget() {
  if (!package_) return;
  const HwpxHeaderLists& lists = package_->GetLists();
  lists.charProperties.SetItemCnt(static_cast<int32_t>(charPropertyCounter_ + 1));
  lists.borderFills.SetItemCnt(static_cast<int32_t>(borderFillCounter_));
  lists.tabProperties.SetItemCnt(static_cast<int32_t>(tabPropertyCounter_ + 1));
  lists.numberings.SetItemCnt(static_cast<int32_t>(numberingCounter_));
  lists.paraProperties.SetItemCnt(static_cast<int32_t>(paraPropertyCounter_));
}

std::shared_ptr<ILayoutPage> CHwpxLayoutTarget::StartPage() {
  if (!package_) return nullptr;
  return std::make_shared<CHwpxLayoutPage>(shared_from_this());
}

int32_t CHwpxLayoutTarget::PointsToUnits(float points) { return RoundHalfAway(points * 20.0f); }

int32_t CHwpxLayoutTarget::FontSizeToUnits(float points) { return RoundHalfAway(points * 100.0f); }

uint32_t CHwpxLayoutTarget::ColorComponent(int32_t component) {
  double scaled = static_cast<double>(component) / 255.0 * 65535.0;
  return static_cast<uint32_t>(TruncateToInt32(scaled)) & 0xFFFFu;
}

bool CHwpxLayoutTarget::FindOrAddFontName(const std::wstring& name) {
  if (faceIndex_.count(name)) return true;
  faceIndex_.emplace(name, static_cast<uint32_t>(faceNames_.size()));
  faceNames_.push_back(name);
  ++fontCounter_;
  return false;
}

int32_t CHwpxLayoutTarget::FontId(const std::wstring& name) const {
  auto found = faceIndex_.find(name);
  return found == faceIndex_.end() ? 0 : static_cast<int32_t>(found->second + 2);
}

HwpxRegistryResult CHwpxLayoutTarget::FindOrAddCharProps(const CHwpxCharProps& record) {
  for (size_t i = 0; i < charRecords_.size(); ++i) {
    if (charRecords_[i] == record) return {static_cast<uint32_t>(i + 1), true};
  }
  charRecords_.push_back(record);
  ++charPropertyCounter_;
  return {static_cast<uint32_t>(charRecords_.size()), false};
}

HwpxRegistryResult CHwpxLayoutTarget::FindOrAddParaProps(const CHwpxParaProps& record) {
  for (size_t i = 0; i < paraRecords_.size(); ++i) {
    // The reserved fields are never set, so the whole record compares.
    if (paraRecords_[i] == record) return {static_cast<uint32_t>(i + 1), true};
  }
  paraRecords_.push_back(record);
  ++paraPropertyCounter_;
  return {static_cast<uint32_t>(paraRecords_.size()), false};
}

}  // namespace hwpx

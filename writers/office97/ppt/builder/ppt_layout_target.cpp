/*
 * Starts pages over one shared file object, converts the exporter's points and colours to the
 * file's units, and saves the result. All pages share largest_, which gathers their sizes.
 */
#include "writers/office97/ppt/builder/ppt_layout_target.h"

#include <cmath>

#include "writers/office97/ppt/builder/ppt_layout_page.h"
#include "writers/office97/ppt/ppt_file.h"

namespace ppt97 {

CPptLayoutTarget::CPptLayoutTarget(std::shared_ptr<CPptFile> file) : file_(std::move(file)) {}

CPptLayoutTarget::~CPptLayoutTarget() = default;

std::shared_ptr<ILayoutPage> CPptLayoutTarget::StartPage() {
  if (!file_) return nullptr;
  return std::make_shared<CPptLayoutPage>(file_, largest_);
}

int32_t CPptLayoutTarget::PointsToUnits(float points) {
  // 10.3 points give 82.4, then 82.9, cut to 82; -1.0625 gives -8.5, then -9.0, so -9.
  float units = points * 8.0f;
  units = units > 0.0f ? units + 0.5f : units - 0.5f;
  // NaN and out-of-range values are caught before the cast, which is undefined for them.
  if (std::isnan(units)) return 0;
  if (units >= 2147483647.0f) return INT32_MAX;
  if (units <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(units);
}

int32_t CPptLayoutTarget::FontSizeToUnits(float points) {
  if (std::isnan(points)) return 0;
  if (points >= 2147483647.0f) return INT32_MAX;
  if (points <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(points);
}

uint32_t CPptLayoutTarget::ColorComponent(int32_t component) {
  const double value = std::trunc(static_cast<double>(component) / 255.0 * 65535.0);
  // Going through int64_t keeps a negative component defined, as converting a negative double
  // straight to an unsigned type is not.
  return static_cast<uint32_t>(static_cast<int64_t>(value)) & 0xFFFFu;
}

int32_t CPptLayoutTarget::Save(const std::shared_ptr<office97::CCompoundStorage>& storage) {
  if (!file_ || !storage) return 0;
  return file_->Save(storage) ? 1 : 0;
}

std::shared_ptr<CPptLayoutTarget> CreatePptLayoutTarget() {
  auto file = std::make_shared<CPptFile>();
  // Without a file the target still exists, but StartPage returns null and Save returns 0.
  if (!file->IsLoaded()) file.reset();
  return std::make_shared<CPptLayoutTarget>(std::move(file));
}

}  // namespace ppt97

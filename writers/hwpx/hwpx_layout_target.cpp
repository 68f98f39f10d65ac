/*
 * Converts points and colours into the writer's units and gives each distinct font name, character
 * record and paragraph record one number. The lists behind the numbers only grow, so a number
 * handed out stays valid while pages are added. Pages and builders share this object, and its
 * destructor stores the final totals in the package's header lists, so they must all be released
 * before the package is saved.
 */
#include "writers/hwpx/hwpx_layout_target.h"

#include <cmath>
#include <functional>
#include <utility>

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_page.h"
#include "writers/hwpx/hwpx_package.h"

namespace hwpx {

namespace {

size_t Mix(size_t hash, uint64_t value) { return (hash ^ value) * 1099511628211ull; }

size_t HashOf(const CHwpxCharProps& r) {
  size_t hash = std::hash<std::wstring>()(r.faceName);
  hash = Mix(hash, static_cast<uint32_t>(r.fontSize));
  for (int i = 0; i < 4; ++i) hash = Mix(hash, (uint64_t{r.textColor[i]} << 8) | r.shadingColor[i]);
  hash = Mix(hash, (uint64_t{r.italic} << 24) | (uint64_t{r.bold} << 16) | (uint64_t{r.underline} << 8) | r.strikeout);
  return Mix(hash, static_cast<uint32_t>(r.spacing));
}

// Equal records must hash alike, or a duplicate entry would be made; unequal ones may collide,
// since the lookup compares the records themselves.
size_t HashOf(const CHwpxParaProps& r) {
  size_t hash = 14695981039346656037ull;
  for (int32_t value : {r.alignment, r.firstLineIndent, r.leftIndent, r.rightIndent, r.lineSpacing, r.spaceAfter,
                        r.spaceBefore, r.reserved[0], r.reserved[1], r.reserved[2], r.reserved[3], r.reserved[4]})
    hash = Mix(hash, static_cast<uint32_t>(value));
  return hash;
}

}  // namespace

CHwpxLayoutTarget::CHwpxLayoutTarget(std::shared_ptr<CHwpxPackage> package) : package_(std::move(package)) {}

CHwpxLayoutTarget::~CHwpxLayoutTarget() {
  if (!package_) return;
  const HwpxHeaderLists& lists = package_->GetLists();
  // The character and tab counters start at 3 and 1 and are written one higher: five new character
  // records give 3 + 5 + 1 = 9.
  lists.charProperties.SetItemCnt(static_cast<int32_t>(charPropertyCounter_ + 1));
  lists.borderFills.SetItemCnt(static_cast<int32_t>(borderFillCounter_));
  lists.tabProperties.SetItemCnt(static_cast<int32_t>(tabPropertyCounter_ + 1));
  lists.numberings.SetItemCnt(static_cast<int32_t>(numberingCounter_));
  lists.paraProperties.SetItemCnt(static_cast<int32_t>(paraPropertyCounter_));
}

std::shared_ptr<ILayoutPage> CHwpxLayoutTarget::StartPage() {
  if (!package_) return nullptr;
  // The zero size leaves the Letter default in force until the page builder sets a real one.
  package_->BeginPage(0, 0);
  return std::make_shared<CHwpxLayoutPage>(shared_from_this());
}

int32_t CHwpxLayoutTarget::PointsToUnits(float points) { return RoundHalfAway(points * 20.0f); }

int32_t CHwpxLayoutTarget::FontSizeToUnits(float points) { return RoundHalfAway(points * 100.0f); }

uint32_t CHwpxLayoutTarget::ColorComponent(int32_t component) {
  // 255 gives 65535; a component beyond 255 wraps in the mask below instead of saturating, so 510
  // gives 131070 and then 65534.
  double scaled = static_cast<double>(component) / 255.0 * 65535.0;
  return static_cast<uint32_t>(TruncateToInt32(scaled)) & 0xFFFFu;
}

bool CHwpxLayoutTarget::FindOrAddFontName(const std::wstring& name) {
  if (faceIndex_.count(name)) return true;
  // The position is read before the name is appended: the first face gets 0, which FontId answers
  // as 2.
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
  const size_t hash = HashOf(record);
  auto [begin, end] = charIndex_.equal_range(hash);
  for (auto it = begin; it != end; ++it) {
    if (charRecords_[it->second] == record) return {it->second + 1, true};
  }
  // The index holds positions from 0 while the answer counts from 1, so the first record is stored
  // as 0 and returned as 1.
  charIndex_.emplace(hash, static_cast<uint32_t>(charRecords_.size()));
  charRecords_.push_back(record);
  ++charPropertyCounter_;
  return {static_cast<uint32_t>(charRecords_.size()), false};
}

HwpxRegistryResult CHwpxLayoutTarget::FindOrAddParaProps(const CHwpxParaProps& record) {
  const size_t hash = HashOf(record);
  auto [begin, end] = paraIndex_.equal_range(hash);
  for (auto it = begin; it != end; ++it) {
    // The reserved fields are never set, so the whole record compares.
    if (paraRecords_[it->second] == record) return {it->second + 1, true};
  }
  paraIndex_.emplace(hash, static_cast<uint32_t>(paraRecords_.size()));
  paraRecords_.push_back(record);
  // Starting at 0, this counter equals both the number of records and the newest paragraph id.
  ++paraPropertyCounter_;
  return {static_cast<uint32_t>(paraRecords_.size()), false};
}

}  // namespace hwpx

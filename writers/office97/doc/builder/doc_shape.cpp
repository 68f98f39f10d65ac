#include "writers/office97/doc/builder/doc_shape.h"

#include <algorithm>
#include <cstdlib>

#include "writers/office97/doc/file/doc_shape_entry.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/record_header.h"

namespace doc97 {

namespace {

constexpr uint16_t kGeoLeft = 0x140;
constexpr uint16_t kGeoTop = 0x141;
constexpr uint16_t kGeoRight = 0x142;
constexpr uint16_t kGeoBottom = 0x143;
constexpr uint16_t kFillOpacity = 0x182;
constexpr uint16_t kFillBackOpacity = 0x184;
constexpr uint16_t kFillStyleBooleans = 0x1BF;
constexpr uint16_t kPosH = 0x38F;
constexpr uint16_t kPosRelH = 0x390;
constexpr uint16_t kPosV = 0x391;
constexpr uint16_t kPosRelV = 0x392;
constexpr uint16_t kGroupShapeBooleans = 0x3BF;
constexpr uint16_t kLineStyleBooleans = 0x1FF;
constexpr uint16_t kFillColor = 0x181;
constexpr uint16_t kLineColor = 0x1C0;
// How far a page background's edges may lie from the page's: 2 pt.
constexpr long long kEdgeTwips = 40;
// fLine (bit 3) and its use bit fUsefLine (bit 19).
constexpr uint32_t kLine = 0x8;
constexpr uint32_t kUseLine = 0x80000;
// fBehindDocument with its use bit.
constexpr uint32_t kBehindDocument = 0x200020;
// fUseShapeAnchor and fRecolorFillAsPicture, without their use bits.
constexpr uint32_t kTertiaryFillStyle = 0x60;

void Put32(uint8_t* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(bits >> (8 * k));
}

uint32_t Extent(int32_t from, int32_t to) {
  return static_cast<uint32_t>(std::llabs(static_cast<long long>(to) - from));
}

}  // namespace

CDocShape::CDocShape(const std::shared_ptr<CWordFile>& file, std::shared_ptr<CDocShapeEntry> entry, bool pageLevel,
                     uint32_t backgroundPage, LayoutPageSize pageSize, std::shared_ptr<bool> pageDrawn)
    : COfficeArtShape(entry ? entry->shape : nullptr),
      file_(file),
      entry_(std::move(entry)),
      pageLevel_(pageLevel),
      backgroundPage_(pageLevel ? backgroundPage : 0),
      pageSize_(pageSize),
      pageDrawn_(std::move(pageDrawn)) {}

void CDocShape::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  curved_ = true;
  COfficeArtShape::CurveTo(x1, y1, x2, y2, x3, y3);
}

void CDocShape::Commit() {
  COfficeArtShape::Commit();
  // Only the page's first drawn shape or picture can lie under the others.
  const bool first = pageDrawn_ && !*pageDrawn_;
  if (pageDrawn_) *pageDrawn_ = true;
  if (!first || backgroundPage_ == 0 || curved_ || pageSize_.width <= 0 || pageSize_.height <= 0) return;
  auto container = LockOwner();
  auto file = file_.lock();
  if (!container || !file) return;
  const LayoutRect b = GetBounds();
  const auto near = [](int32_t value, int32_t edge) { return std::llabs(static_cast<long long>(value) - edge) <= kEdgeTwips; };
  if (!near(std::min(b.x1, b.x2), 0) || !near(std::min(b.y1, b.y2), 0) ||
      !near(std::max(b.x1, b.x2), pageSize_.width) || !near(std::max(b.y1, b.y2), pageSize_.height)) {
    return;
  }
  const auto& list = container->shapePrimaryOptions.properties;
  const std::optional<uint32_t> fill = officeart::FindFoptValue(list, kFillColor);
  if (!fill || officeart::FindFoptValue(list, kFillOpacity).value_or(0x10000) < 0xFFFF) return;
  // fLine is on unless set off with its use bit.
  const uint32_t lineStyle = officeart::FindFoptValue(list, kLineStyleBooleans).value_or(0);
  const bool lineShown = !(lineStyle & kUseLine) || (lineStyle & kLine);
  if (lineShown && officeart::FindFoptValue(list, kLineColor) != fill) return;
  file->NotePageBackground(backgroundPage_, container, *fill);
}

void CDocShape::SetBounds(const LayoutRect& bounds) {
  COfficeArtShape::SetBounds(bounds);
  auto container = LockOwner();
  if (!container) return;
  auto& primary = container->shapePrimaryOptions.properties;
  // A page-level shape reaching past the page stands in the part of its
  // rectangle on the page, its geometry's window cut to match (the path
  // keeps its coordinates and scale): readers printed pages of their own
  // for a shape reaching far beyond the page, where the source shows
  // nothing of it anyway.
  LayoutRect placed = bounds;
  if (pageLevel_ && pageSize_.width > 0 && pageSize_.height > 0 && bounds.x1 <= bounds.x2 && bounds.y1 <= bounds.y2) {
    placed = {std::max(bounds.x1, 0), std::max(bounds.y1, 0), std::min(bounds.x2, pageSize_.width),
              std::min(bounds.y2, pageSize_.height)};
    if (placed.x1 >= placed.x2 || placed.y1 >= placed.y2) placed = bounds;
  }
  if (placed.x1 != bounds.x1 || placed.y1 != bounds.y1) {
    officeart::EnsureFoptProperty(primary, kGeoLeft)->SetValue(Extent(bounds.x1, placed.x1));
    officeart::EnsureFoptProperty(primary, kGeoTop)->SetValue(Extent(bounds.y1, placed.y1));
  }
  officeart::EnsureFoptProperty(primary, kGeoRight)->SetValue(Extent(bounds.x1, placed.x2));
  officeart::EnsureFoptProperty(primary, kGeoBottom)->SetValue(Extent(bounds.y1, placed.y2));
  // 1/65536 in 16.16 fixed point.
  officeart::EnsureFoptProperty(primary, kFillOpacity)->SetValue(1);
  officeart::EnsureFoptProperty(primary, kFillBackOpacity)->SetValue(1);
  officeart::EnsureFoptProperty(primary, kGroupShapeBooleans)->SetValue(kBehindDocument);

  if (!entry_ || !entry_->anchor) return;
  FspaRecord& fspa = *entry_->anchor;
  Put32(fspa.data() + 4, placed.x1);
  Put32(fspa.data() + 8, placed.y1);
  Put32(fspa.data() + 12, placed.x2);
  Put32(fspa.data() + 16, placed.y2);
  uint32_t relative = 2;
  if (pageLevel_) {
    auto& tertiary = container->shapeTertiaryOptions1;
    ppt97::SetRecordHeader(tertiary.header, 3, 0, officeart::kRecTypeTertiaryFopt, 0);
    officeart::EnsureFoptProperty(tertiary.properties, kFillStyleBooleans)->SetValue(kTertiaryFillStyle);
    officeart::EnsureFoptProperty(tertiary.properties, kPosH)->SetValue(0);
    officeart::EnsureFoptProperty(tertiary.properties, kPosRelH)->SetValue(1);
    officeart::EnsureFoptProperty(tertiary.properties, kPosV)->SetValue(0);
    officeart::EnsureFoptProperty(tertiary.properties, kPosRelV)->SetValue(1);
    relative = 1;
  }
  uint32_t flags = static_cast<uint32_t>(fspa[20] | fspa[21] << 8);
  // fHdr (bit 0), fRcaSimple (13) and fAnchorLock (15) stay; bx (1-2) and
  // by (3-4) the page or the text, wr (5-8) 3, wrk (9-12) 0, fBelowText
  // (14) set.
  flags = (flags & 0xA001u) | relative << 1 | relative << 3 | 3u << 5 | 1u << 14;
  fspa[20] = static_cast<uint8_t>(flags);
  fspa[21] = static_cast<uint8_t>(flags >> 8);
}

void CDocShape::SetLineWidth(float points) {
  COfficeArtShape::SetLineWidth(points);
  if (points > 0.0f) return;
  auto container = LockOwner();
  if (!container) return;
  auto& primary = container->shapePrimaryOptions.properties;
  const uint32_t before = officeart::FindFoptValue(primary, kLineStyleBooleans).value_or(0);
  officeart::EnsureFoptProperty(primary, kLineStyleBooleans)->SetValue((before & ~kLine) | kUseLine);
}

}  // namespace doc97

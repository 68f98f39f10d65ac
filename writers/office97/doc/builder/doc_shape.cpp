#include "writers/office97/doc/builder/doc_shape.h"

#include <cstdlib>

#include "writers/office97/doc/file/doc_shape_entry.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/record_header.h"

namespace doc97 {

namespace {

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

CDocShape::CDocShape(const std::shared_ptr<CWordFile>& file, std::shared_ptr<CDocShapeEntry> entry, bool pageLevel)
    : COfficeArtShape(entry ? entry->shape : nullptr), file_(file), entry_(std::move(entry)), pageLevel_(pageLevel) {}

void CDocShape::SetBounds(const LayoutRect& bounds) {
  COfficeArtShape::SetBounds(bounds);
  auto container = LockOwner();
  if (!container) return;
  auto& primary = container->shapePrimaryOptions.properties;
  officeart::EnsureFoptProperty(primary, kGeoRight)->SetValue(Extent(bounds.x1, bounds.x2));
  officeart::EnsureFoptProperty(primary, kGeoBottom)->SetValue(Extent(bounds.y1, bounds.y2));
  // 1/65536 in 16.16 fixed point.
  officeart::EnsureFoptProperty(primary, kFillOpacity)->SetValue(1);
  officeart::EnsureFoptProperty(primary, kFillBackOpacity)->SetValue(1);
  officeart::EnsureFoptProperty(primary, kGroupShapeBooleans)->SetValue(kBehindDocument);

  if (!entry_ || !entry_->anchor) return;
  FspaRecord& fspa = *entry_->anchor;
  Put32(fspa.data() + 4, bounds.x1);
  Put32(fspa.data() + 8, bounds.y1);
  Put32(fspa.data() + 12, bounds.x2);
  Put32(fspa.data() + 16, bounds.y2);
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
  const int64_t index = officeart::FindFoptProperty(primary, kLineStyleBooleans);
  const uint32_t before = index >= 0 ? primary.entries[static_cast<size_t>(index)]->GetValue() : 0;
  officeart::EnsureFoptProperty(primary, kLineStyleBooleans)->SetValue((before & ~kLine) | kUseLine);
}

}  // namespace doc97

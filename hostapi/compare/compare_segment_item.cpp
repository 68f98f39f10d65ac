/*
 * Represents one step between two path points as a leaf of the comparison. Equality allows a
 * tolerance at both ends, while the hash uses coordinates cut to tenths, so the two need not
 * agree: x values of 10.0 and 12.0 pass as the same but enter the hash as 100 and 120.
 */
#include "hostapi/compare/compare_segment_item.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"

namespace textedit::compare {
namespace {

constexpr float kSegmentTolerance = 2.1f;

// A coordinate in tenths, truncated toward zero and clamped to 32 bits.
int32_t Tenths(float value) {
  const double scaled = static_cast<double>(value) * 10.0;
  // Both tests are negated so that NaN fails the first and yields INT32_MIN; converting it, or a
  // value out of range, would be undefined. 12.37 gives 123 and -12.37 gives -123.
  if (!(scaled > -2147483648.0)) return INT32_MIN;
  if (!(scaled < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(scaled);
}

}  // namespace

CCompareSegmentItem::CCompareSegmentItem(const CComparePoint& start, const CComparePoint& end, uint32_t pageIndex,
                                         std::shared_ptr<CCompareState> state)
    : CCompareItem(pageIndex, std::move(state), PdfMatrix{}), start_(start), end_(end) {}

int32_t CCompareSegmentItem::GetKind() { return kPdfComparePathSegment; }

// QuadOfItem depends on this field order to recover the two ends.
PdfRect CCompareSegmentItem::GetBBox() { return {start_.x, end_.x, start_.y, end_.y}; }

bool CCompareSegmentItem::IsSame(CCompareItem* other) {
  if (!other || other->GetKind() != kPdfComparePathSegment) return false;
  auto* segment = static_cast<CCompareSegmentItem*>(other);
  // Start is compared with start and end with end, so a segment drawn backwards generally does not
  // match.
  return PointsNearlyEqual(start_, segment->start_, kSegmentTolerance) &&
         PointsNearlyEqual(end_, segment->end_, kSegmentTolerance);
}

uint32_t CCompareSegmentItem::ComputeHash() {
  // From (1, 2) to (3, 1) the tenths (10, 20) give 22 * 20 - 10 = 430, (30, 10) give 900 + 10 =
  // 910, and together 912 * 910 - 430 = 829490.
  const uint32_t first = PairHash(Tenths(start_.x), static_cast<uint32_t>(Tenths(start_.y)));
  const uint32_t second = PairHash(Tenths(end_.x), static_cast<uint32_t>(Tenths(end_.y)));
  return PairHash(static_cast<int32_t>(first), second);
}

// A segment has nothing below it, so success is an empty map and null means failure.
std::shared_ptr<CCompareChildren> CCompareSegmentItem::BuildChildren() {
  try {
    return std::make_shared<CCompareChildren>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CCompareSegmentItem* NewSegmentItem(const CComparePoint& start, const CComparePoint& end, uint32_t pageIndex,
                                    std::shared_ptr<CCompareState> state) {
  auto* item = new (std::nothrow) CCompareSegmentItem(start, end, pageIndex, std::move(state));
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare

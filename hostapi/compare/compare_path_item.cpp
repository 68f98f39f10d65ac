/*
 * Turns one vector path into the forms the comparison needs: a box, a list of child segments in
 * page space, and a hash backed by a sorted list of segment hashes. The children come first, built
 * from consecutive path points. The hash is made from the children's hashes, and computing it also
 * fills the sorted list that the similarity test searches. Equality ignores the hashes and goes
 * from cheap to costly: kind, box, segment count, then segment by segment.
 */
#include "hostapi/compare/compare_path_item.h"

#include <algorithm>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "hostapi/compare/compare_object_box.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/compare_segment_item.h"

namespace textedit::compare {
namespace {

constexpr float kPathBoxTolerance = 0.0005f;

// Null stands both for a missing map and for a map without segments, so callers count either as
// zero segments.
const CCompareItemList* SegmentsOf(const CCompareChildren* children) {
  if (!children) return nullptr;
  auto it = children->find(kPdfComparePathSegment);
  return it == children->end() ? nullptr : &it->second;
}

}  // namespace

CComparePathItem::CComparePathItem(CPdfiumPathObject* object, std::shared_ptr<CCompareState> state,
                                   uint32_t pageIndex, const PdfMatrix& matrix, IPdfUnknown* owner)
    : CCompareItem(pageIndex, std::move(state), matrix), object_(object), owner_(PdfRef<IPdfUnknown>::Share(owner)) {}

int32_t CComparePathItem::GetKind() { return kPdfComparePath; }

PdfRect CComparePathItem::GetBBox() {
  if (!hasBox_) {
    box_ = CompareObjectBox(*object_, GetMatrix());
    hasBox_ = true;
  }
  return box_;
}

std::shared_ptr<CCompareChildren> CComparePathItem::BuildChildren() {
  try {
    auto children = std::make_shared<CCompareChildren>();
    const CPdfiumPathData* data = object_->path.GetObject();
    // A single point makes no step, so the map stays empty. It is still non-null, because null is
    // kept for running out of memory. The test also keeps the size() - 1 below from wrapping
    // round.
    if (!data || data->GetPointCount() < 2) return children;
    const PdfMatrix& item = GetMatrix();
    // The object's own matrix is the left factor and the item's the right one. Matrix products do
    // not commute, so the operands must not be swapped.
    const CPdfiumMatrix m = object_->matrix * CPdfiumMatrix(item.a, item.b, item.c, item.d, item.e, item.f);
    const std::vector<CPdfiumPathPoint>& points = data->GetPoints();
    auto mapped = [&m](const CPdfiumPathPoint& point) {
      const CPdfiumPoint p = m.Transform(point.GetPoint());
      return CComparePoint{p.x, p.y, static_cast<int32_t>(point.flags)};
    };
    CCompareItemList& segments = (*children)[kPdfComparePathSegment];
    segments.reserve(points.size() - 1);
    CComparePoint previous = mapped(points[0]);
    // Each point ends one segment and starts the next, so four points give three segments. Points
    // of all types are joined alike; the type travels along in the flag, which IsSame of the
    // segment compares.
    for (size_t i = 1; i < points.size(); ++i) {
      const CComparePoint current = mapped(points[i]);
      PdfRef<CCompareItem> segment(NewSegmentItem(previous, current, GetPageIndex(), GetStatePtr()));
      if (segment) segments.push_back(std::move(segment));
      previous = current;
    }
    return children;
  } catch (const std::bad_alloc&) {
    // The half-filled map is gone with the exception, so callers get either a finished map or
    // null.
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

uint32_t CComparePathItem::ComputeHash() {
  const CCompareItemList* segments = SegmentsOf(GetChildren());
  const size_t count = segments ? segments->size() : 0;
  std::vector<uint32_t> signature;
  try {
    signature.reserve(count + 1);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return 0;
  }
  // The leading count gives even a path without segments something to hash: its signature is {1},
  // which stored low byte first as 1, 0, 0, 0 hashes to 1 << 21 = 2097152.
  signature.push_back(static_cast<uint32_t>(count + 1));
  for (size_t i = 0; i < count; ++i) signature.push_back((*segments)[i]->GetHash());
  const uint32_t hash = HashBytes(signature.data(), signature.size() * sizeof(uint32_t));
  // Sorting happens on a copy and after hashing, so the hash depends on segment order while the
  // sorted list does not. The copy starts one past the count, which could otherwise be mistaken
  // for a segment hash.
  sortedHashes_.assign(signature.begin() + 1, signature.end());
  std::sort(sortedHashes_.begin(), sortedHashes_.end());
  hasSignature_ = true;
  return hash;
}

const std::vector<uint32_t>& CComparePathItem::GetSortedSegmentHashes() {
  // The list has no builder of its own; it is a side effect of ComputeHash, so the hash is asked
  // for first.
  if (!hasSignature_) GetHash();
  return sortedHashes_;
}

// Segments are matched position by position, so the same outline begun at another point can fail.
// Two paths without any segments are the same as soon as their boxes agree.
bool CComparePathItem::IsSame(CCompareItem* other) {
  if (!other || other->GetKind() != kPdfComparePath) return false;
  if (!RectsNearlyEqual(GetBBox(), other->GetBBox(), kPathBoxTolerance)) return false;
  const CCompareItemList* mine = SegmentsOf(GetChildren());
  const CCompareItemList* theirs = SegmentsOf(other->GetChildren());
  const size_t count = mine ? mine->size() : 0;
  if (count != (theirs ? theirs->size() : 0)) return false;
  for (size_t i = 0; i < count; ++i)
    if (!(*mine)[i]->IsSame((*theirs)[i].Get())) return false;
  return true;
}

// One common hash is enough: {5, 9, 20} against {7, 9} misses on 7, hits on 9 and answers true. A
// path without segments is similar to nothing, not even to another such path.
bool CComparePathItem::IsSimilar(CCompareItem* other) {
  if (!other || other->GetKind() != kPdfComparePath) return false;
  auto* path = static_cast<CComparePathItem*>(other);
  const std::vector<uint32_t>& mine = GetSortedSegmentHashes();
  const std::vector<uint32_t>& theirs = path->GetSortedSegmentHashes();
  if (mine.empty() || theirs.empty()) return false;
  for (uint32_t hash : theirs)
    if (std::binary_search(mine.begin(), mine.end(), hash)) return true;
  return false;
}

CComparePathItem* NewPathItem(CPdfiumPathObject* object, std::shared_ptr<CCompareState> state, uint32_t pageIndex,
                              const PdfMatrix& matrix, IPdfUnknown* owner) {
  // A null object leaves the last error untouched; only a failed allocation sets it.
  if (!object) return nullptr;
  auto* item = new (std::nothrow) CComparePathItem(object, std::move(state), pageIndex, matrix, owner);
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare

/*
 * Records one difference as a pair of items, where a missing side marks an insert or a delete.
 * Kind, quads and page indices are derived on request from the two references, and details come
 * from handing the same pair to the sequence diff.
 */
#include "hostapi/compare/compare_result.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/compare/compare_state.h"
#include "hostapi/compare/item_sequence_diff.h"

namespace textedit::compare {

CCompareResult::CCompareResult(CCompareItem* oldItem, CCompareItem* newItem)
    : old_(PdfRef<CCompareItem>::Share(oldItem)), new_(PdfRef<CCompareItem>::Share(newItem)) {}

CCompareResult* NewCompareResult(CCompareItem* oldItem, CCompareItem* newItem) {
  // At least one side must exist, because GetContentKind uses the new item unchecked when there is
  // no old one.
  if (!oldItem && !newItem) return nullptr;
  auto* result = new (std::nothrow) CCompareResult(oldItem, newItem);
  if (!result) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return result;
}

PdfQuad QuadOfItem(CCompareItem* item) {
  PdfQuad quad{};
  if (!item) return quad;
  const PdfRect box = item->GetBBox();
  // A segment's box holds its ends unsorted, and the four usual corners would span a rectangle
  // round a slanted line. Doubling each end collapses the quad onto the line: (10, 20) to (4, 30)
  // gives (10, 20) twice, then (4, 30) twice.
  if (item->GetKind() == kPdfComparePathSegment) {
    quad.points[0] = {box.left, box.bottom};
    quad.points[1] = {box.left, box.bottom};
    quad.points[2] = {box.right, box.top};
    quad.points[3] = {box.right, box.top};
    return quad;
  }
  quad.points[0] = {box.left, box.bottom};
  quad.points[1] = {box.left, box.top};
  quad.points[2] = {box.right, box.top};
  quad.points[3] = {box.right, box.bottom};
  return quad;
}

int32_t CCompareResult::GetKind() {
  if (!new_) return kPdfCompareDelete;
  if (!old_) return kPdfCompareInsert;
  return kPdfCompareModify;
}

int32_t CCompareResult::GetContentKind() { return old_ ? old_->GetKind() : new_->GetKind(); }

PdfQuad CCompareResult::GetOldQuad() { return QuadOfItem(old_.Get()); }
PdfQuad CCompareResult::GetNewQuad() { return QuadOfItem(new_.Get()); }

// OrderCompareResults relies on -1 for a missing side to recognise inserts.
int32_t CCompareResult::GetOldPageIndex() { return old_ ? static_cast<int32_t>(old_->GetPageIndex()) : -1; }
int32_t CCompareResult::GetNewPageIndex() { return new_ ? static_cast<int32_t>(new_->GetPageIndex()) : -1; }

IPdfCompareResults* CCompareResult::CompareDetails(IPdfProgress* progress) {
  // Only a modify has two items to compare further; for inserts and deletes null means that there
  // are no details.
  if (!old_ || !new_) return nullptr;
  const std::shared_ptr<CCompareState>& state = old_->GetStatePtr();
  if (!state) return nullptr;
  const int32_t kind = old_->GetKind();
  if (kind == kPdfCompareImage && state->IsSkipImageDetails()) return nullptr;
  if (kind == kPdfComparePath && state->IsSkipPathDetails()) return nullptr;
  return DiffItemSequences(old_.Get(), new_.Get(), progress, state);
}

}  // namespace textedit::compare

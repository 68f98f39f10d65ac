/*
 * Folds several changed text items into one item whose box encloses them all. The factory computes
 * the union up front and the group stores only that box, not its members.
 */
#include "hostapi/compare/run_group_item.h"

#include <algorithm>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"

namespace textedit::compare {

CRunGroupItem::CRunGroupItem(uint32_t pageIndex, std::shared_ptr<CCompareState> state, const PdfRect& bounds)
    : CCompareItem(pageIndex, std::move(state), PdfMatrix{}), bounds_(bounds) {}

// The same kind as a single text run, so the kind alone can't tell the two apart;
// CTextRunItem::IsSame relies on a cast for that.
int32_t CRunGroupItem::GetKind() { return kPdfCompareTextRun; }

std::shared_ptr<CCompareChildren> CRunGroupItem::BuildChildren() {
  try {
    // A group has no children of its own: an empty map says so, while null means that memory ran
    // out.
    return std::make_shared<CCompareChildren>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CRunGroupItem* NewRunGroupItem(CCompareItem* const* items, size_t count, std::shared_ptr<CCompareState> state) {
  if (!items || count == 0) return nullptr;
  // Seeded from the first item because a zero rectangle would pull the origin into the union:
  // lefts of 10 and 30 must give 10, not 0.
  PdfRect bounds = items[0]->GetBBox();
  for (size_t i = 1; i < count; ++i) {
    const PdfRect box = items[i]->GetBBox();
    bounds.left = std::min(bounds.left, box.left);
    bounds.bottom = std::min(bounds.bottom, box.bottom);
    bounds.right = std::max(bounds.right, box.right);
    bounds.top = std::max(bounds.top, box.top);
  }
  auto* group = new (std::nothrow) CRunGroupItem(items[0]->GetPageIndex(), std::move(state), bounds);
  if (!group) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return group;
}

}  // namespace textedit::compare

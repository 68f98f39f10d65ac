/*
 * Takes a comparison request from argument checks to a result collection. The factory creates the
 * object with one comparison state; each run builds an item per document through the maker,
 * confirms that the requested pages are there, reloads the state and hands both items to the
 * sequence difference. The items are given the same state object that is refilled after they are
 * built, so they see the new run's settings while they are compared.
 */
#include "hostapi/compare/pdf_document_compare.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/compare/compare_markup_writer.h"
#include "hostapi/compare/item_sequence_diff.h"

using textedit::compare::CCompareChildren;
using textedit::compare::CCompareItem;
using textedit::compare::CCompareState;

namespace {

// Zero also stands for an item without children or without a page entry. Compare refuses empty
// page lists, so zero can't equal a requested count and ends the run there.
uint64_t PageCount(CCompareItem* documentItem) {
  const CCompareChildren* children = documentItem->GetChildren();
  if (!children) return 0;
  auto it = children->find(kPdfComparePage);
  return it == children->end() ? 0 : it->second.size();
}

}  // namespace

IPdfDocumentCompare* NewDocumentCompare(CPdfDocumentCompare::DocumentItemMaker maker) {
  try {
    auto state = std::make_shared<CCompareState>();
    state->SetMarkup(std::make_shared<textedit::compare::CCompareMarkupWriter>());
    auto* compare = new CPdfDocumentCompare(std::move(state), maker);
    return compare;
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

IPdfCompareResults* CPdfDocumentCompare::Compare(IPdfDocument* first, const uint32_t* firstPages, uint64_t firstCount,
                                                 IPdfDocument* second, const uint32_t* secondPages,
                                                 uint64_t secondCount, IPdfStream* output,
                                                 IPdfCompareOptions* options, IPdfProgress* progress) {
  if (!first || !firstPages || firstCount == 0 || !second || !secondPages || secondCount == 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // Tested after the arguments, so a bad argument is reported as such even when there is no maker.
  if (!maker_) {
    SetPdfLastError(PdfErrorCode::kNotImplemented);
    return nullptr;
  }
  try {
    PdfRef<CCompareItem> oldItem(maker_(first, firstPages, firstCount, state_));
    if (!oldItem) return nullptr;
    PdfRef<CCompareItem> newItem(maker_(second, secondPages, secondCount, state_));
    if (!newItem) return nullptr;
    // Each listed page must have become a child: with 3 pages requested and 2 present, 2 != 3
    // stops the run before the state is reset for it.
    if (PageCount(oldItem.Get()) != firstCount || PageCount(newItem.Get()) != secondCount) {
      SetPdfLastError(PdfErrorCode::kInvalidArgument);
      return nullptr;
    }
    // The previous run's output document reaches its stream here; a failed
    // save cannot be reported to the host at this point.
    state_->Reset();
    state_->SetFirstDocument(first);
    state_->SetSecondDocument(second);
    state_->SetFirstPageList(firstPages, firstCount);
    state_->SetSecondPageList(secondPages, secondCount);
    state_->SetOutputStream(output);
    state_->SetCompareOptions(options);
    return textedit::compare::DiffItemSequences(oldItem.Get(), newItem.Get(), progress, state_);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

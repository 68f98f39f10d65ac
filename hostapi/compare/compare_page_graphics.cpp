/*
 * Turns one path or image object into a comparison item and appends it to the list for its kind,
 * provided the run compares that kind.
 */
#include "hostapi/compare/compare_page_graphics.h"

#include "api/public/pdf_document_compare.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "hostapi/compare/compare_image_item.h"
#include "hostapi/compare/compare_path_item.h"
#include "hostapi/compare/compare_state.h"

namespace textedit::compare {

void CollectGraphicsCompareItem(CPdfiumPageObject* object, const PdfMatrix& matrix, uint32_t pageIndex,
                                const std::shared_ptr<CCompareState>& state, CCompareChildren* children,
                                IPdfUnknown* owner) {
  if (!object || !state || !children) return;
  if (CPdfiumPathObject* path = object->AsPath()) {
    // The option is tested before the item is made, so a kind that is switched off costs no work
    // and gets no list from the append below.
    if (!state->IsComparePaths()) return;
    PdfRef<CCompareItem> item(NewPathItem(path, state, pageIndex, matrix, owner));
    // An item that could not be made is dropped here, so no null entry reaches the list.
    if (item) (*children)[kPdfComparePath].push_back(std::move(item));
    return;
  }
  if (CPdfiumImageObject* image = object->AsImage()) {
    if (!state->IsCompareImages()) return;
    PdfRef<CCompareItem> item(NewImageItem(image, state, pageIndex, matrix, owner));
    if (item) (*children)[kPdfCompareImage].push_back(std::move(item));
  }
}

}  // namespace textedit::compare

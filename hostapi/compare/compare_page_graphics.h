#pragma once

// The path and image items of a compared page. The page item's walk of its
// content calls CollectGraphicsCompareItem for every path and image object
// of the page and of the form XObjects drawn on it.

#include <cstdint>
#include <memory>

#include "api/public/pdf_geometry.h"
#include "hostapi/compare/compare_item.h"

class CPdfiumPageObject;

namespace textedit::compare {

// Adds the comparison item of one path object (platform kind 2) or image
// object (platform kind 3) of a compared page to `children`, the page
// item's children map being built:
// - a path item (kind 9) appended to the key-9 list when the state's
//   IsComparePaths is set;
// - an image item (kind 11) appended to the key-11 list when the state's
//   IsCompareImages is set.
// `matrix` maps the object list's coordinates to page space (the page
// matrix, with the matrices of the forms the object lies in applied
// first); `pageIndex` is the page item's page index; the new item shares
// `state`. The lists already exist in `children` when their option is set.
// The object stays borrowed; `owner` (the page, may be null) is held by the
// item so that the object outlives it in records that outlive the page
// item. Any other object kind, or an item that cannot be made
// (0x8007000e), adds nothing.
void CollectGraphicsCompareItem(CPdfiumPageObject* object, const PdfMatrix& matrix, uint32_t pageIndex,
                                const std::shared_ptr<CCompareState>& state, CCompareChildren* children,
                                IPdfUnknown* owner = nullptr);

}  // namespace textedit::compare

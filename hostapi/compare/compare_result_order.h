#pragma once

// OrderCompareResults: puts the records of one level into reading order.
// Page records follow the documents: deletes and modifies by old page,
// each insert just before the first later page of the new document that
// is modified or unchanged. Other records go line by line from the top of
// the page and from left to right within a line.

#include "hostapi/compare/compare_item.h"
#include "hostapi/compare/compare_result_list.h"

namespace textedit::compare {

// The children maps are those of the two items compared; their page lists
// (kind 1) give the unchanged pages that anchor the inserts.
void OrderCompareResults(CCompareResultList* results, const CCompareChildren* oldChildren,
                         const CCompareChildren* newChildren);

}  // namespace textedit::compare

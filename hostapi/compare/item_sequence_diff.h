#pragma once

// The sequence difference of comparison items: two items' children are
// compared kind by kind, ordered lists with a minimal edit script (Myers'
// difference with the linear-space middle snake, then the boundary shift of
// GNU diff) first under exact equality and then, inside each changed
// stretch, under similarity; paths and images are matched regardless of
// order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "hostapi/compare/compare_item.h"
#include "hostapi/compare/compare_result_list.h"

namespace textedit::compare {

class CCompareState;

// Which comparator a sequence difference uses.
enum class CDiffLevel { kExact, kSimilar };

// The differences inside two items as an ordered collection with one
// reference for the caller; null when nothing differs. Writes the markup
// when the state has an output stream and a markup writer.
IPdfCompareResults* DiffItemSequences(CCompareItem* oldItem, CCompareItem* newItem, IPdfProgress* progress,
                                      const std::shared_ptr<CCompareState>& state);

// Appends the records of one sequence difference of X against Y. Answers
// false when the host asked to stop (nothing is then appended).
bool DiffItemRange(CCompareItem* const* x, size_t n, CCompareItem* const* y, size_t m, CCompareResultList* results,
                   CDiffLevel level, const std::shared_ptr<CCompareState>& state);

// The minimal edit script alone, after the boundary shift: one flag per item
// of each side (1: deleted from X, inserted into Y). False when the host
// asked to stop.
bool DiffItemFlags(CCompareItem* const* x, size_t n, CCompareItem* const* y, size_t m, CDiffLevel level,
                   CCompareState* state, std::vector<uint8_t>* xFlags, std::vector<uint8_t>* yFlags);

}  // namespace textedit::compare

#pragma once

// CCompareMarkupWriter: the side-by-side output document of a comparison
// and its markup. At the page level it writes the compared pages of both
// documents into the output stream through the combiner, then arranges the
// output document in pairs (page 2k an old page or a blank, page 2k + 1 its
// new counterpart or a blank) and registers the output pages of the changed
// pages. Every difference is marked on the output pages with a Highlight
// (a Line for a path segment) whose contents name its kind: "insert" in
// blue on the new side, "delete" in red on the old side, "modify" in green
// on both. The state saves the output document when it is reset.

#include "hostapi/compare/compare_markup.h"

class IPdfCompareResult;

namespace textedit::compare {

// Which document of a comparison a mark goes on.
enum class CCompareSide {
  kNew = 0,
  kOld = 1,
};

class CCompareMarkupWriter final : public ICompareMarkup {
 public:
  void BuildComparisonOutput(CCompareResultList* results, CCompareState* state) override;
  void WriteModifiedPair(CCompareItem* oldItem, CCompareItem* newItem, CCompareState* state) override;

  // Marks one record on one side: nothing for an insert on the old side, a
  // delete on the new side, or a page that no output page shows.
  static void WriteCompareResults(CCompareState* state, IPdfCompareResult* record, CCompareSide side);

 private:
  // Writes the combined pages and arranges them in pairs; false when the
  // output document cannot be made.
  static bool BuildSideBySide(CCompareResultList* results, CCompareState* state);
};

}  // namespace textedit::compare

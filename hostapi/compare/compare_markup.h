#pragma once

// ICompareMarkup: the writer of the side-by-side output document and its
// markup annotations, called by the sequence difference when the run has
// an output stream.

namespace textedit::compare {

class CCompareItem;
class CCompareResultList;
class CCompareState;

class ICompareMarkup {
 public:
  virtual ~ICompareMarkup() = default;
  // Builds the output pages the records need and marks their inserts and
  // deletes.
  virtual void BuildComparisonOutput(CCompareResultList* results, CCompareState* state) = 0;
  // Marks two items as one modified pair on both sides.
  virtual void WriteModifiedPair(CCompareItem* oldItem, CCompareItem* newItem, CCompareState* state) = 0;
};

}  // namespace textedit::compare

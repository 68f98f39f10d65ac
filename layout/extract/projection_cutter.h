#pragma once

// CProjectionCutter: cut positions along one axis of a block of items
// (text lines): candidates at the items' edges and between neighbours,
// their text coverage, and the candidates in strict valleys of it, framed
// by the smallest and the largest candidate. Rectangles are mapped
// through the cutter's matrix first.

#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"

class CPageElement;

class CProjectionCutter {
 public:
  void Init(const CPdfiumMatrix& matrix) { matrix_ = matrix; }

  // Row cuts (along y) of text lines (CTextLine items; coverage counts
  // their words' characters, valleys below 100 characters). The list is
  // sorted in place; empty entries are skipped. Appends nothing for an
  // empty list, else at least two ascending positions.
  void FindRowCuts(std::vector<CPageElement*>& items, std::vector<float>* cuts) const;
  // Column cuts (along x); coverage counts items, valleys below 5.
  void FindColumnCuts(std::vector<CPageElement*>& items, std::vector<float>* cuts) const;

 private:
  void FindCuts(std::vector<CPageElement*>& items, bool rows, std::vector<float>* cuts) const;

  CPdfiumMatrix matrix_;
};

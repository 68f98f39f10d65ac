#pragma once

// CElementGrouper: moves the text that lies in the cells of a page's
// table grids into the cells' own text frames. Pieces of the text tree
// inside one cell move whole; paragraphs spanning cells are split line by
// line and word by word; what still overlaps a table afterwards becomes
// floating lines of its frame, and a frame whose text all went into cells
// leaves the page. Comparisons are made in device space.

#include <map>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CTableCell;
class CTextBand;
class CTextColumn;
class CTextFrame;
class CTextParagraph;

class CElementGrouper {
 public:
  explicit CElementGrouper(CLayoutPage* page) : page_(page) {}

  // The whole pass; nothing without table grids.
  void Run();

  // Steps, for tests. Answers: 0 the item went (into cells) and is to be
  // removed, 1 kept and changed, 2 kept as it was.
  struct CellBand {
    float top = 0;
    std::vector<CTableCell*> cells;
  };
  using BandSelection = std::vector<const CellBand*>;

  void CollectCellBands();
  int DistributeFrame(CTextFrame& frame);
  int DistributeTextBand(CTextBand& band, CTextFrame& frame, const BandSelection& bands);
  int DistributeTextColumn(std::unique_ptr<CTextColumn>& column, CTextFrame& frame, const BandSelection& bands);
  int DistributeTextParagraph(std::unique_ptr<CTextParagraph>& paragraph, CTextFrame& frame,
                              const std::vector<CTableCell*>& cells);
  // The cell frame's band that lies level with device rectangle `r`, a
  // new one at its end when none does.
  CTextBand* FindCellBand(CTextFrame& cellFrame, const CPdfiumRect& r);
  const CPdfiumRect& GetCellRect(CTableCell* cell);
  BandSelection SelectBands(const CPdfiumRect& r) const;
  std::vector<CTableCell*> SelectCells(const CPdfiumRect& r, const std::vector<CTableCell*>& cells);
  std::vector<CTableCell*> CellsOf(const BandSelection& bands) const;

  const std::map<float, CellBand>& GetCellBands() const { return cellBands_; }

 private:
  CTextFrame* CellFrame(CTableCell* cell, const CTextFrame& model);

  CLayoutPage* page_;
  // Cells by their device bottom edge; a band keeps the top of the cell
  // that made it.
  std::map<float, CellBand> cellBands_;
  std::map<CTableCell*, CPdfiumRect> cellRects_;
};

// Splits column `column` around rectangle `g` (page space): paragraphs
// meeting g stay, those before the first one that meets it go to
// *before, those after it to *after; the three get their bounds and the
// largest order number of their paragraphs.
void SplitAroundRect(CTextColumn& column, const CPdfiumRect& g, std::unique_ptr<CTextColumn>* before,
                     std::unique_ptr<CTextColumn>* after);

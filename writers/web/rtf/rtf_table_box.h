#pragma once

// CRtfTableBox: a detected table as an RTF table inside a text box
// (shapeType 202) that covers it, 3 points wider and taller. Rows go from
// the top of the displayed page down; a cell spanning rows is merged
// vertically ("\clvmgf", "\clvmrg"), one spanning columns is one cell;
// every side has a single border in its colour, and the cell's text is
// written line by line with the body flow's paragraph writer.

#include "writers/web/rtf/rtf_shape.h"
#include "writers/web/rtf/rtf_tables.h"

class CLayoutPage;
class CTableCell;
class CTableGrid;

class CRtfTableBox final : public CRtfShape {
 public:
  explicit CRtfTableBox(CRtfRandom& random) : CRtfShape(3, random) {}
  void WriteProperties(const CRtfElement&) override {}
  void Build(const CRtfElement*) override {}
  // The box's properties.
  void WriteBoxProperties(const CTableGrid& grid);

  // The whole table shape: box, properties, rows and cells.
  void WriteTable(const CTableGrid& grid, const CLayoutPage& page, RtfFontTable* fonts, RtfColorTable* colors);

 private:
  struct CellRecord {
    const CTableCell* cell = nullptr;
    bool mergeFirst = false;
    bool mergeContinued = false;
    // Device rectangle.
    float left = 0, right = 0, top = 0, bottom = 0;
    RtfColor topColor{}, leftColor{}, rightColor{}, bottomColor{};
  };
  struct Row {
    int32_t gridRow = 0;
    std::vector<CellRecord> cells;
  };

  // The rows from the top; empty when a position of some row has no cell.
  std::vector<Row> BuildTableRows(const CTableGrid& grid, const CLayoutPage& page) const;
  void WriteTableRows(const CTableGrid& grid, const CLayoutPage& page, RtfFontTable* fonts, RtfColorTable* colors);
  void WriteCellText(const CellRecord& record, const CLayoutPage& page, RtfFontTable* fonts, RtfColorTable* colors);
};

// Writes `grid` as the table box `box` (its whole text).
void WriteTableShape(CRtfTableBox* box, const CTableGrid& grid, const CLayoutPage& page, RtfFontTable* fonts,
                     RtfColorTable* colors);
// Where the table stands in the drawing order: where its text comes, the
// largest order of its cells' frames, above the drawings (fills,
// backgrounds) drawn before it.
uint64_t RtfTableOrder(const CTableGrid& grid);

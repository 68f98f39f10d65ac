#pragma once

// Sheet row export: one writer row per grid row with its index, spans
// and height, and one writer cell per grid cell (256 at most), filled by
// a sheet cell exporter.

#include <cstdint>
#include <memory>
#include <vector>

class CLayoutPage;
class CSheetGrid;
class ICellStyleRegistry;
class ISheetRow;
struct CSheetCell;

class CSheetRowExporter {
 public:
  // Over the writer's row and the page; the grid is the page's.
  CSheetRowExporter(std::shared_ptr<ISheetRow> row, CLayoutPage* page);

  // Writes sheet row `rowIndex` (from 0; in mode 1 the row offset is
  // included) from the grid cells of its grid row.
  void ExportRow(uint64_t rowIndex, const std::vector<CSheetCell>& cells);

  std::shared_ptr<ICellStyleRegistry> styleTable;
  uint32_t mode = 0;
  int32_t rowOffset = 0;
  // Rows below every anchored object get 6 points per extra text block.
  uint8_t extraHeight = 0;

 private:
  std::shared_ptr<ISheetRow> row_;
  CLayoutPage* page_;
  CSheetGrid* grid_;
};

#pragma once

// CDocTable: a table of a Word 97 page. Its rows and cells are built in
// stories of their own (every cell a paragraph ending with the cell mark,
// every row a row-end paragraph carrying the row's table sprms); Finish
// appends them to the main text, followed by an empty paragraph, or drops
// the table when fewer than 5 % of its cells hold text. A table made by
// the page builder stands in a text box of its own at its place on the
// page, in front of the text (positioned by table sprms it pushed the
// page's lines, whose flow keeps the table's room already, below itself
// and spilled the page); one inside a column is indented by its offset
// from the column.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/stored_placement.h"
#include "layout/export/table_targets.h"

namespace doc97 {

class CDocLayoutPage;
class CDocTableRow;
class CDocTextLineBox;
class CWordFile;
class WordDocumentProperties;

class CDocTable final : public CStoredPlacement<ITableTarget>, public std::enable_shared_from_this<CDocTable> {
 public:
  CDocTable(const std::shared_ptr<CWordFile>& file, bool inColumn, bool afterTable)
      : file_(file), inColumn_(inColumn), afterTable_(afterTable) {}
  // A page-level table: Finish puts it into a text box that its bounds
  // place and size (made then, so that the box's anchor follows the text
  // written so far).
  explicit CDocTable(const std::shared_ptr<CWordFile>& file);
  ~CDocTable() override = default;

  // The main text ends with a table's row end and the paragraph that
  // closes the table: the paragraph run in front of the last is a row end.
  static bool EndsWithTable(const WordDocumentProperties& story);

  // Slot 0: stored; for a page-level table, its text box's rectangle.
  // Slots 1 to 3: stored (CStoredPlacement).
  // Slot 4: the offsets from the column; x1 is the indent of a table in a
  // column.
  void SetRelativeBounds(const LayoutRect& offsets) override { box_ = offsets; }
  LayoutRect GetRelativeBounds() override { return box_; }
  // Slots 6, 7: once both are set, the rows are built (bounds and offsets
  // must come first).
  void SetRowCount(int64_t rows) override;
  void SetColumnCount(int64_t columns) override;
  // Slot 8: ignored; the rows carry their heights.
  void SetRowHeights(const std::vector<int32_t>&) override {}
  // Slot 9: the grid's column widths, which the rows' cells take (a cell's
  // own rectangle covers its whole span, and an empty grid position has
  // none).
  void SetColumnWidths(const std::vector<int32_t>& widths) override { columnWidths_ = widths; }
  const std::vector<int32_t>& GetColumnWidths() const { return columnWidths_; }
  // Slot 10: the next row; empty after the last.
  std::shared_ptr<ITableRowTarget> NewRow() override;
  // Slot 11.
  void Finish() override;

  std::shared_ptr<CWordFile> GetFile() const { return file_.lock(); }
  // The table starts `page`'s flow: Finish lowers the page's written top
  // margin by half its first row's thickest top border.
  void StartPageFlow(const std::shared_ptr<CDocLayoutPage>& page) { flowPage_ = page; }
  bool InColumn() const { return inColumn_; }
  // The rows and the closing paragraph go to the text-box story.
  bool InTextBox() const { return inTextBox_; }
  int64_t GetColumnCount() const { return columnCount_; }
  const std::vector<std::shared_ptr<CDocTableRow>>& GetRows() const { return rows_; }

 private:
  void BuildRows();

  std::weak_ptr<CWordFile> file_;
  std::weak_ptr<CDocLayoutPage> flowPage_;
  std::shared_ptr<CDocTextLineBox> textBox_;
  std::vector<std::shared_ptr<CDocTableRow>> rows_;
  std::vector<int32_t> columnWidths_;
  LayoutRect box_;
  int64_t rowCount_ = 0;
  int64_t columnCount_ = 0;
  bool inColumn_ = false;
  size_t nextRow_ = 0;
  bool afterTable_ = false;
  bool inTextBox_ = false;
};

}  // namespace doc97

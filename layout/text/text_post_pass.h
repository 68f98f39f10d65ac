#pragma once

// CTextPostPass: the late pass over the page's text. The text of every
// table cell, which element grouping moved into the cell's own frame in
// pieces of the page's running-text tree, is laid out again: the frame's
// lines are taken out, pieces of one visual line joined, lines lying on
// top of other lines set aside, and the lines regrouped into paragraphs
// by a line-break test. Then every frame of the page is pruned of words
// without area and of empty containers.

#include <list>
#include <memory>

#include "layout/model/text_column.h"
#include "layout/model/text_line.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CTableCell;
class CTextFrame;

class CTextPostPass {
 public:
  // Rebuilds the frames of all cells of all tables of the page, then
  // prunes every top-level frame. False for a null page.
  bool Run(CLayoutPage* page);
};

// One text line taken out of a cell frame while the frame is rebuilt.
struct CellLineRecord {
  // The line (owned until it goes to a new paragraph).
  std::unique_ptr<CTextLine> line;
  // The frame's rotation matrix.
  CPdfiumMatrix matrix;
  // The line's rectangle in the frame's upright space.
  CPdfiumRect rect;
  // The ordinal of the paragraph that held the line, across the frame.
  int32_t paragraphIndex = 0;
};

using CellLineRecordList = std::list<std::shared_ptr<CellLineRecord>>;

// Rebuilds one cell's frame (nothing without one): its lines sorted into
// reading order (same line within 0.4 of the smaller height by left edge,
// else by upper edge), pieces of one line joined, the smaller of two
// lines overlapping by more than half set aside, and both lists grouped
// into paragraphs: the main lines as the frame's one band of one column,
// the set-aside lines as a further floating line.
void RebuildCellFrame(const CLayoutPage& page, CTableCell* cell);
// The same on a frame.
void RebuildCellFrame(const CLayoutPage& page, CTextFrame* frame);

// The order of the records: x before y when they are on one line (their
// upper edges within 0.4 of the smaller height) and x is left of y, or
// when they are not and x is above y. A null record never comes first.
bool LineRecordLess(const std::shared_ptr<CellLineRecord>& x, const std::shared_ptr<CellLineRecord>& y);

// The records' lines in paragraphs, per index of the paragraph they came
// from: a line starts a new paragraph when its first word would have
// fitted behind the line above. Null for an empty list; the list is
// emptied.
std::unique_ptr<CTextColumn> GroupLinesIntoParagraphs(CellLineRecordList* records);

#pragma once

// The markup of one detected table for the HTML page builder: a "table"
// whose rows (from the top of the displayed page) and cells follow the
// grid, with row and column spans, filler cells for gaps, and the cells'
// text positioned from the table's top-left corner; in inline mode a
// plain table without sizes. The cells' fills are boxes of their own, so
// that the page's pictures paint over them as the source paints its
// drawings over a cell's background.

#include <string>

#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CTableGrid;

void HtmlTable(std::wstring& out, const HtmlPageOptions& options, const CTableGrid& table, const CLayoutPage& page);

// One positioned box per cell with a fill (its colour, and its opacity
// when not opaque), at the cell's place on the page, class "fill"; nothing
// in inline mode or for a table that a page picture holds (the picture
// shows the fills).
void HtmlTableFills(std::wstring& out, const HtmlPageOptions& options, const CTableGrid& table,
                    const CLayoutPage& page);

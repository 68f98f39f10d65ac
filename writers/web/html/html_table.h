#pragma once

// The markup of one detected table for the HTML page builder: a "table"
// whose rows (from the top of the displayed page) and cells follow the
// grid, with row and column spans, filler cells for gaps, and the cells'
// text positioned from the table's top-left corner; in inline mode a
// plain table without sizes.

#include <string>

#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CTableGrid;

void HtmlTable(std::wstring& out, const HtmlPageOptions& options, const CTableGrid& table, const CLayoutPage& page);

#pragma once

// Tables of aligned text: rows of the page's raw lines that stand in
// the same columns, with or without rules between the rows and none
// between the columns. A run of at least 3 rows whose lines fall into at
// least 3 columns, every row with text in 2 of them or more, each column
// aligned at its left, right or centre, and the lines of one size, is a
// table. Columns of running text at either side (lines of 4 words or
// more) are not part of it. Horizontal rules just above, between or just
// below the rows become the table's row edges. The lines stay in their
// frames; the grouping stage hands them to the cells.

#include <vector>

#include "layout/table/stream/text_table_plan.h"

class CLayoutPage;

// Reads the page's free raw lines into tables; returns how many it made.
int FindAlignedTextTables(CLayoutPage& page);

// The tables FindAlignedTextTables would make on the page, as plans
// (device space, no cells), the page unchanged.
std::vector<CTextTablePlan> PlanAlignedTextTables(const CLayoutPage& page);

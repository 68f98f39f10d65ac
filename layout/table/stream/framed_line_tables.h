#pragma once

// Tables of framed lines: the ruled-table stage gives a line that a box
// frames alone the box's rectangle, border and fill. Boxes that abut one
// another side to side and top to bottom are the cells of one table: a
// grid of at least 2 rows and 2 columns, or one row of at least 3 boxes.
// Each box becomes a cell with its fill and border, and its line the
// cell's text.

class CLayoutPage;

// Reads the page's framed lines into tables; returns how many it made.
int FindFramedLineTables(CLayoutPage& page);

#pragma once

// The text-table stage: tables the grid analysis of capture cannot see,
// read from the page's text after the ruled-table stage: grids of boxes
// that each frame one line (framed_line_tables.h), then rows of text in
// aligned columns with or without rules between the rows
// (aligned_text_tables.h). The tables join the page's table grids, over
// grids of their own that the page owns; the grouping stage then gives
// each cell the text inside it.

class CLayoutPage;

// Runs the stage on the page in place; returns how many tables it added.
// A page without frames, or whose device axes are turned against the
// page's, is not changed.
int DetectTextTables(CLayoutPage& page);

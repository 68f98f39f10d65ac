#pragma once

// The three steps that turn one group of crossing rulings in a new
// CPageGrid into a table: the frame check, edge building and cell
// building. Merged cells come from ruling lines missing inside the frame.

#include "layout/table/grid/grid_cell.h"

class CPageGrid;

// Decides whether the grid's outer lines form a frame: closed (the four
// corners meet; kFrameClosed is set), or, unless `closedOnly`, open at the
// left or right where the outer horizontal lines reach past the outer
// verticals (the sides are recorded in openSides and openLimits). Fails
// when an inner line sticks out of the frame.
bool CheckGridFrame(CPageGrid& grid, bool closedOnly);
// Groups the lines into row and column edges (plus an edge on each open
// side) and records where each line rules the edge; lines covering no
// cell go to the dropped lists. Fails with fewer than 2 edges either way.
bool BuildGridEdges(CPageGrid& grid);
// Builds the cells of a plain grid (CPageGrid::BuildCells): from the top
// row down, each position not yet covered opens a cell reaching down to
// the next ruled row edge and right to the next ruled column edge; a cell
// whose outline misses too many rulings covers its area with -2.
bool BuildPlainCells(CPageGrid& grid);
// Counts the cell's sides on the grid's outline that have no ruling and
// fails once the count would pass `limit`; a closed frame passes all.
bool IsCellFrameAcceptable(const CPageGrid& grid, const CGridCell& cell, int limit);

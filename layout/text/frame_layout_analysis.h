#pragma once

// The reading structure of one frame, found on its layout tree: lines
// that the text page builder cut apart are put back together (list labels
// and their text, dot-leader entries), the frame is sliced into bands of
// overlapping lines, every band is split into columns at its white space,
// bands whose columns line up are merged, lines that overlap inside a
// column are set aside, and every column is cut into paragraphs. All
// geometry is in the frame's layout space.

#include "layout/text/row_gaps.h"

class CLayoutGroup;
class CLayoutPage;

// Modes of GroupOverlappingChildren.
inline constexpr int kGroupRows = 0;
inline constexpr int kGroupColumns = 1;

// On a root of line nodes: neighbours (by upper edge) on one baseline
// whose sequence numbers continue form runs; in a run a list-label line
// takes the children of the line after it (its own sequence numbers
// stay), and a run with a dot leader (five full stops) becomes its first
// line, with the no-merge flag set. The root's rectangle is refreshed.
void RejoinSplitLines(CLayoutGroup* root);

// Groups the node's children into rows (children whose vertical extents
// overlap, kind kLayoutRow, the node becoming a stack) or columns
// (horizontal extents overlap, kind kLayoutStack, the node becoming a
// row). Touching edges start a new group. Nothing without children.
void GroupOverlappingChildren(CLayoutGroup* node, int mode);

// For each band of a stack of bands: a separator group when it lies far
// below the band before it; the band's columns; inside each column,
// vertically overlapping lines are merged when they share a line, else
// the narrower one moves to `collector` (lines whose words are drawn over
// each other, a word covering 0.3 of the narrower one's width, never share
// one, unless they are pieces drawn together, AreOverlappingPieces, or one
// holds the other's text, and neither is a stretched mark over the other's
// letters, IsStretchedMark); duplicates are removed; then one
// group with the band and its gaps between the page box's edges.
void AnalyzeBandColumns(CLayoutGroup* root, CRowGroupList* groups, CLayoutGroup* collector, const CLayoutPage& page);

// Merges neighbouring groups whose gaps line up (IntersectGaps): in the
// strict pass only groups with as many gaps and first-column edges within
// 2, in the loose pass gap counts differing by at most 2, where a group
// of one column above one of more columns leaves that one's gaps between
// columns at least half white (a title that runs across most of the
// gutter of a row of two columns below it stays a band of its own).
void MergeBandGroups(CRowGroupList* groups, bool strict);

// A band of one group of its own that lies inside one column of the
// group before or after it (two columns or more), and whose columns do not
// stand level as table cells do (the pieces of a displayed formula),
// becomes one column: its lines are settled as in AnalyzeBandColumns
// (pieces of one line merged, the narrower of overlapping lines moved to
// `collector`), and its gaps are the page box's edges to it, so that the
// loose merge can take it into the column it stands in. True when some
// band became one column.
bool JoinColumnInsets(CRowGroupList* groups, CLayoutGroup* collector, const CLayoutPage& page);

// Rebuilds the root from the groups: one group becomes the root itself (a
// stack of lines for one column, else a row of columns); several become
// one band each (a row holding a stack, or a row of columns) under a
// stack root. Separator groups add nothing.
void RebuildFromBandGroups(CRowGroupList* groups, CLayoutGroup* root);

// Cuts every column of the rebuilt root into paragraphs, then refreshes
// the root's rectangles.
void BuildColumnParagraphs(CLayoutGroup* root);

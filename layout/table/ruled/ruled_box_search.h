#pragma once

// The ruled-box search: the page's path elements sorted into rulings and
// boxes, rulings merged and paired and closed into boxes, boxes filtered
// by size and ordered so that smaller boxes come ahead of the boxes around
// them, nearly equal nested boxes joined into double frames.
//
// The search reads only the page's path elements and changes nothing on
// the page.

#include "layout/table/ruled/ruled_box.h"
#include "layout/table/ruled/ruled_line.h"

class CLayoutPage;

// The boxes of the page in the order described above; empty when the page
// holds none, or more than ruled_limits::kMaxBoxes.
CRuledBoxList FindRuledBoxes(const CLayoutPage& page);
// The same over a list of path elements on a page of box `pageBox`.
CRuledBoxList FindRuledBoxes(const std::vector<std::shared_ptr<CPathElement>>& paths, const CPdfiumRect& pageBox);

// Orders a ruling list top to bottom, rulings whose tops lie within 0.1 of
// each other left to right. The relation is not transitive; the sort is a
// stable merge sort, which stays inside the list and keeps every ruling
// whatever the comparisons answer.
void SortRulings(CRuledLineList& list);

// Merges touching collinear rulings of one list in place: each ruling, in
// list order, absorbs every later ruling of its orientation whose extent
// touches its own within 0.1 (its extent grows to the union, its sources
// take the other's); absorbed rulings leave the list.
void MergeRulings(CRuledLineList& list);

// Joins nearly equal nested boxes (the inner one more than 0.8 of the
// outer one's area) into double frames and moves boxes ahead of the boxes
// that cover them.
void NestRuledBoxes(CRuledBoxList& boxes);

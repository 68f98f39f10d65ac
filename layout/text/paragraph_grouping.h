#pragma once

// Paragraphs of one column: the column's lines, top to bottom, are cut
// into paragraphs by how they wrap, align and space.

class CLayoutNode;

// Replaces the children of `stack` (line nodes) by paragraph nodes holding
// them, top to bottom: a line continues the paragraph above when it
// follows a line that wrapped (ran to the column's right edge, or stopped
// only because this line's first word would not have fitted) with its
// left edge aligned, at the same pitch; dot-leader lines, pairs of short
// lines, lines far apart and centred pairs start paragraphs of their own.
// The stack's own rectangle and kind stay; paragraph rectangles are those
// of their first lines until the caller refreshes them.
void BuildParagraphs(CLayoutNode* stack);

// True when line a ends at x (within 4 character widths of a), or stops
// short of it only because b's first word would not have fitted (b's
// first word's width past a's right reaches x, or misses it by less than
// 2 character widths). b may be null.
bool IsLineWrapped(const CLayoutNode& a, const CLayoutNode* b, float x);

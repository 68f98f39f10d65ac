#pragma once

// Overlapping duplicates among a node's children: text drawn twice with a
// small offset (simulated bold, shadows) gives two overlapping words of
// which one contains the other's text; the narrower one goes.

class CLayoutNode;

// Sorts the node's children by left edge; of each neighbouring pair that
// overlaps by more than half the narrower width, and whose tops and bottoms
// lie within 0.15 of the taller height of each other, the narrower is
// removed when its text occurs in the wider's (unless the left one is the
// node's first child with a one-character text). Then the node's rectangle is
// refreshed and a line's sequence numbers are sorted. Nothing with fewer
// than two children or for a leaf.
void RemoveOverlappingDuplicates(CLayoutNode* node);

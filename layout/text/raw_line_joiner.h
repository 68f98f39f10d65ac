#pragma once

// The raw-line joiner: orders a frame's raw lines by drawing order and
// joins lines that the text page builder cut apart although they continue
// one another on one baseline, or along one slanted baseline. Geometry is
// read in each frame's reading direction.

#include <cstdint>

class CTextFrame;
class CTextLine;

// Sorts the raw lines by their first sequence number (stable; lines
// without numbers last), then joins each line with every later line that
// continues it (CanJoinRawLines) unless another raw line stands between
// them (IsLineBetween); the joined line keeps growing. Nothing without raw
// lines or when the first has no sequence numbers. `strict` tightens the
// baseline test (frames with a direction).
void JoinRawLines(CTextFrame* frame, bool strict);

// Both lines have words; A's last and B's first word share a style; B's
// first sequence number follows A's last; B starts after A's start along
// the reading direction `direction` (a frame's; page space for none), and
// B's first word is not drawn over A's last (covering 0.3 of the narrower
// length along it, unless they are pieces drawn together:
// AreOverlappingPieces). Then either the line heights are within a factor
// 0.6 and the average baselines differ by less than 0.2 (strict) or 0.5 of
// the smaller first-word height; or, with a direction, A's words lie along
// a straight slant of at most 5 degrees, B's first word (its height within
// a factor 0.6 of A's last) starts less than a first-word height past A's
// last and its baseline is as near the slant at its start.
bool CanJoinRawLines(const CTextLine& a, const CTextLine& b, bool strict, uint32_t direction = 4);

// True when another raw line of the frame lies in the gap along the
// frame's reading direction between A and B and, unless the gap is at
// least half the frame's length along it, shares A's bottom or top (in
// the reading frame) within 3.5.
bool IsLineBetween(const CTextLine& a, const CTextLine& b, const CTextFrame& frame);

// Moves B's words to the end of A's, appends B's sequence numbers and sets
// A's rectangle to the union of its words (zero without words).
void MergeRawLines(CTextLine* a, CTextLine* b);

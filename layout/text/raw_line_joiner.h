#pragma once

// The raw-line joiner: orders a frame's raw lines by drawing order and
// joins lines that the text page builder cut apart although they continue
// one another on one baseline.

class CTextFrame;
class CTextLine;

// Sorts the raw lines by their first sequence number (stable; lines
// without numbers last), then joins each line with every later line that
// continues it (CanJoinRawLines) unless another raw line stands between
// them (IsLineBetween); the joined line keeps growing. Nothing without raw
// lines or when the first has no sequence numbers. `strict` tightens the
// baseline test (frames with a direction).
void JoinRawLines(CTextFrame* frame, bool strict);

// Both lines have words; the heights are within a factor 0.6; A's last and
// B's first word share a style; the average baselines differ by less than
// 0.2 (strict) or 0.5 of the smaller first-word height; B's first
// sequence number follows A's last; B starts right of A's left, and B's
// first word is not drawn over A's last (covering 0.3 of the narrower
// width, unless they are pieces drawn together: AreOverlappingPieces).
bool CanJoinRawLines(const CTextLine& a, const CTextLine& b, bool strict);

// True when another raw line of the frame lies in the horizontal gap
// between A and B and, unless the gap is at least half the frame's width,
// shares A's bottom or top within 3.5.
bool IsLineBetween(const CTextLine& a, const CTextLine& b, const CTextFrame& frame);

// Moves B's words to the end of A's, appends B's sequence numbers and sets
// A's rectangle to the union of its words (zero without words).
void MergeRawLines(CTextLine* a, CTextLine* b);

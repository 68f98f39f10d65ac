#pragma once

// Raised and lowered runs: superscripts, subscripts, the lowered letter of
// a logo and small inline formula parts come out of the text page builder
// as raw lines of their own, since their baselines differ from the line
// they belong to. Left alone they become floating lines. The joiner puts
// them back into that line, each word keeping how far it stands above or
// below the line's baseline (CTextWord::baselineShift), so writers can
// raise or lower it in place.

class CTextFrame;

// For every raw line B of an upright frame: when another raw line A (its
// largest font at least B's, its text at least as long unless its font is
// larger) has a baseline 0.08 to 0.6 of A's font size away from B's, B lies
// within half a font size above or below A, touches one of A's words along
// the line (within 0.6 of the font size) and covers none of them by half
// the narrower width or more (unless the covering word stands within that
// word's height for at least 0.6 of its own: a letter kerned over or under
// its neighbour, not one stacked above or below it; a stretched mark, such
// as a vector arrow over two letters, always stacks), B's words join A in
// their place along the
// line (the nearest such A by baseline wins). Runs on raised runs join
// their host through their run. At most kMaxShiftedRunPasses passes; true
// when a run joined a line (the line may now continue into the raw line
// the run had cut off, see JoinRawLines).
bool JoinShiftedRuns(CTextFrame* frame);

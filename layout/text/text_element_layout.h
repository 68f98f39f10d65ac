#pragma once

// CTextElementLayout: the text layout stage. Every frame of the page with
// a reading direction is laid out into bands of columns of paragraphs in
// reading order, with numbered and bulleted lists marked; a frame without
// a direction keeps raw lines, put into reading order. The one upright
// frame with the largest text area becomes the page's main frame.

class CLayoutPage;
class CTextFrame;

class CTextElementLayout {
 public:
  // Lays out every frame of the page (raw lines joined before, and for
  // frames without a direction also after), then sets the main-frame flag
  // of the best candidate: a frame upright on the displayed page (vertical
  // frames turned a quarter) with bands, the largest paragraph area
  // winning, the earlier on a tie. Always true.
  bool Layout(CLayoutPage* page);
};

// Lays out one frame: its raw lines become the layout tree (words taken
// into the frame's layout space), which is analysed and converted into
// bands, floating lines (lines set aside), list and bullet marks,
// rectangles and order numbers; the raw lines are consumed. False, and
// nothing changes, without a frame or page.
bool DetectListNumbering(CTextFrame* frame, const CLayoutPage* page);

// The same analysis for a frame without a direction; its raw lines come
// back in the reading order found, joined lines merged, set-aside lines
// at the end. No bands, floating lines or list marks. False without a
// frame or page.
bool ReorderFrameLines(CTextFrame* frame, const CLayoutPage* page);

// Removes words without area (right <= left or top <= bottom), then every
// line, paragraph, column and band left empty; refreshes the bands' and
// the frame's rectangles. Floating lines are not pruned.
void PruneEmptyTextItems(CTextFrame* frame);

// Each band's order number becomes the largest of its columns' (each
// brought up to date from its words first), the frame's the largest of
// its bands'. Floating lines' columns and paragraphs are brought up to
// date from their words too; they leave the frame's number as it is.
void UpdateFrameOrder(CTextFrame* frame);

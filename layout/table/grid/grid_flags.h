#pragma once

// The flag words of the page grid analysis: the flags of one analysis run
// and the flags of a grid cell (shared with form-field recognition, which
// sets most of the cell bits).

#include <cstdint>

// Flags of one analysis run (CPageGridAnalyzer::Analyze).
enum GridAnalysisFlags : uint32_t {
  // Keep only grids whose outer frame is closed; the run sets it itself
  // once 64 grids are retained.
  kGridClosedFramesOnly = 0x01,
  // The page walk does not enter form XObjects.
  kGridSkipForms = 0x04,
  // Strokes wider than the thin tolerance give no rulings.
  kGridSkipThickStrokes = 0x08,
  // The retained grids are sorted by size at the end.
  kGridSortBySize = 0x10,
  // Form-field mode of the page walk: fills go through a box tree that
  // turns their edges into rulings.
  kGridFormFieldMode = 0x40,
  // Page-element mode: wider tolerances, the page-box test of the walk,
  // styled grids, the plausibility test and the cell backgrounds.
  kGridPageElementMode = 0x80,
};

// Flags of a grid cell.
enum GridCellFlags : uint32_t {
  kCellEmpty = 0x001,               // holds no text
  kCellOwnsText = 0x002,            // holds text; a stored text is owned by the cell
  kCellLongText = 0x004,            // text longer than a field label, not stored
  kCellSingleLine = 0x008,          // the text lies on one text line
  kCellTextAtLeft = 0x010,          // text at the left with room for input on its right
  kCellTextAtTop = 0x020,           // text at the top with room for input below it
  kCellHasText = 0x040,             // has text (stored, or composed on request): a field cell
  kCellLabel = 0x080,               // label cell: its text is cleaned of label punctuation
  kCellSelfLabelled = 0x100,        // field cell whose label, if any, is inside it
  kCellLabelledFromLeft = 0x200,    // labelled by the cell on its left (or that label cell)
  kCellLabelledFromAbove = 0x400,   // labelled by the cell above (or that label cell)
  kCellComposedText = 0x800,        // the text is composed from the grid's header cells
};

// Bits of CPageGrid::frameFlags.
enum GridFrameFlags : uint32_t {
  kFrameClosed = 0x04,         // the outer four lines meet
  kFrameTopRowFilled = 0x20,   // set by form-field recognition
  kFrameFirstColumnFilled = 0x40,
};

// Bits of CPageGrid::openSides.
enum GridOpenSides : uint32_t {
  kOpenLeft = 0x1,
  kOpenRight = 0x2,
};

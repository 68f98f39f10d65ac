#pragma once

// The ruled-table stage: text inside boxes drawn on the page is laid out
// box by box. The raw lines of a frame that lie inside a box are laid out
// as a frame of their own; when that gives one paragraph (or only lines
// set aside) of a size that matters for the box, its lines become
// floating lines of the frame the text came from, ordered just after the
// box's graphics. A box that frames exactly one such line with a clean
// border gives the line its rectangle, border and fill, and the paths
// that drew the border leave the page's path list and the run's layers.
// Other text goes back to its frame for the text layout stage.

class CLayoutPage;

// Runs the stage on the page in place. A page without path elements, or
// whose frames hold no raw lines, is not changed.
void DetectRuledTables(CLayoutPage& page);

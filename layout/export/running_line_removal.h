#pragma once

// Taking a page's running lines out of its text: each running line the
// conversion gave the page is looked up among the lines of the page's
// upright frames (same text, same rectangle within a point) and moved out
// of its paragraph; paragraphs, columns, bands and frames left empty go as
// well, and the rectangles above the line shrink to what remains. A
// running line that is not found (its text went into a table, or the page
// was laid out otherwise) stays where it is and is dropped from the list.

#include <memory>
#include <vector>

#include "layout/model/running_line.h"
#include "layout/model/text_line.h"

class CLayoutPage;

struct CTakenRunningLine {
  CRunningLine line;
  // The line's rectangle on the displayed page, in points from its top
  // left corner, y growing downwards (left, right, upper edge in bottom,
  // lower edge in top).
  CPdfiumRect displayed;
  // The text line itself, with its words.
  std::unique_ptr<CTextLine> text;
};

// The running lines of `page` found and taken out of its text, in the
// order of page.runningLines; page.runningLines keeps only those.
std::vector<CTakenRunningLine> TakeRunningLines(CLayoutPage& page);

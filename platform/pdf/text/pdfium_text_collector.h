#pragma once

// CPdfiumTextCollector: walks the page objects of a page (or form) in
// content order, through form objects, and hands each code its text
// objects draw to a CPdfiumTextFlow as a drawn character in page space:
// its Unicode from the font, its origin and advance from the object's
// positions and the font's widths, and its box from the advance across and
// the glyph's ink (or the font's ascent and descent) up and down.

class CPdfiumOcContext;
class CPdfiumPageObjects;
class CPdfiumTextFlow;

class CPdfiumTextCollector {
 public:
  // Adds the codes of `holder`'s objects to `flow`, leaving out the objects
  // `context` (may be null) hides, until the flow is full. Forms deeper
  // than the form nesting limit are not walked.
  static void Collect(const CPdfiumPageObjects* holder, CPdfiumOcContext* context, CPdfiumTextFlow* flow);
};

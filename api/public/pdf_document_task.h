#pragma once

// The document task (factory slot 20): generates a table of contents from a
// document's outline and inserts it as new pages, one line an outline item
// (title indented by level, leader dots, the page number at the right
// margin, a link over the line), then labels the pages: upper-case Roman
// numerals up to the end of the table, decimal from 1 after it. Hosts call
// the operations by position, in this slot order. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_progress.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfDocument;
class IPdfFontObject;

class IPdfDocumentTask : public IPdfUnknown {
 public:
  // Slot 5. The document (borrowed: it must outlive the task), the page
  // index the first table page goes to, the deepest outline level listed
  // (1 the top level), the font of the text (one reference held) and the
  // heading (copied; null or empty for none); then the page height and
  // width, the horizontal and vertical margins, the indent per level and
  // the font size, in points.
  virtual void Configure(IPdfDocument* document, int32_t insertIndex, int32_t deepestLevel, IPdfFontObject* font,
                         IPdfWideString* heading, float pageHeight, float pageWidth, float horizontalMargin,
                         float verticalMargin, float indent, float fontSize) = 0;
  // Slot 6. Slot 7 without a progress sink.
  virtual bool Run() = 0;
  // Slot 7. Writes the table and sets the page labels; true when both were
  // done (also when the outline lists nothing). The sink (may be null) gets
  // the range (0, 100), positions inside it, and may stop the run, which
  // then answers false with the pages written so far left in place. The
  // last error is left as it was.
  virtual bool RunWithProgress(IPdfProgress* progress) = 0;
};

#pragma once

// A line of a paragraph's text and the runs it is made of. Both views stay
// valid only while the page model they were taken from is alive and
// unedited; afterwards every slot refuses with 0x80131509. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_quad_list.h"
#include "pdf_text_enumerator.h"

class IPdfTextRun;

// The runs of a line. Enumerators write IPdfTextRun pointers (one
// reference each).
class IPdfTextRunList : public IPdfTextCollection {};

class IPdfTextLine : public IPdfUnknown {
 public:
  // Slot 5. The line's bounds on the page.
  virtual PdfQuad GetBounds() = 0;
  // Slot 6. The distance to the line before, along the paragraph's
  // vertical axis, as stored.
  virtual float GetLeadingOffset() = 0;
  // Slot 7. The distance to the line after, as stored (not negated).
  virtual float GetTrailingOffset() = 0;
  // Slot 8. The line's run list (the same object, one more reference).
  virtual IPdfTextRunList* GetRuns() = 0;
  // Slots 9 to 12. The collection operations over the line's runs.
  virtual bool IsEmpty() = 0;
  virtual IPdfTextEnumerator* GetForwardEnumerator() = 0;
  virtual IPdfTextEnumerator* GetReverseEnumerator() = 0;
  virtual int32_t GetCount() = 0;
};

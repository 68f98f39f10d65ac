#pragma once

// The result of IPdfDocument::MatchFonts: an IPdfList whose items are
// IPdfFontMatch objects, one per run of the matched text, in text order.
// GetCurrent of its cursors makes a new object, which the caller releases.
// Hosts call the operations by position, so the slot order is fixed.
// Header-only: hosts include it.

#include "pdf_string.h"
#include "pdf_unknown.h"

// One run of a font match: characters that one font can show.
class IPdfFontMatch : public IPdfUnknown {
 public:
  // Slot 5. The characters of the run.
  virtual IPdfWideString* GetText() = 0;
  // Slot 6. The run in the font's encoding; empty when no font was found.
  virtual IPdfByteString* GetEncodedText() = 0;
  // Slot 7. The full name of the font found (family and style); empty when
  // none was found.
  virtual IPdfWideString* GetFontName() = 0;
};

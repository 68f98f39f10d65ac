#pragma once

// The result of IPdfDocument::MatchFonts: an IPdfList whose items are
// IPdfFontMatch objects, one per run of the matched text, in text order.
// GetCurrent of its cursors makes a new object, which the caller releases.
// Hosts call the operations by position, so the slot order is fixed.
// Header-only: hosts include it.

#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfFontObject;

// One run of a font match: characters that one font can show. Each
// operation answers a new object, which the caller releases; null with
// 0x8007000e when memory runs out.
class IPdfFontMatch : public IPdfUnknown {
 public:
  // Slot 5. The font found, as a font object of the document (it takes no
  // font-cache reference); null when the run has no font.
  virtual IPdfFontObject* GetFont() = 0;
  // Slot 6. The characters of the run.
  virtual IPdfWideString* GetName() = 0;
  // Slot 7. The run in the font's encoding; empty when no font was found.
  virtual IPdfByteString* GetByteName() = 0;
};

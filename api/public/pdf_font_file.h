#pragma once

// A font program opened without a document (IPdfFactory slots 7, 8, 9 and
// 19). Hosts call the operations by position, so the slot order is fixed.
// Every operation clears the last error; a font without a face answers 0,
// false or an empty string. Metrics are in thousandths of the em.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfFontFile : public IPdfUnknown {
 public:
  virtual int32_t GetAscent() = 0;                  // slot 5
  virtual int32_t GetDescent() = 0;                 // slot 6: negative below the baseline
  // Slot 7. The family ("Untitled" when empty), then a blank and the style
  // unless it is empty or "Regular".
  virtual IPdfByteString* GetFaceName() = 0;
  // Slot 8. The family name (the substitute's for a font found by name).
  virtual IPdfByteString* GetFamilyName() = 0;
  // Slot 9. The glyph's box, left <= right and bottom <= top; false when
  // the glyph cannot be measured.
  virtual bool GetGlyphBox(uint32_t glyph, PdfRect* box) = 0;
  // Slot 10. The glyph's advance; 0 when it does not load.
  virtual int32_t GetGlyphWidth(uint32_t glyph) = 0;
  // Slot 11. The PostScript name, "Untitled" when there is none.
  virtual IPdfWideString* GetPostScriptName() = 0;
  // Slot 12. True for a font made from bytes in memory.
  virtual bool IsEmbedded() = 0;
  virtual bool IsItalic() = 0;      // slot 13
  virtual bool IsBold() = 0;        // slot 14
  virtual bool IsFixedPitch() = 0;  // slot 15
  virtual bool IsTrueType() = 0;    // slot 16: TrueType or OpenType
};

#pragma once

// A font description a host hands in: the names and style of a face the
// library should look for among the installed fonts. The text block's
// SetFallbackFonts (pdf_text_block.h, slot 44) reads a collection of them
// (pdf_text_enumerator.h; its enumerator writes IPdfFontDescription
// pointers). The library implements none: the host does. Hosts implement
// the operations by position, so the slot order is fixed. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfFontDescription : public IPdfUnknown {
 public:
  // Slot 5. The family name ("DejaVu Sans"), a new string the library
  // releases; null or empty for none. The name ends at its first NUL.
  virtual IPdfWideString* GetFamilyName() = 0;
  // Slot 6. The PostScript name ("DejaVuSans"), as slot 5.
  virtual IPdfWideString* GetPostScriptName() = 0;
  virtual bool IsBold() = 0;        // slot 7
  virtual bool IsItalic() = 0;      // slot 8
  virtual bool IsVertical() = 0;    // slot 9: a face for vertical writing
  // Slot 10. A Windows charset number (0 ANSI, 128 Shift-JIS, 134 GB2312,
  // 136 Big5, 1 for any).
  virtual uint32_t GetCharset() = 0;
};

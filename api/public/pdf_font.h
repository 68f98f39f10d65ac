#pragma once

// The fonts of one document (the object factory's CreateFont): the list of
// fonts its pages and their forms use, and new fonts added to it for text
// objects: a standard font, a loaded font file, an installed font by the
// host's fontconfig pattern (FcPattern*) as a simple, CJK or CID font, and
// the best installed substitute for a described font. Every font comes as
// a new IPdfFontObject. Only AddFontFile sets the last error; the other
// operations answer null or false and leave it as it was. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_font_file.h"
#include "pdf_font_object.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// The standard fonts of AddStandardFont.
enum PdfStandardFont : uint32_t {
  kPdfCourier = 0,
  kPdfCourierBold = 1,
  kPdfCourierOblique = 2,
  kPdfCourierBoldOblique = 3,
  kPdfHelvetica = 4,
  kPdfHelveticaBold = 5,
  kPdfHelveticaOblique = 6,
  kPdfHelveticaBoldOblique = 7,
  kPdfTimesRoman = 8,
  kPdfTimesBold = 9,
  kPdfTimesItalic = 10,
  kPdfTimesBoldItalic = 11,
  kPdfSymbol = 12,
  kPdfZapfDingbats = 13,
};

// Encodings of a standard font.
enum PdfStandardFontEncoding : uint32_t {
  kPdfFontEncodingStandard = 0,
  kPdfFontEncodingWinAnsi = 1,
  kPdfFontEncodingMacRoman = 2,
};

class IPdfFont : public IPdfUnknown {
 public:
  // Slot 5. The number of fonts in the list; the first call on each object
  // collects the fonts the pages use.
  virtual uint32_t GetCount() = 0;
  // Slot 6. The font at `index` of the list as it is now; null outside it.
  virtual IPdfFontObject* GetFont(int32_t index) = 0;
  // Slot 7. Takes the font out of the list (it stays in the document and
  // comes back with Refresh); true when the index was inside the list.
  virtual bool RemoveFont(int32_t index) = 0;
  // Slot 8. A standard font (PdfStandardFont) in an encoding
  // (PdfStandardFontEncoding), added to the list; null for values outside
  // them.
  virtual IPdfFontObject* AddStandardFont(uint32_t font, uint32_t encoding) = 0;
  // Slot 9. A font file of this library (CJK charsets give Type0 fonts);
  // null with 0x80070057 for anything else, 0x80131501 when the font
  // cannot be added.
  virtual IPdfFontObject* AddFontFile(IPdfUnknown* fontFile, uint32_t charset, bool vertical) = 0;
  // Slot 10. The installed font of a fontconfig pattern (FcPattern*);
  // null when it names no font.
  virtual IPdfFontObject* AddCoreTextFont(void* font, uint32_t charset) = 0;
  // Slot 11. The installed font the document would substitute for a font
  // of this name and style showing `sample` (a Unicode value); not added to
  // the list. Null when nothing matches.
  virtual IPdfFontObject* CreateSubstituteFont(IPdfWideString* name, uint32_t vertical, uint32_t bold,
                                               uint32_t italic, uint32_t sample) = 0;
  // Slot 12. The installed font of a fontconfig pattern as a CID font,
  // encoded Identity-V when `vertical` is not 0, else Identity-H.
  virtual IPdfFontObject* AddCoreTextCIDFont(void* font, uint32_t vertical) = 0;
  // Slot 13. Collects the list again; true.
  virtual bool Refresh() = 0;
};

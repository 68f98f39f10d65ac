#pragma once

// One font a page uses (a text object's or text state's, a form field's or
// one added to a document): its dictionary and program, conversions between
// character codes, byte strings and Unicode in the font's own encoding, and
// measuring. Byte texts are character codes in that encoding; a length of
// 0xFFFFFFFF (-1) runs to the terminating NUL. Operations clear the last
// error first unless their comment says otherwise. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_font_file.h"
#include "pdf_geometry.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// Font types (slot 14).
enum PdfFontType : uint32_t {
  kPdfFontType1 = 1,
  kPdfFontTrueType = 2,
  kPdfFontType3 = 3,
  kPdfFontType0 = 4,
};

class IPdfFontObject : public IPdfUnknown {
 public:
  // Slot 5. Writes the 1 to 4 bytes of `code` into `buffer` and answers
  // their number; the buffer must hold 4 bytes.
  virtual int32_t AppendChar(uint8_t* buffer, uint32_t code) = 0;
  // Slot 6. `text` (empty when null) with the bytes of `code` appended.
  virtual IPdfByteString* AppendCharToString(IPdfByteString* text, uint32_t code) = 0;
  // Slot 7. The code of `unicode`: the first ToUnicode entry mapping to it
  // unless that code is 0, else the font's encoding.
  virtual uint32_t CharCodeFromUnicode(uint32_t unicode) = 0;
  // Slot 8. The number of character codes in the text; 0 with 0x80070057
  // for null.
  virtual int32_t CountChars(const char* codes, int32_t length) = 0;
  // Slot 9. The Unicode text of the codes; null with 0x80070057 for null.
  virtual IPdfWideString* DecodeString(const char* codes, uint32_t length) = 0;
  // Slot 10. The codes of the text; null with 0x80070057 for null.
  virtual IPdfByteString* EncodeString(const wchar_t* text, uint32_t length) = 0;
  // Slot 11. The base font name.
  virtual IPdfByteString* GetBaseFont() = 0;
  // Slot 12. The number of bytes `code` occupies.
  virtual int32_t GetCharSize(uint32_t code) = 0;
  // Slot 13. The loaded font program; null with 0x80131501 without one.
  virtual IPdfFontFile* GetFontFile() = 0;
  // Slot 14. The PdfFontType.
  virtual uint32_t GetFontType() = 0;
  // Slot 15. "Type1", "TrueType", "Type3" or "Type0"; null for another type.
  virtual IPdfByteString* GetFontTypeName() = 0;
  // Slot 16. The code starting at `*offset` of the NUL-terminated codes;
  // advances `*offset` past it. 0 with 0x80070057 for null arguments.
  virtual uint32_t GetNextChar(const char* codes, int32_t* offset) = 0;
  // Slot 17. The Unicode text of `code` (empty when none).
  virtual IPdfWideString* UnicodeFromCharCode(uint32_t code) = 0;
  // Slot 18. The display family name, with the bold and italic flags; null
  // with 0x80131509 when the document is gone.
  virtual IPdfWideString* GetDisplayStyle(bool* bold, bool* italic) = 0;
  // Slot 19. True for Type3 fonts and fonts with an embedded program.
  virtual bool IsEmbedded() = 0;
  // Slot 20. The descriptor's FontFamily (empty when absent).
  virtual IPdfWideString* GetFontFamily() = 0;
  // Slot 21. The descriptor's FontName; null (last error 0) without one.
  virtual IPdfByteString* GetDescriptorFontName() = 0;
  // Slot 22. True when `other` is a font object of the same font.
  virtual bool IsSameFont(IPdfUnknown* other) = 0;
  // Slot 23. The Encoding entry as a name (empty when a dictionary or
  // absent). Leaves the last error as it was.
  virtual IPdfByteString* GetEncodingName() = 0;
  // Slot 24. True for TrueType fonts and Type0 fonts without CFF outlines.
  virtual bool IsTrueTypeOutline() = 0;
  // Slot 25. The font dictionary, for callers inside the library.
  virtual void* GetFontDictionary() = 0;
  // Slot 26. The dictionary's Name entry.
  virtual IPdfByteString* GetResourceName() = 0;
  // Slot 27. The box of `codes` shown at `fontSize` from the origin; zero
  // with 0x80131501 without a font.
  virtual PdfRect MeasureText(float fontSize, IPdfByteString* codes) = 0;
};

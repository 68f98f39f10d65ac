#pragma once

// What a watermark or background draws: a text in a font, a page of a PDF
// file, an image or a filled path. The watermark creator makes them.
// Operations after the object base clear the last error first unless their
// comment says otherwise; setters answer true on success. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_color.h"
#include "pdf_list.h"
#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_text_piece.h"
#include "pdf_unknown.h"

class IPdfBitmapObject;
class IPdfFontObject;
class IPdfImageXObject;
class IPdfPageObjectList;
class IPdfPath;

// Source types (slot 5).
enum PdfWatermarkSourceType : uint32_t {
  kPdfTextSource = 0,
  kPdfFormSource = 1,
  kPdfImageSource = 2,
  kPdfPathSource = 3,
};

class IPdfWatermarkSource : public IPdfUnknown {
 public:
  // Slot 5. The PdfWatermarkSourceType.
  virtual uint32_t GetSourceType() = 0;
  // Slot 6. A copy; null with 0x80131509 when memory runs out.
  virtual IPdfWatermarkSource* Clone() = 0;
  // Slot 7. True when `other` is a source of the same type that draws the
  // same; leaves the last error as it was.
  virtual bool IsEqual(IPdfWatermarkSource* other) = 0;
};

// Colour getters hand out a colour object over the stored colour, valid
// while the source lives and the colour is not replaced; null when none
// is stored. Object getters hand out a new reference.
class IPdfWatermarkTextSource : public IPdfWatermarkSource {
 public:
  // Slots 8-9. Alignment 0, 1 or 2; false with 0x80070057 for 3 or more.
  virtual bool SetAlign(uint32_t align) = 0;
  virtual uint32_t GetAlign() = 0;
  // Slots 10-11. The text; false with 0x80070057 for null.
  virtual bool SetText(IPdfTextPiece* text) = 0;
  virtual IPdfTextPiece* GetText() = 0;
  // Slots 12-13. The font; false with 0x80070057 for null.
  virtual bool SetFont(IPdfFontObject* font) = 0;
  virtual IPdfFontObject* GetFont() = 0;
  // Slots 14-15. Bit 0 bold, bit 1 italic; false with 0x80070057 for 4 or
  // more.
  virtual bool SetFontStyle(uint32_t style) = 0;
  virtual uint32_t GetFontStyle() = 0;
  // Slots 16-17.
  virtual bool SetFontSize(float size) = 0;
  virtual float GetFontSize() = 0;
  // Slots 18-19. The underline's dashes from a list of integers; false
  // with 0x80070057 for null.
  virtual bool SetUnderlineDashes(IPdfList* dashes) = 0;
  virtual IPdfList* GetUnderlineDashes() = 0;
  // Slots 20-21. 0: not underlined.
  virtual bool SetUnderlineWidth(uint32_t width) = 0;
  virtual uint32_t GetUnderlineWidth() = 0;
  // Slots 22-23. The text colour (copied); false with 0x80070057 for null.
  virtual bool SetColor(IPdfColor* color) = 0;
  virtual IPdfColor* GetColor() = 0;
  // Slots 24-25. As slots 18-19, for the outline.
  virtual bool SetBorderDashes(IPdfList* dashes) = 0;
  virtual IPdfList* GetBorderDashes() = 0;
  // Slots 26-27.
  virtual bool SetBorderWidth(uint32_t width) = 0;
  virtual uint32_t GetBorderWidth() = 0;
  // Slots 28-31. Outline and fill colours (copied); false with 0x80070057
  // for null.
  virtual bool SetBorderColor(IPdfColor* color) = 0;
  virtual IPdfColor* GetBorderColor() = 0;
  virtual bool SetFillColor(IPdfColor* color) = 0;
  virtual IPdfColor* GetFillColor() = 0;
  // Slots 32-33. The font name used without a font object; null clears.
  // Both leave the last error as it was.
  virtual IPdfWideString* GetFontName() = 0;
  virtual bool SetFontName(IPdfWideString* name) = 0;
};

class IPdfWatermarkFormSource : public IPdfWatermarkSource {
 public:
  // Slot 8. The kind given to the creator.
  virtual uint32_t GetKind() = 0;
  // Slot 9. The in-memory copy of the PDF file; null before SetStream.
  virtual IPdfStream* GetStream() = 0;
  // Slot 10. Copies the whole stream into memory; false with 0x80070057
  // for null; false (last error 0) for an empty stream or a short read.
  virtual bool SetStream(IPdfStream* stream) = 0;
  // Slots 11-12. The page of the file, from 1; false with 0x80070057
  // below 1.
  virtual int64_t GetPageNumber() = 0;
  virtual bool SetPageNumber(int64_t page) = 0;
  // Slots 13-14. The file's password; false with 0x80070057 for null.
  virtual IPdfByteString* GetPassword() = 0;
  virtual bool SetPassword(IPdfByteString* password) = 0;
  // Slot 15. True.
  virtual bool Validate(IPdfUnknown* ignored) = 0;
  // Slots 16-17. The objects of a form taken from an existing form; false
  // with 0x80070057 for null.
  virtual IPdfPageObjectList* GetPageObjects() = 0;
  virtual bool SetPageObjects(IPdfPageObjectList* objects) = 0;
};

class IPdfWatermarkImageSource : public IPdfWatermarkSource {
 public:
  // Slots 8-9. The image; false with 0x80070057 for null.
  virtual bool SetImage(IPdfImageXObject* image) = 0;
  virtual IPdfImageXObject* GetImage() = 0;
  // Slots 10-11. The image's pixels; null clears. Both leave the last
  // error as it was.
  virtual bool SetBitmap(IPdfBitmapObject* bitmap) = 0;
  virtual IPdfBitmapObject* GetBitmap() = 0;
};

class IPdfWatermarkPathSource : public IPdfWatermarkSource {
 public:
  // Slots 8-9. The path; false with 0x80070057 for null.
  virtual IPdfPath* GetPath() = 0;
  virtual bool SetPath(IPdfPath* path) = 0;
  // Slots 10-11. The fill colour (copied); false with 0x80070057 for null.
  virtual IPdfColor* GetColor() = 0;
  virtual bool SetColor(IPdfColor* color) = 0;
};

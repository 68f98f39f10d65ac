#pragma once

// A drawing interface over the object list of a page or form XObject. The
// builder keeps a stack of graphics states (line, colours, alphas, matrix,
// clip); each drawing call makes one page object from the current state
// and appends it after the last object. Marked-content calls wrap the
// objects that follow, among them the artefact sequences ("Artifact" with
// Type "Pagination" and a Subtype) of watermarks, backgrounds, headers,
// footers and Bates numbers. Nothing reaches the content stream until the
// page or form generates its content. Coordinates are in the holder's user
// space. Only slot 26 (on failure) and slot 36 set the last error.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfByteString;
class IPdfFontObject;
class IPdfFormXObject;
class IPdfImageXObject;
class IPdfPath;
class IPdfStream;
class IPdfWideString;

// AddPath flags.
inline constexpr uint32_t kPdfBuilderStroke = 1;
inline constexpr uint32_t kPdfBuilderFill = 2;
inline constexpr uint32_t kPdfBuilderEvenOdd = 8;

class IPdfContentBuilder : public IPdfUnknown {
 public:
  // Slot 5. Removes every object of the holder's list; true.
  virtual bool RemoveAllObjects() = 0;
  // Slots 6 and 7. Adds a rectangle or a path (nonzero winding) to the
  // current clip; true. Only text objects added later take the clip.
  virtual bool ClipRect(float x, float y, float width, float height) = 0;
  virtual bool ClipPath(IPdfPath* path) = 0;
  // Slot 8. An image drawn into the rectangle; false without an image.
  virtual bool AddImage(IPdfImageXObject* image, float x, float y, float width, float height) = 0;
  // Slot 9. The form drawn through `matrix`; false without a form.
  virtual bool AddForm(IPdfFormXObject* form, const PdfMatrix& matrix) = 0;
  // Slot 10. A stroked line.
  virtual bool AddLine(float x1, float y1, float x2, float y2) = 0;
  // Slot 11. A stroked rectangle.
  virtual bool StrokeRect(float x, float y, float width, float height) = 0;
  // Slot 12. Character codes in the font at (x, y); false without a font.
  virtual bool AddText(IPdfFontObject* font, IPdfByteString* codes, float size, float x, float y) = 0;
  // Slot 13. A rectangle filled with nonzero winding.
  virtual bool FillRect(float x, float y, float width, float height) = 0;
  virtual int32_t Reserved14() = 0;  // slot 14: 0
  // Slot 15. Opens a sequence with the tag and no properties; true.
  virtual bool BeginMarkedContent(IPdfByteString* tag) = 0;
  // Slot 16. The same with an artefact-properties object of the library
  // (pdf_artifact_properties.h; null: the tag alone): its property list is
  // written with BDC, inline, or named in the page's Properties resources
  // when the list is an indirect object. With an object that is not an
  // artefact-properties object nothing is opened. True.
  virtual bool BeginMarkedContentWithProperties(IPdfByteString* tag, IPdfUnknown* properties) = 0;
  // Slots 17 to 22. Open "Artifact" with Type "Pagination" and Subtype
  // "Watermark", "Background", "BatesN", "Header", "Footer" or "Waister";
  // true.
  virtual bool BeginWatermarkArtifact() = 0;   // slot 17
  virtual bool BeginBackgroundArtifact() = 0;  // slot 18
  virtual bool BeginBatesArtifact() = 0;       // slot 19
  virtual bool BeginHeaderArtifact() = 0;      // slot 20
  virtual bool BeginFooterArtifact() = 0;      // slot 21
  virtual bool BeginWaisterArtifact() = 0;     // slot 22
  // Slot 23. Closes the innermost open sequence (nothing when none); true.
  virtual bool EndMarkedContent() = 0;
  // Slot 24. The current matrix (text objects are transformed by it).
  virtual bool SetMatrix(float a, float b, float c, float d, float e, float f) = 0;
  // Slot 25. A path painted by the flags (kPdfBuilder...); false without a
  // path.
  virtual bool AddPath(uint32_t flags, IPdfPath* path) = 0;
  // Slot 26. Pops the current state; false with 0x80131509 on the first.
  virtual bool RestoreState() = 0;
  // Slot 27. Pushes a copy of the current state; true.
  virtual bool SaveState() = 0;
  // Slot 28. Fill and stroke alphas, stored as given.
  virtual bool SetAlpha(float fill, float stroke) = 0;
  // Slots 29 and 30. A colour in the stock space of a family (the
  // IPdfColorSpace family codes); false for a family without one.
  virtual bool SetFillColor(uint32_t family, const float* components, uint32_t count) = 0;
  virtual bool SetStrokeColor(uint32_t family, const float* components, uint32_t count) = 0;
  // Slot 31. Cap 0, 1 or 2; other values leave it unchanged. True.
  virtual bool SetLineCap(int32_t cap) = 0;
  // Slot 32. Copies `count` lengths and the phase.
  virtual bool SetDash(const float* lengths, uint32_t count, float phase) = 0;
  // Slot 33. Join 0, 1 or 2; other values leave it unchanged. True.
  virtual bool SetLineJoin(int32_t join) = 0;
  virtual bool SetMiterLimit(float limit) = 0;  // slot 34
  virtual bool SetLineWidth(float width) = 0;   // slot 35
  // Slot 36. Draws page `pageNumber` (1-based) of the PDF in `source` as a
  // form through `matrix`, turned back by its Rotate so that it shows as
  // it displays. Last error 0; 0x80070057 for no source, an unreadable
  // file, a file that needs a password when none is given, or no such
  // page; 0x80131509 for a wrong password, a holder without document or a
  // page without contents.
  virtual bool DrawPageFromStream(IPdfStream* source, int32_t pageNumber, IPdfByteString* password,
                                  const PdfMatrix& matrix) = 0;
  // Slot 37. The text in the font embedded as a subset (each character
  // written as its two-byte code, 0xFFFF for one the font cannot map);
  // false without a font or embedder.
  virtual bool AddTextWithEmbeddedFont(IPdfFontObject* font, IPdfWideString* text, float size, float x, float y) = 0;
  // Slot 38. The text split into runs of the fonts that can show it, the
  // font first (`option`: the substitution's option bit 2), each run
  // placed after the one before; false for a null font or text.
  virtual bool AddTextWithSubstitution(IPdfFontObject* font, IPdfWideString* text, bool option, float size, float x,
                                       float y) = 0;
};

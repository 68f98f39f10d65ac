#pragma once

// IPdfTextEditor: one paragraph of a page's editable text. The host reads
// its text, geometry, alignment, indents, line offsets and lines, and
// changes it: inserts text, sets its frame, alignment and line offsets,
// moves, scales and rotates it, and restyles ranges of its characters.
// Every change is made at once and handed back as an edit step that undoes
// and redoes it. IPdfTextLineList is the paragraph's line collection,
// reached through GetLines. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_quad_list.h"
#include "pdf_text_attributes.h"
#include "pdf_text_enumerator.h"
#include "pdf_unknown.h"

class IPdfBuffer;
class IPdfColor;
class IPdfEditStep;
class IPdfFloatList;
class IPdfFontObject;
class IPdfTextPosition;
class IPdfWideString;

// The lines of a paragraph; its enumerators write new IPdfTextLine objects.
class IPdfTextLineList : public IPdfTextCollection {};

class IPdfTextEditor : public IPdfUnknown {
 public:
  // Slot 5. A new position at the character place nearest to the page
  // point; null with 0x80070057 for a null point.
  virtual IPdfTextPosition* GetPositionAtPoint(const PdfPoint* point) = 0;
  // Slot 6. The text between two positions of the paragraph's block, in
  // either order; null with 0x80070057 when either is not a position of it.
  virtual IPdfWideString* GetText(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  // Slot 7. One quad per piece of a line the range covers.
  virtual IPdfQuadList* GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  // Slot 8. The paragraph's frame in page space.
  virtual PdfQuad GetBounds() = 0;
  // Slot 9. Sets the frame (at least one font size wide).
  virtual IPdfEditStep* SetFrame(const PdfQuad& frame) = 0;
  // Slot 10. 1 left, 2 right, 3 centred, 4 justified; 0 when unknown.
  virtual int32_t GetAlignment() = 0;
  // Slot 11. Kinds 1 to 4; any other: null with 0x80131515.
  virtual IPdfEditStep* SetAlignment(int32_t kind) = 0;
  // Slot 12. Slot 29 with an empty attribute mask.
  virtual IPdfEditStep* InsertText(IPdfWideString* text, IPdfTextPosition* at) = 0;
  // Slots 13 to 21. Range edits over positions taken in pairs from
  // `ranges` (a collection whose enumerators write IPdfTextPosition objects).
  virtual IPdfEditStep* Delete(IPdfTextCollection* ranges) = 0;
  virtual IPdfEditStep* SetCharSpacing(IPdfTextCollection* ranges, float spacing) = 0;
  virtual IPdfEditStep* SetWordSpacing(IPdfTextCollection* ranges, float spacing) = 0;
  virtual IPdfEditStep* SetColors(IPdfColor* fill, IPdfColor* stroke, IPdfTextCollection* ranges) = 0;
  virtual IPdfEditStep* SetFont(IPdfFontObject* font, IPdfTextCollection* ranges) = 0;
  virtual IPdfEditStep* SetFontSize(IPdfTextCollection* ranges, float size) = 0;
  virtual IPdfEditStep* SetFontAndSize(IPdfFontObject* font, IPdfTextCollection* ranges, float size) = 0;
  virtual IPdfEditStep* SetRenderMode(uint32_t style, IPdfTextCollection* ranges) = 0;
  virtual IPdfEditStep* SetScript(uint32_t kind, IPdfTextCollection* ranges) = 0;
  // Slot 22. Scales by (sx, sy) about (cx, cy); `matrix` is not used.
  virtual IPdfEditStep* Scale(const PdfMatrix* matrix, float cx, float cy, float sx, float sy) = 0;
  // Slot 23. Moves by (dx, dy); `matrix` is not used.
  virtual IPdfEditStep* Translate(const PdfMatrix* matrix, float dx, float dy) = 0;
  // Slot 24. Whether the line direction crosses the glyph direction.
  virtual bool IsVertical() = 0;
  // Slots 25 and 26. Not supported: 0 with 0x80131515.
  virtual int32_t ReservedSlot25() = 0;
  virtual int32_t ReservedSlot26() = 0;
  // Slot 27.
  virtual int64_t GetLineCount() = 0;
  // Slot 28. The union of the lines' boxes in page space.
  virtual PdfQuad GetContentBounds() = 0;
  // Slot 29. Types the text at the position with the attributes the mask
  // names (a null record: none); the position ends after the new text.
  virtual IPdfEditStep* InsertTextWithAttributes(IPdfWideString* text, IPdfTextPosition* at,
                                                 const PdfTextAttributes* attributes) = 0;
  // Slot 30. Whether both stand for the same paragraph.
  virtual bool IsSameParagraph(IPdfTextEditor* other) = 0;
  // Slot 31. The paragraph as bytes, for the text page's PasteParagraph.
  virtual IPdfBuffer* Serialize() = 0;
  virtual bool GetAutoRelayout() = 0;               // slot 32
  virtual bool SetAutoRelayout(bool on) = 0;        // slot 33
  // Slot 34. Lays the lines out again from the position on.
  virtual IPdfEditStep* Relayout(IPdfTextPosition* from) = 0;
  // Slot 35. Turns by `degrees` about (cx, cy); `matrix` is not used.
  virtual IPdfEditStep* Rotate(const PdfMatrix* matrix, float cx, float cy, float degrees) = 0;
  // Slot 36. Line count + 1 values: the first line's leading offset, then
  // each line's trailing offset negated; empty without lines.
  virtual IPdfFloatList* GetLineOffsets() = 0;
  // Slot 37. Values as GetLineOffsets gives them, exactly line count + 1
  // (else null with 0x80131537, nothing changed).
  virtual IPdfEditStep* SetLineOffsets(IPdfTextCollection* values) = 0;
  // Slot 38. Synthetic bold (1) and italic (2) over the ranges.
  virtual IPdfEditStep* SetStyle(uint32_t flags, IPdfTextCollection* ranges) = 0;
  // Slot 39. Joins neighbouring runs of each line that can be one.
  virtual IPdfEditStep* RebuildLineObjects() = 0;
  virtual bool GetAutoAlign() = 0;                  // slot 40
  virtual bool SetAutoAlign(bool on) = 0;           // slot 41
  virtual PdfPoint GetLineDirection() = 0;          // slot 42
  // Slot 43. The line collection (one more reference on this object).
  virtual IPdfTextLineList* GetLines() = 0;
  // Slot 44. The attributes the ranges share.
  virtual PdfTextAttributes GetAttributes(IPdfTextCollection* ranges) = 0;
  virtual float GetFirstLineIndent() = 0;           // slot 45
  virtual float GetIndent() = 0;                    // slot 46
  virtual float GetRightIndent() = 0;               // slot 47
  // Slots 48 to 51: the line collection's operations.
  virtual bool IsEmpty() = 0;
  virtual IPdfTextEnumerator* GetForwardEnumerator() = 0;
  virtual IPdfTextEnumerator* GetReverseEnumerator() = 0;
  virtual int64_t GetCount() = 0;
};

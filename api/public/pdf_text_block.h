#pragma once

// IPdfTextBlock: one block of a page's editable text, a group of
// paragraphs laid out together in one frame, with its paragraph collection
// and its line-pattern collection (the drawn underlines and strike-outs).
// Edits are applied at once and handed back as edit steps the host may
// undo and redo. Header-only: hosts include it.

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
class IPdfPageObjectList;
class IPdfTextEditor;
class IPdfTextPosition;
class IPdfWideString;

// The block's paragraphs in reading order; enumerators write new
// IPdfTextEditor objects.
class IPdfBlockParagraphCollection : public IPdfTextCollection {};

// The decoration objects of a block; enumerators write new page objects
// (IPdfPageObjectMain) that the page keeps.
class IPdfLinePatternCollection : public IPdfTextCollection {};

class IPdfTextBlock : public IPdfUnknown {
 public:
  // Slot 5. Whether both handles name one engine block; false with
  // 0x80004003 for null, 0x80070057 for an object that is not a block.
  virtual bool IsSameBlock(IPdfTextBlock* other) = 0;
  // Slot 6. The whole block as bytes for PasteTextBlock of the text page.
  virtual IPdfBuffer* Serialize() = 0;
  virtual int64_t GetParagraphCount() = 0;                          // slot 7
  virtual IPdfBlockParagraphCollection* GetParagraphs() = 0;        // slot 8
  // Slot 9. A new paragraph object for the paragraph under the point; null
  // (last error 0) when none lies there.
  virtual IPdfTextEditor* GetParagraphAt(const PdfPoint& point) = 0;
  // Slot 10. The caret of the block nearest to the point.
  virtual IPdfTextPosition* GetPositionAtPoint(const PdfPoint& point) = 0;
  // Slot 11. The union of the lines' boxes as a page quad.
  virtual PdfQuad GetBounds() = 0;
  // Slot 12. True when the lines do not run along the glyphs' x axis.
  virtual bool IsVertical() = 0;
  // Slots 13, 14. The text and the selection quads between two positions
  // of this block, in either order.
  virtual IPdfWideString* GetText(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  virtual IPdfQuadList* GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  // Slot 15. The block's content extent as a page quad.
  virtual PdfQuad GetContentBounds() = 0;
  // Slot 16. Makes the quad's bounding rectangle (in the block frame) the
  // block's extent and fits the paragraphs into it.
  virtual IPdfEditStep* SetFrame(const PdfQuad& quad) = 0;
  virtual bool GetAutoRelayout() = 0;                               // slot 17
  virtual bool SetAutoRelayout(int32_t value) = 0;                  // slot 18
  // Slot 19. Lays the block out again from the position's paragraph on.
  virtual IPdfEditStep* Relayout(IPdfTextPosition* position) = 0;
  // Slots 20 to 22. Transform the whole block; the matrix is not used.
  virtual IPdfEditStep* Scale(const PdfMatrix* matrix, float cx, float cy, float sx, float sy) = 0;
  virtual IPdfEditStep* Translate(const PdfMatrix* matrix, float dx, float dy) = 0;
  virtual IPdfEditStep* Rotate(const PdfMatrix* matrix, float cx, float cy, float degrees) = 0;
  // Slots 23, 24. Types the text at the position, which ends after it;
  // null with 0x80131515 when nothing was inserted.
  virtual IPdfEditStep* InsertText(IPdfWideString* text, IPdfTextPosition* position) = 0;
  virtual IPdfEditStep* InsertTextWithAttributes(IPdfWideString* text, IPdfTextPosition* position,
                                                 const PdfTextAttributes* attributes) = 0;
  // Slot 25. Breaks the position's paragraph in two; the position ends
  // before the first character of the new paragraph.
  virtual IPdfEditStep* SplitParagraph(IPdfTextPosition* position) = 0;
  // Slots 26 to 35: range edits over a collection of positions taken two
  // at a time.
  virtual IPdfEditStep* Delete(IPdfTextCollection* positions) = 0;
  virtual IPdfEditStep* SetCharSpacing(IPdfTextCollection* positions, float spacing) = 0;
  virtual IPdfEditStep* SetWordSpacing(IPdfTextCollection* positions, float spacing) = 0;
  virtual IPdfEditStep* SetColors(IPdfColor* fill, IPdfColor* stroke, IPdfTextCollection* positions) = 0;
  virtual IPdfEditStep* SetFont(IPdfFontObject* font, IPdfTextCollection* positions) = 0;
  virtual IPdfEditStep* SetFontSize(IPdfTextCollection* positions, float size) = 0;
  virtual IPdfEditStep* SetFontAndSize(IPdfFontObject* font, IPdfTextCollection* positions, float size) = 0;
  virtual IPdfEditStep* SetRenderMode(uint32_t mode, IPdfTextCollection* positions) = 0;
  virtual IPdfEditStep* SetScript(uint32_t kind, IPdfTextCollection* positions) = 0;
  virtual IPdfEditStep* SetStyle(uint32_t flags, IPdfTextCollection* positions) = 0;
  // Slot 36. Rebuilds the text objects of every line.
  virtual IPdfEditStep* RebuildLineObjects() = 0;
  // Slot 37. N + 1 values for N paragraphs: the first paragraph's leading
  // offset, then each paragraph's negated trailing offset.
  virtual IPdfFloatList* GetParagraphOffsets() = 0;
  // Slot 38. Writes such a list back; 0x80131537 unless it holds exactly
  // one value more than the block has paragraphs.
  virtual IPdfEditStep* SetParagraphOffsets(IPdfFloatList* offsets) = 0;
  virtual PdfPoint GetLineDirection() = 0;                          // slot 39
  virtual IPdfEditStep* SetDecoration(uint32_t kind, IPdfTextCollection* positions) = 0;  // slot 40
  // Slot 41. Places the paragraphs anew and recomputes the extent.
  virtual IPdfEditStep* UpdateLayout() = 0;
  virtual PdfTextAttributes GetAttributes(IPdfTextCollection* positions) = 0;  // slot 42
  virtual IPdfLinePatternCollection* GetLinePatterns() = 0;         // slot 43
  // Slot 44. Replaces the document's fallback font faces with the
  // collection's IPdfFontDescription items, in order (the first 256): text
  // typed or restyled anywhere in the document then takes a character the
  // requested font cannot show from the first listed face, found among the
  // installed fonts, that shows it. A null or empty collection restores
  // the plain matching. The last error is left as it was.
  virtual void SetFallbackFonts(IPdfTextCollection* fonts) = 0;
  // Slot 45. The paragraphs between two positions as bytes for
  // PasteParagraphs; the block is left as it was.
  virtual IPdfBuffer* CopyParagraphs(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  // Slot 46. Inserts copied paragraphs at the position, which ends after
  // them.
  virtual IPdfEditStep* PasteParagraphs(IPdfTextPosition* position, IPdfBuffer* data) = 0;
  virtual IPdfEditStep* SetIndents(uint32_t mask, IPdfTextCollection* positions, float firstLine, float left,
                                   float right) = 0;  // slot 47
  // Slot 48. A read-only snapshot list of the page objects that carry the
  // block's content, in the page's drawing order; its changing slots
  // answer 0x80131515.
  virtual IPdfPageObjectList* GetPageObjects() = 0;
  // Slots 49 to 52: the paragraphs as a collection.
  virtual bool IsEmpty() = 0;
  virtual IPdfTextEnumerator* GetForwardEnumerator() = 0;
  virtual IPdfTextEnumerator* GetReverseEnumerator() = 0;
  virtual int64_t GetCount() = 0;
};

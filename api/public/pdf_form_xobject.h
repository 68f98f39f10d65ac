#pragma once

// One form XObject of a document: its box, matrix and opacity, its page
// objects, its content regenerated, and the form saved as a serialised
// object. Header-only: hosts include it.

#include <cstdint>

#include "pdf_buffer.h"
#include "pdf_geometry.h"
#include "pdf_page_object_list.h"
#include "pdf_stream.h"
#include "pdf_unknown.h"

class IPdfContentBuilder;
class IPdfTextPage;

class IPdfFormXObject : public IPdfUnknown {
 public:
  // Slot 5. The object number of the form's stream. Clears the last error.
  virtual uint32_t GetObjectNumber() = 0;
  // Slot 6. Puts the object a SaveToBuffer wrote in place of the form's;
  // false (the document unchanged) when the bytes hold none.
  virtual bool LoadFromBuffer(IPdfBuffer* buffer) = 0;
  // Slot 7. The form serialised; null with 0x8007000e.
  virtual IPdfBuffer* SaveToBuffer() = 0;
  // Slot 8. A new content builder over the form's objects (they reach
  // the form's stream at slot 9).
  virtual IPdfContentBuilder* CreateContentBuilder() = 0;
  // Slot 9. Writes the form's content stream from its objects; true.
  virtual bool GenerateContent() = 0;
  virtual PdfRect GetBBox() = 0;                        // slot 10: zero without BBox
  virtual bool SetBBox(const PdfRect& box) = 0;         // slot 11
  virtual PdfMatrix GetMatrix() = 0;                    // slot 12: identity without Matrix
  virtual bool SetMatrix(const PdfMatrix& matrix) = 0;  // slot 13
  // Slot 14. The form's opacity (its ExtGState's CA, else its first
  // object's stroke alpha, else 1).
  virtual float GetOpacity() = 0;
  // Slot 15. Draws the form with `alpha` (wrapping its content into a
  // transparency group when needed); false with 0x80131501.
  virtual bool SetOpacity(float alpha) = 0;
  // Slot 16. The list of the form's objects (the content parsed first).
  virtual IPdfPageObjectList* GetPageObjects() = 0;
  // Slot 17. Reserved: answers 0.
  virtual int32_t Reserved17() = 0;
  // Slot 18. The decoded settings stream at PieceInfo / ADBE_CompoundType /
  // DocSettings; null when absent.
  virtual IPdfStream* GetDocSettings() = 0;
  // Slot 19. Parses the form's content unless it is parsed; true.
  virtual bool ParseContent() = 0;
  // Slot 20. The text page of the form's content (IPdfTextPage), parsing
  // the content first unless it is parsed. Its model lies in form space:
  // the form object's matrix maps it to the page, and GenerateContent
  // (slot 9) writes its edits into the form's stream. Null with
  // 0x8007000e when it cannot be made; the last error is otherwise left
  // as it was.
  virtual IPdfTextPage* GetTextPage() = 0;
};

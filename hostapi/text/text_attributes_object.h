#pragma once

// CPdfTextAttributes: the host's ITextAttributes over one character of the
// page model, named by an engine page position (its run and character
// index). Every call reads the model anew; the object remembers the
// model's edit count and refuses (defaults with 0x80131509) once the model
// has been edited or released, since the run may be gone.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_attributes_object.h"
#include "textedit/layout/engine/page_position.h"
#include "hostapi/text/model_stamp.h"

class CEngineDocument;

class CPdfTextAttributes final : public CPdfRefCounted<ITextAttributes> {
 public:
  CPdfTextAttributes(CEngineDocument* document, const textedit::CPagePosition& position);

  IPdfColor* GetFillColor() override;
  IPdfColor* GetStrokeColor() override;
  IPdfFontObject* GetFont() override;
  float GetFontSize() override;
  PdfQuad GetCharQuad() override;
  uint32_t GetRenderMode() override;
  uint32_t GetScript() override;
  IPdfWideString* GetText() override;
  PdfPoint GetCharOrigin() override;
  void GetCaretLineBefore(PdfPoint* bottom, PdfPoint* top, float scale) override;
  void GetCaretLineAfter(PdfPoint* bottom, PdfPoint* top, float scale) override;
  float GetCharSpacing() override;
  float GetWordSpacing() override;
  bool GetAttributes(PdfTextAttributes* attributes) override;
  uint32_t GetStyle() override;
  uint32_t GetSyntheticStyle() override;
  uint32_t GetAlignment() override;
  PdfPoint GetDirection() override;
  PdfPoint GetCaretTopBefore(uint32_t script, float scale) override;
  PdfPoint GetCaretTopAfter(uint32_t script, float scale) override;
  PdfPoint GetCaretBottomBefore(uint32_t script, float scale) override;
  PdfPoint GetCaretBottomAfter(uint32_t script, float scale) override;
  uint32_t GetDecoration() override;
  float GetFirstLineIndent() override;
  float GetLeftIndent() override;
  float GetRightIndent() override;

 private:
  ~CPdfTextAttributes() override = default;

  // Sets the last error to 0, or to 0x80131509 and answers false when the
  // model has changed since the object was made.
  bool Enter() const;
  void CaretLine(bool trailing, PdfPoint* bottom, PdfPoint* top, float scale) const;
  PdfPoint CaretEnd(bool top, bool leading, uint32_t script, float scale) const;

  CEngineDocument* document_;
  textedit::CPagePosition position_;
  CModelStamp stamp_;
};

// A new attribute object for the character at `position`, with the document
// its font objects wrap fonts of. Null with 0x8007000e when memory runs
// out; *out (when given) holds the answer.
ITextAttributes* CreateTextAttributes(ITextAttributes** out, CEngineDocument* document,
                                      const textedit::CPagePosition& position);

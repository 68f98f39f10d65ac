#pragma once

// CPdfContentBuilder: the library's IPdfContentBuilder over the object
// list of a page or form. The state stack holds engine graphic-state sets
// whose five components are shared until a setter changes one (copy on
// write), so a saved record keeps its values. The current marks are shared
// the same way and handed to every new object.

#include <deque>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_content_builder.h"
#include "platform/pdf/page/pdfium_content_marks.h"
#include "platform/pdf/page/pdfium_graphic_states.h"

class CEngineDocument;
class CPdfiumByteString;
class CPdfiumFont;
class CPdfiumPageObject;
class CPdfiumPageObjects;

class CPdfContentBuilder final : public CPdfRefCounted<IPdfContentBuilder> {
 public:
  // A builder over `holder` (not owned) of `document` (not owned; may be
  // null, which only DrawPageFromStream and the font slots need).
  CPdfContentBuilder(CPdfiumPageObjects* holder, CEngineDocument* document);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool RemoveAllObjects() override;
  bool ClipRect(float x, float y, float width, float height) override;
  bool ClipPath(IPdfPath* path) override;
  bool AddImage(IPdfImageXObject* image, float x, float y, float width, float height) override;
  bool AddForm(IPdfFormXObject* form, const PdfMatrix& matrix) override;
  bool AddLine(float x1, float y1, float x2, float y2) override;
  bool StrokeRect(float x, float y, float width, float height) override;
  bool AddText(IPdfFontObject* font, IPdfByteString* codes, float size, float x, float y) override;
  bool FillRect(float x, float y, float width, float height) override;
  int32_t Reserved14() override { return 0; }
  bool BeginMarkedContent(IPdfByteString* tag) override;
  bool BeginMarkedContentWithProperties(IPdfByteString* tag, IPdfUnknown* properties) override;
  bool BeginWatermarkArtifact() override;
  bool BeginBackgroundArtifact() override;
  bool BeginBatesArtifact() override;
  bool BeginHeaderArtifact() override;
  bool BeginFooterArtifact() override;
  bool BeginWaisterArtifact() override;
  bool EndMarkedContent() override;
  bool SetMatrix(float a, float b, float c, float d, float e, float f) override;
  bool AddPath(uint32_t flags, IPdfPath* path) override;
  bool RestoreState() override;
  bool SaveState() override;
  bool SetAlpha(float fill, float stroke) override;
  bool SetFillColor(uint32_t family, const float* components, uint32_t count) override;
  bool SetStrokeColor(uint32_t family, const float* components, uint32_t count) override;
  bool SetLineCap(int32_t cap) override;
  bool SetDash(const float* lengths, uint32_t count, float phase) override;
  bool SetLineJoin(int32_t join) override;
  bool SetMiterLimit(float limit) override;
  bool SetLineWidth(float width) override;
  bool DrawPageFromStream(IPdfStream* source, int32_t pageNumber, IPdfByteString* password,
                          const PdfMatrix& matrix) override;
  bool AddTextWithEmbeddedFont(IPdfFontObject* font, IPdfWideString* text, float size, float x, float y) override;
  bool AddTextWithSubstitution(IPdfFontObject* font, IPdfWideString* text, bool option, float size, float x,
                               float y) override;

  // The number of saved records below the current one.
  size_t GetSavedCount() const { return states_.size() - 1; }

 private:
  ~CPdfContentBuilder() override = default;

  CPdfiumGraphicStates& Top() { return states_.back(); }
  // Appends `object` after the last object with the current marks.
  bool Append(std::unique_ptr<CPdfiumPageObject> object);
  bool AddRectPath(float x, float y, float width, float height, bool fill, bool stroke);
  bool AddPathData(CPdfiumPath path, bool fill, bool evenOdd, bool stroke);
  // Adds `path` to the current clip (nonzero winding).
  void AppendClip(CPdfiumPath path);
  // The text core: `codes` in `font` (a font-cache reference the call
  // hands over) at (x, y).
  bool AddTextCodes(CPdfiumFont* font, const CPdfiumByteString& codes, float size, float x, float y);
  bool BeginArtifact(const char* subtype);
  bool SetColor(bool fill, uint32_t family, const float* components, uint32_t count);

  CPdfiumPageObjects* holder_;
  CEngineDocument* document_;
  std::deque<CPdfiumGraphicStates> states_;
  CPdfiumContentMarks marks_;
};

// A builder over `holder`; null for a null holder; null with 0x8007000e
// when memory runs out.
IPdfContentBuilder* CreateContentBuilder(CPdfiumPageObjects* holder, CEngineDocument* document);

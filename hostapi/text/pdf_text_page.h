#pragma once

// CPdfTextPage: the text page of one platform page or of the content of
// one form XObject (IPdfTextPage) and the options of its model
// (IPdfTextPageOptions), one reference count for both. It holds the
// content's model shared: made by Build or found in the document's
// CTextModelMap, where every text page of the page (or form) finds the
// model built for it. A form's model lies in form space, as the form's
// objects do: the form object's matrix maps it to the page that draws it,
// and the form's GenerateContent writes its edits back to the form's
// stream. The slots of blocks, paragraphs, lines, positions,
// range geometry and word segmenters reach their objects through the
// makers of text_objects.h.
//
// The text page does not reference its document or page: it must not
// outlive the document. Slots that read the model answer 0x80131509 with
// a null, 0 or false result before a model is held.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_page.h"
#include "hostapi/text/page_object_editing.h"

class CEngineDocument;
class CFontSubstitution;
class CPdfiumForm;
class CPdfiumPage;
class CPdfiumPageObjects;

namespace textedit {
class CTextEditPage;
}

class CPdfTextPage : public CPdfRefCounted<IPdfTextPage, IPdfTextPageOptions> {
 public:
  // Over (document, content): a platform page or a form's content,
  // holding the live model the document's map has for it, or `model` when
  // given.
  CPdfTextPage(CEngineDocument* document, CPdfiumPageObjects* content,
               std::shared_ptr<textedit::CTextEditPage> model = nullptr);

  // The model id answers the model (null when none), the page id the
  // platform page or form content; every other id false.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  bool Build(uint32_t mode, IPdfTextPageOptions* options) override;
  IPdfTextEditor* GetParagraphAt(float x, float y) override;
  IPdfPageParagraphCollection* GetParagraphs() override;
  IPdfEditStep* CreateParagraph(IPdfTextEditor** out, const PdfPoint& a, const PdfPoint& b, IPdfFontObject* font,
                                IPdfWideString* text, float size) override;
  IPdfEditStep* RemoveParagraph(IPdfTextEditor* paragraph) override;
  IPdfEditStep* PasteParagraph(IPdfTextEditor** out, IPdfBuffer* data, const PdfMatrix& matrix, float x,
                               float y) override;
  IPdfTextPageOptions* GetOptions() override;
  bool SetOptions(IPdfTextPageOptions* options) override;
  IPdfEditStep* CreateTransformedParagraph(IPdfTextEditor** out, const PdfMatrix& matrix, const PdfPoint& a,
                                           const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                           float size) override;
  IPdfTextBlock* GetBlockAt(float x, float y) override;
  IPdfPageBlockCollection* GetBlocks() override;
  IPdfEditStep* CreateTextBlock(IPdfTextBlock** out, const PdfMatrix& matrix, const PdfPoint& a, const PdfPoint& b,
                                IPdfFontObject* font, IPdfWideString* text, float size) override;
  IPdfEditStep* RemoveTextBlock(IPdfTextBlock* block) override;
  IPdfEditStep* PasteTextBlock(IPdfTextBlock** out, IPdfBuffer* data, const PdfMatrix& matrix, float x,
                               float y) override;
  IPdfQuadList* GetRangeBetweenPoints(const PdfPoint& a, const PdfPoint& b) override;
  IPdfUnknown* Reserved20() override { return nullptr; }
  IWordSegmenter* CreateWordSegmenter() override;
  bool SetWordSegmenter(IWordSegmenter* segmenter) override;
  bool IsSameModel(IPdfTextPage* other) override;
  IPdfTextPageRef* GetReference() override;
  IPdfTextFinder* CreateFinder() override;
  IPdfEditStep* CreateVerticalTextBlock(IPdfTextBlock** out, const PdfMatrix& matrix, const PdfPoint& a,
                                        const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                        float size) override;
  IPdfTextRangeGeometry* CreateRangeGeometry() override;
  IPdfEditStep* InsertImageObject(IPdfPageObjectRef* at, IPdfImageXObject* image, IPdfPageObjectRef** out, float x,
                                  float y, float width, float height) override {
    return InsertPageImageObject(this, at, image, out, x, y, width, height);
  }
  IPdfEditStep* ReplaceImage(IPdfPageObjectMain* object, IPdfImageXObject* image) override {
    return ReplacePageImage(this, object, image);
  }
  IPdfEditStep* InsertPathObject(IPdfPageObjectRef* at, IPdfPath* path, IPdfPathStyle* style,
                                 IPdfPageObjectRef** out) override {
    return InsertPagePathObject(this, at, path, style, out);
  }
  IPdfEditStep* SetPathStyle(IPdfPageObjectMain* object, IPdfPathStyle* style) override {
    return SetPagePathStyle(this, object, style);
  }
  IPdfEditStep* RemovePageObject(IPdfPageObjectRef* at, IPdfPageObjectRef** out) override {
    return RemovePagePageObject(this, at, out);
  }
  IPdfEditStep* TransformPageObject(IPdfPageObjectMain* object, const PdfMatrix& matrix) override {
    return TransformPagePageObject(this, object, matrix);
  }
  // Slots 34 to 39 go through slot 33.
  IPdfEditStep* TranslatePageObject(IPdfPageObjectMain* object, float dx, float dy) override {
    return TransformPageObject(object, TranslationMatrix(dx, dy));
  }
  IPdfEditStep* ScalePageObject(IPdfPageObjectMain* object, const PdfPoint& centre, float sx, float sy) override {
    return TransformPageObject(object, ScalingAbout(centre, sx, sy));
  }
  IPdfEditStep* RotatePageObject(IPdfPageObjectMain* object, const PdfPoint& centre, float degrees) override {
    return TransformPageObject(object, RotationAbout(centre, degrees));
  }
  IPdfEditStep* SkewPageObject(IPdfPageObjectMain* object, const PdfPoint& centre, float a, float b) override {
    return TransformPageObject(object, ShearAbout(centre, a, b));
  }
  IPdfEditStep* FlipPageObjectVertically(IPdfPageObjectMain* object) override {
    return FlipPagePageObject(this, object, true);
  }
  IPdfEditStep* FlipPageObjectHorizontally(IPdfPageObjectMain* object) override {
    return FlipPagePageObject(this, object, false);
  }
  IPdfEditStep* CropPageObject(IPdfPageObjectMain* object, const PdfRect& rect) override {
    return CropPagePageObject(this, object, rect);
  }
  IPdfEditStep* PastePageObject(IPdfPageObjectRef* at, IPdfBuffer* data, IPdfPageObjectRef** out, float x,
                                float y) override {
    return PastePagePageObject(this, at, data, out, x, y);
  }
  IPdfEditStep* SetPageObjectAlpha(IPdfPageObjectMain* object, bool stroke, float alpha) override {
    return SetPagePageObjectAlpha(this, object, stroke, alpha);
  }
  IPdfEditStep* BringToFront(IPdfPageObjectRef* at, IPdfPageObjectRef** out) override {
    return MovePagePageObject(this, at, PageObjectMove::kToFront, out);
  }
  IPdfEditStep* SendToBack(IPdfPageObjectRef* at, IPdfPageObjectRef** out) override {
    return MovePagePageObject(this, at, PageObjectMove::kToBack, out);
  }
  IPdfEditStep* BringForward(IPdfPageObjectRef* at, IPdfPageObjectRef** out) override {
    return MovePagePageObject(this, at, PageObjectMove::kForward, out);
  }
  IPdfEditStep* SendBackward(IPdfPageObjectRef* at, IPdfPageObjectRef** out) override {
    return MovePagePageObject(this, at, PageObjectMove::kBackward, out);
  }
  IPdfEditStep* BringTextBlockToFront(IPdfTextBlock* block) override {
    return MovePageTextBlock(this, block, PageObjectMove::kToFront);
  }
  IPdfEditStep* SendTextBlockToBack(IPdfTextBlock* block) override {
    return MovePageTextBlock(this, block, PageObjectMove::kToBack);
  }
  IPdfEditStep* BringTextBlockForward(IPdfTextBlock* block) override {
    return MovePageTextBlock(this, block, PageObjectMove::kForward);
  }
  IPdfEditStep* SendTextBlockBackward(IPdfTextBlock* block) override {
    return MovePageTextBlock(this, block, PageObjectMove::kBackward);
  }
  IPdfPageObjectList* GetPageObjects() override;

  // The options' slots, also text-page slots 52 to 62.
  float GetLayoutParameter0() override { return Setting(0); }
  float GetLayoutParameter1() override { return Setting(1); }
  float GetLayoutParameter2() override { return Setting(2); }
  float GetLayoutParameter3() override { return Setting(3); }
  float GetLayoutParameter4() override { return Setting(4); }
  float GetLayoutParameter5() override { return Setting(5); }
  float GetLayoutParameter6() override { return Setting(6); }
  bool GetLayoutFlag() override;
  IPdfWideString* GetParagraphSeparator() override;
  IWordSegmenter* GetWordSegmenter() override;
  uint32_t GetOptionalContentMode() override { return 1; }
  IPdfOptionalContent* GetOptionalContent() override;

  const std::shared_ptr<textedit::CTextEditPage>& GetModel() const { return model_; }
  CEngineDocument* GetDocument() const { return document_; }
  // The platform page or the form's content.
  CPdfiumPageObjects* GetPage() const { return page_; }
  // The platform page; null for a form's content.
  CPdfiumPage* GetPlatformPage() const;

 protected:
  // The last error and answer of a finished build: false with 0x80131501
  // when nothing was built, else true with the last error cleared.
  static bool BuildDone(bool built);
  // Sets the last error for the exception being handled (call it only in
  // a handler): 0x8007000e when memory ran out, else 0x80131501.
  static void BuildThrew();
  ~CPdfTextPage() override;
  // Applies the options to the model held (nothing without either).
  void ApplyOptions(IPdfTextPageOptions* options);
  // Holds `model` in place of the one held before.
  void TakeModel(std::shared_ptr<textedit::CTextEditPage> model) { model_ = std::move(model); }

 private:
  // The model, or null with 0x80131509.
  textedit::CTextEditPage* Model();
  float Setting(size_t index);
  static IPdfUnknown* PageObjectEditing();

  CEngineDocument* document_;
  CPdfiumPageObjects* page_;
  std::shared_ptr<textedit::CTextEditPage> model_;
  std::shared_ptr<CFontSubstitution> fonts_;
};

// The text page of a form XObject's content (CreateTextPage over the
// form); null with 0x8007000e.
IPdfTextPage* CreateFormTextPage(IPdfTextPage** out, CEngineDocument* document, CPdfiumForm* form);

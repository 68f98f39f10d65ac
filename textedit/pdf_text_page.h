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

class CEngineDocument;
class CFontSubstitution;
class CPdfiumForm;
class CPdfiumPageObjects;

namespace textedit {
class CTextEditPage;
}

class CPdfTextPage final : public CPdfRefCounted<IPdfTextPage, IPdfTextPageOptions> {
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
  IPdfUnknown* CreateFinder() override;
  IPdfEditStep* CreateVerticalTextBlock(IPdfTextBlock** out, const PdfMatrix& matrix, const PdfPoint& a,
                                        const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                        float size) override;
  IPdfTextRangeGeometry* CreateRangeGeometry() override;
  IPdfUnknown* Reserved28() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved29() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved30() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved31() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved32() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved33() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved34() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved35() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved36() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved37() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved38() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved39() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved40() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved41() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved42() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved43() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved44() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved45() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved46() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved47() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved48() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved49() override { return PageObjectEditing(); }
  IPdfUnknown* Reserved50() override { return PageObjectEditing(); }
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

 private:
  ~CPdfTextPage() override;

  // The model, or null with 0x80131509.
  textedit::CTextEditPage* Model();
  float Setting(size_t index);
  void ApplyOptions(IPdfTextPageOptions* options);
  static IPdfUnknown* PageObjectEditing();

  CEngineDocument* document_;
  CPdfiumPageObjects* page_;
  std::shared_ptr<textedit::CTextEditPage> model_;
  std::shared_ptr<CFontSubstitution> fonts_;
};

// The text page of a form XObject's content (CreateTextPage over the
// form); null with 0x8007000e.
IPdfTextPage* CreateFormTextPage(IPdfTextPage** out, CEngineDocument* document, CPdfiumForm* form);

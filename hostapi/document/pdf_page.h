#pragma once

// CPdfPage: the public page over one engine page of a document. It holds a
// shared reference to the engine page and a plain pointer to the engine
// document (the host keeps the document alive while it uses its pages),
// clears the last error, converts arguments and forwards to the engine
// page. The same object answers IPdfPageRenderCache. Slot 24 answers
// 0x80004001.

#include <memory>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page.h"
#include "hostapi/base/engine_access.h"
#include "hostapi/base/private_ids.h"

class CEngineDocument;
class CEnginePage;
class CPageAnnotList;
struct ContentScope;

class CPdfPage final : public CPdfRefCounted<IPdfPage, IPdfPageRenderCache> {
 public:
  CPdfPage(CEngineDocument* document, std::shared_ptr<CEnginePage> page);

  // Answers false for every id. kPdfEnginePageId writes the engine page
  // (no reference added) when `out` is not null.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  uint32_t GetObjectNumber() override;
  bool LoadFromBuffer(IPdfBuffer* buffer) override;
  IPdfBuffer* SaveToBuffer() override;
  PdfRect GetArtBox() override;
  bool SetArtBox(const PdfRect& box) override;
  PdfRect GetBleedBox() override;
  bool SetBleedBox(const PdfRect& box) override;
  PdfRect GetCropBox() override;
  bool SetCropBox(const PdfRect& box) override;
  PdfRect GetMediaBox() override;
  bool SetMediaBox(const PdfRect& box) override;
  PdfRect GetTrimBox() override;
  bool SetTrimBox(const PdfRect& box) override;
  float GetUserUnit() override;
  void GetSize(float* width, float* height) override;
  PdfMatrix GetDisplayMatrix(int32_t x, int32_t y, int32_t width, int32_t height, int32_t rotation) override;
  int32_t GetRotate() override;
  bool SetRotate(int32_t degrees) override;
  IPdfContentBuilder* GetContentBuilder() override;
  IPdfUnknown* NotImplemented24() override;
  IPdfPageObjectList* GetPageObjects() override;
  IPdfObjectCollection* GetAnnotations() override;
  IPdfPageAnnotations* GetAnnotationList() override;
  IPdfObjectCollection* GetLinks() override;
  IPdfPageWidgets* GetWidgets() override;
  IPdfTextPage* GetTextPage() override;
  IPdfUnknown* GetTextExtractionPage() override;
  IPdfPageTextSearch* GetTextSearch() override;
  bool GenerateContent() override;
  bool Reload() override;
  bool ParseContent() override;
  IPdfPageRenderCache* GetRenderCache() override;
  bool IsEmpty() override;
  int32_t RecognizeFormFields() override;
  int32_t GetTabs() override;
  bool SetTabs(int32_t order) override;
  IPdfAction* GetAdditionalActions() override;
  bool IsContentParsed() override;
  bool ReleaseContent() override;
  bool FlattenAnnotations(IPdfObjectCollection* items, bool targets, uint32_t mode, IPdfAppearanceSource* appearance,
                          IPdfProgress* progress) override;
  bool FlattenFields(IPdfObjectCollection* items, bool targets, uint32_t mode, IPdfAppearanceSource* appearance,
                     IPdfProgress* progress) override;
  IPdfPageTextFinder* GetPageTextFinder() override;
  IPdfEditStep* PlaceTextArea(float left, float right, float bottom, float top, IPdfPageContentForm* source,
                              IPdfRegionVisitor* iterator, IPdfProgress* progress, IPdfTextPage** textPage) override;
  IPdfUnknown* CreateRegion(float left, float right, float bottom, float top, IPdfUnknown* caller) override;
  uint32_t GetCacheSize() override;
  bool ShrinkCache(uint32_t limit) override;
  bool ClearCache() override;

  CEnginePage* GetEnginePage() const { return page_.get(); }
  CEngineDocument* GetEngineDocument() const { return document_; }
  // With the flag set, the document drops its cached page when this object
  // goes; a page inserted into a document keeps its engine page.
  void SetReleaseOnDestroy(bool release) { releaseOnDestroy_ = release; }

 private:
  // With the release flag set, drops the engine page and lets the document
  // forget its cached entry for it.
  ~CPdfPage() override;
  // The engine page when it has a platform page; otherwise null with
  // 0x80131509 in the last error.
  CEnginePage* LivePage();
  // Clears the last error; the live page with its content parsed, else
  // null (0x80131501 when parsing fails).
  CEnginePage* ParsedPage();
  // The annotation list of the live page, the last error cleared; null
  // with 0x80131501 when the page has none.
  CPageAnnotList* LiveAnnotList();
  // Writes `box` normalised under the box of `code`.
  bool SetBox(int code, const PdfRect& box);
  PdfRect GetBox(int code);

  CEngineDocument* document_;
  std::shared_ptr<CEnginePage> page_;
  bool releaseOnDestroy_ = false;
};

// The engine page behind a public page (through kPdfEnginePageId); null for
// null or an object that is no page. No reference is added.
CEnginePage* GetEnginePage(IPdfUnknown* page);
// Set and clear a page's release-on-destroy flag.
void SetReleaseOnDestroy(IPdfUnknown* page);
void ClearReleaseOnDestroy(IPdfUnknown* page);
// Empties a content generator's scope records, last first, dropping the
// state each one shares.
void ClearPageObjectRecords(std::vector<ContentScope>* records);

// A new page object; null with 0x8007000e when it cannot be allocated.
IPdfPage* NewPdfPage(CEngineDocument* document, std::shared_ptr<CEnginePage> page);

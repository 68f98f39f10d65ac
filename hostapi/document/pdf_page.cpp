#include "hostapi/document/pdf_page.h"

#include <cmath>
#include <new>
#include <utility>

#include "api/last_error.h"
#include "hostapi/base/pdf_action.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/document/page_flattener.h"
#include "hostapi/base/page_form_field_recognition.h"
#include "hostapi/base/pdf_buffer.h"
#include "hostapi/base/pdf_page_text_search.h"
#include "hostapi/annot/pdf_page_annotations.h"
#include "hostapi/annot/pdf_page_link.h"
#include "hostapi/annot/pdf_page_widgets.h"
#include "hostapi/pageobjects/pdf_content_builder.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "hostapi/pageobjects/region_visit_step.h"
#include "hostapi/text/page_area_content.h"
#include "hostapi/text/pdf_character_text_page.h"
#include "hostapi/text/pdf_page_text_finder.h"
#include "hostapi/text/text_objects.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "hostapi/base/private_ids.h"

namespace {

template <class T>
T NotImplemented(T value) {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return value;
}

}  // namespace

CPdfPage::CPdfPage(CEngineDocument* document, std::shared_ptr<CEnginePage> page)
    : document_(document), page_(std::move(page)) {}

CPdfPage::~CPdfPage() {
  if (releaseOnDestroy_ && page_) {
    std::shared_ptr<CEnginePage> page = std::move(page_);
    if (document_ && document_->GetPageIndex(page.get()) >= 0) document_->UnloadPage(page.get());
  }
}

IPdfPage* NewPdfPage(CEngineDocument* document, std::shared_ptr<CEnginePage> page) {
  auto* object = new (std::nothrow) CPdfPage(document, std::move(page));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

bool CPdfPage::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kPdfEnginePageId && out) *out = page_.get();
  return false;
}

void ClearPageObjectRecords(std::vector<ContentScope>* records) {
  if (!records) return;
  while (!records->empty()) records->pop_back();
}

CEnginePage* CPdfPage::LivePage() {
  if (!page_ || !page_->GetPlatformPage()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return page_.get();
}

CEnginePage* CPdfPage::ParsedPage() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  if (!page) return nullptr;
  if (!page->IsContentParsed() && !page->ParseContent()) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return page;
}

CPageAnnotList* CPdfPage::LiveAnnotList() {
  CEnginePage* page = LivePage();
  if (!page) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPageAnnotList* list = page->GetAnnotList();
  if (!list) SetPdfLastError(PdfErrorCode::kLoadFailed);
  return list;
}

uint32_t CPdfPage::GetObjectNumber() {
  CPdfiumDictionary* dict = page_ ? page_->GetPageDict() : nullptr;
  return dict ? dict->GetObjNum() : 0;
}

bool CPdfPage::LoadFromBuffer(IPdfBuffer* buffer) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!buffer) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  CEnginePage* page = LivePage();
  if (!page) return false;
  if (!page->LoadFromBuffer(buffer->GetData(), static_cast<size_t>(buffer->GetSize()))) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}

IPdfBuffer* CPdfPage::SaveToBuffer() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  if (!page) return nullptr;
  std::unique_ptr<std::vector<uint8_t>> bytes = page->SaveToBuffer();
  if (!bytes) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  return NewBuffer(bytes.release(), true);
}

PdfRect CPdfPage::GetBox(int code) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  return page ? CastToPublicRect(page->GetBox(code)) : PdfRect{};
}

bool CPdfPage::SetBox(int code, const PdfRect& box) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  if (!page) return false;
  if (!std::isfinite(box.left) || !std::isfinite(box.right) || !std::isfinite(box.bottom) ||
      !std::isfinite(box.top)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const float left = std::fmin(box.left, box.right), right = std::fmax(box.left, box.right);
  const float bottom = std::fmin(box.bottom, box.top), top = std::fmax(box.bottom, box.top);
  switch (code) {
    case kEngineMediaBox: page->SetMediaBox(left, bottom, right, top); break;
    case kEngineCropBox: page->SetCropBox(left, bottom, right, top); break;
    case kEngineBleedBox: page->SetBleedBox(left, bottom, right, top); break;
    case kEngineTrimBox: page->SetTrimBox(left, bottom, right, top); break;
    default: page->SetArtBox(left, bottom, right, top); break;
  }
  return true;
}

PdfRect CPdfPage::GetArtBox() { return GetBox(kEngineArtBox); }
bool CPdfPage::SetArtBox(const PdfRect& box) { return SetBox(kEngineArtBox, box); }
PdfRect CPdfPage::GetBleedBox() { return GetBox(kEngineBleedBox); }
bool CPdfPage::SetBleedBox(const PdfRect& box) { return SetBox(kEngineBleedBox, box); }
PdfRect CPdfPage::GetCropBox() { return GetBox(kEngineCropBox); }
bool CPdfPage::SetCropBox(const PdfRect& box) { return SetBox(kEngineCropBox, box); }
PdfRect CPdfPage::GetMediaBox() { return GetBox(kEngineMediaBox); }
bool CPdfPage::SetMediaBox(const PdfRect& box) { return SetBox(kEngineMediaBox, box); }
PdfRect CPdfPage::GetTrimBox() { return GetBox(kEngineTrimBox); }
bool CPdfPage::SetTrimBox(const PdfRect& box) { return SetBox(kEngineTrimBox, box); }

float CPdfPage::GetUserUnit() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  return page ? page->GetUserUnit() : 1.0f;
}

void CPdfPage::GetSize(float* width, float* height) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  const CPdfiumPage* platform = page ? page->GetPlatformPage() : nullptr;
  if (width) *width = platform ? platform->GetPageWidth() : 0.0f;
  if (height) *height = platform ? platform->GetPageHeight() : 0.0f;
}

PdfMatrix CPdfPage::GetDisplayMatrix(int32_t x, int32_t y, int32_t width, int32_t height, int32_t rotation) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  if (!page) return PdfMatrix{};
  int turns = (rotation / 90) % 4;
  if (turns < 0) turns += 4;
  const CPdfiumMatrix m = page->GetPlatformPage()->GetDisplayMatrix(x, y, width, height, turns);
  return CastToPublicMatrix(m);
}

int32_t CPdfPage::GetRotate() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  return page ? page->GetRotate() : 0;
}

bool CPdfPage::SetRotate(int32_t degrees) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  if (!page) return false;
  if (degrees % 90 != 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  int turns = (degrees / 90) % 4;
  if (turns < 0) turns += 4;
  page->SetRotate(turns * 90);
  return true;
}

IPdfContentBuilder* CPdfPage::GetContentBuilder() {
  CEnginePage* page = ParsedPage();
  if (!page) return nullptr;
  return CreateContentBuilder(page->GetPlatformPage(), document_);
}
IPdfUnknown* CPdfPage::NotImplemented24() { return NotImplemented<IPdfUnknown*>(nullptr); }
IPdfPageObjectList* CPdfPage::GetPageObjects() {
  // An unparsed page lists nothing, and content generated from it would be
  // empty: the list is handed out over the parsed objects.
  CEnginePage* page = ParsedPage();
  if (!page) return nullptr;
  return CreatePageObjectList(document_, page->GetPlatformPage());
}
IPdfObjectCollection* CPdfPage::GetAnnotations() {
  CPageAnnotList* list = LiveAnnotList();
  return list ? NewPageAnnotationCollection(document_, list) : nullptr;
}
IPdfPageAnnotations* CPdfPage::GetAnnotationList() {
  CPageAnnotList* list = LiveAnnotList();
  return list ? NewPageAnnotations(document_, list) : nullptr;
}
IPdfObjectCollection* CPdfPage::GetLinks() {
  CPageAnnotList* list = LiveAnnotList();
  return list ? NewPageLinkCollection(document_, list) : nullptr;
}
IPdfPageWidgets* CPdfPage::GetWidgets() {
  CEnginePage* page = LivePage();
  if (!page) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewPageWidgets(document_, page);
}
IPdfTextPage* CPdfPage::GetTextPage() {
  CEnginePage* page = LivePage();
  if (!page) return nullptr;
  // The model is built from the parsed objects; the page does not parse
  // them for it.
  if (!page->IsContentParsed()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return CreateTextPage(nullptr, document_, page->GetPlatformPage());
}
IPdfUnknown* CPdfPage::GetTextExtractionPage() {
  CEnginePage* page = LivePage();
  if (!page) return nullptr;
  return CreateCharacterTextPage(nullptr, page);
}
IPdfPageTextSearch* CPdfPage::GetTextSearch() {
  if (!LivePage()) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewPageTextSearch(page_);
}

bool CPdfPage::GenerateContent() {
  // Writing from unparsed objects would empty the page's content.
  CEnginePage* page = ParsedPage();
  if (!page) return false;
  CPageContentGenerator generator(page->GetPlatformPage(), false);
  if (!generator.GenerateContent()) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}

bool CPdfPage::Reload() {
  CPdfiumPage* platform = page_ ? page_->GetPlatformPage() : nullptr;
  if (!platform || !platform->GetPageDict() || !platform->GetDocument()) return false;
  page_->ReloadPlatformPage(platform->GetDocument(), platform->GetPageDict());
  return true;
}

bool CPdfPage::ParseContent() { return page_ && page_->ParseContent(false); }

IPdfPageRenderCache* CPdfPage::GetRenderCache() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  AddRef();
  return this;
}

bool CPdfPage::IsEmpty() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return !page_ || !page_->GetPlatformPage() || !page_->GetPageDict();
}

int32_t CPdfPage::RecognizeFormFields() {
  CEnginePage* page = LivePage();
  if (!page) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return -1;
  }
  return RecognizePageFormFields(this, document_, page);
}

int32_t CPdfPage::GetTabs() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  return page ? page->GetTabs() : kPdfTabOrderNone;
}

bool CPdfPage::SetTabs(int32_t order) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  if (!page) return false;
  page->SetTabs(order);
  return true;
}

IPdfAction* CPdfPage::GetAdditionalActions() {
  CEnginePage* page = LivePage();
  if (!page) return nullptr;
  CPdfiumDictionary* dict = page->GetPageDict();
  if (!dict || !document_) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewAdditionalActions(dict, document_);
}

bool CPdfPage::IsContentParsed() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  return page && page->IsContentParsed();
}

bool CPdfPage::ReleaseContent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* page = LivePage();
  if (!page) return false;
  page->ClearCaches();
  return true;
}

bool CPdfPage::FlattenAnnotations(IPdfObjectCollection* items, bool targets, uint32_t mode,
                                  IPdfAppearanceSource* appearance, IPdfProgress* progress) {
  CPageFlattener flattener(document_, page_.get(), false);
  return flattener.Run(items, targets, mode, appearance, progress);
}
bool CPdfPage::FlattenFields(IPdfObjectCollection* items, bool targets, uint32_t mode,
                             IPdfAppearanceSource* appearance, IPdfProgress* progress) {
  CPageFlattener flattener(document_, page_.get(), true);
  return flattener.Run(items, targets, mode, appearance, progress);
}
IPdfPageTextFinder* CPdfPage::GetPageTextFinder() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!LivePage()) return nullptr;
  return CreatePageTextFinder(nullptr, this);
}
IPdfEditStep* CPdfPage::PlaceTextArea(float left, float right, float bottom, float top, IPdfPageContentForm* source,
                                      IPdfRegionVisitor* iterator, IPdfProgress* progress, IPdfTextPage** textPage) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (textPage) *textPage = nullptr;
  CEnginePage* page = LivePage();
  if (!textPage || !page || !page->ParseContent(false) || !page->IsContentParsed()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return CreatePageAreaContent(this, document_, page->GetPlatformPage(), PdfRect{left, right, bottom, top}, source, iterator,
               progress, textPage);
}
IPdfUnknown* CPdfPage::CreateRegion(float left, float right, float bottom, float top, IPdfUnknown* caller) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!page_ || !page_->GetPlatformPage()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return NewRegionVisitStep(this, PdfRect{left, right, bottom, top}, caller);
}

uint32_t CPdfPage::GetCacheSize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumPage* platform = page_ ? page_->GetPlatformPage() : nullptr;
  CPdfiumPageRenderCache* cache =
      platform ? CPdfiumPageRenderCache::Find(platform->GetDocument(), platform->GetPageDict()) : nullptr;
  return cache ? static_cast<uint32_t>(std::min<size_t>(cache->GetCacheSize(), UINT32_MAX)) : 0;
}

bool CPdfPage::ShrinkCache(uint32_t limit) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumPage* platform = page_ ? page_->GetPlatformPage() : nullptr;
  CPdfiumPageRenderCache* cache =
      platform ? CPdfiumPageRenderCache::Find(platform->GetDocument(), platform->GetPageDict()) : nullptr;
  if (cache) cache->CacheOptimization(limit);
  return true;
}

bool CPdfPage::ClearCache() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (page_) page_->ClearRenderCache();
  return true;
}

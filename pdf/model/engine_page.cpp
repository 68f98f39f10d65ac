#include "pdf/model/engine_page.h"

#include <set>
#include <vector>

#include "pdf/model/document_hooks.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/text/pdfium_link_extractor.h"
#include "platform/pdf/text/pdfium_text_find.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

constexpr float kPi = 3.1415927f;

// The box entries tried for each box code, in order.
const std::vector<std::string_view>& BoxChain(int code) {
  static const std::vector<std::string_view> chains[] = {
      {"MediaBox"},
      {"CropBox", "MediaBox"},
      {"BleedBox", "CropBox", "MediaBox"},
      {"TrimBox", "CropBox", "MediaBox"},
      {"ArtBox", "CropBox", "MediaBox"},
  };
  static const std::vector<std::string_view> none;
  return code >= 0 && code <= kEngineArtBox ? chains[code] : none;
}

// The tab order names by code (index 0 unused).
constexpr std::string_view kTabNames[] = {"", "W", "S", "R", "C"};

}  // namespace

CEnginePage::CEnginePage(MakeKey, CEngineDocument* document, std::unique_ptr<CPdfiumPage> page)
    : document_(document), page_(std::move(page)) {}

CEnginePage::~CEnginePage() {
  if (annotList_) {
    if (auto remove = GetEngineModelWiring().deleteAnnotList) remove(annotList_);
    annotList_ = nullptr;
  }
  DropTextCompanions();
  page_.reset();
  DocumentNoOpHook(document_);
}

std::shared_ptr<CEnginePage> MakeEnginePage(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page) {
  return std::make_shared<CEnginePage>(CEnginePage::MakeKey{}, document, std::move(page));
}

void CEnginePage::ReloadPlatformPage(CPdfiumDocument* document, CPdfiumDictionary* dict) {
  if (!page_) return;
  DropTextCompanions();
  page_->Load(document, dict, true);
}

void CEnginePage::Detach() { ReloadPlatformPage(nullptr, nullptr); }

void CEnginePage::DropTextCompanions() {
  linkExtractor_.reset();
  textFinder_.reset();
  textPage_.reset();
}

bool CEnginePage::ParseContent(bool reparse) {
  if (!page_) return false;
  if (reparse) {
    DropTextCompanions();
    page_->ClearParsedContent();
  }
  page_->ParseContent();
  return true;
}

bool CEnginePage::IsContentParsed() const { return page_ && page_->IsParsed(); }

void CEnginePage::ClearCaches() {
  if (!page_) return;
  DropTextCompanions();
  page_->SetOwnsObjects(true);
  page_->ClearParsedContent();
  if (CPdfiumDocument* document = page_->GetDocument()) document->GetPageData()->ReleaseUnused();
  ClearRenderCache();
}

void CEnginePage::ClearRenderCache() {
  if (!page_) return;
  if (CPdfiumPageRenderCache* cache = CPdfiumPageRenderCache::Find(page_->GetDocument(), page_->GetPageDict())) {
    cache->ClearAll();
  }
}

CPdfiumTextPage* CEnginePage::GetTextPage() {
  if (!page_) return nullptr;
  if (!textPage_) {
    // A text page reads the parsed objects; one made before the parse
    // would stay empty.
    if (!page_->IsParsed()) page_->ParseContent();
    textPage_ = std::make_unique<CPdfiumTextPage>(page_.get(), GetReadingDirection(page_->GetDocument()));
    textPage_->ParseTextPage();
  }
  return textPage_.get();
}

CPdfiumTextFind* CEnginePage::GetTextFinder() {
  if (!textFinder_) {
    CPdfiumTextPage* text = GetTextPage();
    if (!text) return nullptr;
    textFinder_ = std::make_unique<CPdfiumTextFind>(text);
  }
  return textFinder_.get();
}

CPdfiumLinkExtractor* CEnginePage::GetLinkExtractor() {
  if (!linkExtractor_) {
    CPdfiumTextPage* text = GetTextPage();
    if (!text) return nullptr;
    linkExtractor_ = std::make_unique<CPdfiumLinkExtractor>();
    linkExtractor_->ExtractLinks(text);
  }
  return linkExtractor_.get();
}

PdfiumTextDirection GetReadingDirection(CPdfiumDocument* document) {
  const CPdfiumDictionary* root = document ? document->GetRoot() : nullptr;
  const CPdfiumDictionary* preferences = root ? root->GetDictFor("ViewerPreferences") : nullptr;
  const CPdfiumObject* direction = preferences ? preferences->GetDirectObjectFor("Direction") : nullptr;
  return direction && direction->GetString() == "R2L" ? PdfiumTextDirection::kRightToLeft
                                                      : PdfiumTextDirection::kLeftToRight;
}

CPdfiumDictionary* CEnginePage::GetPageDict() const { return page_ ? page_->GetPageDict() : nullptr; }

CPdfiumObjectList* CEnginePage::GetObjectList() const { return page_ ? page_->GetDocument() : nullptr; }

CPdfiumRect CEnginePage::GetPageRect() const { return page_ ? page_->GetPageRect() : CPdfiumRect(); }

CPdfiumMatrix CEnginePage::GetPageMatrix() const { return page_ ? page_->GetPageMatrix() : CPdfiumMatrix(); }

CPdfiumObject* CEnginePage::GetInherited(std::string_view key) const {
  if (!GetPageDict()) return nullptr;
  CPdfiumObject* value = page_->GetPageAttr(key);
  return value ? value->GetDirect() : nullptr;
}

CPdfiumRect CEnginePage::GetBox(int code) const {
  for (std::string_view key : BoxChain(code)) {
    if (const CPdfiumObject* value = GetInherited(key)) {
      const CPdfiumArray* array = value->AsArray();
      return array ? array->GetRect() : CPdfiumRect();
    }
  }
  return CPdfiumRect();
}

void CEnginePage::SetBox(std::string_view key, float left, float bottom, float right, float top) {
  if (CPdfiumDictionary* dict = GetPageDict()) {
    dict->SetFor(key, CPdfiumArray::FromRect(CPdfiumRect::FromPdfArray(left, bottom, right, top)));
  }
}

int CEnginePage::GetRotate() const {
  const CPdfiumObject* rotate = GetInherited("Rotate");
  return rotate && rotate->IsNumber() ? rotate->GetInteger() : 0;
}

CPdfiumNumber* CEnginePage::GetOwnNumber(std::string_view key) const {
  const CPdfiumDictionary* dict = GetPageDict();
  CPdfiumObject* own = dict ? dict->GetObjectFor(key) : nullptr;
  return own ? own->AsNumber() : nullptr;
}

void CEnginePage::SetRotate(int angle) {
  if (CPdfiumNumber* own = GetOwnNumber("Rotate")) {
    own->SetInteger(angle);
  } else if (CPdfiumDictionary* dict = GetPageDict()) {
    dict->SetNewFor<CPdfiumNumber>("Rotate", static_cast<int32_t>(angle));
  }
}

CPdfiumObject* CEnginePage::GetThumb() const { return GetInherited("Thumb"); }

void CEnginePage::SetThumb(const CPdfiumStream* stream) {
  CPdfiumDictionary* dict = GetPageDict();
  if (!dict || !stream) return;
  if (CPdfiumStream* own = dict->GetStreamFor("Thumb")) {
    std::vector<uint8_t> data;
    if (stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) own->SetData(std::move(data), false);
    return;
  }
  CPdfiumObjectList* objects = GetObjectList();
  std::unique_ptr<CPdfiumObject> copy = stream->Clone();
  if (!objects || !copy) return;
  CPdfiumObject* raw = copy.get();
  if (!objects->AddIndirectObject(std::move(copy))) return;
  dict->SetFor("Thumb", raw, objects);
}

float CEnginePage::GetUserUnit() const {
  const CPdfiumObject* unit = GetInherited("UserUnit");
  return unit && unit->IsNumber() ? unit->GetNumber() : 1.0f;
}

void CEnginePage::SetUserUnit(float value) {
  if (CPdfiumNumber* own = GetOwnNumber("UserUnit")) {
    own->SetNumber(value);
  } else if (CPdfiumDictionary* dict = GetPageDict()) {
    dict->SetNewFor<CPdfiumNumber>("UserUnit", value);
  }
}

int CEnginePage::GetTabs() const {
  const CPdfiumDictionary* dict = GetPageDict();
  const CPdfiumObject* tabs = dict ? dict->GetDirectObjectFor("Tabs") : nullptr;
  if (!tabs || !tabs->IsName()) return kEngineTabsNone;
  const CPdfiumByteString name = tabs->GetString();
  for (int code = kEngineTabsWidget; code <= kEngineTabsColumn; ++code) {
    if (name == kTabNames[code]) return code;
  }
  return kEngineTabsNone;
}

void CEnginePage::SetTabs(int code) {
  CPdfiumDictionary* dict = GetPageDict();
  if (!dict || code < kEngineTabsWidget || code > kEngineTabsColumn) return;
  dict->SetNewFor<CPdfiumName>("Tabs", kTabNames[code]);
}

CPdfiumByteString CEnginePage::GetLastModified() const {
  const CPdfiumObject* date = GetInherited("LastModified");
  return date && date->IsString() ? date->AsString()->GetBytes() : CPdfiumByteString();
}

void CEnginePage::SetLastModified(const CPdfiumByteString& date) {
  if (CPdfiumDictionary* dict = GetPageDict()) dict->SetNewFor<CPdfiumString>("LastModified", date, false);
}

CPdfiumDictionary* CEnginePage::GetAdditionalActions() const {
  const CPdfiumDictionary* dict = GetPageDict();
  return dict ? dict->GetDictFor("AA") : nullptr;
}

CPageAnnotList* CEnginePage::GetAnnotList() {
  if (!page_) return nullptr;
  if (!annotList_) {
    if (auto make = GetEngineModelWiring().newAnnotList) annotList_ = make(this);
  }
  return annotList_;
}

CPdfiumStream* MergeContentStreams(const CPdfiumArray* contents, CPdfiumObjectList* objects) {
  if (!contents || !objects) return nullptr;
  std::vector<uint8_t> merged;
  for (size_t i = 0; i < contents->GetCount(); ++i) {
    const CPdfiumStream* part = contents->GetStreamAt(i);
    if (!part) continue;
    if (i > 0) merged.push_back(' ');
    if (merged.size() >= pdfium_limits::kMaxDecodedStreamSize) break;
    std::vector<uint8_t> data;
    if (!part->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize - merged.size(), &data)) continue;
    merged.insert(merged.end(), data.begin(), data.end());
  }
  auto stream = std::make_unique<CPdfiumStream>();
  stream->SetData(std::move(merged), false);
  CPdfiumStream* raw = stream.get();
  if (!objects->AddIndirectObject(std::move(stream))) return nullptr;
  raw->MarkModified();
  return raw;
}

CPdfiumMatrix RotateMatrixAround(const CPdfiumMatrix& matrix, float degrees, float x, float y) {
  CPdfiumMatrix rotation;
  rotation.Translate(-x, -y);
  rotation.Rotate(degrees * kPi / 180.0f);
  rotation.Translate(x, y);
  return matrix * rotation;
}

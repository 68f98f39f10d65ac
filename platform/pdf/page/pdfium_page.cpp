#include "platform/pdf/page/pdfium_page.h"

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_content_parser.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

CPdfiumPage::CPdfiumPage() : CPdfiumPageObjects(nullptr, nullptr, nullptr, nullptr, nullptr) {}

CPdfiumPage::~CPdfiumPage() { ClearParsedContent(); }

void CPdfiumPage::Load(CPdfiumDocument* document, CPdfiumDictionary* dict, bool caching) {
  ClearParsedContent();
  caching_ = caching;
  LoadGeometry(document, dict);
  ReadHolder();
}

void CPdfiumPage::LoadSharing(const CPdfiumPage& source, CPdfiumDictionary* dict) {
  Load(source.GetDocument(), dict, false);
  SetOwnsObjects(false);
  SetDeletesRemovedObjects(false);
  for (PdfiumObjectPosition pos = source.GetHeadPosition(); pos; pos = GetNextPosition(pos)) {
    AddTail(GetObjectAt(pos));
  }
  SetParsed();
}

void CPdfiumPage::SetPageDict(CPdfiumDictionary* dict) {
  ClearParsedContent();
  LoadGeometry(CPdfiumPageGeometry::GetDocument(), dict);
  ReadHolder();
}

void CPdfiumPage::ReadHolder() {
  CPdfiumPageObjects::document_ = CPdfiumPageGeometry::GetDocument();
  dict_ = GetPageDict();
  CPdfiumObject* resources = GetPageAttr("Resources");
  resources_ = resources ? resources->GetDict() : nullptr;
  if (resources && !resources_) {
    CPdfiumObject* direct = resources->GetDirect();
    resources_ = direct ? direct->GetDict() : nullptr;
  }
  pageResources_ = resources_;
  parentResources_ = nullptr;
  bbox_ = GetPageRect();
  transparency_ = TransparencyFromGroup(dict_ ? dict_->GetDictFor("Group") : nullptr);
}

void CPdfiumPage::StartParse() {
  if (GetParseState() != PdfiumParseState::kNotParsed) return;
  CPdfiumPageObjects::StartParse(std::make_unique<CPdfiumContentParser>(this));
}

void CPdfiumPage::ParseContent() {
  StartParse();
  ContinueParse(nullptr);
}

void CPdfiumPage::OnParsed() {
  if (counted_) return;
  if (CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(CPdfiumPageObjects::document_)) {
    cache->AddParsedPage();
    counted_ = true;
  }
}

void CPdfiumPage::ClearParsedContent() {
  CPdfiumPageObjects::ClearParsedContent();
  if (counted_ && CPdfiumPageObjects::document_) CPdfiumPageObjects::document_->GetPageData()->RemoveParsedPage();
  counted_ = false;
}

#include "pdf/model/pdf_link_list.h"

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

bool SameLink(const CPdfiumLink& a, const CPdfiumLink& b) {
  if (!a.GetDict() || !b.GetDict()) return false;
  // Direct annotations have no number; they are told apart by identity.
  if (a.GetDict()->IsDirect() || b.GetDict()->IsDirect()) return a.GetDict() == b.GetDict();
  return a.GetDict()->GetObjNum() == b.GetDict()->GetObjNum();
}

CPdfLinkRecord* FindIn(CPdfLinkRecordList* records, const CPdfiumLink& link) {
  if (!records) return nullptr;
  for (const auto& record : *records) {
    if (SameLink(record->link, link)) return record.get();
  }
  return nullptr;
}

CPdfiumDictionary* PageDictOf(CEnginePage* page) {
  return page && page->GetPlatformPage() ? page->GetPageDict() : nullptr;
}

}  // namespace

CPdfLinkList::CPdfLinkList(CEngineDocument* document)
    : document_(document),
      platformLinks_(std::make_unique<CPdfiumLinkList>(document ? document->GetPdfDocument() : nullptr)) {}

CPdfLinkList::~CPdfLinkList() = default;

std::unique_ptr<CPdfLinkRecordList> CPdfLinkList::BuildPageLinks(CEnginePage* page) {
  if (!page) return nullptr;
  auto records = std::make_unique<CPdfLinkRecordList>();
  if (CPdfiumDictionary* dict = PageDictOf(page)) {
    for (const CPdfiumLink& link : platformLinks_->GetPageLinks(dict)) {
      records->push_back(std::make_unique<CPdfLinkRecord>(CPdfLinkRecord{link}));
    }
  }
  return records;
}

CPdfLinkRecordList* CPdfLinkList::GetPageRecords(CEnginePage* page) {
  CPdfiumDictionary* dict = PageDictOf(page);
  if (!dict) return nullptr;
  std::unique_ptr<CPdfLinkRecordList>& records = pageLinks_[dict->GetObjNum()];
  if (!records) records = BuildPageLinks(page);
  return records.get();
}

void CPdfLinkList::EnumPageLinks(CEnginePage* page, std::vector<CPdfLinkRecord*>* out) {
  CPdfiumDictionary* dict = PageDictOf(page);
  if (!dict || !out) return;
  CPdfLinkRecordList* records = GetPageRecords(page);
  for (const CPdfiumLink& link : platformLinks_->GetPageLinks(dict)) {
    if (CPdfLinkRecord* record = FindIn(records, link)) out->push_back(record);
  }
}

CPdfLinkRecord* CPdfLinkList::GetLinkAtPoint(CEnginePage* page, const CPdfiumPoint& point) {
  CPdfiumDictionary* dict = PageDictOf(page);
  if (!dict) return nullptr;
  const CPdfiumLink link = platformLinks_->GetLinkAtPoint(dict, point.x, point.y, nullptr);
  return FindIn(GetPageRecords(page), link);
}

CPdfLinkRecord* CPdfLinkList::FindLinkRecord(CEnginePage* page, const CPdfiumLink& link) {
  return FindIn(GetPageRecords(page), link);
}

void CPdfLinkList::ReloadPageLinks(CEnginePage* page) {
  CPdfiumDictionary* dict = PageDictOf(page);
  if (!dict) return;
  // The platform list collects a page once; a fresh one sees the page's
  // annotations as they are now. Records of other pages hold their links
  // by value and stay valid.
  platformLinks_ = std::make_unique<CPdfiumLinkList>(document_ ? document_->GetPdfDocument() : nullptr);
  pageLinks_[dict->GetObjNum()] = BuildPageLinks(page);
}

CPdfiumRect CPdfLinkList::GetLinkRect(const CPdfLinkRecord* record) {
  return record ? record->link.GetRect() : CPdfiumRect();
}

CPdfiumObject* CPdfLinkList::GetLinkDest(const CPdfLinkRecord* record, CEngineDocument* document) {
  if (!record || !document || !document->GetPdfDocument()) return nullptr;
  return record->link.GetDest(document->GetPdfDocument());
}

CPdfiumAction CPdfLinkList::GetLinkAction(const CPdfLinkRecord* record) {
  return record ? record->link.GetAction() : CPdfiumAction();
}

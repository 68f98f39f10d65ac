#pragma once

// CPdfLinkList: the link annotations of a document's pages as link
// records, one record list per page dictionary, built on first use, with
// each link's rectangle, destination and action. Records belong to the
// list; pointers handed out stay valid until the page's list is rebuilt or
// the link list is destroyed.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/document/pdfium_action.h"
#include "platform/pdf/document/pdfium_link_list.h"

class CEngineDocument;
class CEnginePage;
class CPdfiumObject;

// One link of a page: the link annotation's dictionary.
struct CPdfLinkRecord {
  CPdfiumLink link;
};

using CPdfLinkRecordList = std::vector<std::unique_ptr<CPdfLinkRecord>>;

class CPdfLinkList {
 public:
  // A link list over the platform document of `document` (which must
  // outlive it).
  explicit CPdfLinkList(CEngineDocument* document);
  ~CPdfLinkList();
  CPdfLinkList(const CPdfLinkList&) = delete;
  CPdfLinkList& operator=(const CPdfLinkList&) = delete;

  // Appends the records of the links of `page`, in Annots order, to `out`;
  // nothing without a page, platform page or page dictionary.
  void EnumPageLinks(CEnginePage* page, std::vector<CPdfLinkRecord*>* out);
  // A new record list for the links of `page` (possibly empty); null
  // without a page.
  std::unique_ptr<CPdfLinkRecordList> BuildPageLinks(CEnginePage* page);
  // The record of the topmost link of `page` at `point`; null when none.
  CPdfLinkRecord* GetLinkAtPoint(CEnginePage* page, const CPdfiumPoint& point);
  // The record of `link` on `page`; null when it is not one of its links.
  CPdfLinkRecord* FindLinkRecord(CEnginePage* page, const CPdfiumLink& link);
  // Frees the records of `page` and collects its links again (after its
  // annotations changed).
  void ReloadPageLinks(CEnginePage* page);

  // The annotation rectangle; empty for null.
  static CPdfiumRect GetLinkRect(const CPdfLinkRecord* record);
  // The explicit destination of Dest (named destinations looked up in
  // `document`), else that of the action; null without a record or
  // document, or when neither gives one.
  static CPdfiumObject* GetLinkDest(const CPdfLinkRecord* record, CEngineDocument* document);
  // The action of A; an empty action without one.
  static CPdfiumAction GetLinkAction(const CPdfLinkRecord* record);

 private:
  // The record list of `page`, built and stored on first use; null
  // without a page dictionary.
  CPdfLinkRecordList* GetPageRecords(CEnginePage* page);

  CEngineDocument* document_;
  std::unique_ptr<CPdfiumLinkList> platformLinks_;
  std::map<uint32_t, std::unique_ptr<CPdfLinkRecordList>> pageLinks_;
};

#pragma once

// CPdfPageTextSearch: the public text search of one page, over an engine
// search of the page's text. It holds a shared reference to the engine page
// so that the text page it searches stays valid.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_text_search.h"
#include "hostapi/base/private_ids.h"

class CEnginePage;
class CTextFindRef;

class CPdfPageTextSearch final : public CPdfRefCounted<IPdfPageTextSearch> {
 public:
  CPdfPageTextSearch(std::shared_ptr<CEnginePage> page, std::unique_ptr<CTextFindRef> find);

  // kPdfPageTextSearchId writes the engine search and answers true.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  bool FindFirst(IPdfWideString* text, bool matchCase, bool wholeWord, uint32_t start) override;
  bool FindNext() override;
  bool FindPrevious() override;
  uint32_t GetRectCount() override;
  PdfRect GetRect(uint32_t index) override;
  IPdfWideString* GetMatchText(int32_t before, int32_t after) override;
  void SetOptionalContent(IPdfOptionalContent* content) override;

 private:
  ~CPdfPageTextSearch() override;

  std::shared_ptr<CEnginePage> page_;
  std::unique_ptr<CTextFindRef> find_;
};

// A search over `page` with its content parsed; null when the page has no
// text page (or memory runs out: 0x8007000e).
IPdfPageTextSearch* NewPageTextSearch(const std::shared_ptr<CEnginePage>& page);

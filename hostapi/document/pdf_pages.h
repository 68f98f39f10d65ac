#pragma once

// CPdfPages: the page collection of a loaded document over its engine
// document (not referenced: the document object keeps it alive while the
// host holds the collection). Every operation reads the engine document
// afresh and forwards to its page insertion, copy, move, delete and
// restore; page objects are recognised by GetEnginePage.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_pages.h"

class CEngineDocument;

class CPdfPages final : public CPdfRefCounted<IPdfPages> {
 public:
  explicit CPdfPages(CEngineDocument* document) : document_(document) {}

  int32_t GetCount() override;
  bool Contains(IPdfPage* page) override;
  IPdfPage* GetPage(int64_t index) override;
  int32_t IndexOf(IPdfPage* page) override;
  IPdfPage* AppendNewPage() override;
  IPdfPage* InsertNewPage(int64_t index) override;
  IPdfPage* AppendPage(IPdfPage* page) override;
  IPdfPage* InsertPage(int64_t index, IPdfPage* page) override;
  bool RemovePage(IPdfPage* page) override;
  bool MovePage(uint32_t index, IPdfPage* page) override;
  bool SwapPages(IPdfPage* first, IPdfPage* second) override;

 private:
  ~CPdfPages() override = default;
  // The index of a page of this document; -1 with 0x80070057 in the last
  // error for null, a non-page or a page of another document.
  int IndexOfOwnPage(IPdfPage* page);

  CEngineDocument* document_;
};

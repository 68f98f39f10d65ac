#pragma once

// CPdfiumPageData: the caches a document's pages share (fonts, images,
// colour spaces, patterns, ICC transforms, font files). This class keeps
// the bookkeeping every cache needs: the owning document and the number of
// pages whose content is parsed, which decides when a forced clear is
// allowed. The page content and font layers derive the caches themselves
// from it and install them with CPdfiumDocument::SetPageData.

#include <cstdint>

class CPdfiumDocument;

class CPdfiumPageData {
 public:
  explicit CPdfiumPageData(CPdfiumDocument* document) : document_(document) {}
  virtual ~CPdfiumPageData();
  CPdfiumPageData(const CPdfiumPageData&) = delete;
  CPdfiumPageData& operator=(const CPdfiumPageData&) = delete;

  CPdfiumDocument* GetDocument() const { return document_; }

  // Empties the caches: with `force` every entry goes, otherwise only
  // entries no longer in use. A forced clear is refused (false) while a
  // page is parsed.
  bool Clear(bool force);
  // Drops the entries no longer in use.
  void ReleaseUnused() { ClearCaches(false); }

  // Pages whose content is parsed, counted by the page layer.
  void AddParsedPage() { ++parsedPages_; }
  void RemoveParsedPage() {
    if (parsedPages_ > 0) --parsedPages_;
  }
  int GetParsedPageCount() const { return parsedPages_; }

 protected:
  // Empties the derived caches (all entries with `force`, else the unused
  // ones). This class holds none.
  virtual void ClearCaches(bool force) {}

 private:
  CPdfiumDocument* document_;
  int parsedPages_ = 0;
};

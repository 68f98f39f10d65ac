#pragma once

// CPdfPages: the page collection of a loaded document over its engine
// document (not referenced: the document object keeps it alive while the
// host holds the collection).

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"

class CEngineDocument;

class CPdfPages final : public CPdfRefCounted<IPdfPages> {
 public:
  explicit CPdfPages(CEngineDocument* document) : document_(document) {}

  // The pages that are not marked deleted.
  int32_t GetCount() override;

 private:
  ~CPdfPages() override = default;

  CEngineDocument* document_;
};

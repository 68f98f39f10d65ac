#pragma once

// CPdfFeatureRemover: the public feature remover (document slot 32) over
// the document's engine document (not owned; the host keeps the document
// alive). The search index goes through the document information record,
// actions, scripts and links through the active-content remover,
// overlapping graphics through the overlap flattener, image content
// beyond the pages through the off-page image cleaner, and hidden text
// through its analyzer, preview and removal.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_feature_remover.h"
#include "hostapi/base/active_content_remover.h"
#include "hostapi/base/hidden_text_analyzer.h"
#include "hostapi/document/off_page_image_cleaner.h"
#include "hostapi/base/overlap_flattener.h"
#include "pdf/model/pdf_doc_info.h"

class CEngineDocument;

class CPdfFeatureRemover final : public CPdfRefCounted<IPdfFeatureRemover> {
 public:
  explicit CPdfFeatureRemover(CEngineDocument* document);

  bool HasSearchIndex() override;
  bool RemoveSearchIndex() override;
  bool HasActiveContent() override;
  bool RemoveActiveContent() override;
  uint32_t CountPagesWithOverlaps() override;
  bool FlattenOverlappingPages() override;
  IPdfIntegerList* FindHiddenText() override;
  IPdfBitmapObject* RenderHiddenTextPreview(uint32_t pageIndex, uint32_t mode) override;
  bool RemoveHiddenText() override;
  uint32_t CountRedundantContent(IPdfProgress* progress) override;
  bool RemoveRedundantContent(IPdfProgress* progress) override;

 private:
  std::unique_ptr<CPdfDocInfo> info_;
  CActiveContentRemover activeContent_;
  COffPageImageCleaner offPageImages_;
  COverlapFlattener overlaps_;
  CHiddenTextAnalyzer hiddenText_;
};

// A new feature remover; null with 0x8007000E when it cannot be made.
IPdfFeatureRemover* NewFeatureRemover(CEngineDocument* document);

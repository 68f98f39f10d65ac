/*
 * Answers the feature remover's calls by passing each one to a helper that works on the same
 * engine document. The constructor binds the helpers once, and they keep their state between
 * calls. Hidden text is the case where order matters: FindHiddenText runs the analyzer, and the
 * preview and the removal then work from that same analyzer.
 */
#include "hostapi/document/pdf_feature_remover.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/hidden_text_removal.h"
#include "hostapi/base/text_preview_renderer.h"
#include "pdf/model/engine_document.h"

namespace {

CPdfiumDocument* PlatformDocument(CEngineDocument* document) {
  return document ? document->GetPdfDocument() : nullptr;
}

}  // namespace

// The helpers get null unless the engine document really holds a platform document, so a remover
// can be built over an empty one. The information record is then not created, and the search index
// methods test for that.
CPdfFeatureRemover::CPdfFeatureRemover(CEngineDocument* document)
    : info_(PlatformDocument(document) ? std::make_unique<CPdfDocInfo>(PlatformDocument(document)) : nullptr),
      activeContent_(PlatformDocument(document)) {
  offPageImages_.Init(PlatformDocument(document) ? document : nullptr);
  overlaps_.Init(PlatformDocument(document) ? document : nullptr);
  hiddenText_.Init(PlatformDocument(document) ? document : nullptr);
}

IPdfFeatureRemover* NewFeatureRemover(CEngineDocument* document) {
  auto* remover = new (std::nothrow) CPdfFeatureRemover(document);
  if (!remover) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return remover;
}

bool CPdfFeatureRemover::HasSearchIndex() { return info_ && info_->HasSearchIndex(); }

bool CPdfFeatureRemover::RemoveSearchIndex() {
  // With no information record there is nothing to remove, which still counts as success.
  if (info_) info_->RemoveSearchIndex();
  return true;
}

bool CPdfFeatureRemover::HasActiveContent() { return activeContent_.HasActiveContent(); }

bool CPdfFeatureRemover::RemoveActiveContent() {
  activeContent_.RemoveActiveContent();
  return true;
}

uint32_t CPdfFeatureRemover::CountPagesWithOverlaps() { return overlaps_.CountPages(); }

bool CPdfFeatureRemover::FlattenOverlappingPages() {
  overlaps_.FlattenPages();
  // The answer comes from the failure count after the run, so one failed page is enough for false.
  return overlaps_.FailedPages() == 0;
}

IPdfIntegerList* CPdfFeatureRemover::FindHiddenText() {
  IPdfIntegerList* pages = hiddenText_.AnalyzeDocument();
  if (!pages) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return pages;
}

IPdfBitmapObject* CPdfFeatureRemover::RenderHiddenTextPreview(uint32_t pageIndex, uint32_t mode) {
  // The renderer lives for this call only and borrows the analyzer.
  return CTextPreviewRenderer(&hiddenText_).PreviewPage(pageIndex, mode);
}

bool CPdfFeatureRemover::RemoveHiddenText() { return RemoveRecordedHiddenText(&hiddenText_); }

uint32_t CPdfFeatureRemover::CountRedundantContent(IPdfProgress* progress) {
  return offPageImages_.CountOffPageImages(progress);
}

bool CPdfFeatureRemover::RemoveRedundantContent(IPdfProgress* progress) {
  return offPageImages_.TrimOffPageImages(progress);
}

#pragma once

// The OCR session a host makes with IOcrFactory::CreateSession: it makes
// the pages of a scanned PDF searchable in place, each page replaced by
// its image plus its recognised words as invisible text, so that it looks
// as before. Hosts call the operations by position, so the slot order is
// fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_document.h"
#include "pdf_geometry.h"
#include "pdf_page.h"
#include "pdf_progress.h"
#include "pdf_unknown.h"

// Results of RecognizeDocument and RecognizePages.
enum OcrRunResult : int32_t {
  kOcrRunDone = 0,
  kOcrRunCancelled = 1,          // a cancel was asked for, or the recognition failed
  kOcrRunFailed = -1,            // no document or engine, a page that cannot be read or rendered, ...
  kOcrRunNoTempPdfName = -2,     // no temporary file for the recognised PDF
  kOcrRunImageRefused = -3,      // the engine did not take a page image
  kOcrRunTempPdfNotLoaded = -4,  // the recognised PDF did not load
  kOcrRunNoTempPages = -5,       // the recognised PDF has no page collection
  kOcrRunTempPageMissing = -6,   // a recognised page is missing (or the page counts differ)
  kOcrRunInsertFailed = -7,      // a recognised page could not be inserted
  kOcrRunRemoveFailed = -8,      // an original page could not be removed
  kOcrRunTempPdfNotClosed = -9,  // the recognised PDF could not be closed
  kOcrRunTempPdfNotDeleted = -10,
};

class IOcrSession : public IPdfUnknown {
 public:
  // Slots 0-4: IPdfUnknown; QueryInterface answers false for every id.

  // Slot 5. Asks the running (or next) recognition to stop; may be called
  // from another thread. 0.
  virtual int32_t Cancel() = 0;
  // Slot 6. Forgets cancels and the progress reported so far; call it
  // before each run. 0.
  virtual int32_t ResetCancel() = 0;
  // Slot 7. Adds recognition languages (codes 1 to 297, see
  // IOcrParamsObject); 0, or -1 when the engine refused them.
  virtual int32_t SetLanguages(const uint32_t* codes, uint32_t count) = 0;
  // Slot 8. The export mode word (1 by default).
  virtual void SetExportMode(uint32_t mode) = 0;
  // Slot 9. Makes every page of `document` searchable; an OcrRunResult.
  // Progress (may be null) receives percentages through SetPosition.
  virtual int32_t RecognizeDocument(IPdfDocument* document, IPdfProgress* progress) = 0;
  // Slot 10. The same for the pages of `indices` (zero-based, strictly
  // ascending); a count of 0 means every page.
  virtual int32_t RecognizePages(IPdfDocument* document, const int64_t* indices, int64_t count,
                                 IPdfProgress* progress) = 0;
  // Slot 11. The rendering resolution in dots per inch (144 at first, used
  // up to 288); returns the previous one.
  virtual int64_t SetResolution(int64_t dpi) = 0;
  // Slot 12. An undoable OCR edit of one page (an IPdfEditStep whose Redo
  // puts the page's recognised content in place of its content); null for
  // a page outside the document or with an empty crop box.
  virtual IPdfUnknown* CreateOcrEditStep(IPdfDocument* document, int64_t pageIndex) = 0;
  // Slot 13. OCR of one region of a page into page objects (an
  // IPdfPageObjectList placed over the region); null on failure.
  virtual IPdfUnknown* RecognizeRegion(IPdfPage* page, const PdfRect& region, IPdfProgress* progress) = 0;
  // Slot 14. A region operation on one page (an IOcrRegionOperation,
  // ocr_region_operation.h), page -1 for none; null for a page outside the
  // document.
  virtual IPdfUnknown* CreateRegionOperation(IPdfDocument* document, int64_t pageIndex) = 0;
  // Slot 15. The export flag; true.
  virtual bool SetExportFlag(uint8_t flag) = 0;
};

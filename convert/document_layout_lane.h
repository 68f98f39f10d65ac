#pragma once

// CDocumentLayoutLane: one layout worker's own copy of a conversion's
// document: the PDF opened again from its file, a page source with the
// settings of the conversion's page source (without a work folder).
// A lane may lay out the running-line pass's pages (in text mode, numbered
// on its own) before the conversion's own, and may encode the pictures of
// a conversion to page images itself, and lets the conversion's writer
// prepare each page ahead of its turn.

#include <memory>
#include <string>

#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/page_layout_pool.h"
#include "convert/pdf_page_source.h"
#include "api/public/pdf_document.h"

class CPdfiumOpenSeed;
class CRunningLineBoard;
class IAheadPageWriter;

class CDocumentLayoutLane final : public IPageLayoutLane {
 public:
  // How a lane lays out its pages.
  struct Options {
    // The image type (PageImageType) the page images are written in: a
    // page's pictures are encoded on the lane, ahead of the writer, which
    // then writes the bytes; -1 leaves the encoding to the writer.
    int32_t encodePicturesAs = -1;
    // The conversion's first positions that are the running-line pass's
    // (see running_line_scan.h): laid out in text mode on a second page
    // source of the lane's document, numbered on from the lane's own last
    // such page, without turns; the positions after them are the pages
    // laid out as set above, counted as done from the first of them.
    uint32_t scanPositions = 0;
    // When set, a file the lane opens again is loaded as a copy of the
    // conversion's own document (CPdfDocument::LoadCopy) from this seed,
    // or the whole way when the file is no longer the seed's.
    std::shared_ptr<const CPdfiumOpenSeed> seed;
    // When set, the conversion's writer, which prepares each of the
    // conversion's pages on the lane once it is laid out (the writer
    // outlives the lane).
    const IAheadPageWriter* aheadWriter = nullptr;
    // When set, the running lines each prepared page waits for and takes
    // before the writer prepares it (a page whose lines never come is not
    // prepared).
    std::shared_ptr<CRunningLineBoard> runningLines;
  };

  // The lane for the PDF at `path`, laid out like `settingsFrom`; null when
  // the file does not open again or the source cannot be copied.
  static std::unique_ptr<CDocumentLayoutLane> Open(IPdfFactory* libraryFactory, const std::wstring& path,
                                                   const std::wstring& password, const CPdfPageSource& settingsFrom);
  static std::unique_ptr<CDocumentLayoutLane> Open(IPdfFactory* libraryFactory, const std::wstring& path,
                                                   const std::wstring& password, const CPdfPageSource& settingsFrom,
                                                   const Options& options);
  ~CDocumentLayoutLane() override;

  ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) override;
  bool LastPageStandsAlone() const override { return lastStandsAlone_; }

 private:
  CDocumentLayoutLane() = default;
  // The PDF at `path` loaded into document_, from `seed` when set; false
  // when it does not load.
  bool LoadDocument(IPdfFactory* libraryFactory, const std::wstring& path, const std::wstring& password,
                    const std::shared_ptr<const CPdfiumOpenSeed>& seed);
  // The page's pictures encoded as encodePicturesAs_, when set.
  void EncodePictures(ILayoutPageObject* page) const;
  // A page of the running-line pass (`page` adopted): a page object that
  // holds only the rows the pass reads of it, which stands alone, the
  // laid-out page let go of here; `page` itself when that cannot be made.
  ILayoutPageObject* ReadForPass(ILayoutPageObject* page, int32_t pageNumber);
  // The page prepared by aheadWriter_, when set; true when it was.
  bool PrepareForWriter(ILayoutPageObject* page, int32_t pageNumber) const;

  PdfRef<IPdfDocument> document_;
  PdfRef<CPdfPageSource> source_;
  // With a writer whose prepared pages stand alone, a second source of the
  // same settings: the conversion's pages take the two in turn, so a page
  // the writer has not let go of yet keeps its own context while the next
  // one is laid out. Null otherwise.
  PdfRef<CPdfPageSource> spareSource_;
  bool nextOnSpare_ = false;
  // The last page was prepared by such a writer, or read for the pass (see
  // LastPageStandsAlone).
  bool lastStandsAlone_ = false;
  // The text-mode source of the running-line pass's positions; null
  // without them.
  PdfRef<CPdfPageSource> scanSource_;
  uint32_t scanPositions_ = 0;
  int32_t encodePicturesAs_ = -1;
  const IAheadPageWriter* aheadWriter_ = nullptr;
  std::shared_ptr<CRunningLineBoard> runningLines_;
};

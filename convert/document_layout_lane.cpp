#include "convert/document_layout_lane.h"

#include <new>
#include <utility>

#include "api/public/document_object_factory.h"
#include "convert/conversion_input.h"
#include "convert/running_line_board.h"
#include "layout/export/running_line_finder.h"
#include "layout/export/running_line_rows.h"
#include "hostapi/document/pdf_document.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/pipeline/picture_element.h"

std::unique_ptr<CDocumentLayoutLane> CDocumentLayoutLane::Open(IPdfFactory* libraryFactory, const std::wstring& path,
                                                               const std::wstring& password,
                                                               const CPdfPageSource& settingsFrom) {
  return Open(libraryFactory, path, password, settingsFrom, Options());
}

std::unique_ptr<CDocumentLayoutLane> CDocumentLayoutLane::Open(IPdfFactory* libraryFactory, const std::wstring& path,
                                                               const std::wstring& password,
                                                               const CPdfPageSource& settingsFrom,
                                                               const Options& options) {
  if (!libraryFactory) return nullptr;
  std::unique_ptr<CDocumentLayoutLane> lane(new CDocumentLayoutLane());
  if (!lane->LoadDocument(libraryFactory, path, password, options.seed)) return nullptr;
  // The lane's sources have no work folder and dump no page bitmaps:
  // nothing would read the dumps, and each lane would write a whole page
  // image into new file blocks.
  lane->source_ = PdfRef<CPdfPageSource>(settingsFrom.CopyFor(lane->document_.Get(), std::wstring()));
  if (!lane->source_) return nullptr;
  if (options.scanPositions > 0) {
    lane->scanSource_ = PdfRef<CPdfPageSource>(settingsFrom.CopyFor(lane->document_.Get(), std::wstring()));
    if (!lane->scanSource_ || !lane->scanSource_->SetOutputType(kDocumentObjectText)) return nullptr;
    lane->scanPositions_ = options.scanPositions;
  }
  if (options.aheadWriter && options.aheadWriter->PreparedPageStandsAlone()) {
    lane->spareSource_ = PdfRef<CPdfPageSource>(settingsFrom.CopyFor(lane->document_.Get(), std::wstring()));
    if (!lane->spareSource_) return nullptr;
  }
  lane->encodePicturesAs_ = options.encodePicturesAs;
  lane->aheadWriter_ = options.aheadWriter;
  lane->runningLines_ = options.runningLines;
  return lane;
}

bool CDocumentLayoutLane::LoadDocument(IPdfFactory* libraryFactory, const std::wstring& path,
                                       const std::wstring& password,
                                       const std::shared_ptr<const CPdfiumOpenSeed>& seed) {
  if (seed) {
    std::string passwordUtf8;
    PdfRef<IPdfStream> stream(OpenConversionSource(path, password, &passwordUtf8));
    if (!stream) return false;
    PdfRef<CPdfDocument> copy(new (std::nothrow) CPdfDocument());
    if (!copy) return false;
    const auto length = static_cast<uint32_t>(passwordUtf8.size());
    if (copy->LoadCopy(stream.Get(), passwordUtf8.c_str(), length, seed) == kPdfLoadSuccess ||
        copy->Load(stream.Get(), passwordUtf8.c_str(), length) == kPdfLoadSuccess) {
      document_ = PdfRef<IPdfDocument>(copy.Detach());
      return true;
    }
    return false;
  }
  document_ = PdfRef<IPdfDocument>(libraryFactory->CreateDocument());
  if (!document_) return false;
  uint32_t count = 0;
  return OpenPdfForConversion(path, password, document_.Get(), &count) == 1;
}

CDocumentLayoutLane::~CDocumentLayoutLane() {
  // The pages' contexts go before the document. The lane's share of the
  // spare page images stays with its thread for the next conversion's
  // lanes and is let go on that thread when it ends, rather than at exit.
  source_.Reset();
  spareSource_.Reset();
  scanSource_.Reset();
  document_.Reset();
  LetGoOfThreadSparesAtThreadEnd();
}

ILayoutPageObject* CDocumentLayoutLane::LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) {
  lastStandsAlone_ = false;
  if (position < scanPositions_) {
    scanSource_->SetPagesDone(position);
    return ReadForPass(scanSource_->GetPage(pageNumber - 1, nullptr), pageNumber);
  }
  // The two sources take turns (see spareSource_).
  CPdfPageSource* source = source_.Get();
  if (spareSource_) {
    if (nextOnSpare_) source = spareSource_.Get();
    nextOnSpare_ = !nextOnSpare_;
  }
  source->SetPagesDone(position - scanPositions_);
  // The page is extracted beside the other lanes' and takes its turn only
  // to move its numbers on; a page whose turn never comes (the pool stops)
  // is thrown away.
  source->SetExtractionHooks([&turns, position](uint64_t& counter) { turns.Begin(position, &counter); },
                             [&turns, position](uint64_t counter) { turns.End(position, counter); });
  ILayoutPageObject* page = source->GetPage(pageNumber - 1, nullptr);
  source->SetExtractionHooks(nullptr, nullptr);
  EncodePictures(page);
  lastStandsAlone_ = PrepareForWriter(page, pageNumber) && spareSource_;
  if (lastStandsAlone_) {
    // The prepared page holds all its writer reads, its pictures encoded:
    // its layout and page images go now, the images back for the next
    // page, instead of staying out with the page.
    GetLayoutPage(page)->KeepOnlyPrepared();
    source->LetGoOfPageImage();
  }
  return page;
}

ILayoutPageObject* CDocumentLayoutLane::ReadForPass(ILayoutPageObject* page, int32_t pageNumber) {
  PdfRef<ILayoutPageObject> laidOut(page);
  const CLayoutPage* layout = GetLayoutPage(page);
  if (!layout) return laidOut.Detach();
  try {
    auto read = std::make_shared<CLayoutPage>();
    read->writerAhead = std::make_unique<CRunningLineRows>(CRunningLineFinder::ReadPage(pageNumber, *layout));
    auto* object = new CLayoutPageObject(std::move(read));
    // The laid-out page goes here, on the lane's thread.
    lastStandsAlone_ = true;
    return object;
  } catch (...) {
    // The pass reads the page itself.
    return laidOut.Detach();
  }
}

bool CDocumentLayoutLane::PrepareForWriter(ILayoutPageObject* page, int32_t pageNumber) const {
  if (!aheadWriter_ || !page) return false;
  CLayoutPage* layout = GetLayoutPage(page);
  if (!layout) return false;
  // The page is prepared with the running lines the writer will see.
  if (runningLines_ && !runningLines_->WaitFor(pageNumber, &layout->runningLines)) return false;
  try {
    aheadWriter_->PreparePage(*layout);
  } catch (...) {
    // The writer does the page's whole work at its turn instead.
    layout->writerAhead.reset();
  }
  return layout->writerAhead != nullptr;
}

void CDocumentLayoutLane::EncodePictures(ILayoutPageObject* page) const {
  if (encodePicturesAs_ < 0 || !page) return;
  CLayoutPage* layout = GetLayoutPage(page);
  if (!layout) return;
  const auto type = static_cast<PageImageType>(encodePicturesAs_);
  for (const std::shared_ptr<CPageElement>& element : layout->pictureElements) {
    // A picture that does not encode here is encoded by the writer.
    if (auto* picture = dynamic_cast<CPictureElement*>(element.get())) picture->EncodeAhead(type);
  }
}

#pragma once

// CCaptureContext: what the pipeline sets up before capturing one page
// (ExtractPageElements): the document and page, the laid-out page that
// receives the elements, table grids and grid analyser, the layout
// context's running order counter and font match cache, and the options
// the layout context derives from the output kind. A capture run replaces
// the text page and the collector, and leaves the ruling positions of the
// grid analysis (positions in the run's copy of the page's lists).

#include <cstdint>
#include <memory>
#include <set>

#include "layout/extract/element_collector.h"
#include "layout/extract/text_page.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CEngineDocument;
class CFontMatchCache;
class CLayoutContext;
class CLayoutPage;
class CPdfiumOcContext;
class IOcrRegionRecognizer;

class CCaptureContext {
 public:
  CCaptureContext();
  // A context for `layout` filled from `context`: its document, page
  // index, order counter and font match cache (made when it has none), and
  // the options of its option bytes (grid analysis, all grids, analyser
  // option, clip-aware unless annotation pictures are asked for) and its
  // text-rasterisation byte.
  CCaptureContext(CLayoutContext& context, CLayoutPage& layout);
  ~CCaptureContext();
  CCaptureContext(const CCaptureContext&) = delete;
  CCaptureContext& operator=(const CCaptureContext&) = delete;

  CEngineDocument* document = nullptr;
  std::unique_ptr<CTextPage> textPage;
  std::unique_ptr<CElementCollector> collector;
  uint32_t pageIndex = 0;
  CLayoutPage* layoutPage = nullptr;
  uint64_t* orderCounter = nullptr;
  uint8_t analyseGrids = 0;
  uint8_t takeGridsAlways = 0;
  uint8_t analyserOption = 0;
  // Text objects drawn as plain rectangles.
  uint32_t rasterizedTextCount = 0;
  uint8_t clipAware = 1;
  uint8_t keepType3Text = 0;
  // Path objects the grid analysis took as table rulings; the walk skips
  // them.
  std::set<PdfiumObjectPosition> rulingPositions;
  std::shared_ptr<CFontMatchCache> fontMatchCache;
  // The recogniser of the OCR check of unmapped words (not owned); null:
  // nothing is recognised and no word is rejected.
  IOcrRegionRecognizer* recognizer = nullptr;
  // The optional-content state of the document's default configuration,
  // set by a capture run of a document that has optional content: objects
  // of groups that are off are not captured, as viewers hide them. Null:
  // every object is captured.
  std::unique_ptr<CPdfiumOcContext> ocContext;
};

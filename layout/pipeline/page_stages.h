#pragma once

// PageStages: every stage the per-page pipeline runs, as one table of
// function objects. The first group are the pipeline's own operations
// (page_pipeline.h), which reach the others through the table too; the
// second group are the stages of the layers below (extraction, text
// layout, tables, links, grouping and the reading-direction pass).
//
// DefaultPageStages binds each entry to its real function. Tests replace
// entries with recorders.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "layout/extract/graphic_region_list.h"
#include "platform/pdf/base/pdfium_rect.h"

class CEngineDocument;
class CFontMatchCache;
class CLayoutContext;
class CLayoutPage;
class CPdfiumNamedDests;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CTextWord;
class ILayoutOcrRecognizer;
class IPageCapture;
class IPageElementFilter;
class IPdfUnknown;
struct CPageRenderRecord;
struct PageLink;
struct PageStages;

using PageLinkList = std::vector<std::unique_ptr<PageLink>>;

// What extraction is asked for one page.
struct PageCaptureRequest {
  CEngineDocument* document = nullptr;
  int32_t pageIndex = 0;
  CLayoutPage* page = nullptr;
  // The context's counter of the page's text objects.
  uint32_t* textObjectCounter = nullptr;
  // The context's running drawing-order counter.
  uint64_t* orderCounter = nullptr;
  uint32_t outputKind = 0;
  // Option bytes [0] to [2] of the context.
  std::array<uint8_t, 3> options{};
  // The element collector's flag: the inverse of option [3].
  uint8_t collectorFlag = 1;
  // The context's rasterise-text flag.
  uint8_t rasterizeText = 0;
  // The context's font match cache (made by the text page on first use).
  std::shared_ptr<CFontMatchCache>* fontMatchCache = nullptr;
  // The text page's frame mode: 2 for output kinds 4 and 8, else 0.
  int32_t frameMode = 0;
  // The context's OCR recogniser, which reads back the words without
  // usable Unicode; null for none.
  ILayoutOcrRecognizer* recognizer = nullptr;
};

// One page being laid out: the stage table, the context, the page and its
// index among the document's pages.
struct PageRun {
  const PageStages& stages;
  CLayoutContext& context;
  CLayoutPage& page;
  int32_t pageIndex;
  // Set while the graphic regions' pictures are cut again from the page
  // image rendered next: the regions then need only that image's size,
  // not a rendering of their own.
  bool regionsRecutLater = false;
  // Set while the page image rendered next serves only to cut the page's
  // current pictures again: its glyphs blended straight into the pixels
  // are drawn only where they reach, and a page without pictures is not
  // drawn at all.
  bool onlyPicturesRead = false;
};

struct PageStages {
  // --- The pipeline's own operations ---
  // Extraction (or OCR) of the page's elements and text.
  std::function<void(PageRun& run)> getElement;
  // Glyphs without usable Unicode become raster elements.
  std::function<void(PageRun& run, IPageCapture& capture)> rasterizeUnmappedGlyphs;
  // The page's text from the OCR engine.
  std::function<void(PageRun& run, IPdfUnknown* parameters)> recognizeWithOcr;
  // A new image builder renders the page and stores it as the page's
  // bitmap with or without text.
  std::function<void(PageRun& run, bool withText)> renderPageImage;
  // A new image builder renders only `objects` (stored as the bitmap with
  // text).
  std::function<void(PageRun& run, CPdfiumPageObjects* objects)> renderSpecifiedObjects;
  // Graphics grouped into drawings and cut, or the whole page as one
  // picture.
  std::function<void(PageRun& run)> stageGraphicLayout;
  // The picture elements (and for annotation pictures the paths and
  // annotations) cut from the current page image.
  std::function<void(PageRun& run)> getClipImage;
  // The page's graphics replaced by one picture of the whole page; -1 when
  // none could be cut.
  std::function<int(PageRun& run)> dropRasterElements;
  // Graphics merged into regions cut from a rendering without text.
  std::function<void(PageRun& run, bool picturesOnly)> renderGraphicRegions;
  // Pictures under any character of the page's text go.
  std::function<void(PageRun& run)> removePicturesUnderText;
  // The two removals of page images from a render's own layer copies:
  // the extracted text, and listed objects.
  std::function<void(CPageRenderRecord& record)> removeExtractedText;
  std::function<void(CPageRenderRecord& record, const std::vector<CPdfiumPageObject*>& objects)> removeObjects;

  // --- Stages of the layers below ---
  // Element extraction (the page's text objects are not counted in this
  // build); its result serves the unmapped-glyph step.
  std::function<std::unique_ptr<IPageCapture>(const PageCaptureRequest& request)> extractPageElements;
  // A new element filter for one page (merge mode 1).
  std::function<std::unique_ptr<IPageElementFilter>()> makeElementFilter;
  std::function<void(CLayoutPage& page)> identifyEncloseText;
  std::function<void(CLayoutPage& page, bool flag)> identifyEffects;
  std::function<void(CLayoutPage& page)> detectRuledTables;
  std::function<void(CLayoutPage& page)> detectTextTables;
  std::function<void(CLayoutPage& page)> textLayout;
  // Reads the page's link annotations into the list, named destinations
  // through the context's (may be null).
  std::function<void(PageLinkList& links, CEngineDocument* document, int32_t pageIndex,
                     CPdfiumNamedDests* namedDests)>
      takeoutLinks;
  // Attaches links not yet attached to words, and to pictures.
  std::function<void(PageLinkList& links, CLayoutPage& page)> setTextLink;
  std::function<void(PageLinkList& links, CLayoutPage& page)> setImageLink;
  // Groups the page's path and picture elements into drawings.
  std::function<void(CLayoutPage& page)> graphicElementLayout;
  // The grouping pass over the page's top-level items.
  std::function<void(CLayoutPage& page)> groupElements;
  std::function<void(CLayoutPage& page)> textPostPass;
  // The reading-direction pass of a variant (1 reorders characters inside
  // words of right-to-left lines, 2 the words of such lines).
  std::function<void(CLayoutPage& page, int32_t variant)> directionPass;
  // Builds the page's spreadsheet grid; `cellsOnly` keeps the text over
  // pictures in the cells (no blocks are separated into text boxes), while
  // the pictures stay anchored.
  std::function<void(CLayoutPage& page, bool cellsOnly)> buildSheetTable;
  // Resolves a word's output font name and flags from its font and text.
  std::function<void(CTextWord& word, std::shared_ptr<CFontMatchCache>& cache)> resolveWordFont;
  // One region per path element (unless pictures only) and per picture
  // element, in device space; one merging pass over them.
  std::function<CGraphicRegionList(const CLayoutPage& page, bool picturesOnly)> collectGraphicRegions;
  std::function<void(CGraphicRegionList& regions)> mergeGraphicRegions;
};

// The table with every entry bound to its real function.
std::shared_ptr<const PageStages> DefaultPageStages();

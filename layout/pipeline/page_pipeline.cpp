#include "layout/pipeline/page_pipeline.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <memory>
#include <utility>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_ocr_recognizer.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "layout/pipeline/page_annotations.h"
#include "layout/extract/page_capture.h"
#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_element_filter.h"
#include "layout/pipeline/page_image_builder.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

using Kind = LayoutOutputKind;

bool IsKind(const CLayoutContext& context, Kind kind) { return context.outputKind == static_cast<uint32_t>(kind); }

// A temporary page image, deleted when it goes.
class CTemporaryImage {
 public:
  explicit CTemporaryImage(std::wstring path) : path_(std::move(path)) {}
  ~CTemporaryImage() {
    if (!path_.empty()) DeleteFileAtPath(path_);
  }
  CTemporaryImage(const CTemporaryImage&) = delete;
  CTemporaryImage& operator=(const CTemporaryImage&) = delete;
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// A new image builder over `page` with the context's rasterised objects
// and the table's layer removals; over the page being laid out it draws
// the run's layers once capture has made them.
std::shared_ptr<CPageImageBuilder> NewBuilder(PageRun& run, std::shared_ptr<CEnginePage> page) {
  bool laidOut = page && page == run.page.GetEnginePage();
  auto builder = std::make_shared<CPageImageBuilder>(std::move(page));
  builder->SetLayerRemovals(run.stages.removeExtractedText, run.stages.removeObjects);
  builder->SetKeepType3Text(run.context.rasterizeText != 0);
  builder->SetObjectList(run.context.rasterizedObjects);
  if (laidOut) builder->SetLayoutPage(&run.page);
  return builder;
}

std::shared_ptr<CEnginePage> DocumentPage(const PageRun& run) {
  return run.context.document ? run.context.document->GetPage(run.pageIndex) : nullptr;
}

// Every line of a frame: the raw lines, the lines of the bands' columns'
// paragraphs and of the floating lines' paragraphs.
void ForEachLine(CTextFrame& frame, const std::function<void(CTextLine&)>& visit) {
  for (auto& line : frame.rawLines) {
    if (line) visit(*line);
  }
  auto paragraphs = [&visit](CTextColumn& column) {
    for (auto& paragraph : column.paragraphs) {
      if (!paragraph) continue;
      for (auto& line : paragraph->lines) {
        if (line) visit(*line);
      }
    }
  };
  for (auto& band : frame.bands) {
    if (!band) continue;
    for (auto& column : band->columns) {
      if (column) paragraphs(*column);
    }
  }
  for (auto& column : frame.floatingLines) {
    if (column) paragraphs(*column);
  }
}

void ForEachPageLine(CLayoutPage& page, const std::function<void(CTextLine&)>& visit) {
  for (auto& frame : page.items) {
    if (frame) ForEachLine(*frame, visit);
  }
}

// Takes the page's picture elements out and cuts each again from the
// context's current page image, in order.
void RecutPictures(PageRun& run) {
  std::vector<std::shared_ptr<CPageElement>> taken = std::move(run.page.pictureElements);
  run.page.pictureElements.clear();
  const std::shared_ptr<CPageImageBuilder>& builder = run.context.imageBuilder;
  if (!builder) return;
  for (const auto& element : taken) {
    if (element) builder->EmitPicture(element->rect, element->orderNumber, &run.page, element->index);
  }
}

void DropGraphics(CLayoutPage& page) {
  page.pictureElements.clear();
  page.pathElements.clear();
}

// Grouping, the text post pass and the direction pass of `variant`.
void Finish(PageRun& run, int32_t variant) {
  run.stages.groupElements(run.page);
  run.stages.textPostPass(run.page);
  run.stages.directionPass(run.page, variant);
}

void StageLinks(PageRun& run) {
  if (!run.context.linksEnabled) return;
  run.stages.takeoutLinks(run.context.links, run.context.document, run.pageIndex, run.context.GetNamedDests());
  run.stages.setTextLink(run.context.links, run.page);
}

void StageSetImageLink(PageRun& run) {
  if (!run.context.ocrEnabled) run.stages.setImageLink(run.context.links, run.page);
}

// The graphics of the full, table and sheet modes: the page image and the
// graphic stage, then the filter's pictures cut from a rendering of its
// objects.
void GraphicsBlock(PageRun& run, IPageElementFilter& filter) {
  size_t elements = run.page.pathElements.size() + run.page.pictureElements.size();
  if (elements > 0) {
    run.stages.renderPageImage(run, run.context.renderWithText != 0);
    run.stages.stageGraphicLayout(run);
    // The page became one whole-page picture.
    if (elements >= 2 && run.page.pictureElements.size() == 1 && run.page.pathElements.empty()) return;
  }
  std::vector<std::shared_ptr<CPageElement>> pictures = filter.GetPictureElements();
  if (pictures.empty()) return;
  if (elements > 0) {
    run.stages.renderSpecifiedObjects(run, filter.GetSpecifiedObjects());
  } else {
    run.stages.renderPageImage(run, run.context.renderWithText != 0);
  }
  const std::shared_ptr<CPageImageBuilder>& builder = run.context.imageBuilder;
  if (!builder) return;
  for (const auto& picture : pictures) {
    if (picture) builder->EmitPicture(picture->rect, picture->orderNumber, &run.page, picture->index);
  }
}

// The page's graphic regions, merged until a pass merges nothing, replace
// its graphics as pictures cut by `builder`.
void EmitGraphicRegions(PageRun& run, CPageImageBuilder& builder, bool picturesOnly) {
  CLayoutPage& page = run.page;
  CGraphicRegionList regions = run.stages.collectGraphicRegions(page, picturesOnly);
  // Each further pass has fewer regions, so this ends.
  for (;;) {
    size_t before = regions.regions.size();
    run.stages.mergeGraphicRegions(regions);
    if (regions.regions.size() >= before) break;
  }
  DropGraphics(page);
  for (const GraphicRegion& region : regions.regions) {
    uint64_t order = static_cast<uint32_t>(region.order);
    builder.EmitPicture(page.DeviceToPageRect(region.rect), order, &page, -1);
  }
}

// The fonts the page uses stay loaded when the page's parsed content is
// released, until kHeldFontPages later pages have gone without them: near
// pages mostly share their fonts, which are then read once.
void HoldPageFonts(CLayoutContext& context, CEnginePage& page) {
  CPdfiumPage* platform = page.GetPlatformPage();
  CPdfiumDocument* document = platform ? platform->GetDocument() : nullptr;
  if (!document) return;
  if (document != context.heldFontsDocument) {
    context.heldFonts.clear();
    context.heldFontsDocument = document;
  }
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  if (!cache) return;
  // The oldest page's holds are let go as this page's are taken.
  std::vector<const CPdfiumDictionary*> holds;
  if (context.heldFonts.size() >= CLayoutContext::kHeldFontPages) {
    holds = std::move(context.heldFonts.front());
    context.heldFonts.pop_front();
  }
  cache->HoldFontsInUse(&holds);
  context.heldFonts.push_back(std::move(holds));
}

void RunTextMode(PageRun& run) {
  run.stages.getElement(run);
  run.stages.textLayout(run.page);
  DropGraphics(run.page);
  Finish(run, 2);
}

void RunFullMode(PageRun& run, bool detectTables, int32_t variant, bool useFilter) {
  std::unique_ptr<IPageElementFilter> filter = run.stages.makeElementFilter();
  run.stages.getElement(run);
  if (useFilter) filter->PreFilter(run.page);
  run.stages.identifyEncloseText(run.page);
  if (detectTables) run.stages.detectRuledTables(run.page);
  // Word documents and HTML pages read tables from the text's rows and
  // columns too.
  const bool textTables = (detectTables && IsKind(run.context, Kind::kWord)) || IsKind(run.context, Kind::kHtml);
  if (textTables && run.stages.detectTextTables) {
    run.stages.detectTextTables(run.page);
  }
  if (useFilter) filter->MidFilter(run.page);
  run.stages.textLayout(run.page);
  run.stages.identifyEffects(run.page, false);
  StageLinks(run);
  if (useFilter) {
    uint32_t mode = 1;
    if (IsKind(run.context, Kind::kPages)) mode = 2;
    if (IsKind(run.context, Kind::kSpreadsheet) || IsKind(run.context, Kind::kExcel97)) mode = 0;
    filter->SetMergeMode(mode);
    filter->PostFilter(run.page, true);
  }
  GraphicsBlock(run, *filter);
  StageSetImageLink(run);
  Finish(run, variant);
}

void RunTableMode(PageRun& run) {
  std::unique_ptr<IPageElementFilter> filter = run.stages.makeElementFilter();
  run.stages.getElement(run);
  filter->PreFilter(run.page);
  run.stages.identifyEncloseText(run.page);
  run.stages.detectRuledTables(run.page);
  filter->MidFilter(run.page);
  run.stages.textLayout(run.page);
  run.stages.identifyEffects(run.page, false);
  StageLinks(run);
  if (run.context.pageCounter == 1) run.stages.renderPageImage(run, true);
  filter->PostFilter(run.page, true);
  GraphicsBlock(run, *filter);
  StageSetImageLink(run);
  Finish(run, 1);
}

void RunSheetMode(PageRun& run) {
  std::unique_ptr<IPageElementFilter> filter = run.stages.makeElementFilter();
  filter->PreFilter(run.page);
  run.stages.getElement(run);
  filter->MidFilter(run.page);
  filter->SetMergeMode(0);
  filter->PostFilter(run.page, false);
  GraphicsBlock(run, *filter);
  StageSetImageLink(run);
  // Right-to-left lines are put in reading order before the grid is
  // built: the grid cuts copies of the page's lines at column gaps and
  // joins lines a word space apart, and those copies take the words in
  // the order they have then.
  run.stages.directionPass(run.page, 2);
  run.stages.buildSheetTable(run.page, IsKind(run.context, Kind::kExcel97));
  run.stages.textPostPass(run.page);
}

void RunRasterGraphicsMode(PageRun& run) {
  run.stages.getElement(run);
  run.stages.textLayout(run.page);
  StageLinks(run);
  run.stages.groupElements(run.page);
  run.stages.textPostPass(run.page);
  run.stages.removePicturesUnderText(run);
  // Every picture is cut again from the page image with text below, so
  // the regions take only their rectangles from a page image of its size.
  run.regionsRecutLater = true;
  run.stages.renderGraphicRegions(run, true);
  run.regionsRecutLater = false;
  run.onlyPicturesRead = true;
  run.stages.renderPageImage(run, true);
  run.onlyPicturesRead = false;
  RecutPictures(run);
  run.stages.directionPass(run.page, 1);
}

// The steps of the page's output kind.
void RunKind(PageRun& run) {
  CLayoutContext& context = run.context;
  if (!context.layoutEnabled) {
    if (IsKind(context, Kind::kText)) {
      RunTextMode(run);
    } else {
      run.stages.renderPageImage(run, true);
      run.stages.dropRasterElements(run);
    }
    return;
  }
  switch (static_cast<Kind>(context.outputKind)) {
    case Kind::kHtml:
      RunFullMode(run, false, 1, false);
      run.stages.renderGraphicRegions(run, false);
      break;
    case Kind::kEpub: RunRasterGraphicsMode(run); break;
    case Kind::kText: RunTextMode(run); break;
    case Kind::kWord:
    case Kind::kNoOutput:
    case Kind::kPages: RunFullMode(run, true, 1, true); break;
    case Kind::kRtf: RunFullMode(run, false, 2, true); break;
    case Kind::kPresentation:
    case Kind::kPowerPoint97: RunTableMode(run); break;
    case Kind::kSpreadsheet:
    case Kind::kExcel97: RunSheetMode(run); break;
    case Kind::kPageImages:
      run.stages.getElement(run);
      run.stages.renderPageImage(run, context.renderWithText != 0);
      run.stages.stageGraphicLayout(run);
      break;
    default: break;
  }
}

}  // namespace

void InstallPagePipeline(CLayoutContext& context, std::shared_ptr<const PageStages> stages) {
  if (!stages) stages = DefaultPageStages();
  context.SetPageProcessor([stages](CLayoutContext& on, CEnginePage& page, CLayoutPage& layout) {
    return ProcessPage(*stages, on, page, layout);
  });
}

int ProcessPage(const PageStages& stages, CLayoutContext& context, CEnginePage& page, CLayoutPage& layout) {
  CEngineDocument* document = context.document;
  int index = document ? document->GetPageIndex(&page) : -1;
  context.pageIndex = index;
  if (index < 0 || index >= document->GetPageCount()) return -1;
  ++context.pageCounter;
  PageRun run{stages, context, layout, index};
  context.imageBuilder = NewBuilder(run, document->GetPage(index));
  context.extractionCounter = 0;
  try {
    RunKind(run);
  } catch (...) {
    return -1;
  }
  if (!context.keepPictures) layout.pictureElements.clear();
  HoldPageFonts(context, page);
  return 0;
}

void GetElement(PageRun& run) {
  CLayoutContext& context = run.context;
  if (context.ocrEnabled) {
    if (context.ocrParameters) run.stages.recognizeWithOcr(run, context.ocrParameters);
    return;
  }
  // Hands the order counter on once the capture below is gone: a page
  // numbered from 0 takes the base the previous page left, which moves its
  // numbers on. A plain-text page numbers from 0 and takes no turn.
  struct ExtractionTurn {
    CLayoutContext& context;
    CLayoutPage& page;
    const bool onItsOwn;
    ExtractionTurn(CLayoutContext& on, CLayoutPage& of)
        : context(on), page(of), onItsOwn(NumbersPagesOnTheirOwn(on.outputKind)) {
      if (onItsOwn || context.takeOrderBase) context.orderCounter = 0;
    }
    ~ExtractionTurn() {
      if (onItsOwn || !context.takeOrderBase) return;
      uint64_t base = 0;
      context.takeOrderBase(base);
      page.AddOrderBase(base);
      context.orderCounter += base;
      if (context.passOrderCounter) context.passOrderCounter(context.orderCounter);
    }
    ExtractionTurn(const ExtractionTurn&) = delete;
    ExtractionTurn& operator=(const ExtractionTurn&) = delete;
  } turn(context, run.page);
  PageCaptureRequest request;
  request.document = context.document;
  request.pageIndex = run.pageIndex;
  request.page = &run.page;
  request.textObjectCounter = &context.extractionCounter;
  request.orderCounter = &context.orderCounter;
  request.outputKind = context.outputKind;
  request.options = {context.options[kLayoutOptionAnalyseGrids], context.options[kLayoutOptionKeepAllGrids],
                     context.options[kLayoutOptionAnalyserMode]};
  request.collectorFlag = context.options[kLayoutOptionAnnotationPictures] ? 0 : 1;
  request.rasterizeText = context.rasterizeText;
  request.fontMatchCache = &context.fontMatchCache;
  // Word documents and sheets turn every direction but upright text into
  // frames of their angle; slides and RTF only the angles between the axes,
  // which their text boxes turn to.
  if (IsKind(context, Kind::kWord) || IsKind(context, Kind::kSpreadsheet)) {
    request.frameMode = kCaptureFrameModeAngles;
  } else if (IsKind(context, Kind::kPresentation) || IsKind(context, Kind::kRtf)) {
    request.frameMode = kCaptureFrameModeSlants;
  } else {
    request.frameMode = kCaptureFrameModeAxes;
  }
  request.recognizer = context.GetRecognizer();
  std::unique_ptr<IPageCapture> capture = run.stages.extractPageElements(request);
  if (!capture) return;
  run.stages.rasterizeUnmappedGlyphs(run, *capture);
  run.page.rasterizedTextCount = capture->GetRasterizedTextCount();
}

void RasterizeUnmappedGlyphs(PageRun& run, IPageCapture& capture) {
  CLayoutContext& context = run.context;
  context.rasterizedObjects.clear();
  if (!capture.HasUnmappedGlyphs() || !context.imageBuilder) return;
  CTemporaryImage image(context.imageBuilder->RenderToTempFile(kTemporaryPageImageDpi));
  if (image.Path().empty()) return;
  std::vector<CPdfiumPageObject*> objects;
  if (capture.RasterizeGlyphRegions(image.Path(), &objects) && !objects.empty()) {
    context.rasterizedObjects = objects;
    context.imageBuilder->SetObjectList(std::move(objects));
  }
}

void RecognizeWithOcr(PageRun& run, IPdfUnknown* parameters) {
  CLayoutContext& context = run.context;
  // ASCII on the byte stream, so that the host's own output keeps working.
  std::fputs("Using Tesseract OCR\n", stdout);
  // A page that OCR cannot read fails: it is never handed on as an empty
  // page that succeeded.
  auto fail = [] { throw std::runtime_error("the page could not be recognised"); };
  ILayoutOcrRecognizer* recognizer = context.GetRecognizer();
  if (!recognizer || !recognizer->EnsureEngine(parameters, context.ocrOption) || !context.imageBuilder) fail();
  CTemporaryImage image(context.imageBuilder->RenderToTempFile(kTemporaryPageImageDpi));
  if (image.Path().empty()) fail();
  std::wstring result;
  if (recognizer->RecognizePageImage(image.Path(), &result, std::wstring(), std::wstring(), false) != 1) fail();
  if (recognizer->LoadResultIntoPage(result, 1, run.page) != 0) fail();
  ForEachPageLine(run.page, [&run, &context](CTextLine& line) {
    for (auto& word : line.words) {
      if (word) run.stages.resolveWordFont(*word, context.fontMatchCache);
    }
  });
  AlignOcrLineWords(run.page);
}

void RenderPageImage(PageRun& run, bool withText) {
  auto builder = NewBuilder(run, DocumentPage(run));
  // The page's image rendered just before (the first page of a
  // presentation, with text) serves again when this render draws the same.
  std::shared_ptr<CPageImageBuilder> earlier = std::move(run.context.imageBuilder);
  run.context.imageBuilder = builder;
  if (run.onlyPicturesRead) {
    std::vector<CPdfiumRect> cuts;
    for (const auto& element : run.page.pictureElements) {
      if (element) cuts.push_back(element->rect);
    }
    // Nothing will be cut from a page without pictures: it is not drawn.
    if (cuts.empty()) return;
    builder->LimitTextToCuts(std::move(cuts), &run.page);
  }
  builder->Render(withText, run.context.resolution, earlier.get());
  StorePageBitmap(builder, withText ? PageBitmapMode::kWithText : PageBitmapMode::kWithoutText, &run.page,
                  run.context.debugFolder);
}

void RenderSpecifiedObjects(PageRun& run, CPdfiumPageObjects* objects) {
  auto builder = NewBuilder(run, DocumentPage(run));
  run.context.imageBuilder = builder;
  builder->RenderObjects(objects, run.context.resolution);
  StorePageBitmap(builder, PageBitmapMode::kSpecifiedObjects, &run.page, run.context.debugFolder);
}

void StageGraphicLayout(PageRun& run) {
  CLayoutContext& context = run.context;
  if (run.page.rasterizedTextCount >= kWholePageTextRasterCount) context.wholePagePicture = 1;
  if (!context.wholePagePicture) {
    run.stages.graphicElementLayout(run.page);
    if (!run.page.pictureElements.empty()) run.stages.getClipImage(run);
    return;
  }
  // An OCR page with text keeps its pictures uncut.
  if (context.ocrEnabled && !run.page.items.empty()) return;
  if (!run.page.pictureElements.empty()) run.stages.dropRasterElements(run);
}

void GetClipImage(PageRun& run) {
  CLayoutPage& page = run.page;
  const std::shared_ptr<CPageImageBuilder>& builder = run.context.imageBuilder;
  if (!builder) return;
  if (!run.context.options[kLayoutOptionAnnotationPictures]) {
    RecutPictures(run);
    return;
  }
  const std::shared_ptr<CEnginePage>& engine = page.GetEnginePage();
  CPdfiumAnnotList* annotations = engine ? engine->GetAnnotRenderList() : nullptr;
  if (!annotations) return;
  std::vector<std::shared_ptr<CPageElement>> taken = std::move(page.pictureElements);
  page.pictureElements.clear();
  uint64_t highest = 0;
  for (const auto& path : page.pathElements) {
    if (!path) continue;
    builder->EmitPicture(path->rect, path->orderNumber, &page, path->clusterNumber);
    highest = std::max(highest, path->orderNumber);
  }
  for (const auto& element : taken) {
    if (element) builder->EmitPicture(element->rect, element->orderNumber, &page, element->index);
  }
  // Annotation rectangles are in page space, like every other cut.
  uint64_t order = highest;
  for (int32_t i = 0; i < GetAnnotCount(annotations); ++i) {
    CPdfiumAnnot* annotation = GetAnnotAt(annotations, i);
    if (!annotation || GetAnnotSubtypeCodeOfHandle(annotation) == kAnnotSubtypePopup) continue;
    builder->EmitPicture(GetAnnotRect(annotation), ++order, &page, -1);
  }
}

int DropRasterElements(PageRun& run) {
  DropGraphics(run.page);
  const std::shared_ptr<CEnginePage>& engine = run.page.GetEnginePage();
  if (run.context.imageBuilder && engine) run.context.imageBuilder->EmitPicture(engine->GetPageRect(), 0, &run.page, -1);
  return run.page.pictureElements.empty() ? -1 : 0;
}

void RenderGraphicRegions(PageRun& run, bool picturesOnly) {
  CLayoutContext& context = run.context;
  CLayoutPage& page = run.page;
  if (page.pathElements.empty() || !context.document) return;
  const std::shared_ptr<CEnginePage>& engine = page.GetEnginePage();
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  CPdfiumDictionary* dict = platform ? platform->GetPageDict() : nullptr;
  if (!dict) return;

  // A second page over a copy of the dictionary, parsed afresh: the page's
  // graphics as the document draws them, whatever the stages did to the
  // first page's objects. The copy goes after the second page.
  std::unique_ptr<CPdfiumObject> copy = dict->Clone();
  CPdfiumDictionary* copiedDict = copy ? copy->AsDictionary() : nullptr;
  if (!copiedDict) return;
  if (run.regionsRecutLater) {
    // The cuts are made again from the next rendering: the regions need
    // only the rectangles on an image of that size, which the copy's page
    // (the same page box) shares with the page.
    std::shared_ptr<CPageImageBuilder> kept = context.imageBuilder;
    auto measured = std::make_shared<CPageImageBuilder>(engine);
    measured->MeasureCuts(context.resolution);
    context.imageBuilder = measured;
    struct RestoreBuilder {
      CLayoutContext& context;
      std::shared_ptr<CPageImageBuilder> kept;
      ~RestoreBuilder() { context.imageBuilder = kept; }
    } restoreBuilder{context, kept};
    EmitGraphicRegions(run, *measured, picturesOnly);
    return;
  }
  // The stages change only their own copies of the page's object lists,
  // so the page's parsed objects are the ones a fresh parse of its content
  // would make: a parsed page lends its objects to the second page, which
  // then needs no parse of its own.
  auto secondPlatform = std::make_unique<CPdfiumPage>();
  const bool shared = platform->IsParsed();
  if (shared) {
    secondPlatform->LoadSharing(*platform, copiedDict);
  } else {
    secondPlatform->Load(platform->GetDocument(), copiedDict, true);
  }
  std::shared_ptr<CEnginePage> second = MakeEnginePage(context.document, std::move(secondPlatform));
  if (!second->ParseContent()) return;

  std::shared_ptr<CPageImageBuilder> kept = context.imageBuilder;
  auto builder = NewBuilder(run, second);
  // The rasterised objects are the first page's: a page parsed afresh
  // holds none of them, so its render keeps none from the text removal,
  // and neither does this one.
  if (shared) builder->SetObjectList({});
  context.imageBuilder = builder;
  struct Restore {
    CLayoutContext& context;
    std::shared_ptr<CPageImageBuilder> kept;
    std::shared_ptr<CPageImageBuilder> builder;
    std::shared_ptr<CEnginePage> second;
    ~Restore() {
      context.imageBuilder = kept;
      // The pictures keep the image, not the second page.
      builder->ReleasePage();
      second.reset();
    }
  } restore{context, kept, builder, second};
  second.reset();
  // The page's image rendered before (without text, of the same objects)
  // serves again when this render draws the same.
  builder->Render(false, context.resolution, kept.get());
  EmitGraphicRegions(run, *builder, picturesOnly);
}

void RemovePicturesUnderText(PageRun& run) { RemovePicturesUnderText(run.page); }

void RemovePicturesUnderText(CLayoutPage& page) {
  std::vector<CPdfiumRect> words;
  for (auto& frame : page.items) {
    if (!frame) continue;
    UpdateBandBounds(frame->bands.begin(), frame->bands.end());
    for (auto& column : frame->floatingLines) {
      if (column) column->UpdateBounds();
    }
    frame->rect = frame->ComputeBounds();
    ForEachLine(*frame, [&words](CTextLine& line) {
      for (const auto& word : line.words) {
        if (word) words.push_back(word->rect);
      }
    });
  }
  std::erase_if(page.pictureElements, [&words](const std::shared_ptr<CPageElement>& picture) {
    if (!picture) return false;
    return std::any_of(words.begin(), words.end(), [&picture](const CPdfiumRect& word) {
      CPdfiumRect overlap = picture->rect;
      overlap.Intersect(word);
      return !overlap.IsEmpty();
    });
  });
}

void AlignOcrLineWords(CLayoutPage& page) {
  ForEachPageLine(page, [](CTextLine& line) {
    size_t count = 0;
    float bottoms = 0;
    float heights = 0;
    for (const auto& word : line.words) {
      if (!word) continue;
      ++count;
      bottoms += word->rect.bottom;
      heights += word->rect.top - word->rect.bottom;
    }
    if (count < 2) return;
    float bottom = bottoms / static_cast<float>(count);
    float height = heights / static_cast<float>(count);
    for (auto& word : line.words) {
      if (!word) continue;
      word->rect.bottom = bottom;
      word->rect.top = bottom + height;
    }
  });
}

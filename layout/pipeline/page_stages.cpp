/*
 * Binds the steps of the page pipeline to the code that carries them out. The table mixes the
 * pipeline's own functions with small lambdas that adapt the extraction, text, link and table
 * classes to the stage signatures. The pipeline functions call one another back through the table
 * they were given, so replacing one entry also changes what the other entries do. The table is
 * built once and then shared read-only, so state belonging to a page lives in the arguments or in
 * objects made during a call.
 */
#include "layout/pipeline/page_stages.h"

#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_element_filter.h"
#include "layout/pipeline/page_pipeline.h"
#include "layout/extract/element_grouper.h"
#include "layout/extract/font_match_cache.h"
#include "layout/extract/page_capture.h"
#include "layout/extract/page_element_filter.h"
#include "layout/pipeline/capture_result.h"
#include "layout/table/sheet/sheet_table_builder.h"
#include "layout/text/direction_pass.h"
#include "layout/text/graphic_element_layout.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_effects_identifier.h"
#include "layout/table/ruled/ruled_table_detection.h"
#include "layout/table/stream/aligned_text_tables.h"
#include "layout/table/stream/text_table_detection.h"

namespace {

// The element filter of extraction behind the pipeline's interface.
class CElementFilterStage final : public IPageElementFilter {
 public:
  // Each mode asks for a new filter at its start, so what one page's passes gather cannot reach
  // the next page.
  CElementFilterStage() : filter_(CPageElementFilter::Create()) {}
  void PreFilter(CLayoutPage& page) override { filter_->PreFilter(page); }
  void MidFilter(CLayoutPage& page) override { filter_->MidFilter(page); }
  // The mode is only stored here, so it has to be set before PostFilter; the table mode never sets
  // it and runs with the filter's initial value.
  void SetMergeMode(uint32_t mode) override { filter_->mergeMode = mode; }
  void PostFilter(CLayoutPage& page, bool flag) override { filter_->PostFilter(page, flag); }
  std::vector<std::shared_ptr<CPageElement>> GetPictureElements() const override {
    return filter_->GetPictureElements();
  }
  // A raw pointer: the pipeline uses it while the filter that returned it is still held.
  CPdfiumPageObjects* GetSpecifiedObjects() const override { return filter_->GetSpecifiedObjects(); }

 private:
  std::shared_ptr<CPageElementFilter> filter_;
};

PageStages MakeDefaultStages() {
  PageStages stages;
  stages.getElement = &GetElement;
  stages.rasterizeUnmappedGlyphs = &RasterizeUnmappedGlyphs;
  stages.recognizeWithOcr = &RecognizeWithOcr;
  stages.renderPageImage = &RenderPageImage;
  stages.renderSpecifiedObjects = &RenderSpecifiedObjects;
  stages.stageGraphicLayout = &StageGraphicLayout;
  stages.getClipImage = &GetClipImage;
  stages.dropRasterElements = &DropRasterElements;
  stages.renderGraphicRegions = &RenderGraphicRegions;
  // The name is overloaded; the lambda picks the page version, to which the PageRun version merely
  // forwards.
  stages.removePicturesUnderText = [](PageRun& run) { RemovePicturesUnderText(run.page); };
  // These two are not run as steps: each builder made for a page image receives them as its layer
  // removals.
  stages.removeExtractedText = &RemoveExtractedText;
  stages.removeObjects = &RemoveObjects;

  // Extraction: capture, the element filter, the region helpers, the
  // grouper and word fonts.
  stages.extractPageElements = [](const PageCaptureRequest& request) -> std::unique_ptr<IPageCapture> {
    return std::make_unique<CCaptureResult>(request);
  };
  stages.makeElementFilter = []() -> std::unique_ptr<IPageElementFilter> {
    return std::make_unique<CElementFilterStage>();
  };
  stages.collectGraphicRegions = [](const CLayoutPage& page, bool picturesOnly) {
    CGraphicRegionList regions;
    CollectGraphicRegions(regions, page, picturesOnly);
    return regions;
  };
  // One pass only. The caller repeats it until the count stops falling: 5 regions, then 3, then 3
  // again ends after two passes.
  stages.mergeGraphicRegions = [](CGraphicRegionList& regions) { MergeGraphicRegions(regions); };
  stages.groupElements = [](CLayoutPage& page) { CElementGrouper(&page).Run(); };
  // The cache is the context's own pointer, passed by reference, so words share one cache instead
  // of each starting a new one.
  stages.resolveWordFont = [](CTextWord& word, std::shared_ptr<CFontMatchCache>& cache) {
    ResolveWordFont(&word, cache);
  };
  // Text layout, effects, links, graphic layout and the text passes.
  stages.identifyEncloseText = [](CLayoutPage& page) { CTextSpecialEffectsIdentifier().IdentifyEncloseText(&page); };
  // The identifier has no flag of its own: every mode passes 0.
  stages.identifyEffects = [](CLayoutPage& page, bool) { CTextSpecialEffectsIdentifier().Identify(&page); };
  stages.textLayout = [](CLayoutPage& page) { CTextElementLayout().Layout(&page); };
  stages.takeoutLinks = [](PageLinkList& links, CEngineDocument* document, int32_t pageIndex,
                           CPdfiumNamedDests* namedDests) {
    CProcessLink::TakeoutLinks(&links, document, pageIndex, namedDests);
  };
  stages.setTextLink = [](PageLinkList& links, CLayoutPage& page) { CProcessLink::SetTextLink(&links, &page); };
  stages.setImageLink = [](PageLinkList& links, CLayoutPage& page) { CProcessLink::SetImageLink(&links, &page); };
  stages.graphicElementLayout = [](CLayoutPage& page) { CGraphicElementLayout().Layout(&page); };
  stages.textPostPass = [](CLayoutPage& page) { CTextPostPass().Run(&page); };
  stages.directionPass = [](CLayoutPage& page, int32_t variant) {
    // A variant for which no pass is made leaves the page as it is.
    if (std::shared_ptr<CDirectionPass> pass = MakeDirectionPass(variant)) pass->Run(&page);
  };
  // Ruled tables and spreadsheet grids.
  stages.detectRuledTables = &DetectRuledTables;
  stages.detectTextTables = [](CLayoutPage& page) { DetectTextTables(page); };
  stages.buildSheetTable = [](CLayoutPage& page, bool cellsOnly) {
    auto builder = std::make_shared<CSheetTableBuilder>(&page);
    // Set for the kExcel97 kind only, and before Run, which does the building.
    if (cellsOnly) builder->SetSeparateGraphics(false);
    // The tables the Word route reads from rows of aligned text give the
    // sheet their columns.
    for (CTextTablePlan& plan : PlanAlignedTextTables(page)) {
      // Only the outermost row edges are passed on: row edges 10, 20, 30 give 10 and 30. The
      // column edges can be moved out because the plans are this loop's own temporary list.
      builder->AddTextTable({plan.rowEdges.front(), plan.rowEdges.back(), std::move(plan.columnEdges)});
    }
    builder->Run();
  };
  return stages;
}

}  // namespace

std::shared_ptr<const PageStages> DefaultPageStages() {
  // Built on the first call, with initialisation that is safe across threads; later calls return
  // the same table.
  static const std::shared_ptr<const PageStages> stages = std::make_shared<const PageStages>(MakeDefaultStages());
  return stages;
}

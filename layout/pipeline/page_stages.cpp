#include "layout/pipeline/page_stages.h"

#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_element_filter.h"
#include "layout/pipeline/page_pipeline.h"
#include "layout/pipeline/render_layers.h"

namespace {

// The stand-in of a stage this build does not hold: it throws, so the page
// that needs it fails.
template <typename Result, typename... Args>
std::function<Result(Args...)> NotBuilt(const char* stage) {
  return [stage](Args...) -> Result { throw CStageNotBuilt(stage); };
}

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
  stages.removePicturesUnderText = [](PageRun& run) { RemovePicturesUnderText(run.page); };
  stages.removeTextObjects = &RemoveTextObjectsFromLayers;
  stages.removeObjects = &RemoveListedObjectsFromLayers;

  // Element extraction, the element filter and the region helpers.
  stages.extractPageElements =
      NotBuilt<std::unique_ptr<IPageCapture>, const PageCaptureRequest&>("ExtractPageElements");
  stages.makeElementFilter = NotBuilt<std::unique_ptr<IPageElementFilter>>("CPageElementFilter");
  stages.collectGraphicRegions =
      NotBuilt<PipelineGraphicRegions, const CLayoutPage&, bool>("CollectGraphicRegions");
  stages.mergeGraphicRegions = NotBuilt<void, PipelineGraphicRegions&>("MergeGraphicRegions");
  // Text layout, effects, links, graphics, grouping and the text passes.
  stages.identifyEncloseText = NotBuilt<void, CLayoutPage&>("CTextSpecialEffectsIdentifier::IdentifyEncloseText");
  stages.identifyEffects = NotBuilt<void, CLayoutPage&, bool>("CTextSpecialEffectsIdentifier::Identify");
  stages.textLayout = NotBuilt<void, CLayoutPage&>("CTextElementLayout::Layout");
  stages.takeoutLinks = NotBuilt<void, PageLinkList&, CEngineDocument*, int32_t>("CProcessLink::TakeoutLinks");
  stages.setTextLink = NotBuilt<void, PageLinkList&, CLayoutPage&>("CProcessLink::SetTextLink");
  stages.setImageLink = NotBuilt<void, PageLinkList&, CLayoutPage&>("CProcessLink::SetImageLink");
  stages.graphicElementLayout = NotBuilt<void, CLayoutPage&>("CGraphicElementLayout::Layout");
  stages.groupElements = NotBuilt<void, CLayoutPage&>("CElementGrouper::Run");
  stages.textPostPass = NotBuilt<void, CLayoutPage&>("CTextPostPass::Run");
  stages.directionPass = NotBuilt<void, CLayoutPage&, int32_t>("MakeDirectionPass");
  stages.resolveWordFont = NotBuilt<void, CTextWord&, std::shared_ptr<CFontMatchCache>&>("ResolveWordFont");
  // Ruled tables and spreadsheet grids.
  stages.detectRuledTables = NotBuilt<void, CLayoutPage&>("DetectRuledTables");
  stages.buildSheetTable = NotBuilt<void, CLayoutPage&, bool>("CSheetTableBuilder");
  return stages;
}

}  // namespace

std::shared_ptr<const PageStages> DefaultPageStages() {
  static const std::shared_ptr<const PageStages> stages = std::make_shared<const PageStages>(MakeDefaultStages());
  return stages;
}

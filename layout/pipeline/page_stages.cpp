#include "layout/pipeline/page_stages.h"

#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_element_filter.h"
#include "layout/pipeline/page_pipeline.h"
#include "layout/pipeline/render_layers.h"
#include "layout/text/direction_pass.h"
#include "layout/text/graphic_element_layout.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_special_effects_identifier.h"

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
  stages.identifyEncloseText = [](CLayoutPage& page) { CTextSpecialEffectsIdentifier().IdentifyEncloseText(&page); };
  // The identifier has no flag of its own: every mode passes 0.
  stages.identifyEffects = [](CLayoutPage& page, bool) { CTextSpecialEffectsIdentifier().Identify(&page); };
  stages.textLayout = [](CLayoutPage& page) { CTextElementLayout().Layout(&page); };
  stages.takeoutLinks = [](PageLinkList& links, CEngineDocument* document, int32_t pageIndex) {
    CProcessLink::TakeoutLinks(&links, document, pageIndex);
  };
  stages.setTextLink = [](PageLinkList& links, CLayoutPage& page) { CProcessLink::SetTextLink(&links, &page); };
  stages.setImageLink = [](PageLinkList& links, CLayoutPage& page) { CProcessLink::SetImageLink(&links, &page); };
  stages.graphicElementLayout = [](CLayoutPage& page) { CGraphicElementLayout().Layout(&page); };
  stages.groupElements = NotBuilt<void, CLayoutPage&>("CElementGrouper::Run");
  stages.textPostPass = [](CLayoutPage& page) { CTextPostPass().Run(&page); };
  stages.directionPass = [](CLayoutPage& page, int32_t variant) {
    if (std::shared_ptr<CDirectionPass> pass = MakeDirectionPass(variant)) pass->Run(&page);
  };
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

/*
 * Builds a stage table that notes stage calls as short names, so that a test can compare a page's
 * whole run with one string. Stages() starts from a copy of the default table: the pipeline's own
 * operations are recorded and then passed on to the originals, while the stages below them record
 * and at most hand out what the script holds. Everything recorded goes through Record, which
 * appends the name before it throws, so a failing call is the last one in the trace and does none
 * of its work. The table, the capture and the filter all refer to one recorder, which must outlive
 * them.
 */
#include "tests/layout/pipeline/stage_recorder.h"

#include <stdexcept>

#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_element_filter.h"

namespace pipeline_test {

namespace {

// Answers from the script in place of a real extraction result. The two getters are not recorded,
// so asking them leaves no mark in the trace.
class CRecordingCapture final : public IPageCapture {
 public:
  CRecordingCapture(CStageRecorder& recorder) : recorder_(recorder) {}
  bool HasUnmappedGlyphs() const override { return recorder_.script.unmappedGlyphs; }
  bool RasterizeGlyphRegions(const std::wstring& imagePath, std::vector<CPdfiumPageObject*>* objects) override {
    recorder_.Record("rasterizeGlyphRegions");
    // The scripted function is optional, and calling an empty std::function would throw, so
    // without one the answer is false.
    return recorder_.script.rasterizeGlyphs ? recorder_.script.rasterizeGlyphs(imagePath, objects) : false;
  }
  uint32_t GetRasterizedTextCount() const override { return recorder_.script.rasterizedText; }

 private:
  CStageRecorder& recorder_;
};

// Records the filter steps with their arguments but leaves the page untouched; its pictures and
// specified objects come from the script whatever the steps did.
class CRecordingFilter final : public IPageElementFilter {
 public:
  explicit CRecordingFilter(CStageRecorder& recorder) : recorder_(recorder) {}
  void PreFilter(CLayoutPage&) override { recorder_.Record("pre"); }
  void MidFilter(CLayoutPage&) override { recorder_.Record("mid"); }
  void SetMergeMode(uint32_t mode) override { recorder_.Record("mode(" + std::to_string(mode) + ")"); }
  void PostFilter(CLayoutPage&, bool flag) override { recorder_.Record(flag ? "post(1)" : "post(0)"); }
  std::vector<std::shared_ptr<CPageElement>> GetPictureElements() const override {
    return recorder_.script.filterPictures;
  }
  CPdfiumPageObjects* GetSpecifiedObjects() const override { return recorder_.script.specifiedObjects; }

 private:
  CStageRecorder& recorder_;
};

std::string Flag(bool flag) { return flag ? "1" : "0"; }

}  // namespace

CStageRecorder::CStageRecorder(StageScript s) : script(std::move(s)) {}

void CStageRecorder::Record(const std::string& call) {
  calls.push_back(call);
  // The whole name has to match, arguments included: listing "renderPageImage(1)" lets
  // "renderPageImage(0)" pass.
  if (script.throwing.count(call)) throw std::runtime_error(call);
  // Listing "int:pre" makes the call "pre" throw an int, which no handler for std::exception
  // catches. If both forms are listed, the runtime_error above wins.
  if (script.throwing.count("int:" + call)) throw 7;
}

std::string CStageRecorder::Trace() const {
  std::string trace;
  for (const std::string& call : calls) {
    if (!trace.empty()) trace += ' ';
    trace += call;
  }
  return trace;
}

std::shared_ptr<const PageStages> CStageRecorder::Stages() {
  const PageStages& real = *DefaultPageStages();
  auto stages = std::make_shared<PageStages>(real);
  // Read once, when the table is built, so a later change of runOwnOperations has no effect on it.
  // The other script fields are read at the time of a call and may change in between.
  const bool run = script.runOwnOperations;

  // Capturing `real` by value copies the whole default table into the lambda, so the originals
  // stay reachable after the entry here is replaced.
  stages->getElement = [this, real, run](PageRun& r) {
    Record("getElement");
    if (run) real.getElement(r);
  };
  stages->rasterizeUnmappedGlyphs = [this, real, run](PageRun& r, IPageCapture& capture) {
    Record("rasterizeUnmappedGlyphs");
    if (run) real.rasterizeUnmappedGlyphs(r, capture);
  };
  stages->recognizeWithOcr = [this, real, run](PageRun& r, IPdfUnknown* parameters) {
    Record("recognizeWithOcr");
    if (run) real.recognizeWithOcr(r, parameters);
  };
  stages->renderPageImage = [this, real, run](PageRun& r, bool withText) {
    Record("renderPageImage(" + Flag(withText) + ")");
    if (run) real.renderPageImage(r, withText);
  };
  stages->renderSpecifiedObjects = [this, real, run](PageRun& r, CPdfiumPageObjects* objects) {
    Record("renderSpecifiedObjects");
    if (run) real.renderSpecifiedObjects(r, objects);
  };
  stages->stageGraphicLayout = [this, real, run](PageRun& r) {
    Record("stageGraphicLayout");
    if (run) real.stageGraphicLayout(r);
  };
  stages->getClipImage = [this, real, run](PageRun& r) {
    Record("getClipImage");
    if (run) real.getClipImage(r);
  };
  stages->dropRasterElements = [this, real, run](PageRun& r) {
    Record("dropRasterElements");
    // The entry has to return a number even when the real operation is switched off; it is then 0.
    return run ? real.dropRasterElements(r) : 0;
  };
  stages->renderGraphicRegions = [this, real, run](PageRun& r, bool picturesOnly) {
    Record("renderGraphicRegions(" + Flag(picturesOnly) + ")");
    if (run) real.renderGraphicRegions(r, picturesOnly);
  };
  stages->removePicturesUnderText = [this, real, run](PageRun& r) {
    Record("removePicturesUnderText");
    if (run) real.removePicturesUnderText(r);
  };

  stages->extractPageElements = [this](const PageCaptureRequest& request) -> std::unique_ptr<IPageCapture> {
    std::string options;
    // std::to_string widens the byte to int and so writes digits, not characters: options 1, 0, 0
    // become "100".
    for (uint8_t option : request.options) options += std::to_string(option);
    // Recorded before the page is touched, so a scripted throw here adds no elements.
    Record("extract(" + std::to_string(request.frameMode) + "," + options + "," +
           std::to_string(request.collectorFlag) + "," + std::to_string(request.rasterizeText) + ")");
    CLayoutPage& page = *request.page;
    for (const CPdfiumRect& rect : script.paths) {
      auto path = std::make_shared<CPathElement>(nullptr, CPdfiumMatrix());
      path->rect = rect;
      // The counter is raised before it is used and is shared by both loops: starting from 0, the
      // default script numbers its path 1 and its raster 2.
      path->orderNumber = ++*request.orderCounter;
      page.pathElements.push_back(path);
    }
    for (const CPdfiumRect& rect : script.rasters) {
      auto raster = std::make_shared<CRasterElement>(rect);
      raster->orderNumber = ++*request.orderCounter;
      page.pictureElements.push_back(raster);
    }
    // Runs after the numbered elements, and whatever it appends gets no order number here.
    if (script.addElements) script.addElements(page);
    return std::make_unique<CRecordingCapture>(*this);
  };
  stages->makeElementFilter = [this]() -> std::unique_ptr<IPageElementFilter> {
    Record("filter");
    return std::make_unique<CRecordingFilter>(*this);
  };
  stages->identifyEncloseText = [this](CLayoutPage&) { Record("enclose"); };
  stages->identifyEffects = [this](CLayoutPage&, bool flag) { Record("effects(" + Flag(flag) + ")"); };
  stages->detectRuledTables = [this](CLayoutPage&) { Record("ruled"); };
  stages->textLayout = [this](CLayoutPage&) { Record("textLayout"); };
  stages->takeoutLinks = [this](PageLinkList&, CEngineDocument* document, int32_t pageIndex, CPdfiumNamedDests*) {
    // A missing document shows up in the trace: "takeoutLinks(null,0)" in place of
    // "takeoutLinks(0)".
    Record(std::string(document ? "takeoutLinks(" : "takeoutLinks(null,") + std::to_string(pageIndex) + ")");
  };
  stages->setTextLink = [this](PageLinkList&, CLayoutPage&) { Record("setTextLink"); };
  stages->setImageLink = [this](PageLinkList&, CLayoutPage&) { Record("setImageLink"); };
  stages->graphicElementLayout = [this](CLayoutPage&) { Record("graphicLayout"); };
  stages->groupElements = [this](CLayoutPage&) { Record("group"); };
  stages->textPostPass = [this](CLayoutPage&) { Record("postPass"); };
  stages->directionPass = [this](CLayoutPage&, int32_t variant) {
    Record("direction(" + std::to_string(variant) + ")");
  };
  stages->buildSheetTable = [this](CLayoutPage&, bool clear) { Record("sheet(" + Flag(clear) + ")"); };
  stages->resolveWordFont = [this](CTextWord&, std::shared_ptr<CFontMatchCache>&) { Record("resolveWordFont"); };
  stages->collectGraphicRegions = [this](const CLayoutPage&, bool picturesOnly) {
    Record("collectRegions(" + Flag(picturesOnly) + ")");
    CGraphicRegionList list;
    // A copy for each call, so that a caller that changes its list leaves the script's regions as
    // they were.
    list.regions = script.regions;
    return list;
  };
  stages->mergeGraphicRegions = [this](CGraphicRegionList&) { Record("mergeRegions"); };
  return stages;
}

}  // namespace pipeline_test

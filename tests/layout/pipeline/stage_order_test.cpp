// The order of the stages for every output kind, with layout on and off
// and with OCR on and off: the recorded calls with their arguments and the
// option bytes extraction receives. A throwing stage fails the page, which
// comes out empty; stages this build lacks fail the pages that need them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_element_filter.h"
#include "layout/pipeline/page_pipeline.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/layout/pipeline/stage_recorder.h"
#include "tests/support/ocr_double/layout_recognizer_double.h"

namespace {

using layout_test::LoadedPage;
using layout_test::OnePagePdf;
using pipeline_test::CStageRecorder;

// Joins the non-empty parts with single spaces.
std::string Join(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts) {
    // An empty part stands for a stage that does not run. Skipping it keeps a single space between
    // its neighbours, so Join({"a", "", "b"}) gives "a b" and matches the recorder's trace
    // exactly.
    if (part.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

// What extraction receives: frame mode 2 for kinds 4 and 8, 1 for kinds 5 and 6;
// option bytes [0] to [2] as the kind set them; the collector flag is the
// inverse of option [3] (set by kind 2); the rasterise-text flag 0.
std::string Extract(uint32_t kind) {
  std::string frameMode = kind == 4 || kind == 8 ? "2" : kind == 5 || kind == 6 ? "1" : "0";
  std::string options = kind == 8 || kind == 9 ? "111" : kind == 10 ? "000" : "100";
  std::string collector = kind == 2 ? "0" : "1";
  // The text has to match what the recorder builds in its extraction stage, commas included. Kind
  // 4 gives "getElement extract(2,100,1,0) rasterizeUnmappedGlyphs", kind 9 gives
  // "extract(0,111,1,0)" in the middle.
  return "getElement extract(" + frameMode + "," + options + "," + collector + ",0) rasterizeUnmappedGlyphs";
}

// Recognition takes the place of extraction: an OCR page records neither an extract call nor the
// glyph step after it.
std::string Elements(uint32_t kind, bool ocr) { return ocr ? "getElement recognizeWithOcr" : Extract(kind); }

// The graphics block over one path and one raster element (none on an OCR
// page) and a filter that sets no pictures aside.
std::string Graphics(bool ocr) {
  return ocr ? "" : "renderPageImage(0) stageGraphicLayout graphicLayout getClipImage";
}

std::string ImageLink(bool ocr) { return ocr ? "" : "setImageLink"; }

// The sequence shared by kinds 4, 5, 7 and 11, which differ in the ruled-table step, the merge
// mode handed to the filter and the direction variant. Kind 4 with OCR, for example, expects
// "filter getElement recognizeWithOcr pre enclose ruled mid textLayout effects(0) takeoutLinks(0)
// setTextLink mode(1) post(1) group postPass direction(1)".
std::string FullMode(uint32_t kind, bool ocr, bool tables, const std::string& mode, int variant) {
  return Join({"filter", Elements(kind, ocr), "pre enclose", tables ? "ruled" : "", "mid textLayout effects(0)",
               "takeoutLinks(0) setTextLink", "mode(" + mode + ") post(1)", Graphics(ocr), ImageLink(ocr),
               "group postPass direction(" + std::to_string(variant) + ")"});
}

// Unlike in FullMode, the pre filter runs before the elements are read, there is no text layout
// and no text link step, and the post pass comes last, after the sheet table. Kinds 8 and 9 differ
// at the end in the sheet flag alone.
std::string SheetMode(uint32_t kind, bool ocr) {
  return Join({"filter pre", Elements(kind, ocr), "mid mode(0) post(0)", Graphics(ocr), ImageLink(ocr),
               "direction(2)", kind == 9 ? "sheet(1)" : "sheet(0)", "postPass"});
}

// The steps of a kind with layout enabled.
std::string LaidOut(uint32_t kind, bool ocr) {
  // The result is compared with the whole trace, so a stage that is added, dropped or moved in the
  // pipeline needs the same change here.
  switch (kind) {
    case 1:
      // The whole-page picture flag of kind 1 makes the graphics one
      // picture; the regions stage then finds no paths.
      return Join({"filter", Elements(kind, ocr), "enclose textLayout effects(0) takeoutLinks(0) setTextLink",
                   ocr ? "" : "renderPageImage(0) stageGraphicLayout dropRasterElements", ImageLink(ocr),
                   "group postPass direction(1) renderGraphicRegions(0)"});
    // Kind 2 uses no filter. An operation is recorded before it runs, so the region calls made
    // inside renderGraphicRegions(1) appear right after it; on an OCR page they are absent
    // although the operation itself is still called.
    case 2:
      return Join({Elements(kind, ocr), "textLayout takeoutLinks(0) setTextLink group postPass",
                   "removePicturesUnderText renderGraphicRegions(1)", ocr ? "" : "collectRegions(1) mergeRegions",
                   "renderPageImage(1) direction(1)"});
    case 3: return Join({Elements(kind, ocr), "textLayout group postPass direction(2)"});
    case 4:
    case 7: return FullMode(kind, ocr, true, "1", 1);
    case 11: return FullMode(kind, ocr, true, "2", 1);
    case 5: return FullMode(kind, ocr, false, "1", 2);
    // A page image with text stands where FullMode sets the merge mode. This holds for the first
    // page of a conversion, which is what a fresh context gives.
    case 6:
    case 12:
      return Join({"filter", Elements(kind, ocr), "pre enclose ruled mid textLayout effects(0)",
                   "takeoutLinks(0) setTextLink renderPageImage(1) post(1)", Graphics(ocr), ImageLink(ocr),
                   "group postPass direction(1)"});
    case 8:
    case 9: return SheetMode(kind, ocr);
    // Rendering and graphic layout run on an OCR page too; just the clip image step depends on
    // extracted elements.
    case 10:
      return Join({Elements(kind, ocr), "renderPageImage(0) stageGraphicLayout graphicLayout",
                   ocr ? "" : "getClipImage"});
    // Kinds 0 and 13 end here: with layout on they run no stage at all, yet the page still loads
    // and is counted.
    default: return "";
  }
}

// Kind 3 runs the same steps as with layout on. The other kinds, 0 and 13 among them, become one
// page image with text, and OCR changes nothing for them because no elements are read.
std::string NotLaidOut(uint32_t kind, bool ocr) {
  if (kind == 3) return Join({Elements(kind, ocr), "textLayout group postPass direction(2)"});
  return "renderPageImage(1) dropRasterElements";
}

// Stands in for the host's OCR parameter object; never called.
IPdfUnknown* FakeOcrParameters() {
  // A static object gives a non-null address that stays valid for the whole run, so a context may
  // keep the pointer after this function returns.
  static char object;
  return reinterpret_cast<IPdfUnknown*>(&object);
}

// Loads a one-page document anew for each test. The contexts made by Context() refer to that
// document, while the page elements come from the recorder's script and not from the drawn square.
class StageOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    loaded_ = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f"));
    ASSERT_TRUE(loaded_.page);
  }

  // A context of a fresh conversion over the recorder's stages.
  std::shared_ptr<CLayoutContext> Context(CStageRecorder& recorder, uint32_t kind, bool layout, bool ocr) {
    // The installed stages point back at the recorder, so the recorder has to outlive every page
    // load made with this context.
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context, recorder.Stages());
    context->OpenDocument(loaded_.document.get());
    context->SetLayoutEnabled(layout ? 1 : 0);
    context->SetOutputKind(kind);
    // At 24 dpi a page of 612 x 792 points is only 204 x 264 pixels, which matters because the
    // page images are really rendered for many combinations.
    context->resolution = 24;
    if (ocr) {
      // The flag alone is not enough: without the parameter object no recognition is recorded, as
      // OcrWithoutParameterObjectLeavesThePageEmpty shows.
      context->ocrEnabled = 1;
      context->ocrParameters = FakeOcrParameters();
      // A recogniser that reads every page, finding nothing on it.
      context->SetRecognizer(std::make_shared<ocr_double::ScriptedLayoutRecognizer>());
    }
    return context;
  }

  // Owns the document that contexts receive as a raw pointer, so it has to live as long as they
  // are used.
  LoadedPage loaded_;
};

// Runs 14 kinds with layout on and off and OCR on and off, 56 combinations in all. The outer kinds
// 0 and 13 check what happens just outside the range 1 to 12.
TEST_F(StageOrder, EveryKindRunsItsStagesInOrder) {
  for (uint32_t kind = 0; kind <= 13; ++kind) {
    for (bool layout : {true, false}) {
      for (bool ocr : {false, true}) {
        SCOPED_TRACE("kind " + std::to_string(kind) + (layout ? " layout" : " no layout") + (ocr ? " OCR" : ""));
        // A new recorder and context for each combination start with an empty trace and a page
        // counter of 0. A shared context would make later pages of kinds 6 and 12 lose their
        // rendering with text.
        CStageRecorder recorder;
        auto context = Context(recorder, kind, layout, ocr);
        CLayoutPage page;
        ASSERT_TRUE(page.Load(loaded_.page, context));
        std::string expected = layout ? LaidOut(kind, ocr) : NotLaidOut(kind, ocr);
        EXPECT_EQ(recorder.Trace(), expected);
        EXPECT_EQ(context->pageCounter, 1u);
      }
    }
  }
}

TEST_F(StageOrder, TheTableModeRendersWithTextOnlyOnTheFirstPage) {
  CStageRecorder recorder;
  auto context = Context(recorder, 6, true, false);
  CLayoutPage first;
  ASSERT_TRUE(first.Load(loaded_.page, context));
  // Both pages use one context, since the first-page state lives there. Clearing the calls leaves
  // just the second page's trace to search.
  recorder.Clear();
  CLayoutPage second;
  ASSERT_TRUE(second.Load(loaded_.page, context));
  EXPECT_EQ(recorder.Trace().find("renderPageImage(1)"), std::string::npos) << recorder.Trace();
  // With the rendering gone, the post filter follows the text links directly. A renderPageImage(0)
  // from the graphics block may still occur, which is why the search above names the argument.
  EXPECT_NE(recorder.Trace().find("setTextLink post(1)"), std::string::npos) << recorder.Trace();
}

TEST_F(StageOrder, LinksAndImageLinksFollowTheirFlags) {
  CStageRecorder recorder;
  auto context = Context(recorder, 4, true, false);
  context->linksEnabled = 0;
  CLayoutPage page;
  ASSERT_TRUE(page.Load(loaded_.page, context));
  EXPECT_EQ(recorder.Trace().find("takeoutLinks"), std::string::npos);
  EXPECT_EQ(recorder.Trace().find("setTextLink"), std::string::npos);
  EXPECT_NE(recorder.Trace().find("setImageLink"), std::string::npos) << "image links do not depend on the flag";
}

TEST_F(StageOrder, OcrWithoutParameterObjectLeavesThePageEmpty) {
  CStageRecorder recorder;
  auto context = Context(recorder, 3, true, true);
  context->ocrParameters = nullptr;
  CLayoutPage page;
  ASSERT_TRUE(page.Load(loaded_.page, context));
  // Extraction does not step in for the skipped recognition. The later stages run over a page
  // without elements and the load still succeeds.
  EXPECT_EQ(recorder.Trace(), "getElement textLayout group postPass direction(2)");
}

// Covers a laid-out page, the filter, the path without layout and a call nested in a pipeline
// operation. Each expected trace ends with the throwing call, because the recorder notes a call
// before it throws.
TEST_F(StageOrder, AThrowingStageFailsThePageAndStopsItsStep) {
  struct Case {
    uint32_t kind;
    bool layout;
    std::string throwing;
    std::string trace;
  };
  const std::vector<Case> cases = {
      {4, true, "textLayout", "filter " + Extract(4) + " pre enclose ruled mid textLayout"},
      {8, true, "int:pre", "filter pre"},
      {10, false, "renderPageImage(1)", "renderPageImage(1)"},
      {2, true, "collectRegions(1)",
       Extract(2) + " textLayout takeoutLinks(0) setTextLink group postPass removePicturesUnderText "
                    "renderGraphicRegions(1) collectRegions(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throwing);
    CStageRecorder recorder;
    // Setting the script after construction works because Record looks up the throwing names at
    // each call. The "int:" case throws a plain int, so a handler for std::exception alone would
    // let it escape from Load.
    recorder.script.throwing = {c.throwing};
    auto context = Context(recorder, c.kind, c.layout, false);
    CLayoutPage page;
    EXPECT_FALSE(page.Load(loaded_.page, context));
    EXPECT_EQ(recorder.Trace(), c.trace);
    // A failed load must leave nothing half built: the elements gathered before the throw, the
    // bitmap and the link to the context are all gone.
    EXPECT_TRUE(page.pictureElements.empty());
    EXPECT_TRUE(page.pathElements.empty());
    EXPECT_FALSE(page.bitmapWithText);
    EXPECT_FALSE(page.GetContext());
  }
}

TEST_F(StageOrder, EveryOutputKindLoadsThePage) {
  // Every output kind has the stages it needs.
  for (uint32_t kind = 1; kind <= 12; ++kind) {
    SCOPED_TRACE(kind);
    auto context = std::make_shared<CLayoutContext>();
    // No recording table is passed, so the pages go through the real stages and this checks that
    // they finish, not their order.
    InstallPagePipeline(*context);
    context->OpenDocument(loaded_.document.get());
    context->SetOutputKind(kind);
    context->resolution = 24;
    CLayoutPage page;
    EXPECT_TRUE(page.Load(loaded_.page, context));
  }
}

TEST_F(StageOrder, WithoutKeepPicturesNoPageCarriesPictures) {
  // One page without layout and two with it. In the laid-out cases the script adds a raster
  // element to the page, so an empty picture list shows that it was taken away again.
  for (auto [kind, layout] : {std::pair{10u, false}, std::pair{4u, true}, std::pair{2u, true}}) {
    SCOPED_TRACE(kind);
    CStageRecorder recorder;
    auto context = Context(recorder, kind, layout, false);
    context->keepPictures = 0;
    CLayoutPage page;
    ASSERT_TRUE(page.Load(loaded_.page, context));
    EXPECT_TRUE(page.pictureElements.empty());
    EXPECT_TRUE(page.bitmapWithText || page.bitmapWithoutText) << "the page bitmaps stay";
  }
}

TEST_F(StageOrder, APageOfAnotherDocumentFailsBeforeAnyStage) {
  LoadedPage other = layout_test::LoadPage(OnePagePdf(""));
  ASSERT_TRUE(other.page);
  CStageRecorder recorder;
  auto context = Context(recorder, 4, true, false);
  CLayoutPage page;
  EXPECT_FALSE(page.Load(other.page, context));
  EXPECT_EQ(recorder.Trace(), "");
  // The mismatch is found before the context changes: the page index keeps its -1 and the counter
  // does not move, so a refused page does not count as the first one.
  EXPECT_EQ(context->pageIndex, -1);
  EXPECT_EQ(context->pageCounter, 0u);
}

// Calls entries of the default table directly, outside a page run. An entry left as an empty
// std::function would throw std::bad_function_call and fail under its name.
TEST_F(StageOrder, TheDefaultTableBindsTheStagesOfThisBuild) {
  const PageStages& stages = *DefaultPageStages();
  CLayoutPage page;
  ASSERT_TRUE(page.Load(loaded_.page, nullptr));
  // The entries share this list and the page and run in the order written, so the link steps work
  // on whatever takeoutLinks put in the list.
  PageLinkList links;
  struct Entry {
    const char* name;
    std::function<void()> call;
  };
  const std::vector<Entry> entries = {
      {"identifyEncloseText", [&] { stages.identifyEncloseText(page); }},
      {"identifyEffects", [&] { stages.identifyEffects(page, false); }},
      {"textLayout", [&] { stages.textLayout(page); }},
      {"takeoutLinks", [&] { stages.takeoutLinks(links, loaded_.document.get(), 0, nullptr); }},
      {"setTextLink", [&] { stages.setTextLink(links, page); }},
      {"setImageLink", [&] { stages.setImageLink(links, page); }},
      {"textPostPass", [&] { stages.textPostPass(page); }},
      {"directionPass", [&] { stages.directionPass(page, 1); }},
      {"graphicElementLayout", [&] { stages.graphicElementLayout(page); }},
      {"extractPageElements", [&] { stages.extractPageElements(PageCaptureRequest{}); }},
      {"makeElementFilter", [&] { stages.makeElementFilter(); }},
      {"detectRuledTables", [&] { stages.detectRuledTables(page); }},
      {"groupElements", [&] { stages.groupElements(page); }},
      {"buildSheetTable", [&] { stages.buildSheetTable(page, false); }},
      {"collectGraphicRegions", [&] { stages.collectGraphicRegions(page, false); }},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    EXPECT_NO_THROW(entry.call());
  }
}

}  // namespace

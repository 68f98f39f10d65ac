// What the picture stages leave on a page: cut pictures for image and
// raster elements, one whole-page picture (and the flag that keeps it for
// later pages), the filter's pictures cut from a rendering of its objects,
// annotation pictures, graphic regions cut from a second, text-free
// rendering, pictures under text removed, and the glyphs without Unicode
// measured on a temporary page image.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_frame.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/layout/pipeline/stage_recorder.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/test_paths.h"

namespace {

using layout_test::LoadedPage;
using layout_test::OnePagePdf;
using pipeline_test::CStageRecorder;

// Colours are ARGB with the alpha in the top byte: 0xFFFF0000 is alpha FF, red FF, green 00, blue
// 00.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The order is left, right, bottom, top, unlike the left, bottom, right, top of a PDF /Rect array.
// Rect(100, 200, 592, 692) runs from 100 to 200 across and from 592 to 692 in height.
CPdfiumRect Rect(float l, float r, float b, float t) { return CPdfiumRect::FromLRBT(l, r, b, t); }

// A blue square at (100, 200) and a red one at (300, 400), each 100 pt.
std::string TwoSquares() { return OnePagePdf("0 0 1 rg 100 100 100 100 re f 1 0 0 rg 300 300 100 100 re f"); }

// At 72 dpi one pixel is one point, so page coordinates can be read as pixel counts. A test that
// needs rounding sets another resolution on the returned context before it loads a page.
std::shared_ptr<CLayoutContext> Context(CStageRecorder& recorder, CEngineDocument* document, uint32_t kind) {
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context, recorder.Stages());
  context->OpenDocument(document);
  context->SetOutputKind(kind);
  context->resolution = 72;
  return context;
}

// The area is given in page points, not in pixels of the picture. When no colour can be found the
// result stays 0, which is transparent and so equals none of the opaque colours compared with.
uint32_t ColorAt(const CPageElement& picture, const CPdfiumRect& area, const CLayoutPage& page) {
  uint32_t argb = 0;
  EXPECT_TRUE(picture.GetDominantColor(area, &page, &argb));
  return argb;
}

TEST(GraphicsStage, ARasterImageAloneBecomesOneCutPicture) {
  LoadedPage loaded = layout_test::LoadPage(TwoSquares());
  ASSERT_TRUE(loaded.page);
  CStageRecorder recorder;
  // The recorder's script brings paths unless they are emptied, and a path would add to the area
  // or number of pictures. Only the raster rectangle is to be left.
  recorder.script.paths = {};
  recorder.script.rasters = {Rect(300, 400, 300, 400)};
  auto context = Context(recorder, loaded.document.get(), 4);
  // At 96 dpi the square's edges no longer both fall on whole pixels, which makes the rounding
  // visible: 300 pt is pixel 400 exactly, 400 pt is 533.3 and goes up to 534, and 534 - 400 gives
  // the 134 checked below.
  context->resolution = 96;
  CLayoutPage page;
  ASSERT_TRUE(page.Load(loaded.page, context));
  ASSERT_EQ(page.pictureElements.size(), 1u);
  const CPageElement& picture = *page.pictureElements[0];
  EXPECT_EQ(picture.GetTypeCode(), PageElementType::kPicture);
  EXPECT_EQ(picture.rect, Rect(300, 400, 300, 400));
  EXPECT_EQ(picture.GetWidth(), 134u) << "ceil(133.3) pixels from pixel 400";
  EXPECT_EQ(picture.GetHeight(), 134u);
  EXPECT_EQ(ColorAt(picture, picture.rect, page), kRed);
  // The page keeps the renderings with and without text in separate members, so the one that is
  // set tells which kind of rendering was made.
  EXPECT_TRUE(page.bitmapWithoutText) << "the graphics block renders without text";
  EXPECT_FALSE(page.bitmapWithText);
}

TEST(GraphicsStage, ManyRasterisedTextsMakeWholePagePicturesFromThenOn) {
  LoadedPage loaded = layout_test::LoadPage(TwoSquares());
  ASSERT_TRUE(loaded.page);
  CStageRecorder recorder;
  // One more than the 300 texts that the last part of this test shows to be still allowed.
  recorder.script.rasterizedText = 301;
  // The filter gets a picture of its own so that its absence below means something: it must be
  // covered by the whole-page picture and not cut a second time.
  recorder.script.filterPictures = {MakeRasterRect(Rect(90, 210, 90, 210))};
  auto context = Context(recorder, loaded.document.get(), 4);
  CLayoutPage first;
  ASSERT_TRUE(first.Load(loaded.page, context));
  // The flag lives on the context and not on the page, which is how it reaches the next page
  // loaded with the same context.
  EXPECT_EQ(context->wholePagePicture, 1u);
  // Two elements became one picture of the whole page: the filter's
  // pictures are not cut again.
  ASSERT_EQ(first.pictureElements.size(), 1u);
  EXPECT_TRUE(first.pathElements.empty());
  EXPECT_EQ(first.pictureElements[0]->rect, Rect(0, 612, 0, 792));
  EXPECT_EQ(recorder.Trace().find("renderSpecifiedObjects"), std::string::npos) << recorder.Trace();

  // The trace is emptied so that the search below sees the second load alone. With no rasterised
  // texts this time, a whole-page picture can come only from the flag kept on the context.
  recorder.Clear();
  recorder.script.rasterizedText = 0;
  CLayoutPage second;
  ASSERT_TRUE(second.Load(loaded.page, context));
  // The two names must be neighbours in the trace: the raster elements are dropped straight after
  // the graphic layout, with no other recorded stage between them.
  EXPECT_NE(recorder.Trace().find("stageGraphicLayout dropRasterElements"), std::string::npos) << recorder.Trace();
  ASSERT_EQ(second.pictureElements.size(), 1u);
  EXPECT_EQ(second.pictureElements[0]->rect, Rect(0, 612, 0, 792));

  // 300 does not set the flag.
  CStageRecorder fewer;
  // The limit itself, tried with a context of its own because the flag on the first one is already
  // set.
  fewer.script.rasterizedText = 300;
  auto other = Context(fewer, loaded.document.get(), 4);
  CLayoutPage page;
  ASSERT_TRUE(page.Load(loaded.page, other));
  EXPECT_EQ(other->wholePagePicture, 0u);
}

TEST(GraphicsStage, FilterPicturesAreCutFromARenderingOfItsObjects) {
  LoadedPage loaded = layout_test::LoadPage(TwoSquares());
  ASSERT_TRUE(loaded.page);
  // These pointers belong to the page's parsed content, so they are usable only while the page
  // stays loaded and parsed.
  std::vector<CPdfiumPageObject*> objects = layout_test::ParsedObjects(*loaded.page);
  ASSERT_EQ(objects.size(), 2u);
  // Only the red square is drawn for the filter's picture.
  CPdfiumPage* platform = loaded.page->GetPlatformPage();
  CPdfiumPageObjects specified(platform->GetDocument(), nullptr, platform->GetResources(), nullptr,
                               platform->GetResources());
  // The list only borrows the red square. If it owned its objects, its destructor would delete one
  // that the page's content still holds.
  specified.SetOwnsObjects(false);
  // Objects come in drawing order and the content paints blue first, so index 1 is the red square.
  specified.AddTail(objects[1]);
  auto pictureArea = MakeRasterRect(Rect(50, 450, 50, 450));
  // Two unusual numbers, so that finding them on the cut picture shows they were carried over from
  // the filter's rectangle.
  pictureArea->orderNumber = 9;
  pictureArea->index = 4;

  // Whether the page has elements of its own decides what the filter's pictures are cut from: a
  // rendering of the specified objects alone, or an image of the whole page. The red square shows
  // in both, so the blue one's place tells them apart.
  for (bool withElements : {true, false}) {
    SCOPED_TRACE(withElements ? "with elements" : "without elements");
    CStageRecorder recorder;
    if (!withElements) {
      recorder.script.paths.clear();
      recorder.script.rasters.clear();
    }
    recorder.script.filterPictures = {pictureArea};
    recorder.script.specifiedObjects = &specified;
    auto context = Context(recorder, loaded.document.get(), 4);
    CLayoutPage page;
    ASSERT_TRUE(page.Load(loaded.page, context));
    ASSERT_FALSE(page.pictureElements.empty());
    // The filter's pictures come after those made from the page's own elements, so the last one is
    // the filter's in both cases.
    const CPageElement& cut = *page.pictureElements.back();
    EXPECT_EQ(cut.rect, pictureArea->rect);
    EXPECT_EQ(cut.orderNumber, 9u);
    EXPECT_EQ(cut.index, 4);
    EXPECT_EQ(ColorAt(cut, Rect(300, 400, 300, 400), page), kRed);
    // One picture comes from the page's elements and one from the filter. Without elements the
    // filter's is the only one.
    if (withElements) {
      EXPECT_EQ(page.pictureElements.size(), 2u);
      EXPECT_EQ(ColorAt(cut, Rect(100, 200, 100, 200), page), kWhite) << "only the specified objects are drawn";
      EXPECT_NE(recorder.Trace().find("renderSpecifiedObjects"), std::string::npos);
    } else {
      EXPECT_EQ(page.pictureElements.size(), 1u);
      EXPECT_EQ(ColorAt(cut, Rect(100, 200, 100, 200), page), kBlue) << "the whole page is drawn";
      // The trace shows the page image being drawn directly before the image links are set, in
      // place of a rendering of specified objects.
      EXPECT_NE(recorder.Trace().find("post(1) renderPageImage(0) setImageLink"), std::string::npos)
          << recorder.Trace();
    }
  }
}

TEST(GraphicsStage, AnOcrPageWithTextKeepsItsPicturesUncut) {
  LoadedPage loaded = layout_test::LoadPage(TwoSquares());
  ASSERT_TRUE(loaded.page);
  CStageRecorder recorder;
  auto stages = std::make_shared<PageStages>(*recorder.Stages());
  for (bool withText : {true, false}) {
    SCOPED_TRACE(withText ? "with text" : "without text");
    // This takes the place of the OCR stage and gives a page one raster picture, with a text frame
    // beside it only in the first case. The flag is captured by value and the stage is set anew
    // for each case, before the pipeline is installed.
    stages->recognizeWithOcr = [withText](PageRun& run, IPdfUnknown*) {
      if (withText) run.page.items.push_back(std::make_shared<CTextFrame>());
      run.page.pictureElements.push_back(MakeRasterRect(Rect(300, 400, 300, 400)));
    };
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context, stages);
    context->OpenDocument(loaded.document.get());
    context->SetOutputKind(1);
    context->ocrEnabled = 1;
    // Only a pointer that is not null is wanted here. The stage above leaves that parameter
    // unnamed and never reads it, and the variable is static so that its address stays valid.
    static char parameters;
    context->ocrParameters = reinterpret_cast<IPdfUnknown*>(&parameters);
    context->resolution = 36;
    CLayoutPage page;
    ASSERT_TRUE(page.Load(loaded.page, context));
    ASSERT_EQ(page.pictureElements.size(), 1u);
    if (withText) {
      // The type tells whether a cut took place: an element still of the raster type was left as
      // the OCR stage gave it.
      EXPECT_EQ(page.pictureElements[0]->GetTypeCode(), PageElementType::kRaster);
    } else {
      EXPECT_EQ(page.pictureElements[0]->GetTypeCode(), PageElementType::kPicture);
      // Without text the 100 pt raster is replaced by one picture of the whole 612 by 792 page, so
      // the count alone would not show the difference.
      EXPECT_EQ(page.pictureElements[0]->rect, Rect(0, 612, 0, 792));
    }
  }
}

// A page run over a loaded page for calling one operation directly.
struct DirectRun {
  // The page is loaded without a context and no pipeline is installed on the context, so what a
  // test finds afterwards comes from the operation it calls. The page image is drawn beforehand,
  // without text, because the operations under test expect a builder on the context.
  explicit DirectRun(const std::string& pdf) : loaded(layout_test::LoadPage(pdf)) {
    context = std::make_shared<CLayoutContext>();
    context->OpenDocument(loaded.document.get());
    context->resolution = 72;
    page.Load(loaded.page, nullptr);
    context->imageBuilder = std::make_shared<CPageImageBuilder>(loaded.page);
    context->imageBuilder->Render(false, 72);
  }
  // Members are destroyed in reverse order, so the loaded document, declared first, outlives the
  // context and the layout page that refer to it.
  LoadedPage loaded;
  std::shared_ptr<CLayoutContext> context;
  CLayoutPage page;
  CStageRecorder recorder;
};

TEST(GraphicsStage, ClipImagesRecutPicturesOrAddPathsAndAnnotations) {
  std::vector<std::string> annots = {
      "<< /Type /Annot /Subtype /Square /Rect [300 300 400 400] >>",
      "<< /Type /Annot /Subtype /Popup /Rect [0 0 50 50] >>",
      "<< /Type /Annot /Subtype /Text /Rect [500 700 700 900] >>",
  };
  // The references 5, 6 and 7 have to match the object numbers the three annotations get in the
  // built file. A change to the objects written before them must be followed here.
  std::string pdf = OnePagePdf("0 0 1 rg 100 100 100 100 re f 1 0 0 rg 300 300 100 100 re f", "<< >>",
                               "/Annots [5 0 R 6 0 R 7 0 R]", annots);
  DirectRun direct(pdf);
  ASSERT_TRUE(direct.loaded.page);
  auto path = std::make_shared<CPathElement>(nullptr, CPdfiumMatrix());
  path->rect = Rect(100, 200, 100, 200);
  // The highest order number among the elements. The annotation pictures count on from it: 12 is
  // followed by 13 and 14 below, although the raster element has only 3.
  path->orderNumber = 12;
  path->clusterNumber = 5;
  // Each call to GetClipImage replaces the picture list with its cuts, so the starting elements
  // are put back before the second one, with a fresh raster element each time.
  auto fill = [&](CLayoutPage& page) {
    page.pathElements = {path};
    auto raster = MakeRasterRect(Rect(80, 220, 80, 220));
    raster->orderNumber = 3;
    raster->index = 2;
    page.pictureElements = {raster};
  };
  // The run refers to the stages through a plain reference, so this pointer has to stay alive as
  // long as the run is used.
  std::shared_ptr<const PageStages> stages = direct.recorder.Stages();

  fill(direct.page);
  PageRun run{*stages, *direct.context, direct.page, 0};
  GetClipImage(run);
  // Without the annotation option the path yields no picture. The raster element alone is cut, and
  // its order number and index pass to the cut.
  ASSERT_EQ(direct.page.pictureElements.size(), 1u);
  EXPECT_EQ(direct.page.pictureElements[0]->GetTypeCode(), PageElementType::kPicture);
  EXPECT_EQ(direct.page.pictureElements[0]->orderNumber, 3u);
  EXPECT_EQ(direct.page.pictureElements[0]->index, 2);

  fill(direct.page);
  // The run refers to the same context and page, so the option set here and the refilled lists
  // take effect without building a new run.
  direct.context->options[kLayoutOptionAnnotationPictures] = 1;
  GetClipImage(run);
  const auto& pictures = direct.page.pictureElements;
  // One path, one raster element and two of the three annotations, in that order in the list.
  ASSERT_EQ(pictures.size(), 4u);
  struct Expected {
    CPdfiumRect rect;
    uint64_t order;
    int32_t index;
  };
  const Expected expected[] = {
      {Rect(100, 200, 100, 200), 12, 5},  // the path, its cluster as index
      {Rect(80, 220, 80, 220), 3, 2},     // the raster element
      {Rect(300, 400, 300, 400), 13, -1},  // the square annotation, in page space
      {Rect(500, 612, 700, 792), 14, -1},  // the text annotation, clamped to the page; the popup gives none
  };
  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pictures[i]->rect, expected[i].rect);
    EXPECT_EQ(pictures[i]->orderNumber, expected[i].order);
    EXPECT_EQ(pictures[i]->index, expected[i].index);
  }
  // The colour confirms the place as well as the rectangle: the cut for the square annotation
  // shows the red square lying under it.
  EXPECT_EQ(ColorAt(*pictures[2], pictures[2]->rect, direct.page), kRed);
  EXPECT_EQ(direct.page.pathElements.size(), 1u) << "the paths stay";
}

TEST(GraphicsStage, APageUnderHalfAPixelGetsNoImageAndNoPicture) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf("0 g 0 0 1 1 re f", "<< >>", "/MediaBox [0 0 0.3 0.3]"));
  ASSERT_TRUE(loaded.page);
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(loaded.document.get());
  // With layout off, the load takes the path that only needs a page image to cut from.
  context->SetLayoutEnabled(0);
  context->SetOutputKind(10);
  CLayoutPage page;
  ASSERT_TRUE(page.Load(loaded.page, context)) << "nothing to cut is no failure";
  EXPECT_TRUE(page.pictureElements.empty());
  EXPECT_FALSE(page.bitmapWithText);
  PageRun run{*DefaultPageStages(), *context, page, 0};
  // Called directly, the step reports -1 when there is no image, while the load above still
  // succeeded. The pipeline must therefore not treat this value as a failed page.
  EXPECT_EQ(DropRasterElements(run), -1);
}

TEST(GraphicsStage, GraphicRegionsAreCutFromASecondRenderingWithoutText) {
  // The word is black and starts at (310, 340), inside the red square, so a rendering that wrongly
  // included text would leave black pixels in the first region.
  DirectRun direct(OnePagePdf(
      "0 0 1 rg 100 100 100 100 re f 1 0 0 rg 300 300 100 100 re f BT 0 g /F1 40 Tf 1 0 0 1 310 340 Tm (Text) Tj ET",
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"));
  ASSERT_TRUE(direct.loaded.page);
  direct.page.pathElements = {std::make_shared<CPathElement>(nullptr, CPdfiumMatrix())};
  // A raster element that must be gone afterwards: the pictures of the regions replace the list
  // and are not added to it.
  direct.page.pictureElements = {MakeRasterRect(Rect(0, 10, 0, 10))};
  // Device space: the red square with its text, and the blue square.
  direct.recorder.script.regions = {{Rect(300, 400, 392, 492), 7}, {Rect(100, 200, 592, 692), -2}, {Rect(0, 1, 0, 1), 1}};
  int merges = 0;
  auto stages = std::make_shared<PageStages>(*direct.recorder.Stages());
  // Merging is repeated until a pass leaves the number of regions unchanged. The first pass goes
  // from three to two and the second stays at two, which gives the two calls expected below.
  stages->mergeGraphicRegions = [&merges](CGraphicRegionList& regions) {
    // One region goes on the first pass; the second pass merges nothing.
    if (++merges == 1) regions.regions.pop_back();
  };
  // Another builder is put on the context for the second rendering. Holding the first one here
  // keeps it alive, so the comparison afterwards cannot match a new object at a reused address.
  std::shared_ptr<CPageImageBuilder> kept = direct.context->imageBuilder;
  PageRun run{*stages, *direct.context, direct.page, 0};
  RenderGraphicRegions(run, true);
  EXPECT_EQ(merges, 2);
  EXPECT_EQ(direct.context->imageBuilder, kept) << "the context's builder comes back";
  EXPECT_TRUE(direct.page.pathElements.empty());
  const auto& pictures = direct.page.pictureElements;
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->rect, Rect(300, 400, 300, 400));
  EXPECT_EQ(pictures[0]->orderNumber, 7u);
  EXPECT_EQ(pictures[0]->index, -1);
  // As a 32-bit value, -2 is 4294967294. Extending the sign to 64 bits would give a far larger
  // number and break the ordering against other elements.
  EXPECT_EQ(pictures[1]->orderNumber, 0xFFFFFFFEu) << "the region's 32-bit order as unsigned";
  // The text is not in the cut: the square's middle is red all over.
  uint32_t argb = 0;
  ASSERT_TRUE(pictures[0]->GetDominantColor(Rect(300, 400, 300, 400), &direct.page, &argb));
  EXPECT_EQ(argb, kRed);
  EXPECT_EQ(ColorAt(*pictures[1], pictures[1]->rect, direct.page), kBlue);
  // The page's own content is untouched: it still holds its three objects.
  EXPECT_EQ(layout_test::ParsedObjects(*direct.loaded.page).size(), 3u);

  // The page's text on the context's rasterised list (which only the
  // page's own renders keep), or the page's content let go before: the
  // cut is text-free all the same.
  struct Start {
    const char* what;
    std::function<void(DirectRun&)> prepare;
  };
  const Start starts[] = {
      {"the text rasterised",
       [](DirectRun& on) {
         for (CPdfiumPageObject* object : layout_test::ParsedObjects(*on.loaded.page)) {
           if (object->IsText()) on.context->rasterizedObjects.push_back(object);
         }
         // A fatal assertion inside a lambda leaves only the lambda. The test is marked as failed,
         // but the loop below carries on with its checks.
         ASSERT_EQ(on.context->rasterizedObjects.size(), 1u);
       }},
      {"the content let go", [](DirectRun& on) { on.loaded.page->GetPlatformPage()->ClearParsedContent(); }},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    // All that the previous call used up is set again. The paths matter most, since the call
    // empties them and does nothing on a page without any. The merge counter restarts so that the
    // third region is dropped on the first pass again.
    direct.context->rasterizedObjects.clear();
    direct.page.pathElements = {std::make_shared<CPathElement>(nullptr, CPdfiumMatrix())};
    direct.page.pictureElements.clear();
    start.prepare(direct);
    merges = 0;
    RenderGraphicRegions(run, true);
    ASSERT_EQ(direct.page.pictureElements.size(), 2u);
    // A spot on the stem of the "T": red, not black.
    EXPECT_EQ(ColorAt(*direct.page.pictureElements[0], Rect(321, 323, 350, 354), direct.page), kRed);
  }

  // Without paths nothing happens.
  direct.page.pictureElements = {MakeRasterRect(Rect(0, 10, 0, 10))};
  // The path list is still empty from the last call, so the raster element must keep its type and
  // not be replaced.
  RenderGraphicRegions(run, true);
  EXPECT_EQ(direct.page.pictureElements.size(), 1u);
  EXPECT_EQ(direct.page.pictureElements[0]->GetTypeCode(), PageElementType::kRaster);
}

TEST(GraphicsStage, RegionsCutAgainLaterTakeTheRenderedRectanglesWithoutARendering) {
  // Regions past the page's edges are clamped alike.
  const std::list<GraphicRegion> script = {
      {Rect(300, 400, 392, 492), 7}, {Rect(-40, 200, 592, 900), 3}, {Rect(0, 1, 0, 1), 1}};
  // Each call builds its own document and run, so nothing left by the rendered variant can help
  // the measured one. The pictures are shared pointers and outlive that run. If the page does not
  // load, the vector stays empty and the size check below stops the test.
  auto cut = [&script](bool recutLater, std::vector<std::shared_ptr<CPageElement>>* pictures) {
    DirectRun direct(OnePagePdf("0 0 1 rg 100 100 100 100 re f 1 0 0 rg 300 300 100 100 re f"));
    ASSERT_TRUE(direct.loaded.page);
    direct.page.pathElements = {std::make_shared<CPathElement>(nullptr, CPdfiumMatrix())};
    direct.recorder.script.regions = script;
    std::shared_ptr<CPageImageBuilder> kept = direct.context->imageBuilder;
    std::shared_ptr<const PageStages> stages = direct.recorder.Stages();
    PageRun run{*stages, *direct.context, direct.page, 0};
    // The flag says that a later step cuts these regions again, so their rectangles and sizes are
    // enough and no second rendering is needed.
    run.regionsRecutLater = recutLater;
    RenderGraphicRegions(run, true);
    EXPECT_EQ(direct.context->imageBuilder, kept) << "the context's builder comes back";
    EXPECT_TRUE(direct.page.pathElements.empty());
    *pictures = direct.page.pictureElements;
  };
  std::vector<std::shared_ptr<CPageElement>> rendered;
  std::vector<std::shared_ptr<CPageElement>> measured;
  cut(false, &rendered);
  cut(true, &measured);
  // No region is dropped here, unlike in the test before. The second one reaches past the left and
  // bottom edges: cut to the page, it keeps 0 to 200 across and 592 to 792 in device space.
  ASSERT_EQ(rendered.size(), 3u);
  ASSERT_EQ(measured.size(), rendered.size());
  for (size_t i = 0; i < rendered.size(); ++i) {
    // Only geometry and numbering are compared. The pixels may differ, because the measured
    // pictures are not cut from a text-free rendering.
    EXPECT_EQ(measured[i]->rect, rendered[i]->rect);
    EXPECT_EQ(measured[i]->GetWidth(), rendered[i]->GetWidth());
    EXPECT_EQ(measured[i]->GetHeight(), rendered[i]->GetHeight());
    EXPECT_EQ(measured[i]->orderNumber, rendered[i]->orderNumber);
    EXPECT_EQ(measured[i]->index, rendered[i]->index);
  }
}

// A frame with a raw line, a band of one column and a floating line, each
// holding one word at `words[i]`.
std::shared_ptr<CTextFrame> FrameWithWords(const std::vector<CPdfiumRect>& words) {
  // The vector must hold at least three rectangles, since the indices are not checked. Index 0
  // goes to the raw line, 1 to the band's column and 2 to the floating line.
  auto frame = std::make_shared<CTextFrame>();
  auto lineWith = [](const CPdfiumRect& rect) {
    auto line = std::make_unique<CTextLine>();
    auto word = std::make_unique<CTextWord>();
    word->rect = rect;
    line->words.push_back(std::move(word));
    return line;
  };
  auto columnWith = [&](const CPdfiumRect& rect) {
    auto column = std::make_unique<CTextColumn>();
    auto paragraph = std::make_unique<CTextParagraph>();
    paragraph->lines.push_back(lineWith(rect));
    column->paragraphs.push_back(std::move(paragraph));
    return column;
  };
  frame->rawLines.push_back(lineWith(words[0]));
  auto band = std::make_shared<CTextBand>();
  band->columns.push_back(columnWith(words[1]));
  frame->bands.push_back(band);
  frame->floatingLines.push_back(columnWith(words[2]));
  return frame;
}

// The five pictures cover a word in each of the three places a frame keeps lines, and both sides
// of the overlap rule.
TEST(GraphicsStage, PicturesUnderAnyCharacterGo) {
  CLayoutPage page;
  page.items.push_back(FrameWithWords({Rect(10, 20, 10, 20), Rect(100, 110, 100, 110), Rect(300, 310, 300, 310)}));
  struct Picture {
    CPdfiumRect rect;
    bool stays;
  };
  const std::vector<Picture> pictures = {
      {Rect(19, 50, 19, 50), false},      // one corner under the raw line's word
      {Rect(0, 100, 200, 300), true},     // under nothing
      {Rect(105, 106, 0, 1000), false},   // a strip through the band's word
      {Rect(310, 400, 300, 310), true},   // touching the floating word's edge
      {Rect(305, 306, 305, 306), false},  // inside the floating word
  };
  for (const Picture& p : pictures) page.pictureElements.push_back(MakeRasterRect(p.rect));
  RemovePicturesUnderText(page);
  std::vector<CPdfiumRect> left;
  for (const auto& element : page.pictureElements) left.push_back(element->rect);
  // The pictures that stay keep their order in the list.
  EXPECT_EQ(left, (std::vector<CPdfiumRect>{pictures[1].rect, pictures[3].rect}));
  // The call also sets the frame's own rectangle. The raw line's word at 10 to 20 removes a
  // picture but does not widen these bounds.
  EXPECT_EQ(page.items[0]->rect, Rect(100, 310, 100, 310)) << "bounds of the bands and floating lines";
}

TEST(GraphicsStage, OcrLineWordsShareTheLineMeans) {
  CLayoutPage page;
  auto frame = std::make_shared<CTextFrame>();
  auto line = std::make_unique<CTextLine>();
  // The heights to be averaged: the bottoms 100 and 96 give 98, the tops 110 and 120 give 115.
  for (CPdfiumRect rect : {Rect(0, 10, 100, 110), Rect(20, 30, 96, 120)}) {
    auto word = std::make_unique<CTextWord>();
    word->rect = rect;
    line->words.push_back(std::move(word));
  }
  auto single = std::make_unique<CTextLine>();
  single->words.push_back(std::make_unique<CTextWord>());
  single->words.back()->rect = Rect(0, 5, 7, 9);
  frame->rawLines.push_back(std::move(line));
  frame->rawLines.push_back(std::move(single));
  page.items.push_back(frame);
  AlignOcrLineWords(page);
  const auto& words = frame->rawLines.front()->words;
  for (const auto& word : words) {
    EXPECT_FLOAT_EQ(word->rect.bottom, 98);
    EXPECT_FLOAT_EQ(word->rect.top, 115);
  }
  // Only the vertical edges are evened out; the words keep their places along the line.
  EXPECT_EQ(words.front()->rect.left, 0);
  EXPECT_EQ(frame->rawLines.back()->words.front()->rect, Rect(0, 5, 7, 9)) << "a single word keeps its box";
}

// The files of the process's private temporary folder.
std::vector<std::string> PrivateTempFiles() {
  // The folder's name is learnt by having a temporary file made in it. That file is closed and
  // deleted before the folder is listed, so it never counts among the files returned.
  std::string probe;
  int fd = -1;
  EXPECT_TRUE(GetTempFilePath(&probe, &fd));
  close(fd);
  unlink(probe.c_str());
  std::string folder = probe.substr(0, probe.rfind('/'));
  return vantrel::testing::FolderNames(folder);
}

TEST(GraphicsStage, UnmappedGlyphsAreMeasuredOnATemporaryImageThatGoes) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "tex-article-type3.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> first = document.GetPage(0);
  ASSERT_TRUE(first);
  // The first text object in drawing order serves as the glyph measured below. It belongs to the
  // document's page, which both rounds share.
  CPdfiumPageObject* textObject = nullptr;
  for (CPdfiumPageObject* object : layout_test::ParsedObjects(*first)) {
    if (object && object->IsText() && !textObject) textObject = object;
  }
  ASSERT_TRUE(textObject);
  const std::vector<std::string> before = PrivateTempFiles();

  // The measuring callback may find objects or report failure. In both cases the page must load
  // and the image must go; only the list of rasterised objects differs.
  for (bool measured : {true, false}) {
    SCOPED_TRACE(measured ? "measured" : "text page fails");
    CStageRecorder recorder;
    recorder.script.unmappedGlyphs = true;
    std::string seenPath;
    // The callback runs while the temporary image exists, so the file itself can be checked only
    // in here. Its path is kept to show afterwards that the file is gone.
    recorder.script.rasterizeGlyphs = [&](const std::wstring& path, std::vector<CPdfiumPageObject*>* objects) {
      WideToUtf8(path.data(), path.size(), &seenPath);
      image::PixelImage picture;
      EXPECT_EQ(image::Load(seenPath, image::ImageFormat::kBmp, &picture), image::Status::kOk);
      // The measuring image has 300 dots per inch whatever the context's 72: a page 612 pt wide
      // would give 612 * 300 / 72 = 2550 pixels.
      EXPECT_EQ(picture.Width(), static_cast<int>(std::lround(first->GetPlatformPage()->GetPageWidth() * 300 / 72)));
      EXPECT_EQ(picture.XDpi(), 300);
      struct stat info {};
      EXPECT_EQ(stat(seenPath.c_str(), &info), 0);
      // The mask drops the file type bits. Page content goes into this file, so only its owner may
      // read or write it.
      EXPECT_EQ(info.st_mode & 0777, 0600u);
      if (!measured) return false;
      objects->push_back(textObject);
      return true;
    };
    auto context = Context(recorder, &document, 10);
    CLayoutPage page;
    ASSERT_TRUE(page.Load(first, context));
    EXPECT_NE(recorder.Trace().find("rasterizeUnmappedGlyphs rasterizeGlyphRegions"), std::string::npos);
    // An empty path would mean that the callback never ran and that none of its checks were made.
    EXPECT_FALSE(seenPath.empty());
    struct stat info {};
    EXPECT_NE(stat(seenPath.c_str(), &info), 0) << "the temporary image is deleted";
    EXPECT_EQ(PrivateTempFiles(), before);
    std::vector<CPdfiumPageObject*> expected;
    if (measured) expected = {textObject};
    EXPECT_EQ(context->rasterizedObjects, expected);
    // The objects reach the builder through the context's list, so a builder made after the
    // measuring leaves the same glyphs to the page image.
    EXPECT_EQ(context->imageBuilder->GetObjectList(), expected) << "later builders get the objects too";
  }
}

// Memory running out inside the callback must not escape from the load, which reports false
// instead. The file has to be deleted on this way out as well.
TEST(GraphicsStage, AThrowingGlyphMeasureStillDeletesTheImage) {
  LoadedPage loaded = layout_test::LoadPage(TwoSquares());
  ASSERT_TRUE(loaded.page);
  const std::vector<std::string> before = PrivateTempFiles();
  CStageRecorder recorder;
  recorder.script.unmappedGlyphs = true;
  // The return type is written out because a body that only throws would be deduced as void, which
  // does not fit a callback returning bool.
  recorder.script.rasterizeGlyphs = [](const std::wstring&, std::vector<CPdfiumPageObject*>*) -> bool {
    throw std::bad_alloc();
  };
  auto context = Context(recorder, loaded.document.get(), 10);
  CLayoutPage page;
  EXPECT_FALSE(page.Load(loaded.page, context));
  EXPECT_EQ(PrivateTempFiles(), before);
}

TEST(GraphicsStage, PageImagesDrawTheRunLayersOnceCaptureMadeThem) {
  DirectRun direct(TwoSquares());
  ASSERT_TRUE(direct.loaded.page);
  CPdfiumPage* platform = direct.loaded.page->GetPlatformPage();
  // The run's layer lost the blue square, as a stage removing it would.
  direct.page.runLayers = std::make_unique<CPdfiumRenderContext>(platform);
  direct.page.runLayers->AppendLayer(platform, CPdfiumMatrix());
  // The layer at index 0 gets an object list of its own in place of the page's, so objects can be
  // taken from it without changing the document.
  CPdfiumPageObjects* copy = direct.page.runLayers->ReplaceLayerHolder(0);
  ASSERT_TRUE(copy);
  // The head is the object drawn first, the blue square.
  copy->Unlink(copy->GetHeadPosition());
  std::shared_ptr<const PageStages> stages = direct.recorder.Stages();
  PageRun recorded{*stages, *direct.context, direct.page, 0};
  // The image must be drawn from the layers held by the layout page. Drawn from the document's
  // page it would show both squares.
  RenderPageImage(recorded, true);
  auto picture = direct.context->imageBuilder->MakePicture(Rect(0, 612, 0, 792), &direct.page);
  ASSERT_TRUE(picture);
  EXPECT_EQ(ColorAt(*picture, Rect(100, 200, 100, 200), direct.page), kWhite);
  EXPECT_EQ(ColorAt(*picture, Rect(300, 400, 300, 400), direct.page), kRed);
  EXPECT_EQ(layout_test::ParsedObjects(*direct.loaded.page).size(), 2u) << "the document keeps both squares";
}

TEST(GraphicsStage, APageLoadParsedIsUnparsedAfter) {
  // Three ways through the pipeline: one with layout off and two output kinds with it on.
  for (auto [kind, layout] : {std::pair{10u, false}, std::pair{2u, true}, std::pair{4u, true}}) {
    SCOPED_TRACE(kind);
    LoadedPage loaded = layout_test::LoadPage(TwoSquares());
    ASSERT_TRUE(loaded.page);
    // The rule holds for pages that the load itself parses, so the page must start unparsed for
    // the last check to say anything.
    ASSERT_FALSE(loaded.page->IsContentParsed());
    CStageRecorder recorder;
    auto context = Context(recorder, loaded.document.get(), kind);
    context->SetLayoutEnabled(layout ? 1 : 0);
    {
      CLayoutPage page;
      ASSERT_TRUE(page.Load(loaded.page, context));
      // While the layout page exists it still needs the parsed objects. They are let go when it is
      // destroyed at the end of this block.
      EXPECT_TRUE(loaded.page->IsContentParsed());
    }
    EXPECT_FALSE(loaded.page->IsContentParsed());
  }
}

TEST(GraphicsStage, AFreshTemporaryFolderIsLeftEmpty) {
  // The unmapped-glyph tests again (the Type 3 document through real
  // capture among them), in a process of its own whose temporary folder
  // is a fresh one: nothing may stay behind in it.
  std::string fresh = vantrel::testing::ScratchDir() + "/tmp";
  // The folder must not exist yet, or the call fails: files from an earlier run would be taken for
  // ones left behind now.
  ASSERT_EQ(mkdir(fresh.c_str(), 0700), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set after the fork, the variable changes the child's environment only, and the tests still
    // to run in the parent keep their folder.
    setenv("TMPDIR", fresh.c_str(), 1);
    // The same test binary is started again. The filter must not match this test, or each child
    // would start another, and it has to follow any renaming of the tests it selects.
    execl("/proc/self/exe", "test_layout_pipeline", "--gtest_filter=GraphicsStage.UnmappedGlyphs*:EndToEndGlyphs.*", nullptr);
    // Reached only when the program could not be started. _exit ends the child without running the
    // exit handlers or flushing the buffers copied from the parent, and 127 then fails the status
    // check below.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status, so this must hold before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<std::string> left;
  if (DIR* dir = opendir(fresh.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") left.push_back(name);
    }
    closedir(dir);
  }
  // The message is evaluated only when the check fails, that is when the vector has a first
  // element to name.
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace

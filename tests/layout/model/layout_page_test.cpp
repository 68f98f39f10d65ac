// The laid-out page: display transforms, binding and parsing, the page
// processing's result, Reset, the object holder, and corpus pages against
// pdfinfo.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_frame.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using layout_test::LoadPage;
using layout_test::OnePagePdf;

// The order is left, right, bottom, top, as in FromLRBT; swapping the middle two would still
// compile, since all are floats.
void ExpectRect(const CPdfiumRect& rect, float l, float r, float b, float t) {
  EXPECT_NEAR(rect.left, l, 1e-3);
  EXPECT_NEAR(rect.right, r, 1e-3);
  EXPECT_NEAR(rect.bottom, b, 1e-3);
  EXPECT_NEAR(rect.top, t, 1e-3);
}

TEST(LayoutPageTest, DeviceRectangleIsTheDisplayedSizeRounded) {
  struct Case {
    const char* entries;
    float width;   // device width
    float height;  // device height
  };
  // Each side is rounded by itself, halves up: 612.4 gives 612, 612.5 gives 613 and 0.4 gives 0. A
  // quarter turn swaps the sides after that, so 595.276 x 841.89 becomes 842 x 595, and -90 swaps
  // them like 90. With a crop box its size counts, not the media box: 240 - 60 = 180 and 390 - 110
  // = 280.
  const Case cases[] = {
      {"/MediaBox [0 0 612.4 791.6]", 612, 792},
      {"/MediaBox [0 0 612 792]", 612, 792},
      {"/MediaBox [0 0 612.5 0.4]", 613, 0},
      {"/MediaBox [0 0 595.276 841.89] /Rotate 90", 842, 595},
      {"/MediaBox [0 0 200 100] /Rotate -90", 100, 200},
      {"/MediaBox [50 100 250 400] /CropBox [60 110 240 390]", 180, 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto loaded = LoadPage(OnePagePdf("", "<< >>", c.entries));
    ASSERT_TRUE(loaded.page);
    CLayoutPage layout;
    ASSERT_TRUE(layout.Load(loaded.page, nullptr));
    // The left and bottom edges must be 0 even for the crop box that starts at (60, 110): the
    // transform removes the box's origin as well as turning the page.
    ExpectRect(layout.PageToDeviceRect(layout.GetPageSize()), 0, c.width, 0, c.height);
  }
}

TEST(LayoutPageTest, TransformsMapTheTopLeftCornerToTheOrigin) {
  auto loaded = LoadPage(OnePagePdf("", "<< >>", "/MediaBox [0 0 612 792]"));
  ASSERT_TRUE(loaded.page);
  CLayoutPage layout;
  // Until a page is loaded the transform is the identity, which other tests use to tell whether a
  // page has been bound.
  EXPECT_TRUE(layout.GetPageToDevice().IsIdentity());
  ASSERT_TRUE(layout.Load(loaded.page, nullptr));
  CPdfiumPoint origin = layout.PageToDevicePoint(0, 792);
  EXPECT_NEAR(origin.x, 0, 1e-4);
  EXPECT_NEAR(origin.y, 0, 1e-4);
  CPdfiumPoint corner = layout.PageToDevicePoint(612, 0);
  EXPECT_NEAR(corner.x, 612, 1e-4);
  EXPECT_NEAR(corner.y, 792, 1e-4);
  // Device y runs downwards from the top edge, so on this page it is 792 minus the page's y: 50
  // goes back to 742.
  CPdfiumPoint back = layout.DeviceToPagePoint(100, 50);
  EXPECT_NEAR(back.x, 100, 1e-4);
  EXPECT_NEAR(back.y, 742, 1e-4);
  // A device rectangle keeps bottom for the smaller y.
  ExpectRect(layout.PageToDeviceRect(CPdfiumRect::FromLRBT(10, 20, 700, 780)), 10, 20, 12, 92);
  // The flip exchanges the two edges: the device's bottom 12 gives the page's top 780, and its top
  // 92 gives the page's bottom 700. The result must be put in order again, or bottom would exceed
  // top.
  ExpectRect(layout.DeviceToPageRect(CPdfiumRect::FromLRBT(10, 20, 12, 92)), 10, 20, 700, 780);
}

TEST(LayoutPageTest, LoadUnparsesOnlyWhatItParsed) {
  auto loaded = LoadPage(OnePagePdf("0 0 10 10 re f"));
  ASSERT_TRUE(loaded.page);
  {
    // The inner block ends the layout's life before the page is looked at again, because the
    // content is released by the destructor.
    CLayoutPage layout;
    ASSERT_FALSE(loaded.page->IsContentParsed());
    ASSERT_TRUE(layout.Load(loaded.page, nullptr));
    EXPECT_TRUE(loaded.page->IsContentParsed());
  }
  EXPECT_FALSE(loaded.page->IsContentParsed());

  // Now the content is parsed before the layout sees the page. It belongs to whoever parsed it, so
  // the layout must leave it in place when it goes.
  ASSERT_TRUE(loaded.page->ParseContent());
  {
    CLayoutPage layout;
    ASSERT_TRUE(layout.Load(loaded.page, nullptr));
  }
  EXPECT_TRUE(loaded.page->IsContentParsed());
}

TEST(LayoutPageTest, LoadingAgainReleasesTheEarlierPage) {
  auto first = LoadPage(OnePagePdf("0 0 10 10 re f"));
  auto second = LoadPage(OnePagePdf("0 0 20 20 re f"));
  ASSERT_TRUE(first.page && second.page);
  // Held by pointer so that the test can destroy the layout at a chosen moment and look at the
  // page afterwards.
  auto layout = std::make_unique<CLayoutPage>();
  ASSERT_TRUE(layout->Load(first.page, nullptr));
  ASSERT_TRUE(layout->Load(second.page, nullptr));
  EXPECT_FALSE(first.page->IsContentParsed());
  EXPECT_TRUE(second.page->IsContentParsed());
  // The same page twice: still released at the end.
  ASSERT_TRUE(layout->Load(second.page, nullptr));
  EXPECT_TRUE(second.page->IsContentParsed());
  layout.reset();
  // This guards the repeated Load: if it took the content its own first Load had parsed for
  // somebody else's, the layout would no longer feel responsible and the page would stay parsed.
  EXPECT_FALSE(second.page->IsContentParsed());
}

TEST(LayoutPageTest, ProcessingResultDecidesWhatThePageKeeps) {
  enum class Outcome { kSuccess, kFailure, kThrow, kBadAlloc };
  struct Case {
    Outcome outcome;
    bool loaded;
  };
  const Case cases[] = {
      {Outcome::kSuccess, true},
      {Outcome::kFailure, false},
      {Outcome::kThrow, false},
      {Outcome::kBadAlloc, false},
  };
  auto page = LoadPage(OnePagePdf("0 0 10 10 re f"));
  ASSERT_TRUE(page.page);
  for (const Case& c : cases) {
    auto context = std::make_shared<CLayoutContext>();
    int calls = 0;
    // The context is captured by reference. A copy of the shared pointer, kept in a processor that
    // the context itself holds, would form a cycle and the context would never be freed.
    context->SetPageProcessor([&](CLayoutContext& ctx, CEnginePage& engine, CLayoutPage& layout) {
      ++calls;
      EXPECT_EQ(&ctx, context.get());
      EXPECT_EQ(&engine, page.page.get());
      // The layout already carries its context when the processor runs, so the stages can reach it
      // through either argument.
      EXPECT_EQ(layout.GetContext().get(), context.get());
      // Something is put into the page before the outcome is chosen, so that a failure has
      // half-finished results to throw away.
      layout.items.push_back(std::make_shared<CTextFrame>());
      layout.pictureElements.push_back(MakeRasterRect(CPdfiumRect::FromLRBT(0, 1, 0, 1)));
      layout.rasterizedTextCount = 301;
      switch (c.outcome) {
        case Outcome::kSuccess:
          return 0;
        case Outcome::kFailure:
          return -1;
        case Outcome::kThrow:
          throw std::runtime_error("stage failed");
        case Outcome::kBadAlloc:
          throw std::bad_alloc();
      }
      return 0;
    });
    CLayoutPage layout;
    // Load turns a negative result and both exceptions into false; nothing may escape to the
    // caller. After a failure the lists, the count and the context are gone.
    EXPECT_EQ(layout.Load(page.page, context), c.loaded);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(layout.items.size(), c.loaded ? 1u : 0u);
    EXPECT_EQ(layout.pictureElements.size(), c.loaded ? 1u : 0u);
    EXPECT_EQ(layout.rasterizedTextCount, c.loaded ? 301u : 0u);
    EXPECT_EQ(layout.GetContext() != nullptr, c.loaded);
    // The transforms stay, so the writers can still place an empty page.
    EXPECT_FALSE(layout.GetPageToDevice().IsIdentity());
  }
}

TEST(LayoutPageTest, ContextWithoutProcessingLeavesThePageEmpty) {
  auto page = LoadPage(OnePagePdf(""));
  ASSERT_TRUE(page.page);
  CLayoutPage layout;
  // A context with no processor set is not an error: the page is bound and parsed, and the lists
  // stay empty.
  EXPECT_TRUE(layout.Load(page.page, std::make_shared<CLayoutContext>()));
  EXPECT_TRUE(layout.items.empty());
  // Loading null fails and also drops the page bound before, back to the identity transform, an
  // empty box and rotation 0. This differs from failed processing, which keeps the transforms.
  EXPECT_FALSE(layout.Load(nullptr, nullptr));
  EXPECT_TRUE(layout.GetPageToDevice().IsIdentity());
  EXPECT_EQ(layout.GetPageSize(), CPdfiumRect());
  EXPECT_EQ(layout.GetRotation(), 0);
}

TEST(LayoutPageTest, ResetEmptiesEveryListAndReleasesTheContext) {
  auto page = LoadPage(OnePagePdf("0 0 10 10 re f"));
  ASSERT_TRUE(page.page);
  auto context = std::make_shared<CLayoutContext>();
  CLayoutPage layout;
  ASSERT_TRUE(layout.Load(page.page, context));
  // One reference is the local variable, the other the layout's. The count of 1 after Reset shows
  // that the layout has let go of its share.
  EXPECT_EQ(context.use_count(), 2);
  layout.items.push_back(std::make_shared<CTextFrame>());
  layout.pathElements.push_back(std::make_shared<CPathElement>(nullptr, CPdfiumMatrix()));
  layout.pictureElements.push_back(MakeRasterRect(CPdfiumRect()));
  layout.bitmapWithText = std::make_unique<CRasterElement>(CPdfiumRect());
  layout.bitmapWithoutText = std::make_unique<CRasterElement>(CPdfiumRect());
  layout.rasterizedTextCount = 4;
  layout.runLayers = std::make_unique<CPdfiumRenderContext>(page.page->GetPlatformPage());
  layout.Reset();
  EXPECT_FALSE(layout.runLayers);
  EXPECT_TRUE(layout.items.empty());
  EXPECT_TRUE(layout.tables.empty());
  EXPECT_TRUE(layout.pathElements.empty());
  EXPECT_TRUE(layout.pictureElements.empty());
  EXPECT_FALSE(layout.bitmapWithText);
  EXPECT_FALSE(layout.bitmapWithoutText);
  EXPECT_EQ(layout.rasterizedTextCount, 0u);
  EXPECT_EQ(layout.GetContext(), nullptr);
  EXPECT_EQ(context.use_count(), 1);
  // Reset drops the results and the context but not the binding: the engine page is still the
  // loaded one.
  EXPECT_EQ(layout.GetEnginePage(), page.page);
}

TEST(LayoutPageTest, KeepingOnlyThePreparedPartKeepsItAndTheRunningLines) {
  auto page = LoadPage(OnePagePdf("0 0 10 10 re f"));
  ASSERT_TRUE(page.page);
  auto context = std::make_shared<CLayoutContext>();
  CLayoutPage layout;
  ASSERT_TRUE(layout.Load(page.page, context));
  struct Prepared final : CPageWriterAhead {};
  auto prepared = std::make_unique<Prepared>();
  // The raw pointer is taken before the move, which leaves the unique pointer null. Comparing it
  // later proves that the very same object was kept, not an equal one made anew.
  const CPageWriterAhead* made = prepared.get();
  layout.writerAhead = std::move(prepared);
  layout.runningLines.resize(2);
  layout.items.push_back(std::make_shared<CTextFrame>());
  layout.pictureElements.push_back(MakeRasterRect(CPdfiumRect()));
  layout.bitmapWithText = std::make_unique<CRasterElement>(CPdfiumRect());
  layout.KeepOnlyPrepared();
  EXPECT_EQ(layout.writerAhead.get(), made);
  EXPECT_EQ(layout.runningLines.size(), 2u);
  EXPECT_TRUE(layout.items.empty());
  EXPECT_TRUE(layout.pictureElements.empty());
  EXPECT_FALSE(layout.bitmapWithText);
  // The context is released along with the lists, so what the prepared part needs from it later
  // must not be fetched through the layout.
  EXPECT_EQ(context.use_count(), 1);
  EXPECT_EQ(layout.GetEnginePage(), page.page);
}

TEST(LayoutPageTest, ObjectHolderKeepsThePageBoxAndRotation) {
  auto page = LoadPage(OnePagePdf("", "<< >>", "/MediaBox [10 20 310 420] /Rotate 270"));
  ASSERT_TRUE(page.page);
  CLayoutPage layout;
  ASSERT_TRUE(layout.Load(page.page, nullptr));
  // The holder is made on first demand: null before EnsureObjectHolder, and the same object on
  // each further call, so pointers to it stay good in between.
  EXPECT_EQ(layout.GetObjectHolder(), nullptr);
  EXPECT_EQ(layout.GetRotation(), 270);
  CPdfiumPageObjects* holder = layout.EnsureObjectHolder();
  ASSERT_TRUE(holder);
  EXPECT_EQ(layout.EnsureObjectHolder(), holder);
  EXPECT_TRUE(holder->OwnsObjects());
  ExpectRect(holder->GetBBox(), 10, 310, 20, 420);
  // The holder's copies answer from now on, whatever the page says.
  page.page->SetRotate(90);
  EXPECT_EQ(layout.GetRotation(), 270);
  ExpectRect(layout.GetPageSize(), 10, 310, 20, 420);
  // Objects inserted into the holder belong to it (freed with the page).
  auto path = std::make_unique<CPdfiumPathObject>();
  path->path.GetWritable()->AppendRect(0, 0, 5, 5);
  // Ownership passes to the holder here, and the local pointer is null afterwards.
  holder->AddTail(std::move(path));
  EXPECT_EQ(holder->GetCount(), 1u);
}

// pdfinfo's "Page N size: W x H pts" and "Page N rot: R" lines.
struct PdfinfoPage {
  double width = 0;
  double height = 0;
  int rotation = 0;
};

// Returns an empty map when pdfinfo fails, which the caller takes as "nothing to compare with" and
// not as a page mismatch.
std::map<int, PdfinfoPage> PdfinfoPages(const std::string& path, int lastPage, const std::string& password) {
  std::vector<std::string> argv = {"pdfinfo", "-f", "1", "-l", std::to_string(lastPage)};
  if (!password.empty()) argv.insert(argv.end(), {"-upw", password});
  argv.push_back(path);
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  std::map<int, PdfinfoPage> pages;
  if (result.exitCode != 0) return pages;
  static const std::regex size(R"(Page +(\d+) size: +([0-9.]+) x ([0-9.]+) pts)");
  static const std::regex rot(R"(Page +(\d+) rot: +(-?\d+))");
  std::istringstream lines(result.output);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    // The size and the rotation of a page come on separate lines. Indexing the map creates the
    // entry at whichever line comes first and fills in the same one at the other, so "Page 2 size:
    // 612 x 792 pts" and "Page 2 rot: 90" end up in one record.
    if (std::regex_search(line, m, size)) {
      pages[std::stoi(m[1])].width = std::stod(m[2]);
      pages[std::stoi(m[1])].height = std::stod(m[3]);
    } else if (std::regex_search(line, m, rot)) {
      pages[std::stoi(m[1])].rotation = std::stoi(m[2]);
    }
  }
  return pages;
}

class LayoutPageCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutPageCorpusTest, PageSizesMatchPdfinfoAndPagesEndUnparsed) {
  const std::string& file = GetParam();
  // rfind with position 0 looks only at the start of the name, so this is a prefix test. Files
  // with only an owner password open without any password and are handled like plain ones.
  const bool encrypted = file.rfind("enc-", 0) == 0 && file.find("owneronly") == std::string::npos;
  const std::string password = encrypted ? "user" : "";
  CEngineDocument document;
  if (model_test::LoadCorpus(document, file, encrypted ? "user" : nullptr) != kEngineLoadSuccess) {
    GTEST_SKIP() << "does not load";
  }
  // The long real documents are sampled.
  const int pages = std::min(document.GetPageCount(), 12);
  std::map<int, PdfinfoPage> expected = PdfinfoPages(vantrel::testing::CorpusPath(file), pages, password);
  // Files pdfinfo reads at all must give every page.
  if (!expected.empty()) {
    EXPECT_EQ(expected.size(), static_cast<size_t>(pages));
  }
  // One context serves all pages. It has no processor, so each Load only binds and parses, and the
  // checks below concern geometry alone.
  auto context = std::make_shared<CLayoutContext>();
  for (int i = 0; i < pages; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->IsContentParsed());
    {
      CLayoutPage layout;
      ASSERT_TRUE(layout.Load(page, context));
      EXPECT_TRUE(page->IsContentParsed());
      CPdfiumRect box = layout.GetPageSize();
      // Brings the rotation into 0 to 359, since % keeps the sign in C++: -90 gives (-90 + 360) %
      // 360 = 270.
      int rotation = ((layout.GetRotation() % 360) + 360) % 360;
      if (expected.count(i + 1)) {
        const PdfinfoPage& info = expected[i + 1];
        // The box is compared unturned, as pdfinfo reports the rotation separately. The tolerance
        // allows for the rounding of its printed numbers.
        EXPECT_NEAR(box.Width(), info.width, 0.01);
        EXPECT_NEAR(box.Height(), info.height, 0.01);
        EXPECT_EQ(rotation, info.rotation);
      }
      bool turned = rotation == 90 || rotation == 270;
      CPdfiumRect device = layout.PageToDeviceRect(box);
      EXPECT_NEAR(device.left, 0, 1e-2);
      EXPECT_NEAR(device.bottom, 0, 1e-2);
      // The expected size is worked out here from the box, independently of the transform: adding
      // a half and cutting off rounds 841.89 to 842. On a quarter-turned page the box's height
      // becomes the device width.
      EXPECT_NEAR(device.right, std::trunc((turned ? box.Height() : box.Width()) + 0.5f), 1e-2);
      EXPECT_NEAR(device.top, std::trunc((turned ? box.Width() : box.Height()) + 0.5f), 1e-2);
    }
    // The layout of this page is gone by now, so its content must be too; otherwise long documents
    // would pile up parsed pages.
    EXPECT_FALSE(page->IsContentParsed());
  }
}

// Test names may hold only letters, digits and underscores, while corpus file names have dots and
// hyphens, so each name goes through ParamName. Two files must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Corpus, LayoutPageCorpusTest, ::testing::ValuesIn(model_test::AllCorpusFiles()),
                         [](const auto& info) { return model_test::ParamName(info.param); });

}  // namespace

// A driver that accepts only paths, as the layout core's capture device
// does, receives every painted path of a page, glyph outlines for text,
// and the paths of annotation appearances.

#include <gtest/gtest.h>

#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_device_driver.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

struct RecordedPath {
  std::vector<CPdfiumPathPoint> points;  // mapped to the device
  uint32_t fill = 0;
  uint32_t stroke = 0;
  int fillMode = 0;
  float lineWidth = 0;
  bool stroked = false;
};

class RecordingDriver : public IPdfiumDeviceDriver {
 public:
  uint32_t GetDeviceCaps() const override { return 0; }
  bool DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice, const CPdfiumGraphState* graphState,
                uint32_t fillArgb, uint32_t strokeArgb, int fillMode, int alphaFlag, const void* colourTransform,
                PdfiumBlendMode blendType) override {
    RecordedPath r;
    for (CPdfiumPathPoint p : path->GetPoints()) {
      if (objectToDevice) {
        const CPdfiumPoint q = objectToDevice->Transform(p.GetPoint());
        p.x = q.x;
        p.y = q.y;
      }
      r.points.push_back(p);
    }
    r.fill = fillArgb;
    r.stroke = strokeArgb;
    r.fillMode = fillMode;
    r.stroked = graphState != nullptr;
    if (graphState) r.lineWidth = graphState->GetLineWidth();
    paths.push_back(r);
    return true;
  }
  std::vector<RecordedPath> paths;
};


// Counts of fill_path and stroke_path in mutool's trace, and the line
// widths of the strokes in order.
void MutoolPaths(const std::string& path, int* fills, int* strokes, std::vector<float>* widths) {
  const auto trace = vantrel::testing::RunTool({"mutool", "trace", path});
  *fills = *strokes = 0;
  size_t pos = 0;
  while ((pos = trace.output.find('<', pos)) != std::string::npos) {
    ++pos;
    if (trace.output.compare(pos, 9, "fill_path") == 0) ++*fills;
    if (trace.output.compare(pos, 11, "stroke_path") == 0) {
      ++*strokes;
      const size_t w = trace.output.find("linewidth=\"", pos);
      widths->push_back(std::stof(trace.output.substr(w + 11)));
    }
  }
}

// The paths a page's render in page space sends to a recording driver.
std::vector<RecordedPath> RecordPage(CPdfiumDocument* document) {
  rendertest::ParsedPage page(document, 0);
  auto* driver = new RecordingDriver;
  CPdfiumRenderDevice device;
  device.SetDriver(std::unique_ptr<IPdfiumDeviceDriver>(driver));
  CPdfiumRenderContext context(&page);
  context.AppendLayer(&page, CPdfiumMatrix());
  CPdfiumRenderOptions options;
  context.Render(&device, &options);
  return driver->paths;
}

TEST(RecordingDriverTest, ReceivesThePathsOfRlGraphicsAsMutoolTracesThem) {
  const std::string file = vantrel::testing::CorpusPath("rl-graphics.pdf");
  auto opened = rendertest::OpenFile(file);
  ASSERT_NE(opened->document, nullptr);
  const std::vector<RecordedPath> paths = RecordPage(opened->document);

  int fills = 0, strokes = 0;
  std::vector<float> widths;
  MutoolPaths(file, &fills, &strokes, &widths);
  int gotFills = 0;
  std::vector<float> gotWidths;
  for (const RecordedPath& r : paths) {
    if (r.fillMode != 0) ++gotFills;
    if (r.stroked) gotWidths.push_back(r.lineWidth);
  }
  EXPECT_EQ(gotFills, fills);
  EXPECT_EQ(gotWidths, widths);
  // The triangle (B*): even-odd fill in green, stroked red, in page space.
  bool triangle = false;
  for (const RecordedPath& r : paths) {
    if (r.fillMode == 1 && r.stroked && r.points.size() == 3 && r.points[0].GetPoint() == CPdfiumPoint(350, 560)) {
      triangle = true;
      EXPECT_EQ(r.fill, 0xFF008000u);
      EXPECT_EQ(r.stroke, 0xFFFF0000u);
    }
  }
  EXPECT_TRUE(triangle);
  // The half-transparent circle keeps its alpha in its colour.
  bool translucent = false;
  for (const RecordedPath& r : paths)
    if (r.fill == 0x80FF0000u) translucent = true;
  EXPECT_TRUE(translucent);
}

TEST(RecordingDriverTest, TextGoesOutAsGlyphOutlines) {
  auto opened = rendertest::OpenFile(vantrel::testing::CorpusPath("rl-two-columns.pdf"));
  ASSERT_NE(opened->document, nullptr);
  const std::vector<RecordedPath> paths = RecordPage(opened->document);
  rendertest::ParsedPage page(opened->document, 0);
  size_t texts = 0;
  for (auto pos = page.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos))
    if (CPdfiumPageObjects::GetObjectAt(pos)->IsText()) ++texts;
  ASSERT_GT(texts, 0u);
  // One filled outline path per text object, inside the page.
  EXPECT_EQ(paths.size(), texts);
  for (const RecordedPath& r : paths) {
    EXPECT_EQ(r.fillMode, 2);
    EXPECT_FALSE(r.points.empty());
    for (const CPdfiumPathPoint& p : r.points) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, 600);
    }
  }
}

// Painted paths and text objects of a form, through its nested forms.
size_t CountPainted(const CPdfiumPageObjects& list) {
  size_t count = 0;
  for (auto pos = list.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (const CPdfiumPathObject* path = object->AsPath())
      count += (path->fillMode != PdfiumFillMode::kNone || path->stroke) ? 1 : 0;
    if (const CPdfiumTextObject* text = object->AsText()) count += text->CountChars() > 0 ? 1 : 0;
    if (const CPdfiumFormObject* form = object->AsForm(); form && form->GetForm()) count += CountPainted(*form->GetForm());
  }
  return count;
}

TEST(RecordingDriverTest, AnnotationDisplayDrawsTheAppearancesOntoTheDevice) {
  auto opened = rendertest::OpenFile(vantrel::testing::CorpusPath("mu-annots.pdf"));
  ASSERT_NE(opened->document, nullptr);
  size_t shownTotal = 0;
  for (int i = 0; i < opened->document->GetPageCount(); ++i) {
    rendertest::ParsedPage page(opened->document, i);
    auto* driver = new RecordingDriver;
    CPdfiumRenderDevice device;
    device.SetDriver(std::unique_ptr<IPdfiumDeviceDriver>(driver));
    CPdfiumAnnotDisplay display(opened->document, page.GetDict());
    const size_t shown = display.DisplayAnnots(&page, &device, false, CPdfiumMatrix(), 3);
    shownTotal += shown;
    // The same selection as layers: the painted objects of those layers
    // are what the device received.
    CPdfiumRenderContext context(&page);
    ASSERT_EQ(display.DisplayAnnots(&page, &context, false, CPdfiumMatrix(), 3), shown);
    size_t painted = 0;
    for (size_t l = 0; l < context.GetLayerCount(); ++l) painted += CountPainted(*context.GetLayer(l)->objectHolder);
    EXPECT_EQ(driver->paths.size(), painted) << "page " << i + 1;
  }
  EXPECT_GT(shownTotal, 5u);
}

}  // namespace

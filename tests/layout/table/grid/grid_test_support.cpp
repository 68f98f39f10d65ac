/*
 * Produces the inputs of the grid tests and runs the analyzer on them. Content text goes through
 * BuildPdf to bytes, OpenBytes and ParsePage turn these into a page, and CGridPage puts a layer
 * copy of that page's objects before the analyzer. Path objects for the shape tests are made
 * directly, without any document. The PDF modules are shared by the whole program and must be
 * running before a page is opened, which a global test environment sees to.
 */
#include "tests/layout/table/grid/grid_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/test_paths.h"

namespace gridtest {

namespace {

// GoogleTest owns the registered instance and deletes it. It is added during static
// initialisation, so SetUp() runs before the first test and TearDown() after the last.
class CPlatformEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The modules are registered before the manager is built and started, so a further module
    // belongs in this block, ahead of Start().
    CPdfiumCodecModule::RegisterModule();
    CPdfiumGraphicsModule::RegisterModule();
    CPdfiumCMapModule::RegisterModules();
    CPdfiumPageModule::RegisterModule();
    CPdfiumRenderModule::RegisterModule();
    manager_ = std::make_unique<CPdfiumModuleManager>(PdfiumStartOptions());
    manager_->Start();
  }
  void TearDown() override { manager_.reset(); }

 private:
  std::unique_ptr<CPdfiumModuleManager> manager_;
};

::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CPlatformEnvironment);

// Writes a number as short as "%g" allows: 0.5 stays "0.5" and 100.0 becomes "100". It keeps six
// significant digits and turns to exponent form from 1e6 up or below 1e-4, which PDF syntax does
// not have, so pass ordinary page coordinates.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace

OpenedDocument OpenBytes(const std::vector<uint8_t>& bytes) {
  OpenedDocument opened;
  opened.parser = std::make_unique<CPdfiumParser>();
  opened.parser->StartParse(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), false, true);
  opened.document = CPdfiumDocument::FromParser(opened.parser.get());
  return opened;
}

// Needs an open document and a valid index; CGridPage checks both before calling. Load() has to
// come first, as ParseContent() works on the loaded page.
std::unique_ptr<CPdfiumPage> ParsePage(CPdfiumDocument* document, int index) {
  auto page = std::make_unique<CPdfiumPage>();
  page->Load(document, document->GetPageDictionary(index), true);
  page->ParseContent();
  return page;
}

// The page gives the size and the display matrix, the holder gives the objects, so a copy with
// objects removed can be compared pixel by pixel with the full page. Returns null when the bitmap
// cannot be created or attached.
std::unique_ptr<CPdfiumBitmap> Draw(CPdfiumPage* page, CPdfiumPageObjects* holder) {
  // Adding 0.5 before the cast rounds to the nearest pixel: 595.3 gives 595 and 841.9 gives 842.
  const int width = static_cast<int>(page->GetPageWidth() + 0.5f);
  const int height = static_cast<int>(page->GetPageHeight() + 0.5f);
  auto bitmap = CPdfiumBitmap::Create(width, height, 0x020);
  if (!bitmap) return nullptr;
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderContext context(page);
  context.AppendLayer(holder, page->GetDisplayMatrix(0, 0, width, height, 0));
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return nullptr;
  context.Render(&device, nullptr);
  device.EndRendering();
  return bitmap;
}

std::string Text(float x, float y) {
  return "BT /F1 8 Tf " + Number(x) + " " + Number(y) + " Td (x) Tj ET\n";
}

// Length counts the data alone; the line break before endstream is not part of it. Data "0 w\n"
// gives /Length 4.
std::string StreamObject(std::string_view dict, std::string_view data) {
  return "<< " + std::string(dict) + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + std::string(data) +
         "\nendstream";
}

std::vector<uint8_t> BuildPdf(std::string_view content, std::string_view mediaBox, std::string_view resources,
                              const std::vector<std::string>& extra) {
  // Three fixed objects come first and the extras start at 4, so with two extras the content
  // stream is object 6. The order in which the bodies are appended below must agree with this
  // number.
  const size_t contentNumber = 4 + extra.size();
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [" + std::string(mediaBox) + "] /Resources " + std::string(resources) +
          " /Contents " + std::to_string(contentNumber) + " 0 R >>",
  };
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  bodies.push_back(StreamObject("", content));
  const std::string pdf = parser_test::BuildPdf(bodies).bytes;
  return {pdf.begin(), pdf.end()};
}

// Both lists need at least one value and should be in order, since each line runs from the first
// to the last value of the other list. Three xs and four ys give seven separate paths.
std::string RuledTable(const std::vector<float>& xs, const std::vector<float>& ys, float width) {
  std::string content = Number(width) + " w\n";
  for (float y : ys) {
    content += Number(xs.front()) + " " + Number(y) + " m " + Number(xs.back()) + " " + Number(y) + " l S\n";
  }
  for (float x : xs) {
    content += Number(x) + " " + Number(ys.front()) + " m " + Number(x) + " " + Number(ys.back()) + " l S\n";
  }
  return content;
}

CGridPage::CGridPage(const std::vector<uint8_t>& bytes, int pageIndex) {
  opened_ = OpenBytes(bytes);
  // Leaves page_ and copy_ null, so ok() is false; callers check that before using the page.
  if (!opened_.document || pageIndex >= opened_.document->GetPageCount()) return;
  page_ = ParsePage(opened_.document, pageIndex);
  layers_ = std::make_unique<CPdfiumRenderContext>(page_.get());
  layers_->AppendLayer(page_.get(), CPdfiumMatrix());
  // Layer 0 is the one just appended. Its holder is exchanged for a copy, so what an analysis
  // removes is not taken from page_.
  copy_ = layers_->ReplaceLayerHolder(0);
}

std::unique_ptr<CGridPage> CGridPage::FromCorpus(std::string_view name, int pageIndex) {
  return std::make_unique<CGridPage>(vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name)), pageIndex);
}

// Call only when ok(). The object lists must be set before Analyze() runs. Every run works on the
// same copy, so a second call finds it as the first left it.
std::unique_ptr<CPageGridAnalyzer> CGridPage::Analyze(uint32_t flags, uint32_t keepAllGrids) const {
  const CPdfiumMatrix identity;
  auto analyzer = std::make_unique<CPageGridAnalyzer>(nullptr, page_.get(), &identity, keepAllGrids);
  analyzer->SetObjectLists(copy_);
  analyzer->Analyze(flags);
  return analyzer;
}

std::unique_ptr<CPdfiumPathObject> MakePath(const std::vector<PathPoint>& points, bool fill, bool stroke,
                                            float lineWidth) {
  auto path = std::make_unique<CPdfiumPathObject>();
  path->DefaultStates();
  CPdfiumPathData* data = path->path.GetWritable();
  for (const PathPoint& p : points) {
    CPdfiumPathPoint point;
    point.x = p.x;
    point.y = p.y;
    point.flags = p.flags;
    data->AppendPoint(point);
  }
  path->fillMode = fill ? PdfiumFillMode::kWinding : PdfiumFillMode::kNone;
  path->stroke = stroke;
  path->graphState.SetLineWidth(lineWidth);
  // Comes last, because the box depends on the points and states set above. A test that changes
  // the matrix afterwards has to call it again.
  path->CalcBoundingBox();
  return path;
}

std::unique_ptr<CPdfiumPathObject> MakeRectPath(float left, float bottom, float right, float top, bool fill,
                                                bool stroke) {
  return MakePath({{left, bottom, 6}, {right, bottom, 2}, {right, top, 2}, {left, top, 2}, {left, bottom, 3}}, fill,
                  stroke);
}

namespace {

// Splits 0xRRGGBB into three values from 0 to 1: 0xFF8000 gives 1, about 0.502 and 0. Bits above
// the lower 24 are ignored.
std::vector<float> Components(uint32_t rgb) {
  return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f};
}

}  // namespace

void SetFillColor(CPdfiumPathObject& path, uint32_t rgb) {
  path.colorState.SetFillColor(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB), Components(rgb));
}

void SetStrokeColor(CPdfiumPathObject& path, uint32_t rgb) {
  path.colorState.SetStrokeColor(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB), Components(rgb));
}

std::string Shape(const CPageGrid& grid) {
  return std::to_string(grid.RowCount()) + "x" + std::to_string(grid.ColumnCount());
}

}  // namespace gridtest

#include "tests/platform/pdf/render/render_fixture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "tests/platform/pdf/page/platform_environment.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace rendertest {

namespace {

[[maybe_unused]] ::testing::Environment* const kPlatform =
    ::testing::AddGlobalTestEnvironment(new pagetest::PlatformEnvironment(&CPdfiumRenderModule::RegisterModule));

}  // namespace

std::string CorpusPassword(const std::string& name) {
  return name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos ? "user" : "";
}

std::string CorpusTestName(const std::string& name) {
  std::string n = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

namespace {

std::unique_ptr<OpenedDocument> Open(IPdfiumFileRead* reader, const std::string& password) {
  auto opened = std::make_unique<OpenedDocument>();
  opened->parser = std::make_unique<CPdfiumParser>();
  if (!password.empty()) opened->parser->SetPassword(password);
  opened->status = opened->parser->StartParse(reader, false, true);
  if (opened->status == kPdfiumParseSuccess) opened->document = CPdfiumDocument::FromParser(opened->parser.get());
  return opened;
}

}  // namespace

std::unique_ptr<OpenedDocument> OpenFile(const std::string& path, const std::string& password) {
  return Open(CPdfiumPathFileRead::Open(path).release(), password);
}

std::unique_ptr<OpenedDocument> OpenBytes(const std::string& bytes, const std::string& password) {
  return Open(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), password);
}

ParsedPage::ParsedPage(CPdfiumDocument* document, int index) {
  Load(document, document->GetPageDictionary(index), true);
  ParseContent();
}

CPdfiumMatrix ParsedPage::DisplayMatrix(int width, int height) const {
  return GetDisplayMatrix(0, 0, width, height, 0);
}

void PagePixelSize(const ParsedPage& page, double dpi, int* width, int* height) {
  *width = static_cast<int>(std::ceil(page.Geometry().GetPageWidth() * dpi / 72.0 - 1e-3));
  *height = static_cast<int>(std::ceil(page.Geometry().GetPageHeight() * dpi / 72.0 - 1e-3));
}

std::unique_ptr<CPdfiumBitmap> RenderPage(ParsedPage* page, int width, int height, uint32_t format,
                                          const CPdfiumRenderOptions* options, bool annotations) {
  auto bitmap = CPdfiumBitmap::Create(width, height, format);
  if (!bitmap) return nullptr;
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return nullptr;
  CPdfiumRenderContext context(page);
  const CPdfiumMatrix matrix = page->DisplayMatrix(width, height);
  context.AppendLayer(page, matrix);
  CPdfiumAnnotDisplay display(page->GetDocument(), page->GetDict());
  if (annotations) display.DisplayAnnots(page, &context, options && options->IsPrinting(), matrix, 3, options);
  CPdfiumRenderOptions defaults;
  device.StartRendering();
  context.Render(&device, options ? options : &defaults);
  device.EndRendering();
  return bitmap;
}

RgbImage FromBitmap(const CPdfiumBitmap& bitmap) {
  RgbImage image;
  image.width = bitmap.GetWidth();
  image.height = bitmap.GetHeight();
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t argb = bitmap.GetPixelARGB(x, y);
      uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      p[0] = static_cast<uint8_t>(argb >> 16);
      p[1] = static_cast<uint8_t>(argb >> 8);
      p[2] = static_cast<uint8_t>(argb);
    }
  }
  return image;
}

bool WritePng(const RgbImage& image, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&image.rgb[static_cast<size_t>(y) * image.width * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return true;
}

void ExpectMatchesReference(const RgbImage& ours, const RgbImage& reference, const std::string& name,
                            double inkFloor) {
  const RenderVerdict v = JudgeRender(ours, reference);
  EXPECT_GE(v.forth.withinShare, 0.95) << "mean " << v.forth.meanDifference;
  EXPECT_LE(v.forth.meanDifference, 8.0) << "within " << v.forth.withinShare;
  EXPECT_GE(v.back.withinShare, 0.95) << "mean " << v.back.meanDifference << " (the reference against ours)";
  EXPECT_LE(v.back.meanDifference, 8.0) << "within " << v.back.withinShare << " (the reference against ours)";
  EXPECT_GE(v.ink.keptShare, inkFloor) << v.ink.keptShare * 100 << " % of the reference's " << v.ink.referenceInk
                                       << " dark pixels have ink of ours within 1 px";
  if (v.MatchesPixels() && v.ink.keptShare >= inkFloor) return;
  std::string base = vantrel::testing::ScratchDir() + "/";
  for (char c : name) base += isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '_';
  WritePng(ours, base + "-ours.png");
  WritePng(reference, base + "-reference.png");
  std::printf("%s: within %.4f/%.4f mean %.2f/%.2f ink kept %.4f (%s-*.png)\n", name.c_str(), v.forth.withinShare,
              v.back.withinShare, v.forth.meanDifference, v.back.meanDifference, v.ink.keptShare, base.c_str());
}

RgbImage MutoolPage(const std::string& path, int page, int dpi, int degrees, const std::string& password) {
  const std::string out = vantrel::testing::ScratchDir() + "/mutool-" + std::to_string(page) + "-" +
                          std::to_string(dpi) + "-" + std::to_string(degrees) + ".ppm";
  std::vector<std::string> argv = {"mutool", "draw", "-q", "-F", "ppm", "-r", std::to_string(dpi),
                                   "-R", std::to_string(degrees), "-o", out};
  if (!password.empty()) {
    argv.push_back("-p");
    argv.push_back(password);
  }
  argv.push_back(path);
  argv.push_back(std::to_string(page));
  vantrel::testing::RunToolUncached(argv);
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(out);
  return ReadPpm(std::string(bytes.begin(), bytes.end()));
}

}  // namespace rendertest

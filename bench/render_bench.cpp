// Renders a range of pages of a PDF file at a resolution.
//
//   render_bench [--password TEXT] [--compare] FILE FIRST-LAST DPI [OUTPUT-FOLDER]
//
// Pages are numbered from 1. With an output folder, each page is written
// there as page-N.png. Prints one line per page (number, pixel size,
// milliseconds), then the total time in milliseconds, loading included.
// With --compare, each page is also rendered by pdftoppm at the same
// resolution (outside the time measured) and judged as the render tests
// judge it: the pixel comparison both ways round and the ink check (the
// share of pdftoppm's dark pixels with a dark pixel of ours within 1 px);
// the page line then carries the two within-shares, the two mean
// differences and the ink share, and a summary line counts the pages that
// pass.

#include <chrono>
#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "bench/run_program.h"
#ifdef VANTREL_RENDER_COMPARE
#include "tests/support/raster_compare.h"
#endif

namespace {

// Writes an 8-bit RGB PNG with the Sub filter on every row and zlib's
// default level: page images compress well that way, and quickly.
bool WritePng(const CPdfiumBitmap& bitmap, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(bitmap.GetWidth()) * 3);
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, bitmap.GetWidth(), bitmap.GetHeight(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
      const uint8_t* src = bitmap.GetScanline(y);
      for (int x = 0; x < bitmap.GetWidth(); ++x) {
        row[x * 3] = src[x * 4 + 2];
        row[x * 3 + 1] = src[x * 4 + 1];
        row[x * 3 + 2] = src[x * 4];
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

#ifdef VANTREL_RENDER_COMPARE
// Our page as the comparison reads images.
vantrel::testing::RgbImage ToRgb(const CPdfiumBitmap& bitmap) {
  vantrel::testing::RgbImage image;
  image.width = bitmap.GetWidth();
  image.height = bitmap.GetHeight();
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = bitmap.GetScanline(y);
    uint8_t* dst = &image.rgb[static_cast<size_t>(y) * image.width * 3];
    for (int x = 0; x < image.width; ++x) {
      dst[x * 3] = src[x * 4 + 2];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4];
    }
  }
  return image;
}
#endif

// The pages judged against pdftoppm's and how many pass.
struct Judging {
  int judged = 0;
  int pixelsPass = 0;
  int inkPass = 0;

  // Renders page `number` with pdftoppm and prints the verdict on ours.
  void Judge(const CPdfiumBitmap& ours, const std::string& path, const std::string& dpi, int number,
             const std::string& password, const char* pageLine) {
#ifdef VANTREL_RENDER_COMPARE
    std::vector<std::string> pdftoppm = {"pdftoppm", "-r", dpi, "-f", std::to_string(number),
                                         "-l", std::to_string(number)};
    if (!password.empty()) pdftoppm.insert(pdftoppm.end(), {"-upw", password});
    pdftoppm.push_back(path);
    int exitCode = -1;
    const std::string ppm = bench::CaptureProgram(pdftoppm, &exitCode);
    const vantrel::testing::RgbImage theirs = vantrel::testing::ReadPpm(exitCode == 0 ? ppm : std::string());
    if (theirs.width <= 0) {
      std::printf("%s\tno pdftoppm image\n", pageLine);
      return;
    }
    const vantrel::testing::RenderVerdict v = vantrel::testing::JudgeRender(ToRgb(ours), theirs);
    ++judged;
    pixelsPass += v.MatchesPixels();
    inkPass += v.KeepsInk();
    std::printf("%s\t%.4f/%.4f\t%.2f/%.2f\tink %.4f%s\n", pageLine, v.forth.withinShare, v.back.withinShare,
                v.forth.meanDifference, v.back.meanDifference, v.ink.keptShare,
                v.MatchesPixels() && v.KeepsInk() ? "" : "\tFAILS");
#else
    std::printf("%s\tnot judged (built without the tests' comparison)\n", pageLine);
#endif
  }
};

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::string password;
  bool compare = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--password") && i + 1 < argc) {
      password = argv[++i];
    } else if (!std::strcmp(argv[i], "--compare")) {
      compare = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: %s [--password TEXT] [--compare] FILE FIRST-LAST DPI [OUTPUT-FOLDER]\n", argv[0]);
    return 2;
  }
  const std::string path = args[0];
  int first = 1, last = 1;
  if (std::sscanf(args[1].c_str(), "%d-%d", &first, &last) < 2) last = first;
  const double dpi = std::atof(args[2].c_str());
  const std::string output = args.size() > 3 ? args[3] : "";
  if (first < 1 || last < first || !(dpi > 0)) {
    std::fprintf(stderr, "bad page range or resolution\n");
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  CPdfiumPageModule::RegisterModule();
  CPdfiumRenderModule::RegisterModule();
  CPdfiumModuleManager platform{PdfiumStartOptions()};
  platform.Start();

  CPdfiumParser parser;
  parser.SetPassword(password);
  const int status = parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (status != kPdfiumParseSuccess || !document) {
    std::fprintf(stderr, "%s: load status %d\n", path.c_str(), status);
    return 1;
  }
  last = std::min(last, document->GetPageCount());
  // Pages of one size share their bitmap, as a viewer's would.
  std::unique_ptr<CPdfiumBitmap> bitmap;
  // Time spent judging pages, which the total leaves out.
  double judgingMs = 0;
  Judging judging;
  for (int number = first; number <= last; ++number) {
    const auto pageStart = std::chrono::steady_clock::now();
    CPdfiumPage page;
    page.Load(document, document->GetPageDictionary(number - 1), true);
    page.ParseContent();
    const CPdfiumPageGeometry& geometry = page;
    const int width = static_cast<int>(std::ceil(geometry.GetPageWidth() * dpi / 72.0 - 1e-3));
    const int height = static_cast<int>(std::ceil(geometry.GetPageHeight() * dpi / 72.0 - 1e-3));
    if (!bitmap || bitmap->GetWidth() != width || bitmap->GetHeight() != height)
      bitmap = CPdfiumBitmap::Create(width, height, pdfium_bitmap_format::kRgb32);
    if (!bitmap) {
      std::fprintf(stderr, "page %d: no bitmap of %d x %d\n", number, width, height);
      continue;
    }
    bitmap->Clear(0xFFFFFFFF);
    CPdfiumRenderDevice device;
    device.AttachBitmap(bitmap.get());
    CPdfiumRenderContext context(&page);
    const CPdfiumMatrix matrix = geometry.GetDisplayMatrix(0, 0, width, height, 0);
    context.AppendLayer(&page, matrix);
    CPdfiumAnnotDisplay annots(document, geometry.GetPageDict());
    annots.DisplayAnnots(&page, &context, false, matrix, 3);
    CPdfiumRenderOptions options;
    device.StartRendering();
    context.Render(&device, &options);
    device.EndRendering();
    if (!output.empty() && !WritePng(*bitmap, output + "/page-" + std::to_string(number) + ".png")) {
      std::fprintf(stderr, "page %d: cannot write the image\n", number);
    }
    const double pageMs = Milliseconds(pageStart);
    char pageLine[96];
    std::snprintf(pageLine, sizeof pageLine, "%d\t%dx%d\t%.1f", number, width, height, pageMs);
    if (!compare) {
      std::printf("%s\n", pageLine);
      continue;
    }
    const auto judgeStart = std::chrono::steady_clock::now();
    judging.Judge(*bitmap, path, args[2], number, password, pageLine);
    judgingMs += Milliseconds(judgeStart);
  }
  if (compare) {
    std::printf("pages judged\t%d\tpixels pass\t%d\tink pass\t%d\n", judging.judged, judging.pixelsPass,
                judging.inkPass);
  }
  std::printf("total ms\t%.1f\n", Milliseconds(start) - judgingMs);
  return 0;
}

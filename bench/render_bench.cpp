// Renders a range of pages of a PDF file at a resolution.
//
//   render_bench FILE FIRST-LAST DPI [OUTPUT-FOLDER]
//
// Pages are numbered from 1. With an output folder, each page is written
// there as page-N.png. Prints one line per page (number, pixel size,
// milliseconds), then the total time in milliseconds, loading included.

#include <chrono>
#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FILE FIRST-LAST DPI [OUTPUT-FOLDER]\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  int first = 1, last = 1;
  if (std::sscanf(argv[2], "%d-%d", &first, &last) < 2) last = first;
  const double dpi = std::atof(argv[3]);
  const std::string output = argc > 4 ? argv[4] : "";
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
  const int status = parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (status != kPdfiumParseSuccess || !document) {
    std::fprintf(stderr, "%s: load status %d\n", path.c_str(), status);
    return 1;
  }
  last = std::min(last, document->GetPageCount());
  // Pages of one size share their bitmap, as a viewer's would.
  std::unique_ptr<CPdfiumBitmap> bitmap;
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
    std::printf("%d\t%dx%d\t%.1f\n", number, width, height, Milliseconds(pageStart));
  }
  std::printf("total ms\t%.1f\n", Milliseconds(start));
  return 0;
}

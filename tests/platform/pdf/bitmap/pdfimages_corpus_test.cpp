// The corpus's images through the loader against pdfimages -png: exact for
// lossless data, within 2 levels for DCT and JPX.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// An RGB image read from a PNG (gray and palettes expanded).
struct Png {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

Png ReadPng(const std::string& path) {
  Png png;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return png;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgb = std::move(pixels);
  return png;
}

// One row of pdfimages -list.
struct Listed {
  int num = 0;
  std::string type;  // image, smask, stencil
  std::string enc;
  uint32_t object = 0;
};

std::vector<Listed> ListImages(const std::string& path) {
  std::vector<Listed> out;
  std::istringstream lines(vantrel::testing::RunTool({"pdfimages", "-list", path}).output);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    if (++row <= 2) continue;  // the header
    std::istringstream fields(line);
    Listed l;
    int page, width, height, comps, bpc;
    std::string color, interp;
    if (fields >> page >> l.num >> l.type >> width >> height >> color >> comps >> bpc >> l.enc >> interp >> l.object)
      out.push_back(l);
  }
  return out;
}

class PdfimagesCorpus : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    CPdfiumCodecModule::RegisterModule();
    platform_ = new CPdfiumModuleManager(PdfiumStartOptions());
    platform_->Start();
  }
  static void TearDownTestSuite() {
    delete platform_;
    platform_ = nullptr;
  }
  static CPdfiumModuleManager* platform_;
};

CPdfiumModuleManager* PdfimagesCorpus::platform_ = nullptr;

TEST_P(PdfimagesCorpus, LoaderPixelsMatchPdfimages) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  const std::string prefix = vantrel::testing::ScratchDir() + "/img";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"pdfimages", "-png", path, prefix}).exitCode, 0);
  const std::vector<Listed> listed = ListImages(path);
  ASSERT_FALSE(listed.empty());
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  for (const Listed& l : listed) {
    SCOPED_TRACE(GetParam() + " image " + std::to_string(l.num) + " (" + l.type + ", " + l.enc + ")");
    CPdfiumObject* object = document->GetOrParseIndirectObject(l.object);
    ASSERT_TRUE(object && object->IsStream());
    // Mask rows name the image they belong to.
    const CPdfiumStream* stream = object->AsStream();
    if (l.type == "smask") stream = stream->GetDict()->GetStreamFor("SMask");
    if (l.type == "stencil") stream = stream->GetDict()->GetStreamFor("Mask");
    ASSERT_NE(stream, nullptr);
    CPdfiumImageLoader loader;
    CPdfiumImageLoadOptions options;
    options.ignoreMasks = true;
    ASSERT_EQ(loader.Load(stream, options), PdfiumImageLoadStatus::kDone);
    auto bitmap = loader.DetachBitmap();
    char name[32];
    std::snprintf(name, sizeof name, "-%03d.png", l.num);
    const Png expected = ReadPng(prefix + name);
    ASSERT_EQ(bitmap->GetWidth(), expected.width);
    ASSERT_EQ(bitmap->GetHeight(), expected.height);
    const int tolerance = (l.enc == "jpeg" || l.enc == "jpx") ? 2 : 0;
    int worst = 0;
    for (int y = 0; y < expected.height; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        const uint32_t argb = bitmap->GetPixelARGB(x, y);
        const uint8_t* p = &expected.rgb[(static_cast<size_t>(y) * expected.width + x) * 3];
        worst = std::max({worst, std::abs(static_cast<int>((argb >> 16) & 0xFF) - p[0]),
                          std::abs(static_cast<int>((argb >> 8) & 0xFF) - p[1]),
                          std::abs(static_cast<int>(argb & 0xFF) - p[2])});
      }
    }
    EXPECT_LE(worst, tolerance);
  }
}

// The generated files, then the real-world files that hold images: each of
// the 13 pages of tug2003-slides.pdf shows a 432x528 gray JPEG (one object on
// page 1, another shared by pages 2 to 13) and pages 5 and 6 also a 32x32 RGB
// Flate image, fifteen rows in all, each compared. pdfimages lists no images
// in real/luatex.pdf or real/test-word-latinmodern_math.pdf.
INSTANTIATE_TEST_SUITE_P(Corpus, PdfimagesCorpus,
                         ::testing::Values("rl-images.pdf", "scan-ccitt-g4.pdf", "scan-jpeg.pdf", "scan-jpx.pdf",
                                           "real/tug2003-slides.pdf"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param.substr(0, info.param.size() - 4);
                           for (char& c : n)
                             if (c == '-' || c == '/') c = '_';
                           return n;
                         });

}  // namespace

// Image re-encoding and downsampling of the optimiser, with the encoders:
// what pdfimages lists and extracts from the saved files against the
// bitmaps the images decode to, jbig2dec on the JBIG2 data, pdftoppm's
// renders, and the resolution median against pdfimages' figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/image_stream_encoder.h"
#include "pdf/model/pdf_optimizer.h"
#include "pdf/model/stream_filter_list.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::QpdfCheck;
using model_test::SaveToBytes;
using model_test::ScratchFile;
using vantrel::testing::CorpusPath;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

ImageOptionSet Set(uint32_t compression, uint32_t quality = 2, uint32_t mode = 0, uint32_t target = 0,
                   uint32_t threshold = 0) {
  ImageOptionSet set;
  set.DownsampleMode = mode;
  set.TargetResolution = target;
  set.ThresholdResolution = threshold;
  set.Compression = compression;
  set.Quality = quality;
  return set;
}

struct ListedImage {
  int page = 0;
  int num = 0;
  std::string type;
  int width = 0;
  int height = 0;
  std::string enc;
  int bpc = 0;
  double xppi = 0;
  double yppi = 0;
};

std::vector<ListedImage> ListImages(const std::string& path) {
  std::istringstream lines(RunToolUncached({"pdfimages", "-list", path}).output);
  std::vector<ListedImage> images;
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    if (row++ < 2) continue;
    std::istringstream fields(line);
    ListedImage image;
    std::string color, comp, interp, object, id, size, ratio;
    fields >> image.page >> image.num >> image.type >> image.width >> image.height >> color >> comp >>
        image.bpc >> image.enc >> interp >> object >> id >> image.xppi >> image.yppi;
    if (fields) images.push_back(image);
  }
  return images;
}

// The bitmap an image stream decodes to, as the optimiser decodes it.
std::unique_ptr<CPdfiumBitmap> DecodeImage(const CPdfiumStream* stream) {
  CPdfiumImageLoader loader;
  CPdfiumImageLoadOptions options;
  options.ignoreMasks = true;
  if (loader.Load(stream, options) != PdfiumImageLoadStatus::kDone) return nullptr;
  return loader.DetachBitmap();
}

// The images page 1 draws itself, in content order.
std::vector<CPdfiumImageObject*> PageImages(CPdfiumPage* page) {
  std::vector<CPdfiumImageObject*> images;
  for (auto pos = page->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object && object->AsImage() && object->AsImage()->GetImage()) images.push_back(object->AsImage());
  }
  return images;
}

// Largest channel difference between pdfimages' PNG and the bitmap, and
// the mean channel difference; a size mismatch gives 256.
struct PixelDiff {
  int largest = 256;
  double mean = 256;
};

PixelDiff ComparePng(const std::string& png, const CPdfiumBitmap& bitmap) {
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(png);
  image::PixelImage picture;
  if (image::Decode(bytes.data(), bytes.size(), image::ImageFormat::kPng, &picture) != image::Status::kOk ||
      picture.Width() != bitmap.GetWidth() || picture.Height() != bitmap.GetHeight()) {
    return {};
  }
  PixelDiff diff{0, 0};
  double total = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const image::Color c = picture.GetPixelColor(x, y, false);
      const uint32_t argb = bitmap.GetPixelARGB(x, y);
      const int dr = std::abs(c.r - static_cast<int>((argb >> 16) & 0xFF));
      const int dg = std::abs(c.g - static_cast<int>((argb >> 8) & 0xFF));
      const int db = std::abs(c.b - static_cast<int>(argb & 0xFF));
      diff.largest = std::max({diff.largest, dr, dg, db});
      total += (dr + dg + db) / 3.0;
    }
  }
  diff.mean = total / (static_cast<double>(picture.Width()) * picture.Height());
  return diff;
}

// Loads `source`, re-encodes page 1's images with the three sets and
// saves; the saved path, and the bitmaps page 1's own images decoded to
// before (in content order).
struct Reencoded {
  std::string path;
  std::vector<std::unique_ptr<CPdfiumBitmap>> before;
};

Reencoded Reencode(CEngineDocument& document, const ImageOptionSet& color, const ImageOptionSet& gray,
                   const ImageOptionSet& bilevel, bool onlyIfSmaller = false) {
  Reencoded result;
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  EXPECT_TRUE(page && page->ParseContent());
  if (!page) return result;
  for (CPdfiumImageObject* image : PageImages(page->GetPlatformPage())) {
    result.before.push_back(DecodeImage(image->GetImage()->GetStream()));
  }
  CPdfOptimizer optimizer(&document);
  optimizer.ReencodeImages(page->GetPlatformPage(), onlyIfSmaller, color, gray, bilevel);
  std::vector<uint8_t> bytes;
  EXPECT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
  result.path = ScratchFile("reencoded.pdf", bytes);
  return result;
}

TEST(ImageReencodeTest, EachEncodingIsListedAndExtractsToTheBitmap) {
  struct Case {
    const char* file;
    uint32_t compression;
    const char* enc;
    // Largest and mean difference allowed against the decoded bitmap.
    int largest;
    double mean;
  };
  const Case cases[] = {
      {"rl-images.pdf", kImageCompressionJpeg2000, "jpx", 0, 0},
      {"rl-images.pdf", kImageCompressionJpeg, "jpeg", 255, 3},
      {"rl-images.pdf", kImageCompressionFlate, "image", 0, 0},
      {"scan-jpx.pdf", kImageCompressionFlate, "image", 0, 0},
      {"scan-jpeg.pdf", kImageCompressionJpeg2000, "jpx", 0, 0},
      {"real/tug2003-slides.pdf", kImageCompressionFlate, "image", 0, 0},
      {"scan-ccitt-g4.pdf", kImageCompressionJbig2, "jbig2", 0, 0},
      {"scan-ccitt-g4.pdf", kImageCompressionCcittG4, "ccitt", 0, 0},
      {"scan-ccitt-g4.pdf", kImageCompressionFlate, "image", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.enc);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, c.file), 0);
    // Most of these files say PDF 1.3, which allows neither JBIG2 nor
    // JPEG 2000: read as PDF 1.7 here.
    document.GetParser()->SetFileVersion(17);
    const ImageOptionSet set = Set(c.compression, c.compression == kImageCompressionJpeg ? 4 : 2);
    Reencoded result = Reencode(document, set, set, set);
    EXPECT_TRUE(QpdfCheck(result.path));
    std::vector<ListedImage> listed = ListImages(result.path);
    const std::string prefix = ScratchDir() + "/x";
    RunToolUncached({"pdfimages", "-png", "-f", "1", "-l", "1", result.path, prefix});
    size_t index = 0;
    for (const ListedImage& image : listed) {
      if (image.page != 1 || image.type != "image") continue;
      EXPECT_EQ(image.enc, c.enc) << image.num;
      ASSERT_LT(index, result.before.size());
      ASSERT_TRUE(result.before[index]);
      char name[32];
      std::snprintf(name, sizeof name, "-%03d.png", image.num);
      const PixelDiff diff = ComparePng(prefix + name, *result.before[index]);
      EXPECT_LE(diff.largest, c.largest) << image.num;
      EXPECT_LE(diff.mean, c.mean) << image.num;
      ++index;
    }
    EXPECT_EQ(index, result.before.size());
  }
}

TEST(ImageReencodeTest, Jbig2DataDecodesWithJbig2dec) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "scan-ccitt-g4.pdf"), 0);
  document.GetParser()->SetFileVersion(14);
  const ImageOptionSet set = Set(kImageCompressionJbig2);
  Reencoded result = Reencode(document, set, set, set);
  const std::string prefix = ScratchDir() + "/j";
  RunToolUncached({"pdfimages", "-all", result.path, prefix});
  const std::string embedded = prefix + "-000.jb2e";
  ASSERT_FALSE(vantrel::testing::ReadFileBytes(embedded).empty());
  const std::string out = ScratchDir() + "/j.pbm";
  EXPECT_EQ(RunToolUncached({"jbig2dec", "-e", "-t", "pbm", "-o", out, embedded}).exitCode, 0);
  EXPECT_FALSE(vantrel::testing::ReadFileBytes(out).empty());
}

// A one-page file drawing the image objects given, each "q w 0 0 h x y cm
// /ImN Do Q"; the images are objects 5 onwards.
struct FixtureImage {
  std::string dict;  // inside << >>, without Length
  std::string data;
  float width;       // drawn size in points
  float height;
  float x = 0;
  float y = 0;
};

std::string FixturePdf(const std::vector<FixtureImage>& images, const std::string& version = "1.7") {
  std::string content;
  std::string xobjects;
  for (size_t i = 0; i < images.size(); ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "q %g 0 0 %g %g %g cm /Im%zu Do Q\n", images[i].width, images[i].height,
                  images[i].x, images[i].y, i);
    content += line;
    xobjects += "/Im" + std::to_string(i) + " " + std::to_string(5 + i) + " 0 R ";
  }
  model_test::PdfParts parts;
  parts.version = version;
  parts.bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << "
                  "/XObject << " + xobjects + ">> >> >>",
                  "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  for (const FixtureImage& image : images) {
    parts.bodies.push_back("<< /Type /XObject /Subtype /Image " + image.dict + " /Length " +
                           std::to_string(image.data.size()) + " >>\nstream\n" + image.data + "\nendstream");
  }
  return model_test::BuildPdf(parts).bytes;
}

// An unfiltered RGB gradient of the given pixel size.
FixtureImage RgbImage(int width, int height, float drawnWidth, float drawnHeight) {
  std::string data;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      data += static_cast<char>(x * 255 / std::max(1, width - 1));
      data += static_cast<char>(y * 255 / std::max(1, height - 1));
      data += static_cast<char>((x + y) % 256);
    }
  }
  return {"/Width " + std::to_string(width) + " /Height " + std::to_string(height) +
              " /ColorSpace /DeviceRGB /BitsPerComponent 8",
          data, drawnWidth, drawnHeight};
}

// A one-bit checkerboard of 8 x 8 pixels (one byte a row).
std::string Checkerboard() {
  std::string data;
  for (int y = 0; y < 8; ++y) data += static_cast<char>(y % 2 ? 0xAA : 0x55);
  return data;
}

CPdfiumDictionary* ImageDict(CEngineDocument& document, int index) {
  CPdfiumObject* object = document.GetPdfDocument()->GetOrParseIndirectObject(5 + index);
  return object ? object->GetDict() : nullptr;
}

TEST(ImageReencodeTest, DownsamplingFollowsThresholdAndTarget) {
  struct Case {
    const char* name;
    int pixelWidth;
    int pixelHeight;
    uint32_t threshold;
    uint32_t target;
    int width;  // expected Width after
    int height;
  };
  // Drawn one inch square: pixel size = dots per inch.
  const Case cases[] = {
      {"300 to 150 dpi", 300, 300, 225, 150, 150, 150},
      {"threshold 300 keeps size", 300, 300, 300, 150, 300, 300},
      {"only one axis above", 300, 100, 225, 150, 300, 100},
      {"target above the resolution", 300, 300, 225, 400, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, FixturePdf({RgbImage(c.pixelWidth, c.pixelHeight, 72, 72)})), 0);
    std::shared_ptr<CEnginePage> page = document.GetPage(0);
    ASSERT_TRUE(page->ParseContent());
    std::unique_ptr<CPdfiumBitmap> source =
        DecodeImage(document.GetPdfDocument()->GetOrParseIndirectObject(5)->AsStream());
    ASSERT_TRUE(source);
    CPdfOptimizer optimizer(&document);
    const ImageOptionSet set = Set(kImageCompressionFlate, 2, 3, c.target, c.threshold);
    optimizer.ReencodeImages(page->GetPlatformPage(), false, set, set, set);
    CPdfiumDictionary* dict = ImageDict(document, 0);
    EXPECT_EQ(dict->GetIntegerFor("Width"), c.width);
    EXPECT_EQ(dict->GetIntegerFor("Height"), c.height);
    // A downsampled image holds the bicubic stretch of the bitmap.
    std::unique_ptr<CPdfiumBitmap> stored =
        DecodeImage(document.GetPdfDocument()->GetOrParseIndirectObject(5)->AsStream());
    ASSERT_TRUE(stored);
    std::unique_ptr<CPdfiumBitmap> expected =
        c.width == c.pixelWidth ? source->Clone() : source->StretchTo(c.width, c.height, pdfium_stretch::kBicubic);
    ASSERT_TRUE(expected);
    int largest = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const uint32_t a = stored->GetPixelARGB(x, y);
        const uint32_t b = expected->GetPixelARGB(x, y);
        for (int shift : {0, 8, 16}) {
          largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((b >> shift) & 0xFF)));
        }
      }
    }
    EXPECT_EQ(largest, 0);
  }
}

TEST(ImageReencodeTest, CompressionRulesOfTheSets) {
  const FixtureImage bilevel = {"/Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 1", Checkerboard(), 72,
                                72};
  struct Case {
    const char* name;
    std::string version;
    FixtureImage image;
    ImageOptionSet set;
    const char* filter;  // expected Filter after
  };
  const Case cases[] = {
      {"PDF 1.3 JBIG2 counts as Automatic", "1.3", bilevel, Set(kImageCompressionJbig2), "DCTDecode"},
      {"PDF 1.4 JBIG2", "1.4", bilevel, Set(kImageCompressionJbig2), "JBIG2Decode"},
      {"PDF 1.4 JPEG 2000 counts as Automatic", "1.4", RgbImage(8, 8, 72, 72), Set(kImageCompressionJpeg2000),
       "DCTDecode"},
      {"Unchanged", "1.7", RgbImage(8, 8, 72, 72), Set(kImageCompressionUnchanged), ""},
      {"RunLength", "1.7", bilevel, Set(kImageCompressionRunLength), "RunLengthDecode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, FixturePdf({c.image}, c.version)), 0);
    std::shared_ptr<CEnginePage> page = document.GetPage(0);
    ASSERT_TRUE(page->ParseContent());
    CPdfOptimizer optimizer(&document);
    optimizer.ReencodeImages(page->GetPlatformPage(), false, c.set, c.set, c.set);
    EXPECT_EQ(std::string(ImageDict(document, 0)->GetNameFor("Filter").c_str()), c.filter);
  }
}

TEST(ImageReencodeTest, FlateStoresCmykAsFourComponents) {
  std::string cmyk;
  for (int i = 0; i < 16; ++i) cmyk += std::string{static_cast<char>(i * 16), 0, static_cast<char>(255 - i * 16), 32};
  const FixtureImage image = {"/Width 4 /Height 4 /ColorSpace /DeviceCMYK /BitsPerComponent 8", cmyk, 72, 72};
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, FixturePdf({image})), 0);
  const ImageOptionSet set = Set(kImageCompressionFlate);
  Reencoded result = Reencode(document, set, set, set);
  CPdfiumDictionary* dict = ImageDict(document, 0);
  EXPECT_EQ(std::string(dict->GetNameFor("ColorSpace").c_str()), "DeviceCMYK");
  EXPECT_EQ(dict->GetDictFor("DecodeParms")->GetIntegerFor("Colors"), 4);
  const std::vector<ListedImage> listed = ListImages(result.path);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].enc, "image");
  const auto verdict = vantrel::testing::JudgeRender(
      vantrel::testing::PdftoppmPage(result.path, 1, 72),
      vantrel::testing::PdftoppmPage(ScratchFile("cmyk.pdf", [&] {
        const std::string pdf = FixturePdf({image});
        return std::vector<uint8_t>(pdf.begin(), pdf.end());
      }()), 1, 72));
  EXPECT_TRUE(verdict.MatchesPixels());
}

TEST(ImageReencodeTest, DctImageStaysUnderAutomaticAndQualityAboveFourCountsAsFour) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-images.pdf"), 0);
  CPdfiumStream* jpeg = document.GetPdfDocument()->GetOrParseIndirectObject(3)->AsStream();
  std::vector<uint8_t> before;
  ASSERT_TRUE(jpeg->GetRawData(&before));
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  ASSERT_TRUE(page->ParseContent());
  CPdfOptimizer optimizer(&document);
  const ImageOptionSet automatic = Set(kImageCompressionAutomatic);
  optimizer.ReencodeImages(page->GetPlatformPage(), false, automatic, automatic, automatic);
  std::vector<uint8_t> after;
  ASSERT_TRUE(jpeg->GetRawData(&after));
  EXPECT_EQ(after, before);

  // Quality 9 and quality 4 give the same JPEG data.
  std::vector<std::vector<uint8_t>> results;
  for (uint32_t quality : {4u, 9u}) {
    CEngineDocument doc;
    ASSERT_EQ(model_test::LoadCorpus(doc, "rl-images.pdf"), 0);
    std::shared_ptr<CEnginePage> p = doc.GetPage(0);
    ASSERT_TRUE(p->ParseContent());
    CPdfOptimizer o(&doc);
    const ImageOptionSet set = Set(kImageCompressionJpeg, quality);
    o.ReencodeImages(p->GetPlatformPage(), false, set, set, set);
    std::vector<uint8_t> data;
    doc.GetPdfDocument()->GetOrParseIndirectObject(4)->AsStream()->GetRawData(&data);
    results.push_back(data);
  }
  EXPECT_FALSE(results[0].empty());
  EXPECT_EQ(results[0], results[1]);
}

// Resampled pixels are stored even where no encoding was chosen: a JPEG
// under Automatic stays JPEG at the smaller size, ASCII85 over Flate
// becomes Flate. The JPEG the page also shows at 72 ppi keeps its pixels.
TEST(ImageReencodeTest, ResampledImagesAreStoredInTheirOwnKindOfEncoding) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-images.pdf"), 0);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  ASSERT_TRUE(page->ParseContent());
  CPdfOptimizer optimizer(&document);
  const ImageOptionSet set = Set(kImageCompressionAutomatic, 2, 3, 72, 72);
  optimizer.ReencodeImages(page->GetPlatformPage(), false, set, set, set);
  const struct {
    uint32_t object;
    int width;
    const char* filter;
  } cases[] = {{3, 320, "DCTDecode"}, {4, 150, "FlateDecode"}, {6, 160, "FlateDecode"}};
  for (const auto& c : cases) {
    const CPdfiumDictionary* dict = document.GetPdfDocument()->GetOrParseIndirectObject(c.object)->GetDict();
    EXPECT_EQ(dict->GetIntegerFor("Width"), c.width) << c.object;
    CStreamFilterList filters(document.GetPdfDocument(),
                              document.GetPdfDocument()->GetOrParseIndirectObject(c.object)->AsStream());
    filters.Load();
    EXPECT_TRUE(filters.Contains(c.filter)) << c.object;
  }

  // The same page without the first image: the JPEG's remaining use is
  // above the target, so it is stored again as JPEG, smaller.
  CEngineDocument alone;
  ASSERT_EQ(model_test::LoadCorpus(alone, "rl-images.pdf"), 0);
  std::shared_ptr<CEnginePage> p = alone.GetPage(0);
  ASSERT_TRUE(p->ParseContent());
  CPdfiumPage* platform = p->GetPlatformPage();
  for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object && object->AsImage()) {
      ASSERT_TRUE(platform->Remove(pos));
      break;
    }
  }
  CPdfOptimizer o(&alone);
  o.ReencodeImages(p->GetPlatformPage(), false, set, set, set);
  CPdfiumStream* jpeg = alone.GetPdfDocument()->GetOrParseIndirectObject(3)->AsStream();
  const int width = jpeg->GetDict()->GetIntegerFor("Width");
  EXPECT_LT(width, 320);
  CStreamFilterList filters(alone.GetPdfDocument(), jpeg);
  filters.Load();
  EXPECT_TRUE(filters.Contains("DCTDecode"));
  ASSERT_NE(DecodeImage(jpeg), nullptr);
  EXPECT_EQ(DecodeImage(jpeg)->GetWidth(), width);
}

TEST(ImageReencodeTest, BilevelEncodingsKeepTheInversionOfDecode) {
  for (const char* decode : {"", " /Decode [1 0]"}) {
    for (uint32_t compression : {kImageCompressionJbig2, kImageCompressionCcittG4, kImageCompressionFlate}) {
      SCOPED_TRACE(std::string(decode) + " " + std::to_string(compression));
      CEngineDocument document;
      const FixtureImage image = {"/Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 1" +
                                      std::string(decode),
                                  Checkerboard(), 72, 72};
      ASSERT_EQ(model_test::LoadBytes(document, FixturePdf({image})), 0);
      const ImageOptionSet set = Set(compression);
      Reencoded result = Reencode(document, set, set, set);
      const std::string prefix = ScratchDir() + "/d";
      RunToolUncached({"pdfimages", "-png", result.path, prefix});
      ASSERT_EQ(result.before.size(), 1u);
      EXPECT_EQ(ComparePng(prefix + "-000.png", *result.before[0]).largest, 0);
    }
  }
}

TEST(ImageReencodeTest, StencilMasksStayStencils) {
  const FixtureImage mask = {"/Width 8 /Height 8 /ImageMask true /Decode [1 0]", Checkerboard(), 72, 72};
  struct Case {
    uint32_t compression;
    const char* filter;
  };
  const Case cases[] = {{kImageCompressionJpeg, ""},
                        {kImageCompressionFlate, ""},
                        {kImageCompressionJpeg2000, ""},
                        {kImageCompressionCcittG4, "CCITTFaxDecode"},
                        {kImageCompressionJbig2, "JBIG2Decode"},
                        {kImageCompressionRunLength, "RunLengthDecode"}};
  const std::string maskPdf = FixturePdf({mask});
  const std::string source = ScratchFile("mask.pdf", std::vector<uint8_t>(maskPdf.begin(), maskPdf.end()));
  const auto reference = vantrel::testing::PdftoppmPage(source, 1, 72);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compression);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, FixturePdf({mask})), 0);
    const ImageOptionSet set = Set(c.compression);
    Reencoded result = Reencode(document, set, set, set);
    CPdfiumDictionary* dict = ImageDict(document, 0);
    EXPECT_TRUE(dict->GetBooleanFor("ImageMask"));
    EXPECT_FALSE(dict->KeyExist("ColorSpace"));
    EXPECT_EQ(std::string(dict->GetNameFor("Filter").c_str()), c.filter);
    const auto verdict =
        vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(result.path, 1, 72), reference);
    EXPECT_TRUE(verdict.MatchesPixels());
  }
}

TEST(ImageReencodeTest, MatteSoftMaskFollowsItsImageOnlyWhenTheImageIsStored) {
  // Image 5 with SMask 6 (Matte), 300 x 300 pixels drawn one inch square.
  struct Case {
    const char* name;
    uint32_t compression;
    const char* smaskExtra;
    int smaskWidth;  // expected after
  };
  const Case cases[] = {
      {"Matte mask resampled with its image", kImageCompressionFlate, " /Matte [0 0 0]", 150},
      {"mask without Matte untouched", kImageCompressionFlate, "", 300},
      {"resampled image kept in its own encoding takes its mask along", kImageCompressionUnchanged,
       " /Matte [0 0 0]", 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureImage image = RgbImage(300, 300, 72, 72);
    image.dict += " /SMask 6 0 R";
    std::string smaskData(300 * 300, '\x80');
    model_test::PdfParts parts;
    const std::string content = "q 72 0 0 72 0 0 cm /Im0 Do Q";
    parts.bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << "
                    "/XObject << /Im0 5 0 R >> >> >>",
                    "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
                    "<< /Type /XObject /Subtype /Image " + image.dict + " /Length " +
                        std::to_string(image.data.size()) + " >>\nstream\n" + image.data + "\nendstream",
                    "<< /Type /XObject /Subtype /Image /Width 300 /Height 300 /ColorSpace /DeviceGray "
                    "/BitsPerComponent 8" + std::string(c.smaskExtra) + " /Length 90000 >>\nstream\n" +
                        smaskData + "\nendstream"};
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, model_test::BuildPdf(parts).bytes), 0);
    std::shared_ptr<CEnginePage> page = document.GetPage(0);
    ASSERT_TRUE(page->ParseContent());
    CPdfOptimizer optimizer(&document);
    const ImageOptionSet set = Set(c.compression, 2, 3, 150, 225);
    optimizer.ReencodeImages(page->GetPlatformPage(), false, set, set, set);
    EXPECT_EQ(ImageDict(document, 1)->GetIntegerFor("Width"), c.smaskWidth);
    EXPECT_TRUE(ImageDict(document, 0)->KeyExist("SMask"));
  }
}

TEST(ImageReencodeTest, ReencodedPagesRenderLikeTheSource) {
  for (const char* file : {"rl-images.pdf", "real/tug2003-slides.pdf", "scan-jpx.pdf"}) {
    SCOPED_TRACE(file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0);
    const ImageOptionSet set = Set(kImageCompressionJpeg, 4);
    Reencoded result = Reencode(document, set, set, set);
    const auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(result.path, 1, 72),
                                                       vantrel::testing::PdftoppmPage(CorpusPath(file), 1, 72));
    EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.back.meanDifference;
  }
}

TEST(ImageReencodeTest, MedianResolution) {
  // Images of 100, 200, 300 and 400 pixels drawn one inch square.
  std::vector<FixtureImage> images;
  for (int dpi : {100, 200, 300}) images.push_back(RgbImage(dpi, dpi, 72, 72));
  CEngineDocument three;
  ASSERT_EQ(model_test::LoadBytes(three, FixturePdf(images)), 0);
  EXPECT_FLOAT_EQ(CPdfOptimizer(&three).GetMedianImageResolution(), 200.0f);
  images.push_back(RgbImage(400, 400, 72, 72));
  CEngineDocument four;
  ASSERT_EQ(model_test::LoadBytes(four, FixturePdf(images)), 0);
  EXPECT_FLOAT_EQ(CPdfOptimizer(&four).GetMedianImageResolution(), 200.0f);
  CEngineDocument none;
  ASSERT_EQ(model_test::LoadBytes(none, FixturePdf({})), 0);
  EXPECT_FLOAT_EQ(CPdfOptimizer(&none).GetMedianImageResolution(), 0.0f);

  for (const char* file : {"rl-images.pdf", "real/tug2003-slides.pdf"}) {
    SCOPED_TRACE(file);
    std::vector<double> listed;
    for (const ListedImage& image : ListImages(CorpusPath(file))) {
      if (image.type == "image") listed.push_back((image.xppi + image.yppi) / 2);
    }
    std::sort(listed.begin(), listed.end());
    ASSERT_FALSE(listed.empty());
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0);
    EXPECT_NEAR(CPdfOptimizer(&document).GetMedianImageResolution(), listed[(listed.size() - 1) / 2], 1.0);
  }
}

}  // namespace

namespace {

TEST(ImageReencodeTest, ImageSharedByPagesIsEncodedOnce) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "real/tug2003-slides.pdf"), 0);
  // Pages 2 and 3 draw the same image (object 9).
  CPdfOptimizer optimizer(&document);
  const ImageOptionSet set = Set(kImageCompressionJpeg, 0);
  std::vector<std::vector<uint8_t>> data;
  for (int index : {1, 2}) {
    std::shared_ptr<CEnginePage> page = document.GetPage(index);
    ASSERT_TRUE(page && page->ParseContent());
    optimizer.ReencodeImages(page->GetPlatformPage(), false, set, set, set);
    std::vector<uint8_t> bytes;
    document.GetPdfDocument()->GetOrParseIndirectObject(9)->AsStream()->GetRawData(&bytes);
    data.push_back(bytes);
  }
  EXPECT_FALSE(data[0].empty());
  EXPECT_EQ(data[0], data[1]);
}

}  // namespace

// Page images of the no-layout path: sizes and the resolution search, the
// empty page, pictures clamped to the page and cut to whole pixels, the
// five encodings read back by Pillow with their size and resolution, the
// colour probe, the debug dump, and the whole page against pdftoppm; pages
// of given objects, without listed objects, rasterised text kept in the
// text-free image, and temporary page images.

#include "layout/pipeline/page_image_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "layout/model/image_output_stream.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_pipeline.h"
#include "api/utf8_conversion.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/image/color_reduction.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/layout/pipeline/pipeline_fixture.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using layout_test::LoadedPage;
using layout_test::OnePagePdf;
using pipeline_test::MemoryImageStream;
using pipeline_test::PageImageContext;

// What Pillow reads from a file: format, size and resolution, and for JPEG
// whether every quantisation value is 1.
std::string PillowReads(const std::string& path) {
  const char* script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1])\n"
      "dpi = im.info.get('dpi', (0, 0))\n"
      "q = ''\n"
      "if im.format == 'JPEG':\n"
      "    q = ' q1' if all(v == 1 for t in im.quantization.values() for v in t) else ' q?'\n"
      "print('%s %dx%d %d%s' % (im.format, im.size[0], im.size[1], round(float(dpi[0])), q))\n";
  return image_test::RunPython(script, {path});
}

TEST(PageImageBuilder, LetterAt96DotsPerInchIs816By1056) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 200 200 re f"));
  ASSERT_TRUE(loaded.page);
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(builder->Render(true, 96));
  EXPECT_EQ(builder->GetResolution(), 96);
  EXPECT_EQ(builder->GetImage()->Width(), 816);
  EXPECT_EQ(builder->GetImage()->Height(), 1056);
  EXPECT_EQ(builder->GetImage()->XDpi(), 96);
}

// The pixel size is the size the resolution gives, rounded up as pdftoppm
// rounds it (an A4 page's 595.276 x 841.89 points at 72 dpi are 596 x 842
// pixels), while whole sizes stay whole.
TEST(PageImageBuilder, PixelSizesRoundUpAsPdftoppmDoes) {
  struct Case {
    const char* box;
    int resolution;
    int width;
    int height;
  } cases[] = {
      {"0 0 595.276 841.89", 72, 596, 842},
      {"0 0 595.276 841.89", 150, 1241, 1754},
      {"0 0 595 842", 150, 1240, 1755},
      {"0 0 612 792", 97, 825, 1067},
      {"0 0 612 792", 150, 1275, 1650},
      {"0 0 100.5 10.4", 72, 101, 11},
  };
  for (const Case& c : cases) {
    LoadedPage loaded = layout_test::LoadPage(OnePagePdf("", "<< >>", std::string("/MediaBox [") + c.box + "]"));
    ASSERT_TRUE(loaded.page);
    auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
    ASSERT_TRUE(builder->Render(true, c.resolution));
    EXPECT_EQ(builder->GetImage()->Width(), c.width) << c.box << " at " << c.resolution;
    EXPECT_EQ(builder->GetImage()->Height(), c.height) << c.box << " at " << c.resolution;
  }
}

TEST(PageImageBuilder, AHugePageLowersTheResolutionInStepsOfFive) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf("", "<< >>", "/MediaBox [0 0 14400 14400]"));
  ASSERT_TRUE(loaded.page);
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(builder->Render(true, 300));
  // 200 r pixels a side and 600 r bytes a row fit 134,217,727 bytes from r = 30.
  EXPECT_EQ(builder->GetResolution(), 30);
  EXPECT_EQ(builder->GetImage()->Width(), 6000);
  EXPECT_LE(int64_t{builder->GetImage()->Stride()} * builder->GetImage()->Height(), 134217727);
}

// Page boxes no resolution brings within an image's bytes (sides far past
// any integer: PDF numbers have no exponents) give no image rather than a
// size cast out of range.
TEST(PageImageBuilder, HostilePageBoxesPastAnyImageGiveNone) {
  const std::string huge(38, '9');
  for (const std::string& box : std::vector<std::string>{"/MediaBox [0 0 " + huge + " 612]",
                                                         "/MediaBox [0 0 612 " + huge + "]",
                                                         "/MediaBox [0 0 10000000000000000000 10000000000000000000]"}) {
    LoadedPage loaded = layout_test::LoadPage(OnePagePdf("", "<< >>", box));
    ASSERT_TRUE(loaded.page) << box;
    // The page keeps its box: nothing before the image's size tames it.
    CPdfiumPage* platform = loaded.page->GetPlatformPage();
    ASSERT_TRUE(platform);
    EXPECT_GE(std::max(platform->GetPageWidth(), platform->GetPageHeight()), 1e18) << box;
    auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
    EXPECT_FALSE(builder->Render(true, 300)) << box;
    EXPECT_FALSE(builder->GetImage()) << box;
  }
}

TEST(PageImageBuilder, EmptyOrInvertedPageBoxesAreLetterPages) {
  // The platform reads an empty page box as US Letter.
  for (const char* box : {"/MediaBox [0 0 0 0]", "/MediaBox [100 100 100 500]"}) {
    SCOPED_TRACE(box);
    std::string pdf = OnePagePdf("0 g 0 0 10 10 re f", "<< >>", box);
    LoadedPage loaded = layout_test::LoadPage(pdf);
    ASSERT_TRUE(loaded.page);
    auto layout = std::make_shared<CLayoutPage>();
    ASSERT_TRUE(layout->Load(loaded.page, PageImageContext(loaded.document.get(), 96)));
    ASSERT_EQ(layout->pictureElements.size(), 1u);
    EXPECT_EQ(layout->pictureElements[0]->GetWidth(), 816u);
    EXPECT_EQ(layout->pictureElements[0]->GetHeight(), 1056u);
  }
}

TEST(PageImageBuilder, PagesOfOtherDocumentsFail) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf(""));
  LoadedPage other = layout_test::LoadPage(OnePagePdf(""));
  ASSERT_TRUE(loaded.page && other.page);
  auto layout = std::make_shared<CLayoutPage>();
  EXPECT_FALSE(layout->Load(other.page, PageImageContext(loaded.document.get(), 96)));
  EXPECT_TRUE(layout->pictureElements.empty());
}

TEST(PageImageBuilder, PicturesAreClampedToThePageAndCutToWholePixels) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf("1 0 0 rg 0 0 612 792 re f"));
  ASSERT_TRUE(loaded.page);
  auto layout = std::make_shared<CLayoutPage>();
  ASSERT_TRUE(layout->Load(loaded.page, nullptr));
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(builder->Render(true, 72));
  builder->EmitPicture(CPdfiumRect::FromLRBT(500, 700, -50, 100.4f), 7, layout.get(), 3);
  builder->EmitPicture(CPdfiumRect::FromLRBT(10, 10, 0, 50), 8, layout.get(), 3);
  ASSERT_EQ(layout->pictureElements.size(), 1u) << "an empty rectangle makes nothing";
  const CPageElement& picture = *layout->pictureElements[0];
  EXPECT_FLOAT_EQ(picture.rect.left, 500);
  EXPECT_FLOAT_EQ(picture.rect.right, 612);
  EXPECT_FLOAT_EQ(picture.rect.bottom, 0);
  EXPECT_NEAR(picture.rect.top, 100.4f, 1e-4);
  EXPECT_EQ(picture.GetWidth(), 112u);
  EXPECT_EQ(picture.GetHeight(), 101u);
  EXPECT_EQ(picture.orderNumber, 7u);
  EXPECT_EQ(picture.index, 3);
  EXPECT_EQ(picture.GetTypeCode(), PageElementType::kPicture);
  uint32_t argb = 0;
  EXPECT_TRUE(picture.GetDominantColor(picture.rect, layout.get(), &argb));
  EXPECT_EQ(argb, 0xFFFF0000u);
  auto part = picture.MakeRasterCopy(CPdfiumRect::FromLRBT(0, 10, 0, 10), layout.get());
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetWidth(), 10u);
}

TEST(PageImageBuilder, MeasuredCutsHaveTheRectanglesOfRenderedOnesAndNoPixels) {
  // A huge page too: the measure lowers the resolution as the render does.
  for (const char* box : {"/MediaBox [0 0 612 792]", "/MediaBox [0 0 14400 14400]"}) {
    SCOPED_TRACE(box);
    LoadedPage loaded = layout_test::LoadPage(OnePagePdf("1 0 0 rg 0 0 612 792 re f", "<< >>", box));
    ASSERT_TRUE(loaded.page);
    auto layout = std::make_shared<CLayoutPage>();
    ASSERT_TRUE(layout->Load(loaded.page, nullptr));
    auto rendered = std::make_shared<CPageImageBuilder>(loaded.page);
    auto measured = std::make_shared<CPageImageBuilder>(loaded.page);
    ASSERT_TRUE(rendered->Render(false, 300));
    ASSERT_TRUE(measured->MeasureCuts(300));
    EXPECT_EQ(measured->GetResolution(), rendered->GetResolution());
    EXPECT_FALSE(measured->GetImage());
    const std::vector<CPdfiumRect> rects = {CPdfiumRect::FromLRBT(500, 20000, -50, 100.4f),
                                            CPdfiumRect::FromLRBT(0.3f, 33.7f, 10.1f, 50.9f),
                                            CPdfiumRect::FromLRBT(-10, 700, -10, 800)};
    CLayoutPage fromRender;
    CLayoutPage fromMeasure;
    ASSERT_TRUE(fromRender.Load(loaded.page, nullptr));
    ASSERT_TRUE(fromMeasure.Load(loaded.page, nullptr));
    for (const CPdfiumRect& rect : rects) {
      rendered->EmitPicture(rect, 1, &fromRender, 2);
      measured->EmitPicture(rect, 1, &fromMeasure, 2);
    }
    ASSERT_EQ(fromMeasure.pictureElements.size(), fromRender.pictureElements.size());
    for (size_t i = 0; i < fromRender.pictureElements.size(); ++i) {
      const CPageElement& want = *fromRender.pictureElements[i];
      const CPageElement& got = *fromMeasure.pictureElements[i];
      EXPECT_EQ(got.rect, want.rect);
      EXPECT_EQ(got.GetWidth(), want.GetWidth());
      EXPECT_EQ(got.GetHeight(), want.GetHeight());
      // No pixels: nothing to encode, cut or probe.
      MemoryImageStream stream;
      EXPECT_FALSE(got.WriteImage(&stream, PageImageType::kPng));
      EXPECT_FALSE(got.MakeRasterCopy(got.rect, &fromMeasure));
      uint32_t argb = 0;
      EXPECT_FALSE(got.GetDominantColor(got.rect, &fromMeasure, &argb));
    }
  }
}

TEST(PageImageBuilder, TheFiveEncodingsCarryTheSizeAndResolution) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 200 200 re f"));
  ASSERT_TRUE(loaded.page);
  auto layout = std::make_shared<CLayoutPage>();
  ASSERT_TRUE(layout->Load(loaded.page, PageImageContext(loaded.document.get(), 150)));
  ASSERT_EQ(layout->pictureElements.size(), 1u);
  const CPageElement& page = *layout->pictureElements[0];
  struct Case {
    PageImageType type;
    const char* read;
  };
  std::string folder = vantrel::testing::ScratchDir();
  for (const Case& c : {Case{PageImageType::kBmp, "BMP 1275x1650 150"}, Case{PageImageType::kJpeg, "JPEG 1275x1650 150 q1"},
                        Case{PageImageType::kPng, "PNG 1275x1650 150"}, Case{PageImageType::kGif, "GIF 1275x1650 0"},
                        Case{PageImageType::kTiff, "TIFF 1275x1650 150"}}) {
    MemoryImageStream stream;
    ASSERT_TRUE(page.WriteImage(&stream, c.type)) << c.read;
    std::string path = folder + "/image" + std::to_string(static_cast<int>(c.type));
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, stream.data.data(), stream.data.size()));
    EXPECT_EQ(PillowReads(path), std::string(c.read) + "\n");
  }
  MemoryImageStream stream;
  EXPECT_FALSE(page.WriteImage(&stream, static_cast<PageImageType>(5)));
  EXPECT_TRUE(stream.data.empty());
  MemoryImageStream full;
  full.failWrites = true;
  EXPECT_FALSE(page.WriteImage(&full, PageImageType::kPng)) << "a short write fails the encoding";
}

TEST(PageImageBuilder, TheWholePageMatchesPdftoppmAndIsDumped) {
  for (const char* name : {"rl-images.pdf", "rl-rotation.pdf", "lo-slides.pdf", "mu-annots.pdf"}) {
    SCOPED_TRACE(name);
    std::string path = vantrel::testing::CorpusPath(name);
    std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
    LoadedPage loaded = layout_test::LoadPage(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(loaded.page);
    std::string folder = vantrel::testing::ScratchDir();
    auto context = PageImageContext(loaded.document.get(), 96);
    context->SetDebugFolder(std::wstring(folder.begin(), folder.end()));
    auto layout = std::make_shared<CLayoutPage>();
    ASSERT_TRUE(layout->Load(loaded.page, context));
    ASSERT_EQ(layout->pictureElements.size(), 1u);
    ASSERT_TRUE(layout->bitmapWithText);
    image::PixelImage dumped;
    ASSERT_EQ(image::Load(folder + "/with_text.bmp", image::ImageFormat::kBmp, &dumped), image::Status::kOk);
    MemoryImageStream stream;
    ASSERT_TRUE(layout->pictureElements[0]->WriteImage(&stream, PageImageType::kPng));
    image::PixelImage decoded;
    ASSERT_EQ(image::Decode(stream.data.data(), stream.data.size(), image::ImageFormat::kPng, &decoded),
              image::Status::kOk);
    EXPECT_EQ(decoded.Width(), dumped.Width());
    vantrel::testing::RgbImage ours{decoded.Width(), decoded.Height(), {}};
    for (int y = 0; y < decoded.Height(); ++y) {
      for (int x = 0; x < decoded.Width(); ++x) {
        image::Color c = decoded.GetPixelColor(x, y, false);
        ours.rgb.insert(ours.rgb.end(), {c.r, c.g, c.b});
      }
    }
    auto theirs = vantrel::testing::PdftoppmPage(path, 1, 96);
    auto comparison = vantrel::testing::CompareImages(ours, theirs);
    EXPECT_GE(comparison.withinShare, 0.95);
    EXPECT_LE(comparison.meanDifference, 8.0);
  }
}

// The colour of the builder's image at a page point (72 dpi renders).
uint32_t PixelAt(const CPageImageBuilder& builder, int x, int y) {
  image::Color c = builder.GetImage()->GetPixelColor(x, 792 - y, false);
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

TEST(PageImageBuilder, GivenObjectsListedObjectsAndKeptText) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf(
      "0 0 1 rg 100 100 100 100 re f 1 0 0 rg 300 300 100 100 re f BT /F1 60 Tf 0 g 1 0 0 1 100 500 Tm (MMMM) Tj ET",
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"));
  ASSERT_TRUE(loaded.page);
  std::vector<CPdfiumPageObject*> objects = layout_test::ParsedObjects(*loaded.page);
  ASSERT_EQ(objects.size(), 3u);
  const uint32_t blue = 0x0000FF, red = 0xFF0000, white = 0xFFFFFF;
  auto ink = [](const CPageImageBuilder& builder) {
    int dark = 0;
    for (int x = 100; x < 300; ++x)
      for (int y = 500; y < 540; ++y) dark += PixelAt(builder, x, y) == 0 ? 1 : 0;
    return dark;
  };

  auto only = std::make_shared<CPageImageBuilder>(loaded.page);
  CPdfiumPage* platform = loaded.page->GetPlatformPage();
  CPdfiumPageObjects red_only(platform->GetDocument(), nullptr, platform->GetResources(), nullptr,
                              platform->GetResources());
  red_only.SetOwnsObjects(false);
  red_only.AddTail(objects[1]);
  ASSERT_TRUE(only->RenderObjects(&red_only, 72));
  EXPECT_EQ(PixelAt(*only, 350, 350), red);
  EXPECT_EQ(PixelAt(*only, 150, 150), white);
  EXPECT_EQ(ink(*only), 0);
  EXPECT_FALSE(only->RenderObjects(nullptr, 72));

  auto excluding = std::make_shared<CPageImageBuilder>(loaded.page);
  std::vector<CPdfiumPageObject*> excluded = {objects[0]};
  excluding->SetExcludedObjects(&excluded);
  ASSERT_TRUE(excluding->Render(true, 72));
  EXPECT_EQ(PixelAt(*excluding, 150, 150), white);
  EXPECT_EQ(PixelAt(*excluding, 350, 350), red);
  EXPECT_GT(ink(*excluding), 100);

  auto plain = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(plain->Render(false, 72));
  EXPECT_EQ(ink(*plain), 0);
  EXPECT_EQ(PixelAt(*plain, 150, 150), blue);
  auto keeping = std::make_shared<CPageImageBuilder>(loaded.page);
  keeping->SetObjectList({objects[2]});
  ASSERT_TRUE(keeping->Render(false, 72));
  EXPECT_GT(ink(*keeping), 100) << "rasterised text stays in the image without text";
  EXPECT_EQ(layout_test::ParsedObjects(*loaded.page).size(), 3u) << "the page keeps its objects";
}

TEST(PageImageBuilder, AnEarlierImageOfTheSameObjectsIsCopiedNotDrawnAgain) {
  // A page of paths and a page with text. The earlier image carries a
  // green mark of its own: a later image with the mark was copied.
  LoadedPage paths = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f 0 G 10 10 m 500 700 l S"));
  LoadedPage text = layout_test::LoadPage(OnePagePdf(
      "0 0 1 rg 100 100 100 100 re f BT /F1 60 Tf 0 g 1 0 0 1 100 500 Tm (MMMM) Tj ET",
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"));
  ASSERT_TRUE(paths.page && text.page);
  const uint32_t green = 0x00FF00;
  auto earlierOf = [](const std::shared_ptr<CEnginePage>& page, bool withText, int32_t resolution,
                      bool objectsOnly) {
    auto earlier = std::make_shared<CPageImageBuilder>(page);
    if (objectsOnly) {
      CPdfiumPage* platform = page->GetPlatformPage();
      CPdfiumPageObjects all(platform->GetDocument(), nullptr, platform->GetResources(), nullptr,
                             platform->GetResources());
      all.SetOwnsObjects(false);
      for (CPdfiumPageObject* object : layout_test::ParsedObjects(*page)) all.AddTail(object);
      EXPECT_TRUE(earlier->RenderObjects(&all, resolution));
    } else {
      EXPECT_TRUE(earlier->Render(withText, resolution));
    }
    earlier->GetImage()->SetPixelColor(1, 1, image::Color{0, 255, 0, 255});
    return earlier;
  };
  struct Case {
    const char* name;
    bool textPage;
    bool earlierWithText;
    int32_t earlierResolution;
    bool earlierObjectsOnly;
    bool copied;
  };
  const Case cases[] = {
      {"paths only, with text before: the same pixels", false, true, 72, false, true},
      {"text taken out: drawn again", true, true, 72, false, false},
      {"another resolution: drawn again", false, true, 96, false, false},
      {"the earlier one without text, of the same objects: the same pixels", false, false, 72, false, true},
      {"text taken out of both: the same pixels", true, false, 72, false, true},
      {"text taken out of both, another resolution: drawn again", true, false, 96, false, false},
      {"the earlier one of given objects: drawn again", false, true, 72, true, false},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<CEnginePage>& page = c.textPage ? text.page : paths.page;
    auto earlier = earlierOf(page, c.earlierWithText, c.earlierResolution, c.earlierObjectsOnly);
    auto later = std::make_shared<CPageImageBuilder>(page);
    ASSERT_TRUE(later->Render(false, 72, earlier.get())) << c.name;
    EXPECT_EQ(PixelAt(*later, 1, 791) == green, c.copied) << c.name;
    EXPECT_EQ(PixelAt(*later, 150, 150), 0x0000FFu) << c.name;
    EXPECT_NE(later->GetImage(), earlier->GetImage()) << c.name << ": an image of its own";
    EXPECT_EQ(later->GetResolution(), 72) << c.name;
  }

  // A whole-page GIF leaves the earlier image at 8 bits: drawn again.
  auto reduced = earlierOf(paths.page, true, 72, false);
  ASSERT_EQ(image::ReduceTo8Bpp(reduced->GetImage().get()), image::Status::kOk);
  auto later = std::make_shared<CPageImageBuilder>(paths.page);
  ASSERT_TRUE(later->Render(true, 72, reduced.get()));
  EXPECT_EQ(later->GetImage()->Bpp(), 24);
  EXPECT_NE(PixelAt(*later, 1, 791), green);
}

// A render told which cuts will be read leaves out the text elsewhere, and
// every cut, glyphs across its edges too, has the bytes of a full render.
TEST(PageImageBuilder, TextLimitedToCutsKeepsEveryCutAsAFullRenderDrawsIt) {
  struct Case {
    const char* name;
    std::string pdf;
    std::vector<CPdfiumRect> cuts;
  };
  auto corpus = [](const char* name) {
    std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    return std::string(bytes.begin(), bytes.end());
  };
  const std::vector<Case> cases = {
      // Cuts through the middle of the line's glyphs and beside it.
      {"one line", OnePagePdf("BT /F1 14 Tf 0 g 1 0 0 1 100 500 Tm (MMMM MMMM MMMM) Tj ET",
                              "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"),
       {CPdfiumRect::FromLRBT(130.3f, 180.6f, 480, 505.2f), CPdfiumRect::FromLRBT(400, 420, 100, 120)}},
      {"slides over a picture", corpus("real/tug2003-slides.pdf"),
       {CPdfiumRect::FromLRBT(60, 300.5f, 100, 400.5f), CPdfiumRect::FromLRBT(500, 841, 500, 595)}},
      {"a manual's page", corpus("real/luatex.pdf"),
       {CPdfiumRect::FromLRBT(70.2f, 200.7f, 600.1f, 640.9f), CPdfiumRect::FromLRBT(0, 612, 0, 10)}},
      {"no cut at all", corpus("real/luatex.pdf"), {}},
  };
  auto bytesOf = [](const CPageElement& picture) {
    MemoryImageStream stream;
    EXPECT_TRUE(picture.WriteImage(&stream, PageImageType::kBmp));
    return stream.data;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedPage loaded = layout_test::LoadPage(c.pdf);
    ASSERT_TRUE(loaded.page);
    CLayoutPage layout;
    ASSERT_TRUE(layout.Load(loaded.page, nullptr));
    // The limited render first: glyphs a full render made are kept by the
    // document and drawn from there.
    auto limited = std::make_shared<CPageImageBuilder>(loaded.page);
    limited->LimitTextToCuts(c.cuts, &layout);
    ASSERT_TRUE(limited->Render(true, 96));
    auto full = std::make_shared<CPageImageBuilder>(loaded.page);
    ASSERT_TRUE(full->Render(true, 96));
    CLayoutPage fromFull;
    CLayoutPage fromLimited;
    ASSERT_TRUE(fromFull.Load(loaded.page, nullptr));
    ASSERT_TRUE(fromLimited.Load(loaded.page, nullptr));
    for (const CPdfiumRect& cut : c.cuts) {
      full->EmitPicture(cut, 1, &fromFull, -1);
      limited->EmitPicture(cut, 1, &fromLimited, -1);
    }
    ASSERT_EQ(fromLimited.pictureElements.size(), c.cuts.size());
    for (size_t i = 0; i < c.cuts.size(); ++i) {
      EXPECT_EQ(bytesOf(*fromLimited.pictureElements[i]), bytesOf(*fromFull.pictureElements[i])) << "cut " << i;
    }
    ASSERT_EQ(limited->GetImage()->BufferSize(), full->GetImage()->BufferSize());
    EXPECT_NE(0, std::memcmp(limited->GetImage()->Bits(), full->GetImage()->Bits(), full->GetImage()->BufferSize()))
        << "text outside the cuts is left out";
    // Its image serves no later render, which draws the whole text again.
    auto later = std::make_shared<CPageImageBuilder>(loaded.page);
    ASSERT_TRUE(later->Render(true, 96, limited.get()));
    EXPECT_EQ(later->GetImage()->BufferSize(), full->GetImage()->BufferSize());
    EXPECT_EQ(0, std::memcmp(later->GetImage()->Bits(), full->GetImage()->Bits(), full->GetImage()->BufferSize()));
  }
}

// A spare image leaves alone only the rows its own render left white and
// the next one leaves white too: every other row, ink of either page, is
// written again, so each later image holds the bytes of a fresh render.
TEST(PageImageBuilder, ASpareImageKeepsOnlyRowsWhiteInBothRenders) {
  LoadedPage paths = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f 0 G 10 10 m 500 700 l S"));
  LoadedPage text = layout_test::LoadPage(OnePagePdf(
      "BT /F1 60 Tf 0 g 1 0 0 1 100 500 Tm (MMMM) Tj ET",
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"));
  LoadedPage blank = layout_test::LoadPage(OnePagePdf(""));
  ASSERT_TRUE(paths.page && text.page && blank.page);
  struct Case {
    const char* name;
    const LoadedPage* first;
    const LoadedPage* second;
  };
  const Case cases[] = {
      {"paths, then text", &paths, &text},   {"text, then paths", &text, &paths},
      {"paths, then blank", &paths, &blank}, {"blank, then text", &blank, &text},
      {"text, then text", &text, &text},     {"paths, text, then blank", &paths, &blank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh render of the second page, held so that it is no spare.
    auto fresh = std::make_shared<CPageImageBuilder>(c.second->page);
    ASSERT_TRUE(fresh->Render(true, 72));
    auto first = std::make_shared<CPageImageBuilder>(c.first->page);
    ASSERT_TRUE(first->Render(true, 72));
    const uint8_t* memory = first->GetImageForEncoding()->Bits();
    first.reset();
    auto second = std::make_shared<CPageImageBuilder>(c.second->page);
    ASSERT_TRUE(second->Render(true, 72));
    const std::shared_ptr<image::PixelImage>& reused = second->GetImageForEncoding();
    EXPECT_EQ(reused->Bits(), memory) << "the spare image serves again";
    const std::shared_ptr<image::PixelImage>& expected = fresh->GetImageForEncoding();
    ASSERT_EQ(reused->BufferSize(), expected->BufferSize());
    EXPECT_EQ(std::memcmp(reused->Bits(), expected->Bits(), reused->BufferSize()), 0);
  }
}

TEST(PageImageBuilder, AnImageLetGoServesTheNextRenderWithNothingOfItsOwn) {
  LoadedPage paths = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f"));
  LoadedPage text = layout_test::LoadPage(OnePagePdf(
      "BT /F1 60 Tf 0 g 1 0 0 1 100 500 Tm (MMMM) Tj ET",
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"));
  ASSERT_TRUE(paths.page && text.page);
  auto fresh = std::make_shared<CPageImageBuilder>(text.page);
  ASSERT_TRUE(fresh->Render(true, 72));

  // The first image marked, its settings changed, then let go.
  auto first = std::make_shared<CPageImageBuilder>(paths.page);
  ASSERT_TRUE(first->Render(true, 72));
  std::shared_ptr<image::PixelImage> marked = first->GetImage();
  marked->SetPixelColor(1, 1, image::Color{0, 255, 0, 255});
  marked->SetJpegQuality(100);
  marked->SetTiffCompression(5);
  const uint8_t* memory = marked->Bits();
  marked.reset();
  first.reset();

  auto second = std::make_shared<CPageImageBuilder>(text.page);
  ASSERT_TRUE(second->Render(true, 72));
  const std::shared_ptr<image::PixelImage>& reused = second->GetImage();
  EXPECT_EQ(reused->Bits(), memory) << "the spare image serves again";
  EXPECT_EQ(reused->JpegQuality(), image::PixelImage().JpegQuality());
  EXPECT_EQ(reused->TiffCompression(), image::PixelImage().TiffCompression());
  EXPECT_EQ(reused->XDpi(), 72);
  ASSERT_EQ(reused->BufferSize(), fresh->GetImage()->BufferSize());
  EXPECT_EQ(std::memcmp(reused->Bits(), fresh->GetImage()->Bits(), reused->BufferSize()), 0)
      << "the same bytes as a render into fresh memory";
}

// A thread's share of the spares is one drawing bitmap and one image, and
// the last two of each stay for the next renders.
TEST(PageImageBuilder, AClosingThreadLetsGoOfOneSpareOfEachKindKeepingTwo) {
  LoadedPage page = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f"));
  ASSERT_TRUE(page.page);
  // Spares for eight threads, whatever the machine.
  setenv("VANTREL_THREADS", "8", 1);
  // Down to what stays whatever earlier tests left.
  for (int i = 0; i < 40; ++i) LetGoOfThreadSpares();
  const size_t floor = SpareImageCount();
  EXPECT_LE(floor, 4u);

  // Five images held at once, then let go: five spare images at least.
  {
    std::vector<std::shared_ptr<CPageImageBuilder>> held;
    for (int i = 0; i < 5; ++i) {
      held.push_back(std::make_shared<CPageImageBuilder>(page.page));
      ASSERT_TRUE(held.back()->Render(true, 36));
    }
  }
  const size_t many = SpareImageCount();
  ASSERT_GE(many, 6u) << "five images and the drawing bitmap";
  LetGoOfThreadSpares();
  EXPECT_LT(SpareImageCount(), many);
  EXPECT_GE(SpareImageCount(), many - 2) << "one of each kind at most";
  for (int i = 0; i < 40; ++i) LetGoOfThreadSpares();
  EXPECT_GE(SpareImageCount(), 3u) << "two images and the bitmap stay";
  EXPECT_LE(SpareImageCount(), 4u);

  // What stays serves the next render.
  const size_t kept = SpareImageCount();
  auto next = std::make_shared<CPageImageBuilder>(page.page);
  ASSERT_TRUE(next->Render(true, 36));
  EXPECT_EQ(SpareImageCount(), kept - 1) << "the bitmap is back, one image is taken";
  unsetenv("VANTREL_THREADS");
}

// Threads that each keep a share of the spares while they live, as layout
// lanes done with a conversion do; Release lets them end.
class ShareKeepingThreads {
 public:
  explicit ShareKeepingThreads(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      threads_.emplace_back([this] {
        LetGoOfThreadSparesAtThreadEnd();
        LetGoOfThreadSparesAtThreadEnd();
        std::unique_lock<std::mutex> guard(lock_);
        ++told_;
        changed_.notify_all();
        changed_.wait(guard, [this] { return end_; });
      });
    }
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&] { return told_ == count; });
  }
  ~ShareKeepingThreads() { Release(); }
  void Release() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      end_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  size_t told_ = 0;
  bool end_ = false;
  std::vector<std::thread> threads_;
};

// Renders `count` images of `page` held at once, then lets them all go.
void RenderHeldAtOnce(const LoadedPage& page, int count) {
  std::vector<std::shared_ptr<CPageImageBuilder>> held;
  for (int i = 0; i < count; ++i) {
    held.push_back(std::make_shared<CPageImageBuilder>(page.page));
    ASSERT_TRUE(held.back()->Render(true, 36));
  }
}

// A lane's thread that is done with a conversion keeps its share of the
// spares while it lives, for the next conversion, and lets go of one of
// each kind as it ends, however often it said so.
TEST(PageImageBuilder, AThreadLetsGoOfItsShareOfTheSparesWhenItEnds) {
  LoadedPage page = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f"));
  ASSERT_TRUE(page.page);
  setenv("VANTREL_THREADS", "8", 1);
  for (int i = 0; i < 40; ++i) LetGoOfThreadSpares();
  RenderHeldAtOnce(page, 5);
  const size_t many = SpareImageCount();
  ASSERT_GE(many, 6u) << "five images and the drawing bitmap";
  ShareKeepingThreads lane(1);
  EXPECT_EQ(SpareImageCount(), many) << "kept while the thread lives";
  lane.Release();
  EXPECT_LT(SpareImageCount(), many);
  EXPECT_GE(SpareImageCount(), many - 2) << "one of each kind, once";
  unsetenv("VANTREL_THREADS");
}

// The second spare image of a conversion that held two images at once for
// a while stays through a few renders of one image at a time, for the
// next page that holds two again, and goes once it sat unused for many.
TEST(PageImageBuilder, ASpareImageUnusedForManyRendersGoes) {
  LoadedPage page = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f"));
  ASSERT_TRUE(page.page);
  setenv("VANTREL_THREADS", "1", 1);
  for (int i = 0; i < 40; ++i) LetGoOfThreadSpares();
  RenderHeldAtOnce(page, 2);
  const size_t both = SpareImageCount();
  ASSERT_GE(both, 3u) << "two images and the drawing bitmap";
  for (int i = 0; i < 2; ++i) RenderHeldAtOnce(page, 1);
  EXPECT_EQ(SpareImageCount(), both) << "a few renders keep the second image";
  for (int i = 0; i < 30; ++i) RenderHeldAtOnce(page, 1);
  EXPECT_EQ(SpareImageCount(), both - 1) << "many renders of one image let the second go";
  RenderHeldAtOnce(page, 2);
  EXPECT_EQ(SpareImageCount(), both) << "two at once again: two spares again";
  unsetenv("VANTREL_THREADS");
}

// A conversion on one thread after lanes on more keeps the spares of the
// lanes' threads while those live: only as they end do the spares go.
TEST(PageImageBuilder, IdleLaneThreadsKeepTheirSparesThroughAOneThreadConversion) {
  LoadedPage page = layout_test::LoadPage(OnePagePdf("0 0 1 rg 100 100 100 100 re f"));
  ASSERT_TRUE(page.page);
  setenv("VANTREL_THREADS", "1", 1);
  for (int i = 0; i < 40; ++i) LetGoOfThreadSpares();
  {
    ShareKeepingThreads lanes(6);
    RenderHeldAtOnce(page, 5);
    EXPECT_GE(SpareImageCount(), 6u) << "five images and the drawing bitmap, for six lanes' threads";
    lanes.Release();
  }
  EXPECT_LE(SpareImageCount(), 4u) << "two of each kind once the threads ended";
  RenderHeldAtOnce(page, 5);
  EXPECT_LE(SpareImageCount(), 4u) << "one thread keeps two of each kind";
  unsetenv("VANTREL_THREADS");
}

// Renders of one size in a row share their drawing memory, which each
// render makes white again where it drew: whatever came before
// (every row drawn, the first or last row only, text, nothing), a page
// shows only its own marks, up to its first and last rows.
TEST(PageImageBuilder, ARenderShowsNothingOfTheRenderBefore) {
  struct Page {
    const char* name;
    const char* content;
  };
  const Page before[] = {{"full", "0 0 1 rg 0 0 612 792 re f"},
                         {"top row", "1 0 0 rg 0 791 612 1 re f"},
                         {"last row", "0 1 0 rg 0 0 612 1 re f"},
                         {"two rows", "0 0 1 rg 0 395 612 2 re f"},
                         {"blank", ""}};
  struct Target {
    const char* content;
    uint32_t firstRow;  // colour of row 0
    uint32_t lastRow;   // colour of row 791
  };
  const Target targets[] = {{"", 0xFFFFFF, 0xFFFFFF},
                            {"1 0 0 rg 0 791 612 1 re f", 0xFF0000, 0xFFFFFF},
                            {"0 1 0 rg 0 0 612 1 re f", 0xFFFFFF, 0x00FF00},
                            {"1 0 0 rg 0 791 612 1 re f 0 1 0 rg 0 0 612 1 re f", 0xFF0000, 0x00FF00}};
  for (const Target& target : targets) {
    LoadedPage page = layout_test::LoadPage(OnePagePdf(target.content));
    ASSERT_TRUE(page.page);
    for (const Page& earlier : before) {
      SCOPED_TRACE(std::string(earlier.name) + " before \"" + target.content + "\"");
      LoadedPage first = layout_test::LoadPage(OnePagePdf(earlier.content));
      ASSERT_TRUE(first.page);
      auto drawn = std::make_shared<CPageImageBuilder>(first.page);
      ASSERT_TRUE(drawn->Render(true, 72));
      drawn.reset();

      auto builder = std::make_shared<CPageImageBuilder>(page.page);
      ASSERT_TRUE(builder->Render(true, 72));
      const image::PixelImage& image = *builder->GetImage();
      ASSERT_EQ(image.Width(), 612);
      ASSERT_EQ(image.Height(), 792);
      const std::vector<uint8_t> white(static_cast<size_t>(image.Width()) * 3, 0xFF);
      int wrongRows = 0;
      for (int y = 1; y + 1 < image.Height(); ++y) {
        if (std::memcmp(image.Bits() + static_cast<size_t>(y) * image.Stride(), white.data(), white.size()) != 0)
          ++wrongRows;
      }
      EXPECT_EQ(wrongRows, 0) << "rows between the first and the last are white";
      for (int x = 0; x < image.Width(); x += 37) {
        image::Color top = image.GetPixelColor(x, 0, false);
        image::Color last = image.GetPixelColor(x, image.Height() - 1, false);
        EXPECT_EQ((uint32_t{top.r} << 16) | (uint32_t{top.g} << 8) | top.b, target.firstRow) << "x " << x;
        EXPECT_EQ((uint32_t{last.r} << 16) | (uint32_t{last.g} << 8) | last.b, target.lastRow) << "x " << x;
      }
    }
  }
}

// Marks at a row's ends, one pixel wide, or apart on one row: each row of
// the image is its drawn pixels with white either side, whatever the
// render before drew, and a render after it shows none of them.
TEST(PageImageBuilder, RowsKeepTheirMarksToTheEdgesAndWhiteBetween) {
  struct Mark {
    int x;
    int width;
    uint32_t rgb;
  };
  struct Case {
    const char* content;
    std::vector<Mark> marks;  // on image row 391 (page y 400)
  };
  const Case cases[] = {
      {"1 0 0 rg 0 400 1 1 re f", {{0, 1, 0xFF0000}}},
      {"0 1 0 rg 611 400 1 1 re f", {{611, 1, 0x00FF00}}},
      {"0 0 1 rg 301 400 3 1 re f", {{301, 3, 0x0000FF}}},
      {"1 0 0 rg 0 400 1 1 re f 0 0 1 rg 611 400 1 1 re f", {{0, 1, 0xFF0000}, {611, 1, 0x0000FF}}},
      {"1 0 0 rg 17 400 2 1 re f 0 1 0 rg 40 400 5 1 re f", {{17, 2, 0xFF0000}, {40, 5, 0x00FF00}}},
      {"0 0 1 rg 0 400 612 1 re f", {{0, 612, 0x0000FF}}},
      // Pixels at either side of a 64-byte boundary of the drawing row,
      // and marks far apart with white blocks between.
      {"1 0 0 rg 15 400 1 1 re f", {{15, 1, 0xFF0000}}},
      {"0 1 0 rg 16 400 1 1 re f", {{16, 1, 0x00FF00}}},
      {"1 0 0 rg 100 400 1 1 re f 0 0 1 rg 500 400 2 1 re f", {{100, 1, 0xFF0000}, {500, 2, 0x0000FF}}},
  };
  for (const char* earlier : {"0 0 1 rg 0 0 612 792 re f", ""}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.content) + " after \"" + earlier + "\"");
      LoadedPage first = layout_test::LoadPage(OnePagePdf(earlier));
      ASSERT_TRUE(first.page);
      auto drawn = std::make_shared<CPageImageBuilder>(first.page);
      ASSERT_TRUE(drawn->Render(true, 72));
      drawn.reset();
      LoadedPage page = layout_test::LoadPage(OnePagePdf(c.content));
      ASSERT_TRUE(page.page);
      auto builder = std::make_shared<CPageImageBuilder>(page.page);
      ASSERT_TRUE(builder->Render(true, 72));
      const image::PixelImage& image = *builder->GetImage();
      ASSERT_EQ(image.Width(), 612);
      ASSERT_EQ(image.Height(), 792);
      int wrong = 0;
      for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
          uint32_t expected = 0xFFFFFF;
          for (const Mark& mark : c.marks) {
            if (y == 391 && x >= mark.x && x < mark.x + mark.width) expected = mark.rgb;
          }
          image::Color px = image.GetPixelColor(x, y, false);
          if (((uint32_t{px.r} << 16) | (uint32_t{px.g} << 8) | px.b) != expected) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0);
      // The row's padding bytes past its last pixel stay white.
      for (int b = image.Width() * 3; b < image.Stride(); ++b)
        EXPECT_EQ(image.Bits()[static_cast<size_t>(391) * image.Stride() + b], 0xFF);
      builder.reset();
      LoadedPage blank = layout_test::LoadPage(OnePagePdf(""));
      ASSERT_TRUE(blank.page);
      auto after = std::make_shared<CPageImageBuilder>(blank.page);
      ASSERT_TRUE(after->Render(true, 72));
      const image::PixelImage& white = *after->GetImage();
      const std::vector<uint8_t> row(static_cast<size_t>(white.Width()) * 3, 0xFF);
      EXPECT_EQ(std::memcmp(white.Bits() + static_cast<size_t>(391) * white.Stride(), row.data(), row.size()), 0)
          << "the render after shows nothing of these marks";
    }
  }
}

TEST(PageImageBuilder, TheColourProbe) {
  // A blue page with a 4 pt red square at (130, 130) and a red band at the
  // bottom of (100, 140) x (100, 120).
  LoadedPage loaded = layout_test::LoadPage(
      OnePagePdf("0 0 1 rg 0 0 612 792 re f 1 0 0 rg 130 130 4 4 re f 100 100 40 20 re f"));
  ASSERT_TRUE(loaded.page);
  auto layout = std::make_shared<CLayoutPage>();
  ASSERT_TRUE(layout->Load(loaded.page, nullptr));
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(builder->Render(true, 72));
  auto picture = builder->MakePicture(CPdfiumRect::FromLRBT(0, 612, 0, 792), layout.get());
  ASSERT_TRUE(picture);
  struct Case {
    const char* name;
    CPdfiumRect area;
    uint32_t argb;
  };
  const Case cases[] = {
      {"under 30 pixels: the centre", CPdfiumRect::FromLRBT(117, 146, 117, 146), 0xFFFF0000u},
      {"30 pixels: the first colour seen three times", CPdfiumRect::FromLRBT(116, 146, 116, 146), 0xFF0000FFu},
      {"two and two: the fifth sample decides", CPdfiumRect::FromLRBT(100, 140, 100, 140), 0xFFFF0000u},
      {"reaching off the page", CPdfiumRect::FromLRBT(590, 700, 770, 900), 0xFF0000FFu},
  };
  for (const Case& c : cases) {
    uint32_t argb = 0;
    EXPECT_TRUE(picture->GetDominantColor(c.area, layout.get(), &argb)) << c.name;
    EXPECT_EQ(argb, c.argb) << c.name;
  }
  uint32_t untouched = 7;
  EXPECT_FALSE(picture->GetDominantColor(CPdfiumRect::FromLRBT(700, 800, 0, 10), layout.get(), &untouched));
  EXPECT_EQ(untouched, 7u) << "off the page there is no colour";
}

TEST(PageImageBuilder, AGifOfTheWholeBitmapLeavesItsImageAt8Bits) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf("1 0 0 rg 100 100 200 200 re f"));
  ASSERT_TRUE(loaded.page);
  auto layout = std::make_shared<CLayoutPage>();
  ASSERT_TRUE(layout->Load(loaded.page, nullptr));
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(builder->Render(true, 36));
  StorePageBitmap(builder, PageBitmapMode::kWithText, layout.get(), L"");
  ASSERT_TRUE(layout->bitmapWithText);
  EXPECT_EQ(layout->bitmapWithText->GetWidth(), 306u);
  MemoryImageStream gif;
  ASSERT_TRUE(layout->bitmapWithText->WriteImage(&gif, PageImageType::kGif));
  EXPECT_EQ(builder->GetImage()->Bpp(), 8);
  auto cut = layout->bitmapWithText->MakeRasterCopy(CPdfiumRect::FromLRBT(100, 300, 100, 300), layout.get());
  ASSERT_TRUE(cut);
  MemoryImageStream png;
  ASSERT_TRUE(cut->WriteImage(&png, PageImageType::kPng));
  pipeline_test::PilRead read = pipeline_test::ReadThroughPil(png.data, "png");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.image.width, 100);
  EXPECT_GT(read.image.rgb[3 * (50 * 100 + 50)], 200) << "still red";
  EXPECT_FALSE(layout->bitmapWithText->MakeRasterCopy(CPdfiumRect::FromLRBT(5, 5, 0, 10), layout.get()));
}

TEST(PageImageBuilder, TemporaryPageImagesArePrivateBmpFiles) {
  LoadedPage loaded = layout_test::LoadPage(OnePagePdf("0 g 10 10 20 20 re f"));
  ASSERT_TRUE(loaded.page);
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  std::wstring path = builder->RenderToTempFile(300);
  ASSERT_FALSE(path.empty());
  std::string narrow;
  WideToUtf8(path.data(), path.size(), &narrow);
  struct stat info {};
  ASSERT_EQ(stat(narrow.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  struct stat folder {};
  ASSERT_EQ(stat(narrow.substr(0, narrow.rfind('/')).c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  image::PixelImage picture;
  ASSERT_EQ(image::Load(narrow, image::ImageFormat::kBmp, &picture), image::Status::kOk);
  EXPECT_EQ(picture.Width(), 2550);
  EXPECT_EQ(picture.Height(), 3300);
  EXPECT_EQ(picture.XDpi(), 300);
  EXPECT_TRUE(DeleteFileAtPath(path));
  EXPECT_NE(stat(narrow.c_str(), &info), 0);
  EXPECT_FALSE(DeleteFileAtPath(path));

  EXPECT_TRUE(std::make_shared<CPageImageBuilder>(nullptr)->RenderToTempFile(300).empty());
}

}  // namespace

namespace {

// Content of a group that is off in the default configuration, marked in
// the content and as a form's OC entry, stays out of the page image.
TEST(PageImageBuilder, OptionalContentThatIsOffStaysHidden) {
  const std::string form = "0 g 0 0 100 100 re f";
  const std::string content = "0 0 1 rg 100 100 100 100 re f /OC /L BDC 1 0 0 rg 300 300 100 100 re f EMC "
                              "q 1 0 0 1 100 500 cm /X Do Q";
  const std::string bytes = parser_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R] /D << /OFF [5 0 R] >> >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /Properties << /L 5 0 R >> /XObject << /X 6 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /OCG /Name (hidden) >>",
      "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /OC 5 0 R /Length " + std::to_string(form.size()) +
          " >>\nstream\n" + form + "\nendstream",
  }).bytes;
  LoadedPage loaded = layout_test::LoadPage(bytes);
  ASSERT_TRUE(loaded.page);
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(builder->Render(true, 72));
  EXPECT_EQ(PixelAt(*builder, 150, 150), 0x0000FFu);
  EXPECT_EQ(PixelAt(*builder, 350, 350), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(*builder, 150, 550), 0xFFFFFFu);
}

// A 64 by 48 RGB JPEG (a colour ramp), as image::Encode makes it.
std::vector<uint8_t> RampJpeg() {
  image::PixelImage ramp;
  if (ramp.Create(64, 48, 24) != image::Status::kOk) return {};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) ramp.SetPixelColor(x, y, image::Color{uint8_t(x * 4), uint8_t(y * 5), 128, 255});
  }
  std::vector<uint8_t> bytes;
  if (image::Encode(ramp, image::ImageFormat::kJpeg, &bytes) != image::Status::kOk) return {};
  return bytes;
}

// A picture keeps the source's JPEG only where the render shows that JPEG
// as it is: whole and upright, one image pixel a pixel, unclipped,
// opaque, nothing drawn over it, and the image one JPEG as its file holds
// it; a cut of exactly its pixels. Everywhere else the picture has none.
TEST(PageImageBuilder, PicturesKeepTheSourceJpegOnlyWhereItIsDrawnAsItIs) {
  const std::vector<uint8_t> jpeg = RampJpeg();
  ASSERT_FALSE(jpeg.empty());
  const std::string data(jpeg.begin(), jpeg.end());
  const std::string image = "/Type /XObject /Subtype /Image /Width 64 /Height 48 /ColorSpace /DeviceRGB "
                            "/BitsPerComponent 8 /Filter /DCTDecode";
  const std::string drawn = "q 64 0 0 48 100 200 cm /Im1 Do Q";
  const CPdfiumRect place = CPdfiumRect::FromLRBT(100, 164, 200, 248);
  const struct {
    const char* name;
    std::string content;
    CPdfiumRect cut;
    bool kept;
    std::string imageEntries = "";
    // The JPEG with an Exif orientation of 6 (turned a quarter): what a
    // reader of the file alone shows, not what the page draws.
    bool turnedExif = false;
  } cases[] = {
      {"drawn as it is", drawn, place, true},
      {"inside a larger rectangular clip", "q 90 190 100 100 re W n " + drawn + " Q", place, true},
      {"over a rectangle drawn before it", "0 0 1 rg 90 190 100 100 re f " + drawn, place, true},
      {"a cut of part of it", drawn, CPdfiumRect::FromLRBT(100, 140, 200, 248), false},
      {"drawn at twice its size", "q 128 0 0 96 100 200 cm /Im1 Do Q", CPdfiumRect::FromLRBT(100, 228, 200, 296),
       false},
      {"flipped", "q 64 0 0 -48 100 248 cm /Im1 Do Q", place, false},
      {"turned", "q 0 64 -48 0 148 200 cm /Im1 Do Q", CPdfiumRect::FromLRBT(100, 148, 200, 264), false},
      {"clipped", "q 100 200 30 48 re W n " + drawn + " Q", place, false},
      {"under a rectangle drawn after it", drawn + " 0 0 1 rg 120 210 10 10 re f", place, false},
      {"half transparent", "/GS1 gs " + drawn, place, false},
      {"partly off the page", "q 64 0 0 48 580 200 cm /Im1 Do Q", CPdfiumRect::FromLRBT(580, 644, 200, 248), false},
      {"with a Decode array", drawn, place, false, " /Decode [1 0 1 0 1 0]"},
      {"declared another size than its data", "q 64 0 0 49 100 200 cm /Im1 Do Q",
       CPdfiumRect::FromLRBT(100, 164, 200, 249), false, " /Height 49"},
      {"with an Exif orientation", drawn, place, false, "", true},
  };
  // APP1: "Exif", a little-endian TIFF header, IFD0 with one entry:
  // Orientation (0x0112), SHORT, 1 value, 6.
  const std::string exif("\xFF\xE1\x00\x22""Exif\0\0II*\0\x08\0\0\0\x01\0"
                         "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0",
                         36);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string entries = image + c.imageEntries;
    if (c.imageEntries.find("/Height") != std::string::npos) entries.replace(entries.find("/Height 48"), 10, "");
    const std::string bytes = c.turnedExif ? data.substr(0, 2) + exif + data.substr(2) : data;
    const std::string pdf =
        OnePagePdf(c.content, "<< /XObject << /Im1 5 0 R >> /ExtGState << /GS1 << /ca 0.5 >> >> >>", "",
                   {parser_test::Stream(entries, bytes)});
    LoadedPage loaded = layout_test::LoadPage(pdf);
    ASSERT_TRUE(loaded.page);
    auto layout = std::make_shared<CLayoutPage>();
    ASSERT_TRUE(layout->Load(loaded.page, nullptr));
    auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
    ASSERT_TRUE(builder->Render(false, 72));
    const std::shared_ptr<CPageElement> picture = builder->MakePicture(c.cut, layout.get());
    ASSERT_TRUE(picture);
    const auto kept = picture->GetSourceJpeg();
    if (c.kept) {
      ASSERT_TRUE(kept);
      EXPECT_EQ(*kept, jpeg);
    } else {
      EXPECT_FALSE(kept);
    }
  }
}

}  // namespace

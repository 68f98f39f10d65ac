// The render cache of decoded images shared by the pages of a document:
// an image drawn on several pages is decoded once, an edit to the image
// or to what it refers to is drawn with its new pixels, the store keeps
// to its byte budget, and documents keep stores of their own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/codec/run_length_encoder.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/render/render_limits.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace {

using parser_test::Stream;

// Two pages drawing the one-pixel image 6 0 R over their whole 20 x 20
// area: red, its Decode array the indirect 7 0 R, its soft mask 8 0 R
// opaque.
std::string TwoPagesOneImage() {
  const std::string page =
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] /Resources << /XObject << /Im 6 0 R >> >> "
      "/Contents 5 0 R >>";
  return parser_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
      page,
      page,
      Stream("", "20 0 0 20 0 0 cm /Im Do"),
      Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
             "/Decode 7 0 R /SMask 8 0 R",
             std::string("\xFF\x00\x00", 3)),
      "[0 1 0 1 0 1]",
      Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
             std::string("\xFF", 1)),
  }).bytes;
}

uint32_t CentreRgb(rendertest::ParsedPage* page) {
  auto bitmap = rendertest::RenderPage(page, 20, 20);
  return bitmap ? bitmap->GetPixelARGB(10, 10) & 0xFFFFFF : 0xDEADBEEF;
}

size_t Decodes(CPdfiumDocument* document, const rendertest::ParsedPage& page) {
  const CPdfiumPageRenderCache* cache = CPdfiumPageRenderCache::Find(document, page.GetDict());
  return cache ? cache->GetDecodeCount() : 0;
}

CPdfiumStream* StreamObject(CPdfiumDocument* document, uint32_t number) {
  CPdfiumObject* object = document->GetOrParseIndirectObject(number);
  return object ? object->AsStream() : nullptr;
}

TEST(SharedImageCacheTest, AnImageOnTwoPagesIsDecodedOnce) {
  auto opened = rendertest::OpenBytes(TwoPagesOneImage());
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage first(opened->document, 0);
  rendertest::ParsedPage second(opened->document, 1);
  EXPECT_EQ(CentreRgb(&first), 0xFF0000u);
  EXPECT_EQ(CentreRgb(&second), 0xFF0000u);
  EXPECT_EQ(CentreRgb(&first), 0xFF0000u);
  // Two page caches, one store: each page counts the image it drew.
  const CPdfiumPageRenderCache* firstCache = CPdfiumPageRenderCache::Find(opened->document, first.GetDict());
  const CPdfiumPageRenderCache* secondCache = CPdfiumPageRenderCache::Find(opened->document, second.GetDict());
  ASSERT_TRUE(firstCache && secondCache);
  EXPECT_NE(firstCache, secondCache);
  EXPECT_EQ(Decodes(opened->document, first), 1u);
  EXPECT_EQ(Decodes(opened->document, second), 1u);
  EXPECT_GT(firstCache->GetCacheSize(), 0u);
  EXPECT_EQ(firstCache->GetCacheSize(), secondCache->GetCacheSize());
  // A cleared page lets its images go; while another page holds them, or
  // within the budget of released images, they are not decoded again.
  CPdfiumPageRenderCache::Get(opened->document, first.GetDict())->ClearAll();
  EXPECT_EQ(firstCache->GetCacheSize(), 0u);
  EXPECT_GT(secondCache->GetCacheSize(), 0u);
  CPdfiumPageRenderCache::Get(opened->document, second.GetDict())->ClearAll();
  EXPECT_EQ(CentreRgb(&first), 0xFF0000u);
  EXPECT_EQ(Decodes(opened->document, first), 1u);
  // Trimming a page drops its images from the store.
  CPdfiumPageRenderCache::Get(opened->document, first.GetDict())->CacheOptimization(0);
  EXPECT_EQ(CentreRgb(&second), 0xFF0000u);
  EXPECT_EQ(Decodes(opened->document, second), 2u);
}

// Edits between the render of the first page and the renders after it;
// the pages stay parsed as they were.
struct Edit {
  const char* name;
  std::function<void(CPdfiumDocument*)> apply;
  uint32_t drawn;
};

TEST(SharedImageCacheTest, AnEditedImageIsDrawnWithItsNewPixels) {
  const Edit edits[] = {
      {"new data",
       [](CPdfiumDocument* d) { StreamObject(d, 6)->SetData(std::vector<uint8_t>{0, 0, 0xFF}, false); }, 0x0000FFu},
      {"own dictionary",
       [](CPdfiumDocument* d) { StreamObject(d, 6)->GetDict()->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray"); },
       0xFFFFFFu},
      {"indirect decode array",
       [](CPdfiumDocument* d) {
         CPdfiumArray* decode = d->GetOrParseIndirectObject(7)->AsArray();
         decode->SetAt(0, std::make_unique<CPdfiumNumber>(1));
         decode->SetAt(1, std::make_unique<CPdfiumNumber>(0));
       },
       0x000000u},
      {"soft mask data",
       [](CPdfiumDocument* d) { StreamObject(d, 8)->SetData(std::vector<uint8_t>{0}, false); }, 0xFFFFFFu},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    auto opened = rendertest::OpenBytes(TwoPagesOneImage());
    ASSERT_NE(opened->document, nullptr);
    rendertest::ParsedPage first(opened->document, 0);
    rendertest::ParsedPage second(opened->document, 1);
    ASSERT_EQ(CentreRgb(&first), 0xFF0000u);
    edit.apply(opened->document);
    EXPECT_EQ(CentreRgb(&second), edit.drawn);
    EXPECT_EQ(CentreRgb(&first), edit.drawn);
    EXPECT_EQ(Decodes(opened->document, first), 2u);
  }
}

TEST(SharedImageCacheTest, DocumentsKeepStoresOfTheirOwn) {
  const std::string bytes = TwoPagesOneImage();
  auto one = rendertest::OpenBytes(bytes);
  auto other = rendertest::OpenBytes(bytes);
  ASSERT_TRUE(one->document && other->document);
  rendertest::ParsedPage onePage(one->document, 0);
  rendertest::ParsedPage otherPage(other->document, 0);
  EXPECT_EQ(CentreRgb(&onePage), 0xFF0000u);
  EXPECT_EQ(CentreRgb(&otherPage), 0xFF0000u);
  EXPECT_EQ(Decodes(other->document, otherPage), 1u);
  // Trimming the first document's images leaves the other's.
  const CPdfiumPageRenderCache* otherCache = CPdfiumPageRenderCache::Find(other->document, otherPage.GetDict());
  const size_t held = otherCache->GetCacheSize();
  EXPECT_GT(held, 0u);
  CPdfiumPageRenderCache::Get(one->document, onePage.GetDict())->CacheOptimization(0);
  EXPECT_EQ(otherCache->GetCacheSize(), held);
  // The same object numbers edited in the other document leave the first
  // document's pixels alone.
  EXPECT_EQ(CentreRgb(&onePage), 0xFF0000u);
  StreamObject(other->document, 6)->SetData(std::vector<uint8_t>{0, 0xFF, 0}, false);
  EXPECT_EQ(CentreRgb(&otherPage), 0x00FF00u);
  rendertest::ParsedPage oneSecond(one->document, 1);
  EXPECT_EQ(CentreRgb(&oneSecond), 0xFF0000u);
  EXPECT_EQ(Decodes(one->document, oneSecond), 2u);
  EXPECT_EQ(Decodes(other->document, otherPage), 2u);
}

TEST(SharedImageCacheTest, TheStoreKeepsToItsByteBudgetLeastRecentlyUsedFirst) {
  auto opened = rendertest::OpenBytes(TwoPagesOneImage());
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  CPdfiumPageRenderCache* cache = CPdfiumPageRenderCache::Get(opened->document, page.GetDict());
  ASSERT_NE(cache, nullptr);
  // Grey 2048 x 2048 images of distinct shades, run-length encoded.
  constexpr int kSide = 2048;
  const std::vector<uint8_t> pixels(size_t{kSide} * kSide, 0x80);
  const std::vector<uint8_t> encoded = PdfiumRunLengthEncode(pixels.data(), pixels.size());
  std::vector<std::unique_ptr<CPdfiumImage>> images;
  auto add = [&] {
    auto dict = std::make_unique<CPdfiumDictionary>();
    dict->SetNewFor<CPdfiumName>("Type", "XObject");
    dict->SetNewFor<CPdfiumName>("Subtype", "Image");
    dict->SetNewFor<CPdfiumNumber>("Width", kSide);
    dict->SetNewFor<CPdfiumNumber>("Height", kSide);
    dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
    dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
    dict->SetNewFor<CPdfiumName>("Filter", "RunLengthDecode");
    auto* stream = opened->document->NewIndirect<CPdfiumStream>(std::move(dict));
    stream->SetData(encoded, true);
    images.push_back(std::make_unique<CPdfiumImage>(opened->document, stream));
    return images.back().get();
  };
  IPdfiumColorSpaceSource* colorSpaces = CPdfiumPageDataCache::Get(opened->document);
  CPdfiumImage* oldest = add();
  ASSERT_NE(cache->GetImage(oldest, colorSpaces), nullptr);
  const size_t each = cache->GetCacheSize();
  ASSERT_GT(each, 0u);
  const size_t fit = pdfium_render_limits::kDefaultImageCacheBytes / each;
  ASSERT_GE(fit, 3u);
  CPdfiumImage* second = add();
  cache->GetImage(second, colorSpaces);
  for (size_t i = 2; i < fit; ++i) cache->GetImage(add(), colorSpaces);
  EXPECT_EQ(cache->GetDecodeCount(), fit);
  EXPECT_EQ(cache->GetCacheSize(), fit * each);
  // The oldest is drawn again, so the second goes when the next arrives.
  cache->GetImage(oldest, colorSpaces);
  CPdfiumImage* newest = add();
  cache->GetImage(newest, colorSpaces);
  EXPECT_EQ(cache->GetDecodeCount(), fit + 1);
  EXPECT_LE(cache->GetCacheSize(), pdfium_render_limits::kDefaultImageCacheBytes);
  cache->GetImage(oldest, colorSpaces);
  cache->GetImage(newest, colorSpaces);
  EXPECT_EQ(cache->GetDecodeCount(), fit + 1);
  cache->GetImage(second, colorSpaces);
  EXPECT_EQ(cache->GetDecodeCount(), fit + 2);
}

}  // namespace

namespace {

// An image whose dictionary refers to itself through a cycle is kept; one
// that reaches more objects than the key may hold is drawn but decoded at
// every draw.
TEST(SharedImageCacheTest, HostileDictionariesAreDrawnWithoutHanging) {
  const std::string many = "[" + [] {
    std::string numbers;
    for (size_t i = 0; i <= pdfium_render_limits::kMaxImageKeyObjects; ++i) numbers += "0 ";
    return numbers;
  }() + "]";
  struct Case {
    const char* name;
    std::string extra;
    size_t decodes;
  };
  const Case cases[] = {
      {"cycle", "/Extra 7 0 R", 1},
      {"too many objects", "/Extra " + many, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string page =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] /Resources << /XObject << /Im 6 0 R >> >> "
        "/Contents 5 0 R >>";
    auto opened = rendertest::OpenBytes(parser_test::BuildPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        page,
        page,
        Stream("", "20 0 0 20 0 0 cm /Im Do"),
        Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 " +
                   c.extra,
               std::string("\x00\x00\xFF", 3)),
        "[1 7 0 R << /Back 7 0 R /Image 6 0 R >>]",
    }).bytes);
    ASSERT_NE(opened->document, nullptr);
    rendertest::ParsedPage first(opened->document, 0);
    rendertest::ParsedPage second(opened->document, 1);
    EXPECT_EQ(CentreRgb(&first), 0x0000FFu);
    EXPECT_EQ(CentreRgb(&second), 0x0000FFu);
    EXPECT_EQ(Decodes(opened->document, first), c.decodes);
  }
}

}  // namespace

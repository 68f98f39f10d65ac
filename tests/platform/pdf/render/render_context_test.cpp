// Render contexts: layers as views, copies that let objects be removed
// without touching the page (forms included), and the page render cache.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using parser_test::Stream;


uint32_t Rgb(const CPdfiumBitmap& bitmap, int x, int y) { return bitmap.GetPixelARGB(x, y) & 0xFFFFFF; }

std::unique_ptr<CPdfiumBitmap> Draw(CPdfiumRenderContext* context, int width, int height) {
  auto bitmap = CPdfiumBitmap::Create(width, height, 0x020);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  EXPECT_TRUE(device.AttachBitmap(bitmap.get()));
  context->Render(&device, nullptr);
  device.EndRendering();
  return bitmap;
}

TEST(RenderContextTest, CopiedLayersLoseObjectsWhileThePageKeepsThem) {
  // A red square on the page and a blue one inside a form.
  auto opened = rendertest::OpenBytes(parser_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 20] /Resources << /XObject << /X 5 0 R >> >> "
      "/Contents 4 0 R >>",
      Stream("", "1 0 0 rg 0 0 20 20 re f /X Do"),
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 40 20]", "0 0 1 rg 20 0 20 20 re f"),
  }).bytes);
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  ASSERT_EQ(page.GetCount(), 2u);
  CPdfiumRenderContext context(&page);
  context.AppendLayer(&page, page.DisplayMatrix(40, 20));
  EXPECT_EQ(context.GetLayerCount(), 1u);
  EXPECT_EQ(context.GetLayer(0)->objectHolder, &page);
  EXPECT_EQ(context.GetLayer(1), nullptr);

  CPdfiumPageObjects* copy = context.ReplaceLayerHolder(0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &page);
  EXPECT_EQ(context.GetLayer(0)->objectHolder, copy);
  // Take the red square out of the copy and the blue one out of the copy's form.
  CPdfiumPageObject* red = CPdfiumPageObjects::GetObjectAt(copy->GetHeadPosition());
  EXPECT_EQ(red, CPdfiumPageObjects::GetObjectAt(page.GetHeadPosition()));  // the same object, listed twice
  copy->Remove(copy->GetHeadPosition());
  CPdfiumPageObject* formObject = CPdfiumPageObjects::GetObjectAt(copy->GetHeadPosition());
  ASSERT_TRUE(formObject && formObject->AsForm());
  CPdfiumForm* copiedForm = formObject->AsForm()->GetForm();
  // The copies read as parsed, as their sources are.
  EXPECT_TRUE(copy->IsParsed());
  EXPECT_TRUE(copiedForm->IsParsed());
  copiedForm->Remove(copiedForm->GetHeadPosition());

  auto bitmap = Draw(&context, 40, 20);
  EXPECT_EQ(Rgb(*bitmap, 10, 10), 0xFFFFFFu);
  EXPECT_EQ(Rgb(*bitmap, 30, 10), 0xFFFFFFu);
  // The page still holds and draws both.
  EXPECT_EQ(page.GetCount(), 2u);
  const CPdfiumPageObject* pageForm = CPdfiumPageObjects::GetObjectAt(page.GetTailPosition());
  EXPECT_EQ(pageForm->AsForm()->GetForm()->GetCount(), 1u);
  CPdfiumRenderContext fresh(&page);
  fresh.AppendLayer(&page, page.DisplayMatrix(40, 20));
  auto full = Draw(&fresh, 40, 20);
  EXPECT_EQ(Rgb(*full, 10, 10), 0xFF0000u);
  EXPECT_EQ(Rgb(*full, 30, 10), 0x0000FFu);

  context.GetKeepList().push_back(red);
  EXPECT_EQ(context.GetKeepList().size(), 1u);
  context.ClearLayers();
  EXPECT_EQ(context.GetLayerCount(), 0u);
}

TEST(RenderContextTest, PageRenderCacheKeepsDecodedImagesUntilTrimmed) {
  auto opened = rendertest::OpenFile(vantrel::testing::CorpusPath("rl-images.pdf"));
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  CPdfiumPageRenderCache* cache = CPdfiumPageRenderCache::Get(opened->document, page.GetDict());
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache, CPdfiumPageRenderCache::Get(opened->document, page.GetDict()));
  cache->ClearAll();
  EXPECT_EQ(cache->GetCacheSize(), 0u);
  {
    CPdfiumRenderContext context(&page);
    EXPECT_EQ(context.GetRenderCache(), cache);
    context.AppendLayer(&page, page.DisplayMatrix(100, 100));
    Draw(&context, 100, 100);
  }
  const size_t filled = cache->GetCacheSize();
  EXPECT_GT(filled, 320u * 200u * 3u);  // at least the largest image
  cache->CacheOptimization(filled);
  EXPECT_EQ(cache->GetCacheSize(), filled);
  cache->CacheOptimization(filled - 1);
  EXPECT_LT(cache->GetCacheSize(), filled);
  cache->CacheOptimization(0);
  EXPECT_EQ(cache->GetCacheSize(), 0u);
  // A context for a document alone has a cache of its own.
  CPdfiumRenderContext alone(opened->document);
  EXPECT_NE(alone.GetRenderCache(), nullptr);
  EXPECT_NE(alone.GetRenderCache(), cache);
  EXPECT_EQ(alone.GetPage(), nullptr);
  EXPECT_EQ(CPdfiumPageRenderCache::Get(nullptr, page.GetDict()), nullptr);
}

}  // namespace

// Glyph masks shared by the copies of one file loaded from one seed: a
// copy drawing what another copy rasterised draws the very pixels of a
// document that shares nothing, at other sizes too, and takes the masks
// from the store instead of rasterising them again; documents without a
// seed share nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/render/pdfium_glyph_cache.h"
#include "platform/pdf/render/pdfium_shared_glyphs.h"
#include "platform/pdf/render/render_limits.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/platform/pdf/parser/seeded_copy.h"
#include "tests/support/test_paths.h"

namespace {

using pdftest::LoadSeededCopy;

// The seed of an opened file for its copies: its walked pages; null when
// they cannot be walked.
std::shared_ptr<const CPdfiumOpenSeed> SeedOf(const rendertest::OpenedDocument& opened) {
  std::vector<uint32_t> pages;
  if (!opened.document->GetWalkedPageNumbers(&pages)) return nullptr;
  return opened.parser->MakeSeed(std::move(pages));
}

// The page's pixels at `dpi`, bytes of every row.
std::vector<uint8_t> Pixels(CPdfiumDocument* doc, int index, double dpi) {
  rendertest::ParsedPage page(doc, index);
  int width = 0, height = 0;
  rendertest::PagePixelSize(page, dpi, &width, &height);
  std::unique_ptr<CPdfiumBitmap> bitmap = rendertest::RenderPage(&page, width, height);
  if (!bitmap) return {};
  std::vector<uint8_t> bytes;
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    const uint8_t* row = bitmap->GetScanline(y);
    bytes.insert(bytes.end(), row, row + static_cast<size_t>(bitmap->GetWidth()) * 4);
  }
  return bytes;
}

TEST(SharedGlyphs, SeededCopiesDrawAsAnUnsharedDocument) {
  const std::string path = vantrel::testing::CorpusPath("real/luatex.pdf");
  auto plain = rendertest::OpenFile(path);
  ASSERT_NE(plain->document, nullptr);
  std::shared_ptr<const CPdfiumOpenSeed> seed = SeedOf(*plain);
  ASSERT_NE(seed, nullptr);
  std::unique_ptr<pdftest::SeededCopy> first = LoadSeededCopy(path, seed);
  std::unique_ptr<pdftest::SeededCopy> second = LoadSeededCopy(path, seed);
  ASSERT_NE(first->doc, nullptr);
  ASSERT_NE(second->doc, nullptr);

  // The first copy fills the store with pages 1 and 2 at 96 dpi.
  for (int index : {0, 1}) ASSERT_EQ(Pixels(first->doc, index, 96), Pixels(plain->document, index, 96));
  const std::shared_ptr<CPdfiumSharedGlyphs>& store = CPdfiumGlyphCache::ForDocument(first->doc)->GetShared();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(CPdfiumGlyphCache::ForDocument(second->doc)->GetShared(), store);
  EXPECT_EQ(CPdfiumGlyphCache::ForDocument(plain->document)->GetShared(), nullptr);
  const size_t filled = store->GetSize();
  ASSERT_GT(filled, 0u);

  // The second copy draws the same pages from the store, rasterising
  // nothing new, and other sizes and pages with masks of their own.
  for (int index : {1, 0}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(Pixels(second->doc, index, 96), Pixels(plain->document, index, 96));
  }
  EXPECT_EQ(store->GetSize(), filled);
  for (double dpi : {72.0, 97.0, 150.0}) {
    SCOPED_TRACE(dpi);
    EXPECT_EQ(Pixels(second->doc, 0, dpi), Pixels(plain->document, 0, dpi));
  }
  EXPECT_EQ(Pixels(second->doc, 5, 96), Pixels(plain->document, 5, 96));
  EXPECT_GT(store->GetSize(), filled);
}

// Four copies on four threads at once, each drawing the pages in another
// order, draw what the unshared document draws.
TEST(SharedGlyphs, CopiesOnSeveralThreadsDrawAsAnUnsharedDocument) {
  const std::string path = vantrel::testing::CorpusPath("real/luatex.pdf");
  auto plain = rendertest::OpenFile(path);
  ASSERT_NE(plain->document, nullptr);
  std::shared_ptr<const CPdfiumOpenSeed> seed = SeedOf(*plain);
  ASSERT_NE(seed, nullptr);
  const std::vector<int> order = {0, 1, 2, 3, 4, 5};
  std::vector<std::vector<uint8_t>> expected;
  for (int index : order) expected.push_back(Pixels(plain->document, index, 96));
  std::vector<std::unique_ptr<pdftest::SeededCopy>> copies;
  for (int i = 0; i < 4; ++i) {
    copies.push_back(LoadSeededCopy(path, seed));
    ASSERT_NE(copies.back()->doc, nullptr);
  }
  std::vector<std::vector<std::vector<uint8_t>>> drawn(copies.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < copies.size(); ++i) {
    threads.emplace_back([&, i] {
      drawn[i].resize(order.size());
      for (size_t k = 0; k < order.size(); ++k) {
        const size_t at = (k + i * 2) % order.size();
        drawn[i][at] = Pixels(copies[i]->doc, order[at], 96);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < copies.size(); ++i) {
    for (size_t k = 0; k < order.size(); ++k) {
      SCOPED_TRACE("copy " + std::to_string(i) + " page " + std::to_string(order[k] + 1));
      EXPECT_TRUE(drawn[i][k] == expected[k]);
    }
  }
}

// Threads keeping glyphs at once, more than the store takes, some keys on
// several threads: the store stays within its bound, every byte it counts
// belongs to a glyph it finds, and a glyph is found only under its font's
// name.
TEST(SharedGlyphs, KeepsOnSeveralThreadsStayWithinTheBound) {
  CPdfiumSharedGlyphs store;
  const size_t each = CPdfiumSharedGlyphs::MaskBytes(nullptr);
  const uint32_t perThread = static_cast<uint32_t>(pdfium_render_limits::kMaxSharedGlyphBytes / each / 2);
  const CPdfiumByteString name("F1");
  auto key = [](uint32_t code) {
    CPdfiumSharedGlyphs::Key k;
    k.font = 7;
    k.code = code;
    k.a = k.d = 1.5f;
    return k;
  };
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < 4; ++t) {
    // Threads 0 and 1 keep the same glyphs.
    const uint32_t first = (t == 1 ? 0 : t) * perThread;
    threads.emplace_back([&, first] {
      for (uint32_t code = first; code < first + perThread; ++code) store.Keep(key(code), name, {nullptr, 1, 2});
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_LE(store.GetSize(), pdfium_render_limits::kMaxSharedGlyphBytes);
  EXPECT_GT(store.GetSize() + each, pdfium_render_limits::kMaxSharedGlyphBytes);
  size_t found = 0;
  for (uint32_t code = 0; code < 4 * perThread; ++code) {
    CPdfiumSharedGlyphs::Mask mask;
    if (!store.Find(key(code), name, &mask)) continue;
    ++found;
    EXPECT_EQ(mask.left, 1);
    EXPECT_EQ(mask.top, 2);
  }
  EXPECT_EQ(found * each, store.GetSize());
  CPdfiumSharedGlyphs::Mask mask;
  EXPECT_FALSE(store.Find(key(0), CPdfiumByteString("F2"), &mask));
}

}  // namespace

// Pages drawn on several threads at once, each thread with a document of
// its own over the same file, as a conversion's lanes draw them: the same
// fonts (embedded, standard and substitutes), shadings, clips and images
// are drawn side by side. Every thread's pixels must be those of one
// thread; the ThreadSanitizer step runs this test too.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr int kThreads = 4;
constexpr double kDpi = 40;

// The bytes of every page from `first` to `last` (0-based), taken in turn
// from page `start` on, each entry at its own page's place.
std::vector<std::vector<uint8_t>> RenderPages(const std::string& path, int first, int last, int start) {
  std::vector<std::vector<uint8_t>> pages(last - first + 1);
  auto opened = rendertest::OpenFile(path);
  if (!opened->document) return pages;
  const int count = last - first + 1;
  for (int i = 0; i < count; ++i) {
    const int index = first + (start + i) % count;
    rendertest::ParsedPage page(opened->document, index);
    int width = 0, height = 0;
    rendertest::PagePixelSize(page, kDpi, &width, &height);
    auto bitmap = rendertest::RenderPage(&page, width, height);
    if (!bitmap) continue;
    const uint8_t* bytes = bitmap->GetBuffer();
    pages[index - first].assign(bytes, bytes + bitmap->GetBufferSize());
  }
  return pages;
}

struct Range {
  const char* file;
  int first;  // 0-based, inclusive
  int last;
};

TEST(RenderThreadsTest, PagesDrawnOnSeveralThreadsAtOnceAreThoseOfOneThread) {
  // Slides with shadings, clips and Type 1 fonts; standard fonts that are
  // not embedded; substitutes and the CJK fallback face; images.
  const Range ranges[] = {
      {"real/tug2003-slides.pdf", 0, 7}, {"rl-text-lists.pdf", 0, 0}, {"rl-cjk.pdf", 0, 0},
      {"rl-images.pdf", 0, 0},           {"rl-graphics.pdf", 0, 0},   {"lo-report.pdf", 0, 1},
  };
  for (const Range& range : ranges) {
    SCOPED_TRACE(range.file);
    const std::string path = vantrel::testing::CorpusPath(range.file);
    const auto alone = RenderPages(path, range.first, range.last, 0);
    for (const auto& page : alone) ASSERT_FALSE(page.empty());

    std::vector<std::vector<std::vector<uint8_t>>> together(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] { together[t] = RenderPages(path, range.first, range.last, t); });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      for (size_t p = 0; p < alone.size(); ++p) {
        EXPECT_TRUE(together[t][p] == alone[p]) << "thread " << t << ", page " << range.first + p + 1;
      }
    }
  }
}

}  // namespace

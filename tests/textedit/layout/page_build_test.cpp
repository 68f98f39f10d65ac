// The page build on corpus pages and small made pages.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "tests/textedit/layout/page_build_fixture.h"

namespace textedit {
namespace {

using textedit_test::BuildCorpusPage;

// A manual aid that prints block bounds and paragraph values of one page. It is skipped unless
// TE_FILE names a corpus file; TE_PAGE picks the page, 0 if unset.
TEST(PageBuildDump, Dump) {
  const char* file = std::getenv("TE_FILE");
  if (!file) GTEST_SKIP();
  // The %ls conversion below depends on the locale, and in the default "C" locale text outside
  // ASCII could not be printed.
  std::setlocale(LC_ALL, "C.UTF-8");
  const char* p = std::getenv("TE_PAGE");
  auto built = BuildCorpusPage(file, p ? std::atoi(p) : 0);
  ASSERT_TRUE(built.model);
  for (const auto& direction : built.model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      std::printf("BLOCK %.1f %.1f %.1f %.1f\n", block->bounds.left, block->bounds.right, block->bounds.bottom,
                  block->bounds.top);
      for (const auto& paragraph : block->paragraphs) {
        std::printf("  P kind=%u fi=%.1f li=%.1f ri=%.1f sb=%.1f: %ls\n", paragraph->GetLayoutKind(),
                    paragraph->firstLineIndent, paragraph->leftIndent, paragraph->rightIndent, paragraph->spaceBefore,
                    textedit_test::ParagraphText(*paragraph).c_str());
      }
    }
  }
}

}  // namespace
}  // namespace textedit

namespace textedit {
namespace {
TEST(PageBuildDump, Paragraphs) {
  const char* file = std::getenv("TE_PARA");
  if (!file) GTEST_SKIP();
  std::setlocale(LC_ALL, "C.UTF-8");
  for (int page = 0;; ++page) {
    auto built = textedit_test::BuildCorpusPage(file, page);
    // There is no page count to ask: the loop ends at the first page that cannot be loaded, for
    // which the fixture returns no model.
    if (!built.model) break;
    for (const auto& text : textedit_test::ModelParagraphs(*built.model)) {
      // One paragraph per output line, after its page number and a tab. Line breaks inside the
      // text were already turned into spaces by NormalizeSpaces.
      std::printf("%d\t%s\n", page, CPdfiumWideString(text).ToUTF8().c_str());
    }
  }
}

TEST(PageBuildDump, Segments) {
  const char* file = std::getenv("TE_SEG");
  if (!file) GTEST_SKIP();
  std::setlocale(LC_ALL, "C.UTF-8");
  auto built = textedit_test::BuildCorpusPage(file, 0);
  for (const auto& direction : built.model->GetDirections())
    for (const auto& block : direction->blocks)
      for (const auto& paragraph : block->paragraphs)
        for (const auto& line : paragraph->lines) {
          std::wstring t = textedit_test::LineText(*line);
          // Narrows the output to lines that contain this word, so the underline and
          // strike-through values of a chosen sample can be read.
          if (t.find(L"struck") == std::wstring::npos) continue;
          for (const auto& item : line->items)
            for (const auto& s : item->Segments()) {
              CPdfiumWideString w;
              GetEntryText(s.entry, &w, s.first, s.last);
              std::printf("[%s] rise=%.3f shift=%.3f u=%d/%.2f/%.2f s=%d/%.2f/%.2f\n", w.ToUTF8().c_str(), s.rise,
                          s.shift, s.underline.kind, s.underline.width, s.underline.offset, s.strikeThrough.kind,
                          s.strikeThrough.width, s.strikeThrough.offset);
            }
          // Printed once for each matching line, so a block with two such lines shows its count
          // twice.
          std::printf("patterns %zu\n", block->linePatterns.size());
        }
}
}  // namespace
}  // namespace textedit

// The page build on corpus pages and small made pages.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "tests/textedit/layout/page_build_fixture.h"

namespace textedit {
namespace {

using textedit_test::BuildCorpusPage;

TEST(PageBuildDump, Dump) {
  const char* file = std::getenv("TE_FILE");
  if (!file) GTEST_SKIP();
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

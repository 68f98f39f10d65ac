// A page built for editing, regenerated and saved at once, renders and
// reads as the original; so does lo-report's first page after its space
// items became space text.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "pdf/model/content/page_content_generator.h"
#include "tests/support/oracle.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/engine/space_text.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

std::string Corpus(const std::string& name) { return "/work/shared/corpus/" + name; }

class BuiltPageSaved : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltPageSaved, RendersAndReadsAsTheOriginal) {
  const std::string file = GetParam();
  auto built = textedit_test::BuildCorpusPage(file, 0);
  ASSERT_TRUE(built.model);
  CPdfiumPage* platform = built.loaded->Platform();
  ASSERT_TRUE(CPageContentGenerator(platform, false).GenerateContent()) << file;
  built.model.reset();
  const std::string saved = textedit_test::SaveToScratch(built.loaded->document.get(), "built-" + file);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(textedit_test::CompareSavedPage(Corpus(file), saved, 0), "") << file;
}

INSTANTIATE_TEST_SUITE_P(Corpus, BuiltPageSaved,
                         ::testing::Values("rl-text-lists.pdf", "lo-report.pdf", "tex-article.pdf", "lo-cjk.pdf"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

// pdftotext's text of one page with runs of spaces made single.
std::string PlainText(const std::string& path) {
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

TEST(SpaceText, LoReportWithSpaceTextRendersAndReadsAsTheOriginal) {
  auto built = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(built.model);
  CPdfiumPage* platform = built.loaded->Platform();
  const size_t objectsBefore = platform->GetCount();
  // LibreOffice writes its spaces as text and ends every line with a space
  // item, so the page needs no space text.
  CUndoGroup group;
  for (const auto& direction : built.model->GetDirections())
    for (const auto& block : direction->blocks)
      for (const auto& paragraph : block->paragraphs)
        for (const auto& line : paragraph->lines) MaterializeSpaceItems(line.get(), &group);
  ASSERT_TRUE(CPageContentGenerator(platform, false).GenerateContent());
  const std::string saved = textedit_test::SaveToScratch(built.loaded->document.get(), "spaced-lo-report.pdf");
  ASSERT_FALSE(saved.empty());
  const auto before = vantrel::testing::PdftoppmPage(Corpus("lo-report.pdf"), 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(saved, 1, 72);
  ASSERT_EQ(before.width, after.width);
  const auto verdict = vantrel::testing::JudgeRender(after, before);
  EXPECT_TRUE(verdict.MatchesPixels() && verdict.KeepsInk());
  // The same words, one space between them.
  const auto words = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  EXPECT_EQ(words(PlainText(saved)), words(PlainText(Corpus("lo-report.pdf"))));
  const std::string text = PlainText(saved);
  EXPECT_EQ(text.find("  "), std::string::npos);

  // Undone, the page holds its objects as before.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(platform->GetCount(), objectsBefore);
}

}  // namespace
}  // namespace textedit

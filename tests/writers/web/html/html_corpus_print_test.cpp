// Corpus files converted to HTML through the example host and printed by
// Chromium, as a user prints the viewer's pages.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

struct WordBox {
  std::string text;
  double left = 0, bottom = 0;
};

// The words of page 1 of `pdf` with their left and lower edges (y down).
std::vector<WordBox> WordBoxes(const std::string& pdf) {
  const std::string out = RunToolUncached({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}).output;
  static const std::regex word(R"re(<word xMin="([-\d.]+)" yMin="[-\d.]+" xMax="[-\d.]+" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<WordBox> words;
  for (std::sregex_iterator it(out.begin(), out.end(), word), end; it != end; ++it)
    words.push_back({(*it)[3].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str())});
  return words;
}

// How far the footnote's mark stands above the footnote's first word: the
// lower edge of the "A" before "footnote" less that of the "1" just left of
// it (the reading order of the print may put the mark elsewhere); NaN when
// either is missing.
double FootnoteMarkRaise(const std::vector<WordBox>& words) {
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i].text != "A" || words[i + 1].text != "footnote") continue;
    for (const WordBox& mark : words) {
      if (mark.text == "1" && mark.left < words[i].left && mark.left > words[i].left - 10 &&
          std::fabs(mark.bottom - words[i].bottom) < 6)
        return words[i].bottom - mark.bottom;
    }
  }
  return NAN;
}

// The article's footnote opens with its raised mark: printed, the mark
// stands above the footnote's line as on the source page, not on it.
TEST(HtmlCorpusPrint, AFootnoteKeepsItsRaisedMark) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string folder = ScratchDir() + "/tex-article.html";
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                    CorpusPath("tex-article.pdf"), folder, "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ScratchDir() + "/tex-article.print.pdf";
  ToolResult print = RunToolUncached(
      {"timeout", "120", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=5000",
       "--no-pdf-header-footer", "--print-to-pdf=" + printed, "file://" + folder + "/index.html"});
  ASSERT_EQ(print.exitCode, 0);
  const double source = FootnoteMarkRaise(WordBoxes(CorpusPath("tex-article.pdf")));
  ASSERT_GT(source, 2.5);
  // Footnote lines: the mark 2.8 points up at 6 points, the text at 8
  // points; Chromium's fonts sit a little differently from TeX's.
  EXPECT_GT(FootnoteMarkRaise(WordBoxes(printed)), 1.5);
}

}  // namespace

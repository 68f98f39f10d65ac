// A page range of a corpus file converted to text by the example host:
// each page is headed with its page number in the source document, and
// the text under each heading holds the words pdftotext reads on that
// page.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

// The share of `want`'s words (white-space separated) found in `got`,
// each found word used once.
double WordRecall(const std::string& want, const std::string& got) {
  std::map<std::string, int> pool;
  std::istringstream have(got);
  for (std::string word; have >> word;) ++pool[word];
  std::istringstream items(want);
  int total = 0, found = 0;
  for (std::string word; items >> word; ++total)
    if (pool[word] > 0) --pool[word], ++found;
  return total ? static_cast<double>(found) / total : 1.0;
}

TEST(TextCorpus, APageRangeIsHeadedWithTheSourcePageNumbers) {
  const std::string source = CorpusPath("gs-manpage.pdf");
  const std::string output = FreshScratchFolder("text-page-range") + "/range.txt";
  ToolResult converted = RunToolUncached({"sh", "-c", "\"$1\" convert \"$2\" \"$3\" --pages 3-4 2>&1", "sh",
                                          BinaryDir() + "/bin/vantrel", source, output});
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  const std::vector<uint8_t> bytes = ReadFileBytes(output);
  const std::string text(bytes.begin(), bytes.end());

  const std::string dashes(53, '-');
  const std::string third = dashes + " Page 3 " + dashes + "\r\n";
  const std::string fourth = "\f\r\n" + dashes + " Page 4 " + dashes + "\r\n";
  ASSERT_EQ(text.rfind("\xEF\xBB\xBF" + third, 0), 0u) << text.substr(0, 200);
  const size_t split = text.find(fourth);
  ASSERT_NE(split, std::string::npos) << "no heading for page 4";
  EXPECT_EQ(text.find(" Page ", split + fourth.size()), std::string::npos) << "two pages, two headings";
  EXPECT_EQ(text.find(" Page 1 "), std::string::npos);

  const std::string pages[2] = {text.substr(third.size() + 3, split - third.size() - 3),
                                text.substr(split + fourth.size())};
  for (int page = 3; page <= 4; ++page) {
    const std::string want =
        RunTool({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), source, "-"}).output;
    EXPECT_GE(WordRecall(want, pages[page - 3]), 0.97) << "page " << page;
  }
}

}  // namespace

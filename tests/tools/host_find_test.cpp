// `vantrel find` against pdftotext's word boxes: every rectangle it prints
// lies in a word box of the same page holding the searched text, and the
// matches count as many as pdftotext's words; case, whole words, phrases
// across lines, and the inputs it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

struct Box {
  int page;
  double left, bottom, right, top;  // PDF space: y up from the page's bottom
  std::string word;
};

// The words pdftotext -bbox finds, with their boxes turned into PDF space.
std::vector<Box> PdftotextWords(const std::string& pdf) {
  const std::string html = vantrel::testing::RunTool({"pdftotext", "-bbox", pdf, "-"}).output;
  std::vector<Box> boxes;
  const std::regex page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::istringstream lines(html);
  std::string line;
  int pageNumber = 0;
  double height = 0;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, page)) {
      ++pageNumber;
      height = std::stod(m[2]);
    } else if (std::regex_search(line, m, word)) {
      boxes.push_back({pageNumber, std::stod(m[1]), height - std::stod(m[4]), std::stod(m[3]), height - std::stod(m[2]),
                       m[5]});
    }
  }
  return boxes;
}

struct Match {
  int page;
  std::vector<Box> rects;
  std::string text;
};

// Parses "page N: l b r t; l b r t \"text\"" lines.
std::vector<Match> ParseMatches(const std::string& output) {
  std::vector<Match> matches;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    Match match;
    int used = 0;
    if (std::sscanf(line.c_str(), "page %d: %n", &match.page, &used) != 1) continue;
    const size_t quote = line.find('"');
    std::istringstream numbers(line.substr(used, quote - used));
    std::string part;
    while (std::getline(numbers, part, ';')) {
      Box box{match.page, 0, 0, 0, 0, ""};
      if (std::sscanf(part.c_str(), "%lf %lf %lf %lf", &box.left, &box.bottom, &box.right, &box.top) == 4)
        match.rects.push_back(box);
    }
    if (quote != std::string::npos) match.text = line.substr(quote + 1, line.size() - quote - 2);
    matches.push_back(match);
  }
  return matches;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Whether `rect` lies inside a word box of its page whose word holds
// `wanted` (case-insensitive unless `matchCase`), within `slack` points.
bool InsideWordBox(const Box& rect, const std::vector<Box>& words, const std::string& wanted, bool matchCase) {
  constexpr double slack = 1.0;
  for (const Box& w : words) {
    if (w.page != rect.page) continue;
    const bool holds = matchCase ? w.word.find(wanted) != std::string::npos
                                 : Lower(w.word).find(Lower(wanted)) != std::string::npos;
    if (holds && rect.left >= w.left - slack && rect.right <= w.right + slack && rect.bottom >= w.bottom - slack &&
        rect.top <= w.top + slack)
      return true;
  }
  return false;
}

size_t WordsHolding(const std::vector<Box>& words, const std::string& wanted, bool matchCase) {
  return std::count_if(words.begin(), words.end(), [&](const Box& w) {
    return matchCase ? w.word.find(wanted) != std::string::npos
                     : Lower(w.word).find(Lower(wanted)) != std::string::npos;
  });
}

TEST(HostFind, EveryRectangleLiesInAPdftotextWordBox) {
  const std::string pdf = CorpusPath("lo-report.pdf");
  const std::vector<Box> words = PdftotextWords(pdf);
  ASSERT_FALSE(words.empty());
  struct Case {
    const char* text;
    bool matchCase;
  } cases[] = {{"revenue", false}, {"revenue", true}, {"Revenue", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.matchCase ? " --match-case" : ""));
    std::vector<std::string> argv = {HostTool(), "find", pdf, c.text};
    if (c.matchCase) argv.push_back("--match-case");
    auto ours = RunProgram(argv);
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    const std::vector<Match> matches = ParseMatches(ours.standardOutput);
    EXPECT_EQ(matches.size(), WordsHolding(words, c.text, c.matchCase));
    for (const Match& match : matches) {
      ASSERT_EQ(match.rects.size(), 1u);
      EXPECT_TRUE(InsideWordBox(match.rects[0], words, c.text, c.matchCase))
          << "page " << match.page << " " << match.rects[0].left << " " << match.rects[0].bottom;
      EXPECT_NE(Lower(match.text).find("revenue"), std::string::npos) << match.text;
    }
  }
}

TEST(HostFind, WholeWordsAndPhrasesAcrossLines) {
  const std::string pdf = CorpusPath("lo-report.pdf");
  // "reven" is inside words only.
  auto part = RunProgram({HostTool(), "find", pdf, "reven", "--whole-word"});
  ASSERT_EQ(part.exitCode, 0) << part.output;
  EXPECT_EQ(part.standardOutput, "");
  EXPECT_FALSE(RunProgram({HostTool(), "find", pdf, "reven"}).standardOutput.empty());
  // pdftotext ends one line with "project revenue." and starts the next with
  // "Service": the phrase is found with a rectangle on each line.
  auto phrase = RunProgram({HostTool(), "find", pdf, "project revenue.   Service", "--match-case"});
  ASSERT_EQ(phrase.exitCode, 0) << phrase.output;
  const std::vector<Match> matches = ParseMatches(phrase.standardOutput);
  ASSERT_EQ(matches.size(), 1u) << phrase.standardOutput;
  ASSERT_EQ(matches[0].rects.size(), 2u);
  EXPECT_GT(matches[0].rects[0].bottom, matches[0].rects[1].top);
  EXPECT_EQ(matches[0].text, "project revenue. Service");
}

TEST(HostFind, WholeWordCountsEqualPdftotext) {
  const std::string pdf = CorpusPath("tex-article.pdf");
  auto ours = RunProgram({HostTool(), "find", pdf, "the", "--whole-word"});
  ASSERT_EQ(ours.exitCode, 0) << ours.output;
  const std::string text = vantrel::testing::RunTool({"pdftotext", pdf, "-"}).output;
  const std::regex the("\\b[Tt][Hh][Ee]\\b");
  const auto theirs = std::distance(std::sregex_iterator(text.begin(), text.end(), the), std::sregex_iterator());
  ASSERT_GT(theirs, 0);
  EXPECT_EQ(static_cast<long>(ParseMatches(ours.standardOutput).size()), theirs);
}

// Matches of a text, case kept, count as often as the text occurs in
// pdftotext's output, Latin and Chinese.
TEST(HostFind, MatchCountsEqualPdftotext) {
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {{"gs-manpage.pdf", "the"}, {"gs-manpage.pdf", "and"}, {"tex-article.pdf", "the"},
               {"lo-cjk.pdf", "\xe5\xad\xa3\xe5\xba\xa6"}, {"lo-cjk.pdf", "\xe6\x94\xb6\xe5\x85\xa5"},
               {"real/luatex.pdf", "TeX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.text);
    auto ours = RunProgram({HostTool(), "find", CorpusPath(c.file), c.text, "--match-case"});
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    const std::string text = vantrel::testing::RunTool({"pdftotext", CorpusPath(c.file), "-"}).output;
    size_t theirs = 0;
    for (size_t at = text.find(c.text); at != std::string::npos; at = text.find(c.text, at + std::strlen(c.text))) ++theirs;
    ASSERT_GT(theirs, 0u);
    EXPECT_EQ(ParseMatches(ours.standardOutput).size(), theirs);
  }
}

TEST(HostFind, DamagedInputAndUsageAreRefused) {
  auto damaged = RunProgram({HostTool(), "find", CorpusPath("dmg-empty.pdf"), "x"});
  EXPECT_EQ(damaged.exitCode, 1);
  auto missing = RunProgram({HostTool(), "find", CorpusPath("lo-report.pdf")});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("find needs INPUT and TEXT"), std::string::npos) << missing.output;
  auto option = RunProgram({HostTool(), "outline", CorpusPath("lo-report.pdf"), "--match-case"});
  EXPECT_EQ(option.exitCode, 2);
  // Blank text finds nothing; a page without text (a scan) is passed over.
  EXPECT_EQ(RunProgram({HostTool(), "find", CorpusPath("lo-report.pdf"), "   "}).standardOutput, "");
  auto scan = RunProgram({HostTool(), "find", CorpusPath("scan-jpeg.pdf"), "a"});
  EXPECT_EQ(scan.exitCode, 0) << scan.output;
}

}  // namespace

// `vantrel bookmarks`: the list mutool show outline gives (titles, levels
// and pages), and a bookmark added after the last top-level one that
// mutool finds with its page, in a file without an outline too; an
// existing output is replaced only with --force and pages past the end are
// refused.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::RunToolUncached;

// One bookmark: its level (from 0), title and page.
struct Mark {
  int level;
  std::string title;
  int page;
  bool operator==(const Mark& other) const {
    return level == other.level && title == other.title && page == other.page;
  }
};

std::ostream& operator<<(std::ostream& out, const Mark& mark) {
  return out << mark.level << " \"" << mark.title << "\" p" << mark.page;
}

// mutool show PATH outline: a mark per line, "|" or "+"/"-", tabs for the
// level, the quoted title and #page=N.
std::vector<Mark> MutoolMarks(const std::string& path) {
  std::istringstream lines(RunToolUncached({"mutool", "show", path, "outline"}).output);
  std::vector<Mark> marks;
  for (std::string line; std::getline(lines, line);) {
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    const size_t page = line.find("#page=");
    if (open == std::string::npos || close <= open || page == std::string::npos) continue;
    marks.push_back({static_cast<int>(open) - 2, line.substr(open + 1, close - open - 1), std::stoi(line.substr(page + 6))});
  }
  return marks;
}

// The host's list: two spaces a level, the title, then [page N, ...].
std::vector<Mark> HostMarks(const std::string& output) {
  std::istringstream lines(output);
  std::vector<Mark> marks;
  for (std::string line; std::getline(lines, line);) {
    const size_t indent = line.find_first_not_of(' ');
    const size_t bracket = line.rfind(" [page ");
    if (indent == std::string::npos || bracket == std::string::npos) continue;
    marks.push_back({static_cast<int>(indent / 2), line.substr(indent, bracket - indent), std::stoi(line.substr(bracket + 7))});
  }
  return marks;
}

TEST(HostBookmarks, ListIsMutoolsOutline) {
  for (const char* name : {"rl-links-outline.pdf", "lo-report.pdf"}) {
    const std::string source = CorpusPath(name);
    const auto run = RunProgram({HostTool(), "bookmarks", source});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Mark> expected = MutoolMarks(source);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(HostMarks(run.standardOutput), expected) << name;
  }
}

TEST(HostBookmarks, AddedBookmarkShowsItsPage) {
  struct Case {
    const char* file;
    const char* title;
    const char* page;
  };
  for (const Case& c : {Case{"rl-links-outline.pdf", "Results", "3"}, Case{"lo-report.pdf", "Résumé", "2"},
                        Case{"rl-tables.pdf", "Tables", "1"}}) {
    const std::string source = CorpusPath(c.file);
    const std::string out = vantrel::testing::ScratchDir() + "/marked.pdf";
    const auto run = RunProgram({HostTool(), "bookmarks", source, "--add", c.title, "--page", c.page, "-o", out, "--force"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<Mark> expected = MutoolMarks(source);
    expected.push_back({0, c.title, std::stoi(c.page)});
    EXPECT_EQ(MutoolMarks(out), expected) << c.file;
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", out}).exitCode, 0);
  }
}

TEST(HostBookmarks, RefusesPagesPastTheEndAndAnExistingOutput) {
  const std::string source = CorpusPath("lo-report.pdf");
  const std::string out = vantrel::testing::ScratchDir() + "/out.pdf";
  vantrel::testing::ExpectUsageErrors({
      {{"bookmarks", source, "--add", "X", "--page", "4", "-o", out}, "--page 4 is past the end: " + source + " has 3 pages"},
      {{"bookmarks", source, "--add", "X", "--page", "0", "-o", out}, "bad --page \"0\""},
      {{"bookmarks", source, "--add", "X", "-o", out}, "--add needs --page N"},
      {{"bookmarks", source, "--add", " ", "--page", "1", "-o", out}, "not blank"},
      {{"bookmarks", source, "--add", "X", "--page", "1"}, "the output is named with -o OUT"},
      {{"bookmarks", source, "--page", "1"}, "go with --add"},
      {{"bookmarks"}, "bookmarks needs one INPUT"},
  });
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(out, "keep", 4));
  const auto refused = RunProgram({HostTool(), "bookmarks", source, "--add", "X", "--page", "1", "-o", out});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_EQ(vantrel::testing::ReadFileBytes(out).size(), 4u);
}

}  // namespace

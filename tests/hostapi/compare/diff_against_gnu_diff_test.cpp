// The exact level's edit script against GNU diff --minimal: the deleted
// and inserted lines (diff's hunks) must be the very same lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "fake_items.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "hostapi/compare/item_sequence_diff.h"

namespace textedit::compare::testing {
namespace {

using Lines = std::vector<std::string>;

// One flag per line of each side, 1 for a line in the edit script and 0 for a line kept.
struct Script {
  std::vector<uint8_t> deleted;
  std::vector<uint8_t> inserted;
};

// Each line gets its newline, the last one included, so diff has no unterminated last line to
// treat as a difference. An empty list gives an empty file. Binary mode keeps the newline a single
// byte on every platform.
void WriteLines(const std::string& path, const Lines& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

// Parses diff's normal output ("3,5c3,4", "7a8", "2d1") into line flags.
Script GnuDiff(const Lines& a, const Lines& b) {
  const std::string folder = vantrel::testing::ScratchDir();
  WriteLines(folder + "/old.txt", a);
  WriteLines(folder + "/new.txt", b);
  // The command names the files and not their contents, so a result remembered by command line
  // could belong to another pair of inputs.
  const auto result = vantrel::testing::RunToolUncached({"diff", "--minimal", folder + "/old.txt", folder + "/new.txt"});
  // diff exits with 0 for equal files and 1 for different ones; higher values mean that it failed.
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << "diff failed";
  Script script{std::vector<uint8_t>(a.size()), std::vector<uint8_t>(b.size())};
  std::istringstream in(result.output);
  std::string line;
  while (std::getline(in, line)) {
    // Only the hunk headers matter. The lines copied from either file, the "---" separator and the
    // note about a missing final newline are skipped.
    if (line.empty() || line[0] == '<' || line[0] == '>' || line[0] == '-' || line[0] == '\\') continue;
    long a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    char op = 0;
    size_t pos = 0;
    // Traced for "3,5c3,4": a1 is 3 and stops at the comma, a2 is 5, pos moves to the letter, then
    // b1 is 3 and b2 is 4. A side without a comma is a single line, so its end starts out equal to
    // its beginning.
    a1 = std::stol(line, &pos);
    a2 = a1;
    if (line[pos] == ',') {
      size_t more = 0;
      a2 = std::stol(line.substr(pos + 1), &more);
      pos += 1 + more;
    }
    op = line[pos++];
    size_t more = 0;
    b1 = std::stol(line.substr(pos), &more);
    b2 = b1;
    pos += more;
    if (pos < line.size() && line[pos] == ',') b2 = std::stol(line.substr(pos + 1));
    // The letter decides which range is real. In "7a8" the 7 only says where the insertion goes,
    // so no old line is flagged; in "2d1" the same holds for the 1. Such a number can be 0, as in
    // "0a1,3", and would index below the vector if it were used. Line numbers count from 1, flags
    // from 0.
    if (op == 'd' || op == 'c')
      for (long k = a1; k <= a2; ++k) script.deleted.at(static_cast<size_t>(k - 1)) = 1;
    if (op == 'a' || op == 'c')
      for (long k = b1; k <= b2; ++k) script.inserted.at(static_cast<size_t>(k - 1)) = 1;
  }
  return script;
}

Script OwnDiff(const Lines& a, const Lines& b) {
  auto state = std::make_shared<CCompareState>();
  CFakeSequence x, y;
  for (const std::string& line : a) x.Add(new CFakeItem(kPdfCompareLine, line, state));
  for (const std::string& line : b) y.Add(new CFakeItem(kPdfCompareLine, line, state));
  // Both vectors start empty and DiffItemFlags has to size them; a wrong length shows up as well,
  // because the rendered strings are compared whole.
  Script script;
  EXPECT_TRUE(DiffItemFlags(x.items.data(), x.items.size(), y.items.data(), y.items.size(), CDiffLevel::kExact,
                            state.get(), &script.deleted, &script.inserted));
  return script;
}

// Renders flags as text such as "..11.", so a failed check shows at a glance which lines differ.
std::string Show(const std::vector<uint8_t>& flags) {
  std::string text;
  for (uint8_t flag : flags) text += flag ? '1' : '.';
  return text;
}

// Compares positions and not just the number of edits. Turning "aaaa" into "aa" deletes two lines
// whichever are chosen, but only the choice made by diff passes, so this also pins how ties are
// broken.
void ExpectSameAsDiff(const Lines& a, const Lines& b, const std::string& label) {
  const Script expected = GnuDiff(a, b);
  const Script actual = OwnDiff(a, b);
  EXPECT_EQ(Show(actual.deleted), Show(expected.deleted)) << label << " (deleted lines of the old side)";
  EXPECT_EQ(Show(actual.inserted), Show(expected.inserted)) << label << " (inserted lines of the new side)";
}

// Makes each character a line of its own, which lets the case table write sequences as short
// words.
Lines Chars(const std::string& text) {
  Lines lines;
  for (char c : text) lines.emplace_back(1, c);
  return lines;
}

TEST(DiffAgainstGnuDiff, CaseTable) {
  struct Case {
    const char* old;
    const char* now;
  };
  // Prefixes and suffixes only, runs that slide along repeated items, runs
  // that the search splits, and sequences with nothing in common.
  const Case cases[] = {
      {"", "abc"},          {"abc", ""},           {"abc", "abc"},       {"abcabba", "cbabac"},
      {"aaaa", "aa"},       {"abab", "baba"},      {"xaaay", "xaay"},    {"abcd", "acbd"},
      {"abcdef", "uvwxyz"}, {"aabbaabb", "abab"},  {"abxab", "abab"},    {"a", "b"},
      {"abcxyzabc", "abc"}, {"aaabbb", "bbbaaa"},  {"abccba", "abcba"},  {"xyxyxy", "yxyxyx"},
      // A deleted run that could slide into the common suffix stays before it.
      {"acacbbbcbc", "aacacbbc"},
  };
  for (const Case& c : cases) ExpectSameAsDiff(Chars(c.old), Chars(c.now), std::string(c.old) + " / " + c.now);
}

TEST(DiffAgainstGnuDiff, SeededRandomSequences) {
  // A fixed seed repeats the same rounds on each run. The distributions may map the generator's
  // numbers differently in another standard library, so the label carries the full sequences.
  std::mt19937 random(62);
  for (int round = 0; round < 300; ++round) {
    // Small alphabets give many repeated items, so runs can slide and ties
    // between equally short scripts are common.
    const int alphabet = 2 + round % 6;
    std::uniform_int_distribution<int> letter(0, alphabet - 1);
    std::uniform_int_distribution<int> length(0, 40);
    Lines a, b;
    for (int k = length(random); k > 0; --k) a.emplace_back(1, static_cast<char>('a' + letter(random)));
    // Half of the rounds edit a copy, half draw a fresh sequence.
    if (round % 2 == 0) {
      b = a;
      std::uniform_int_distribution<int> edits(1, 6);
      for (int e = edits(random); e > 0; --e) {
        // The range includes the end, so an insertion can append. At the end there is nothing to
        // erase, so that draw becomes an insertion, which also covers an empty b.
        std::uniform_int_distribution<size_t> at(0, b.size());
        const size_t place = at(random);
        if (random() % 2 == 0 && place < b.size())
          b.erase(b.begin() + static_cast<std::ptrdiff_t>(place));
        else
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(place), std::string(1, static_cast<char>('a' + letter(random))));
      }
    } else {
      for (int k = length(random); k > 0; --k) b.emplace_back(1, static_cast<char>('a' + letter(random)));
    }
    std::string text = "round " + std::to_string(round) + ": ";
    for (const std::string& item : a) text += item;
    text += " / ";
    for (const std::string& item : b) text += item;
    ExpectSameAsDiff(a, b, text);
  }
}

// The final "-" sends the extracted text to standard output. getline removes the newlines, and
// WriteLines puts them back.
Lines CorpusLines(const std::string& name) {
  const auto result = vantrel::testing::RunTool({"pdftotext", "-layout", vantrel::testing::CorpusPath(name), "-"});
  Lines lines;
  std::istringstream in(result.output);
  std::string line;
  while (std::getline(in, line)) {
    // Form feeds end pages; diff sees them as part of the next line.
    lines.push_back(line);
  }
  return lines;
}

TEST(DiffAgainstGnuDiff, CorpusLineTexts) {
  const Lines report = CorpusLines("lo-report.pdf");
  const Lines lists = CorpusLines("rl-text-lists.pdf");
  const Lines columns = CorpusLines("rl-two-columns.pdf");
  // An extraction that produced nothing would make the comparisons below trivial, so the test
  // stops here instead.
  ASSERT_GT(report.size(), 20u);
  ASSERT_GT(lists.size(), 20u);
  // Two unrelated documents, and edited copies of each.
  ExpectSameAsDiff(report, lists, "lo-report / rl-text-lists");
  ExpectSameAsDiff(lists, columns, "rl-text-lists / rl-two-columns");
  std::mt19937 random(7);
  for (const Lines* source : {&report, &lists, &columns}) {
    for (int round = 0; round < 4; ++round) {
      // Each round starts again from the unedited text and applies 3 to 6 edits. The generator
      // runs on between rounds, so they do not repeat one another.
      Lines edited = *source;
      for (int e = 0; e < 3 + round; ++e) {
        std::uniform_int_distribution<size_t> at(0, edited.size() - 1);
        const size_t place = at(random);
        switch (random() % 3) {
          case 0: edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(place)); break;
          case 1: edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(place), (*source)[at(random)]); break;
          default: edited[place] += " changed"; break;
        }
      }
      ExpectSameAsDiff(*source, edited, "edited copy, round " + std::to_string(round));
    }
  }
}

}  // namespace
}  // namespace textedit::compare::testing

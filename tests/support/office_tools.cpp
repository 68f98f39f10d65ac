/*
 * Runs external programs and turns what they print into values the tests can compare: text, page
 * counts and the places of words. A document is converted to PDF in a scratch folder, poppler's
 * tools read PDFs back, and the results are compared either as a multiset of tokens or by the
 * positions of equal words. PageWordBoxes feeds both WordsOnTheirLines and ShiftsOfWordsAfter, and
 * ExpectPageOnItsLines turns the counts of the former into test expectations. TokenRecall and
 * WordsOnTheirLines work on values passed in and start no program.
 */
#include "tests/support/office_tools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <regex>
#include <map>
#include <sstream>
#include <vector>

#include "tests/support/test_paths.h"

namespace vantrel::testing {

namespace {
constexpr char kDebianPython[] = "/usr/bin/python3";
}  // namespace

ToolResult RunDebianPython(const std::string& code, const std::vector<std::string>& arguments) {
  std::string script = ScratchDir() + "/script.py";
  if (!WriteFileBytes(script, code.data(), code.size())) return {};
  // The shell is needed for 2>&1, since the runner sends standard error to /dev/null. The second
  // "sh" fills $0, so "$@" holds the script path and the arguments, passed on unsplit even when
  // they contain spaces.
  std::vector<std::string> argv = {"sh", "-c", std::string(kDebianPython) + " \"$@\" 2>&1", "sh",
                                   script};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunToolUncached(argv);
}

std::string ConvertWithLibreOffice(const std::string& document) {
  std::string dir = ScratchDir();
  // A user profile inside the scratch folder keeps this run apart from any other LibreOffice
  // profile. The paths travel as $1 and $2, so the shell doesn't split them.
  auto convert = RunToolUncached(
      {"sh", "-c",
       "cd \"$1\" && soffice -env:UserInstallation=file://\"$1\"/profile --headless "
       "--convert-to pdf --outdir \"$1\" \"$2\" 2>&1",
       "sh", dir, document});
  // "/a/b/report.docx" gives the base "report.docx" and the PDF "report.pdf" in the scratch
  // folder. Without a slash, npos + 1 wraps to 0 and the whole string is the base.
  std::string base = document.substr(document.find_last_of('/') + 1);
  std::string pdf = dir + "/" + base.substr(0, base.find_last_of('.')) + ".pdf";
  struct stat st {};
  // The file is checked as well as the exit code, so a run that ends with 0 but leaves no PDF
  // fails too.
  if (convert.exitCode != 0 || stat(pdf.c_str(), &st) != 0) {
    ADD_FAILURE() << "LibreOffice did not convert " << document << ": " << convert.output;
    return {};
  }
  return pdf;
}

std::string PdfText(const std::string& pdf) {
  return RunToolUncached({"pdftotext", pdf, "-"}).output;
}

int PdfPageCount(const std::string& pdf) {
  std::istringstream info(RunToolUncached({"pdfinfo", pdf}).output);
  std::string line;
  while (std::getline(info, line)) {
    // rfind at position 0 tests the start of the line alone. stoi skips the padding: "Pages:   12"
    // leaves "   12" and gives 12.
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return -1;
}

namespace {

// A token made only of private-use characters (U+E000 to U+F8FF, UTF-8
// EE 80 80 to EF A3 BF): a symbol font's code that a copy rightly writes
// as the character it draws.
bool IsPrivateUse(const std::string& token) {
  if (token.empty() || token.size() % 3 != 0) return false;
  for (size_t i = 0; i < token.size(); i += 3) {
    const unsigned char a = static_cast<unsigned char>(token[i]);
    const unsigned char b = static_cast<unsigned char>(token[i + 1]);
    // EE covers U+E000 to U+EFFF, and EF up to A3 covers U+F000 to U+F8FF. A fullwidth exclamation
    // mark, EF BC 81, fails on its second byte.
    if (!(a == 0xEE || (a == 0xEF && b <= 0xA3))) return false;
  }
  return true;
}

// A token made only of control characters (C0 and DEL, C1 as UTF-8 C2 80
// to C2 9F): a glyph without a printable reading (a bullet or delimiter
// without Unicode), which a copy rightly draws rather than writes.
bool IsControlOnly(const std::string& token) {
  if (token.empty()) return false;
  for (size_t i = 0; i < token.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(token[i]);
    if (a < 0x20 || a == 0x7F) continue;
    // The second byte must be there and is skipped with the first. C2 A0, the no-break space, is
    // past the range and makes the token count.
    if (a == 0xC2 && i + 1 < token.size() && static_cast<unsigned char>(token[i + 1]) <= 0x9F) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

// Whether a token counts: neither symbol-font codes nor control characters
// only.
bool Counts(const std::string& token) { return !IsPrivateUse(token) && !IsControlOnly(token); }

std::vector<std::string> Tokens(const std::string& text, bool characters) {
  std::vector<std::string> tokens;
  if (!characters) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
      if (Counts(word)) tokens.push_back(word);
    }
    return tokens;
  }
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the UTF-8 sequence: 41 is 1, C3 is 2, E4 is 3, F0 is 4.
    // substr stops at the end of the text, so a sequence cut short yields a shorter token.
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string token = text.substr(i, length);
    if (!std::isspace(c) && Counts(token)) tokens.push_back(token);
    i += length;
  }
  return tokens;
}

}  // namespace

double TokenRecall(const std::string& source, const std::string& copy, bool characters) {
  std::vector<std::string> wanted = Tokens(source, characters);
  std::map<std::string, int> found;
  for (const std::string& token : Tokens(copy, characters)) ++found[token];
  size_t hits = 0;
  for (const std::string& token : wanted) {
    // Each token of the copy can be used up once. Source "a a b" against copy "a b b" scores 2 of
    // 3; extra tokens in the copy don't lower the share.
    if (found[token] > 0) {
      --found[token];
      ++hits;
    }
  }
  return wanted.empty() ? 1.0 : static_cast<double>(hits) / static_cast<double>(wanted.size());
}

std::vector<std::tuple<std::string, float, float>> PageWordBoxes(const std::string& pdf, int page) {
  ToolResult run = RunTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  std::regex word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<std::tuple<std::string, float, float>> words;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), word), end; it != end; ++it) {
    // The groups are left edge, lower edge and text, hence the order 3, 1, 2. Entities in the text
    // stay as printed.
    words.emplace_back((*it)[3].str(), std::stof((*it)[1].str()), std::stof((*it)[2].str()));
  }
  return words;
}

std::pair<size_t, size_t> WordsOnTheirLines(const std::vector<std::tuple<std::string, float, float>>& source,
                                            const std::vector<std::tuple<std::string, float, float>>& copy,
                                            float reach, float tolerance) {
  size_t matched = 0, close = 0;
  for (const auto& [text, left, bottom] : source) {
    // The signed offset of the nearest equal word; 1e9 means none and is dropped by the reach
    // test. With copies 1.5 and 12 points lower, best is 1.5. Copy words aren't used up, so one
    // may serve several source words.
    float best = 1e9f;
    for (const auto& [t, l, b] : copy) {
      if (t == text && std::fabs(l - left) < 20.0f && std::fabs(b - bottom) < std::fabs(best)) best = b - bottom;
    }
    if (std::fabs(best) > reach) continue;
    ++matched;
    if (std::fabs(best) <= tolerance) ++close;
  }
  return {matched, close};
}

void ExpectPageOnItsLines(const std::string& source, int page, const std::string& printed) {
  EXPECT_EQ(PdfPageCount(printed), 1);
  const auto words = PageWordBoxes(source, page);
  const auto copy = PageWordBoxes(printed, 1);
  const auto [matched, close] = WordsOnTheirLines(words, copy, 30.0f, 3.0f);
  // Integer division rounds the limit down: 55 words need 49 matches.
  EXPECT_GE(matched, words.size() * 9 / 10);
  EXPECT_GE(close, matched * 9 / 10) << close << " of " << matched << " words within three points";
}

std::vector<std::tuple<std::string, float, float>> ShiftsOfWordsAfter(const std::string& source, int page,
                                                                     const std::string& printed,
                                                                     const std::string& mark) {
  const auto words = PageWordBoxes(source, page);
  const auto copy = PageWordBoxes(printed, 1);
  std::vector<std::tuple<std::string, float, float>> shifts;
  // The bound leaves out a mark that is the last word, which has no follower, and holds for an
  // empty page.
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (std::get<0>(words[i]) != mark) continue;
    const auto& [text, left, bottom] = words[i + 1];
    float shift = 1000.0f, distance = 1e9f;
    for (const auto& [t, l, b] : copy) {
      // Nearness is the sum of both offsets: a copy 3 points to the right on the same line beats
      // one straight below by 14, and the shift is 3.
      const float d = std::fabs(l - left) + std::fabs(b - bottom);
      if (t == text && d < distance) {
        distance = d;
        shift = l - left;
      }
    }
    shifts.emplace_back(text, left, shift);
  }
  return shifts;
}

}  // namespace vantrel::testing

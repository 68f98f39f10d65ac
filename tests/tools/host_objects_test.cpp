// `vantrel objects` against poppler: as many image objects per page as
// pdfimages -list shows images, path objects where the page draws paths,
// text objects holding the words pdftotext reads, and its usage errors.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

struct Listing {
  std::map<int, int> imagesPerPage;
  int paths = 0;
  std::string text;
};

// Latin ligatures spelt out, as pdftotext writes them.
std::string SpellLigatures(std::string text) {
  static const std::pair<const char*, const char*> kLigatures[] = {
      {"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"},
      {"\xEF\xAC\x83", "ffi"}, {"\xEF\xAC\x84", "ffl"}};
  for (const auto& [ligature, letters] : kLigatures) {
    for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at)) {
      text.replace(at, 3, letters);
    }
  }
  return text;
}

// The listing's counts, and its text read as pdftotext reads lines: an
// object whose middle lies within the previous one's height joins it,
// without a space when they touch (a word may be drawn as several objects,
// a footnote mark touches its word); a line ending in a hyphen joins the
// next one without it.
Listing Parse(const std::string& output) {
  Listing listing;
  std::istringstream lines(output);
  double lastRight = -1e9, lastBottom = 0, lastTop = -1;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    int page = 0;
    std::string kind;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    fields >> page >> kind >> x0 >> y0 >> x1 >> y1;
    if (kind == "image") ++listing.imagesPerPage[page];
    if (kind == "path") ++listing.paths;
    const size_t tab = line.find('\t');
    if (kind != "text" || tab == std::string::npos) continue;
    const double height = y1 - y0, middle = (y0 + y1) / 2;
    const bool sameLine = (middle >= lastBottom && middle <= lastTop) ||
                          ((lastBottom + lastTop) / 2 >= y0 && (lastBottom + lastTop) / 2 <= y1);
    const bool touching = sameLine && x0 - lastRight < 0.15 * height && x0 - lastRight > -0.5 * height;
    const bool hyphenated = !sameLine && !listing.text.empty() && listing.text.back() == '-';
    if (hyphenated) listing.text.pop_back();
    listing.text += (touching || hyphenated ? "" : sameLine ? " " : "\n") + SpellLigatures(line.substr(tab + 1));
    lastRight = x1;
    lastBottom = y0;
    lastTop = y1;
  }
  return listing;
}

std::map<int, int> PdfimagesPerPage(const std::string& path) {
  std::map<int, int> images;
  std::istringstream lines(vantrel::testing::RunTool({"pdfimages", "-list", path}).output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string page, number, type;
    fields >> page >> number >> type;
    if (type == "image") ++images[std::atoi(page.c_str())];
  }
  return images;
}

TEST(HostObjects, ImagesPathsAndTextMatchPoppler) {
  // tex-article: pdftotext merges "po-" of one column with "merged" of the
  // other and reads the integral sign of the math font as "Z"; 6 of its 227
  // words are such.
  const std::pair<const char*, double> files[] = {
      {"rl-images.pdf", 0.98}, {"rl-graphics.pdf", 0.98},   {"rl-text-lists.pdf", 0.98}, {"lo-report.pdf", 0.98},
      {"lo-cjk.pdf", 0.98},    {"tex-article.pdf", 0.97}, {"gs-manpage.pdf", 0.98},
      {"real/tug2003-slides.pdf", 0.0}};  // images inside forms; its text is drawn in Type 3 fonts
  for (const auto& [name, recall] : files) {
    SCOPED_TRACE(name);
    const std::string path = CorpusPath(name);
    auto ours = RunProgram({HostTool(), "objects", path});
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    const Listing listing = Parse(ours.standardOutput);
    EXPECT_EQ(listing.imagesPerPage, PdfimagesPerPage(path));
    if (std::string(name) == "rl-graphics.pdf") {
      EXPECT_GT(listing.paths, 5);
    }
    const std::string theirs = vantrel::testing::RunTool({"pdftotext", path, "-"}).output;
    if (recall > 0 && !vantrel::testing::WordBag(theirs).empty()) {
      EXPECT_GE(vantrel::testing::WordRecall(theirs, listing.text), recall);
    }
  }
}

// A form's objects follow it, indented, with their bounds on the page.
TEST(HostObjects, FormContentsFollowTheirForm) {
  auto ours = RunProgram({HostTool(), "objects", CorpusPath("real/tug2003-slides.pdf"), "--page", "2"});
  ASSERT_EQ(ours.exitCode, 0) << ours.output;
  const std::string& out = ours.standardOutput;
  const size_t form = out.find("2 form 698.66 14.91 810.66 151.76\t\n");
  ASSERT_NE(form, std::string::npos) << out;
  EXPECT_EQ(out.compare(out.find('\n', form) + 1, 36, "  2 image 698.66 14.91 810.66 151.76"), 0) << out;
}

TEST(HostObjects, OnePageAndUsage) {
  const std::string path = CorpusPath("gs-manpage.pdf");
  auto second = RunProgram({HostTool(), "objects", path, "--page", "2"});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  ASSERT_FALSE(second.standardOutput.empty());
  std::istringstream lines(second.standardOutput);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("2 ", 0), 0u) << line;
  EXPECT_EQ(RunProgram({HostTool(), "objects", path, "--page", "0"}).exitCode, 2);
  EXPECT_EQ(RunProgram({HostTool(), "objects", path, "--page", "999"}).exitCode, 2);
  EXPECT_EQ(RunProgram({HostTool(), "objects", path, "--dpi", "72"}).exitCode, 2);
  EXPECT_EQ(RunProgram({HostTool(), "objects"}).exitCode, 2);
  EXPECT_EQ(RunProgram({HostTool(), "objects", CorpusPath("dmg-empty.pdf")}).exitCode, 1);
}

// Damaged and encrypted inputs: a clear refusal or a listing, never a crash.
TEST(HostObjects, HostileInputsEndCleanly) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0 && name.rfind("enc-", 0) != 0) continue;
    SCOPED_TRACE(name);
    auto result = RunProgram({HostTool(), "objects", CorpusPath(name), "--password", "wrong"});
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode << result.output;
  }
}

}  // namespace

// The page commands of vantrel against poppler: info's boxes and rotation
// against pdfinfo -box on every loadable corpus file, render against
// pdftoppm's files, split and pages by page counts, rotations and page text.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;

// "page N NAME: l b r t" and "page N rotation: R" lines as pdfinfo -box
// words them ("Page N NAME: l b r t", "Page N rot: R").
std::vector<std::string> OurLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 tests for a prefix without searching the rest of the line.
    if (line.rfind("page ", 0) != 0) continue;
    std::istringstream words(line);
    std::string page, number, name, rest, word;
    words >> page >> number >> name;
    // "page layout:", "page mode:" and "page labels:" are the catalog's.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
    while (words >> word) rest += " " + word;
    // "page 2 rotation: 90" becomes "2 rot: 90". Rebuilding the line from single words also evens
    // out the spacing.
    lines.push_back(number + " " + (name == "rotation:" ? std::string("rot:") : name) + rest);
  }
  return lines;
}

// Brings pdfinfo's lines to the form OurLines produces: the padded columns of "Page    1 MediaBox:
// 0.00     0.00   612.00   792.00" shrink to "1 MediaBox: 0.00 0.00 612.00 792.00".
std::vector<std::string> PdfinfoLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Page ", 0) != 0) continue;
    std::istringstream words(line);
    std::string page, number, name, rest, word;
    words >> page >> number >> name;
    // Page sizes are left out of the comparison, which is about boxes and rotation.
    if (name == "size:") continue;
    while (words >> word) rest += " " + word;
    lines.push_back(number + " " + name + rest);
  }
  return lines;
}

// pdfinfo lists rotations first, then boxes: compare as sets per file.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(HostPages, InfoBoxesAndRotationMatchPdfinfo) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    // Corpus names carry the need for a password: files starting with "enc-" are opened with one
    // unless the name also holds "owneronly".
    const bool encrypted = name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos;
    std::vector<std::string> argv = {HostTool(), "info", CorpusPath(name)};
    // The high last page makes pdfinfo report through to the end of the document without the page
    // count being looked up first.
    std::vector<std::string> theirs = {"pdfinfo", "-box", "-f", "1", "-l", "100000"};
    if (encrypted) {
      argv.insert(argv.end(), {"--password", "user"});
      theirs.insert(theirs.end(), {"-upw", "user"});
    }
    // The path is added last, after the password options, which have to come before it.
    theirs.push_back(CorpusPath(name));
    auto reference = RunTool(theirs);
    if (reference.exitCode != 0) continue;  // poppler cannot read it either
    SCOPED_TRACE(name);
    auto ours = RunProgram(argv);
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    // Both sides must hold the same lines the same number of times, since sorting keeps
    // duplicates.
    EXPECT_EQ(Sorted(OurLines(ours.standardOutput)), Sorted(PdfinfoLines(reference.output)));
  }
}

// A field of pdfinfo's report ("-" when absent).
std::string PdfinfoField(const std::string& path, const std::string& label) {
  std::istringstream in(RunTool({"pdfinfo", path}).output);
  std::string line;
  while (std::getline(in, line)) {
    // The colon is part of the match, so the label "Page" would not pick up the line "Pages: 3".
    if (line.rfind(label + ":", 0) != 0) continue;
    // For "Pages:          3" this cuts the label and colon, and the next line drops the blanks,
    // leaving "3".
    std::string value = line.substr(label.size() + 1);
    value.erase(0, value.find_first_not_of(' '));
    return value;
  }
  return "-";
}

// One scratch folder for the whole test binary.
std::string Scratch(const std::string& name) {
  // Since the folder is shared, tests have to choose names that do not collide, above all for
  // outputs that must not exist yet.
  static const std::string folder = vantrel::testing::ScratchDir();
  return folder + "/" + name;
}

TEST(HostPages, RenderWritesPdftoppmsFilesAndPixels) {
  const std::string input = CorpusPath("rl-rotation.pdf");
  const std::string folder = Scratch("render-rotation");
  auto run = RunProgram({HostTool(), "render", input, folder, "--dpi", "72", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    // Page numbers appear in the file names without leading zeros here: page-1.ppm to page-3.ppm.
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(folder + "/page-" + std::to_string(page) + ".ppm");
    const auto ours = vantrel::testing::ReadPpm(std::string(bytes.begin(), bytes.end()));
    // The reference is rendered at the same 72 dpi that was given to the host; another resolution
    // would produce an image of another size.
    const auto verdict = vantrel::testing::JudgeRender(ours, vantrel::testing::PdftoppmPage(input, page, 72));
    EXPECT_TRUE(verdict.MatchesPixels() && verdict.KeepsInk());
  }
  EXPECT_EQ(RunProgram({HostTool(), "render", input, folder}).exitCode, 1);  // the folder exists now
  EXPECT_EQ(RunProgram({HostTool(), "render", input, Scratch("r2"), "--pages", "4"}).exitCode, 2);
}

TEST(HostPages, SplitNeedsOnePageNumberInItsPattern) {
  const std::string input = CorpusPath("rl-links-outline.pdf");
  // The patterns have, in turn, a conversion other than %d, none at all, two of them, a
  // hexadecimal one and a percent sign with nothing after it.
  for (const char* pattern : {"split-%s.pdf", "split.pdf", "split-%d-%d.pdf", "split-%x.pdf", "split-%"}) {
    EXPECT_EQ(RunProgram({HostTool(), "split", input, Scratch(pattern)}).exitCode, 2) << pattern;
  }
  // A doubled percent sign stands for a literal one and does not count as a page number, so page 1
  // is written to links-1-100%.pdf.
  auto run = RunProgram({HostTool(), "split", input, Scratch("links-%d-100%%.pdf"), "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int pages = std::stoi(PdfinfoField(input, "Pages"));
  for (int page = 1; page <= pages; ++page) {
    const std::string path = Scratch("links-" + std::to_string(page) + "-100%.pdf");
    EXPECT_EQ(PdfinfoField(path, "Pages"), "1");
    // Equal text shows that each file holds the right page; the page count alone would not notice
    // pages written in the wrong order.
    EXPECT_EQ(RunTool({"pdftotext", path, "-"}).output,
              RunTool({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), input, "-"}).output);
  }
}

TEST(HostPages, EditsApplyInOrder) {
  const std::string input = CorpusPath("lo-report.pdf");
  const std::string output = Scratch("report-edited.pdf");
  auto text = [](const std::string& path, int page) {
    return RunTool({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), path, "-"}).output;
  };
  // The edits are applied from left to right, and each page number refers to the order left by the
  // edit before it. Sorting or grouping the options by kind would give another document.
  auto run = RunProgram({HostTool(), "pages", input, output, "--rotate", "1:-90", "--move", "1:3", "--swap", "1:2",
                         "--delete", "3", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int pages = std::stoi(PdfinfoField(input, "Pages"));
  // The edits name pages up to 3, and the text checks below read page 3 of the input.
  ASSERT_GE(pages, 3);
  EXPECT_EQ(PdfinfoField(output, "Pages"), std::to_string(pages - 1));
  // 1 2 3 ... -> move: 2 3 1 ... -> swap: 3 2 1 ... -> delete 3rd: 3 2 ...
  EXPECT_EQ(text(output, 1), text(input, 3));
  EXPECT_EQ(text(output, 2), text(input, 2));
  // The bad values are an angle that is not a quarter turn, a page past the end, a move without a
  // target, and letters in place of numbers.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--rotate", "1:45"}, {"--delete", "99"}, {"--move", "1"}, {"--swap", "a:b"}}) {
    std::vector<std::string> argv = {HostTool(), "pages", input, Scratch("bad.pdf")};
    argv.insert(argv.end(), bad.begin(), bad.end());
    EXPECT_EQ(RunProgram(argv).exitCode, 2) << bad[0] << " " << bad[1];
  }
}

}  // namespace

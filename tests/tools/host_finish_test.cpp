// `vantrel flatten` and `vantrel optimize` on real files against qpdf: no
// annotation left after flattening, what viewers show kept by the default
// and print modes, a clean check and no unused object after optimising,
// and the usage errors of both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

TEST(HostFinish, FlattenLeavesNoAnnotationForQpdf) {
  const std::string out = Scratch("mu-flat.pdf");
  const auto run = RunProgram({HostTool(), "flatten", CorpusPath("mu-annots.pdf"), out, "--mode", "print"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", out}).output;
  EXPECT_EQ(json.find("\"/Type\": \"/Annot\""), std::string::npos);
  EXPECT_NE(json.find("\"pages\""), std::string::npos);
}

// mu-annots in qpdf's QDF form with each annotation whose Contents is a
// key of `edits` changed by its replacement pair, made whole by fix-qdf;
// empty when an annotation or text is not found.
std::string EditedAnnots(const std::string& name,
                         const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& edits) {
  const std::string qdf = Scratch(name + "-qdf.pdf");
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", CorpusPath("mu-annots.pdf"), qdf});
  const std::vector<uint8_t> raw = vantrel::testing::ReadFileBytes(qdf);
  std::string text(raw.begin(), raw.end());
  for (const auto& [contents, change] : edits) {
    const size_t at = text.find("/Contents (" + contents + ")");
    const size_t start = at == std::string::npos ? at : text.rfind(" obj\n", at);
    const size_t end = at == std::string::npos ? at : text.find("endobj", at);
    const size_t found = start == std::string::npos ? start : text.find(change.first, start);
    if (found == std::string::npos || found > end) return "";
    text.replace(found, change.first.size(), change.second);
  }
  const std::string edited = Scratch(name + "-edited.pdf");
  vantrel::testing::WriteFileBytes(edited, text.data(), text.size());
  const auto fix = vantrel::testing::RunToolUncached({"fix-qdf", edited});
  const std::string fixed = Scratch(name + ".pdf");
  vantrel::testing::WriteFileBytes(fixed, fix.output.data(), fix.output.size());
  return fixed;
}

// Pixels of page 1 whose colour differs clearly between mutool's images
// of the two files.
int DifferingPixels(const std::string& ours, const std::string& reference) {
  const vantrel::testing::RgbImage a = vantrel::testing::MutoolPage(ours, 1, 40);
  const vantrel::testing::RgbImage b = vantrel::testing::MutoolPage(reference, 1, 40);
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return -1;
  int count = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int most = 0;
    for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int{a.rgb[i + k]} - int{b.rgb[i + k]}));
    count += most > 60;
  }
  return count;
}

// The line without an appearance (which viewers draw all the same), the
// square not for print and the circle for print only: the default draws
// what shows on screen and keeps the line with a notice; print mode draws
// what prints, as the same file with the square hidden and the circle
// shown.
TEST(HostFinish, FlattenKeepsWhatViewersShowOnScreenAndInPrint) {
  if (!vantrel::testing::ToolAvailable("fix-qdf")) GTEST_SKIP() << "fix-qdf is not installed";
  const std::string mixed = EditedAnnots("flags-mixed", {{"Line note", {"/N ", "/Dropped "}},
                                                         {"Square note", {"/F 4", "/F 0"}},
                                                         {"Circle note", {"/F 4", "/F 36"}}});
  const std::string printed = EditedAnnots("flags-printed", {{"Line note", {"/N ", "/Dropped "}},
                                                             {"Square note", {"/F 4", "/F 2"}}});
  ASSERT_FALSE(mixed.empty());
  ASSERT_FALSE(printed.empty());
  struct Case {
    std::vector<std::string> mode;
    std::string reference;
  };
  for (const Case& c : {Case{{}, mixed}, Case{{"--mode", "print"}, printed}}) {
    SCOPED_TRACE(c.mode.empty() ? "default" : "print");
    const std::string out = Scratch("flags-flat.pdf");
    std::vector<std::string> argv = {HostTool(), "flatten", mixed, out};
    argv.insert(argv.end(), c.mode.begin(), c.mode.end());
    const auto run = RunProgram(argv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.standardOutput.find("page 1: 1 annotation without an appearance kept as it is\n"), std::string::npos)
        << run.standardOutput;
    const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", out}).output;
    size_t annots = 0;
    for (size_t at = json.find("\"/Type\": \"/Annot\""); at != std::string::npos;
         at = json.find("\"/Type\": \"/Annot\"", at + 1)) {
      ++annots;
    }
    EXPECT_EQ(annots, 1u);
    EXPECT_NE(json.find("\"/Subtype\": \"/Line\""), std::string::npos);
    EXPECT_LE(DifferingPixels(out, c.reference), 10);
    EXPECT_GE(DifferingPixels(out, c.reference), 0);
  }
}

// rl-form's seven fields flattened with --fields: qpdf finds no field in
// the form and no field dictionary (/FT) left in the file, the page shows
// what it showed, and without --fields the form keeps every field.
TEST(HostFinish, FlattenFieldsRemovesThemFromTheForm) {
  const std::string source = CorpusPath("rl-form.pdf");
  const std::string before = vantrel::testing::RunToolUncached({"qpdf", "--json=2", source}).output;
  ASSERT_NE(before.find("\"/FT\""), std::string::npos);
  const std::string out = Scratch("form-flat.pdf");
  const auto run = RunProgram({HostTool(), "flatten", source, out, "--fields"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.standardOutput.find("removed 7 fields from the form"), std::string::npos) << run.standardOutput;
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", out}).output;
  EXPECT_NE(json.find("\"fields\": []"), std::string::npos) << json.substr(json.find("\"acroform\""), 200);
  EXPECT_EQ(json.find("\"/FT\""), std::string::npos);
  EXPECT_EQ(json.find("\"/Subtype\": \"/Widget\""), std::string::npos);
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", out}).exitCode, 0);
  EXPECT_LE(DifferingPixels(out, source), 60);
  EXPECT_GE(DifferingPixels(out, source), 0);

  const std::string annotationsOnly = Scratch("form-annots-flat.pdf");
  ASSERT_EQ(RunProgram({HostTool(), "flatten", source, annotationsOnly}).exitCode, 0);
  const std::string kept = vantrel::testing::RunToolUncached({"qpdf", "--json=2", annotationsOnly}).output;
  EXPECT_EQ(kept.find("\"fields\": []"), std::string::npos);
  EXPECT_NE(kept.find("\"/FT\""), std::string::npos);
}

TEST(HostFinish, OptimizeChecksCleanWithNothingUnused) {
  const std::string out = Scratch("images-opt.pdf");
  const auto run = RunProgram({HostTool(), "optimize", CorpusPath("rl-images.pdf"), out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("median image resolution 96 ppi"), std::string::npos) << run.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  const auto again = RunProgram({HostTool(), "optimize", out, Scratch("again.pdf"), "--unused"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find("removed 0 unused objects"), std::string::npos) << again.output;
}

// The decoded length of every FontFile2 program, by the FontName of its
// descriptor, as qpdf reads them.
std::map<std::string, size_t> FontProgramSizes(const std::string& path) {
  const std::string qdf = Scratch("font-programs-qdf.pdf");
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, qdf});
  const std::string text = vantrel::testing::RunToolUncached({"qpdf", "--show-xref", qdf}).output;
  std::map<std::string, size_t> sizes;
  const int count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (int number = 1; number <= count; ++number) {
    const std::string object =
        vantrel::testing::RunToolUncached({"qpdf", "--show-object=" + std::to_string(number), qdf}).output;
    const size_t font = object.find("/FontFile2 ");
    const size_t name = object.find("/FontName /");
    if (object.find("/FontDescriptor") == std::string::npos || font == std::string::npos || name == std::string::npos)
      continue;
    const int program = std::stoi(object.substr(font + 11));
    const std::string data = vantrel::testing::RunToolUncached(
        {"qpdf", "--show-object=" + std::to_string(program), "--filtered-stream-data", qdf}).output;
    const size_t start = name + 11;
    const size_t end = object.find_first_of(" /\n>", start);
    sizes[object.substr(start, end - start)] = data.size();
  }
  return sizes;
}

// Whole TrueType programs of CID fonts are cut down to the glyphs shown;
// the text, the pixels and qpdf's check stay as they were.
TEST(HostFinish, OptimizeCutsWholeCidTrueTypePrograms) {
  const struct {
    const char* file;
    const char* font;
  } cases[] = {{"pdfjs/fraction-highlight.pdf", "Times"}, {"pdfjs/issue8480.pdf", "Courier"}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.file);
    const std::string in = CorpusPath(item.file);
    const std::string out = Scratch("fonts-opt.pdf");
    const auto run = RunProgram({HostTool(), "optimize", in, out});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::map<std::string, size_t> before = FontProgramSizes(in);
    const std::map<std::string, size_t> after = FontProgramSizes(out);
    bool found = false;
    for (const auto& [name, size] : before) {
      if (name.find(item.font) == std::string::npos) continue;
      found = true;
      ASSERT_TRUE(after.count(name)) << name;
      EXPECT_GT(after.at(name), 0u) << name;
      EXPECT_LE(after.at(name) * 2, size) << name;
    }
    EXPECT_TRUE(found);
    const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
    EXPECT_EQ(vantrel::testing::RunToolUncached({"pdftotext", "-q", out, "-"}).output,
              vantrel::testing::RunToolUncached({"pdftotext", "-q", in, "-"}).output);
    EXPECT_EQ(vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", out}).output,
              vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", in}).output);
  }
}

// Resampling scans to 72 ppi never gives a larger file: where the new
// data is not smaller the image stays as it was.
TEST(HostFinish, OptimizeImagesNeverGrowsAScan) {
  for (const char* name : {"scan-jpx.pdf", "scan-jpeg.pdf", "scan-ccitt-g4.pdf"}) {
    const std::string out = Scratch(std::string("72-") + name);
    const auto run = RunProgram({HostTool(), "optimize", CorpusPath(name), out, "--images", "72"});
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.output;
    EXPECT_LE(vantrel::testing::ReadFileBytes(out).size(), vantrel::testing::ReadFileBytes(CorpusPath(name)).size())
        << name;
  }
}

// Each image as pdfimages lists it: {object number, width, x-ppi}.
struct ListedImage {
  int object;
  int width;
  int ppi;
};

std::vector<ListedImage> ListImages(const std::string& path) {
  std::istringstream lines(vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output);
  std::vector<ListedImage> images;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> cells;
    for (std::string cell; fields >> cell;) cells.push_back(cell);
    if (cells.size() < 14 || cells[2] != "image") continue;
    images.push_back({std::stoi(cells[10]), std::stoi(cells[3]), std::stoi(cells[12])});
  }
  return images;
}

// Images above the resolution asked for are stored resampled where that
// makes them smaller: the JPEG scan shown at 96 ppi comes out at 72. The
// small Flate pictures of rl-images would grow when resampled (their
// gradients compress worse at fewer pixels), so they keep their pixels,
// as does an image that one use shows at the target.
TEST(HostFinish, OptimizeImagesResamplesWhatPdfimagesLists) {
  const std::string scan = Scratch("scan-72.pdf");
  ASSERT_EQ(RunProgram({HostTool(), "optimize", CorpusPath("scan-jpeg.pdf"), scan, "--images", "72"}).exitCode, 0);
  const std::vector<ListedImage> scanBefore = ListImages(CorpusPath("scan-jpeg.pdf"));
  const std::vector<ListedImage> scanAfter = ListImages(scan);
  ASSERT_EQ(scanAfter.size(), 1u);
  ASSERT_EQ(scanBefore.size(), 1u);
  EXPECT_EQ(scanBefore[0].ppi, 96);
  EXPECT_EQ(scanAfter[0].ppi, 72);
  EXPECT_LT(scanAfter[0].width, scanBefore[0].width);

  const std::string out = Scratch("images-72.pdf");
  const auto run = RunProgram({HostTool(), "optimize", CorpusPath("rl-images.pdf"), out, "--images", "72"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("96 ppi before, 96 after"), std::string::npos) << run.output;
  const std::vector<ListedImage> before = ListImages(CorpusPath("rl-images.pdf"));
  const std::vector<ListedImage> after = ListImages(out);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].width, before[i].width) << "image object " << after[i].object;
  }
  EXPECT_LE(vantrel::testing::ReadFileBytes(out).size(), vantrel::testing::ReadFileBytes(CorpusPath("rl-images.pdf")).size());
  for (const std::string& file : {scan, out}) {
    const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", file});
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  }
}

TEST(HostFinish, UsageErrorsAreExplained) {
  const std::string in = CorpusPath("mu-annots.pdf");
  vantrel::testing::ExpectUsageErrors({
      {{"flatten", in}, "flatten needs INPUT and OUTPUT"},
      {{"flatten", in, Scratch("x.pdf"), "--mode", "paper"}, "unknown --mode \"paper\""},
      {{"flatten", in, Scratch("x.pdf"), "--mode"}, "--mode needs a value"},
      {{"optimize", in, Scratch("x.pdf"), "--images", "0"}, "bad --images resolution"},
      {{"optimize", in, Scratch("x.pdf"), "--fast"}, "unknown optimize option"},
  });
}

}  // namespace

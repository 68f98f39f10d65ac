// `vantrel redact` on real files: text marked through the text search on
// rl-text-lists, areas over the images of rl-images (the rotated one too)
// and over the paths and shadings of rl-graphics. pdftotext finds no word
// in the areas, qpdf's QDF output holds neither the redacted text nor the
// old image data, and pdftoppm shows black in the areas and the source's
// pixels around them. A form drawn at 30 degrees fails the command and
// writes nothing; bad options are usage errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RgbImage;
using vantrel::testing::RunProgram;
using vantrel::testing::RunToolUncached;

std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

struct Box {
  double left, right, bottom, top;
};

struct Word {
  std::string text;
  Box box;
};

std::vector<Word> Words(const std::string& path, double pageHeight) {
  const std::string xml = RunToolUncached({"pdftotext", "-bbox", "-f", "1", "-l", "1", path, "-"}).output;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::vector<Word> words;
  for (std::sregex_iterator it(xml.begin(), xml.end(), word), end; it != end; ++it) {
    words.push_back({(*it)[5], {std::stod((*it)[1]), std::stod((*it)[3]), pageHeight - std::stod((*it)[4]),
                                pageHeight - std::stod((*it)[2])}});
  }
  return words;
}

bool Overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string AreaOption(const Box& b) {
  char text[96];
  std::snprintf(text, sizeof text, "1:%g,%g,%g,%g", b.left, b.bottom, b.right - b.left, b.top - b.bottom);
  return text;
}

// The host's command line that redacts `areas` of page 1 of `source`.
std::vector<std::string> RedactCommand(const std::string& source, const std::string& out,
                                       const std::vector<Box>& areas) {
  std::vector<std::string> argv = {HostTool(), "redact", source, out};
  for (const Box& a : areas) {
    argv.push_back("--area");
    argv.push_back(AreaOption(a));
  }
  return argv;
}

// Page 1 at 72 dpi: black at the centre of every area, and the source's
// pixels outside the areas (a pixel's margin left for edges; rewritten
// text may land a fraction of a pixel away, so each pixel is compared with
// the source's 3 x 3 neighbourhood).
void ExpectPixels(const std::string& source, const std::string& redacted, const std::vector<Box>& areas,
                  double pageHeight) {
  const RgbImage before = vantrel::testing::PdftoppmPage(source, 1, 72);
  const RgbImage after = vantrel::testing::PdftoppmPage(redacted, 1, 72);
  ASSERT_EQ(before.width, after.width);
  ASSERT_EQ(before.height, after.height);
  auto at = [](const RgbImage& image, int x, int y) { return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3]; };
  for (const Box& a : areas) {
    const int x = static_cast<int>((a.left + a.right) / 2), y = static_cast<int>(pageHeight - (a.bottom + a.top) / 2);
    const uint8_t* p = at(after, x, y);
    EXPECT_LT(p[0] + p[1] + p[2], 30) << "centre of " << AreaOption(a);
  }
  size_t outside = 0, same = 0;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      const Box pixel{x - 2.0, x + 3.0, pageHeight - y - 3.0, pageHeight - y + 2.0};
      bool inArea = false;
      for (const Box& a : areas) inArea = inArea || Overlaps(pixel, a);
      if (inArea) continue;
      ++outside;
      const uint8_t* p = at(after, x, y);
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= after.width || ny >= after.height) continue;
          const uint8_t* q = at(before, nx, ny);
          matched = std::abs(p[0] - q[0]) <= 40 && std::abs(p[1] - q[1]) <= 40 && std::abs(p[2] - q[2]) <= 40;
        }
      }
      if (matched) ++same;
    }
  }
  EXPECT_GT(static_cast<double>(same), 0.998 * static_cast<double>(outside));
}

TEST(HostRedact, MarkedTextIsGoneFromTheFileAndThePage) {
  const std::string source = CorpusPath("rl-text-lists.pdf");
  const std::string out = Scratch("text.pdf");
  const auto run = RunProgram({HostTool(), "redact", source, out, "--mark", "watermark"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("applied"), std::string::npos) << run.output;
  const double height = 841.89;
  std::vector<Box> areas;
  for (const Word& w : Words(source, height)) {
    if (w.text.find("watermark") != std::string::npos) areas.push_back(w.box);
  }
  ASSERT_GT(areas.size(), 3u);
  for (const Word& w : Words(out, height)) {
    EXPECT_EQ(w.text.find("watermark"), std::string::npos);
    for (const Box& a : areas) {
      const Box inner{a.left + 0.5, a.right - 0.5, a.bottom + 0.5, a.top - 0.5};
      EXPECT_FALSE(Overlaps(w.box, inner)) << w.text;
    }
  }
  const std::string qdf = Scratch("text.qdf");
  RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", out, qdf});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(qdf);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("watermark"), std::string::npos);
  ExpectPixels(source, out, areas, height);
}

TEST(HostRedact, AreasPaintImagesAndTheOldImagesLeaveTheFile) {
  const std::string source = CorpusPath("rl-images.pdf");
  const std::string out = Scratch("images.pdf");
  // Over the JPEG, the soft-masked picture, the gray picture and the
  // rotated copy of the JPEG.
  const std::vector<Box> areas = {{100, 200, 600, 700}, {320, 370, 440, 490}, {100, 150, 320, 370}, {410, 450, 240, 280}};
  std::vector<std::string> argv = RedactCommand(source, out, areas);
  const auto run = RunProgram(argv);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string qdf = Scratch("images.qdf");
  RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", out, qdf});
  const std::vector<uint8_t> redacted = vantrel::testing::ReadFileBytes(qdf);
  const std::string text(redacted.begin(), redacted.end());
  for (const char* object : {"3", "4", "6"}) {
    const std::string raw = RunToolUncached({"qpdf", "--show-object=" + std::string(object), "--raw-stream-data", source}).output;
    ASSERT_GT(raw.size(), 100u) << object;
    EXPECT_EQ(text.find(raw.substr(raw.size() / 2, 32)), std::string::npos) << "image " << object;
  }
  ExpectPixels(source, out, areas, 841.89);
}

// The encoding (pdfimages' "enc" column) and bits per component of the
// first image pdfimages lists.
std::pair<std::string, std::string> FirstImageEncoding(const std::string& path) {
  std::istringstream list(RunToolUncached({"pdfimages", "-list", path}).output);
  std::string line;
  for (int skip = 0; skip < 3 && std::getline(list, line); ++skip) {
  }
  std::istringstream fields(line);
  std::vector<std::string> columns;
  for (std::string field; fields >> field;) columns.push_back(field);
  if (columns.size() < 9) return {};
  return {columns[8], columns[7]};
}

// An area over a scan is painted into an image of the scan's own kind
// (JPEG, JPEG 2000, a bilevel encoding), and the file does not grow.
TEST(HostRedact, ScansStayInTheirKindOfEncodingAndNoLarger) {
  const struct {
    const char* file;
    std::vector<std::string> encodings;
    const char* bits;
  } cases[] = {
      {"scan-jpeg.pdf", {"jpeg"}, "8"},
      {"scan-jpx.pdf", {"jpx"}, "8"},
      {"scan-ccitt-g4.pdf", {"jbig2", "ccitt"}, "1"},
  };
  for (const auto& c : cases) {
    const std::string source = CorpusPath(c.file);
    const std::string out = Scratch(std::string("area-") + c.file);
    const auto run = RunProgram({HostTool(), "redact", source, out, "--area", "1:100,100,50,50"});
    ASSERT_EQ(run.exitCode, 0) << c.file << ": " << run.output;
    EXPECT_LE(vantrel::testing::ReadFileBytes(out).size(), vantrel::testing::ReadFileBytes(source).size()) << c.file;
    const auto [encoding, bits] = FirstImageEncoding(out);
    EXPECT_NE(std::find(c.encodings.begin(), c.encodings.end(), encoding), c.encodings.end())
        << c.file << " became " << encoding;
    EXPECT_EQ(bits, c.bits) << c.file;
    // The area is black; the rest of the page looks as it did.
    const RgbImage before = vantrel::testing::PdftoppmPage(source, 1, 72);
    const RgbImage after = vantrel::testing::PdftoppmPage(out, 1, 72);
    ASSERT_EQ(after.width, before.width) << c.file;
    ASSERT_EQ(after.height, before.height) << c.file;
    const size_t inside = (static_cast<size_t>(after.height - 125) * after.width + 125) * 3;
    EXPECT_LT(after.rgb[inside], 64) << c.file;
    EXPECT_GT(vantrel::testing::CompareImages(after, before).withinShare, 0.98) << c.file;
  }
}

TEST(HostRedact, PathsAndShadingsLoseTheAreas) {
  const std::string source = CorpusPath("rl-graphics.pdf");
  const std::string out = Scratch("graphics.pdf");
  // Lines, the curve, the triangle, both shadings, the circles, a
  // rectangle and the dashed box.
  const std::vector<Box> areas = {{100, 160, 735, 785}, {150, 210, 520, 580}, {420, 480, 580, 640},
                                  {100, 160, 380, 440}, {420, 470, 380, 430}, {300, 360, 220, 280},
                                  {100, 140, 110, 140}, {350, 410, 740, 820}};
  std::vector<std::string> argv = RedactCommand(source, out, areas);
  const auto run = RunProgram(argv);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectPixels(source, out, areas, 841.89);
  // Text only leaves the drawing as it was.
  const std::string textOnly = Scratch("graphics-text-only.pdf");
  argv[3] = textOnly;
  argv.push_back("--text-only");
  ASSERT_EQ(RunProgram(argv).exitCode, 0);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", textOnly}).exitCode, 0);
}

TEST(HostRedact, FormAtAnAngleFailsAndWritesNothing) {
  const std::string drawing = "BT /F1 12 Tf 10 40 Td (Secret) Tj ET";
  const std::string bytes =
      model_test::BuildPdf(
          {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R /Resources << /XObject << /Fm1 5 "
           "0 R >> >> /Annots [6 0 R] >>",
           "<< /Length 44 >>\nstream\nq 0.866 0.5 -0.5 0.866 150 100 cm /Fm1 Do Q\nendstream",
           "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 << /Type /Font "
           "/Subtype /Type1 /BaseFont /Helvetica >> >> >> /Length " +
               std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream",
           "<< /Type /Annot /Subtype /Redact /Rect [100 100 160 200] >>"})
          .bytes;
  const std::string input = Scratch("turned.pdf");
  vantrel::testing::WriteFileBytes(input, bytes.data(), bytes.size());
  const std::string out = Scratch("turned-out.pdf");
  const auto run = RunProgram({HostTool(), "redact", input, out});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("could not be applied"), std::string::npos) << run.output;
  EXPECT_TRUE(vantrel::testing::ReadFileBytes(out).empty());
}

// The occurrences of `word` in pdftotext's text of `path`, counted with
// the case given.
size_t Occurrences(const std::string& path, const std::string& word) {
  const std::string text = RunToolUncached({"pdftotext", "-q", path, "-"}).output;
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

// --mark matches as find does: case ignored unless --match-case. lo-report
// spells the word "Forecast" twice and "forecast" 44 times.
TEST(HostRedact, MarkIgnoresCaseUnlessMatchCase) {
  const std::string source = CorpusPath("lo-report.pdf");
  const size_t upper = Occurrences(source, "Forecast");
  const size_t lower = Occurrences(source, "forecast");
  ASSERT_GT(upper, 0u);
  ASSERT_GT(lower, 0u);
  struct Case {
    std::vector<std::string> extra;
    size_t removed;
    size_t lowerLeft;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{{{}, upper + lower, 0, "ignoring case"},
                                         {{"--match-case"}, upper, lower, "matching case"}}) {
    const std::string out = Scratch("case.pdf");
    std::vector<std::string> argv = {HostTool(), "redact", source, out, "--mark", "Forecast"};
    argv.insert(argv.end(), c.extra.begin(), c.extra.end());
    const auto run = RunProgram(argv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string removed = "removed " + std::to_string(c.removed) + " matches";
    EXPECT_NE(run.output.find(removed), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(Occurrences(out, "Forecast"), 0u);
    EXPECT_EQ(Occurrences(out, "forecast"), c.lowerLeft);
  }
}

TEST(HostRedact, BadOptionsAreUsageErrors) {
  const std::string source = CorpusPath("rl-text-lists.pdf");
  const std::string out = Scratch("bad.pdf");
  for (const std::vector<std::string>& extra :
       std::vector<std::vector<std::string>>{{"--area", "0:1,1,1,1"}, {"--area", "1:1,1,0,1"}, {"--area", "1:1,1"},
                                             {"--area", "9:1,1,1,1"}, {"--mark", "  "}, {"--mark"}, {"--frob"}}) {
    std::vector<std::string> argv = {HostTool(), "redact", source, out};
    argv.insert(argv.end(), extra.begin(), extra.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, 2) << extra.front() << ": " << run.output;
  }
  EXPECT_EQ(RunProgram({HostTool(), "redact", source}).exitCode, 2);
}

}  // namespace

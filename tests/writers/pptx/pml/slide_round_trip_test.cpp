// The hand-built text box, freeform shape and table put in as slide 1 of a
// presentation that LibreOffice makes from a corpus source: LibreOffice
// renders them, with the text where pdftotext finds it and ink in the
// freeform's box and along the table's borders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pml/slide_tree.h"

namespace {

using namespace vantrel::testing;

constexpr int kDpi = 72;
constexpr double kEmuPerInch = 914400.0;

// A binary greyscale image as pdftoppm -gray writes it (P5).
struct GrayImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool Read(const std::vector<uint8_t>& bytes) {
    std::string header(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64));
    int maxValue = 0, consumed = 0;
    if (sscanf(header.c_str(), "P5 %d %d %d%n", &width, &height, &maxValue, &consumed) != 3) {
      return false;
    }
    size_t start = static_cast<size_t>(consumed) + 1;
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (maxValue != 255 || bytes.size() < start + size) return false;
    pixels.assign(bytes.begin() + start, bytes.begin() + start + size);
    return true;
  }

  // The darkest pixel in the square of `radius` around (x, y).
  int DarkestAround(int x, int y, int radius) const {
    int darkest = 255;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        darkest = std::min<int>(darkest, pixels[static_cast<size_t>(py) * width + px]);
      }
    }
    return darkest;
  }
};

int ToPixel(int64_t emu) { return static_cast<int>(emu / kEmuPerInch * kDpi + 0.5); }

// Runs a shell script with the scratch folder as $1 and the source as $2.
ToolResult Shell(const std::string& script, const std::string& folder,
                 const std::string& source = {}) {
  return RunToolUncached({"sh", "-c", script, "sh", folder, source});
}

TEST(SlideRoundTrip, LibreOfficeRendersTheTextBoxFreeformAndTable) {
  std::string folder = ScratchDir();
  std::string source = CorpusPath("sources/slides.fodp");
  // A private profile, so that other LibreOffice runs cannot interfere.
  std::string office =
      "timeout 300 soffice -env:UserInstallation=file://\"$1\"/profile --headless ";
  ToolResult made = Shell(office + "--convert-to pptx --outdir \"$1\" \"$2\" >/dev/null 2>&1 && "
                                   "mkdir \"$1\"/package && cd \"$1\"/package && "
                                   "unzip -q ../slides.pptx && echo unpacked",
                          folder, source);
  ASSERT_NE(made.output.find("unpacked"), std::string::npos) << "LibreOffice made no pptx";

  CXmlDocument document;
  BuildSlideTree(document, {.pictureAndGroup = false});
  std::string slide = PrintToString(document.GetNode());
  ASSERT_EQ(CheckWellFormed(slide, "slide1.xml").exitCode, 0);
  ASSERT_TRUE(WriteFileBytes(folder + "/package/ppt/slides/slide1.xml", slide.data(), slide.size()));

  ToolResult converted = Shell(
      "cd \"$1\"/package && zip -q -X -r ../edited.pptx . && cd .. && " + office +
          "--convert-to pdf --outdir \"$1\"/pdf edited.pptx >/dev/null 2>&1 && "
          "pdftotext -f 1 -l 1 pdf/edited.pdf - && "
          "pdftoppm -f 1 -l 1 -r 72 -gray pdf/edited.pdf page && echo rendered",
      folder);
  ASSERT_NE(converted.output.find("rendered"), std::string::npos) << converted.output;
  for (const char* word : {"Vantrel", "quarterly", "summary", "North", "South", "41", "37"}) {
    EXPECT_NE(converted.output.find(word), std::string::npos) << word << " in " << converted.output;
  }

  GrayImage page;
  std::vector<uint8_t> bytes = ReadFileBytes(folder + "/page-1.pgm");
  ASSERT_TRUE(page.Read(bytes)) << "no page image";
  constexpr int kInk = 128;  // the slide background is light grey

  // The freeform is a dark red triangle: its box's centre lies inside it,
  // the box's top-left corner outside.
  int centreX = ToPixel(kFreeformBox.x + kFreeformBox.cx / 2);
  int centreY = ToPixel(kFreeformBox.y + kFreeformBox.cy / 2);
  EXPECT_LT(page.DarkestAround(centreX, centreY, 0), kInk);
  EXPECT_GT(page.DarkestAround(ToPixel(kFreeformBox.x) + 4, ToPixel(kFreeformBox.y) + 4, 1), kInk);

  // Black borders: the outer edges and the inner lines, sampled away from
  // the cell texts.
  int left = ToPixel(kTableBox.x), top = ToPixel(kTableBox.y);
  int right = ToPixel(kTableBox.x + kTableBox.cx), bottom = ToPixel(kTableBox.y + kTableBox.cy);
  int middleX = ToPixel(kTableBox.x + kTableBox.cx / 2);
  int middleY = ToPixel(kTableBox.y + kTableBox.cy / 2);
  int lowY = ToPixel(kTableBox.y + kTableBox.cy * 7 / 8);
  int farX = ToPixel(kTableBox.x + kTableBox.cx * 7 / 8);
  struct Point {
    const char* edge;
    int x, y;
  } borders[] = {
      {"left", left, lowY},       {"right", right, lowY},     {"middle column", middleX, lowY},
      {"top", farX, top},         {"bottom", farX, bottom},   {"middle row", farX, middleY},
  };
  for (const Point& p : borders) {
    EXPECT_LT(page.DarkestAround(p.x, p.y, 2), kInk) << p.edge;
  }
  // Between the borders of the unfilled cell there is no ink.
  EXPECT_GT(page.DarkestAround(farX - 10, lowY - 10, 2), kInk);
}

}  // namespace

// Text drawn at an angle between the axes, converted to a presentation by
// the example host: each line arrives whole in one text box turned to its
// angle, placed over its line on the page, and a line that changes size
// along it becomes a box per size. Before, such lines came apart into
// upright boxes of a few letters each.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/pptx/pptx_test_util.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

constexpr double kEmuPerPoint = 12700.0;

struct Box {
  std::string text;  // the runs' texts, blanks collapsed
  int64_t rot = 0;
  std::string size;  // the first run's "sz"
  double centreX = 0, centreY = 0;  // points, slide space (y down)
};

// The text boxes of the converted file's only slide.
std::vector<Box> ConvertedBoxes(const std::string& name, const std::string& content) {
  const std::string dir = ScratchDir();
  const std::string pdf = dir + "/" + name + ".pdf";
  const std::string pptx = dir + "/" + name + ".pptx";
  std::ofstream(pdf, std::ios::binary) << parser_test::HelveticaPagePdf(content);
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", pdf, pptx, "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string folder = Unpack(pptx);
  std::ifstream in(folder + "/ppt/slides/slide1.xml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ParsedXml xml(text.str());
  EXPECT_TRUE(xml.Ok());
  std::vector<Box> boxes;
  for (const XmlNodeRecord* shape : xml.All("p:sld/p:cSld/p:spTree/p:sp")) {
    Box box;
    for (const XmlNodeRecord* t : ParsedXml::Below(shape, "p:txBody/a:p/a:r/a:t")) box.text += Value(t) + " ";
    box.text = std::regex_replace(box.text, std::regex(" +"), " ");
    if (!box.text.empty() && box.text.back() == ' ') box.text.pop_back();
    if (box.text.empty()) continue;
    const auto transforms = ParsedXml::Below(shape, "p:spPr/a:xfrm");
    if (transforms.empty()) continue;
    const std::string rot = Attr(transforms[0], "rot");
    box.rot = rot.empty() ? 0 : std::stoll(rot);
    const auto offset = ParsedXml::Below(transforms[0], "a:off");
    const auto extent = ParsedXml::Below(transforms[0], "a:ext");
    if (offset.empty() || extent.empty()) continue;
    box.centreX = (std::stod(Attr(offset[0], "x")) + 0.5 * std::stod(Attr(extent[0], "cx"))) / kEmuPerPoint;
    box.centreY = (std::stod(Attr(offset[0], "y")) + 0.5 * std::stod(Attr(extent[0], "cy"))) / kEmuPerPoint;
    const auto runs = ParsedXml::Below(shape, "p:txBody/a:p/a:r/a:rPr");
    if (!runs.empty()) box.size = Attr(runs[0], "sz");
    boxes.push_back(box);
  }
  return boxes;
}

// The distance of a slide point from the line through (x, 792 - y) of the
// page along the page direction (dx, dy), across it and along it.
void Offsets(const Box& box, double x, double y, double dx, double dy, double* across, double* along) {
  const double length = std::hypot(dx, dy);
  const double ux = dx / length, uy = -dy / length;  // slide space runs down
  const double px = box.centreX - x, py = box.centreY - (792 - y);
  *along = px * ux + py * uy;
  *across = std::fabs(px * uy - py * ux);
}

TEST(SlantedText, EachLineIsOneTurnedBoxOverItsLine) {
  const struct {
    const char* name;
    const char* matrix;  // Tm of a line starting at (100, 600)
    double dx, dy;       // its baseline direction on the page
    int64_t rot;         // 60000ths of a degree, clockwise on the slide
  } cases[] = {
      // 26.57 degrees down the page, turned.
      {"turned", "0.894427 -0.447214 0.447214 0.894427 100 600 Tm", 2, -1, 27 * 60000},
      // The same baseline with glyphs slanted too.
      {"slanted", "1.4 -0.7 0.7 0.7 100 600 Tm", 2, -1, 27 * 60000},
      // 30 degrees up the page.
      {"rising", "0.866025 0.5 -0.5 0.866025 100 600 Tm", 0.866025, 0.5, 330 * 60000},
  };
  for (const auto& c : cases) {
    const std::vector<Box> boxes =
        ConvertedBoxes(c.name, std::string("BT /F1 14 Tf ") + c.matrix + " (The quick brown fox jumps) Tj ET");
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].text, "The quick brown fox jumps") << c.name;
    EXPECT_EQ(boxes[0].rot, c.rot) << c.name;
    // The box's centre lies over the line: within the text's height of its
    // baseline, and between its start and its end.
    double across = 0, along = 0;
    Offsets(boxes[0], 100, 600, c.dx, c.dy, &across, &along);
    EXPECT_LT(across, 14.0) << c.name;
    EXPECT_GT(along, 40.0) << c.name;
    EXPECT_LT(along, 200.0) << c.name;
  }
}

TEST(SlantedText, ALineThatChangesSizeIsABoxPerSize) {
  const std::vector<Box> boxes = ConvertedBoxes(
      "sizes", "BT /F1 14 Tf 0.894427 -0.447214 0.447214 0.894427 100 600 Tm (Large words ) Tj /F1 7 Tf "
               "(and small print) Tj ET");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Large words");
  EXPECT_EQ(boxes[0].size, "1400");
  EXPECT_EQ(boxes[1].text, "and small print");
  EXPECT_EQ(boxes[1].size, "700");
  for (const Box& box : boxes) EXPECT_EQ(box.rot, 27 * 60000) << box.text;
  // The small print follows the large words along the line.
  double across = 0, first = 0, second = 0;
  Offsets(boxes[0], 100, 600, 2, -1, &across, &first);
  Offsets(boxes[1], 100, 600, 2, -1, &across, &second);
  EXPECT_GT(second, first);
  EXPECT_LT(across, 14.0);
}

}  // namespace

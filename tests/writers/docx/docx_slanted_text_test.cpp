// Text drawn at an angle, converted to a Word document by the example
// host: each line arrives whole in one text box inside a VML group turned
// to the line's angle, centred over its line on the page. Before, such
// lines were WordArt shapes, whose text LibreOffice draws as outlines and
// does not print as text.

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
#include "tests/writers/docx/docx_builder_fixture.h"
#include "tests/writers/docx/docx_test_package.h"

namespace {

using namespace vantrel::testing;

// The number after "name:" in a VML style (points without their unit); 0
// when the style has none.
double StyleValue(const std::string& style, const std::string& name) {
  const std::regex pattern("(^|;)" + name + ":(-?[0-9.]+)");
  std::smatch match;
  return std::regex_search(style, match, pattern) ? std::stod(match[2].str()) : 0.0;
}

struct TurnedBox {
  std::string text;  // the box's runs, blanks collapsed
  int64_t rotation = 0;
  double centreX = 0, centreY = 0;  // points, page space (y down)
  size_t paragraphs = 0;
  std::string wrap;  // the member text box's style
};

// The groups of the converted file's document that hold text.
std::vector<TurnedBox> ConvertedGroups(const std::string& name, const std::string& content, std::string* docxPath) {
  const std::string dir = ScratchDir();
  const std::string pdf = dir + "/" + name + ".pdf";
  const std::string docx = dir + "/" + name + ".docx";
  *docxPath = docx;
  std::ofstream(pdf, std::ios::binary) << parser_test::HelveticaPagePdf(content);
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", pdf, docx, "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string text = ZipEntry(docx, "word/document.xml");
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  rapidxml::xml_document<char> document;
  document.parse<0>(buffer.data());
  std::vector<TurnedBox> boxes;
  for (XmlNodeRecord* group : Elements(document.first_node(), "v:group")) {
    TurnedBox box;
    for (XmlNodeRecord* t : Elements(group, "w:t")) box.text += std::string(t->value(), t->value_size()) + " ";
    box.text = std::regex_replace(box.text, std::regex(" +"), " ");
    if (!box.text.empty() && box.text.back() == ' ') box.text.pop_back();
    if (box.text.empty()) continue;
    const std::string style = Attr(group, "style");
    box.rotation = static_cast<int64_t>(StyleValue(style, "rotation"));
    box.centreX = StyleValue(style, "margin-left") + 0.5 * StyleValue(style, "width");
    box.centreY = StyleValue(style, "margin-top") + 0.5 * StyleValue(style, "height");
    box.paragraphs = Elements(group, "w:p").size();
    const auto shapes = Elements(group, "v:shape");
    if (!shapes.empty()) box.wrap = Attr(shapes[0], "style");
    boxes.push_back(box);
  }
  return boxes;
}

// The distance of a page point (y down) from the line through (x, 792 - y)
// of the PDF page along the PDF direction (dx, dy), across it and along it.
void Offsets(const TurnedBox& box, double x, double y, double dx, double dy, double* across, double* along) {
  const double length = std::hypot(dx, dy);
  const double ux = dx / length, uy = -dy / length;
  const double px = box.centreX - x, py = box.centreY - (792 - y);
  *along = px * ux + py * uy;
  *across = std::fabs(px * uy - py * ux);
}

TEST(DocxSlantedText, EachLineIsOneTurnedGroupOverItsLine) {
  const struct {
    const char* name;
    const char* matrix;  // Tm of a line starting at (x, y)
    double x, y;
    double dx, dy;     // its baseline direction on the page
    int64_t rotation;  // clockwise degrees on the page
  } cases[] = {
      // 26.57 degrees down the page, turned.
      {"turned", "0.894427 -0.447214 0.447214 0.894427 100 600 Tm", 100, 600, 2, -1, 27},
      // The same baseline with glyphs slanted too.
      {"slanted", "1.4 -0.7 0.7 0.7 100 600 Tm", 100, 600, 2, -1, 27},
      // 30 degrees up the page.
      {"rising", "0.866025 0.5 -0.5 0.866025 100 600 Tm", 100, 600, 0.866025, 0.5, 330},
      // Upside down.
      {"upside-down", "-1 0 0 -1 400 600 Tm", 400, 600, -1, 0, 180},
  };
  for (const auto& c : cases) {
    std::string docx;
    const std::vector<TurnedBox> boxes =
        ConvertedGroups(c.name, std::string("BT /F1 14 Tf ") + c.matrix + " (The quick brown fox jumps) Tj ET", &docx);
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].text, "The quick brown fox jumps") << c.name;
    EXPECT_EQ(boxes[0].paragraphs, 1u) << c.name;
    EXPECT_EQ(boxes[0].rotation, c.rotation) << c.name;
    // The line never wraps in the box, whatever font a reader puts in.
    EXPECT_NE(boxes[0].wrap.find("mso-wrap-style:none"), std::string::npos) << c.name;
    // The box's centre lies over the line: within the text's height of its
    // baseline, and between its start and its end.
    double across = 0, along = 0;
    Offsets(boxes[0], c.x, c.y, c.dx, c.dy, &across, &along);
    EXPECT_LT(across, 14.0) << c.name;
    EXPECT_GT(along, 40.0) << c.name;
    EXPECT_LT(along, 200.0) << c.name;
    EXPECT_EQ(DocxPackageProblems(docx), "") << c.name;
  }
}

}  // namespace

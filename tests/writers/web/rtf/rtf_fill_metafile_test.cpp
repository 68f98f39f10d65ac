// Fills of figures other than rectangles as metafile pictures: the
// metafile's records, its polygons over the figure, the fill rule, and
// the fills that stay freeforms.

#include "writers/web/rtf/rtf_fill_metafile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "tests/writers/web/rtf/rtf_curve_figures.h"
#include "tests/writers/web/rtf/rtf_metafile_reader.h"
#include "tests/writers/web/rtf/rtf_test_util.h"
#include "writers/web/rtf/rtf_random.h"

namespace {

using rtf_test::Circle;
using rtf_test::Metafile;
using rtf_test::ReadMetafile;

// Joins neighbouring points, so n points give n - 1 segments and a closed figure has to repeat its
// first point at the end. Control points left at (0, 0) stand for a straight side, as the exact
// corners in LargeFiguresUseCoarserUnits show.
std::vector<CRtfCurveSegment> Lines(const std::vector<RtfPoint>& points) {
  std::vector<CRtfCurveSegment> segments;
  for (size_t i = 0; i + 1 < points.size(); ++i) segments.push_back({points[i], points[i + 1], {{0, 0}, {0, 0}}});
  return segments;
}

// What one build gave. With no picture the text is empty, the metafile stays invalid and the box
// stays 0.
struct Built {
  std::string text;
  Metafile metafile;
  // The shape's box in twips.
  long left = 0, top = 0, right = 0, bottom = 0;
};

// Runs one shape through a fresh CRtfFillMetafile and reads the result back from its RTF text, so
// the tests judge what a reader of the document would get. The default page is 612 by 792 points,
// US Letter.
Built Build(const CRtfFreeShapeElement& shape, float pageWidth = 612, float pageHeight = 792) {
  CRtfRandom random;
  CRtfFillMetafile picture(random, pageWidth, pageHeight);
  picture.Build(&shape);
  Built built;
  built.text = picture.Text();
  built.metafile = ReadMetafile(built.text);
  std::smatch m;
  static const std::regex box("\\\\shpleft(-?\\d+)\\\\shptop(-?\\d+)\\\\shpright(-?\\d+)\\\\shpbottom(-?\\d+)");
  if (std::regex_search(built.text, m, box)) {
    built.left = std::stol(m[1]);
    built.top = std::stol(m[2]);
    built.right = std::stol(m[3]);
    built.bottom = std::stol(m[4]);
  }
  return built;
}

TEST(RtfFillMetafile, ACircleIsAPolygonOverItsArea) {
  CRtfFreeShapeElement circle;
  circle.fillColor = 0x0080FF;  // orange: red ff, green 80
  circle.segments = Circle(200, 300, 60);
  const Built built = Build(circle);
  ASSERT_FALSE(built.text.empty());
  EXPECT_TRUE(rtf_test::BracesBalance(built.text));
  EXPECT_NE(built.text.find("{\\sp{\\sn shapeType}{\\sv 75}}"), std::string::npos);
  EXPECT_NE(built.text.find("{\\sp{\\sn fBehindDocument}{\\sv 1}}"), std::string::npos);
  // 120 points square from (140, 240): 2400 twips, 4233 hundredths of a
  // millimetre.
  EXPECT_EQ(built.left, 2800);
  // The other sides follow at 20 twips a point: 240, 260 and 360 points are 4800, 5200 and 7200.
  EXPECT_EQ(built.top, 4800);
  EXPECT_EQ(built.right, 5200);
  EXPECT_EQ(built.bottom, 7200);
  EXPECT_NE(built.text.find("\\wmetafile8\\picw4233\\pich4233\\picwgoal2400\\pichgoal2400\n"), std::string::npos)
      << built.text.substr(0, 600);
  const Metafile& m = built.metafile;
  ASSERT_TRUE(m.valid);
  EXPECT_EQ(m.mapMode, 8) << "anisotropic";
  EXPECT_EQ(m.windowX, 0);
  EXPECT_EQ(m.windowY, 0);
  // The window is as large as the box in twips, so one metafile unit is one twip here.
  EXPECT_EQ(m.windowWidth, 2400);
  EXPECT_EQ(m.windowHeight, 2400);
  EXPECT_EQ(m.fillMode, 2) << "nonzero: winding";
  EXPECT_EQ(m.brushStyle, 0);
  // The brush keeps its colour as 0x00BBGGRR, the same order as fillColor, so the number comes
  // back unchanged.
  EXPECT_EQ(m.brushColor, 0x0080FFu);
  EXPECT_EQ(m.penStyle, 5) << "no outline";
  // The brush and the pen are each selected once and deleted once.
  EXPECT_EQ(m.selected, 2);
  EXPECT_EQ(m.deleted, 2);
  ASSERT_EQ(m.polygons.size(), 1u);
  // In twips of the box, the circle's centre at (1200, 1200): every corner
  // within a twip and a flatness of the circle, the area within 0.2 %.
  for (const auto& p : m.polygons[0]) EXPECT_NEAR(std::hypot(p.first - 1200, p.second - 1200), 1200, 2.5);
  const double area = std::numbers::pi * 1200 * 1200;
  // The sign of the area depends on which way the polygon turns, which does not matter here. The
  // tolerance is about 9050 square twips of some 4.52 million.
  EXPECT_NEAR(std::abs(rtf_test::TwiceArea(m.polygons[0])) / 2, area, 0.002 * area);
}

// The fill rule holds for readers that follow it and for Writer, which
// fills every polygon set even-odd.
TEST(RtfFillMetafile, TheFillRuleHolds) {
  // Both circles turn the same way, so the winding number inside the small one is 2. Nonzero fills
  // it, and the inner figure has to go lest an even-odd reader cut a hole; even-odd counts two
  // crossings and keeps the hole.
  std::vector<CRtfCurveSegment> ring = Circle(300, 300, 100);
  const std::vector<CRtfCurveSegment> hole = Circle(300, 300, 40);
  ring.insert(ring.end(), hole.begin(), hole.end());
  // A five-pointed star drawn in one stroke, whose middle has winding 2. Nonzero fills the middle
  // and even-odd leaves it open, so the same polygon cannot serve both kinds of reader.
  const std::vector<CRtfCurveSegment> star =
      Lines({{300, 100}, {360, 280}, {200, 170}, {400, 170}, {240, 280}, {300, 100}});
  struct Case {
    const char* name;
    std::vector<CRtfCurveSegment> segments;
    // Also the rule the metafile must name: 1 is alternate, 2 is winding.
    bool evenOdd;
    // 0: no picture.
    int fillMode;
    size_t polygons;
  };
  const Case cases[] = {
      {"an even-odd ring keeps its hole", ring, true, 1, 2},
      {"a nonzero ring turning one way is a disc", ring, false, 2, 1},
      {"an even-odd star", star, true, 1, 1},
      {"a nonzero star crosses itself: a freeform", star, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRtfFreeShapeElement shape;
    shape.segments = c.segments;
    shape.evenOdd = c.evenOdd;
    const Built built = Build(shape);
    // No picture means there is no metafile to read, so the checks below would fail.
    if (c.fillMode == 0) {
      EXPECT_EQ(built.text, "");
      continue;
    }
    ASSERT_TRUE(built.metafile.valid) << built.text.substr(0, 400);
    EXPECT_EQ(built.metafile.fillMode, c.fillMode);
    EXPECT_EQ(built.metafile.polygons.size(), c.polygons);
  }
}

TEST(RtfFillMetafile, FillsItCannotDrawStayFreeforms) {
  struct Case {
    const char* name;
    std::vector<CRtfCurveSegment> segments;
    // The share of the fill that is missing: 0 is opaque, 1 is no fill at all. Anything between
    // would need blending, so 0.5 gives no picture.
    float noFill;
    float pageWidth;
  };
  // The box decides at the edges: 580 + 50 = 630 is past the width of 612, and 50 - 50 = 0 is
  // refused although it just touches the left edge. The line runs out and back over itself and
  // encloses no area.
  const Case cases[] = {
      {"translucent", Circle(200, 200, 50), 0.5f, 612},
      {"not filled", Circle(200, 200, 50), 1.0f, 612},
      {"past the page's right edge", Circle(580, 200, 50), 0.0f, 612},
      {"at the page's left edge", Circle(50, 200, 50), 0.0f, 612},
      {"no segments", {}, 0.0f, 612},
      {"a line fills nothing", Lines({{10, 10}, {100, 100}, {10, 10}}), 0.0f, 612},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRtfFreeShapeElement shape;
    shape.segments = c.segments;
    shape.noFill = c.noFill;
    EXPECT_EQ(Build(shape, c.pageWidth).text, "");
  }
  CRtfRandom random;
  CRtfFillMetafile picture(random, 612, 792);
  CRtfLineElement line;
  // Build takes records of other types and null as well, and both must leave the text empty.
  picture.Build(&line);
  picture.Build(nullptr);
  EXPECT_EQ(picture.Text(), "") << "a record of another type";
}

// A box wider than 32767 twips is drawn in coarser units: the window keeps
// within the metafile's numbers and its shape still fills the box.
TEST(RtfFillMetafile, LargeFiguresUseCoarserUnits) {
  CRtfFreeShapeElement shape;
  // 2000 by 1200 points are 40000 by 24000 twips. The width is cut to 32767, the largest signed
  // 16-bit number, and the height shrinks by the same factor: 24000 * 32767 / 40000 = 19660.2, so
  // 19660. The page is 3000 points wide to keep the figure within its edges.
  shape.segments = Lines({{100, 100}, {2100, 100}, {600, 1300}, {100, 100}});
  const Built built = Build(shape, 3000, 3000);
  ASSERT_TRUE(built.metafile.valid);
  EXPECT_EQ(built.right - built.left, 40000);
  EXPECT_EQ(built.metafile.windowWidth, 32767);
  EXPECT_EQ(built.metafile.windowHeight, 19660);
  ASSERT_EQ(built.metafile.polygons.size(), 1u);
  // The lower corner lies 500 points, or 10000 twips, from the left: 10000 * 32767 / 40000 =
  // 8191.75, rounded to 8192. The repeated closing point is not written.
  const std::vector<std::pair<int, int>> corners{{0, 0}, {32767, 0}, {8192, 19660}};
  EXPECT_EQ(built.metafile.polygons[0], corners);
}

}  // namespace

// Drawn paths as the exporter hands them over (bounds, z-order, path, line
// width, colour, cap, release): hp:curve elements checked in the saved
// section and by unzip, xmllint, owpml_check.py and curves_check.py.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "layout/export/graphic_targets.h"
#include "layout/export/layout_target.h"
#include "tests/writers/hwpx/hwpx_test_util.h"
#include "writers/hwpx/hwpx_layout_target.h"

namespace {

using namespace vantrel::testing;
using namespace hwpx_test;

// The section without the white space between elements.
std::string Compact(const std::string& xml) {
  // Walks the text once and drops a run of white space only when it stands between a '>' and the
  // next '<'. White space that leads to text is kept, so "<a> x" stays as it is while "<a>  <b>"
  // becomes "<a><b>". The tests below rely on this when they match two neighbouring elements as
  // one string.
  std::string out;
  for (size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '>') {
      out += '>';
      size_t next = xml.find_first_not_of(" \t\r\n", i + 1);
      // Stops one short of the '<' because the loop's ++i then lands on it. With no white space in
      // between, next is i + 1 and i stays where it was.
      if (next != std::string::npos && xml[next] == '<') i = next - 1;
      continue;
    }
    out += xml[i];
  }
  return out;
}

// One shape per entry, each on a page of its own; the section XML of the
// saved package, after checking the package.
std::string SectionOfShapes(const std::string& name, const std::vector<std::function<void(IShapeTarget&)>>& shapes) {
  // Gives "" when the writer cannot be opened, so a caller's counts of curves fail instead of the
  // test crashing.
  auto opened = OpenWriter(name);
  if (!opened) return "";
  auto& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
  for (const auto& draw : shapes) {
    // The page and its shape live for one turn of the loop. They are released in reverse order,
    // the shape before its page, and both are gone before the next page starts and before Save.
    auto page = target.StartPage();
    auto shape = page->AddShape();
    EXPECT_TRUE(shape);
    // A missing shape is recorded by the EXPECT above and then skipped. ASSERT_TRUE cannot be used
    // here since it needs a function that returns void.
    if (shape) draw(*shape);
  }
  EXPECT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  ToolResult check = RunToolUncached({"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh",
                                      SourcePath("tests/writers/hwpx/curves_check.py"), opened->output});
  // Compared without stopping the test, so the section is still returned and the caller's own
  // checks report as well.
  EXPECT_EQ(check.exitCode, 0) << check.output;
  return Compact(ZipEntry(opened->output, "Contents/section0.xml"));
}

// The exporter's order, with the path given by `path`.
std::function<void(IShapeTarget&)> Stroked(LayoutRect bounds, std::function<void(IShapeTarget&)> path,
                                           float width = 1.0f, int32_t cap = 2) {
  // Captures by value because the function returned here runs later, inside SectionOfShapes, when
  // the arguments of Stroked are gone.
  return [=](IShapeTarget& shape) {
    shape.SetBounds(bounds);
    shape.SetZOrder(3);
    shape.ClearPath();
    path(shape);
    shape.SetLineWidth(width);
    // Three different components show a swapped channel: 255, 128, 0 must come out as #FF8000.
    shape.SetLineColor(255, 128, 0);
    shape.SetFillOpacity(0);
    shape.SetDashStyle(0);
    // Cap 0 is written as endCap ROUND, while 1 and the default 2 are both written as FLAT, as the
    // tests below expect.
    shape.SetLineCap(cap);
    shape.Commit();
  };
}

// Collects the hp:seg elements of the whole section in document order, not per curve, each as its
// complete tag. The + 2 takes in the closing "/>", so the strings compare whole, attribute order
// included.
std::vector<std::string> Segments(const std::string& section) {
  std::vector<std::string> segments;
  for (size_t at = section.find("<hp:seg "); at != std::string::npos; at = section.find("<hp:seg ", at + 1))
    segments.push_back(section.substr(at, section.find("/>", at) + 2 - at));
  return segments;
}

// Path coordinates are twentieths of a point and the file holds hundredths, so numbers grow by
// five: (10, 20) becomes (50, 100). The "one point" and "no path" cases expect no segment but
// still one hp:curve, since a shape with bounds is written even when its path draws nothing.
TEST(HwpxShape, PathsBecomeLineAndCurveSegments) {
  struct Case {
    const char* name;
    std::function<void(IShapeTarget&)> path;
    std::vector<std::string> segments;
    // The expected number of hp:curve elements: one per subpath that draws, and one for a shape
    // whose path draws nothing.
    size_t curves;
  } cases[] = {
      {"move and three line-tos",
       [](IShapeTarget& s) {
         // The move gives no segment itself; it sets the start of the first line. Three line-tos
         // therefore give three segments, and the open path gets no segment back to (0, 0).
         s.MoveTo(0, 0);
         s.LineTo(10, 0);
         s.LineTo(10, 20);
         s.LineTo(0, 20);
       },
       {R"(<hp:seg type="LINE" x1="0" y1="0" x2="50" y2="0"/>)",
        R"(<hp:seg type="LINE" x1="50" y1="0" x2="50" y2="100"/>)",
        R"(<hp:seg type="LINE" x1="50" y1="100" x2="0" y2="100"/>)"},
       1},
      {"move and a cubic",
       [](IShapeTarget& s) {
         s.MoveTo(0, 0);
         // A cubic becomes three CURVE segments that run through its control points: start to
         // first control, first to second, second to end. Here that is (0, 0), (5, 10), (15, 20),
         // (50, 100).
         s.CurveTo(1, 2, 3, 4, 10, 20);
       },
       {R"(<hp:seg type="CURVE" x1="0" y1="0" x2="5" y2="10"/>)",
        R"(<hp:seg type="CURVE" x1="5" y1="10" x2="15" y2="20"/>)",
        R"(<hp:seg type="CURVE" x1="15" y1="20" x2="50" y2="100"/>)"},
       1},
      {"closed triangle",
       [](IShapeTarget& s) {
         s.MoveTo(0, 0);
         s.LineTo(10, 0);
         s.LineTo(10, 20);
         // Closing adds a LINE from the last point (50, 100) back to the subpath's start (0, 0),
         // which makes the third segment.
         s.ClosePath();
       },
       {R"(<hp:seg type="LINE" x1="0" y1="0" x2="50" y2="0"/>)",
        R"(<hp:seg type="LINE" x1="50" y1="0" x2="50" y2="100"/>)",
        R"(<hp:seg type="LINE" x1="50" y1="100" x2="0" y2="0"/>)"},
       1},
      {"two subpaths",
       [](IShapeTarget& s) {
         s.MoveTo(0, 0);
         s.LineTo(10, 0);
         // A second move starts a new hp:curve. No segment joins the end of the first line (50, 0)
         // to the new start (0, 100).
         s.MoveTo(0, 20);
         s.LineTo(10, 20);
       },
       {R"(<hp:seg type="LINE" x1="0" y1="0" x2="50" y2="0"/>)",
        R"(<hp:seg type="LINE" x1="0" y1="100" x2="50" y2="100"/>)"},
       2},
      {"one point", [](IShapeTarget& s) { s.MoveTo(5, 5); }, {}, 1},
      {"no path", [](IShapeTarget&) {}, {}, 1},
      {"lone move between subpaths",
       [](IShapeTarget& s) {
         s.MoveTo(0, 0);
         s.LineTo(10, 0);
         // This move is followed by another move before anything is drawn, so it gives neither a
         // segment nor a curve, and the count stays at 2. The cubic after it starts at (0, 20),
         // not at (3, 3).
         s.MoveTo(3, 3);
         s.MoveTo(0, 20);
         s.CurveTo(1, 20, 2, 20, 10, 20);
       },
       {R"(<hp:seg type="LINE" x1="0" y1="0" x2="50" y2="0"/>)",
        R"(<hp:seg type="CURVE" x1="0" y1="100" x2="5" y2="100"/>)",
        R"(<hp:seg type="CURVE" x1="5" y1="100" x2="10" y2="100"/>)",
        R"(<hp:seg type="CURVE" x1="10" y1="100" x2="50" y2="100"/>)"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bounds are 10 by 20 units, which gives the size 50 by 100 checked below.
    std::string section = SectionOfShapes("shape.hwpx", {Stroked({0, 0, 10, 20}, c.path)});
    EXPECT_EQ(Segments(section), c.segments);
    EXPECT_EQ(Count(section, "<hp:curve>"), c.curves);
    // Every curve has its own paragraph, size, line and comment.
    EXPECT_EQ(Count(section, "<hp:p>") + Count(section, "<hp:p "), c.curves);
    // Both curves of a two-subpath shape carry the size of the whole shape, not the extent of
    // their own subpath.
    EXPECT_EQ(Count(section, "<hp:sz width=\"50\" widthRelTo=\"ABSOLUTE\" height=\"100\""), c.curves);
    EXPECT_EQ(Count(section, "<hp:lineShape width=\"100\" color=\"#FF8000\""), c.curves);
    EXPECT_EQ(Count(section, "<hp:shapeComment>This is Curve.</hp:shapeComment>"), c.curves);
  }
}

// The children in order for bounds (10, 20)-(13, 220), placed on the paper
// at the bounds' top-left corner; the first content carries the section
// properties and the column control before the curve.
TEST(HwpxShape, CurveChildrenSizeAndPlace) {
  // The second and fourth bounds values come here with the larger one first, and in the other
  // tests with the smaller one first; the height is positive either way. The width 13 - 10 = 3
  // gives 15 and the height 220 - 20 = 200 gives 1000. The rotation centre is half of each, 7.5
  // rounded up to 8 and 500. The offsets are 10 x 5 = 50 across and 20 x 5 = 100 down, and the
  // width of 0.5 points becomes 50.
  std::string section = SectionOfShapes("place.hwpx", {Stroked({10, 220, 13, 20}, [](IShapeTarget& s) {
                                                          s.MoveTo(0, 0);
                                                          s.LineTo(3, 200);
                                                        }, 0.5f, 0)});
  const size_t secPr = section.find("<hp:secPr ");
  const size_t ctrl = section.find("<hp:ctrl>");
  const size_t curve = section.find("<hp:curve>");
  // Must stop the test here: substr below would throw if the curve were not found. A missing
  // hp:secPr or hp:ctrl gives npos, the largest value, so the order checks below fail too.
  ASSERT_NE(curve, std::string::npos);
  EXPECT_LT(secPr, ctrl);
  EXPECT_LT(ctrl, curve);
  const std::string body = section.substr(curve, section.find("</hp:curve>") - curve);
  const std::vector<std::string> expected = {
      R"(<hp:offset x="0" y="0"/>)",
      R"(<hp:orgSz width="15" height="1000"/>)",
      R"(<hp:flip horizontal="0" vertical="0"/>)",
      R"(<hp:rotationInfo angle="0" centerX="8" centerY="500"/>)",
      R"(<hp:renderingInfo><hc:transMatrix e1="1" e2="0" e3="0" e4="0" e5="1" e6="0"/>)",
      R"(<hp:sz width="15" widthRelTo="ABSOLUTE" height="1000" heightRelTo="ABSOLUTE" protect="0"/>)",
      R"(<hp:lineShape width="50" color="#FF8000" style="SOLID" endCap="ROUND" headStyle="NORMAL" )"
      R"(tailStyle="NORMAL" headfill="1" tailfill="1" headSz="MEDIUM_MEDIUM" tailSz="MEDIUM_MEDIUM" )"
      R"(outlineStyle="NORMAL" alpha="0"/>)",
      R"(<hc:fillBrush><hc:winBrush faceColor="#FFFFFF" hatchColor="#000000" alpha="0"/></hc:fillBrush>)",
      R"(<hp:shadow type="NONE" color="#B2B2B2" offsetX="0" offsetY="0" alpha="0"/>)",
      R"(<hp:seg type="LINE" x1="0" y1="0" x2="15" y2="1000"/>)",
      R"(<hp:pos treatAsChar="0" affectLSpacing="0" flowWithText="0" allowOverlap="1" holdAnchorAndSO="0" )"
      R"(vertRelTo="PAPER" horzRelTo="PAPER" vertAlign="TOP" horzAlign="LEFT" vertOffset="100" horzOffset="50"/>)",
      R"(<hp:outMargin left="0" right="0" top="0" bottom="0"/>)",
  };
  // The search position moves past each match, so the list checks the order of the children as
  // well as their presence. After a miss it stays put, and the later children are still looked
  // for.
  size_t at = 0;
  for (const std::string& child : expected) {
    const size_t found = body.find(child, at);
    EXPECT_NE(found, std::string::npos) << child << "\nin " << body;
    if (found != std::string::npos) at = found + child.size();
  }
  EXPECT_EQ(Count(body, "<hp:curSz"), 0u);
}

// Line widths and caps; a second width adds a second line shape that the
// colour then fills; a shape dropped before its bounds leaves nothing.
TEST(HwpxShape, LineShapeValues) {
  auto path = [](IShapeTarget& s) {
    s.MoveTo(0, 0);
    s.LineTo(10, 10);
  };
  // The width is written in hundredths of a point, rounded: 0.004 gives 0 and 2.345 gives 235.
  std::string section = SectionOfShapes(
      "lines.hwpx",
      {Stroked({0, 0, 10, 10}, path, 0.004f, 1), Stroked({0, 0, 10, 10}, path, 2.345f, 2),
       [&](IShapeTarget& s) {
         s.SetBounds({0, 0, 10, 10});
         path(s);
         // Set before there is any line width, so there is no line shape to hold it and the colour
         // #010203 must not appear in the section.
         s.SetLineColor(1, 2, 3);
         s.SetLineWidth(1.0f);
         // The first line shape keeps its width of 100 and gets no other attribute; the colour
         // that follows goes to the second one with the width 300. This shape is not committed and
         // still counts among the curves.
         s.SetLineWidth(3.0f);
         s.SetLineColor(0x12, 0x34, 0x56);
       },
       [](IShapeTarget&) {}});
  EXPECT_NE(section.find("<hp:lineShape width=\"0\" color=\"#FF8000\" style=\"SOLID\" endCap=\"FLAT\""),
            std::string::npos);
  EXPECT_NE(section.find("<hp:lineShape width=\"235\" color=\"#FF8000\" style=\"SOLID\" endCap=\"FLAT\""),
            std::string::npos);
  // Matches two neighbouring elements, which works because Compact removed the white space between
  // them.
  EXPECT_NE(section.find("<hp:lineShape width=\"100\"/><hp:lineShape width=\"300\" color=\"#123456\""),
            std::string::npos);
  EXPECT_EQ(Count(section, "#010203"), 0u);
  // Four shapes give three curves. It is SetBounds that brings the element into being, so the
  // fourth, which is dropped untouched, adds nothing.
  EXPECT_EQ(Count(section, "<hp:curve>"), 3u);
}

// Coordinates near the 32-bit range saturate; a group's shapes are
// written like a page's.
TEST(HwpxShape, HostileCoordinatesAndGroups) {
  auto opened = OpenWriter("hostile-shapes.hwpx");
  ASSERT_TRUE(opened);
  auto& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
  const int32_t big = std::numeric_limits<int32_t>::max();
  // For an integer type min() is the most negative value, here -2147483648.
  const int32_t small = std::numeric_limits<int32_t>::min();
  {
    // The page, the shapes and the group are released at the end of this block, before Save.
    auto page = target.StartPage();
    auto shape = page->AddShape();
    ASSERT_TRUE(shape);
    // The extent, 2^32 - 1 units, already exceeds 32 bits before it is multiplied by five; width
    // and height must stop at 2147483647 and not wrap to a negative size.
    shape->SetBounds({small, small, big, big});
    shape->MoveTo(big, small);
    shape->CurveTo(big, big, small, small, 0, 0);
    // A width that is not a number is written as 0.
    shape->SetLineWidth(std::numeric_limits<float>::quiet_NaN());
    shape->SetLineColor(0, 0, 0);
    // The group is added while the first shape is still held, and both shapes must reach the
    // section.
    auto group = page->AddGroup();
    ASSERT_TRUE(group);
    auto member = group->AddShape();
    ASSERT_TRUE(member);
    member->SetBounds({0, 0, 20, 20});
    member->MoveTo(0, 0);
    member->LineTo(20, 20);
  }
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string section = Compact(ZipEntry(opened->output, "Contents/section0.xml"));
  EXPECT_EQ(Count(section, "<hp:curve>"), 2u);
  EXPECT_NE(section.find("<hp:orgSz width=\"2147483647\" height=\"2147483647\"/>"), std::string::npos);
  // Each coordinate saturates towards its own sign: x at the maximum, y at the minimum.
  EXPECT_NE(section.find("<hp:seg type=\"CURVE\" x1=\"2147483647\" y1=\"-2147483648\""), std::string::npos);
  EXPECT_NE(section.find("<hp:lineShape width=\"0\""), std::string::npos);
  EXPECT_NE(section.find("<hp:seg type=\"LINE\" x1=\"0\" y1=\"0\" x2=\"100\" y2=\"100\"/>"), std::string::npos);
}

}  // namespace

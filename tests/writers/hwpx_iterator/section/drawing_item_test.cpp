/*
 * Builds page paths by hand, turns them into drawing objects with AddDrawingItem and checks the
 * printed XML for shape, coordinates, stroke, fill and framed text. Draw makes a new builder,
 * context and page state for each call, so no state passes from one case to the next.
 * FlattenBezier is also called directly, to check how many nodes a curve is divided into, that
 * they join, and that division ends on NaN input or at too great a depth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/writers/hwpx_iterator/section/section_print.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/iterator/page/iterator_path_segment.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/section/drawing_item.h"
#include "writers/hwpx_iterator/section/drawing_object.h"

namespace hwpx_iterator {
namespace {

using testing_support::Count;
using testing_support::Print;

PageElementRef LineSeg(float x0, float y0, float x1, float y1) {
  return std::make_shared<CIteratorPathSegment>(PagePoint{x0, y0}, PagePoint{x1, y1});
}

PageElementRef Bezier(PagePoint p0, PagePoint p1, PagePoint p2, PagePoint p3) {
  return std::make_shared<CIteratorPathSegment>(p0, p1, p2, p3);
}

// Prints the object while the builder, context and page state it was made with still exist. An
// empty string stands for a null object, which the cases without usable segments expect.
std::string Draw(std::shared_ptr<CIteratorPath> path) {
  CHwpxSectionBuilder builder;
  CHwpxBuildContext context;
  context.Init();
  context.current = std::move(path);
  CHwpxPageState page;
  std::shared_ptr<CHwpxDrawingObject> object = AddDrawingItem(builder, context, page);
  return object ? Print(*object) : std::string();
}

// The rect is fixed and not computed from the segments, so expected coordinates are relative to
// (100, 200) whatever is drawn. No style or text is set; tests that need them add them.
std::shared_ptr<CIteratorPath> Path(std::vector<PageElementRef> segments) {
  auto path = std::make_shared<CIteratorPath>();
  path->rect = {100, 200, 50, 50};
  path->segments = std::move(segments);
  return path;
}

TEST(HwpxDrawingItem, PolygonsAndCurves) {
  // A closed rectangle of four lines: a polygon, each corner twice.
  std::string xml = Draw(Path({LineSeg(100, 200, 150, 200), LineSeg(150, 200, 150, 250),
                               LineSeg(150, 250, 100, 250), LineSeg(100, 250, 100, 200)}));
  EXPECT_EQ(xml.rfind("<hp:polygon ", 0), 0u) << xml;
  EXPECT_EQ(Count(xml, "<hc:pt "), 8u);
  // Points are relative to the rect's corner and scaled by 100: x 150 becomes (150 - 100) * 100 =
  // 5000. The corner itself goes into the offset, 100 and 200 giving 10000 and 20000.
  EXPECT_NE(xml.find("<hc:pt x=\"0\" y=\"0\" /><hc:pt x=\"5000\" y=\"0\" />"), std::string::npos);
  EXPECT_NE(xml.find("<hp:offset x=\"10000\" y=\"20000\" />"), std::string::npos);

  // A line, then a Bézier: one LINE segment, then CURVE segments.
  xml = Draw(Path({LineSeg(100, 200, 120, 200), Bezier({120, 200}, {130, 180}, {140, 220}, {150, 200})}));
  EXPECT_EQ(xml.rfind("<hp:curve ", 0), 0u);
  EXPECT_EQ(Count(xml, "type=\"LINE\""), 1u);
  EXPECT_GT(Count(xml, "type=\"CURVE\""), 2u);
  EXPECT_LT(xml.find("type=\"LINE\""), xml.find("type=\"CURVE\""));

  // A Bézier first: later straight segments are LINE segments.
  xml = Draw(Path({Bezier({100, 200}, {110, 190}, {120, 210}, {130, 200}), LineSeg(130, 200, 150, 250)}));
  EXPECT_EQ(Count(xml, "type=\"LINE\""), 1u);
  EXPECT_GT(xml.find("type=\"LINE\""), xml.find("type=\"CURVE\""));

  // A degenerate chord: two nodes, four CURVE segments.
  xml = Draw(Path({Bezier({100, 200}, {140, 180}, {110, 240}, {100, 200})}));
  // The curve ends where it starts, so its chord has no length to measure flatness against; the
  // count shows two CURVE segments per node.
  EXPECT_EQ(Count(xml, "type=\"CURVE\""), 4u);

  // No usable segments: no object.
  EXPECT_EQ(Draw(Path({})), "");
  // An element that is not a path segment counts for nothing, as if the list were empty.
  EXPECT_EQ(Draw(Path({std::make_shared<CIteratorElement>()})), "");
}

TEST(HwpxDrawingItem, FlatteningIsAdaptive) {
  std::vector<HwpxFlatteningNode> nodes;
  const PagePoint straight[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  FlattenBezier(&nodes, straight, straight[0], straight[3], 0);
  // Evenly spaced control points over 30 points: halves are divided until
  // their inner points lie within 30 / 40 on x, that is 16 nodes.
  EXPECT_EQ(nodes.size(), 16u);
  size_t flat = nodes.size();
  nodes.clear();
  const PagePoint bunched[4] = {{0, 0}, {0, 0}, {0, 0}, {30, 0}};
  FlattenBezier(&nodes, bunched, bunched[0], bunched[3], 0);
  // The chord is the same 30 points, so a different count shows that division depends on the
  // control points and not just on length.
  EXPECT_NE(nodes.size(), flat);
  nodes.clear();
  const PagePoint wavy[4] = {{0, 0}, {10, 300}, {20, -300}, {30, 0}};
  FlattenBezier(&nodes, wavy, wavy[0], wavy[3], 0);
  EXPECT_GE(nodes.size(), 2u);
  // The nodes run from the curve's start to its end, joined.
  EXPECT_EQ(nodes.front().start.x, 0);
  EXPECT_EQ(nodes.back().end.x, 30);
  // A gap between one node's end and the next one's start would break the drawn curve.
  for (size_t i = 1; i < nodes.size(); ++i) EXPECT_EQ(nodes[i].start.x, nodes[i - 1].end.x);
  nodes.clear();
  // Starting at depth 41 gives no nodes at all, which bounds the recursion. The list is cleared
  // first so that an empty result proves it.
  FlattenBezier(&nodes, wavy, wavy[0], wavy[3], 41);
  EXPECT_TRUE(nodes.empty());
}

TEST(HwpxDrawingItem, StrokeDashAndFill) {
  struct Case {
    int32_t dash;
    const char* style;
  } cases[] = {{0, "SOLID"}, {1, "LONG_DASH"}, {5, "NONE"}, {9, "NONE"}, {-1, "NONE"}};
  for (const Case& c : cases) {
    auto path = Path({LineSeg(100, 200, 150, 250)});
    path->style = std::make_shared<CIteratorPathStyle>();
    path->style->hasStroke = 1;
    path->style->dashIndex = c.dash;
    path->style->strokeWidth = 2;
    // Colour bytes are stored blue first and printed red first: 0x11 at 0 and 0x33 at 2 give
    // #330011, with the unset middle byte expected to be zero.
    path->style->stroke[0] = 0x11;
    path->style->stroke[2] = 0x33;
    path->style->capFlag = 1;
    std::string xml = Draw(path);
    EXPECT_NE(xml.find(std::string("style=\"") + c.style + "\""), std::string::npos) << c.dash << xml;
    EXPECT_NE(xml.find("color=\"#330011\" endCap=\"ROUND\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("width=\"200\""), std::string::npos);
    EXPECT_EQ(Count(xml, "<hc:fillBrush"), 0u);
  }
  auto path = Path({LineSeg(100, 200, 150, 250)});
  path->style = std::make_shared<CIteratorPathStyle>();
  path->style->hasFill = 1;
  path->style->fill[0] = 0xAA;
  std::string xml = Draw(path);
  // Without a stroke the line colour is the eight-digit #FFFFFFFF, while the fill colour goes to
  // both the face and the hatch.
  EXPECT_NE(xml.find("color=\"#FFFFFFFF\" endCap=\"FLAT\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("faceColor=\"#0000AA\""), std::string::npos);
  EXPECT_NE(xml.find("hatchColor=\"#0000AA\""), std::string::npos);
}

TEST(HwpxDrawingItem, TextPaths) {
  auto path = Path({LineSeg(100, 200, 150, 250)});
  auto textPath = std::make_shared<CIteratorPath>(kPageItemTextPath);
  textPath->rect = path->rect;
  textPath->segments = path->segments;
  std::string xml = Draw(textPath);
  EXPECT_EQ(Count(xml, "<hp:drawText"), 0u);
  auto line = std::make_shared<CIteratorGroup>();
  line->groupKind = kGroupTextLine;
  auto text = std::make_shared<CIteratorText>(L"inside", std::make_shared<CIteratorTextStyle>(), 0);
  line->children = {text};
  // The same path is drawn again with its text now set, so the drawText element can come only from
  // that.
  textPath->text = line;
  xml = Draw(textPath);
  EXPECT_EQ(Count(xml, "<hp:drawText"), 1u);
  EXPECT_NE(xml.find("<hp:t>inside</hp:t>"), std::string::npos);
  EXPECT_EQ(Count(xml, "<hp:rect"), 0u);  // flow text in the frame, not a further box
}

TEST(HostileHwpxDrawingItem, HugePathsAndNanControlPoints) {
  std::vector<PageElementRef> segments;
  segments.reserve(1000000);
  auto shared = Bezier({0, 0}, {NAN, 1}, {1, NAN}, {3, 3});
  segments.push_back(Bezier({0, 0}, {1e30f, -1e30f}, {-1e30f, 1e30f}, {1, 0}));
  // One curve object is repeated at the odd places, which keeps a million entries cheap to build.
  for (int i = 0; i < 999999; ++i) segments.push_back(i % 2 ? shared : LineSeg(0, 0, 1, 1));
  std::string xml = Draw(Path(std::move(segments)));
  EXPECT_EQ(xml.rfind("<hp:curve ", 0), 0u);
  // The bound leaves room beyond the segment limit for one more curve of full node count, at two
  // segments per node.
  EXPECT_LE(Count(xml, "<hp:seg "), kMaxDrawingSegments + 2 * kMaxBezierNodes);
  std::vector<HwpxFlatteningNode> nodes;
  const PagePoint nan[4] = {{NAN, NAN}, {NAN, 0}, {0, NAN}, {1, 1}};
  FlattenBezier(&nodes, nan, nan[0], nan[3], 0);
  // Comparisons with NaN are false, so a distance test alone cannot be trusted to end the
  // division; it must still stop, here at two nodes.
  EXPECT_EQ(nodes.size(), 2u);
}

}  // namespace
}  // namespace hwpx_iterator

// Paths, flattening, the edge scanner and clip regions.

#include <gtest/gtest.h>

#include "layout/extract/clip_region.h"
#include "layout/extract/edge_scanner.h"
#include "layout/extract/flat_path.h"
#include "layout/extract/geom_path.h"

namespace {

// The sides run counter-clockwise from the lower left corner when l < r and b < t. Only three are
// drawn by LineTo: Close adds the left one, so the path ends with a fifth point equal to the
// first.
CGeomPath Rect(float l, float b, float r, float t) {
  CGeomPath path;
  path.MoveTo(l, b);
  path.LineTo(r, b);
  path.LineTo(r, t);
  path.LineTo(l, t);
  path.Close();
  return path;
}

// A triangle with its apex at the top.
CGeomPath Triangle(float l, float b, float r, float t) {
  CGeomPath path;
  path.MoveTo(l, b);
  path.LineTo(r, b);
  path.LineTo((l + r) / 2, t);
  path.Close();
  return path;
}

TEST(GeomPath, TwoMoveTosKeepTheFirstAndCloseAddsNoEdgeWhenAtTheStart) {
  CGeomPath path;
  EXPECT_TRUE(path.MoveTo(0, 0));
  EXPECT_FALSE(path.MoveTo(5, 5));
  EXPECT_FALSE(CGeomPath().LineTo(1, 1));
  path.LineTo(10, 0);
  path.LineTo(0, 0);
  EXPECT_TRUE(path.Close());
  // One move and two lines make three points. The last line already came back to (0, 0), so Close
  // adds no fourth.
  EXPECT_EQ(path.Size(), 3u);
  EXPECT_FALSE(path.HasCurrentPoint());
  // Closing ends the subpath, which leaves no current point, and puts its mark on the subpath's
  // first point.
  EXPECT_TRUE(path.GetFlags(0) & CGeomPath::kClosed);
  // Two edges, out to (10, 0) and back: edges that cover each other are both kept.
  EXPECT_EQ(CFlatPath(path, CPdfiumMatrix(), 1, true).Size(), 2u);
}

TEST(GeomPath, PlatformPointsBecomeMovesLinesCurvesAndCloses) {
  CPdfiumPathData data;
  data.AppendPoint({0, 0}, PdfiumPathPointType::kMoveTo);
  data.AppendPoint({1, 1}, PdfiumPathPointType::kMoveTo);  // a second move: dropped
  data.AppendPoint({10, 0}, PdfiumPathPointType::kLineTo);
  data.AppendPoint({10, 5}, PdfiumPathPointType::kBezierTo);
  data.AppendPoint({5, 10}, PdfiumPathPointType::kBezierTo);
  // The closing flag sits on the curve's end point (0, 10), away from the start (0, 0), so closing
  // must add the sixth point.
  data.AppendPoint({0, 10}, PdfiumPathPointType::kBezierTo, true);
  const CGeomPath path = CGeomPath::FromPlatformPath(data);
  ASSERT_EQ(path.Size(), 6u);  // move, line, two controls, end, closing line
  EXPECT_EQ(path.GetPoint(0).x, 0);
  EXPECT_TRUE(path.GetFlags(2) & CGeomPath::kCurve);
  EXPECT_FALSE(path.HasCurrentPoint());
}

TEST(FlatPath, CurvesFlattenWithinTheFlatnessAndRectanglesAreRecognised) {
  CGeomPath curve;
  curve.MoveTo(0, 0);
  curve.CurveTo(0, 100, 100, 100, 100, 0);
  const CFlatPath fine(curve, CPdfiumMatrix(), 0.1f, false);
  const CFlatPath coarse(curve, CPdfiumMatrix(), 50, false);
  EXPECT_GT(fine.Size(), coarse.Size());
  EXPECT_LE(fine.Size(), 1024u);
  EXPECT_TRUE(CFlatPath(Rect(0, 0, 10, 20), CPdfiumMatrix(), 1, false).IsAxisAlignedRect());
  // This matrix swaps x and y: the 10 by 20 rectangle becomes 20 by 10 and its sides stay parallel
  // to the axes.
  EXPECT_TRUE(CFlatPath(Rect(0, 0, 10, 20), CPdfiumMatrix(0, 1, 1, 0, 0, 0), 1, false).IsAxisAlignedRect());
  // Here y becomes y + 0.5x, so the horizontal sides slope and the shape is no longer an upright
  // rectangle.
  EXPECT_FALSE(CFlatPath(Rect(0, 0, 10, 20), CPdfiumMatrix(1, 0.5f, 0, 1, 0, 0), 1, false).IsAxisAlignedRect());
  EXPECT_FALSE(CFlatPath(Triangle(0, 0, 10, 10), CPdfiumMatrix(), 1, false).IsAxisAlignedRect());
  const CPdfiumRect box = PathBounds(curve, CPdfiumMatrix(), 0.1f);
  EXPECT_FLOAT_EQ(box.left, 0);
  EXPECT_FLOAT_EQ(box.right, 100);
  // The bounds follow the curve and not its control points at y = 100: halfway along, y is 3/8 *
  // 100 + 3/8 * 100 = 75.
  EXPECT_NEAR(box.top, 75, 0.2);
  EXPECT_EQ(PathBounds(CGeomPath(), CPdfiumMatrix(), 1), CPdfiumRect());
}

// The second curve is the first one turned about (100, 0), so both flatten into the same number of
// pieces, unlimited / 2 each.
TEST(FlatPath, ACurveBudgetIsSpentByPiecesAndThenCurvesAreChords) {
  // Two curves, each flattening into more than 16 pieces.
  CGeomPath twice;
  twice.MoveTo(0, 0);
  twice.CurveTo(0, 100, 100, 100, 100, 0);
  twice.CurveTo(100, -100, 200, -100, 200, 0);
  const size_t unlimited = CFlatPath(twice, CPdfiumMatrix(), 0.1f, false).Size();
  ASSERT_GT(unlimited, 32u);
  struct Case {
    const char* name;
    size_t budget;
    size_t edges;  // 0: as without a budget
    size_t left;
  };
  // The budget is looked at before a curve and not within it. With 5 left the first curve still
  // gets all its pieces, the count stops at 0 instead of wrapping below it, and the second curve
  // becomes one edge: unlimited / 2 + 1. With plenty left, each piece costs one.
  const Case cases[] = {
      {"nothing left: two chords", 0, 2, 0},
      {"a little left: the first curve in pieces, the second a chord", 5, unlimited / 2 + 1, 0},
      {"plenty left: as without a budget", 100000, 0, 100000 - unlimited},
  };
  for (const Case& c : cases) {
    size_t budget = c.budget;
    const CFlatPath flat(twice, CPdfiumMatrix(), 0.1f, false, &budget);
    EXPECT_EQ(flat.Size(), c.edges ? c.edges : unlimited) << c.name;
    EXPECT_EQ(budget, c.left) << c.name;
  }
  // Bounds and clips take from the same budget.
  size_t budget = 0;
  // With nothing left the chords run along y = 0 from (0, 0) to (200, 0), so the top is 0 where
  // the flattened curve would reach 75.
  const CPdfiumRect chord = PathBounds(twice, CPdfiumMatrix(), 0.1f, &budget);
  EXPECT_FLOAT_EQ(chord.top, 0) << "the chords' box";
  CClipRegion region(0, -10, -100, 300, 100);
  // A spent budget does not drop the clip: the path still joins the region's list, made of chords.
  region.ClipToPath(twice, CPdfiumMatrix(), 0.1f, false, &budget);
  EXPECT_EQ(region.GetClipPathCount(), 1u);
  EXPECT_EQ(budget, 0u);
}

TEST(EdgeScanner, SpansByTheWindingRules) {
  // Two nested squares drawn the same way: even-odd leaves a hole.
  CGeomPath path = Rect(0, 0, 100, 100);
  CGeomPath inner = Rect(25, 25, 75, 75);
  // Copies the inner square as a second subpath. Its own closing line comes along as a LineTo, so
  // the Close after the loop finds the pen at the start and adds nothing.
  for (size_t i = 0; i < inner.Size(); ++i) {
    if (inner.GetFlags(i) & CGeomPath::kFirst) path.MoveTo(inner.GetPoint(i).x, inner.GetPoint(i).y);
    else path.LineTo(inner.GetPoint(i).x, inner.GetPoint(i).y);
  }
  path.Close();
  CFlatPath flat(path, CPdfiumMatrix(), 1, true);
  flat.Sort();
  float x0, x1;
  // The second argument picks the rule: 1 is even-odd, 0 is nonzero winding.
  CEdgeScanner evenOdd(&flat, 1);
  // GetSpanBounds chooses the line and gives its whole extent, holes included; NextSpan then walks
  // the filled spans of that line from left to right.
  ASSERT_TRUE(evenOdd.GetSpanBounds(50, &x0, &x1));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 100);
  ASSERT_TRUE(evenOdd.NextSpan(&x0, &x1));
  EXPECT_EQ(x1, 25);
  ASSERT_TRUE(evenOdd.NextSpan(&x0, &x1));
  EXPECT_EQ(x0, 75);
  EXPECT_FALSE(evenOdd.NextSpan(&x0, &x1));
  // Both squares turn the same way, so at y = 50 the winding number goes 1, 2, 1, 0 and never
  // reaches zero inside: one span from 0 to 100.
  CEdgeScanner winding(&flat, 0);
  ASSERT_TRUE(winding.GetSpanBounds(50, &x0, &x1));
  ASSERT_TRUE(winding.NextSpan(&x0, &x1));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 100);
  // Lines outside the path cross nothing.
  EXPECT_FALSE(winding.GetSpanBounds(150, &x0, &x1));
}

TEST(EdgeScanner, HorizontalEdgesCountNothingAndUpperEndsAreOutside) {
  CFlatPath flat(Rect(0, 0, 10, 10), CPdfiumMatrix(), 1, true);
  flat.Sort();
  CEdgeScanner scanner(&flat, 0);
  float x0, x1;
  // On the top edge: the horizontal edge's interval, no winding.
  ASSERT_TRUE(scanner.GetSpanBounds(10, &x0, &x1));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 10);
  ASSERT_TRUE(scanner.NextSpan(&x0, &x1));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 10);
}

TEST(ClipRegion, RectangleClipsNarrowAndEmptyClipsEmpty) {
  // The corners may come in either order: y is given here as 792, then 0, and the region sorts it.
  CClipRegion region(0, 0, 792, 612, 0);
  EXPECT_EQ(region.yMin(), 0);
  EXPECT_EQ(region.yMax(), 792);
  // An upright rectangle only narrows the region's box, so no clip path is stored; the triangle
  // below cannot be expressed that way and is.
  region.ClipToPath(Rect(100, 100, 300, 400), CPdfiumMatrix(), 1, false);
  EXPECT_EQ(region.GetClipPathCount(), 0u);
  EXPECT_EQ(region.xMin(), 100);
  EXPECT_EQ(region.xMax(), 300);
  region.ClipToPath(Triangle(0, 0, 500, 500), CPdfiumMatrix(), 1, false);
  EXPECT_EQ(region.GetClipPathCount(), 1u);

  CFlatPath flat(Rect(150, 150, 200, 200), CPdfiumMatrix(), 1, true);
  flat.Sort();
  CEdgeScanner scanner(&flat, 0);
  float x0, x1;
  // At y = 160 the triangle spans 80 to 420 and the box 100 to 300, so the square's 150 to 200
  // lies within both.
  EXPECT_EQ(region.ClipScannerSpan(scanner, 160, &x0, &x1), ClipSpanResult::kInside);
  // y = 50 is below the box, which starts at 100. The answer is kOutside although the square has
  // no edge on that line either.
  EXPECT_EQ(region.ClipScannerSpan(scanner, 50, &x0, &x1), ClipSpanResult::kOutside);

  CClipRegion empty(0, 0, 0, 612, 792);
  // Clipping to a path without points leaves nothing visible, so even a span that lies well within
  // the former box is outside.
  empty.ClipToPath(CGeomPath(), CPdfiumMatrix(), 1, false);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.ClipScannerSpan(scanner, 160, &x0, &x1), ClipSpanResult::kOutside);
}

TEST(ClipRegion, SpansTouchingTheRectangleAreInsideAndCrossingOnesPartial) {
  CClipRegion region(0, 100, 0, 200, 100);
  float x0, x1;
  CFlatPath touching(Rect(100, 10, 200, 20), CPdfiumMatrix(), 1, true);
  touching.Sort();
  CEdgeScanner inside(&touching, 0);
  EXPECT_EQ(region.ClipScannerSpan(inside, 15, &x0, &x1), ClipSpanResult::kInside);
  CFlatPath crossing(Rect(50, 10, 150, 20), CPdfiumMatrix(), 1, true);
  crossing.Sort();
  CEdgeScanner partial(&crossing, 0);
  // A partial result also hands back the visible part: 50 to 150 cut at the region's left edge
  // gives 100 to 150.
  EXPECT_EQ(region.ClipScannerSpan(partial, 15, &x0, &x1), ClipSpanResult::kPartial);
  EXPECT_EQ(x0, 100);
  EXPECT_EQ(x1, 150);
  // A path with no edges draws nothing on any line.
  CFlatPath none;
  CEdgeScanner nothing(&none, 0);
  EXPECT_EQ(region.ClipScannerSpan(nothing, 15, &x0, &x1), ClipSpanResult::kNothing);
}

TEST(ClipRegion, ClipPathsClipSpanByNonRectangularShapes) {
  // The box is far larger than the shapes, so the triangle alone decides the results.
  CClipRegion region(0, 0, 0, 1000, 1000);
  region.ClipToPath(Triangle(0, 0, 200, 200), CPdfiumMatrix(), 1, false);
  float x0, x1;
  CFlatPath wide(Rect(0, 90, 200, 110), CPdfiumMatrix(), 1, true);
  wide.Sort();
  CEdgeScanner scanner(&wide, 0);
  // The triangle's apex is at (100, 200), so at half its height the sides stand at x = 50 and x =
  // 150 and cut the 0 to 200 span there.
  EXPECT_EQ(region.ClipScannerSpan(scanner, 100, &x0, &x1), ClipSpanResult::kPartial);
  EXPECT_NEAR(x0, 50, 0.01);
  EXPECT_NEAR(x1, 150, 0.01);
  CFlatPath small(Rect(95, 40, 105, 60), CPdfiumMatrix(), 1, true);
  small.Sort();
  CEdgeScanner within(&small, 0);
  // At y = 50 the triangle spans 25 to 175, which holds 95 to 105 whole: a stored clip path does
  // not by itself make a span partial.
  EXPECT_EQ(region.ClipScannerSpan(within, 50, &x0, &x1), ClipSpanResult::kInside);
}

}  // namespace

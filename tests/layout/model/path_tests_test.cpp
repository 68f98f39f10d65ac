// Path tests and walkers over path objects parsed from small content
// streams: dash classes, line segments, rectangles, and the points the
// walkers hand out through the three matrices.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/path_walk.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/model/page_fixture.h"

namespace {

using layout_test::FirstPath;
using layout_test::LoadPage;
using layout_test::OnePagePdf;

// The classifier reduces a dash array to a named line style. The rows probe its decisions by array
// length.
TEST(PathTestsTest, DashArraysClassifyIntoLineStyles) {
  struct Case {
    std::vector<float> dashes;
    LineDashStyle style;
  };
  // For a single entry the style changes at 2 and at 8: 1.99 is a dot, 2 a dash-dot, 8 a
  // dash-dot-dot. Values within a hair of zero, of either sign, are solid. For two entries,
  // equality gives a dot, and 3 against 3.01 is already a dash. Among the six-entry rows, three
  // dashes of 2 stay a dot even with a last gap of 9, while a middle dash of 5 makes a
  // dash-dot-dot. Seven entries fall back to solid.
  const Case cases[] = {
      {{3, 3}, LineDashStyle::kDot},
      {{4, 2}, LineDashStyle::kDash},
      {{6}, LineDashStyle::kDashDot},
      {{10}, LineDashStyle::kDashDotDot},
      {{0}, LineDashStyle::kSolid},
      {{}, LineDashStyle::kSolid},
      {{0.0000004f}, LineDashStyle::kSolid},
      {{-0.0000004f}, LineDashStyle::kSolid},
      {{1.99f}, LineDashStyle::kDot},
      {{2}, LineDashStyle::kDashDot},
      {{8}, LineDashStyle::kDashDotDot},
      {{3, 3.01f}, LineDashStyle::kDash},
      {{1, 9, 3}, LineDashStyle::kDot},
      {{1, 1, 4, 1}, LineDashStyle::kDashDot},
      {{2, 1, 2, 9, 3}, LineDashStyle::kDot},
      {{2, 1, 2, 1, 2, 9}, LineDashStyle::kDot},
      {{2, 1, 5, 1, 2, 1}, LineDashStyle::kDashDotDot},
      {{1, 1, 1, 1, 1, 1, 1}, LineDashStyle::kSolid},
  };
  for (const Case& c : cases) {
    std::ostringstream name;
    for (float d : c.dashes) name << d << " ";
    EXPECT_EQ(ClassifyDashPattern(c.dashes.data(), c.dashes.size()), c.style) << "{" << name.str() << "}";
  }
  // A null array is solid even when the count claims two entries.
  EXPECT_EQ(ClassifyDashPattern(nullptr, 2), LineDashStyle::kSolid);
}

// Keeps the document and page together with the bare path pointer, so the path stays usable while
// the struct lives.
struct ParsedPath {
  layout_test::LoadedPage loaded;
  CPdfiumPathObject* path = nullptr;
};

// The path stays null when loading fails or the page has no path, so callers assert it before use.
ParsedPath Parse(const std::string& content) {
  ParsedPath parsed;
  parsed.loaded = LoadPage(OnePagePdf(content));
  if (parsed.loaded.page) parsed.path = FirstPath(*parsed.loaded.page);
  return parsed;
}

TEST(PathTestsTest, LinesAndRectanglesOfParsedPaths) {
  struct Case {
    const char* content;
    bool line;
    bool rectangle;
  };
  // A rectangle must return to its start, by h or by a line back to 0 0: stopping at the fourth
  // corner or ending at 1 0 fails. The path from 0 0 through 10 2 and 8 12 has right angles, since
  // 10 * -2 + 2 * 10 = 0, yet is rejected for not lying along the axes. A further subpath also
  // disqualifies it. Filling or stroking makes no difference.
  const Case cases[] = {
      {"10 10 m 200 10 l S", true, false},
      {"10 10 m 200 10 l 200 50 l S", false, false},
      {"10 10 m 20 20 30 30 40 10 c S", false, false},
      {"10 20 30 40 re f", false, true},
      {"10 20 30 40 re S", false, true},
      {"0 0 m 10 0 l 10 10 l 0 10 l h f", false, true},
      {"0 0 m 10 0 l 10 10 l 0 10 l 0 0 l S", false, true},
      {"0 0 m 10 0 l 10 10 l 0 10 l S", false, false},
      {"0 0 m 10 0 l 10 10 l 0 10 l 1 0 l S", false, false},
      {"0 0 m 10 2 l 8 12 l -2 10 l h f", false, false},
      {"0 0 m 10 0 l 5 8 l h f", false, false},
      {"0 0 m 10 0 l 10 10 l 0 10 l h 20 20 m 30 20 l S", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ParsedPath parsed = Parse(c.content);
    ASSERT_TRUE(parsed.path);
    CPathElement element(parsed.path, CPdfiumMatrix());
    EXPECT_EQ(IsLineSegmentPath(element), c.line);
    EXPECT_EQ(IsRectanglePath(element), c.rectangle);
  }
}

// Among two-point paths, only a curve point in second place is refused; a second move passes just
// like a line. An element without a path is neither a line nor a rectangle.
TEST(PathTestsTest, TwoMovesCountAsALineSegment) {
  struct Case {
    PdfiumPathPointType second;
    bool line;
  };
  for (const Case& c : {Case{PdfiumPathPointType::kMoveTo, true}, Case{PdfiumPathPointType::kLineTo, true},
                        Case{PdfiumPathPointType::kBezierTo, false}}) {
    CPdfiumPathObject path;
    path.path.GetWritable()->AppendPoint({0, 0}, PdfiumPathPointType::kMoveTo);
    path.path.GetWritable()->AppendPoint({5, 5}, c.second);
    EXPECT_EQ(IsLineSegmentPath(CPathElement(&path, CPdfiumMatrix())), c.line);
  }
  EXPECT_FALSE(IsLineSegmentPath(CPathElement(nullptr, CPdfiumMatrix())));
  EXPECT_FALSE(IsRectanglePath(CPathElement(nullptr, CPdfiumMatrix())));
}

// The walker's calls as text, one per call.
struct Recorder {
  std::vector<std::string> calls;
  // Default stream formatting prints whole floats without a decimal point, so 20.0f becomes "20"
  // and the expected strings can be compared exactly.
  void Add(const std::string& name, std::initializer_list<float> values) {
    std::ostringstream text;
    text << name;
    for (float v : values) text << " " << v;
    calls.push_back(text.str());
  }
};

TEST(PathTestsTest, WalkMapsThroughPathElementAndExtraMatrices) {
  // The cm makes the path matrix a move by (10, 20).
  ParsedPath parsed = Parse("1 0 0 1 10 20 cm 0 0 m 10 0 l 10 10 20 10 20 0 c h 5 5 m 6 6 l S");
  ASSERT_TRUE(parsed.path);
  // The order of the matrices matters: path matrix, then the element's, then the extra one. The
  // start point 0 0 goes to 10 20, then 20 40, then 20 -60. Applying the extra shift before the
  // doubling would give 20 -160.
  CPathElement element(parsed.path, CPdfiumMatrix(2, 0, 0, 2, 0, 0));
  Recorder r;
  WalkPathElement(
      element, [&](float x, float y) { r.Add("M", {x, y}); }, [&](float x, float y) { r.Add("L", {x, y}); },
      [&](float x1, float y1, float x2, float y2, float x3, float y3) { r.Add("C", {x1, y1, x2, y2, x3, y3}); },
      [&] { r.Add("Z", {}); }, CPdfiumMatrix(1, 0, 0, 1, 0, -100));
  // (x + 10, y + 20), doubled, then moved down by 100.
  const std::vector<std::string> expected = {"M 20 -60", "L 40 -60",         "C 40 -40 60 -40 60 -60",
                                             "Z",        "M 30 -50", "L 32 -48"};
  EXPECT_EQ(r.calls, expected);

  // The point walk reports each stored point with its type and has no separate close call. The
  // identity matrix leaves out the shift, so every y is 100 higher than above.
  Recorder points;
  WalkPathPoints(
      element, [&](float x, float y, uint8_t type) { points.Add(std::to_string(type), {x, y}); }, CPdfiumMatrix());
  const std::vector<std::string> expectedPoints = {"6 20 40", "2 40 40", "4 40 60", "4 60 60",
                                                   "5 60 40", "6 30 50", "2 32 52"};
  EXPECT_EQ(points.calls, expectedPoints);
}

// A null callback becomes an empty std::function, which throws when called. The walk therefore
// fails only on reaching a segment of that kind, after earlier callbacks have already run.
TEST(PathTestsTest, MissingCallbackThrowsOnlyWhenItIsNeeded) {
  ParsedPath parsed = Parse("0 0 m 10 0 l S");
  ASSERT_TRUE(parsed.path);
  CPathElement element(parsed.path, CPdfiumMatrix());
  auto move = [](float, float) {};
  int lines = 0;
  auto line = [&](float, float) { ++lines; };
  // No curve and no close in this path: absent callbacks for them are fine.
  EXPECT_NO_THROW(WalkPathElement(element, move, line, nullptr, nullptr, CPdfiumMatrix()));
  EXPECT_EQ(lines, 1);
  EXPECT_THROW(WalkPathElement(element, move, nullptr, nullptr, nullptr, CPdfiumMatrix()), std::bad_function_call);

  // Moves and lines have callbacks here, so the throw can only come from the close that h adds.
  ParsedPath closed = Parse("0 0 m 10 0 l 10 10 l h S");
  ASSERT_TRUE(closed.path);
  EXPECT_THROW(WalkPathElement(CPathElement(closed.path, CPdfiumMatrix()), move, line, nullptr, nullptr,
                               CPdfiumMatrix()),
               std::bad_function_call);
  // Without a path there is nothing to call.
  EXPECT_NO_THROW(WalkPathElement(CPathElement(nullptr, CPdfiumMatrix()), nullptr, nullptr, nullptr, nullptr,
                                  CPdfiumMatrix()));
}

}  // namespace

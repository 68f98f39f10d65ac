/*
 * Drives a COfficeArtShape over a bare shape container and then looks into the container's
 * property lists, where the setters leave their results as entries and complex parts. Path tests
 * call ClearPath, then the path commands, then Commit, and only then read the vertex and segment
 * arrays. One test also sends the container through a write and a read, and the last one drops the
 * container before the shape is used.
 */
#include "writers/office97/officeart/office_art_shape.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/officeart/limits.h"
#include "writers/office97/officeart/record_init.h"

using namespace office97_test;
using namespace officeart;

namespace {

struct Shape {
  // Members are initialised in declaration order, so the container has to stay above the shape
  // that is built from it.
  std::shared_ptr<CSpContainerData> container = std::make_shared<CSpContainerData>();
  COfficeArtShape shape{container};
  Shape() {
    InitSpContainerHeaders(*container);
    InitFoptHeader(container->shapePrimaryOptions.header);
  }
  CFoptPropertyList& List() { return container->shapePrimaryOptions.properties; }
  // A missing id fails the test through EXPECT_GE and returns a filler value, so the caller goes
  // on without indexing by -1. ASSERT_GE would not compile here, as it needs a void function.
  uint32_t Value(uint16_t id) {
    const int64_t index = FindFoptProperty(List(), id);
    EXPECT_GE(index, 0) << std::hex << id;
    return index < 0 ? 0xDEADBEEF : List().entries[static_cast<size_t>(index)]->GetValue();
  }
  // A complex part sits at the index of its entry, so the index found for the id serves both
  // vectors. A part of another type yields an empty vector.
  std::vector<uint16_t> Segments() {
    auto part = std::dynamic_pointer_cast<CFoptSegmentArrayPart>(List().complexParts[FindFoptProperty(List(), 0x0146)]);
    return part ? part->elements : std::vector<uint16_t>{};
  }
  std::shared_ptr<CFoptPointArrayPart> Vertices() {
    return std::dynamic_pointer_cast<CFoptPointArrayPart>(List().complexParts[FindFoptProperty(List(), 0x0145)]);
  }
};

}  // namespace

TEST(OfficeArtShape, LineWidthDashingAndOpacity) {
  struct Case {
    float points;
    uint32_t emu;
  };
  Shape s;
  // One point is 12700 EMU, so 0.5 becomes 6350. Negative widths end at 0 and large ones at
  // 20116800, which is 1584 points; 1e30 fits no 32-bit integer, so the limit must apply before
  // the conversion.
  for (const Case& c : {Case{1.0f, 12700}, Case{0.5f, 6350}, Case{0.0f, 0}, Case{-2.0f, 0}, Case{5000.0f, 20116800},
                        Case{1e30f, 20116800}}) {
    s.shape.SetLineWidth(c.points);
    EXPECT_EQ(s.Value(0x01CB), c.emu) << c.points;
  }
  // Style 2 is stored as it is, while 5 and -1 both fall back to 0.
  for (auto [style, value] : {std::pair{2, 2u}, {5, 0u}, {-1, 0u}}) {
    s.shape.SetDashStyle(style);
    EXPECT_EQ(s.Value(0x01CE), value) << style;
  }
  for (auto [opacity, value] : {std::pair{65535u, 0xFFFFu}, {70000u, 0xFFFFu}, {0u, 0u}}) {
    s.shape.SetFillOpacity(opacity);
    EXPECT_EQ(s.Value(0x0182), value) << opacity;
  }
  // Twelve setter calls went to three ids. Equal counts show that a repeated call reuses its entry
  // and does not append a duplicate.
  EXPECT_EQ(CountDistinctFoptIds(s.List()), s.List().entries.size());
}

TEST(OfficeArtShape, FillColourReplacesTheFreeformFillFlags) {
  Shape s;
  s.shape.ClearPath();
  EXPECT_EQ(s.Value(0x01BF), 0x00100000u);
  s.shape.SetFillColor(255, 128, 0);
  EXPECT_EQ(s.Value(0x0181), 0x000080FFu);
  // The colour setter replaces the whole flag value left by ClearPath; combining the two would
  // give 0x00100800.
  EXPECT_EQ(s.Value(0x01BF), 0x00000800u);
  s.shape.SetLineColor(1, 2, 3);
  // Red is the lowest byte and blue the third, so (1, 2, 3) reads backwards in hex.
  EXPECT_EQ(s.Value(0x01C0), 0x00030201u);
}

TEST(OfficeArtShape, ZOrderLivesInTheTertiaryTable) {
  Shape s;
  // -1 stands for no stored order, as the table has no entry yet.
  EXPECT_EQ(s.shape.GetZOrder(), -1);
  s.shape.SetZOrder(7);
  EXPECT_EQ(s.shape.GetZOrder(), 7);
  s.shape.SetZOrder(9);
  EXPECT_EQ(s.container->shapeTertiaryOptions1.properties.entries.size(), 1u);
  EXPECT_EQ(s.shape.GetZOrder(), 9);
}

TEST(OfficeArtShape, PathsBecomeVertexAndSegmentArrays) {
  // In `segments`, MoveTo adds 0x4000, LineTo 0x0001, CurveTo 0x2001 and ClosePath 0x6001, with
  // one 0x8000 at the very end. `vertices` counts one point per move or line, three per curve and
  // none per close, so the curve case has 1 + 3 = 4.
  struct Case {
    const char* name;
    std::function<void(COfficeArtShape&)> path;
    std::vector<uint16_t> segments;
    size_t vertices;
  };
  const Case cases[] = {
      {"move only", [](COfficeArtShape& s) { s.MoveTo(0, 0); }, {0x4000, 0xAC00, 0x8000}, 1},
      {"closed triangle",
       [](COfficeArtShape& s) {
         s.MoveTo(0, 0);
         s.LineTo(1000, 0);
         s.LineTo(500, 800);
         s.ClosePath();
       },
       {0x4000, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x6001, 0x8000},
       3},
      {"two closed subpaths",
       [](COfficeArtShape& s) {
         for (int i = 0; i < 2; ++i) {
           s.MoveTo(i, 0);
           s.LineTo(i, 10);
           s.ClosePath();
         }
       },
       {0x4000, 0xAC00, 0x0001, 0xAC00, 0x6001, 0x4000, 0xAC00, 0x0001, 0xAC00, 0x6001, 0x8000},
       4},
      {"curve",
       [](COfficeArtShape& s) {
         s.MoveTo(0, 0);
         s.CurveTo(10, 0, 20, 10, 20, 20);
       },
       {0x4000, 0xAD00, 0x2001, 0xAC00, 0x8000},
       4},
  };
  for (const Case& c : cases) {
    Shape s;
    // The shape starts with flags 0x0011 and instance 202 so that the conversion to a freeform
    // shows: afterwards the instance is 0, flag 0x0001 is gone, 0x0010 is kept and 0x0A00 is
    // added.
    s.container->shapeProp.flags = 0x0001 | 0x0010;
    ppt97::SetRecordInstance(s.container->shapeProp.header, 202);
    s.shape.ClearPath();
    c.path(s.shape);
    s.shape.Commit();
    EXPECT_EQ(s.Segments(), c.segments) << c.name;
    auto vertices = s.Vertices();
    ASSERT_TRUE(vertices) << c.name;
    EXPECT_EQ(vertices->elements.size(), c.vertices) << c.name;
    // nElems is stored apart from the vector, so it needs its own check.
    EXPECT_EQ(vertices->nElems, c.vertices) << c.name;
    EXPECT_EQ(ppt97::GetRecordInstance(s.container->shapeProp.header), 0u);
    EXPECT_EQ(s.container->shapeProp.flags, 0x0A10u) << c.name;
    EXPECT_EQ(s.Value(0x0144), 4u);
    // 0xC145 is id 0x0145 with the two top bits of opid set, 0x8000 marking complex data.
    EXPECT_EQ(s.List().entries[FindFoptProperty(s.List(), 0x0145)]->opid, 0xC145);
  }
}

TEST(OfficeArtShape, AWrittenFreeformReadsBack) {
  Shape s;
  s.shape.ClearPath();
  s.shape.MoveTo(-5, 0);
  s.shape.LineTo(1000, 2000);
  s.shape.Commit();
  auto out = WriteStream();
  WriteSpContainerRecord(*s.container, out);
  CSpContainerData read;
  ReadSpContainerRecord(read, ReadStream(Written(out)));
  const auto& list = read.shapePrimaryOptions.properties;
  auto vertices = std::dynamic_pointer_cast<CFoptPointArrayPart>(list.complexParts[FindFoptProperty(list, 0x0145)]);
  ASSERT_TRUE(vertices);
  ASSERT_EQ(vertices->elements.size(), 2u);
  // An element packs x into its low 32 bits and y into the high ones. Casting the low half to a
  // signed type brings -5 back.
  EXPECT_EQ(static_cast<int32_t>(vertices->elements[0] & 0xFFFFFFFF), -5);
  EXPECT_EQ(ppt97::GetRecordInstance(read.shapePrimaryOptions.header), list.entries.size());
}

TEST(OfficeArtShape, HostilePathsEndAtTheArrayLimit) {
  Shape s;
  s.shape.ClearPath();
  s.shape.MoveTo(0, 0);
  // Each line takes two segment values, so 40000 lines ask for more than 80000, beyond what the
  // 16-bit counts of the array header can hold.
  for (int i = 0; i < 40000; ++i) s.shape.LineTo(i, i);
  s.shape.ClosePath();
  s.shape.Commit();
  auto vertices = s.Vertices();
  const auto segments = s.Segments();
  EXPECT_LE(segments.size(), ppt97::kMaxPathArrayElements);
  EXPECT_LE(vertices->elements.size(), ppt97::kMaxPathArrayElements);
  EXPECT_EQ(vertices->nElems, vertices->elements.size());
  // A path cut short still has to end properly: the end marker comes last, after the 0xAC00 of a
  // whole line, and the 0x6001 of ClosePath is left out.
  EXPECT_EQ(s.Segments().back(), 0x8000);
  EXPECT_EQ(segments[segments.size() - 2], 0xAC00);
  auto segmentPart = std::dynamic_pointer_cast<CFoptSegmentArrayPart>(
      s.List().complexParts[FindFoptProperty(s.List(), 0x0146)]);
  EXPECT_EQ(segmentPart->nElems, segments.size());
}

TEST(OfficeArtShape, AGoneContainerMakesEveryOperationANoOp) {
  auto container = std::make_shared<CSpContainerData>();
  COfficeArtShape shape(container);
  // This drops the test's only reference, and the shape is expected not to keep the container
  // alive.
  container.reset();
  shape.SetBounds(LayoutRect{1, 2, 3, 4});
  shape.SetLineWidth(1.0f);
  shape.ClearPath();
  shape.MoveTo(1, 1);
  shape.Commit();
  EXPECT_EQ(shape.GetZOrder(), -1);
  // Bounds still read back because the shape keeps them itself, whereas the z-order lives in the
  // container.
  EXPECT_EQ(shape.GetBounds(), (LayoutRect{1, 2, 3, 4}));
}

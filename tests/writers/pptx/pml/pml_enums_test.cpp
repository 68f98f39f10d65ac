// The PresentationML enumeration tables: names sorted by their bytes, in
// value order.

#include <gtest/gtest.h>

#include <string>

#include "writers/pptx/pml/enums.h"

namespace {

using namespace pml;

// Holds when the names of 0 to count - 1 rise strictly, so that a repeated name fails too, the
// last one is not empty and the value `count` has no name. `count` must be at least 1, because
// count - 1 would wrap.
template <class E>
bool ByteSorted(uint32_t count) {
  for (uint32_t v = 1; v < count; ++v) {
    if (!(ToString(E{v - 1}) < ToString(E{v}))) return false;
  }
  return ToString(E{count - 1}) != "" && ToString(E{count}) == "";
}

// The numbers are table sizes: 16 means that 15 is the last named value. Adding an enumerator
// means raising its size here.
TEST(PmlEnums, EveryTableIsByteSortedAndEndsAtItsSize) {
  EXPECT_TRUE(ByteSorted<PlaceholderType>(16));
  EXPECT_TRUE(ByteSorted<PlaceholderSize>(3));
  EXPECT_TRUE(ByteSorted<SlideLayoutType>(36));
  EXPECT_TRUE(ByteSorted<SlideSizeType>(16));
  EXPECT_TRUE(ByteSorted<ViewType>(8));
  EXPECT_TRUE(ByteSorted<Direction>(2));
  EXPECT_TRUE(ByteSorted<SplitterBarState>(3));
}

// Order alone would accept a misspelt name, so these rows pin exact strings. Bytes decide the
// places: "screen16x10" (13) comes before "screen4x3" (15) because '1' is less than '4'.
TEST(PmlEnums, NamesAtTheirPositions) {
  struct Case {
    std::string actual;
    const char* expected;
  } cases[] = {
      {ToString(PlaceholderType{15}), "title"},
      {ToString(PlaceholderType{0}), "body"},
      {ToString(PlaceholderSize{2}), "quarter"},
      {ToString(SlideSizeType{0}), "35mm"},
      {ToString(SlideSizeType{13}), "screen16x10"},
      {ToString(SlideSizeType{15}), "screen4x3"},
      {ToString(SlideLayoutType{35}), "vertTx"},
      {ToString(SlideLayoutType{18}), "title"},
      {ToString(ViewType{7}), "sldView"},
      {ToString(Direction{0}), "horz"},
      {ToString(SplitterBarState{0}), "maximized"},
      {ToString(PlaceholderType{16}), ""},
      {ToString(SlideLayoutType{36}), ""},
      {ToString(Direction{2}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace

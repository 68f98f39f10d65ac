/*
 * Pins exact results and acceptance limits of the comparison helpers: hashes of bytes and pairs,
 * tolerance checks on numbers, rectangles, points and matrices, and the overlap test on hash
 * lists. The tests share no state and call the functions directly, so they can run in any order.
 */
#include "hostapi/compare/compare_predicates.h"

#include <gtest/gtest.h>

namespace textedit::compare {
namespace {

TEST(ComparePredicates, HashesOfBytesAndPairs) {
  const uint8_t ab[] = {0x41, 0x42};
  const uint8_t ff[] = {0x41, 0xFF};
  EXPECT_EQ(HashBytes(nullptr, 0), 0u);
  EXPECT_EQ(HashBytes(ab, 1), 0x41u);
  // The hash so far moves up 7 bits before the next byte is added: 0x41 << 7 is 0x2080, and 0x42
  // more makes 0x20C2.
  EXPECT_EQ(HashBytes(ab, 2), 0x20C2u);
  EXPECT_EQ(HashBytes(ff, 2), (0x41u << 7) - 1u);  // a byte 0xFF adds -1
  // Rows: only the first `width` bytes of each row count.
  const uint8_t rows[] = {0x41, 0x42, 0x99, 0x43, 0x44, 0x99};
  const uint8_t packed[] = {0x41, 0x42, 0x43, 0x44};
  EXPECT_EQ(HashByteBlock(rows, 2, 3, 2), HashBytes(packed, 4));
  EXPECT_EQ(HashByteBlock(rows, 0, 3, 2), 0u);
  EXPECT_EQ(PairHash(2, 3), 13u);
  EXPECT_EQ(PairHash(3, 2), 11u);
}

TEST(ComparePredicates, TolerancesAreStrict) {
  const PdfRect base{10, 50, 10, 30};
  struct Case {
    PdfRect other;
    bool accepted;
  };
  const Case cases[] = {
      {{12.0f, 52.0f, 10, 30}, true},    // left 2.0 off, width kept
      {{12.5f, 52.5f, 10, 30}, false},   // left 2.5 off
      {{10, 52.0f, 10, 30}, true},       // width 2.0 wider
      {{10, 50, 10, 32.5f}, false},      // top and height 2.5 off
      {{10, 50, 8.0f, 30}, true},        // height 2.0 taller, top kept
  };
  for (const Case& c : cases) EXPECT_EQ(RectsNearlyEqual(base, c.other, 2.1f), c.accepted) << c.other.left;
  // The difference is exactly 0.5 in binary too, so rounding plays no part: a difference equal to
  // the tolerance is refused.
  EXPECT_FALSE(NearlyEqual(1.0f, 1.5f, 0.5f));
  EXPECT_TRUE(PointsNearlyEqual({1, 2, 3}, {1.05f, 2, 3}, 0.1f));
  EXPECT_FALSE(PointsNearlyEqual({1, 2, 3}, {1, 2, 4}, 0.1f));
  EXPECT_TRUE(MatricesNearlyEqual({1, 0.04f, 0, 1, 0, 0}, {1, 0, 0, 1, 0.04f, 0}));
  // Matrix entries do not share one tolerance: 0.04 passes above in the second and fifth entries,
  // while 0.001 is already too much in the first.
  EXPECT_FALSE(MatricesNearlyEqual({1, 0, 0, 1, 0, 0}, {1.001f, 0, 0, 1, 0, 0}));
}

TEST(ComparePredicates, SortedHashOverlapNeedsTwoThirds) {
  EXPECT_FALSE(SortedHashOverlap({1, 2, 3}, {2, 3, 4}));  // 6 > 6 fails
  // The same two matches that were too few above are enough once the unmatched 4 is gone from the
  // second list.
  EXPECT_TRUE(SortedHashOverlap({1, 2, 3}, {2, 3}));
  EXPECT_TRUE(SortedHashOverlap({1, 2, 3}, {2, 2, 3}));   // repetitions count
  EXPECT_FALSE(SortedHashOverlap({}, {1}));
  EXPECT_FALSE(SortedHashOverlap({1}, {}));
}

}  // namespace
}  // namespace textedit::compare

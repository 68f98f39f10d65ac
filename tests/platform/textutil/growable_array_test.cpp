// Checked sizes and the growth rules of GrowableArray.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

#include "platform/textutil/checked_size.h"
#include "platform/textutil/growable_array.h"

namespace {

using textutil::CheckedAdd;
using textutil::CheckedSize;
using textutil::GrowableArray;

TEST(CheckedSizeTest, ProductsAndSumsThatWrapThrow) {
  const size_t max = std::numeric_limits<size_t>::max();
  EXPECT_EQ(CheckedSize(16, 8), 128u);
  EXPECT_EQ(CheckedSize(0, max), 0u);
  EXPECT_EQ(CheckedSize(max, 1), max);
  EXPECT_THROW(CheckedSize(max / 2 + 1, 2), std::bad_alloc);
  EXPECT_THROW(CheckedSize(size_t{1} << 40, size_t{1} << 30), std::bad_alloc);
  EXPECT_EQ(CheckedAdd(max - 1, 1), max);
  EXPECT_THROW(CheckedAdd(max, 1), std::bad_alloc);
}

TEST(GrowableArrayTest, AppendGrowsByTheStepWhenFull) {
  GrowableArray<uint32_t> values;
  EXPECT_EQ(values.Step(), 16u);
  std::vector<size_t> capacities;
  for (uint32_t i = 0; i < 40; ++i) {
    values.Append(i);
    capacities.push_back(values.Capacity());
  }
  EXPECT_EQ(capacities[0], 16u);
  EXPECT_EQ(capacities[15], 16u);
  EXPECT_EQ(capacities[16], 32u);
  EXPECT_EQ(capacities[39], 48u);
  for (uint32_t i = 0; i < 40; ++i) EXPECT_EQ(values[i], i);

  GrowableArray<double> edges(1);
  edges.Append(1.5);
  edges.Append(2.5);
  EXPECT_EQ(edges.Capacity(), 2u);
  EXPECT_EQ(GrowableArray<int>(0).Step(), 1u);
}

TEST(GrowableArrayTest, EitherEndGrowsByACount) {
  GrowableArray<int> bins;
  bins.GrowBack(257, 0);
  bins[0] = 7;
  bins.GrowFront(128, -1);
  EXPECT_EQ(bins.Size(), 385u);
  EXPECT_EQ(bins[127], -1);
  EXPECT_EQ(bins[128], 7);
  bins.GrowBack(3, 9);
  EXPECT_EQ(bins[387], 9);
}

TEST(GrowableArrayTest, OversizedGrowthThrowsAndKeepsTheArray) {
  GrowableArray<int> values;
  values.Append(1);
  values.Append(2);
  EXPECT_THROW(values.GrowBack(std::numeric_limits<size_t>::max(), 0), std::bad_alloc);
  EXPECT_THROW(values.GrowFront(textutil::kMaxArrayEntries, 0), std::bad_alloc);
  EXPECT_THROW(values.Reserve(textutil::kMaxArrayEntries + 1), std::bad_alloc);
  EXPECT_EQ(values.Size(), 2u);
  EXPECT_EQ(values[1], 2);
  // 2^24 entries of 2^40 bytes each: the byte count wraps, so nothing is
  // allocated.
  struct Huge {
    char bytes[size_t{1} << 40];
  };
  GrowableArray<Huge> huge;
  EXPECT_THROW(huge.Reserve(size_t{1} << 24), std::bad_alloc);
  EXPECT_EQ(huge.Capacity(), 0u);
}

}  // namespace

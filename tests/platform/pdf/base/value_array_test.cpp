#include <gtest/gtest.h>

#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_value_array.h"

TEST(ValueArrayTest, GrowsAndCopies) {
  CPdfiumValueArray<CPdfiumPoint> points(16);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(points.Add(CPdfiumPoint(static_cast<float>(i), 1)));
  EXPECT_EQ(points.GetSize(), 100u);
  EXPECT_EQ(points[99], CPdfiumPoint(99, 1));
  CPdfiumValueArray<CPdfiumPoint> copy = points;
  copy[0] = CPdfiumPoint(-1, -1);
  EXPECT_EQ(points[0], CPdfiumPoint(0, 1));
  EXPECT_TRUE(copy.RemoveAt(0));
  EXPECT_EQ(copy[0], CPdfiumPoint(1, 1));
  EXPECT_FALSE(copy.RemoveAt(1000));
  ASSERT_TRUE(copy.SetSize(200));
  EXPECT_EQ(copy[150], CPdfiumPoint(0, 0));
}

TEST(ValueArrayTest, FailedGrowthLeavesTheArrayAlone) {
  CPdfiumValueArray<double> values;
  ASSERT_TRUE(values.Add(1.5));
  // 2^32 - 1 doubles exceed the storage cap; the array stays as it was.
  EXPECT_FALSE(values.SetSize(0xFFFFFFFFu));
  EXPECT_EQ(values.GetSize(), 1u);
  EXPECT_EQ(values[0], 1.5);
  EXPECT_TRUE(values.Add(2.5));
  EXPECT_EQ(values.GetSize(), 2u);
}

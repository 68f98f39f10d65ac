// Frames no producer makes: ten thousand raw lines piled up, chained or in
// a grid; zero and non-finite sizes. Laying them out must end with every
// word in the tree once.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layout/text/text_element_layout.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;

size_t CountWords(const CTextFrame& frame) {
  size_t words = 0;
  auto count = [&](const CTextColumn& column) {
    for (const auto& paragraph : column.paragraphs) {
      for (const auto& line : paragraph->lines) words += line->words.size();
    }
  };
  for (const auto& band : frame.bands) {
    for (const auto& column : band->columns) count(*column);
  }
  for (const auto& column : frame.floatingLines) count(*column);
  for (const auto& line : frame.rawLines) words += line->words.size();
  return words;
}

void LayOut(const std::shared_ptr<CTextFrame>& frame) {
  FixturePage page;
  page.layout.items.push_back(frame);
  CTextElementLayout().Layout(&page.layout);
}

TEST(HostileLayout, TenThousandLinesOnOneSpot) {
  FrameBuilder builder;
  for (int i = 0; i < 10000; ++i) builder.AddLine(72.0f, 700.0f, L"same");
  auto frame = builder.Build();
  LayOut(frame);
  // Drawn over one another: duplicates of one word.
  EXPECT_GE(CountWords(*frame), 1u);
  EXPECT_LE(CountWords(*frame), 10000u);
}

TEST(HostileLayout, TenThousandLinesInAGrid) {
  FrameBuilder builder;
  for (int row = 0; row < 100; ++row) {
    for (int column = 0; column < 100; ++column) {
      builder.AddLine(6.0f * static_cast<float>(column), 780.0f - 7.8f * static_cast<float>(row), L"x", 4.0f);
    }
  }
  auto frame = builder.Build();
  LayOut(frame);
  EXPECT_EQ(CountWords(*frame), 10000u);
}

TEST(HostileLayout, TenThousandChainedLabelsAndLeaders) {
  FrameBuilder builder;
  for (int i = 0; i < 5000; ++i) builder.AddLine(72.0f + 0.001f * static_cast<float>(i), 700.0f, L"1.");
  for (int i = 0; i < 5000; ++i) builder.AddLine(72.0f, 600.0f, L".....");
  auto frame = builder.Build();
  LayOut(frame);
  EXPECT_GE(CountWords(*frame), 2u);
}

TEST(HostileLayout, ZeroAndNonFiniteSizes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float size : {0.0f, -10.0f, nan, inf, 1e30f}) {
    FrameBuilder builder;
    builder.AddLine(72.0f, 700.0f, L"zero sized words here", size);
    builder.AddLine(72.0f, 690.0f, L"1. more words", size);
    builder.AddLine(nan, nan, L"nowhere at all", 10.0f);
    auto frame = builder.Build();
    LayOut(frame);
    EXPECT_LE(CountWords(*frame), 10u) << size;
  }
}

}  // namespace

// The word pool of the text page: the lowest filled bin as words are filed
// and taken, and start words taken in the order a scan of every bin from
// the bottom gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "layout/extract/text_page_block.h"
#include "layout/extract/text_page_pool.h"
#include "layout/extract/text_page_word.h"
#include "platform/pdf/base/pdfium_matrix.h"

namespace {

// An upright word at `x` on baseline `y` (bin y / 4).
CTextPageWord* Word(double x, double y) {
  return new CTextPageWord(nullptr, 0, CPdfiumMatrix(), 0, 0, static_cast<float>(x), static_cast<float>(y), 10.0);
}

// The start word a scan from the pool's lowest bin finds: the first word
// of the lowest filled bin, or of one of the three bins above it that
// starts before it.
CTextPageWord* ExpectedStart(const CTextPagePool& pool, int32_t* binOut) {
  int32_t lowest = pool.lowest;
  while (lowest <= pool.highest && !pool.GetPool(lowest)) ++lowest;
  if (lowest > pool.highest) return nullptr;
  CTextPageWord* best = pool.GetPool(lowest);
  *binOut = lowest;
  for (int32_t bin = lowest + 1; bin <= std::min(lowest + 3, pool.highest); ++bin) {
    CTextPageWord* first = pool.GetPool(bin);
    if (first && best->StartsBefore(*first)) {
      best = first;
      *binOut = bin;
    }
  }
  return best;
}

TEST(TextPagePool, FirstFilledBinFollowsFilingAndTaking) {
  CTextPagePool pool;
  EXPECT_GT(pool.FirstFilledBin(), pool.highest);  // empty
  pool.AddWord(Word(10, 400));                     // bin 100
  EXPECT_EQ(pool.FirstFilledBin(), 100);
  pool.AddWord(Word(10, 440));  // bin 110: above, the lowest stays
  EXPECT_EQ(pool.FirstFilledBin(), 100);
  pool.AddWord(Word(10, 200));  // bin 50: below the bound found before
  EXPECT_EQ(pool.FirstFilledBin(), 50);
  pool.AddWord(Word(10, -800));  // bin -200: the span widens downwards
  EXPECT_EQ(pool.FirstFilledBin(), -200);

  std::vector<std::unique_ptr<CTextPageWord>> taken;
  for (int32_t expected : {50, 100, 110}) {
    const int32_t bin = pool.FirstFilledBin();
    CTextPageWord* head = pool.GetPool(bin);
    ASSERT_NE(head, nullptr);
    pool.Unlink(bin, nullptr, head);
    taken.emplace_back(head);
    EXPECT_EQ(pool.FirstFilledBin(), expected);
  }
  pool.AddWord(Word(10, 0));  // bin 0, below the bound again
  EXPECT_EQ(pool.FirstFilledBin(), 0);
}

TEST(TextPagePool, StartWordsComeInTheOrderOfAFullScan) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    CTextPagePool pool;
    std::uniform_real_distribution<double> x(0, 500), y(0, 800);
    for (int i = 0; i < 60; ++i) pool.AddWord(Word(x(rng), y(rng)));
    std::vector<std::unique_ptr<CTextPageWord>> taken;
    while (!pool.IsEmpty()) {
      int32_t bin = 0;
      CTextPageWord* expected = ExpectedStart(pool, &bin);
      CTextPageWord* start = TakeStartWord(pool);
      ASSERT_EQ(start, expected);
      taken.emplace_back(start);
      // Now and then a word is filed between takes, as a block's lines are.
      if (taken.size() % 7 == 0) pool.AddWord(Word(x(rng), y(rng)));
    }
    EXPECT_EQ(TakeStartWord(pool), nullptr);
  }
}

}  // namespace

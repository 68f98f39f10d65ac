// Stops at every point of a run and long sequences that differ
// everywhere end cleanly (run under the sanitizers).

#include <gtest/gtest.h>

#include <random>

#include "fake_items.h"
#include "hostapi/compare/item_sequence_diff.h"

namespace textedit::compare::testing {
namespace {

PdfRef<CFakeItem> PageOf(const std::shared_ptr<CCompareState>& state, const std::vector<std::string>& lines,
                         int32_t kind = kPdfCompareLine) {
  auto* page = new CFakeItem(kPdfComparePage, "page", state);
  float top = 800;
  for (const std::string& line : lines) {
    page->AddChild(new CFakeItem(kind, line, state, 0, {10, 200, top - 10, top}, line.substr(0, 1)));
    top -= 12;
  }
  return PdfRef<CFakeItem>(page);
}

TEST(HostileCompare, AStopAtEveryReportEndsTheRun) {
  auto state = std::make_shared<CCompareState>();
  std::mt19937 random(11);
  std::vector<std::string> a, b;
  for (int k = 0; k < 40; ++k) a.push_back(std::string(1, static_cast<char>('a' + random() % 4)) + std::to_string(random() % 3));
  b = a;
  for (int k = 0; k < 8; ++k) b[random() % b.size()] = "x" + std::to_string(k);
  b.erase(b.begin() + 5, b.begin() + 9);
  for (int32_t kind : {static_cast<int32_t>(kPdfCompareLine), static_cast<int32_t>(kPdfCompareTextRun)}) {
    PdfRef<CFakeItem> oldPage = PageOf(state, a, kind);
    PdfRef<CFakeItem> newPage = PageOf(state, b, kind);
    CScriptedProgress full;
    PdfRef<IPdfCompareResults> complete(DiffItemSequences(oldPage.Get(), newPage.Get(), &full, state));
    ASSERT_TRUE(complete);
    ASSERT_GT(full.queries, 10);
    for (long stop = 0; stop <= full.queries; ++stop) {
      CScriptedProgress progress;
      progress.stopAfter = stop;
      PdfRef<IPdfCompareResults> results(DiffItemSequences(oldPage.Get(), newPage.Get(), &progress, state));
      // A stop in the search appends nothing; a stop in the walk after it
      // keeps the records made so far.
      if (results) {
        EXPECT_LE(results->GetCount(), complete->GetCount()) << "stop after " << stop;
      }
      EXPECT_LE(progress.highest, 1.0f);
    }
  }
}

TEST(HostileCompare, LongSequencesThatDifferEverywhere) {
  auto state = std::make_shared<CCompareState>();
  std::vector<std::string> a, b;
  for (int k = 0; k < 3000; ++k) {
    a.push_back("old " + std::to_string(k));
    b.push_back("new " + std::to_string(k));
  }
  PdfRef<CFakeItem> oldPage = PageOf(state, a);
  PdfRef<CFakeItem> newPage = PageOf(state, b);
  PdfRef<IPdfCompareResults> results(DiffItemSequences(oldPage.Get(), newPage.Get(), nullptr, state));
  ASSERT_TRUE(results);
  // Nothing equal or similar: every old line paired with a new one.
  EXPECT_EQ(results->GetCount(), 3000u);
  // The host's stop ends the search of such a list at once.
  CScriptedProgress progress;
  progress.stopAfter = 1000;
  EXPECT_EQ(DiffItemSequences(oldPage.Get(), newPage.Get(), &progress, state), nullptr);
  EXPECT_LE(progress.queries, 1001 + 1);
}

}  // namespace
}  // namespace textedit::compare::testing

// CPdfiumCrossRefTable against a plain map of what was set: the same
// entries, sizes and order whatever the numbers, dense from 0, far apart
// or hostile, through room made ahead, shrinking and clearing.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/parser/pdfium_cross_ref_table.h"

namespace {

struct Model {
  std::map<uint32_t, PdfiumXRefEntry> entries;
  uint32_t size = 0;
};

void ExpectSame(const CPdfiumCrossRefTable& table, const Model& model) {
  ASSERT_EQ(table.GetSize(), model.size);
  std::vector<std::pair<uint32_t, PdfiumXRefEntry>> visited;
  table.ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) { visited.emplace_back(objNum, entry); });
  ASSERT_EQ(visited.size(), model.entries.size());
  size_t inUse = 0;
  auto it = model.entries.begin();
  for (const auto& [objNum, entry] : visited) {
    EXPECT_EQ(objNum, it->first);
    EXPECT_EQ(entry.pos, it->second.pos);
    EXPECT_EQ(entry.type, it->second.type);
    EXPECT_EQ(table.Get(objNum).index, it->second.index);
    if (it->second.IsInUse()) ++inUse;
    ++it;
  }
  EXPECT_EQ(table.GetInUseCount(), inUse);
}

TEST(CrossRefTable, MatchesAMapOfWhatWasSet) {
  // Number ranges: a dense table from 0, a table starting high, and
  // hostile numbers up to the object-number limit.
  const uint32_t ranges[] = {2000, 50000, pdfium_limits::kMaxObjectNumber};
  for (uint32_t range : ranges) {
    SCOPED_TRACE(range);
    std::mt19937 random(range);
    CPdfiumCrossRefTable table;
    Model model;
    for (int step = 0; step < 20000; ++step) {
      const uint32_t objNum = random() % range;
      const int op = static_cast<int>(random() % 100);
      // Room made ahead, for any number and count, changes no answer.
      if (step % 7 == 0) table.Reserve(static_cast<uint32_t>(random() % range), random() % 4096);
      if (op < 70) {
        table.SetFile(objNum, objNum * 10, 0);
        PdfiumXRefEntry entry;
        entry.pos = objNum * 10;
        entry.type = PdfiumXRefType::kFile;
        model.entries[objNum] = entry;
        model.size = std::max(model.size, objNum + 1);
      } else if (op < 85) {
        table.SetCompressed(objNum, 7, objNum % 100);
        PdfiumXRefEntry entry;
        entry.pos = 7;
        entry.index = objNum % 100;
        entry.type = PdfiumXRefType::kCompressed;
        model.entries[objNum] = entry;
        model.size = std::max(model.size, objNum + 1);
      } else if (op < 95) {
        table.SetType(objNum, PdfiumXRefType::kObjectStream);
        if (auto found = model.entries.find(objNum); found != model.entries.end()) {
          found->second.type = PdfiumXRefType::kObjectStream;
        }
      } else if (op < 99) {
        table.SetFree(objNum);
        PdfiumXRefEntry entry;
        if (auto found = model.entries.find(objNum); found != model.entries.end()) entry.gen = found->second.gen;
        model.entries[objNum] = entry;
        model.size = std::max(model.size, objNum + 1);
      } else {
        const uint32_t size = random() % (range + 1);
        table.Resize(size);
        model.entries.erase(model.entries.lower_bound(size), model.entries.end());
        model.size = size;
      }
    }
    ExpectSame(table, model);
    table.Resize(range / 2);
    model.entries.erase(model.entries.lower_bound(range / 2), model.entries.end());
    model.size = range / 2;
    ExpectSame(table, model);
    table.Clear();
    ExpectSame(table, Model{});
  }
}

TEST(CrossRefTable, HostileNumbersAnswerLikeOthers) {
  // A number near the limit beside a low one: both found, the gap free.
  CPdfiumCrossRefTable table;
  table.SetFile(pdfium_limits::kMaxObjectNumber - 1, 5, 0);
  table.SetFile(3, 9, 0);
  EXPECT_EQ(table.GetSize(), pdfium_limits::kMaxObjectNumber);
  EXPECT_EQ(table.Get(pdfium_limits::kMaxObjectNumber - 1).pos, 5);
  EXPECT_EQ(table.Get(3).pos, 9);
  EXPECT_EQ(table.GetType(1000), PdfiumXRefType::kFree);
  EXPECT_EQ(table.GetFileOffsets(), (std::vector<int64_t>{5, 9}));
}

}  // namespace

#include "textedit/analysis/block_analysis_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "corpus_lines.h"
#include "textedit/analysis/block_context.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakePiece;
using testing::MakePiece;

struct Stage {
  Stage() : context(std::make_shared<BlockContext>()), stage(CPdfiumMatrix(), context) { EXPECT_TRUE(stage.BuildRules()); }
  AnalysisItemList Run(std::vector<std::shared_ptr<FakePiece>> pieces) {
    std::vector<std::shared_ptr<CTextPiece>> input(pieces.begin(), pieces.end());
    AnalysisItemList output;
    EXPECT_TRUE(stage.Run(&input, &output));
    return output;
  }
  std::shared_ptr<BlockContext> context;
  CBlockAnalysisStage stage;
};

TEST(BlockAnalysisStage, PiecesBecomeLinesAndRefusedPiecesStayWhereTheyStart) {
  Stage s;
  std::vector<std::shared_ptr<CTextPiece>> none;
  AnalysisItemList output;
  EXPECT_FALSE(s.stage.Run(&none, &output));
  EXPECT_EQ(s.Run({MakePiece(Box(0, 20, 0, 10), L"alone", 4)}).size(), 1u);
  // The third piece would fit the first line, but the second started a new
  // one: pieces are never moved back.
  const auto lines = s.Run({MakePiece(Box(0, 20, 0, 10), L"one ", 4, 10, 0), MakePiece(Box(0, 20, 30, 40), L"two", 4, 10, 1),
                            MakePiece(Box(24, 40, 0, 10), L"three", 4, 10, 2)});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(GetItemText(lines[0]), L"one ");
}

TEST(BlockAnalysisStage, LeaderDotsAndTheLeadingTextOfMarkers) {
  Stage s;
  const auto leader = s.Run({MakePiece(Box(0, 90, 0, 10), L"Contents . . . . . 4", 4)});
  EXPECT_EQ(AsLineItem(leader[0])->kind, kLeaderLine);
  const auto notLeader = s.Run({MakePiece(Box(0, 90, 0, 10), L"Total....a.", 4)});
  EXPECT_EQ(AsLineItem(notLeader[0])->kind, kPlainLine);
}

TEST(BlockAnalysisStage, SharedStyleIsCopiedFieldByField) {
  Stage s;
  auto a = MakePiece(Box(0, 20, 0, 10), L"same ", 4, 10);
  auto b = MakePiece(Box(22, 40, 0, 10), L"size", 4, 10);
  const auto lines = s.Run({a, b});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(AsLineItem(lines[0])->textStyle.fontSize, 10.0f);
  auto c = MakePiece(Box(0, 20, 0, 10), L"big ", 4, 10);
  auto d = MakePiece(Box(22, 40, 0, 10), L"small", 4, 8.5f);
  const auto mixed = s.Run({c, d});
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(AsLineItem(mixed[0])->textStyle.fontSize, 0.0f);
}

// The words of real pages, in pdftotext's reading order, become lines:
// every line item is one or more pdftotext lines side by side (a bullet
// and its text, the cells of a row), never parts of two lines above each
// other.
TEST(BlockAnalysisStage, TheWordsOfRealPagesBecomeTheirLines) {
  for (const char* file : {"rl-text-lists.pdf", "lo-report.pdf", "tex-article.pdf"}) {
    auto loaded = model_test::LoadCorpusPage(file, 0);
    const auto lines = testing::ReadCorpusLines(file, 1, testing::FirstTextFont(*loaded));
    ASSERT_GT(lines.size(), 5u) << file;
    std::vector<std::shared_ptr<FakePiece>> pieces;
    for (const auto& line : lines) pieces.insert(pieces.end(), line.words.begin(), line.words.end());
    Stage s;
    const auto items = s.Run(pieces);
    size_t stacked = 0;
    for (const auto& entry : items) {
      const CLineItem* item = AsLineItem(entry);
      const CPdfiumRect box = item->bounds;
      // Every piece of the item overlaps the item's box vertically by more
      // than half its height: the item is one text line.
      for (const auto& piece : item->pieces) {
        const CPdfiumRect p = *piece->GetRect();
        const float overlap = std::fmin(p.top, box.top) - std::fmax(p.bottom, box.bottom);
        if (!(overlap > 0.5f * p.Height())) ++stacked;
      }
    }
    EXPECT_EQ(stacked, 0u) << file;
    // A pdftotext line whose words share one base line is one line item;
    // raised or lowered words (superscripts) may start fragments that the
    // second stage joins.
    std::map<const CTextPiece*, size_t> itemOf;
    for (size_t i = 0; i < items.size(); ++i) {
      for (const auto& piece : AsLineItem(items[i])->pieces) itemOf[piece.get()] = i;
    }
    size_t level = 0, whole = 0;
    for (const auto& line : lines) {
      bool flat = true;
      for (const auto& w : line.words) flat = flat && std::fabs(w->GetRect()->bottom - line.words[0]->GetRect()->bottom) < 0.5f;
      if (!flat) continue;
      ++level;
      bool one = true;
      for (const auto& w : line.words) one = one && itemOf[w.get()] == itemOf[line.words[0].get()];
      if (one) ++whole;
      EXPECT_TRUE(one) << file << ": " << std::string(line.text.begin(), line.text.end());
    }
    EXPECT_GT(level, lines.size() / 2) << file;
    EXPECT_GE(items.size() * 10, lines.size() * 7) << file << ": " << items.size() << " items for " << lines.size()
                                                    << " pdftotext lines";
  }
}

}  // namespace
}  // namespace textedit::analysis

#include "textedit/analysis/line_merge_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "corpus_lines.h"
#include "textedit/analysis/block_analysis_stage.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_pair_rules.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakePiece;
using testing::MakeLine;
using testing::MakePiece;

struct Stage {
  Stage() : context(std::make_shared<BlockContext>()), stage(CPdfiumMatrix(), context) { EXPECT_TRUE(stage.BuildRules()); }
  AnalysisItemList Run(const std::vector<std::shared_ptr<CLineItem>>& items) {
    AnalysisItemList input(items.begin(), items.end());
    AnalysisItemList output;
    EXPECT_TRUE(stage.Run(&input, &output));
    return output;
  }
  std::shared_ptr<BlockContext> context;
  CLineMergeStage stage;
};

std::shared_ptr<CLineItem> Word(float left, float right, float bottom, const std::wstring& text, int32_t order = 0) {
  return MakeLine({MakePiece(Box(left, right, bottom, bottom + 10), text, 5, 10, order)});
}

std::wstring Text(const std::shared_ptr<CAnalysisItem>& item) { return JoinItemText(*AsLineItem(item)); }

// Cells over the items as the stage makes them: one index (one text line),
// linked in list order.
CellList Cells(const std::vector<std::shared_ptr<CLineItem>>& items) {
  CellList cells;
  for (const auto& item : items) {
    auto cell = std::make_shared<CellRecord>(item);
    cell->rect = UnionPieceBoxes(*item);
    cell->spaceWidth = GetItemSpaceWidth(item);
    cell->index = 1;
    if (!cells.empty()) {
      cells.back()->next = cell;
      cell->previous = cells.back();
    }
    cells.push_back(cell);
  }
  return cells;
}

TEST(LineMergeStage, OneItemPassesThroughAndRulesAreRebuiltNotAppended) {
  Stage s;
  AnalysisItemList none, output;
  EXPECT_FALSE(s.stage.Run(&none, &output));
  const auto item = Word(0, 20, 0, L"alone");
  const auto out = s.Run({item});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].get(), item.get());
  EXPECT_EQ(item->kind, kPlainLine);
  EXPECT_EQ(item->itemType, 0);
  ASSERT_TRUE(s.stage.BuildRules());
  EXPECT_EQ(s.stage.GetRuleSet()->Count(), 6u);
  EXPECT_EQ(s.stage.GetChainRules()->Count(), 3u);
  EXPECT_EQ(s.stage.GetChainMergeRules()->Count(), 4u);
}

// The first stage left "world" apart from "Hello": the merge rules join
// them into one item of type 1, and the output follows the left edges,
// not the input order.
TEST(LineMergeStage, FragmentsOfOneLineMergeAndTheOutputFollowsLeftEdges) {
  Stage s;
  const auto above = Word(10, 50, 30, L"Above", 0);
  const auto hello = Word(0, 30, 0, L"Hello ", 1);
  const auto world = Word(34, 60, 0, L"world", 2);
  const auto out = s.Run({above, hello, world});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(Text(out[0]), L"Hello world");
  EXPECT_EQ(AsLineItem(out[0])->itemType, 1);
  EXPECT_EQ(Text(out[1]), L"Above");
  EXPECT_EQ(AsLineItem(out[0])->bounds.right, 60.0f);
}

TEST(LineMergeStage, ShortCellsOfAWidelySpacedRowBecomeSeparatedCells) {
  {
    Stage s;
    const auto out = s.Run({Word(0, 10, 0, L"ab"), Word(50, 60, 0, L"cd"), Word(100, 110, 0, L"ef"),
                            Word(150, 160, 0, L"gh")});
    ASSERT_EQ(out.size(), 4u);
    for (const auto& item : out) EXPECT_EQ(AsLineItem(item)->kind, kSeparatedCell) << Text(item);
  }
  // One refused gap of three: nothing changes.
  const std::vector<std::shared_ptr<CLineItem>> items = {Word(0, 10, 0, L"ab"), Word(50, 60, 0, L"cd"),
                                                         Word(62, 72, 0, L"ef"), Word(74, 84, 0, L"gh")};
  const CellList chain = Cells(items);
  EXPECT_EQ(CountChainBreaks(chain, CPdfiumMatrix(), 3.0f), 1u);
  MarkSeparatedCells(chain, CPdfiumMatrix(), false, Box(0, 84, 0, 10));
  for (const auto& item : items) EXPECT_EQ(item->kind, kPlainLine);
  // A long neighbour on the same line keeps a short cell in its row.
  const std::vector<std::shared_ptr<CLineItem>> withLong = {Word(0, 10, 0, L"ab"), Word(50, 150, 0, L"a long cell text"),
                                                            Word(190, 200, 0, L"ef")};
  const CellList longChain = Cells(withLong);
  EXPECT_FALSE(IsIsolatedCell(*longChain[0], nullptr, longChain[1].get(), 2));
  EXPECT_TRUE(IsIsolatedCell(*longChain[0], nullptr, nullptr, 3));
}

TEST(LineMergeStage, ALoneCellOnAnEdgeLineAtASideOfATallBlockIsAnEdgeItem) {
  struct Case {
    float left;
    float bottom;
    int32_t kind;
  } cases[] = {
      {0, 190, kEdgeItem},     // at the left side of a block 20 lines tall
      {185, 190, kEdgeItem},   // at the right side
      {90, 190, kPlainLine},   // in the middle
      {0, 40, kPlainLine},     // a block only five lines tall
  };
  for (const Case& c : cases) {
    Stage s;
    const auto body = Word(0, 200, 0, L"a line of body text across the block");
    const auto edge = Word(c.left, c.left + 15, c.bottom, L"12");
    edge->pieces[0]->SetEdgeLine(true);
    s.Run({edge, body});
    EXPECT_EQ(edge->kind, c.kind) << c.left << " " << c.bottom;
    EXPECT_EQ(body->kind, kPlainLine);
  }
}

// "Total 3." with the bare decimal marker "3.": inside the chain the marker
// is taken as plain text and joined with the widest gap factor; as the last
// cell it becomes a leader-like cell (kind 3).
TEST(LineMergeStage, ABareDecimalMarkerBesideAPlainCellIsDemoted) {
  const auto marker = [] {
    auto item = Word(85, 95, 0, L"3.");
    item->kind = kNumberedItem;
    item->listFormat = 1;
    item->markerText = L"3.";
    item->numberText = L"3";
    return item;
  };
  {
    Stage s;
    const auto three = marker();
    const auto out = s.Run({Word(0, 25, 0, L"Total amount"), three, Word(155, 210, 0, L"Other things")});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(Text(out[0]), L"Total amount3.");
    EXPECT_EQ(AsLineItem(out[0])->kind, kPlainLine);
    EXPECT_EQ(three->kind, kPlainLine);
    EXPECT_EQ(Text(out[1]), L"Other things");
  }
  {
    Stage s;
    const auto three = marker();
    const auto out = s.Run({Word(0, 25, 0, L"Total amount"), three});
    EXPECT_EQ(three->kind, kLeaderLine);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(AsLineItem(out[0])->kind, kLeaderLine);
  }
  {
    // A letter marker is no decimal one: it stays a numbered item.
    Stage s;
    auto letter = marker();
    letter->listFormat = 5;
    s.Run({Word(0, 25, 0, L"Total amount"), letter, Word(155, 210, 0, L"Other things")});
    EXPECT_EQ(letter->kind, kNumberedItem);
  }
}

TEST(LineMergeStage, ASymbolGlyphOfMsam10IsJoinedWithTheWidestGapFactor) {
  const auto loaded = model_test::LoadPage(model_test::OnePagePdf(
      "BT /F1 10 Tf 5 6 Td (a) Tj /F2 10 Tf (a) Tj ET",
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /DMBMPL+msam10 >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+msam10 >> >> >>"));
  std::vector<const CPdfiumFont*> fonts;
  for (CPdfiumPageObject* object : loaded->Objects()) {
    if (object->IsText()) fonts.push_back(object->AsText()->GetFont());
  }
  ASSERT_EQ(fonts.size(), 2u);
  const auto glyph = [](const CPdfiumFont* font, const std::wstring& text, uint32_t code) {
    auto piece = MakePiece(Box(60, 66, 0, 10), text, 5, 10);
    piece->SetFont(font);
    piece->SetCharCode(code);
    return MakeLine({piece});
  };
  EXPECT_TRUE(IsSymbolFontItem(*glyph(fonts[0], L"x", 3)));
  EXPECT_FALSE(IsSymbolFontItem(*glyph(fonts[1], L"x", 3)));
  EXPECT_FALSE(IsSymbolFontItem(*glyph(fonts[0], L"x", 4)));
  EXPECT_FALSE(IsSymbolFontItem(*glyph(fonts[0], L"xy", 3)));
  EXPECT_FALSE(IsSymbolFontItem(*glyph(nullptr, L"x", 3)));

  Stage s;
  const auto out = s.Run({Word(0, 10, 0, L"ab"), glyph(fonts[0], L"x", 3)});
  EXPECT_EQ(s.stage.GetGapRule()->GetGapFactor(), 25.0f * s.context->metrics[2]);
  EXPECT_EQ(out.size(), 1u);
}

TEST(LineMergeStage, ListCellsAreCheckedAgainstTheCellAfterThem) {
  struct Case {
    int32_t kind;
    std::wstring text, marker, number;
    bool continued;
    int32_t wantKind, wantType;
  } cases[] = {
      {kListLine, L"\u2022 item", L"\u2022", L"\u2022", true, kListLine, 1},
      {kListLine, L"\u2022", L"\u2022", L"\u2022", true, kListLine, 0},
      {kListLine, L"\u2022 item", L"\u2022", L"\u2022", false, kPlainLine, 0},
      {kNumberedItem, L"(a) text", L"(a)", L"a", true, kNumberedItem, 1},
      {kNumberedItem, L"3.", L"3.", L"3", true, kNumberedItem, 0},
  };
  for (const Case& c : cases) {
    auto item = Word(0, 30, 0, c.text);
    item->kind = c.kind;
    item->markerText = c.marker;
    item->numberText = c.number;
    const CellList chain = Cells({item, Word(60, 90, 0, L"next")});
    if (!c.continued) {
      // Far apart in the input and each beside a neighbour of another kind.
      chain[1]->index = 5;
      chain[0]->next.reset();
      chain[1]->previous.reset();
      auto other = std::make_shared<CellRecord>(Word(0, 5, 40, L"x"));
      chain[0]->previous = other;
      CheckListCell(chain, 0);
    } else {
      CheckListCell(chain, 0);
    }
    EXPECT_EQ(item->kind, c.wantKind) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(item->itemType, c.wantType) << std::string(c.text.begin(), c.text.end());
  }
}

// Both stages over the words of real pages: every word ends in exactly one
// item, no item stacks words of two lines, and every pdftotext line whose
// words share a base line stays one item. Lines with raised or lowered
// words that the first stage cut are joined here.
TEST(LineMergeStage, TheWordsOfRealPagesKeepTheirLinesAndLoseNoWord) {
  for (const char* file : {"rl-text-lists.pdf", "lo-report.pdf", "tex-article.pdf"}) {
    auto loaded = model_test::LoadCorpusPage(file, 0);
    const auto lines = testing::ReadCorpusLines(file, 1, testing::FirstTextFont(*loaded));
    std::vector<std::shared_ptr<CTextPiece>> pieces;
    for (const auto& line : lines) pieces.insert(pieces.end(), line.words.begin(), line.words.end());
    auto context = std::make_shared<BlockContext>();
    CBlockAnalysisStage first(CPdfiumMatrix(), context);
    ASSERT_TRUE(first.BuildRules());
    AnalysisItemList fragments;
    ASSERT_TRUE(first.Run(&pieces, &fragments));
    CLineMergeStage second(CPdfiumMatrix(), context);
    ASSERT_TRUE(second.BuildRules());
    AnalysisItemList items;
    ASSERT_TRUE(second.Run(&fragments, &items));
    EXPECT_LE(items.size(), fragments.size()) << file;

    std::map<const CTextPiece*, size_t> itemOf;
    size_t stacked = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const CLineItem* item = AsLineItem(items[i]);
      for (const auto& piece : item->pieces) {
        EXPECT_TRUE(itemOf.emplace(piece.get(), i).second) << file;
        const CPdfiumRect p = *piece->GetRect();
        const float overlap = std::fmin(p.top, item->bounds.top) - std::fmax(p.bottom, item->bounds.bottom);
        if (!(overlap > 0.3f * p.Height())) ++stacked;
      }
    }
    EXPECT_EQ(itemOf.size(), pieces.size()) << file;
    EXPECT_EQ(stacked, 0u) << file;
    // Lines split over several items, after the first stage and after this
    // one: flat lines never, lines with raised or lowered words no more
    // often than the first stage left them.
    std::map<const CTextPiece*, size_t> fragmentOf;
    for (size_t i = 0; i < fragments.size(); ++i) {
      for (const auto& piece : AsLineItem(fragments[i])->pieces) fragmentOf[piece.get()] = i;
    }
    size_t splitBefore = 0, splitAfter = 0;
    for (const auto& line : lines) {
      std::set<size_t> owners, before;
      bool flat = true;
      for (const auto& w : line.words) {
        owners.insert(itemOf[w.get()]);
        before.insert(fragmentOf[w.get()]);
        flat = flat && std::fabs(w->GetRect()->bottom - line.words[0]->GetRect()->bottom) < 0.5f;
      }
      if (before.size() > 1) ++splitBefore;
      if (owners.size() > 1) ++splitAfter;
      EXPECT_TRUE(owners.size() == 1 || !flat) << file << ": " << std::string(line.text.begin(), line.text.end());
    }
    EXPECT_LE(splitAfter, splitBefore) << file;
  }
}

TEST(LineMergeStage, HostileRowsAndBoxesEndBoundedAndLoseNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<std::shared_ptr<CLineItem>> items;
  for (int i = 0; i < 1500; ++i) items.push_back(Word(static_cast<float>(i) * 12.0f, static_cast<float>(i) * 12.0f + 6.0f, 0, L"x"));
  items.push_back(Word(nan, nan, nan, L"nan"));
  items.push_back(Word(-inf, inf, 0, L"wide"));
  items.push_back(MakeLine({MakePiece(Box(5, 5, 5, 5), L"", 0, 0)}));
  items.push_back(std::make_shared<CLineItem>());
  size_t total = 0;
  for (int run = 0; run < 2; ++run) {
    Stage s;
    std::vector<std::shared_ptr<CLineItem>> copies;
    for (const auto& item : items) {
      auto copy = std::make_shared<CLineItem>(*item);
      copies.push_back(copy);
    }
    const auto out = s.Run(copies);
    size_t pieces = 0;
    for (const auto& item : out) pieces += AsLineItem(item)->pieces.size();
    if (run == 0) total = pieces;
    EXPECT_EQ(pieces, total);
  }
  size_t expected = 0;
  for (const auto& item : items) expected += item->pieces.size();
  EXPECT_EQ(total, expected);
}

// The short cells of a widely spaced row are told apart by the chain pass
// (as above). Up to the pass's bound they are; a block of more line cells
// (filler lines stacked above the row) keeps every cell as it was, in
// left-edge order still, and loses no piece.
TEST(LineMergeStage, ABlockOfMoreCellsThanTheChainPassWeighsKeepsItsCells) {
  const size_t most = CLineMergeStage::kMaxChainedCells;
  for (const size_t fillers : {size_t{0}, size_t{100}, most - 4, most - 3}) {
    std::vector<std::shared_ptr<CLineItem>> items = {Word(0, 10, 0, L"ab"), Word(50, 60, 0, L"cd"),
                                                     Word(100, 110, 0, L"ef"), Word(150, 160, 0, L"gh")};
    for (size_t i = 0; i < fillers; ++i) {
      const float bottom = 40.0f + 12.0f * static_cast<float>(i);
      items.push_back(Word(200, 260, bottom, L"line", static_cast<int32_t>(i + 4)));
    }
    const bool chained = items.size() <= most;
    Stage s;
    const auto out = s.Run(items);
    ASSERT_EQ(out.size(), items.size()) << fillers;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(AsLineItem(out[i])->kind, chained ? kSeparatedCell : kPlainLine) << fillers << " " << Text(out[i]);
    }
    size_t pieces = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      pieces += AsLineItem(out[i])->pieces.size();
      if (i > 0) {
        EXPECT_LE(AsLineItem(out[i - 1])->bounds.left, AsLineItem(out[i])->bounds.left) << fillers;
      }
    }
    EXPECT_EQ(pieces, items.size()) << fillers;
  }
}

}  // namespace
}  // namespace textedit::analysis

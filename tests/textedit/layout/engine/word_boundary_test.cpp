#include "textedit/layout/engine/word_boundary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/convert_file_stream.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/wordseg/pdf_stream_segmenter_stream.h"
#include "textedit/layout/wordseg/segmenter_buffer_stream.h"
#include "textedit/layout/wordseg/word_segmenter.h"

namespace {

using textedit::CTextCursor;

// A cursor at a caret of the block.
CTextCursor CursorAt(textedit::CBaseBlock* block, int32_t paragraph, int32_t line, int32_t item, int32_t c) {
  CTextCursor cursor;
  cursor.InitFromPagePosition(textedit_test::Caret(block, paragraph, line, item, c), block);
  return cursor;
}

using textedit::CWordSegmenter;
using textedit_test::WordPlace;

// The item of `line` where the caret after character 0 of item k lands
// for a word start (toStart) or word end search; -1 when it fails.
int32_t Landing(CWordSegmenter& seg, textedit::CBaseBlock* block, int32_t k, bool toStart) {
  CTextCursor p = CursorAt(block, 0, 0, k, 0);
  if (!textedit::FindWordBoundary(&seg, &p, false, false, toStart)) return -1;
  EXPECT_EQ(p.position.charIndex, 0);
  return p.position.itemIndex;
}

// lo-cjk's title block and first paragraph block hold one character per
// item; `word` starts at item `at` of the block's first line.
struct CjkCase {
  int block;
  std::wstring word;
  int32_t at;
};

TEST(WordBoundary, CjkDictionaryWordsStopAtTheirEndsOnly) {
  auto page = textedit_test::BuildCorpusPage("lo-cjk.pdf", 0);
  const auto& blocks = page.model->GetDirections().at(0)->blocks;
  ASSERT_GE(blocks.size(), 2u);
  CConvertFileStream* host = new CConvertFileStream;
  ASSERT_TRUE(host->Open(vantrel::testing::SourcePath("tests/textedit/layout/data/cjk_words.txt").c_str(), "rb"));
  auto refs = [&] {
    int64_t n = host->AddRef();
    host->Release();
    return n - 1;
  };
  {
    CWordSegmenter seg;
    seg.SetCharset("utf-8");
    ASSERT_TRUE(seg.AddDictionary(textedit::CPdfStreamSegmenterStream::Make(host), 1));
    const std::vector<CjkCase> cases = {{0, L"季度报告", 0}, {1, L"满意度", 15}};
    for (const CjkCase& c : cases) {
      textedit::CBaseBlock* block = blocks[c.block].get();
      const auto& items = block->paragraphs[0]->lines[0]->items;
      for (size_t n = 0; n < c.word.size(); ++n) {
        CPdfiumWideString text;
        items.at(c.at + n)->GetText(&text);
        ASSERT_EQ(text.ToStdWString(), c.word.substr(n, 1));
      }
      const int32_t first = c.at;
      const int32_t last = c.at + static_cast<int32_t>(c.word.size()) - 1;
      // Inside the word: the start is its first character, the end its last.
      for (int32_t k = first; k <= last; ++k) {
        EXPECT_EQ(Landing(seg, block, k, false), k < last ? last : -1) << k;
        EXPECT_EQ(Landing(seg, block, k, true), k > first ? first : -1) << k;
      }
      // From anywhere on the line, never inside the word.
      for (int32_t k = 0; k < static_cast<int32_t>(items.size()); ++k) {
        int32_t end = Landing(seg, block, k, false);
        int32_t start = Landing(seg, block, k, true);
        EXPECT_FALSE(end >= first && end < last) << k;
        EXPECT_FALSE(start > first && start <= last) << k;
      }
    }
    EXPECT_EQ(refs(), 2) << "the dictionary keeps its host stream";
  }
  EXPECT_EQ(refs(), 1) << "released with the segmenter";
  host->Release();

  // ICU alone splits 满意|度 and 季度|报告.
  CWordSegmenter plain;
  EXPECT_EQ(Landing(plain, blocks[1].get(), 15, false), 16);
  EXPECT_EQ(Landing(plain, blocks[1].get(), 16, true), 15);
  EXPECT_EQ(Landing(plain, blocks[1].get(), 17, true), -1);
  EXPECT_EQ(Landing(plain, blocks[0].get(), 0, false), 1);
  EXPECT_EQ(Landing(plain, blocks[0].get(), 3, true), 2);
}

TEST(WordBoundary, FailsWithoutASegmenterOrItem) {
  auto page = textedit_test::BuildCorpusPage("lo-cjk.pdf", 0);
  textedit::CBaseBlock* block = page.model->GetDirections().at(0)->blocks.at(0).get();
  CTextCursor p = CursorAt(block, 0, 0, 1, 0);
  EXPECT_FALSE(textedit::FindWordBoundary(nullptr, &p, false, false, true));
  EXPECT_EQ(p.position.itemIndex, 1);
  CWordSegmenter seg;
  CTextCursor outside = p;
  outside.position.itemIndex = 99;
  outside.position.item = nullptr;
  EXPECT_FALSE(textedit::FindWordBoundary(&seg, &outside, false, false, true));
  EXPECT_EQ(outside.position.itemIndex, 99) << "left as it was";
}

}  // namespace

namespace {

// Previous and next word starts around 客户|满意度|保持 of lo-cjk's first
// paragraph (items 13 to 19, one character each), with the dictionary.
TEST(WordBoundary, PreviousAndNextWordStartsSkipWholeWords) {
  auto page = textedit_test::BuildCorpusPage("lo-cjk.pdf", 0);
  textedit::CBaseBlock* block = page.model->GetDirections().at(0)->blocks.at(1).get();
  CWordSegmenter seg;
  const std::string d = "满意度\n季度报告\n";
  ASSERT_TRUE(seg.AddDictionary(textedit::CSegmenterBufferStream::Make(d.data(), d.size()), 1));
  struct Move {
    int32_t caret;
    bool previous;
    int32_t landing;
  };
  const std::vector<Move> moves = {
      {13, false, 15}, {14, false, 15}, {15, false, 18}, {16, false, 18}, {17, false, 18},
      {15, true, 13},  {16, true, 13},  {17, true, 13},  {18, true, 15},  {19, true, 15},
  };
  for (const Move& m : moves) {
    CTextCursor p = CursorAt(block, 0, 0, m.caret, 0);
    ASSERT_TRUE(textedit::FindWordBoundary(&seg, &p, m.previous, !m.previous, true)) << m.caret;
    EXPECT_EQ(p.position.itemIndex, m.landing) << m.caret << (m.previous ? " previous" : " next");
    EXPECT_EQ(p.position.charIndex, 0);
  }
}

}  // namespace

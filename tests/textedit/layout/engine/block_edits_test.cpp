// Block geometry and the block's structural edits: the down vector,
// paragraph stacking, range deletion across paragraphs and paragraph
// breaks, with their undo, on corpus pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

using textedit_test::Caret;

// In both cases the down vector is the third vector reversed: (0, 1) gives (0, -1), and for text
// running upward (-1, 0) gives (1, 0), to the right. The comparison is exact, so a tiny remainder
// from the transform in place of a zero would fail.
TEST(DownVector, HorizontalAndUpwardTextGiveExactAxes) {
  const struct {
    CDirectionVectors vectors;
    float x, y;
  } cases[] = {
      {{{1, 0}, {1, 0}, {0, 1}}, 0.0f, -1.0f},
      {{{0, 1}, {0, 1}, {-1, 0}}, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    const CPdfiumPoint down = GetDownVector(c.vectors, MakeDirectionTransform(c.vectors));
    EXPECT_EQ(down.x, c.x);
    EXPECT_EQ(down.y, c.y);
  }
}

// The character count matters because a word run may hold no characters at all, as the anchor of
// an empty paragraph does. Such a run must not count as a word here.
bool IsTextWord(const CTextRun& item) { return item.IsWord() && item.GetCharCount() > 0 && !item.IsBlank(); }

// The words of a paragraph (or of its first line), in order; blank runs
// (space text) left out.
std::vector<std::wstring> Words(const CEditParagraph& paragraph, bool firstLineOnly = false) {
  std::vector<std::wstring> out;
  for (const auto& line : paragraph.lines) {
    for (const auto& item : line->items) {
      if (IsTextWord(*item)) out.push_back(textedit_test::ItemText(*item));
    }
    if (firstLineOnly) break;
  }
  return out;
}

// A block with `count` paragraphs in a row whose first lines hold four
// words or more, the second to the fourth of three characters or more; the block with the
// first of them moved to the front by index (`*first`).
CBaseBlock* BlockWithParagraphs(CTextEditPage* model, size_t count, int32_t* first) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      // The bound is written as a sum because the sizes are unsigned. With one paragraph and a
      // count of 2, size minus count would wrap to a huge number and the loop would run past the
      // end.
      for (size_t k = 0; k + count <= block->paragraphs.size(); ++k) {
        bool fits = true;
        for (size_t p = k; p < k + count && fits; ++p) {
          const auto words = Words(*block->paragraphs[p], true);
          fits = words.size() >= 4;
          // Words 1 to 3 may be indexed only because fits already holds that there are four. Three
          // characters are asked for so that a word cut after its second character still leaves
          // something behind.
          for (size_t w = 1; w < 4 && fits; ++w) fits = words[w].size() >= 3;
        }
        if (fits) {
          *first = static_cast<int32_t>(k);
          return block.get();
        }
      }
    }
  }
  // Without a match `*first` is left as it was, so callers set it beforehand and test the returned
  // block before using the index.
  return nullptr;
}

// The caret after character `c` (-1: the last) of the `n`th word
// (0-based) of the first line of paragraph `p`.
CPagePosition InWord(CBaseBlock* block, int32_t p, int n, int32_t c) {
  // Here -1 means the last character of the word, unlike in Caret, where it means the place before
  // the first. A caret before a word therefore cannot be made with this helper.
  const auto& items = block->paragraphs[static_cast<size_t>(p)]->lines[0]->items;
  for (size_t i = 0; i < items.size(); ++i) {
    // The counter drops only on text words, because the test to its left stops the evaluation for
    // blank and empty runs. The item index still counts every run, as Caret expects.
    if (IsTextWord(*items[i]) && n-- == 0) {
      return Caret(block, p, 0, static_cast<int32_t>(i), c < 0 ? items[i]->GetCharCount() - 1 : c);
    }
  }
  // When the line has too few words the caret is a default one, resolved against no block.
  // BlockWithParagraphs keeps the tests from getting here by asking for four words.
  return {};
}

// The parameter is the name of a corpus file, and each test builds page 0 of it afresh, so no edit
// carries over from one test to another.
class BlockEditsOnCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(BlockEditsOnCorpus, DeleteIntoTheNextParagraphJoinsThemAndTheSeamWords) {
  auto page = textedit_test::BuildCorpusPage(GetParam(), 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = BlockWithParagraphs(page.model.get(), 2, &k);
  ASSERT_TRUE(block) << GetParam();
  CPdfiumPage* platform = page.loaded->Platform();
  // Taken before the first edit, as the bytes that the undo must reproduce.
  const std::string built = textedit_test::Generate(platform);
  const auto first = Words(*block->paragraphs[static_cast<size_t>(k)]);
  const auto second = Words(*block->paragraphs[static_cast<size_t>(k) + 1]);
  const size_t paragraphs = block->paragraphs.size();
  CUndoGroup group;
  // From after the second word of the first paragraph into the third
  // word of the next, after its second character: the second word meets
  // the rest of the third with no space between (on one line once the
  // block is laid out again).
  block->DeleteRange(&group, InWord(block, k, 1, -1), InWord(block, k + 1, 2, 1));
  // This call records into the same group as the deletion, so a single Revert has to bring back
  // both the text and the paragraph.
  block->RemoveEmptyParagraphs(&group);
  ASSERT_EQ(block->paragraphs.size(), paragraphs - 1);
  // The caret after character index 1 takes two characters away, so "words" would leave "rds". The
  // seam still counts as two entries, since the two runs meet without becoming one.
  std::vector<std::wstring> expected = {first[0], first[1], second[2].substr(2)};
  expected.insert(expected.end(), second.begin() + 3, second.end());
  EXPECT_EQ(Words(*block->paragraphs[static_cast<size_t>(k)]), expected);
  const std::string edited = textedit_test::Generate(platform);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
  EXPECT_EQ(block->paragraphs.size(), paragraphs);
  EXPECT_EQ(Words(*block->paragraphs[static_cast<size_t>(k) + 1]), second);
  // Applying the group after its undo must reach the same bytes as the first time, so the commands
  // have to work in both directions more than once.
  ASSERT_EQ(group.Apply(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), edited);
}

TEST_P(BlockEditsOnCorpus, DeletingOverThreeParagraphsKeepsTheOuterOnesApart) {
  auto page = textedit_test::BuildCorpusPage(GetParam(), 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = BlockWithParagraphs(page.model.get(), 3, &k);
  // A page without three fitting paragraphs in a row is no failure of the edit, so the case is
  // skipped.
  if (!block) GTEST_SKIP() << "no block of three paragraphs";
  const size_t at = static_cast<size_t>(k);
  const auto first = Words(*block->paragraphs[at]);
  const auto third = Words(*block->paragraphs[at + 2]);
  const size_t paragraphs = block->paragraphs.size();
  CUndoGroup group;
  // Both carets stand after the second word of their paragraph. The first keeps two words, the
  // middle paragraph goes entirely and the third loses its first two. Unlike a deletion between
  // neighbours, what remains is not joined.
  block->DeleteRange(&group, InWord(block, k, 1, -1), InWord(block, k + 2, 1, -1));
  block->RemoveEmptyParagraphs(&group);
  ASSERT_EQ(block->paragraphs.size(), paragraphs - 1);
  EXPECT_EQ(Words(*block->paragraphs[at]), (std::vector<std::wstring>{first[0], first[1]}));
  EXPECT_EQ(Words(*block->paragraphs[at + 1]), std::vector<std::wstring>(third.begin() + 2, third.end()));
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(block->paragraphs.size(), paragraphs);
}

TEST_P(BlockEditsOnCorpus, BreakInsideALineStartsANewParagraph) {
  auto page = textedit_test::BuildCorpusPage(GetParam(), 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = BlockWithParagraphs(page.model.get(), 1, &k);
  ASSERT_TRUE(block);
  const size_t at = static_cast<size_t>(k);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  const auto words = Words(*block->paragraphs[at]);
  const size_t paragraphs = block->paragraphs.size();
  const size_t lines = block->paragraphs[at]->lines.size();
  CUndoGroup group;
  // Inside the second word, after its first character.
  block->InsertParagraphBreak(InWord(block, k, 1, 0), &group);
  ASSERT_EQ(block->paragraphs.size(), paragraphs + 1);
  const auto head = Words(*block->paragraphs[at]);
  const auto tail = Words(*block->paragraphs[at + 1]);
  EXPECT_EQ(head, (std::vector<std::wstring>{words[0], words[1].substr(0, 1)}));
  ASSERT_FALSE(tail.empty());
  EXPECT_EQ(tail[0], words[1].substr(1));
  // The word that was cut appears on both sides, so the sum is one more than before: ten words
  // give a head of two and a tail of nine.
  EXPECT_EQ(head.size() + tail.size(), words.size() + 1);
  // The break falls in the first line, so the rest of that line and all later lines go to the new
  // paragraph. Of four lines, the head keeps one and the tail has four.
  EXPECT_EQ(block->paragraphs[at + 1]->lines.size(), lines);
  // Each line holds a plain pointer to its paragraph, which must follow when the line moves. The
  // same check after the undo makes sure that it is set back.
  for (const auto& line : block->paragraphs[at + 1]->lines) EXPECT_EQ(line->paragraph, block->paragraphs[at + 1].get());
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(block->paragraphs.size(), paragraphs);
  EXPECT_EQ(Words(*block->paragraphs[at]), words);
  for (const auto& line : block->paragraphs[at]->lines) EXPECT_EQ(line->paragraph, block->paragraphs[at].get());
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

TEST_P(BlockEditsOnCorpus, BreakBeforeTheFirstCharacterInsertsAnEmptyStyledParagraph) {
  auto page = textedit_test::BuildCorpusPage(GetParam(), 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = BlockWithParagraphs(page.model.get(), 1, &k);
  ASSERT_TRUE(block);
  const size_t at = static_cast<size_t>(k);
  const auto words = Words(*block->paragraphs[at]);
  CUndoGroup group;
  block->InsertParagraphBreak(Caret(block, k, 0, 0, -1), &group);
  ASSERT_GE(block->paragraphs.size(), 2u);
  CEditParagraph* made = block->paragraphs[at].get();
  // The empty paragraph is not without content: it has one line with one word run of zero
  // characters, which gives a caret something to stand on and carries the font.
  ASSERT_EQ(made->lines.size(), 1u);
  ASSERT_EQ(made->lines[0]->items.size(), 1u);
  const CTextRun& anchor = *made->lines[0]->items[0];
  ASSERT_TRUE(anchor.IsWord());
  EXPECT_EQ(anchor.GetCharCount(), 0);
  EXPECT_TRUE(made->IsEmpty());
  // The paragraph that was broken is now one place further on, and its first run is the one whose
  // font the anchor must share.
  const CTextRun& styled = *block->paragraphs[at + 1]->lines[0]->items[0];
  EXPECT_EQ(anchor.Segments()[0].entry.object->AsText()->GetFont(),
            styled.Segments()[0].entry.object->AsText()->GetFont());
  EXPECT_EQ(Words(*block->paragraphs[at + 1]), words);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Words(*block->paragraphs[at]), words);
}

// Test names may hold only letters, digits and underscores, so the file names cannot be used as
// they are. The first letter tells the two apart; another file would need its own branch, since
// names must be unique.
INSTANTIATE_TEST_SUITE_P(Corpus, BlockEditsOnCorpus, ::testing::Values("rl-text-lists.pdf", "lo-report.pdf"),
                         [](const auto& info) { return info.param[0] == 'r' ? "rl_text_lists" : "lo_report"; });

TEST(HostileBlockEdits, StaleAndReversedCaretsChangeNothing) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = BlockWithParagraphs(page.model.get(), 2, &k);
  ASSERT_TRUE(block);
  CBaseBlock* other = nullptr;
  for (const auto& direction : page.model->GetDirections()) {
    for (const auto& b : direction->blocks) {
      if (b.get() != block && !b->paragraphs.empty()) other = b.get();
    }
  }
  ASSERT_TRUE(other);
  // Both carets are resolved before any edit and kept on purpose, so that they can be used again
  // once the second paragraph has gone.
  const CPagePosition s = InWord(block, k, 1, -1), e = InWord(block, k + 1, 1, -1);
  CUndoGroup group;
  // A reversed range and an empty one are accepted quietly and record nothing. Carets of another
  // block, below, are an error and throw.
  block->DeleteRange(&group, e, s);
  block->DeleteRange(&group, s, s);
  EXPECT_EQ(group.GetCount(), 0u);
  CPagePosition foreign = Caret(other, 0, 0, 0, -1);
  EXPECT_THROW(block->DeleteRange(&group, s, foreign), CTextEditError);
  EXPECT_THROW(block->InsertParagraphBreak(foreign, &group), CTextEditError);
  // A caret whose paragraph left the block with an earlier edit.
  CUndoGroup edit;
  // This edit goes into a group of its own, so the count of the other group still tells whether
  // any of the refused calls recorded something.
  block->DeleteRange(&edit, s, e);
  block->RemoveEmptyParagraphs(&edit);
  EXPECT_THROW(block->InsertParagraphBreak(e, &group), CTextEditError);
  EXPECT_THROW(block->DeleteRange(&group, s, e), CTextEditError);
  // The throwing calls must fail before they record their first command, or an undo would replay
  // half an edit.
  EXPECT_EQ(group.GetCount(), 0u);
}

}  // namespace
}  // namespace textedit

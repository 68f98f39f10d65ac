// Paragraphs laid out again with nothing changed: once laid out, laying
// them out again moves no text object, carries no word to another line
// and keeps every line's words, of every layout kind (luatex's page headers and justified lines,
// rl-text-lists' centred and right-aligned paragraphs, lo-report's
// start-aligned ones); a block laid out again records nothing but its
// rectangle and the edited paragraph's bounds, and a later paragraph that an edit changed after it settled
// is laid out again all the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <typeinfo>

#include "pdf/model/transform_page_object_command.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/engine/block_commands.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/paragraph_field_commands.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

std::vector<std::wstring> Lines(const CEditParagraph& paragraph) {
  std::vector<std::wstring> lines;
  for (const auto& line : paragraph.lines) lines.push_back(textedit_test::NormalizeSpaces(textedit_test::LineText(*line)));
  return lines;
}

size_t Transforms(const CUndoGroup& group, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < group.GetCount(); ++i) {
    if (dynamic_cast<CTransformPageObjectCommand*>(group.GetCommand(i))) ++n;
  }
  return n;
}

// Whether every word of the paragraph stands on its line's base line.
bool OnBaseLine(const CEditParagraph& paragraph) {
  for (const auto& line : paragraph.lines) {
    for (const auto& item : line->items) {
      if (!item || !item->IsWord()) continue;
      for (const auto& segment : item->Segments()) {
        if (segment.rise != 0.0f) return false;
      }
    }
  }
  return true;
}

// The kinds a case checks: the aligned ones (2 and 3), justified
// paragraphs of several lines whose words stand on the base line (their
// lines but the last spread to the full width), or every kind but
// justified paragraphs of several lines (rl-text-lists' one of sub- and
// superscripts still breaks its lines elsewhere on every layout).
enum class Kinds { kAligned, kJustified, kAll };

bool Checked(const CEditParagraph& paragraph, uint32_t kind, Kinds kinds) {
  if (kinds == Kinds::kAligned) return kind == 2 || kind == 3;
  const bool justified = kind == 4 && paragraph.lines.size() > 1;
  return kinds == Kinds::kJustified ? justified && OnBaseLine(paragraph) : !justified;
}

TEST(AlignedRelayout, ASecondLayoutWithNothingChangedMovesNothing) {
  const struct {
    const char* file;
    int page;
    Kinds kinds;
    int least;  // paragraphs checked at least
  } cases[] = {{"real/luatex.pdf", 9, Kinds::kAll, 3},
               {"rl-text-lists.pdf", 0, Kinds::kAligned, 3},
               {"rl-text-lists.pdf", 0, Kinds::kAll, 3},
               {"rl-text-lists.pdf", 0, Kinds::kJustified, 1},
               {"lo-report.pdf", 0, Kinds::kAll, 3}};
  for (const auto& c : cases) {
    auto built = textedit_test::BuildCorpusPage(c.file, c.page);
    ASSERT_TRUE(built.model) << c.file;
    const std::string bytes = textedit_test::Generate(built.loaded->Platform());
    int seen = 0;
    for (const auto& direction : built.model->GetDirections()) {
      for (const auto& block : direction->blocks) {
        for (size_t p = 0; p < block->paragraphs.size(); ++p) {
          CEditParagraph* paragraph = block->paragraphs[p].get();
          const uint32_t kind = paragraph->GetLayoutKind();
          if (!Checked(*paragraph, kind, c.kinds)) continue;
          ++seen;
          const std::vector<std::wstring> lines = Lines(*paragraph);
          CUndoGroup group;
          std::vector<CEditParagraph*> none;
          block->RelayoutFrom(textedit_test::Caret(block.get(), static_cast<int32_t>(p), 0, 0, -1), &group, &none);
          // Aligned lines keep the build's words; other kinds may break
          // a line elsewhere the first time, but not again.
          if (c.kinds == Kinds::kAligned) {
            EXPECT_EQ(Lines(*paragraph), lines) << c.file << " paragraph " << p;
          }
          const std::vector<std::wstring> laid = Lines(*paragraph);
          const size_t first = group.GetCount();
          block->RelayoutFrom(textedit_test::Caret(block.get(), static_cast<int32_t>(p), 0, 0, -1), &group, &none);
          EXPECT_EQ(Transforms(group, first), 0u) << c.file << " paragraph " << p << " kind " << kind;
          // Nor is any line's word moved between lines or a gap moved.
          for (size_t i = first; i < group.GetCount(); ++i) {
            const CUndoCommand* command = group.GetCommand(i);
            EXPECT_NE(typeid(*command), typeid(CMoveItemsCommand)) << c.file << " paragraph " << p;
          }
          EXPECT_EQ(Lines(*paragraph), laid) << c.file << " paragraph " << p;
          ASSERT_TRUE(group.Revert());
        }
      }
    }
    EXPECT_GE(seen, c.least) << c.file;
    EXPECT_EQ(textedit_test::Generate(built.loaded->Platform()), bytes) << c.file;
  }
}

CPagePosition BlockStart(CBaseBlock* block) { return textedit_test::Caret(block, 0, 0, 0, -1); }

// The block of the page with the most paragraphs.
CBaseBlock* LargestBlock(CTextEditPage* model) {
  CBaseBlock* best = nullptr;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      if (!best || block->paragraphs.size() > best->paragraphs.size()) best = block.get();
    }
  }
  return best;
}

TEST(BlockRelayout, OnceSettledABlockLaidOutAgainRecordsOnlyItsRectangle) {
  const struct {
    const char* file;
    int page;
  } cases[] = {{"lo-report.pdf", 0}, {"real/luatex.pdf", 9}};
  for (const auto& c : cases) {
    auto built = textedit_test::BuildCorpusPage(c.file, c.page);
    ASSERT_TRUE(built.model) << c.file;
    const std::string bytes = textedit_test::Generate(built.loaded->Platform());
    CBaseBlock* block = LargestBlock(built.model.get());
    ASSERT_NE(block, nullptr);
    ASSERT_GE(block->paragraphs.size(), 3u) << c.file;
    CUndoGroup group;
    // The first layouts (four on lo-report) normalise what the build
    // found; then it stands.
    for (int pass = 0; pass < 5; ++pass) block->RelayoutFrom(BlockStart(block), &group);
    const std::string settled = textedit_test::Generate(built.loaded->Platform());
    const size_t first = group.GetCount();
    block->RelayoutFrom(BlockStart(block), &group);
    // Only the rectangle and bounds, and exactly what laying out the
    // first paragraph alone records: nothing for the paragraphs after it.
    for (size_t i = first; i < group.GetCount(); ++i) {
      const CUndoCommand* command = group.GetCommand(i);
      EXPECT_TRUE(typeid(*command) == typeid(CSetBlockRectCommand) || typeid(*command) == typeid(CSetRectFieldCommand))
          << c.file << ": " << typeid(*command).name();
    }
    const size_t whole = group.GetCount() - first;
    std::vector<CEditParagraph*> none;
    const size_t alone = group.GetCount();
    block->RelayoutFrom(BlockStart(block), &group, &none);
    EXPECT_EQ(whole, group.GetCount() - alone) << c.file;
    EXPECT_EQ(textedit_test::Generate(built.loaded->Platform()), settled) << c.file;
    ASSERT_TRUE(group.Revert());
    EXPECT_EQ(textedit_test::Generate(built.loaded->Platform()), bytes) << c.file;
  }
}

// A word deleted from the first line of a later paragraph of a settled
// block, then the block laid out from its first paragraph as after an
// edit there: the later paragraph is re-flowed (its words close the
// gap) just as when no paragraph had settled.
TEST(BlockRelayout, AnEditedLaterParagraphIsLaidOutAgainAfterItSettled) {
  std::string bytes[2];
  std::vector<std::wstring> lines[2];
  for (int run = 0; run < 2; ++run) {
    auto built = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
    ASSERT_TRUE(built.model);
    CBaseBlock* block = LargestBlock(built.model.get());
    ASSERT_NE(block, nullptr);
    // A later paragraph of several lines.
    size_t target = 0;
    for (size_t p = 1; p < block->paragraphs.size() && !target; ++p) {
      if (block->paragraphs[p]->lines.size() >= 3) target = p;
    }
    ASSERT_GT(target, 0u);
    CEditParagraph* paragraph = block->paragraphs[target].get();
    CUndoGroup group;
    for (int pass = 0; pass < 5; ++pass) block->RelayoutFrom(BlockStart(block), &group);
    // The first word of the paragraph's first line.
    const auto& items = paragraph->lines[0]->items;
    int32_t word = -1;
    for (size_t i = 0; i < items.size() && word < 0; ++i) {
      if (items[i]->IsWord() && !items[i]->IsBlank() && items[i]->GetCharCount() > 2) word = static_cast<int32_t>(i);
    }
    ASSERT_GE(word, 0);
    const int32_t t = static_cast<int32_t>(target);
    block->DeleteRange(&group, textedit_test::Caret(block, t, 0, word, -1),
                       textedit_test::Caret(block, t, 0, word, items[static_cast<size_t>(word)]->GetCharCount() - 1));
    const std::string unplaced = textedit_test::Generate(built.loaded->Platform());
    if (run == 1) {
      for (const auto& p : block->paragraphs) p->settledLayout = 0;
    }
    block->RelayoutFrom(BlockStart(block), &group);
    lines[run] = Lines(*paragraph);
    bytes[run] = textedit_test::Generate(built.loaded->Platform());
    EXPECT_TRUE(bytes[run] != unplaced) << "the line's words close the gap";
  }
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_TRUE(bytes[0] == bytes[1]) << "the contents differ";
}

}  // namespace
}  // namespace textedit

// Typing as an editor does it, one character at a time at an advancing
// caret in the longest paragraph of a page, each character inserted
// through the block and the block laid out again from the caret: the
// regenerated content after 20 characters must keep the bytes recorded
// when typing was made faster (size and FNV-1a hash of the content), and
// reverting the group gives the build-only content back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fonts/font_substitution.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/page_position.h"
#include "textedit/layout/text_attribute_record.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/layout/undo_group.h"

namespace {

using namespace textedit;

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

int32_t CharCount(const CEditParagraph& paragraph) {
  int32_t n = 0;
  for (const auto& line : paragraph.lines) {
    for (const auto& item : line->items) n += item->GetCharCount();
  }
  return n;
}

CEditParagraph* LongestParagraph(CTextEditPage* model) {
  CEditParagraph* best = nullptr;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        if (!paragraph->lines.empty() && !paragraph->lines.front()->items.empty() &&
            paragraph->lines.front()->items.front()->IsWord() && paragraph->block &&
            (!best || CharCount(*paragraph) > CharCount(*best))) {
          best = paragraph.get();
        }
      }
    }
  }
  return best;
}

// The caret after character `count` of the paragraph, its places counted
// over the lines' items in order.
CPagePosition CaretAfter(CEditParagraph* paragraph, int32_t count) {
  CPagePosition caret;
  const CBaseBlock* block = paragraph->block;
  for (size_t i = 0; i < block->paragraphs.size(); ++i) {
    if (block->paragraphs[i].get() == paragraph) caret.paragraphIndex = static_cast<int32_t>(i);
  }
  int32_t left = count;
  for (size_t l = 0; l < paragraph->lines.size(); ++l) {
    const CEditLine* line = paragraph->lines[l].get();
    for (size_t k = 0; k < line->items.size(); ++k) {
      const int32_t chars = line->items[k]->GetCharCount();
      if (chars == 0) continue;
      caret.lineIndex = static_cast<int32_t>(l);
      caret.itemIndex = static_cast<int32_t>(k);
      if (left < chars) {
        caret.charIndex = left;
        caret.Resolve(paragraph->block);
        return caret;
      }
      caret.charIndex = chars - 1;
      left -= chars;
    }
  }
  caret.Resolve(paragraph->block);
  return caret;
}

TEST(TypedSequenceBytes, TwentyCharactersKeepTheirRecordedContent) {
  struct Case {
    const char* file;
    int page;
    size_t size;
    uint64_t hash;
  };
  const Case cases[] = {
      {"lo-report.pdf", 0, 27138, 0x2b33e6ad470173a1ull},
      {"real/luatex.pdf", 9, 12548, 0x1170b8927d184947ull},
  };
  for (const Case& c : cases) {
    textedit_test::BuiltPage page = textedit_test::BuildCorpusPage(c.file, c.page);
    ASSERT_TRUE(page.model) << c.file;
    CPdfiumPage* platform = page.loaded->Platform();
    const std::string built = textedit_test::Generate(platform);
    CEditParagraph* paragraph = LongestParagraph(page.model.get());
    ASSERT_NE(paragraph, nullptr) << c.file;
    CEngineDocument* document = page.loaded->document.get();
    auto substitution = GetFontSubstitution(document, 1338);
    CTextAttributeRecord none;
    CUndoGroup group;
    static const wchar_t kText[] = L"lorem ipsum dolor sit amet ";
    for (int i = 0; i < 20; ++i) {
      const CPagePosition caret = CaretAfter(paragraph, i);
      const wchar_t typed = kText[static_cast<size_t>(i) % (sizeof kText / sizeof kText[0] - 1)];
      ASSERT_NE(paragraph->block->InsertText(&typed, 1, caret, none, &group, document, substitution.get()), 0)
          << c.file << " " << i;
      paragraph->block->RelayoutFrom(caret, &group);
    }
    const std::string typed = textedit_test::Generate(platform);
    EXPECT_EQ(typed.size(), c.size) << c.file;
    EXPECT_EQ(Fnv1a(typed), c.hash) << c.file << " 0x" << std::hex << Fnv1a(typed);
    group.Revert();
    EXPECT_EQ(textedit_test::Generate(platform), built) << c.file;
  }
}

}  // namespace

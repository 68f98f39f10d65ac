// Typing as an editor does it, one character at a time at an advancing
// caret in the longest paragraph of a page, each character inserted
// through the block and the block laid out again from the caret, all of
// them into one typing record: the regenerated content after 20 and 300
// characters must keep the bytes recorded (size and FNV-1a hash of the
// content; the typed characters in the paragraph's own embedded subset,
// whose program has their glyphs; the 300-character content recorded with
// every line after the edit re-flowed, which the re-flow now leaves alone
// where it would change nothing; the lines typing did not reach written
// as the content gave them), reverting the record gives the
// build-only content back, and applying it again the typed content.
// Typing into a justified paragraph leaves alone the lines it does not
// reach (each keystroke's layout of an already spread line keeps it), and
// the re-layout that skips the lines it would not change and keeps the
// decoration paths it would draw again writes the same bytes as
// re-flowing every line and drawing every path after each keystroke;
// decoration paths are drawn anew only when typing moves them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_substitution.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/typing_caret.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/typing_record.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace {

using namespace textedit;
using textedit_test::CaretAfter;
using textedit_test::LongestParagraph;

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

TEST(TypedSequenceBytes, TypedCharactersKeepTheirRecordedContent) {
  struct Case {
    const char* file;
    int page;
    int count;
    size_t size;
    uint64_t hash;
  };
  const Case cases[] = {
      {"lo-report.pdf", 0, 20, 25338, 0xdcb64e316768aae1ull},
      {"real/luatex.pdf", 9, 20, 11213, 0x16723471334f7478ull},
      {"lo-report.pdf", 0, 300, 52547, 0x512c219490a7eb1cull},
      {"real/luatex.pdf", 9, 300, 21729, 0x3af34055729d3129ull},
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
    CTypingRecord group;
    static const wchar_t kText[] = L"lorem ipsum dolor sit amet ";
    for (int i = 0; i < c.count; ++i) {
      const CPagePosition caret = CaretAfter(paragraph, i);
      ASSERT_TRUE(group.Continues(caret)) << c.file << " " << i;
      const int64_t offset = GetParagraphOffset(caret);
      const wchar_t typed = kText[static_cast<size_t>(i) % (sizeof kText / sizeof kText[0] - 1)];
      const int64_t n = paragraph->block->InsertText(&typed, 1, caret, none, &group, document, substitution.get());
      ASSERT_NE(n, 0) << c.file << " " << i;
      paragraph->block->RelayoutFrom(caret, &group);
      group.NoteTyped(caret.paragraph, offset, n);
    }
    const std::string typed = textedit_test::Generate(platform);
    EXPECT_EQ(typed.size(), c.size) << c.file << " " << c.count;
    EXPECT_EQ(Fnv1a(typed), c.hash) << c.file << " " << c.count << " 0x" << std::hex << Fnv1a(typed);
    ASSERT_TRUE(group.Revert());
    EXPECT_EQ(textedit_test::Generate(platform), built) << c.file;
    ASSERT_TRUE(group.Apply());
    EXPECT_EQ(textedit_test::Generate(platform), typed) << c.file;
    ASSERT_TRUE(group.Revert());
    EXPECT_EQ(textedit_test::Generate(platform), built) << c.file;
  }
}

// Types `count` characters as an editor does into the page's longest
// paragraph (or `into`), into `record`; with `whole`, every line and paragraph after
// the caret is re-flowed and the decoration paths drawn anew (what the
// re-layout keeps of its last passes forgotten before each keystroke). `check`, when given, runs after each
// keystroke with the caret it typed at.
void Type(textedit_test::BuiltPage* page, int count, CTypingRecord* record, bool whole = false,
          const std::function<void(int, const CPagePosition&)>& check = {}, CEditParagraph* into = nullptr) {
  CEditParagraph* paragraph = into ? into : LongestParagraph(page->model.get());
  ASSERT_NE(paragraph, nullptr);
  CEngineDocument* document = page->loaded->document.get();
  auto substitution = GetFontSubstitution(document, 1338);
  CTextAttributeRecord none;
  static const wchar_t kText[] = L"lorem ipsum dolor sit amet ";
  for (int i = 0; i < count; ++i) {
    const CPagePosition caret = CaretAfter(paragraph, i);
    const int64_t offset = GetParagraphOffset(caret);
    const wchar_t typed = kText[static_cast<size_t>(i) % (sizeof kText / sizeof kText[0] - 1)];
    const int64_t n = paragraph->block->InsertText(&typed, 1, caret, none, record, document, substitution.get());
    ASSERT_NE(n, 0) << i;
    if (whole) {
      paragraph->block->drawnLinePatterns.clear();
      for (const auto& p : paragraph->block->paragraphs) {
        p->settledLayout = 0;
        for (const auto& line : p->lines) line->settledTail = 0;
      }
    }
    paragraph->block->RelayoutFrom(caret, record);
    record->NoteTyped(caret.paragraph, offset, n);
    if (check) check(i, caret);
  }
}

// Each item of each line after the edited one, by line, with where it
// starts.
struct CPlacedItem {
  const CTextRun* item;
  CPdfiumPoint start;
};
std::vector<std::vector<CPlacedItem>> LaterLines(const CEditParagraph& paragraph, int32_t edited) {
  std::vector<std::vector<CPlacedItem>> lines;
  for (size_t l = static_cast<size_t>(edited) + 1; l < paragraph.lines.size(); ++l) {
    std::vector<CPlacedItem> items;
    for (const auto& item : paragraph.lines[l]->items) items.push_back({item.get(), item->GetStartPoint()});
    lines.push_back(items);
  }
  return lines;
}

TEST(TypedJustifiedParagraph, LinesThatKeepTheirWordsKeepTheirPlaces) {
  for (const char* file : {"rl-text-lists.pdf"}) {
    textedit_test::BuiltPage page = textedit_test::BuildCorpusPage(file, 0);
    ASSERT_TRUE(page.model) << file;
    CEditParagraph* paragraph = LongestParagraph(page.model.get());
    ASSERT_NE(paragraph, nullptr) << file;
    ASSERT_EQ(paragraph->GetLayoutKind(), 4u) << file;
    CTypingRecord record;
    std::vector<std::vector<CPlacedItem>> before;
    CPdfiumRect measure;
    int compared = 0;
    Type(&page, 60, &record, false, [&](int i, const CPagePosition& caret) {
      std::vector<std::vector<CPlacedItem>> after = LaterLines(*paragraph, caret.lineIndex);
      // The first keystrokes lay the build's lines out afresh (packed,
      // then spread); a new block rectangle (its widest line changed)
      // spreads them anew.
      const CPdfiumRect rect = paragraph->block->bounds;
      const bool sameMeasure = rect.left == measure.left && rect.right == measure.right;
      measure = rect;
      for (size_t l = 0; i > 2 && sameMeasure && l < before.size() && l < after.size(); ++l) {
        if (before[l].size() != after[l].size()) continue;
        bool same = true;
        for (size_t k = 0; k < before[l].size(); ++k) same = same && before[l][k].item == after[l][k].item;
        if (!same) continue;
        ++compared;
        for (size_t k = 0; k < before[l].size(); ++k) {
          EXPECT_EQ(before[l][k].start.x, after[l][k].start.x) << file << " keystroke " << i << " line " << l;
          EXPECT_EQ(before[l][k].start.y, after[l][k].start.y) << file << " keystroke " << i << " line " << l;
        }
      }
      before = std::move(after);
    });
    EXPECT_GT(compared, 60) << file;
    ASSERT_TRUE(record.Revert());
  }
}

TEST(TypedJustifiedParagraph, SkippingSettledLinesWritesTheBytesOfAWholeReflow) {
  for (const char* file : {"tex-article.pdf", "rl-text-lists.pdf", "lo-report.pdf"}) {
    std::string bytes[2];
    for (int run = 0; run < 2; ++run) {
      textedit_test::BuiltPage page = textedit_test::BuildCorpusPage(file, 0);
      ASSERT_TRUE(page.model) << file;
      CPdfiumPage* platform = page.loaded->Platform();
      const std::string built = textedit_test::Generate(platform);
      CTypingRecord record;
      Type(&page, 120, &record, run == 1);
      bytes[run] = textedit_test::Generate(platform);
      ASSERT_TRUE(record.Revert()) << file;
      EXPECT_TRUE(textedit_test::Generate(platform) == built) << file << ": undo";
      ASSERT_TRUE(record.Apply()) << file;
      EXPECT_TRUE(textedit_test::Generate(platform) == bytes[run]) << file << ": redo";
    }
    EXPECT_TRUE(bytes[0] == bytes[1]) << file << ": the contents differ";
  }
}

// rl-text-lists' block holds underline and strike-through paths that the
// typing does not move: the record replaces them once (the first
// keystroke draws them anew), not on every keystroke.
TEST(TypedJustifiedParagraph, DecorationPathsTypingDoesNotMoveAreKept) {
  textedit_test::BuiltPage page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  CEditParagraph* paragraph = LongestParagraph(page.model.get());
  ASSERT_NE(paragraph, nullptr);
  const size_t paths = paragraph->block->linePatterns.size();
  ASSERT_GT(paths, 0u);
  CTypingRecord record;
  Type(&page, 60, &record);
  size_t removed = 0;
  for (size_t i = 0; i < record.GetCount(); ++i) {
    if (dynamic_cast<const CRemovePageObjectCommand*>(record.GetCommand(i))) ++removed;
  }
  EXPECT_EQ(removed, paths);
  EXPECT_EQ(paragraph->block->linePatterns.size(), paths);
}

// Typing before an underlined or struck-through word moves it: its paths
// are drawn anew as often as dropping and drawing all of them would.
TEST(TypedJustifiedParagraph, MovedDecorationsAreDrawnWhereTheyGo) {
  std::string bytes[2];
  size_t removed[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    textedit_test::BuiltPage page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
    ASSERT_TRUE(page.model);
    CEditParagraph* decorated = nullptr;
    for (const auto& direction : page.model->GetDirections()) {
      for (const auto& block : direction->blocks) {
        for (const auto& p : block->paragraphs) {
          for (const auto& line : p->lines) {
            for (const auto& item : line->items) {
              for (const CTextRunSegment& segment : item->Segments()) {
                if (!decorated && p->lines.front()->items.front()->IsWord() &&
                    (segment.underline.kind != 0 || segment.strikeThrough.kind != 0)) {
                  decorated = p.get();
                }
              }
            }
          }
        }
      }
    }
    ASSERT_NE(decorated, nullptr);
    CPdfiumPage* platform = page.loaded->Platform();
    const std::string built = textedit_test::Generate(platform);
    CTypingRecord record;
    Type(&page, 12, &record, run == 1, {}, decorated);
    bytes[run] = textedit_test::Generate(platform);
    for (size_t i = 0; i < record.GetCount(); ++i) {
      if (dynamic_cast<const CRemovePageObjectCommand*>(record.GetCommand(i))) ++removed[run];
    }
    ASSERT_TRUE(record.Revert());
    EXPECT_TRUE(textedit_test::Generate(platform) == built) << "undo";
  }
  EXPECT_TRUE(bytes[0] == bytes[1]) << "the contents differ";
  EXPECT_GT(removed[0], 2u);
}

}  // namespace

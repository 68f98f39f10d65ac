// Carets, hit tests and cursor moves on real pages against the words
// `pdftotext -bbox-layout` prints for them: a click near a word's ends,
// the paragraph at its centre, run-based word moves from word to word and
// line moves that keep the caret's x.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/tool_words_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {
namespace {

using textedit_test::ToolWord;

std::u32string CharText(const CPagePosition& p) {
  return textedit_test::DecodeUtf8(GetRunCharText(p).ToUTF8().c_str());
}

CPdfiumPoint Centre(const CPdfiumRect& r) { return {(r.left + r.right) / 2, (r.bottom + r.top) / 2}; }

bool Holds(const CPdfiumRect& box, const CPdfiumPoint& p, float slack) {
  return p.x >= box.left - slack && p.x <= box.right + slack && p.y >= box.bottom - slack && p.y <= box.top + slack;
}

std::string Describe(const ToolWord& w) {
  std::string s;
  for (char32_t c : w.text) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s + " at " + std::to_string(w.box.left) + "," + std::to_string(w.box.bottom);
}

// One page with its pdftotext words and the caret before and after each.
// Words of stacked lines (a displayed formula's pieces) are left out:
// their lines overlap, so neither a line nor a paragraph is theirs alone.
struct ClickedWord {
  ToolWord word;
  CTextCursor before;
  CTextCursor after;
};

// Two line boxes of different base lines that overlap by more than 2 pt
// across the lines and touch or lie less than 4 pt apart along them.
bool Stacked(const CPdfiumRect& a, const CPdfiumRect& b) {
  const bool sameLine = std::fabs(a.bottom - b.bottom) < 0.5f && std::fabs(a.top - b.top) < 0.5f;
  return !sameLine && a.bottom < b.top - 2 && b.bottom < a.top - 2 && a.left < b.right + 4 && b.left < a.right + 4;
}

// The words of lines stacked with another line (pieces of a displayed
// formula).
std::vector<bool> StackedWords(const std::vector<ToolWord>& words) {
  std::vector<CPdfiumRect> lines;
  for (const ToolWord& w : words) {
    if (w.line >= lines.size()) lines.resize(w.line + 1, w.box);
    lines[w.line].Union(w.box);
  }
  std::vector<bool> stacked(words.size(), false);
  for (size_t i = 0; i < words.size(); ++i) {
    for (size_t l = 0; l < lines.size(); ++l) {
      if (l != words[i].line && Stacked(lines[l], lines[words[i].line])) stacked[i] = true;
    }
  }
  return stacked;
}

// A character the font gives no Unicode for, which pdftotext prints as
// its code.
bool HasControlChar(const std::u32string& text) {
  for (char32_t c : text)
    if (c < 0x20) return true;
  return false;
}

struct ClickedPage {
  textedit_test::BuiltPage built;
  std::vector<ClickedWord> words;
  size_t leftOut = 0;
};

// Clicks in the left quarter of each word's first character and in the
// right quarter of its last (a character's width taken as the word's mean).
ClickedPage ClickWords(const std::string& file) {
  ClickedPage page;
  page.built = textedit_test::BuildCorpusPage(file, 0);
  const std::vector<ToolWord> words = textedit_test::ReadToolWords(textedit_test::CorpusPath(file), 0);
  const std::vector<bool> stacked = StackedWords(words);
  for (size_t i = 0; i < words.size(); ++i) {
    const ToolWord& w = words[i];
    if (HasControlChar(w.text) || stacked[i]) {
      ++page.leftOut;
      continue;
    }
    const float width = (w.box.right - w.box.left) / static_cast<float>(w.text.size());
    const float y = (w.box.bottom + w.box.top) / 2;
    ClickedWord c{w, PositionAtPointOnPage(page.built.model.get(), {w.box.left + width / 8, y}),
                  PositionAtPointOnPage(page.built.model.get(), {w.box.right - width / 8, y})};
    // A glyph the font maps to no text (pdftotext prints its code).
    CPagePosition first;
    if (c.before.GetCharAfter(&first) && GetRunCharText(first).IsEmpty()) {
      ++page.leftOut;
      continue;
    }
    page.words.push_back(c);
  }
  return page;
}

const char* const kFiles[] = {"rl-text-lists.pdf", "lo-report.pdf", "tex-article.pdf"};

TEST(CaretCorpus, ClicksAtAWordsEndsPutTheCaretBeforeAndAfterIt) {
  for (const char* file : kFiles) {
    ClickedPage page = ClickWords(file);
    ASSERT_FALSE(page.words.empty()) << file;
    EXPECT_LT(page.leftOut * 10, page.words.size()) << file;
    for (const ClickedWord& c : page.words) {
      const std::string where = std::string(file) + " " + Describe(c.word);
      ASSERT_TRUE(c.before.IsValid()) << where;
      CPagePosition first;
      ASSERT_TRUE(c.before.GetCharAfter(&first)) << where;
      const std::u32string firstText = CharText(first);
      EXPECT_EQ(firstText.substr(0, 1), c.word.text.substr(0, 1)) << where;
      EXPECT_TRUE(Holds(c.word.box, Centre(GetRunCharRect(first, CPdfiumMatrix())), 0.5f)) << where;
      ASSERT_TRUE(c.after.IsValid()) << where;
      CPagePosition last;
      ASSERT_TRUE(c.after.GetCharBefore(&last)) << where;
      const std::u32string lastText = CharText(last);
      ASSERT_FALSE(lastText.empty()) << where;
      EXPECT_EQ(lastText.back(), c.word.text.back()) << where;
      EXPECT_TRUE(Holds(c.word.box, Centre(GetRunCharRect(last, CPdfiumMatrix())), 0.5f)) << where;
    }
  }
}

TEST(CaretCorpus, HitTestsAtAWordsCentreGiveItsParagraph) {
  for (const char* file : kFiles) {
    ClickedPage page = ClickWords(file);
    CTextEditPage* model = page.built.model.get();
    for (const ClickedWord& c : page.words) {
      const std::string where = std::string(file) + " " + Describe(c.word);
      const CPdfiumPoint centre = Centre(c.word.box);
      CEditParagraph* holding = c.before.position.paragraph;
      ASSERT_NE(holding, nullptr) << where;
      EXPECT_EQ(model->HitTestParagraph(centre, 1.0f), holding) << where;
      EXPECT_EQ(model->HitTestBlock(centre, 1.0f), holding->block) << where;
      EXPECT_EQ(holding->block->HitTestParagraph(centre, 1.0f), holding) << where;
    }
  }
}

// From the caret before each word, next-word-start moves reach the caret
// before the following word of the block without passing it (stopping
// between letters and punctuation on the way), and previous-word-start
// moves come back the same way.
TEST(CaretCorpus, RunWordMovesFollowTheToolsWords) {
  for (const char* file : kFiles) {
    ClickedPage page = ClickWords(file);
    ASSERT_EQ(page.built.model->GetWordSegmenter(), nullptr);
    size_t pairs = 0;
    for (size_t i = 0; i + 1 < page.words.size(); ++i) {
      const CTextCursor& from = page.words[i].before;
      const CTextCursor& to = page.words[i + 1].before;
      if (page.words[i].word.line != page.words[i + 1].word.line) continue;
      if (from.block != to.block || !from.IsLess(to)) continue;
      const std::string where = std::string(file) + " " + Describe(page.words[i].word);
      ++pairs;
      CTextCursor forward = from;
      int steps = 0;
      while (forward.IsLess(to) && steps++ < 8) ASSERT_TRUE(forward.MoveToNextWordStart()) << where;
      EXPECT_TRUE(forward.IsEqual(to)) << where;
      CTextCursor backward = to;
      steps = 0;
      while (from.IsLess(backward) && steps++ < 8) ASSERT_TRUE(backward.MoveToPreviousWordStart()) << where;
      EXPECT_TRUE(backward.IsEqual(from)) << where;
      CTextCursor end = from;
      EXPECT_TRUE(end.MoveToWordEnd()) << where;
      EXPECT_TRUE(end.IsLess(to) || end.IsEqual(to)) << where;
    }
    EXPECT_GT(pairs, 20u) << file;
  }
}

// A line move from the caret before each word lands on the next line
// within one character of the caret's x, where that line reaches so far.
TEST(CaretCorpus, LineMovesKeepTheCaretsX) {
  for (const char* file : kFiles) {
    ClickedPage page = ClickWords(file);
    size_t moves = 0;
    size_t kept = 0;
    for (const ClickedWord& c : page.words) {
      const std::string where = std::string(file) + " " + Describe(c.word);
      for (bool down : {true, false}) {
        CTextCursor moved = c.before;
        if (!(down ? moved.MoveToNextLine() : moved.MoveToPreviousLine())) continue;
        ASSERT_TRUE(moved.IsValid()) << where;
        // A line whose box reaches into the next one's middle (a tall
        // glyph of a formula) keeps the caret: the point lies in it.
        if (moved.position.line == c.before.position.line) {
          ++kept;
          continue;
        }
        const CPdfiumMatrix frame = MakeDirectionTransform(moved.direction->vectors);
        const float x = frame.Transform(c.before.GetCaretPoint()).x;
        CPdfiumRect lineBox = moved.position.line->bounds;
        if (x <= lineBox.left + 1 || x >= lineBox.right - 1) continue;
        const float landed = frame.Transform(moved.GetCaretPoint()).x;
        float width = 0;
        CPagePosition around;
        if (moved.GetCharAfter(&around)) width = std::max(width, GetRunCharRect(around, frame).Width());
        if (moved.GetCharBefore(&around)) width = std::max(width, GetRunCharRect(around, frame).Width());
        // A caret in a space item stands at one of its slots.
        if (moved.position.item && !moved.position.item->IsWord()) width = std::max(width, moved.position.item->width);
        EXPECT_LE(std::fabs(landed - x), width + 0.5f) << where << (down ? " down" : " up");
        ++moves;
      }
    }
    EXPECT_GT(moves, 20u) << file;
    EXPECT_LE(kept, 2u) << file;
  }
}

// Text turned by 90, 180 and 270 degrees (and 45) on rl-rotation p1 is
// tested in its own frame: the centre of each pdftotext word hits a
// paragraph holding the word, and the caret there lies in that paragraph.
TEST(CaretCorpus, RotatedTextIsHitInItsOwnFrame) {
  auto built = textedit_test::BuildCorpusPage("rl-rotation.pdf", 0);
  const auto words = textedit_test::ReadToolWords(textedit_test::CorpusPath("rl-rotation.pdf"), 0);
  ASSERT_GE(built.model->GetDirections().size(), 4u);
  size_t tested = 0;
  for (const ToolWord& w : words) {
    const CPdfiumPoint centre = Centre(w.box);
    CEditParagraph* hit = built.model->HitTestParagraph(centre, 1.0f);
    std::string where;
    for (char32_t c : w.text) where += static_cast<char>(c);
    ASSERT_NE(hit, nullptr) << where;
    const std::wstring text = textedit_test::ParagraphText(*hit);
    EXPECT_NE(text.find(std::wstring(w.text.begin(), w.text.end())), std::wstring::npos) << where;
    const CTextCursor caret = PositionAtPointOnPage(built.model.get(), centre);
    EXPECT_TRUE(caret.IsValid()) << where;
    EXPECT_EQ(caret.position.paragraph, hit) << where;
    ++tested;
  }
  EXPECT_GT(tested, 8u);
}

}  // namespace
}  // namespace textedit

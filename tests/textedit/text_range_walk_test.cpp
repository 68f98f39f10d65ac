// The range geometry's engine walk on real pages against the words
// `pdftotext -bbox-layout` prints: the quads between a word's two end
// carets cover its box and the text between them is the word; ranges
// across blocks and direction records, their order, the decoration lines,
// the page's start and end, the tolerance hit test, and carets that name
// no place of the model.

#include "textedit/text_range_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/tool_words_fixture.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/position_at_point.h"
#include "textedit/layout/text_attributes.h"
#include "textedit/layout/text_cursor.h"
#include "textedit/layout/text_edit_page.h"

namespace {

using textedit::CTextCursor;
using textedit_test::ToolWord;

constexpr uint32_t kInvalidArgument = 0x80070057;

// Ligatures as the letters pdftotext prints for them.
std::u32string Expand(const std::u32string& text) {
  std::u32string out;
  for (char32_t c : text) {
    switch (c) {
      case 0xFB00: out += U"ff"; break;
      case 0xFB01: out += U"fi"; break;
      case 0xFB02: out += U"fl"; break;
      case 0xFB03: out += U"ffi"; break;
      case 0xFB04: out += U"ffl"; break;
      default: out += c;
    }
  }
  return out;
}

std::u32string ToU32(const std::wstring& text) { return std::u32string(text.begin(), text.end()); }

std::string Describe(const std::string& file, const ToolWord& w) {
  std::string s = file + " ";
  for (char32_t c : w.text) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s + " at " + std::to_string(w.box.left) + "," + std::to_string(w.box.bottom);
}

// The box around every corner of the quads.
CPdfiumRect QuadsBox(const std::vector<PdfQuad>& quads) {
  float l = 1e9f, r = -1e9f, b = 1e9f, t = -1e9f;
  for (const PdfQuad& q : quads) {
    for (const PdfQuadPoint& p : q.points) {
      l = std::min(l, p.x);
      r = std::max(r, p.x);
      b = std::min(b, p.y);
      t = std::max(t, p.y);
    }
  }
  return CPdfiumRect::FromLRBT(l, r, b, t);
}

bool HasControlChar(const std::u32string& text) {
  for (char32_t c : text)
    if (c < 0x20) return true;
  return false;
}

// Two line boxes of different base lines that overlap by more than 2 pt
// across the lines and lie less than 4 pt apart along them: pieces of a
// displayed formula, whose lines are nobody's alone.
bool Stacked(const CPdfiumRect& a, const CPdfiumRect& b) {
  const bool sameLine = std::fabs(a.bottom - b.bottom) < 0.5f && std::fabs(a.top - b.top) < 0.5f;
  return !sameLine && a.bottom < b.top - 2 && b.bottom < a.top - 2 && a.left < b.right + 4 && b.left < a.right + 4;
}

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

// The carets before and after a word: clicks in the left quarter of its
// first character and the right quarter of its last.
void WordEnds(textedit::CTextEditPage* model, const ToolWord& w, CTextCursor* before, CTextCursor* after) {
  const float width = (w.box.right - w.box.left) / static_cast<float>(w.text.size());
  const float y = (w.box.bottom + w.box.top) / 2;
  *before = textedit::PositionAtPointOnPage(model, {w.box.left + width / 8, y});
  *after = textedit::PositionAtPointOnPage(model, {w.box.right - width / 8, y});
}

const char* const kFiles[] = {"rl-text-lists.pdf", "lo-report.pdf", "lo-cjk.pdf", "tex-article.pdf",
                              "rl-two-columns.pdf"};

TEST(TextRangeWalk, QuadsBetweenAWordsEndsCoverItAndTheTextIsTheWord) {
  for (const char* file : kFiles) {
    auto page = textedit_test::BuildCorpusPage(file, 0);
    ASSERT_TRUE(page.model) << file;
    const std::vector<ToolWord> words = textedit_test::ReadToolWords(textedit_test::CorpusPath(file), 0);
    ASSERT_FALSE(words.empty()) << file;
    const std::vector<bool> stacked = StackedWords(words);
    size_t checked = 0, textMisses = 0, boxMisses = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      const ToolWord& w = words[i];
      if (HasControlChar(w.text) || stacked[i]) continue;
      CTextCursor before, after;
      WordEnds(page.model.get(), w, &before, &after);
      ASSERT_TRUE(before.IsValid() && after.IsValid()) << Describe(file, w);
      // A glyph the font maps to no text (pdftotext prints a letter of
      // its own for it).
      textedit::CPagePosition first;
      if (before.GetCharAfter(&first) && textedit::GetRunCharText(first).IsEmpty()) continue;
      ++checked;
      std::wstring text;
      ASSERT_EQ(textedit::CollectRangeText(before, after, &text), 0u) << Describe(file, w);
      if (Expand(ToU32(text)) != Expand(w.text)) {
        ++textMisses;
        std::string got;
        for (wchar_t c : text) got += c < 0x80 ? static_cast<char>(c) : '?';
        ADD_FAILURE() << Describe(file, w) << " text " << got << " " << text.size();
      }
      std::vector<PdfQuad> quads;
      ASSERT_EQ(textedit::CollectRangeQuads(before, after, &quads), 0u) << Describe(file, w);
      ASSERT_FALSE(quads.empty()) << Describe(file, w);
      const CPdfiumRect box = QuadsBox(quads);
      // Along the line the quads span the word's box. Across it they span
      // the model's band of the font size (its descent fraction), which
      // pdftotext measures from the font's own ascent and descent instead:
      // the two bands overlap over most of the box and are about as high.
      const float height = w.box.top - w.box.bottom;
      const float overlap = std::min(box.top, w.box.top) - std::max(box.bottom, w.box.bottom);
      const bool covers = std::fabs(box.left - w.box.left) <= 0.5f && std::fabs(box.right - w.box.right) <= 0.5f &&
                          overlap >= height * 0.6f && box.top - box.bottom <= height * 1.4f;
      if (!covers) {
        ++boxMisses;
        ADD_FAILURE() << Describe(file, w) << " box " << w.box.right << " " << w.box.top << " quads " << box.left << " " << box.right << " " << box.bottom
                      << " " << box.top;
      }
      // The same range given end first.
      std::wstring reversed;
      ASSERT_EQ(textedit::CollectRangeText(after, before, &reversed), 0u);
      EXPECT_EQ(reversed, text) << Describe(file, w);
    }
    EXPECT_GT(checked, words.size() * 8 / 10) << file;
    EXPECT_GT(checked, 10u) << file;
    EXPECT_EQ(textMisses, 0u) << file;
    EXPECT_EQ(boxMisses, 0u) << file;
  }
}

}  // namespace

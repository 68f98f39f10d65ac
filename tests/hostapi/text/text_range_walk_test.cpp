// The range geometry's engine walk on real pages against the words
// `pdftotext -bbox-layout` prints: the quads between a word's two end
// carets cover its box and the text between them is the word; ranges
// across blocks and direction records, their order, the decoration lines,
// the page's start and end, the tolerance hit test, and carets that name
// no place of the model.

#include "hostapi/text/text_range_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/hostapi/text/ligature_expansion.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/tool_words_fixture.h"
#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace {

using textedit::CTextCursor;
using textedit_test::ToolWord;

constexpr uint32_t kInvalidArgument = 0x80070057;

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
      if (ExpandLigatures(ToU32(text)) != ExpandLigatures(w.text)) {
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


// The whole text of one block, from its first caret to its end caret.
std::wstring BlockText(textedit::CBaseBlock* block) {
  CTextCursor s, e;
  s.InitFromPagePosition({}, block);
  s.SetBlockStart();
  e = s;
  e.SetBlockEnd();
  return textedit::GetTextBetween(block, s.position, e.position).ToStdWString();
}

CTextCursor BlockEdge(textedit::CBaseBlock* block, bool end) {
  CTextCursor c;
  c.InitFromPagePosition({}, block);
  if (end)
    c.SetBlockEnd();
  else
    c.SetBlockStart();
  return c;
}

// Ranges over blocks: the page's start to its end holds every block's text
// in order; a block part that is empty still earns its separator once text
// is gathered, and none before the first text.
TEST(TextRangeWalk, RangesAcrossBlocksJoinTheirPartsWithTheSeparator) {
  auto page = textedit_test::BuildCorpusPage("rl-two-columns.pdf", 0);
  textedit::CTextEditPage* model = page.model.get();
  std::vector<textedit::CBaseBlock*> blocks;
  for (const auto& d : model->GetDirections())
    for (const auto& b : d->blocks) blocks.push_back(b.get());
  ASSERT_GE(blocks.size(), 3u);
  CTextCursor start, end;
  ASSERT_TRUE(textedit::GetTextStartAndEnd(model, &start, &end));
  EXPECT_EQ(start.block, blocks.front());
  EXPECT_EQ(end.block, blocks.back());
  std::wstring expected;
  for (textedit::CBaseBlock* b : blocks) expected += (expected.empty() ? L"" : L"\n") + BlockText(b);
  std::wstring whole;
  ASSERT_EQ(textedit::CollectRangeText(start, end, &whole), 0u);
  EXPECT_EQ(whole, expected);
  // Against pdftotext's text in content order, page 1 only.
  const std::string raw = textedit_test::RunCommand("pdftotext -raw -enc UTF-8 -f 1 -l 1 " +
                                                    textedit_test::CorpusPath("rl-two-columns.pdf") + " -");
  std::u32string rawText = textedit_test::DecodeUtf8(raw);
  std::replace(rawText.begin(), rawText.end(), U'\f', U' ');
  EXPECT_EQ(textedit_test::NormalizeSpaces(whole),
            textedit_test::NormalizeSpaces(std::wstring(rawText.begin(), rawText.end())))
      << "block order against pdftotext's";

  struct Case {
    const char* what;
    CTextCursor a, b;
    std::wstring text;
  };
  const std::wstring t1 = BlockText(blocks[1]), t2 = BlockText(blocks[2]);
  const Case cases[] = {
      {"end of block 1 to end of block 2", BlockEdge(blocks[1], true), BlockEdge(blocks[2], true), t2},
      {"start of block 1 to start of block 2", BlockEdge(blocks[1], false), BlockEdge(blocks[2], false), t1 + L"\n"},
      {"end of block 0 to start of block 2", BlockEdge(blocks[0], true), BlockEdge(blocks[2], false),
       t1 + L"\n"},
      {"one caret twice", BlockEdge(blocks[1], false), BlockEdge(blocks[1], false), L""},
  };
  for (const Case& c : cases) {
    std::wstring text;
    ASSERT_EQ(textedit::CollectRangeText(c.a, c.b, &text), 0u) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    std::wstring reversed;
    ASSERT_EQ(textedit::CollectRangeText(c.b, c.a, &reversed), 0u) << c.what;
    EXPECT_EQ(reversed, c.text) << c.what << ", end first";
  }
  // The model's separator is the one put between blocks.
  model->SetLineSeparator(CPdfiumWideString(L"|"));
  std::wstring text;
  ASSERT_EQ(textedit::CollectRangeText(BlockEdge(blocks[1], false), BlockEdge(blocks[2], false), &text), 0u);
  EXPECT_EQ(text.back(), L'|');
}

// A drag across a line gives the line's words and quads from the first
// word's left edge to the last word's right edge; on a page without text
// there is nothing to drag over.
TEST(TextRangeWalk, DragsBetweenPointsSelectTheTextBetweenThem) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  const std::vector<ToolWord> words = textedit_test::ReadToolWords(textedit_test::CorpusPath("lo-report.pdf"), 0);
  // The first line with three words or more.
  size_t first = 0;
  while (first + 2 < words.size() && !(words[first].line == words[first + 2].line)) ++first;
  ASSERT_LT(first + 2, words.size());
  size_t last = first;
  std::u32string line;
  while (last < words.size() && words[last].line == words[first].line) {
    line += (line.empty() ? U"" : U" ") + words[last].text;
    ++last;
  }
  const ToolWord& a = words[first];
  const ToolWord& b = words[last - 1];
  const float y = (a.box.bottom + a.box.top) / 2;
  CTextCursor from, to;
  ASSERT_EQ(textedit::GetCaretsBetweenPoints(page.model.get(), {a.box.left + 0.5f, y}, {b.box.right - 0.5f, y}, &from,
                                             &to),
            0u);
  std::wstring text;
  ASSERT_EQ(textedit::CollectRangeText(from, to, &text), 0u);
  EXPECT_EQ(ToU32(textedit_test::NormalizeSpaces(text)), line);
  std::vector<PdfQuad> quads;
  ASSERT_EQ(textedit::CollectRangeQuads(from, to, &quads), 0u);
  const CPdfiumRect box = QuadsBox(quads);
  EXPECT_NEAR(box.left, a.box.left, 0.5f);
  EXPECT_NEAR(box.right, b.box.right, 0.5f);

  auto blank = model_test::LoadPage(model_test::BuildPdf(model_test::SimplePages(1)).bytes);
  ASSERT_NE(blank->Platform(), nullptr);
  auto empty = textedit::CTextEditPage::Create(blank->document.get(), blank->Platform(), 1);
  empty->Build({});
  CTextCursor s, e;
  EXPECT_FALSE(textedit::GetTextStartAndEnd(empty.get(), &s, &e));
  EXPECT_EQ(textedit::GetCaretsBetweenPoints(empty.get(), {10, 10}, {100, 100}, &from, &to), 0x80131501u);
  EXPECT_FALSE(textedit::HitTestCaret(empty.get(), {10, 10}, 1.0f, &s));
}

// Underlines and strike-outs of the same range: as many of each, along
// the words, the underline below the strike-out.
TEST(TextRangeWalk, UnderlinesLieBelowStrikeOutsAlongTheRange) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  const std::vector<ToolWord> words = textedit_test::ReadToolWords(textedit_test::CorpusPath("lo-report.pdf"), 0);
  size_t checked = 0;
  for (size_t i = 0; i < words.size() && checked < 20; i += 7) {
    CTextCursor before, after;
    WordEnds(page.model.get(), words[i], &before, &after);
    std::vector<PdfDecorationSegment> under, strike;
    ASSERT_EQ(textedit::CollectRangeDecorations(before, after, true, &under), 0u);
    ASSERT_EQ(textedit::CollectRangeDecorations(before, after, false, &strike), 0u);
    ASSERT_EQ(under.size(), strike.size()) << Describe("lo-report", words[i]);
    ASSERT_FALSE(under.empty()) << Describe("lo-report", words[i]);
    const CPdfiumRect& box = words[i].box;
    for (size_t k = 0; k < under.size(); ++k) {
      EXPECT_NEAR(std::min(under[k].x0, under[k].x1), box.left, 0.5f);
      EXPECT_NEAR(std::max(under[k].x0, under[k].x1), box.right, 0.5f);
      EXPECT_NEAR(under[k].y0, under[k].y1, 0.01f);
      EXPECT_LT(under[k].y0, strike[k].y0);
      EXPECT_GT(under[k].y0, box.bottom - 1.0f);
      EXPECT_LT(strike[k].y0, box.top);
      EXPECT_GT(under[k].thickness, 0.0f);
    }
    ++checked;
  }
  EXPECT_GE(checked, 10u);
}

// Within the tolerance of the caret's line, and only there; the
// tolerance's sign does not count.
TEST(TextRangeWalk, HitTestsAcceptPointsWithinTheToleranceOfTheLine) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  textedit::CTextEditPage* model = page.model.get();
  const std::vector<ToolWord> words = textedit_test::ReadToolWords(textedit_test::CorpusPath("lo-report.pdf"), 0);
  ASSERT_FALSE(words.empty());
  const ToolWord& w = words.front();
  const CPdfiumPoint centre{(w.box.left + w.box.right) / 2, (w.box.bottom + w.box.top) / 2};
  CTextCursor hit;
  ASSERT_TRUE(textedit::HitTestCaret(model, centre, 1.0f, &hit));
  CPdfiumRect line = textedit::GetElementBounds(hit.position.line);
  line.Normalize();
  struct Case {
    float above;
    float tolerance;
    bool hits;
  };
  const Case cases[] = {{0.8f, 1.0f, true}, {1.5f, 1.0f, false}, {1.5f, 2.0f, true},
                        {1.5f, -2.0f, true}, {0.4f, 0.0f, false}, {-0.5f, 0.0f, true}};
  for (const Case& c : cases) {
    CTextCursor out;
    EXPECT_EQ(textedit::HitTestCaret(model, {centre.x, line.top + c.above}, c.tolerance, &out), c.hits)
        << c.above << " above, tolerance " << c.tolerance;
    if (c.hits) {
      EXPECT_EQ(out.position.line, hit.position.line);
    }
  }
}

// Carets that name no place of their model, or carets of two models, are
// refused before the engine walks them; nothing is visited.
TEST(TextRangeWalk, HostileCaretsAreRefusedBeforeTheWalk) {
  auto page = textedit_test::BuildCorpusPage("rl-two-columns.pdf", 0);
  auto other = textedit_test::BuildCorpusPage("rl-two-columns.pdf", 0);
  CTextCursor start, end, otherStart, otherEnd;
  ASSERT_TRUE(textedit::GetTextStartAndEnd(page.model.get(), &start, &end));
  ASSERT_TRUE(textedit::GetTextStartAndEnd(other.model.get(), &otherStart, &otherEnd));
  textedit::CBaseLineDirection* direction = page.model->GetDirections().front().get();
  ASSERT_GE(direction->blocks.size(), 2u);

  struct Case {
    const char* what;
    CTextCursor cursor;
  };
  std::vector<Case> cases;
  cases.push_back({"never placed", CTextCursor()});
  CTextCursor c = start;
  c.blockIndex = 1;
  cases.push_back({"block index of another block", c});
  c = start;
  c.blockIndex = 1 << 30;
  cases.push_back({"block index out of range", c});
  c = start;
  c.position.paragraphIndex = 1 << 30;
  cases.push_back({"paragraph index out of range", c});
  c = start;
  c.position.paragraph = direction->blocks[1]->paragraphs.front().get();
  cases.push_back({"paragraph of another block", c});
  c = start;
  c.position.line = direction->blocks[1]->paragraphs.front()->lines.front().get();
  cases.push_back({"line of another paragraph", c});
  c = start;
  c.position.itemIndex = -5;
  cases.push_back({"negative item index", c});
  c = start;
  c.position.charIndex = 1 << 30;
  cases.push_back({"character index out of range", c});
  c = start;
  c.direction = other.model->GetDirections().front().get();
  cases.push_back({"direction record of another model", c});
  c = otherStart;
  c.page = page.model.get();
  cases.push_back({"block of another model", c});
  cases.push_back({"caret of another model", otherEnd});
  for (const Case& k : cases) {
    for (bool first : {true, false}) {
      const CTextCursor& a = first ? k.cursor : end;
      const CTextCursor& b = first ? end : k.cursor;
      bool visited = false;
      EXPECT_EQ(textedit::WalkTextRange(a, b, [&](textedit::CBaseBlock*, const textedit::CPagePosition&,
                                                  const textedit::CPagePosition&) { visited = true; }),
                kInvalidArgument)
          << k.what;
      EXPECT_FALSE(visited) << k.what;
      std::vector<PdfQuad> quads;
      std::wstring text;
      std::vector<PdfDecorationSegment> lines;
      EXPECT_EQ(textedit::CollectRangeQuads(a, b, &quads), kInvalidArgument) << k.what;
      EXPECT_EQ(textedit::CollectRangeText(a, b, &text), kInvalidArgument) << k.what;
      EXPECT_EQ(textedit::CollectRangeDecorations(a, b, true, &lines), kInvalidArgument) << k.what;
      EXPECT_TRUE(quads.empty() && text.empty() && lines.empty()) << k.what;
    }
  }
}

// Turned text gives a direction record per angle: a range crosses them
// in the model's order, from the start's block to the end of its record,
// through every record between, into the end's block.
TEST(TextRangeWalk, RangesCrossDirectionRecordsInModelOrder) {
  auto page = textedit_test::BuildCorpusPage("rl-rotation.pdf", 0);
  textedit::CTextEditPage* model = page.model.get();
  std::vector<textedit::CBaseBlock*> blocks;
  std::vector<size_t> firstOfRecord;
  for (const auto& d : model->GetDirections()) {
    if (d->blocks.empty()) continue;
    firstOfRecord.push_back(blocks.size());
    for (const auto& b : d->blocks) blocks.push_back(b.get());
  }
  ASSERT_GE(firstOfRecord.size(), 3u) << "rl-rotation turns its text";
  auto visits = [](const CTextCursor& a, const CTextCursor& b) {
    std::vector<textedit::CBaseBlock*> seen;
    EXPECT_EQ(textedit::WalkTextRange(a, b, [&](textedit::CBaseBlock* block, const textedit::CPagePosition&,
                                                const textedit::CPagePosition&) { seen.push_back(block); }),
              0u);
    return seen;
  };
  CTextCursor start, end;
  ASSERT_TRUE(textedit::GetTextStartAndEnd(model, &start, &end));
  EXPECT_EQ(visits(start, end), blocks);
  EXPECT_EQ(visits(end, start), blocks);
  // From the last block of the first record to the first block of the
  // third: the blocks between them, both ends included.
  const size_t from = firstOfRecord[1] - 1, to = firstOfRecord[2];
  const std::vector<textedit::CBaseBlock*> middle(blocks.begin() + static_cast<std::ptrdiff_t>(from),
                                                  blocks.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  const CTextCursor a = BlockEdge(blocks[from], false), b = BlockEdge(blocks[to], true);
  EXPECT_EQ(visits(b, a), middle);
  std::wstring text, expected;
  ASSERT_EQ(textedit::CollectRangeText(a, b, &text), 0u);
  for (textedit::CBaseBlock* block : middle) expected += (expected.empty() ? L"" : L"\n") + BlockText(block);
  EXPECT_EQ(text, expected);
  std::vector<PdfQuad> quads;
  ASSERT_EQ(textedit::CollectRangeQuads(a, b, &quads), 0u);
  EXPECT_GE(quads.size(), middle.size());
}

}  // namespace

// Positions over built pages: next- and previous-word moves stop at the
// words `pdftotext -bbox-layout` prints on lo-report and rl-text-lists,
// the caret's point and line lie on its line, counted moves, distances and
// order, the spaces a gap between two runs stands for (fixtures with gaps
// of 0.1, 0.5 and 3.5 space widths), and refusal of stale positions,
// foreign objects, positions of another block or page and null outs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_text_attributes_object.h"
#include "api/public/pdf_text_line.h"
#include "tests/textedit/layout/tool_words_fixture.h"
#include "tests/hostapi/text/text_object_fixture.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/undo_group.h"
#include "hostapi/text/text_position_object.h"

namespace {

using textedit_test::BuiltPage;
using textedit_test::Held;
using textedit_test::ToolWord;
using textedit_test::WordPlace;

std::string Describe(const ToolWord& w) {
  std::string s;
  for (char32_t c : w.text) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s + " at " + std::to_string(w.box.left) + "," + std::to_string(w.box.bottom);
}

// The text of the character after a position.
std::u32string CharAfter(IPdfTextPosition* p) {
  Held<ITextAttributes> a(p->GetAttributesAfter());
  if (!a) return {};
  Held<IPdfWideString> text(a->GetText());
  std::u32string out;
  if (text)
    for (uint32_t i = 0; i < text->GetLength(); ++i) out += static_cast<char32_t>(text->GetString()[i]);
  return out;
}

bool Punctuation(char32_t c) { return c < 0x80 && !std::isalnum(static_cast<int>(c)); }

// From the caret before each pdftotext word, next-word moves reach the
// caret before the following word of the same line and block, each stop
// standing before a character of a word (a tool word that mixes letters
// and punctuation takes one stop per part); previous-word moves come back
// to the first word the same way.
TEST(TextPositions, WordMovesStopAtTheToolsWords) {
  for (const char* file : {"lo-report.pdf", "rl-text-lists.pdf"}) {
    BuiltPage page = textedit_test::BuildCorpusPage(file, 0);
    ASSERT_TRUE(page.model) << file;
    const auto words = textedit_test::ReadToolWords(textedit_test::CorpusPath(file), 0);
    size_t pairs = 0;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      const ToolWord& a = words[i];
      const ToolWord& b = words[i + 1];
      if (a.line != b.line) continue;
      const auto before = [&](const ToolWord& w) {
        const float width = (w.box.right - w.box.left) / static_cast<float>(w.text.size());
        return textedit::PositionAtPointOnPage(page.model.get(),
                                               {w.box.left + width / 8, (w.box.bottom + w.box.top) / 2});
      };
      const textedit::CTextCursor from = before(a);
      const textedit::CTextCursor to = before(b);
      if (!from.IsValid() || from.block != to.block || !from.IsLess(to)) continue;
      const std::string where = std::string(file) + " " + Describe(a);
      Held<IPdfTextPosition> p(textedit_test::MakePosition(page, from));
      Held<IPdfTextPosition> target(textedit_test::MakePosition(page, to));
      ASSERT_EQ(CharAfter(p.get()).substr(0, 1), a.text.substr(0, 1)) << where;
      ASSERT_EQ(CharAfter(target.get()).substr(0, 1), b.text.substr(0, 1)) << where;
      // Stops inside a tool word: one per change between letters and
      // punctuation.
      size_t parts = 1;
      for (size_t k = 1; k < a.text.size(); ++k) parts += Punctuation(a.text[k]) != Punctuation(a.text[k - 1]);
      size_t stops = 0;
      while (p->IsBefore(target.get()) && stops <= parts + 1) {
        ASSERT_TRUE(p->MoveTo(kPdfTextMoveNextWord)) << where;
        ++stops;
        const std::u32string c = CharAfter(p.get());
        ASSERT_FALSE(c.empty()) << where;
        EXPECT_NE(c[0], U' ') << where << ": a stop before a space";
      }
      EXPECT_TRUE(p->IsSamePosition(target.get())) << where;
      EXPECT_LE(stops, parts) << where;
      Held<IPdfTextPosition> start(textedit_test::MakePosition(page, from));
      size_t back = 0;
      while (start->IsBefore(p.get()) && back <= parts + 1) {
        ASSERT_TRUE(p->MoveTo(kPdfTextMovePreviousWord)) << where;
        ++back;
      }
      EXPECT_TRUE(p->IsSamePosition(start.get())) << where;
      EXPECT_EQ(back, stops) << where;
      ++pairs;
    }
    EXPECT_GT(pairs, 20u) << file;
  }
}

CPdfiumRect QuadBox(const PdfQuad& q) {
  CPdfiumRect r = CPdfiumRect::FromLRBT(q.points[0].x, q.points[0].x, q.points[0].y, q.points[0].y);
  for (const PdfQuadPoint& p : q.points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.bottom = std::min(r.bottom, p.y);
    r.top = std::max(r.top, p.y);
  }
  return r;
}

// Before every tool word of lo-report p1, the caret point lies inside the
// caret's line and at the word's left edge; the caret line stands upright
// through it, as tall as the caret height says, and the line at the
// character after starts at the same x.
TEST(TextPositions, TheCaretStandsOnItsLine) {
  BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  const auto words = textedit_test::ReadToolWords(textedit_test::CorpusPath("lo-report.pdf"), 0);
  size_t tested = 0;
  for (const ToolWord& w : words) {
    const float width = (w.box.right - w.box.left) / static_cast<float>(w.text.size());
    const textedit::CTextCursor c =
        textedit::PositionAtPointOnPage(page.model.get(), {w.box.left + width / 8, (w.box.bottom + w.box.top) / 2});
    if (!c.IsValid()) continue;
    const std::string where = Describe(w);
    Held<IPdfTextPosition> p(textedit_test::MakePosition(page, c));
    Held<IPdfTextLine> line(p->GetLine());
    ASSERT_TRUE(line) << where;
    const CPdfiumRect lineBox = QuadBox(line->GetBounds());
    PdfPoint point;
    const float height = p->GetCaretPoint(&point);
    EXPECT_GT(height, 0) << where;
    EXPECT_GE(point.x, lineBox.left - 0.5f) << where;
    EXPECT_LE(point.x, lineBox.right + 0.5f) << where;
    EXPECT_GE(point.y, lineBox.bottom - 0.5f) << where;
    EXPECT_LE(point.y, lineBox.top + 0.5f) << where;
    EXPECT_NEAR(point.x, w.box.left, 0.75f) << where;
    PdfPoint bottom, top;
    p->GetCaretLine(&bottom, &top, 1.0f);
    EXPECT_NEAR(bottom.x, point.x, 0.01f) << where;
    EXPECT_NEAR(top.x, point.x, 0.01f) << where;
    EXPECT_LT(bottom.y, point.y + 0.01f) << where;
    EXPECT_GT(top.y, point.y) << where;
    EXPECT_LE(top.y - bottom.y, 1.5f * height) << where;
    PdfPoint bottomAt, topAt;
    p->GetCaretLineAt(&bottomAt, &topAt, 0, 1.0f);
    EXPECT_NEAR(bottomAt.x, point.x, 0.5f) << where;
    EXPECT_GT(topAt.y, bottomAt.y) << where;
    ++tested;
  }
  EXPECT_GT(tested, 50u);
}

// Positions of two blocks of one direction order by the blocks' index,
// wherever they stand inside their blocks.
TEST(TextPositions, BlocksOfADirectionOrderByTheirIndex) {
  BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  const auto& direction = page.model->GetDirections().front();
  ASSERT_GE(direction->blocks.size(), 2u);
  textedit::CTextCursor end;
  end.InitFromPagePosition(textedit::CPagePosition(), direction->blocks.front().get());
  end.SetBlockEnd();
  textedit::CTextCursor start;
  start.InitFromPagePosition(textedit::CPagePosition(), direction->blocks.back().get());
  start.SetBlockStart();
  Held<IPdfTextPosition> a(textedit_test::MakePosition(page, end));
  Held<IPdfTextPosition> b(textedit_test::MakePosition(page, start));
  ASSERT_TRUE(a->IsValid() && b->IsValid());
  EXPECT_TRUE(a->IsBefore(b.get()));
  EXPECT_FALSE(b->IsBefore(a.get()));
  EXPECT_EQ(a->GetDistance(b.get()), 0) << "no distance across blocks";
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
}

// Two words with a gap of `gap` space widths between them (Helvetica's
// space is 278 units).
BuiltPage GapPage(double gap) {
  const int adjust = static_cast<int>(std::lround(-gap * 278));
  return textedit_test::BuildContentPage("BT /F1 10 Tf 1 0 0 1 100 700 Tm [(abc) " + std::to_string(adjust) +
                                         " (xyz)] TJ ET");
}

// The layout puts a space item between words it breaks at a gap; the
// count is the gap's own when two text runs meet directly (as at a change
// between letters and punctuation), so the fixture drops the items
// between the two words.
TEST(TextPositions, AGapStandsForSpacesByItsWidth) {
  struct Case {
    double gap;
    int32_t spaces;
  };
  const Case cases[] = {{0.5, 1}, {0.1, 0}, {3.5, 2}, {1.5, 1}, {5.5, 4}};
  for (const Case& c : cases) {
    BuiltPage page = GapPage(c.gap);
    ASSERT_TRUE(page.model) << c.gap;
    WordPlace abc = textedit_test::FindWord(page.model.get(), L"abc");
    if (!abc.block) {
      // Too narrow a gap for a word break: one run, and nothing follows
      // its end on the line.
      ASSERT_NE(textedit_test::FindWord(page.model.get(), L"abcxyz").block, nullptr) << c.gap;
      EXPECT_EQ(c.spaces, 0) << c.gap;
      continue;
    }
    const WordPlace xyz = textedit_test::FindWord(page.model.get(), L"xyz");
    ASSERT_EQ(xyz.block, abc.block) << c.gap;
    ASSERT_EQ(xyz.line, abc.line) << c.gap;
    auto& items = abc.block->paragraphs[static_cast<size_t>(abc.paragraph)]->lines[static_cast<size_t>(abc.line)]->items;
    items.erase(items.begin() + abc.item + 1, items.begin() + xyz.item);
    Held<IPdfTextPosition> end(textedit_test::MakePosition(
        page, textedit_test::CursorAt(textedit_test::AfterWord(abc), abc.block)));
    EXPECT_EQ(end->GetGapSpaceCount(), c.spaces) << c.gap;
    Held<IPdfTextPosition> inside(textedit_test::MakePosition(
        page, textedit_test::CursorAt(textedit_test::Caret(abc.block, abc.paragraph, abc.line, abc.item, 0),
                                      abc.block)));
    EXPECT_EQ(inside->GetGapSpaceCount(), 0) << "inside a run";
  }
}

// One block of two lines: "abc def" and "gh".
class Paragraphs : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = textedit_test::BuildContentPage(
        "BT /F1 10 Tf 1 0 0 1 100 700 Tm (abc def) Tj 1 0 0 1 100 688 Tm (gh) Tj ET");
    ASSERT_TRUE(page_.model);
    abc_ = textedit_test::FindWord(page_.model.get(), L"abc");
    gh_ = textedit_test::FindWord(page_.model.get(), L"gh");
    ASSERT_NE(abc_.block, nullptr);
    ASSERT_NE(gh_.block, nullptr);
  }
  IPdfTextPosition* Before(const WordPlace& w) { return textedit_test::PositionBefore(page_, w); }
  BuiltPage page_;
  WordPlace abc_;
  WordPlace gh_;
};

TEST_F(Paragraphs, CountedMovesStopAtTheBlocksEnds) {
  if (abc_.block != gh_.block) GTEST_SKIP() << "the lines were built as two blocks";
  Held<IPdfTextPosition> p(Before(abc_));
  EXPECT_FALSE(p->MovePrevious()) << "at the block's start";
  EXPECT_EQ(p->Move(0), 0);
  Held<IPdfTextPosition> clone(p->Clone());
  const int64_t total = p->MoveForward(1000);
  EXPECT_GE(total, 9) << "nine characters";
  EXPECT_FALSE(p->MoveNext()) << "at the block's end";
  EXPECT_EQ(p->GetDistance(clone.get()), total);
  EXPECT_EQ(clone->GetDistance(p.get()), -total);
  EXPECT_EQ(p->GetDistance(p.get()), 0);
  EXPECT_TRUE(clone->IsBefore(p.get()));
  EXPECT_FALSE(p->IsBefore(clone.get()));
  EXPECT_EQ(p->Move(-3), -3);
  EXPECT_EQ(p->Move(-1000), -(total - 3));
  EXPECT_TRUE(p->IsSamePosition(clone.get()));
  EXPECT_TRUE(clone->MoveNext());
  EXPECT_FALSE(p->IsSamePosition(clone.get())) << "a clone moves on its own";
  EXPECT_TRUE(p->SetPosition(clone.get()));
  EXPECT_TRUE(p->IsSamePosition(clone.get()));
}

TEST_F(Paragraphs, UnitMovesGoToTheirPlaces) {
  Held<IPdfTextPosition> p(Before(abc_));
  EXPECT_FALSE(p->MoveTo(kPdfTextMoveLineStart)) << "already at the line start";
  EXPECT_TRUE(p->MoveTo(kPdfTextMoveLineEnd));
  EXPECT_TRUE(p->MoveTo(kPdfTextMoveParagraphStart));
  Held<ITextAttributes> first(p->GetAttributesAfter());
  ASSERT_TRUE(first);
  Held<IPdfWideString> firstText(first->GetText());
  EXPECT_EQ(std::wstring(firstText->GetString()), L"a");
  EXPECT_EQ(p->GetAttributesBefore(), nullptr) << "nothing before the block's start";
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_TRUE(p->MoveTo(kPdfTextMoveWordEnd));
  Held<ITextAttributes> before(p->GetAttributesBefore());
  ASSERT_TRUE(before);
  Held<IPdfWideString> beforeText(before->GetText());
  EXPECT_EQ(std::wstring(beforeText->GetString()), L"c");
  EXPECT_TRUE(p->MoveTo(kPdfTextMoveWordStart));
  EXPECT_FALSE(p->MoveTo(kPdfTextMoveWordStart));
  EXPECT_TRUE(p->MoveTo(kPdfTextMoveBlockEnd));
  EXPECT_FALSE(p->MoveTo(kPdfTextMoveBlockEnd));
  Held<ITextAttributes> afterEnd(p->GetAttributesAfter());
  EXPECT_FALSE(afterEnd) << "nothing after the block's end";
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_TRUE(p->MoveTo(kPdfTextMoveBlockStart));
  EXPECT_TRUE(p->IsValid());
  Held<IPdfTextPosition> again(Before(abc_));
  EXPECT_TRUE(p->IsSamePosition(again.get()));
  for (uint32_t unit : {12u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(p->MoveTo(unit));
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  }
  EXPECT_TRUE(p->IsSamePosition(again.get())) << "a bad unit leaves it";
}

TEST_F(Paragraphs, LineMovesAndPointMovesStayInTheBlock) {
  if (abc_.block != gh_.block) GTEST_SKIP() << "the lines were built as two blocks";
  Held<IPdfTextPosition> p(Before(abc_));
  EXPECT_FALSE(p->MoveTo(kPdfTextMovePreviousLine)) << "the block's first line";
  EXPECT_TRUE(p->MoveTo(kPdfTextMoveNextLine));
  Held<IPdfTextPosition> gh(Before(gh_));
  EXPECT_TRUE(p->IsSamePosition(gh.get()));
  EXPECT_FALSE(p->MoveTo(kPdfTextMoveNextLine));
  EXPECT_TRUE(p->MoveToPoint({100.5f, 703}));
  Held<IPdfTextPosition> abc(Before(abc_));
  EXPECT_TRUE(p->IsSamePosition(abc.get()));
}

TEST_F(Paragraphs, HostileStalePositionsRefuseAfterAnEdit) {
  Held<IPdfTextPosition> p(Before(abc_));
  Held<IPdfTextPosition> other(Before(abc_));
  ASSERT_TRUE(p->IsValid());
  uint32_t error = 1;
  ASSERT_NE(GetTextCursor(p.get(), &error), nullptr);
  EXPECT_EQ(error, 0u);
  // A real edit, then the model counts it.
  textedit::CUndoGroup group;
  abc_.block->InsertParagraphBreak(textedit_test::Caret(abc_.block, abc_.paragraph, abc_.line, abc_.item, 0),
                                   &group);
  page_.model->NoteEdit();
  EXPECT_EQ(GetTextCursor(p.get(), &error), nullptr);
  EXPECT_EQ(error, 0x80131509u);
  EXPECT_FALSE(p->IsValid());
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_FALSE(p->MoveNext());
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_EQ(p->MoveForward(3), 0);
  EXPECT_EQ(p->Move(0), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_EQ(p->Clone(), nullptr);
  EXPECT_EQ(p->GetLine(), nullptr);
  EXPECT_EQ(p->GetAttributesAfter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  PdfPoint point{7, 7};
  EXPECT_EQ(p->GetCaretPoint(&point), 0);
  EXPECT_EQ(point.x, 7);
  // A fresh position does not take a stale one's place.
  Held<IPdfTextPosition> fresh(textedit_test::MakePosition(
      page_, textedit_test::CursorAt(textedit_test::Caret(abc_.block, 0, 0, 0, -1), abc_.block)));
  EXPECT_FALSE(fresh->SetPosition(other.get()));
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_FALSE(fresh->IsSamePosition(other.get()));
  EXPECT_EQ(fresh->GetDistance(other.get()), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  // And once the model is gone.
  Held<IPdfTextPosition> last(textedit_test::MakePosition(
      page_, textedit_test::CursorAt(textedit_test::Caret(abc_.block, 0, 0, 0, -1), abc_.block)));
  page_.model.reset();
  EXPECT_FALSE(last->MoveNext());
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
}

TEST_F(Paragraphs, HostileForeignObjectsAndNullOutsAreRefused) {
  Held<IPdfTextPosition> p(Before(abc_));
  Held<IPdfTextPosition> start(Before(abc_));
  Held<IPdfTextLine> line(p->GetLine());
  ASSERT_TRUE(line);
  // A host's own position answers no cursor.
  textedit_test::CHostPosition host;
  for (IPdfTextPosition* bad : {static_cast<IPdfTextPosition*>(nullptr), static_cast<IPdfTextPosition*>(&host)}) {
    EXPECT_FALSE(p->IsSamePosition(bad));
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
    EXPECT_FALSE(p->SetPosition(bad));
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
    EXPECT_FALSE(p->IsBefore(bad));
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
    EXPECT_EQ(p->GetDistance(bad), 0);
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  }
  EXPECT_TRUE(p->IsSamePosition(start.get())) << "nothing changed";
  uint32_t error = 0;
  EXPECT_EQ(GetTextCursor(line.get(), &error), nullptr);
  EXPECT_EQ(error, 0x80070057u);
  EXPECT_EQ(GetTextCursor(nullptr), nullptr);
  EXPECT_FALSE(p->QueryInterface(kTextPositionCursorId, nullptr)) << "no cursor without an out-pointer";

  EXPECT_EQ(p->GetCaretPoint(nullptr), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  PdfPoint a;
  p->GetCaretLine(nullptr, &a, 1);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  p->GetCaretLine(&a, nullptr, 1);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  p->GetCaretLineAt(nullptr, nullptr, 1, 1);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  EXPECT_EQ(p->MoveForward(-5), 0);
  EXPECT_EQ(p->MoveBackward(INT64_MIN), 0);
  EXPECT_EQ(p->Move(INT64_MIN), 0) << "at the block's start";
}

TEST_F(Paragraphs, HostilePositionsOfAnotherBlockOrPageHaveNoDistance) {
  Held<IPdfTextPosition> p(Before(abc_));
  // Another page model over the same content: its caret is foreign here.
  BuiltPage second = textedit_test::BuildContentPage("BT /F1 10 Tf 1 0 0 1 100 700 Tm (abc def) Tj ET");
  const WordPlace there = textedit_test::FindWord(second.model.get(), L"abc");
  ASSERT_NE(there.block, nullptr);
  Held<IPdfTextPosition> q(textedit_test::PositionBefore(second, there));
  EXPECT_EQ(p->GetDistance(q.get()), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  EXPECT_FALSE(p->IsSamePosition(q.get()));
  // Pages order by their models, one way only.
  EXPECT_NE(p->IsBefore(q.get()), q->IsBefore(p.get()));
  // A caret of another block of this page.
  if (abc_.block != gh_.block) {
    Held<IPdfTextPosition> g(Before(gh_));
    EXPECT_EQ(p->GetDistance(g.get()), 0);
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  }
  // A caret the engine would reject: a paragraph index past the block's.
  textedit::CTextCursor broken = textedit_test::CursorAt(textedit_test::BeforeWord(abc_), abc_.block);
  broken.position.paragraphIndex = 99;
  Held<IPdfTextPosition> b(textedit_test::MakePosition(page_, broken));
  EXPECT_FALSE(b->IsValid());
  EXPECT_EQ(p->GetDistance(b.get()), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  // Taking a place of another page follows that page from then on.
  EXPECT_TRUE(p->SetPosition(q.get()));
  EXPECT_TRUE(p->IsSamePosition(q.get()));
  EXPECT_TRUE(p->IsValid());
  second.model->NoteEdit();
  EXPECT_FALSE(p->IsValid());
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
}

// Carets no engine operation made (indices past their records): every
// slot answers without touching memory outside the model.
TEST_F(Paragraphs, HostileCaretsThatNameNoPlaceAreHandled) {
  struct Case {
    const char* name;
    void (*spoil)(textedit::CTextCursor*);
  };
  const Case cases[] = {
      {"paragraph index", [](textedit::CTextCursor* c) { c->position.paragraphIndex = 99; }},
      {"line index", [](textedit::CTextCursor* c) { c->position.lineIndex = 99; }},
      {"item index", [](textedit::CTextCursor* c) { c->position.itemIndex = 99; }},
      {"character index", [](textedit::CTextCursor* c) { c->position.charIndex = 1000; }},
      {"negative character index", [](textedit::CTextCursor* c) { c->position.charIndex = -7; }},
      {"block index", [](textedit::CTextCursor* c) { c->blockIndex = 42; }},
      {"no item", [](textedit::CTextCursor* c) { c->position.item = nullptr; }},
      {"no line", [](textedit::CTextCursor* c) {
         c->position.line = nullptr;
         c->position.item = nullptr;
       }},
  };
  for (const Case& c : cases) {
    textedit::CTextCursor cursor = textedit_test::CursorAt(textedit_test::AfterWord(abc_), abc_.block);
    c.spoil(&cursor);
    Held<IPdfTextPosition> p(textedit_test::MakePosition(page_, cursor));
    Held<IPdfTextPosition> good(Before(abc_));
    EXPECT_FALSE(p->IsValid()) << c.name;
    EXPECT_EQ(good->GetDistance(p.get()), 0) << c.name;
    EXPECT_EQ(GetPdfLastError(), 0x80070057u) << c.name;
    PdfPoint a, b;
    p->GetCaretPoint(&a);
    p->GetCaretLine(&a, &b, 1);
    p->GetCaretLineAt(&a, &b, 1, 1);
    p->GetCaretLineAt(&a, &b, 0, 1);
    p->GetGapSpaceCount();
    Held<ITextAttributes> before(p->GetAttributesBefore());
    Held<ITextAttributes> after(p->GetAttributesAfter());
    if (before) before->GetFontSize();
    if (after) after->GetFontSize();
    Held<IPdfTextLine> line(p->GetLine());
    for (uint32_t unit = 0; unit < 12; ++unit) {
      Held<IPdfTextPosition> q(p->Clone());
      q->MoveTo(unit);
    }
    Held<IPdfTextPosition> q(p->Clone());
    q->MoveNext();
    q->MovePrevious();
    q->MoveForward(3);
    q->MoveBackward(3);
    p->MoveToPoint({100, 700});
  }
}

}  // namespace

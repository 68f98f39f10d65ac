// Line and run objects over built corpus pages: every word run's text and
// bounds against the words `pdftotext -bbox-layout` prints, the run
// collection in both directions, the index checks of GetAttributesAt, the
// item value and line count of runs without text, and refusal once the
// model has been edited.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_text_attributes_object.h"
#include "api/public/pdf_text_line.h"
#include "api/public/pdf_text_run.h"
#include "tests/textedit/layout/tool_words_fixture.h"
#include "tests/hostapi/text/text_object_fixture.h"
#include "textedit/layout/engine/undo_group.h"

namespace {

using textedit_test::BuiltPage;
using textedit_test::Held;

// Copies GetLength units one for one, so a NUL inside the text does not end it. A null string
// gives an empty result, which lets callers compare or skip it without a check of their own.
std::u32string Text32(IPdfWideString* text) {
  std::u32string out;
  if (!text) return out;
  for (uint32_t i = 0; i < text->GetLength(); ++i) out += static_cast<char32_t>(text->GetString()[i]);
  return out;
}

// Starts as a box of no size at the first corner and grows over the corners, so the corner order
// and any rotation do not matter. Corners (10,5), (30,5), (30,17), (10,17) give left 10, right 30,
// bottom 5, top 17.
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

// Flattens the model in direction, block, paragraph, line order. The pointers are borrowed from
// the model's own smart pointers, so they must not be used after the model is gone or an edit has
// rebuilt its lines.
std::vector<textedit::CEditLine*> AllLines(textedit::CTextEditPage* model) {
  std::vector<textedit::CEditLine*> lines;
  for (const auto& direction : model->GetDirections())
    for (const auto& block : direction->blocks)
      for (const auto& paragraph : block->paragraphs)
        for (const auto& line : paragraph->lines) lines.push_back(line.get());
  return lines;
}

// The runs an enumerator writes, in its order.
std::vector<IPdfTextRun*> Walk(IPdfTextEnumerator* e, bool reverse) {
  std::vector<IPdfTextRun*> runs;
  // A fresh enumerator is walked from either end: the first MoveNext or MovePrevious steps onto
  // the first run of its direction.
  while (reverse ? e->MovePrevious() : e->MoveNext()) {
    IPdfTextRun* run = nullptr;
    // Each run collected here carries a reference that the caller has to release, which the tests
    // do by wrapping it in Held. A failed GetCurrent is left out, so it shows up as a shorter
    // list.
    if (e->GetCurrent(&run)) runs.push_back(run);
  }
  return runs;
}

// Takes each text run of the page, picks the tool's word under its centre and checks that the
// run's text, box and origin fit that word. Runs that find no word are counted, not failed one by
// one, because a small share of misses is allowed.
TEST(TextRuns, WordRunsLieInsideTheToolsWordsAndCarryTheirText) {
  for (const char* file : {"lo-report.pdf", "rl-text-lists.pdf"}) {
    BuiltPage page = textedit_test::BuildCorpusPage(file, 0);
    ASSERT_TRUE(page.model) << file;
    const auto words = textedit_test::ReadToolWords(textedit_test::CorpusPath(file), 0);
    ASSERT_FALSE(words.empty()) << file;
    size_t runs = 0, matched = 0;
    std::vector<std::string> misses;
    for (textedit::CEditLine* engineLine : AllLines(page.model.get())) {
      Held<IPdfTextLine> line(CreateTextLine(nullptr, engineLine));
      ASSERT_TRUE(line);
      const CPdfiumRect lineBox = QuadBox(line->GetBounds());
      Held<IPdfTextEnumerator> e(line->GetForwardEnumerator());
      ASSERT_TRUE(e);
      for (IPdfTextRun* raw : Walk(e.get(), false)) {
        Held<IPdfTextRun> run(raw);
        if (run->IsObjectItem()) continue;
        Held<IPdfWideString> text(run->GetText());
        const std::u32string t = Text32(text.get());
        // Runs of spaces have no counterpart among the tool's words. all_of is also true for an
        // empty string, so a run whose text came back null or empty is skipped here too and does
        // not count as a miss.
        if (std::all_of(t.begin(), t.end(), [](char32_t c) { return c == U' '; })) continue;
        ++runs;
        const CPdfiumRect box = QuadBox(run->GetBounds());
        // The run lies on its line.
        EXPECT_GE(box.left, lineBox.left - 0.5f) << file;
        EXPECT_LE(box.right, lineBox.right + 0.5f) << file;
        // The centre chooses the word, since the edges of neighbouring words may touch within the
        // half-unit slack. The edges are checked afterwards, against the chosen word alone.
        const CPdfiumPoint centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
        bool found = false;
        for (const auto& w : words) {
          const bool inside = centre.x >= w.box.left - 0.5f && centre.x <= w.box.right + 0.5f &&
                              centre.y >= w.box.bottom - 0.5f && centre.y <= w.box.top + 0.5f;
          // A substring is enough because one word of the tool may be split over several runs: a
          // run "port" still matches "report". Requiring the place as well keeps a repeated word
          // elsewhere on the page from matching.
          if (!inside || w.text.find(t) == std::u32string::npos) continue;
          EXPECT_GE(box.left, w.box.left - 0.5f) << file;
          EXPECT_LE(box.right, w.box.right + 0.5f) << file;
          const PdfPoint origin = run->GetOrigin();
          EXPECT_GE(origin.x, w.box.left - 0.5f) << file;
          EXPECT_LE(origin.x, w.box.right + 0.5f) << file;
          found = true;
          break;
        }
        if (found) {
          ++matched;
        } else if (misses.size() < 10) {
          // Ten misses are enough for the failure message. The characters are narrowed to char
          // just for printing.
          misses.emplace_back(t.begin(), t.end());
        }
      }
    }
    // Keeps the ratio below from passing on a page that gave hardly any runs; with 0 runs it would
    // read 0 >= 0.
    EXPECT_GT(runs, 50u) << file;
    // At least 98 percent in whole numbers: of 200 runs, 196 matches pass (19600 >= 19600) and 195
    // fail (19500 < 19600).
    EXPECT_GE(matched * 100, runs * 98) << file << ": first misses " << ::testing::PrintToString(misses);
  }
}

TEST(TextRuns, TheRunListGivesTheLinesRunsInBothDirections) {
  BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  size_t lines = 0;
  for (textedit::CEditLine* engineLine : AllLines(page.model.get())) {
    Held<IPdfTextLine> line(CreateTextLine(nullptr, engineLine));
    Held<IPdfTextRunList> list(line->GetRuns());
    ASSERT_TRUE(list);
    EXPECT_EQ(GetEngineLine(list.get()), engineLine) << "the list is the line object";
    EXPECT_EQ(line->GetCount(), static_cast<int32_t>(engineLine->items.size()));
    EXPECT_EQ(list->GetCount(), line->GetCount());
    EXPECT_EQ(list->IsEmpty(), engineLine->items.empty());
    // Compared exactly, without a tolerance: the public offsets are the engine's own values passed
    // through unchanged.
    EXPECT_EQ(line->GetLeadingOffset(), engineLine->spaceBefore);
    EXPECT_EQ(line->GetTrailingOffset(), engineLine->offsetToNext);
    Held<IPdfTextEnumerator> forward(list->GetForwardEnumerator());
    Held<IPdfTextEnumerator> reverse(list->GetReverseEnumerator());
    std::vector<IPdfTextRun*> a = Walk(forward.get(), false);
    std::vector<IPdfTextRun*> b = Walk(reverse.get(), true);
    // Both sizes are asserted before the loop, which indexes a and b with the same i.
    ASSERT_EQ(a.size(), engineLine->items.size());
    ASSERT_EQ(b.size(), a.size());
    // Puts the backward walk into forward order, so that a[i] and b[i] stand for the same run.
    std::reverse(b.begin(), b.end());
    for (size_t i = 0; i < a.size(); ++i) {
      Held<IPdfTextRun> x(a[i]), y(b[i]);
      Held<IPdfWideString> tx(x->GetText()), ty(y->GetText());
      EXPECT_EQ(Text32(tx.get()), Text32(ty.get()));
      EXPECT_EQ(x->GetCharCount(), y->GetCharCount());
      EXPECT_EQ(x->GetOrigin().x, y->GetOrigin().x);
    }
    ++lines;
  }
  EXPECT_GT(lines, 10u);
}

// The first word run and the first run without text of the page's lines.
struct Runs {
  // Each run is kept with the line that holds it, because CreateTextRun needs both. The pointers
  // belong to the model and stay null where the page has no such run.
  textedit::CEditLine* wordLine = nullptr;
  textedit::CTextRun* word = nullptr;
  textedit::CEditLine* itemLine = nullptr;
  textedit::CTextRun* item = nullptr;
};

Runs FindRuns(textedit::CTextEditPage* model) {
  Runs r;
  for (textedit::CEditLine* line : AllLines(model)) {
    for (const auto& run : line->items) {
      // More than two characters, so that the first and last index differ in the index test. The
      // null check keeps the first match, and the comma sets run and line together under the one
      // condition.
      if (!r.word && run->IsWord() && run->GetCharCount() > 2) r.word = run.get(), r.wordLine = line;
      if (!r.item && !run->IsWord()) r.item = run.get(), r.itemLine = line;
    }
  }
  return r;
}

TEST(TextRuns, AttributesAtTakeOnlyIndicesInsideTheRun) {
  BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  const Runs r = FindRuns(page.model.get());
  ASSERT_NE(r.word, nullptr);
  Held<IPdfTextRun> run(CreateTextRun(nullptr, r.word, r.wordLine));
  const int32_t count = run->GetCharCount();
  struct Case {
    int32_t index;
    bool made;
  };
  // The bounds on both sides: for a run of 5 characters, -1 and 5 are refused while 0 and 4 are
  // taken. INT32_MIN covers an index far below the range.
  const Case cases[] = {{-1, false}, {count, false}, {INT32_MIN, false}, {0, true}, {count - 1, true}};
  for (const Case& c : cases) {
    Held<ITextAttributes> a(run->GetAttributesAt(c.index));
    EXPECT_EQ(static_cast<bool>(a), c.made) << c.index;
    // A successful call has to reset the error to 0, otherwise the refusals earlier in the table
    // would still show here.
    EXPECT_EQ(GetPdfLastError(), c.made ? 0u : 0x80131502u) << c.index;
  }
  // The last character's text is the run's last.
  Held<ITextAttributes> last(run->GetAttributesAt(count - 1));
  Held<IPdfWideString> lastText(last->GetText());
  Held<IPdfWideString> runText(run->GetText());
  // With a count of 5 this compares against substr(4), the single last unit, so it also ties
  // GetCharCount to the length of the run's text.
  EXPECT_EQ(Text32(lastText.get()), Text32(runText.get()).substr(static_cast<size_t>(count - 1)));
}

TEST(TextRuns, RunsWithoutTextKeepTheirWidthAndTheirLinesCount) {
  BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  const Runs r = FindRuns(page.model.get());
  ASSERT_NE(r.word, nullptr);
  ASSERT_NE(r.item, nullptr);
  Held<IPdfTextRun> word(CreateTextRun(nullptr, r.word, r.wordLine));
  Held<IPdfTextRun> item(CreateTextRun(nullptr, r.item, r.itemLine));
  EXPECT_FALSE(word->IsObjectItem());
  EXPECT_EQ(word->GetItemValue(), 0);
  // The 0 returned for a run with text could also be a real width, so the error is what tells a
  // refusal from a value.
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_TRUE(item->IsObjectItem());
  EXPECT_EQ(item->GetItemValue(), r.item->width);
  EXPECT_EQ(GetPdfLastError(), 0u);
  Held<IPdfTextLine> itemLine(CreateTextLine(nullptr, r.itemLine));
  EXPECT_EQ(static_cast<int32_t>(item->GetCharCountInLine(itemLine.get())), item->GetCharCount());
  EXPECT_GE(item->GetCharCount(), 1);
  EXPECT_EQ(GetPdfLastError(), 0u);
}

TEST(TextRuns, HostileLineArgumentsAreRefused) {
  BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  const Runs r = FindRuns(page.model.get());
  ASSERT_NE(r.item, nullptr);
  Held<IPdfTextRun> item(CreateTextRun(nullptr, r.item, r.itemLine));
  Held<IPdfTextRun> word(CreateTextRun(nullptr, r.word, r.wordLine));
  Held<IPdfTextLine> itemLine(CreateTextLine(nullptr, r.itemLine));
  // Another line of the page, which does not hold the item.
  textedit::CEditLine* otherEngineLine = nullptr;
  // Ends with the last line of the page that is not the item's own.
  for (textedit::CEditLine* l : AllLines(page.model.get()))
    if (l != r.itemLine) otherEngineLine = l;
  Held<IPdfTextLine> otherLine(CreateTextLine(nullptr, otherEngineLine));
  // Implements the line interface but answers no interface id, so the library has to notice that
  // no engine line stands behind it.
  textedit_test::CHostLine hostLine;
  const std::pair<const char*, IPdfTextLine*> lines[] = {
      {"null", nullptr}, {"a host's line", &hostLine}, {"another line", otherLine.get()}};
  for (const auto& [name, line] : lines) {
    EXPECT_EQ(item->GetCharCountInLine(line), 0u) << name;
    EXPECT_EQ(GetPdfLastError(), 0x80070057u) << name;
  }
  // The line itself is valid here; the refusal comes from the run, which has text.
  EXPECT_EQ(word->GetCharCountInLine(itemLine.get()), 0u) << "a run with text";
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  EXPECT_EQ(GetEngineLine(nullptr), nullptr);
  // A run object is not a line, so unwrapping it as one gives null and not a wrong cast.
  EXPECT_EQ(GetEngineLine(item.get()), nullptr);
  EXPECT_EQ(CreateTextLine(nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateTextRun(nullptr, nullptr, r.itemLine), nullptr);
}

TEST(TextRuns, HostileLinesAndRunsOfAnEditedModelRefuse) {
  BuiltPage page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  const Runs r = FindRuns(page.model.get());
  ASSERT_NE(r.word, nullptr);
  Held<IPdfTextLine> line(CreateTextLine(nullptr, r.wordLine));
  Held<IPdfTextRun> run(CreateTextRun(nullptr, r.word, r.wordLine));
  Held<IPdfTextEnumerator> e(line->GetForwardEnumerator());
  // Steps onto a run before the edit, so that the later GetCurrent fails because of the edit and
  // not because the walk had not begun.
  ASSERT_TRUE(e->MoveNext());
  // A real edit: the word's paragraph is broken in two at its start.
  textedit::CBaseBlock* block = r.wordLine->paragraph->block;
  textedit::CPagePosition caret;
  // A caret is addressed by paragraph and line index, so the word's line is searched for by
  // pointer to learn its two indices.
  for (size_t p = 0; p < block->paragraphs.size(); ++p) {
    const auto& lines = block->paragraphs[p]->lines;
    for (size_t l = 0; l < lines.size(); ++l)
      if (lines[l].get() == r.wordLine) caret = textedit_test::Caret(block, static_cast<int32_t>(p), static_cast<int32_t>(l), 0, -1);
  }
  textedit::CUndoGroup group;
  block->InsertParagraphBreak(caret, &group);
  // Tells the model that it has changed, which is what turns the objects made above stale. From
  // here on r.word and r.wordLine may point at freed runs and lines, so the checks below go
  // through the public objects alone.
  page.model->NoteEdit();

  EXPECT_EQ(run->GetCharCount(), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_EQ(run->GetText(), nullptr);
  EXPECT_EQ(run->GetAttributesAt(0), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_EQ(line->GetCount(), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_EQ(line->GetForwardEnumerator(), nullptr);
  EXPECT_EQ(line->GetRuns(), nullptr);
  EXPECT_EQ(GetEngineLine(line.get()), nullptr) << "no engine line once stale";
  IPdfTextRun* current = nullptr;
  // A stale enumerator must refuse its current run as well as the next step, and must not leave a
  // pointer in the out argument.
  EXPECT_FALSE(e->GetCurrent(&current));
  EXPECT_EQ(current, nullptr);
  EXPECT_FALSE(e->MoveNext());
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
}

}  // namespace

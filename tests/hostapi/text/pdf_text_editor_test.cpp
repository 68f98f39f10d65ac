// The paragraph object over real pages (lo-report page 1, rl-text-lists):
// typing at a paragraph's start and inside a word, as pdftotext reads the
// saved file, with the lines wrapped again inside the block; centring a
// left paragraph; line offsets read and set; moving the paragraph; its
// ids, switches and line collection; and the arguments it refuses, with
// nothing changed on the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_string.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/text/text_editor_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/base/private_ids.h"

namespace {

using editor_test::CursorAt;
using editor_test::FindParagraph;
using editor_test::MakeEditor;
using editor_test::Place;
using textedit::CEditParagraph;

// UTF-8, as pdftotext writes it.
std::string Narrow(const std::wstring& text) {
  // Encodes one wchar_t at a time in one, two or three bytes, which covers values up to 0xFFFF.
  // For example 0xE9 becomes C3 A9, and 0x2022 becomes E2 80 A2. The result is compared byte for
  // byte with what pdftotext prints.
  std::string out;
  for (wchar_t wc : text) {
    // Made unsigned first, because wchar_t is signed on some platforms and the range tests and
    // shifts below rely on a non-negative value.
    const uint32_t c = static_cast<uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

using textedit::CEditLine;

// Neither index is checked, so callers must pass a line and item that exist in the paragraph as it
// stands now. An edit may wrap the lines again, after which the same indexes can name another
// word.
std::wstring WordAt(const CEditParagraph* paragraph, size_t line, size_t item) {
  return textedit_test::ItemText(*paragraph->lines[line]->items[item]);
}

// Where to type: a word of a line that reaches its block's right edge, so
// that the typed text must push words on to the next line. At the
// paragraph's start: the first word of a paragraph whose first line is
// full; inside a word: a word of four or more characters of any full line.
struct Target {
  // The pointers inside belong to the page model, so a target is good only while that model lives.
  // Callers test the paragraph pointer to learn whether anything was found.
  Place place;
  // Indexes into the paragraph's lines and into that line's items, both from zero, in the form
  // CursorAt and WordAt take them.
  int32_t line = 0;
  int32_t item = 0;
};

// Walks directions, blocks, paragraphs, lines and items in the model's order and returns the first
// match, so the same page gives the same target on each run. With inWord false, both inner loops
// stop after index 0 and only the paragraph's very first item can qualify.
Target FindTarget(textedit::CTextEditPage* model, bool inWord) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      // Measured over the whole block, not the paragraph, since the block's right edge is what
      // decides whether a line counts as full.
      const CPdfiumRect extent = textedit::ComputeElementsExtent(block.get());
      for (size_t p = 0; p < block->paragraphs.size(); ++p) {
        CEditParagraph* paragraph = block->paragraphs[p].get();
        // Words pushed out of the target line need a following line to land on, so a paragraph of
        // one line is passed over.
        if (paragraph->lines.size() < 2) continue;
        for (size_t l = 0; l < (inWord ? paragraph->lines.size() : 1); ++l) {
          CEditLine* line = paragraph->lines[l].get();
          // A line counts as full when it ends within 15 units of the block's right edge: with the
          // edge at 500, a line ending at 485 is taken and one ending at 484 is not. Lines of
          // fewer than five items are skipped however far they reach.
          if (line->items.size() < 5 || textedit::GetElementBounds(line).right < extent.right - 15) continue;
          for (size_t i = 0; i < (inWord ? line->items.size() : 1); ++i) {
            const auto& item = *line->items[i];
            // The caret inside a word goes after its second character, so four characters leave at
            // least two on each side of the typed text.
            if (!item.IsWord() || (inWord && item.GetCharCount() < 4)) continue;
            return {{block.get(), static_cast<int32_t>(p), paragraph}, static_cast<int32_t>(l),
                    static_cast<int32_t>(i)};
          }
        }
      }
    }
  }
  // No match gives a default target, which the test catches with its assertion on the paragraph
  // pointer before it uses either index.
  return {};
}

// One typing run: the corpus file, the page counted from zero, and whether to type inside a word
// or at the paragraph's start.
struct InsertCase {
  const char* file;
  int page;
  bool inWord;
};

class HelloTyped : public ::testing::TestWithParam<InsertCase> {};

// Types "Hello " at the target, then checks the result three ways: through the model's own text
// and line bounds, through pdftotext and qpdf on the saved file, and by comparing generated page
// content after undo and redo. The reference values (word, content, extent) are all taken before
// the edit, as the model changes under them.
TEST_P(HelloTyped, PdftotextReadsItAndTheLinesWrapInsideTheBlock) {
  const InsertCase c = GetParam();
  auto page = textedit_test::BuildCorpusPage(c.file, c.page);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Target target = FindTarget(page.model.get(), c.inWord);
  const Place place = target.place;
  ASSERT_TRUE(place.paragraph);
  // Copied out now, because after the insertion the same line and item no longer have to hold this
  // word.
  const std::wstring word = WordAt(place.paragraph, static_cast<size_t>(target.line), static_cast<size_t>(target.item));
  // The caret stands after the character with this index, so -1 is before the first character and
  // 1 is between the second and the third.
  const int32_t character = c.inWord ? 1 : -1;
  const std::string before = textedit_test::Generate(platform);
  // The extent from before the edit is the limit for the checks below. Measured afterwards, it
  // would have grown along with any line that ran over, and the checks would prove nothing.
  const CPdfiumRect extent = textedit::ComputeElementsExtent(place.block);

  auto editor = MakeEditor(place.paragraph);
  // Passed by pointer to the insertion, which moves it. Its position afterwards is the end of the
  // range read back below.
  textedit::CTextCursor cursor = CursorAt(place, target.line, target.item, character);
  PdfRef<IPdfWideString> hello(NewWideStringFromCString(L"Hello "));
  PdfRef<IPdfEditStep> step(editor->InsertAtCursor(hello.Get(), &cursor, nullptr));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // The caret stands after the typed text.
  CPdfiumWideString between = textedit::GetTextBetween(
      place.block, textedit_test::Caret(place.block, place.index, target.line, target.item, -1), cursor.position);
  // character + 1 is the number of characters before the caret: none for -1, two for 1. A word
  // "Report" is thus split into "Re" and "port", and the saved page must read "ReHello port".
  const std::wstring head = word.substr(0, static_cast<size_t>(character + 1));
  // The expected text leaves out the space typed after "Hello", so both sides go through
  // NormalizeSpaces before they are compared.
  EXPECT_EQ(textedit_test::NormalizeSpaces(between.ToStdWString()), textedit_test::NormalizeSpaces(head + L"Hello"));

  const std::string saved = editor_test::GenerateAndSave(page, std::string("hello-") + c.file);
  ASSERT_FALSE(saved.empty());
  // Kept as the reference for Redo, which must bring back exactly this content and not merely the
  // same text.
  const std::string edited = textedit_test::Generate(platform);
  const std::string text = textedit_test::PdftotextPage(saved, c.page);
  const std::string tail = Narrow(word.substr(static_cast<size_t>(character + 1)));
  EXPECT_NE(text.find(Narrow(head) + "Hello " + tail), std::string::npos) << text;
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");
  // Every line of the paragraph stays inside the block's extent (the text
  // pushed out of a line went on to the next), and so do pdftotext's words
  // in the paragraph's band of the page.
  for (const auto& line : place.paragraph->lines) {
    // The one unit of slack absorbs rounding in the glyph bounds; a word left hanging over the
    // edge would exceed it by far more.
    EXPECT_LE(textedit::GetElementBounds(line.get()).right, extent.right + 1.0f);
  }
  // pdftotext measures y downwards from the top of the page and the model upwards from the bottom,
  // so the height is needed to bring the two together. On a page 792 high, a box from 100 to 112
  // has its middle at 792 - 106 = 686.
  const double height = editor_test::PageHeight(saved, c.page);
  // Taken after the edit, so that a line added by the wrapping lies inside the band too.
  const CPdfiumRect band = place.paragraph->ComputeBounds();
  std::vector<textedit_test::ToolWordBox> inBand;
  for (const auto& w : textedit_test::PdftotextWordBoxes(saved, c.page)) {
    const double middle = height - (w.box[1] + w.box[3]) / 2;
    // Words left of the block are dropped as belonging to something else. There is no such filter
    // on the right, because a word sticking out there is just what the next check has to see.
    if (middle < band.bottom || middle > band.top || w.box[0] < extent.left - 1) continue;
    inBand.push_back(w);
    EXPECT_LE(w.box[2], extent.right + 1.0) << w.text;
  }
  // Without this, a band that matched no words would let the loop above and the pair check below
  // pass with nothing tested.
  EXPECT_GT(inBand.size(), 3u);
  // No word was typed over another: words of one line do not overlap.
  for (size_t i = 0; i < inBand.size(); ++i) {
    for (size_t k = i + 1; k < inBand.size(); ++k) {
      const auto& u = inBand[i].box;
      const auto& v = inBand[k].box;
      // Two boxes share a line when their middles are less than 2 apart in y. The overlap below is
      // negative when there is a gap: boxes spanning 10 to 40 and 43 to 60 give 40 - 43 = -3. Up
      // to 0.5 is allowed for boxes that just touch.
      const bool sameLine = std::fabs((u[1] + u[3]) / 2 - (v[1] + v[3]) / 2) < 2;
      const double overlap = std::min(u[2], v[2]) - std::max(u[0], v[0]);
      EXPECT_FALSE(sameLine && overlap > 0.5) << inBand[i].text << " over " << inBand[k].text;
    }
  }

  // A step can be undone once; the second call must report false and leave the page alone, which
  // the content comparison after it confirms. Only then is Redo tried, from the undone state.
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_FALSE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), edited);
}

// Each of the two files is run in both modes, so each page must offer a full first line as well as
// a full line with a long enough word.
INSTANTIATE_TEST_SUITE_P(Corpus, HelloTyped,
                         ::testing::Values(InsertCase{"lo-report.pdf", 0, false}, InsertCase{"lo-report.pdf", 0, true},
                                           InsertCase{"rl-text-lists.pdf", 1, false},
                                           InsertCase{"rl-text-lists.pdf", 1, true}));


// Goes from left to centred to right and to justified, undoing each step before the next, so that
// each alignment is applied to the same starting page. The codes used here are 1 for left, 2 for
// right, 3 for centred and 4 for justified.
TEST(TextEditorAlignment, CentringALeftParagraphCentresItsLinesInTheirBoxes) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Place place = FindParagraph(page.model.get(), 3, 5, 1);
  ASSERT_TRUE(place.paragraph);
  const std::string before = textedit_test::Generate(platform);
  const CPdfiumRect extent = textedit::ComputeElementsExtent(place.block);
  auto editor = MakeEditor(place.paragraph);
  EXPECT_EQ(editor->GetAlignment(), 1);

  // Kinds outside 1..4 make no step and change nothing.
  for (int32_t kind : {0, 5, -1}) {
    // Cleared before each call so that the code read afterwards must come from this call and not
    // from the turn before.
    SetPdfLastError(0);
    EXPECT_EQ(editor->SetAlignment(kind), nullptr) << kind;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported) << kind;
  }
  EXPECT_EQ(textedit_test::Generate(platform), before);

  PdfRef<IPdfEditStep> step(editor->SetAlignment(3));
  ASSERT_TRUE(step);
  EXPECT_EQ(editor->GetAlignment(), 3);
  const std::string saved = editor_test::GenerateAndSave(page, "centred-lo-report.pdf");
  const std::string centred = textedit_test::Generate(platform);
  const double height = editor_test::PageHeight(saved, 0);
  const auto words = textedit_test::PdftotextWordBoxes(saved, 0);
  for (size_t i = 0; i < place.paragraph->lines.size(); ++i) {
    CEditLine* line = place.paragraph->lines[i].get();
    // The box comes from the block's extent before the edit, so the lines are measured against the
    // space they had and not against bounds the centring itself has moved.
    const CPdfiumRect box = place.paragraph->GetLineBox(extent, static_cast<int32_t>(i));
    const CPdfiumRect bounds = textedit::GetElementBounds(line);
    // pdftotext's words on the line: their span is centred in the box.
    double left = 1e9;
    // The starting values are deliberately the wrong way round: if no word falls on the line, left
    // stays above right and the assertion after the loop fails instead of comparing meaningless
    // centres.
    double right = -1e9;
    for (const auto& w : words) {
      const double middle = height - (w.box[1] + w.box[3]) / 2;
      // Words are picked by height alone, so the paragraph under test must have no other text
      // beside it; such words would widen the span and shift its centre.
      if (middle < bounds.bottom || middle > bounds.top) continue;
      left = std::min(left, w.box[0]);
      right = std::max(right, w.box[2]);
    }
    ASSERT_LT(left, right) << "line " << i;
    EXPECT_NEAR((left + right) / 2, (box.left + box.right) / 2, 1.0) << "line " << i;
  }
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
  EXPECT_EQ(editor->GetAlignment(), 1);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), centred);
  // Leaves the paragraph left-aligned again, which the loop over the other kinds takes as its
  // starting point.
  ASSERT_TRUE(step->Undo(nullptr));

  // Right and justified (which fills the lines again first) undo to the
  // bytes of before too. Right-aligned lines end at their boxes' right
  // edges; justified ones start at the left edges and, but the last, end
  // together (before, their ends lay far apart).
  const auto rightEnds = [&] {
    // Reads the lines afresh on each call, since justifying may change which words each line
    // holds. The last line is left out because justified text does not stretch it. Writing i + 1 <
    // size also keeps an empty paragraph from wrapping the unsigned count round.
    std::vector<float> ends;
    for (size_t i = 0; i + 1 < place.paragraph->lines.size(); ++i) {
      ends.push_back(textedit::GetElementBounds(place.paragraph->lines[i].get()).right);
    }
    return ends;
  };
  const auto spread = [](const std::vector<float>& v) {
    // Dereferences the largest and smallest element, so the list must not be empty; the paragraph
    // therefore needs at least two lines.
    return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
  };
  // Shows that the line ends are ragged to begin with. Otherwise the small spread expected after
  // justifying could hold without any work having been done.
  EXPECT_GT(spread(rightEnds()), 20.0f);
  for (int32_t kind : {2, 4}) {
    PdfRef<IPdfEditStep> other(editor->SetAlignment(kind));
    ASSERT_TRUE(other) << kind;
    EXPECT_EQ(editor->GetAlignment(), kind);
    for (size_t i = 0; i < place.paragraph->lines.size(); ++i) {
      // Fetched inside the loop, after the step, because the number of lines may have changed with
      // the justified wrapping.
      const CPdfiumRect box = place.paragraph->GetLineBox(extent, static_cast<int32_t>(i));
      const CPdfiumRect bounds = textedit::GetElementBounds(place.paragraph->lines[i].get());
      if (kind == 2) {
        EXPECT_NEAR(bounds.right, box.right, 1.0f) << "line " << i;
      } else {
        EXPECT_NEAR(bounds.left, box.left, 1.0f) << "line " << i;
      }
    }
    if (kind == 4) {
      // Within a trailing space of each other.
      EXPECT_LT(spread(rightEnds()), 8.0f);
    }
    ASSERT_TRUE(other->Undo(nullptr)) << kind;
    EXPECT_EQ(textedit_test::Generate(platform), before) << kind;
  }
}

// First tries collections that must be refused, then a valid one, and follows each line's first
// word from the old saved file to the new one. A paragraph of n lines has n + 1 offsets, and a
// change is accepted only with that exact count.
TEST(TextEditorLineOffsets, ExactlyOneMoreThanTheLinesMovesThemAndOtherCountsChangeNothing) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Place place = FindParagraph(page.model.get(), 3, 5);
  ASSERT_TRUE(place.paragraph);
  const size_t n = place.paragraph->lines.size();
  const std::vector<float> offsets = GetParagraphLineOffsets(place.paragraph);
  ASSERT_EQ(offsets.size(), n + 1);
  EXPECT_TRUE(GetParagraphLineOffsets(nullptr).empty());
  const std::string before = textedit_test::Generate(platform);
  auto editor = MakeEditor(place.paragraph);

  // Badly formed collections: no step, 0x80131537, nothing changed.
  struct Bad {
    const char* what;
    std::vector<float> values;
    // False makes the collection hand out no enumerator although it holds the right number of
    // values, so that row tests the missing enumerator and not the count.
    bool enumerates;
  };
  std::vector<float> longer = offsets;
  longer.push_back(3.0f);
  longer.push_back(4.0f);
  const std::vector<float> shorter(offsets.begin(), offsets.end() - 1);
  const Bad bad[] = {{"n + 2", longer, true},
                     {"n", shorter, true},
                     {"one", {offsets[0]}, true},
                     {"empty", {}, true},
                     {"no enumerator", offsets, false}};
  for (const Bad& b : bad) {
    PdfRef<editor_test::FloatValues> values(new editor_test::FloatValues(b.values, b.enumerates));
    SetPdfLastError(0);
    EXPECT_EQ(editor->SetLineOffsets(values.Get()), nullptr) << b.what;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError) << b.what;
    // Looks at the offsets themselves, as a refused call must not have stored part of the values
    // before it noticed the count.
    EXPECT_EQ(GetParagraphLineOffsets(place.paragraph), offsets) << b.what;
  }
  // A null collection is told apart from a badly formed one by its error code: an invalid argument
  // here, a format error above.
  EXPECT_EQ(editor->SetLineOffsets(nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(textedit_test::Generate(platform), before);

  // Every gap between lines six points wider: line i moves down by 6 i.
  const std::string original = editor_test::GenerateAndSave(page, "offsets-before.pdf");
  std::vector<float> wider = offsets;
  // Entries 1 to n - 1 are the gaps between neighbouring lines; the first and last entries stay as
  // they were. The offsets add up, so with four lines the second moves by 6, the third by 12 and
  // the fourth by 18.
  for (size_t k = 1; k < n; ++k) wider[k] += 6.0f;
  PdfRef<editor_test::FloatValues> values(new editor_test::FloatValues(wider));
  PdfRef<IPdfEditStep> step(editor->SetLineOffsets(values.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_EQ(GetParagraphLineOffsets(place.paragraph), wider);
  const std::string saved = editor_test::GenerateAndSave(page, "offsets-after.pdf");
  const std::string moved = textedit_test::Generate(platform);
  const auto was = textedit_test::PdftotextWordBoxes(original, 0);
  const auto now = textedit_test::PdftotextWordBoxes(saved, 0);
  const double height = editor_test::PageHeight(saved, 0);
  for (size_t i = 0; i < n; ++i) {
    // The line's first word, found before the edit by its place.
    const CPdfiumRect r = textedit::GetElementBounds(place.paragraph->lines[i].get());
    const std::string first = Narrow(WordAt(place.paragraph, i, 0));
    const textedit_test::ToolWordBox* old = nullptr;
    for (const auto& w : was) {
      const double middle = height - (w.box[1] + w.box[3]) / 2 - 6.0 * static_cast<double>(i);
      // The text alone may occur many times on the page, so left edge and height must agree too.
      // The pointer refers into the list of old words, which has to outlive its use below.
      if (w.text == first && std::fabs(w.box[0] - r.left) < 1 && middle > r.bottom - 6 && middle < r.top + 6) old = &w;
    }
    ASSERT_TRUE(old) << "line " << i << " " << first;
    bool found = false;
    for (const auto& w : now) {
      // Both boxes are in pdftotext's downward y, so a line that moved down has a larger y: the
      // difference must be 6 i, with the x unchanged.
      found = found || (w.text == first && std::fabs(w.box[0] - old->box[0]) < 0.5 &&
                        std::fabs(w.box[1] - old->box[1] - 6.0 * static_cast<double>(i)) < 0.5);
    }
    EXPECT_TRUE(found) << "line " << i << " " << first;
  }
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
  EXPECT_EQ(GetParagraphLineOffsets(place.paragraph), offsets);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), moved);
}

// Halves the paragraph's frame and expects more lines, none past the new right edge. Once that is
// undone, the same page serves to check that rebuilding the line objects leaves the extracted text
// as it was.
TEST(TextEditorFrame, ANarrowerFrameWrapsTheLinesInsideIt) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Place place = FindParagraph(page.model.get(), 3, 5);
  ASSERT_TRUE(place.paragraph);
  const std::string before = textedit_test::Generate(platform);
  const size_t lines = place.paragraph->lines.size();
  auto editor = MakeEditor(place.paragraph);
  // The frame's left half, given as a page-space quad.
  PdfQuad frame = editor->GetBounds();
  // Points 0 and 2 are opposite corners, so the mean of their x is the frame's middle. Points 2
  // and 3 form the right side and are moved together, which keeps the quad a rectangle.
  const float middle = (frame.points[0].x + frame.points[2].x) / 2;
  frame.points[2].x = middle;
  frame.points[3].x = middle;
  PdfRef<IPdfEditStep> step(editor->SetFrame(frame));
  ASSERT_TRUE(step);
  // Half the width needs roughly twice the lines; asking for at least three more rules out a frame
  // that was stored without wrapping the text again.
  EXPECT_GT(place.paragraph->lines.size(), lines + 2);
  for (const auto& line : place.paragraph->lines) {
    EXPECT_LE(textedit::GetElementBounds(line.get()).right, middle + 1.0f);
  }
  EXPECT_LE(editor->GetBounds().points[2].x, middle + 1.0f);
  const std::string saved = editor_test::GenerateAndSave(page, "narrow-frame.pdf");
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(place.paragraph->lines.size(), lines);
  EXPECT_EQ(textedit_test::Generate(platform), before);

  // Joining the runs of each line that can be one changes no text.
  const std::string text = textedit_test::PdftotextPage(editor_test::GenerateAndSave(page, "rebuild-before.pdf"), 0);
  // Started only after the undo above, so that its own undo can be compared with the same content
  // from before.
  PdfRef<IPdfEditStep> rebuilt(editor->RebuildLineObjects());
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_EQ(textedit_test::PdftotextPage(editor_test::GenerateAndSave(page, "rebuild-after.pdf"), 0), text);
  ASSERT_TRUE(rebuilt->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
}

// The paragraph's first word as pdftotext boxes it after a move, a
// scaling about the word's lower-left corner and a quarter turn about it:
// where its box must stand, from the box before (x0, y0, x1, y1, y down).
struct TransformCase {
  // Also serves as the suffix of the test's name in the instantiation below, so it must be unique
  // and made of letters, digits or underscores, as GoogleTest requires.
  const char* what;
  int kind;  // 0 translate, 1 scale, 2 rotate
};

class ParagraphTransformed : public ::testing::TestWithParam<TransformCase> {};

// Applies one transform and looks for the paragraph's first word in the saved file at a box
// computed by hand from its old one. This ties the direction of each transform to what a reader of
// the file sees, not to the model's own numbers.
TEST_P(ParagraphTransformed, TheFirstWordStandsWhereTheTransformPutsIt) {
  const TransformCase c = GetParam();
  auto page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 1);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Place place = FindParagraph(page.model.get(), 1, 3);
  ASSERT_TRUE(place.paragraph);
  const std::string original = editor_test::GenerateAndSave(page, "transform-before.pdf");
  const std::string before = textedit_test::Generate(platform);
  const std::string first = Narrow(WordAt(place.paragraph, 0, 0));
  const auto originalWords = textedit_test::PdftotextWordBoxes(original, 1);
  const auto* was = editor_test::FindToolWord(originalWords, first);
  ASSERT_TRUE(was);
  const double height = editor_test::PageHeight(original, 1);
  const float cx = static_cast<float>(was->box[0]);
  // The word's lower edge is box[3] in pdftotext's downward y, so subtracting it from the height
  // gives the corner's y in page space. With a height of 792 and box[3] at 112, the corner lies at
  // 680.
  const float cy = static_cast<float>(height - was->box[3]);
  const double w = was->box[2] - was->box[0];
  const double h = was->box[3] - was->box[1];
  auto editor = MakeEditor(place.paragraph);
  // The matrix argument plays no part, whatever it is.
  const PdfMatrix ignored{2, 0, 0, 2, 100, 100};
  for (const PdfMatrix* m : {static_cast<const PdfMatrix*>(nullptr), &ignored}) {
    // The y of -50 points down in page space, which is why the expected box below has 50 added in
    // pdftotext's coordinates.
    PdfRef<IPdfEditStep> step(c.kind == 0   ? editor->Translate(m, 0, -50)
                              : c.kind == 1 ? editor->Scale(m, cx, cy, 2, 2)
                                            : editor->Rotate(m, cx, cy, 90));
    ASSERT_TRUE(step) << c.what;
    double expected[4] = {was->box[0], was->box[1] + 50, was->box[2], was->box[3] + 50};
    if (c.kind == 1) {
      // The lower-left corner stays put while width and height double. A box of (100, 90, 140,
      // 100) has w = 40 and h = 10 and becomes (100, 80, 180, 100): it grows to the right and,
      // with y pointing down, towards smaller y.
      expected[0] = was->box[0];
      expected[1] = was->box[3] - 2 * h;
      expected[2] = was->box[0] + 2 * w;
      expected[3] = was->box[3];
    } else if (c.kind == 2) {
      // Turned a quarter anticlockwise about the lower-left corner: the
      // word runs up the page, its top to the left of the corner.
      expected[0] = was->box[0] - h;
      // Width and height change places. The box (100, 90, 140, 100) from the scaling example
      // becomes (90, 60, 100, 100): h = 10 to the left of the corner and w = 40 up from it.
      expected[1] = was->box[3] - w;
      expected[2] = was->box[0];
      expected[3] = was->box[3];
    }
    const std::string saved = editor_test::GenerateAndSave(page, "transform-after.pdf");
    bool found = false;
    for (const auto& word : textedit_test::PdftotextWordBoxes(saved, 1)) {
      bool near = word.text == first;
      // All four edges must agree for the same word; the loop stops at the first that does not,
      // and a word with other text never enters it.
      for (int k = 0; k < 4 && near; ++k) near = std::fabs(word.box[k] - expected[k]) < 1.0;
      found = found || near;
    }
    EXPECT_TRUE(found) << c.what << " " << first;
    // Undone inside the loop so that the run with the ignored matrix starts from the same page as
    // the run with none, and both must reach the same box.
    ASSERT_TRUE(step->Undo(nullptr));
    EXPECT_EQ(textedit_test::Generate(platform), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParagraphTransformed,
                         ::testing::Values(TransformCase{"translate", 0}, TransformCase{"scale", 1},
                                           TransformCase{"rotate", 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// Covers the parts of the editor object that are not edits: what it answers to, its switches, its
// reference count, its bounds and its enumerators. One small move is made on purpose, to see an
// open enumerator refuse to continue, and is undone at once.
TEST(TextEditorObject, IdsSwitchesLinesAndComparisons) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  const Place place = FindParagraph(page.model.get(), 3, 5);
  const Place other = FindParagraph(page.model.get(), 1, 1);
  ASSERT_TRUE(place.paragraph);
  ASSERT_TRUE(other.paragraph);
  ASSERT_NE(place.paragraph, other.paragraph);
  auto editor = MakeEditor(place.paragraph);

  void* out = nullptr;
  EXPECT_TRUE(editor->QueryInterface(kPdfTextEditorParagraphId, &out));
  EXPECT_EQ(out, place.paragraph);
  EXPECT_TRUE(editor->QueryInterface(kTextPageModelId, &out));
  EXPECT_EQ(out, page.model.get());
  // With no place for the result, the call still answers whether the id is known, so it can be
  // used purely as a question.
  EXPECT_TRUE(editor->QueryInterface(kPdfTextEditorParagraphId, nullptr));
  EXPECT_FALSE(editor->QueryInterface(kPdfEngineBufferId, &out));
  EXPECT_EQ(GetEngineParagraph(editor.Get()), place.paragraph);

  EXPECT_TRUE(editor->GetAutoRelayout());
  EXPECT_TRUE(editor->GetAutoAlign());
  EXPECT_TRUE(editor->SetAutoAlign(false));
  EXPECT_FALSE(editor->GetAutoAlign());
  EXPECT_EQ(editor->GetLineCount(), static_cast<int64_t>(place.paragraph->lines.size()));
  EXPECT_EQ(editor->GetCount(), editor->GetLineCount());
  EXPECT_FALSE(editor->IsEmpty());
  EXPECT_FALSE(editor->IsVertical());
  const PdfPoint direction = editor->GetLineDirection();
  EXPECT_FLOAT_EQ(direction.x, 1.0f);
  EXPECT_FLOAT_EQ(direction.y, 0.0f);

  // The line collection is the same object: one count for both.
  IPdfTextLineList* lines = editor->GetLines();
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->GetCount(), static_cast<int32_t>(place.paragraph->lines.size()));
  EXPECT_FALSE(lines->IsEmpty());
  // Before this call the count is 2: one reference held by the smart pointer and one added by
  // GetLines. The queries above have added none. The two releases, one through each interface,
  // bring it back to 1, so the editor stays alive for the rest of the test and its line list with
  // it.
  EXPECT_EQ(lines->AddRef(), 3);
  EXPECT_EQ(editor->Release(), 2);
  EXPECT_EQ(lines->Release(), 1);

  // Bounds: the frame's corners in page space, in quad order.
  const PdfQuad bounds = editor->GetBounds();
  const CPdfiumRect frame = textedit::GetElementExtent(place.paragraph);
  EXPECT_NEAR(bounds.points[0].x, frame.left, 0.01);
  EXPECT_NEAR(bounds.points[0].y, frame.bottom, 0.01);
  EXPECT_NEAR(bounds.points[2].x, frame.right, 0.01);
  EXPECT_NEAR(bounds.points[2].y, frame.top, 0.01);

  // A second editor object over the same paragraph: the comparison has to go by the paragraph and
  // not by the identity of the editor.
  auto same = MakeEditor(place.paragraph);
  auto another = MakeEditor(other.paragraph);
  EXPECT_TRUE(editor->IsSameParagraph(same.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_FALSE(editor->IsSameParagraph(another.Get()));
  // The answer for null is false, as for a different paragraph, and only the error code tells the
  // two apart.
  EXPECT_FALSE(editor->IsSameParagraph(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);

  // The line enumerator walks the lines (a line object for each once that
  // maker is there) and refuses to go on after an edit of the model.
  PdfRef<IPdfTextEnumerator> forward(editor->GetForwardEnumerator());
  ASSERT_TRUE(forward);
  size_t steps = 0;
  while (forward->MoveNext()) ++steps;
  EXPECT_EQ(steps, place.paragraph->lines.size());
  PdfRef<IPdfTextEnumerator> reverse(lines->GetReverseEnumerator());
  ASSERT_TRUE(reverse);
  // Succeeds before the edit, which shows that the enumerator itself works and that the later
  // refusal comes from the change to the model.
  EXPECT_TRUE(reverse->MovePrevious());
  PdfRef<IPdfEditStep> moved(editor->Translate(nullptr, 1, 0));
  ASSERT_TRUE(moved);
  SetPdfLastError(0);
  EXPECT_FALSE(reverse->MovePrevious());
  // The code matters here, because simply running out of lines would return false as well.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  ASSERT_TRUE(moved->Undo(nullptr));

  // Unsupported slots.
  EXPECT_EQ(editor->ReservedSlot25(), 0);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  EXPECT_EQ(editor->ReservedSlot26(), 0);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);

  // Serialize writes the paragraph form.
  PdfRef<IPdfBuffer> bytes(editor->Serialize());
  ASSERT_TRUE(bytes);
  // Built from pointer and size, since the serialized bytes may contain NULs at which a plain C
  // string would end before the tags were reached.
  const std::string data(reinterpret_cast<const char*>(bytes->GetData()), static_cast<size_t>(bytes->GetSize()));
  for (const char* tag : {"TextObjsData", "Paragraph", "Line", "ParagraphPrivateData"}) {
    EXPECT_NE(data.find(tag), std::string::npos) << tag;
  }
}

// A wide string that claims a length of its own.
class ClaimedString final : public CPdfRefCounted<IPdfWideString> {
 public:
  // The length is stored as given and not compared with the text, so a test can hand the editor a
  // string whose two answers disagree.
  ClaimedString(std::wstring text, uint32_t length) : text_(std::move(text)), length_(length) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return length_; }

 private:
  // Private, so an instance cannot be placed on the stack or deleted directly; it has to be made
  // with new and let go through its reference count.
  ~ClaimedString() override = default;
  std::wstring text_;
  uint32_t length_;
};

// Feeds bad carets, null objects and unusable texts to the editor and checks the error code of
// each, with the page content compared after each group. It ends with a valid insertion, which
// shows that the editor still works after all the refusals.
TEST(TextEditorHostile, HostileTextsAndCaretsChangeNothing) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Place place = FindParagraph(page.model.get(), 3, 5);
  const Place other = FindParagraph(page.model.get(), 1, 1);
  ASSERT_TRUE(place.paragraph && other.paragraph);
  const std::string before = textedit_test::Generate(platform);
  auto editor = MakeEditor(place.paragraph);
  PdfRef<IPdfWideString> hello(NewWideStringFromCString(L"Hello"));

  // Carets that are not places of this paragraph.
  textedit::CTextCursor foreign = CursorAt(other, 0, 0, -1);
  textedit::CTextCursor outside = CursorAt(place, 0, 0, -1);
  outside.position.charIndex = 100000;
  textedit::CTextCursor noLine = CursorAt(place, 0, 0, -1);
  noLine.position.lineIndex = 1000;
  // The pointer is cleared together with the bad index, so that the caret cannot be resolved
  // through a line pointer that is still good.
  noLine.position.line = nullptr;
  struct BadCaret {
    const char* what;
    textedit::CTextCursor* cursor;
  };
  for (const BadCaret& b : {BadCaret{"null", nullptr}, BadCaret{"another paragraph", &foreign},
                            BadCaret{"character out of range", &outside}, BadCaret{"line out of range", &noLine}}) {
    SetPdfLastError(0);
    EXPECT_EQ(editor->InsertAtCursor(hello.Get(), b.cursor, nullptr), nullptr) << b.what;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument) << b.what;
    if (b.cursor) {
      SetPdfLastError(0);
      // Only the caret of the other paragraph is passed on as it is; the two out-of-range rows
      // send null. This line thus covers a foreign and a null caret for the relayout.
      EXPECT_EQ(editor->RelayoutFromCursor(b.cursor == &foreign ? b.cursor : nullptr), nullptr) << b.what;
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument) << b.what;
    }
    std::wstring text;
    // The start is a good caret, so the false result can only be due to the end of the range.
    textedit::CTextCursor start = CursorAt(place, 0, 0, -1);
    EXPECT_FALSE(editor->TextBetween(&start, b.cursor, &text)) << b.what;
  }
  // Objects that are not positions, through the public slots.
  EXPECT_EQ(editor->InsertText(hello.Get(), nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(editor->GetText(nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(editor->Relayout(nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(editor->GetPositionAtPoint(nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(textedit_test::Generate(platform), before);

  // Texts: null, empty and a million characters insert nothing.
  PdfRef<IPdfWideString> empty(NewWideStringFromCString(L""));
  PdfRef<IPdfWideString> huge(NewWideStringFromCString(std::wstring(1000000, L'x')));
  // Claims no real length, so its million characters come to light only when the text is scanned
  // for its NUL. The size limit has to hold for the length found that way as well as for a
  // declared one.
  PdfRef<IPdfWideString> hugeToNul(new ClaimedString(std::wstring(1000000, L'y'), kPdfLengthToNul));
  for (IPdfWideString* text : {static_cast<IPdfWideString*>(nullptr), empty.Get(), huge.Get(), hugeToNul.Get()}) {
    // Made anew for each text, because the insertion takes the caret by pointer and could move it.
    textedit::CTextCursor cursor = CursorAt(place, 0, 0, -1);
    SetPdfLastError(0);
    EXPECT_EQ(editor->InsertAtCursor(text, &cursor, nullptr), nullptr);
    // A text that cannot be inserted is reported as not supported, whereas the bad carets above
    // were invalid arguments.
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  }
  EXPECT_EQ(textedit_test::Generate(platform), before);

  // A length of kPdfLengthToNul runs to the NUL: "Hi" only.
  PdfRef<IPdfWideString> toNul(new ClaimedString(std::wstring(L"Hi\0junk", 7), kPdfLengthToNul));
  textedit::CTextCursor cursor = CursorAt(place, 0, 0, -1);
  PdfRef<IPdfEditStep> step(editor->InsertAtCursor(toNul.Get(), &cursor, nullptr));
  ASSERT_TRUE(step);
  std::wstring typed;
  textedit::CTextCursor start = CursorAt(place, 0, 0, -1);
  // The insertion has moved the first caret behind the typed text, and the start is looked up
  // again after the edit, so the range between them holds exactly what was typed.
  ASSERT_TRUE(editor->TextBetween(&start, &cursor, &typed));
  EXPECT_EQ(typed, L"Hi");
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
}
}  // namespace

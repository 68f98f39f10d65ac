// Line edits on built pages: filling a line whose third word crosses the
// extent's end, fitting a line a few points too long on itself (into free
// room in its column up to what stands there), arranging
// a line in a box, splitting a line and breaking a paragraph at its end,
// each undone to the exact content bytes; and hostile pages (no space
// glyph, zero-size text).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_arrangement.h"
#include "textedit/layout/engine/line_filling.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/paragraph_reflow.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/run_placement.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

// Helvetica as /F1; /F2 is Helvetica whose code 32 draws "a" (no space
// glyph).
const char* kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    " /F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [32 /a] >> >> >> >>";

std::string Generate(CPdfiumPage* page) {
  CPageContentGenerator generator(page, false);
  if (!generator.GenerateContent()) return "(not stored)";
  return generator.GetContent();
}

struct Built {
  std::unique_ptr<model_test::LoadedPage> page;
  std::shared_ptr<CTextEditPage> model;
  std::vector<CEditParagraph*> paragraphs;
};

Built BuildPage(const std::string& content) {
  Built built;
  built.page = model_test::LoadPage(model_test::OnePagePdf(content, kResources));
  built.model = CTextEditPage::Create(built.page->document.get(), built.page->Platform(), 1);
  built.model->Build({});
  for (const auto& direction : built.model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) built.paragraphs.push_back(paragraph.get());
    }
  }
  return built;
}

std::wstring Words(const CEditLine& line) { return textedit_test::NormalizeSpaces(textedit_test::LineText(line)); }

const CTextRun* FindWord(const CEditLine& line, const std::wstring& text) {
  for (const auto& item : line.items) {
    CPdfiumWideString t;
    item->GetText(&t);
    if (t.ToStdWString() == text) return item.get();
  }
  return nullptr;
}

TEST(FillLine, TheThirdOfFiveWordsOverTheEndMovesWithTheRestToTheNextLine) {
  Built built = BuildPage(
      "BT /F1 10 Tf 12 TL 72 700 Td (Alpha Bravo Charlie Delta Echo) Tj T* (Foxtrot golf) Tj ET");
  ASSERT_EQ(built.paragraphs.size(), 1u);
  CEditParagraph* paragraph = built.paragraphs.front();
  ASSERT_EQ(paragraph->lines.size(), 2u);
  CEditLine* first = paragraph->lines[0].get();
  CEditLine* second = paragraph->lines[1].get();
  const CPdfiumMatrix frame = GetLineFrame(first);
  const CTextRun* charlie = FindWord(*first, L"Charlie");
  ASSERT_TRUE(charlie);
  const CPdfiumRect box = charlie->GetBounds(frame);
  const CLineExtent extent{72.0f, (box.left + box.right) / 2};
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  int32_t index = 0;
  EXPECT_FALSE(FillLine(first, &index, &group, frame, extent, second, 0.0f, 0.0f));
  EXPECT_EQ(Words(*first), L"Alpha Bravo");
  EXPECT_EQ(Words(*second), L"Charlie Delta Echo Foxtrot golf");
  // Charlie starts the next line at the extent's start, on a lower base
  // line.
  const CPdfiumPoint start = frame.Transform(second->items.front()->GetStartPoint());
  EXPECT_NEAR(start.x, 72.0f, 0.6f);
  EXPECT_LT(start.y, frame.Transform(first->items.front()->GetStartPoint()).y - 5.0f);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Words(*first), L"Alpha Bravo Charlie Delta Echo");
  EXPECT_EQ(Generate(platform), before);
  // Everything fits and the next line is empty: nothing moves.
  CUndoGroup none;
  CEditLine empty(paragraph);
  index = 0;
  EXPECT_TRUE(FillLine(first, &index, &none, frame, {72.0f, 1000.0f}, &empty, 0.0f, 0.0f));
  EXPECT_EQ(Generate(platform), before);
}

// The frame boxes of a line's items.
std::vector<CPdfiumRect> ItemBoxes(const CEditLine& line, const CPdfiumMatrix& frame) {
  std::vector<CPdfiumRect> boxes;
  for (const auto& item : line.items) boxes.push_back(item->GetBounds(frame));
  return boxes;
}

float InkRight(const CEditLine& line, const CPdfiumMatrix& frame) {
  float right = 0.0f;
  for (const auto& item : line.items) {
    if (item->IsWord() && !item->IsBlank()) right = std::max(right, item->GetBounds(frame).right);
  }
  return right;
}

// A line a few points too long past "Bravo" keeps its words: free room
// takes it as it stands; else the gaps after Bravo narrow (words spaced
// by blanks or by positioning alike), then the words from Bravo condense;
// past what both may give nothing changes. Alpha never moves, the
// relaxed line refilled stands as before, and undo gives the bytes back.
const char* kPositioned =
    "BT /F1 10 Tf 72 700 Td (Alpha) Tj 30 0 Td (Bravo) Tj 32 0 Td (Charlie) Tj 38 0 Td (Delta) Tj 30 0 Td (Echo) Tj ET";

TEST(FitLineEnd, TakesAnOverlongLineInByRoomThenGapsThenCondensing) {
  // Spaced by blanks, the gaps after Bravo give 3 x 1.39 pt; positioned,
  // they are wider and give 14.7 pt.
  const struct {
    const char* content;
    float over;  // how far the line runs past the measure
    float room;  // free room past the measure
    bool fits;
    bool condensed;
  } cases[] = {
      {"BT /F1 10 Tf 72 700 Td (Alpha Bravo Charlie Delta Echo) Tj ET", 2.0f, 3.0f, true, false},
      {"BT /F1 10 Tf 72 700 Td (Alpha Bravo Charlie Delta Echo) Tj ET", 2.0f, 0.0f, true, false},
      {"BT /F1 10 Tf 72 700 Td (Alpha Bravo Charlie Delta Echo) Tj ET", 6.0f, 0.0f, true, true},
      {"BT /F1 10 Tf 72 700 Td (Alpha Bravo Charlie Delta Echo) Tj ET", 6.0f, 2.0f, true, false},
      {"BT /F1 10 Tf 72 700 Td (Alpha Bravo Charlie Delta Echo) Tj ET", 30.0f, 0.0f, false, false},
      {kPositioned, 10.0f, 0.0f, true, false},
      {kPositioned, 18.0f, 0.0f, true, true},
      {kPositioned, 40.0f, 0.0f, false, false},
  };
  for (const auto& c : cases) {
    const char* content = c.content;
    Built built = BuildPage(content);
    ASSERT_EQ(built.paragraphs.size(), 1u) << content;
    CEditLine* line = built.paragraphs.front()->lines[0].get();
    const CPdfiumMatrix frame = GetLineFrame(line);
    const CTextRun* bravo = FindWord(*line, L"Bravo");
    ASSERT_TRUE(bravo) << content;
    int32_t k = 0;
    while (line->items[static_cast<size_t>(k)].get() != bravo) ++k;
    const std::vector<CPdfiumRect> boxes = ItemBoxes(*line, frame);
    std::vector<float> widths;
    for (const auto& item : line->items) widths.push_back(item->width);
    const float right = InkRight(*line, frame);
    const float end = right - c.over;
    CPdfiumPage* platform = built.page->Platform();
    const std::string before = Generate(platform);
    CUndoGroup group;
    EXPECT_EQ(FitLineEnd(line, k, frame, end, end + c.room, &group), c.fits) << content << " " << c.over;
    EXPECT_EQ(Words(*line), L"Alpha Bravo Charlie Delta Echo");
    EXPECT_NEAR(line->items.front()->GetBounds(frame).left, boxes.front().left, 1e-3f);
    if (!c.fits || c.room >= c.over) {
      // Nothing to change, or room enough: the line stands as it was.
      EXPECT_EQ(Generate(platform), before) << content << " " << c.over;
      continue;
    }
    EXPECT_LE(InkRight(*line, frame), end + c.room + 0.01f) << content << " " << c.over;
    // No gap after Bravo narrows below half a space (2.78 pt in
    // Helvetica at 10); the words condense only when the gaps are not
    // enough.
    for (size_t j = static_cast<size_t>(k); j < line->items.size(); ++j) {
      const CTextRun* item = line->items[j].get();
      const CPdfiumRect box = item->GetBounds(frame);
      const float width = item->IsWord() ? box.right - box.left : item->width;
      const float source = item->IsWord() ? boxes[j].right - boxes[j].left : widths[j];
      if (item->IsWord() && !item->IsBlank()) {
        EXPECT_EQ(width < source - 0.01f, c.condensed) << content << " " << c.over << " item " << j;
      } else if (j > static_cast<size_t>(k)) {
        EXPECT_GE(width, std::min(source, 1.39f) - 0.01f) << content << " " << c.over << " item " << j;
      }
    }
    // Relaxed and refilled, every item stands where it stood.
    RelaxFittedLine(line, k, frame, &group);
    int32_t index = k;
    FillLine(line, &index, &group, frame, {72.0f, 1000.0f}, nullptr, 0.0f, 0.0f, false, false);
    const std::vector<CPdfiumRect> relaxed = ItemBoxes(*line, frame);
    ASSERT_EQ(relaxed.size(), boxes.size());
    for (size_t j = 0; j < boxes.size(); ++j) {
      EXPECT_NEAR(relaxed[j].left, boxes[j].left, 0.01f) << content << " " << c.over << " item " << j;
      EXPECT_NEAR(relaxed[j].right, boxes[j].right, 0.01f) << content << " " << c.over << " item " << j;
    }
    ASSERT_EQ(group.Revert(), 1);
    EXPECT_EQ(Generate(platform), before) << content << " " << c.over;
  }
}

// "xx" typed into "Bravo" runs the first line past its ragged measure
// (191.7 pt): a paragraph of the block below it reaches 199.8 pt, so the
// line takes the word in there and nothing moves or narrows; a shape
// standing beside the line from 195 pt on leaves room up to it only, and
// the gaps after the edit narrow for the rest. No line breaks anew.
TEST(PushFrom, AnOverlongLineTakesFreeRoomInItsColumnUpToWhatStandsThere) {
  const std::string text =
      "BT /F1 10 Tf 12 TL 72 700 Td (Alpha Bravo Charlie Delta) Tj T* (a golf hotel) Tj T* (India juliet kilo) Tj T* "
      "(Lima mike november oscar it) Tj T* (quebec) Tj ET";
  const struct {
    const char* shape;
    float end;  // where Delta may end at most
    bool narrowed;
  } cases[] = {{"", 199.82f, false}, {" 195 698 10 10 re f", 195.01f, true}};
  for (const auto& c : cases) {
    Built built = BuildPage(text + c.shape);
    ASSERT_GE(built.paragraphs.size(), 2u) << c.shape;
    CEditParagraph* paragraph = built.paragraphs.front();
    ASSERT_EQ(paragraph->lines.size(), 2u) << c.shape;
    CEditLine* line = paragraph->lines[0].get();
    const CPdfiumMatrix frame = GetLineFrame(line);
    CTextPosition caret;
    caret.lineIndex = 0;
    caret.line = line;
    caret.item = const_cast<CTextRun*>(FindWord(*line, L"Bravo"));
    ASSERT_TRUE(caret.item) << c.shape;
    for (size_t j = 0; j < line->items.size(); ++j) {
      if (line->items[j].get() == caret.item) caret.itemIndex = static_cast<int32_t>(j);
    }
    caret.charIndex = 4;
    const float right = InkRight(*line, frame);
    const CPdfiumRect second = GetElementBounds(paragraph->lines[1].get());
    CUndoGroup group;
    CTextAttributeRecord none;
    ASSERT_EQ(InsertTextAtPosition(paragraph, L"xx", 2, caret, none, &group, built.page->document.get(), nullptr), 2)
        << c.shape;
    CTextPosition from = caret;
    from.charIndex = -1;
    EXPECT_EQ(paragraph->PushFrom(from, frame, &group), 0) << c.shape;
    ASSERT_EQ(paragraph->lines.size(), 2u) << c.shape;
    EXPECT_EQ(Words(*paragraph->lines[0]), L"Alpha Bravoxx Charlie Delta") << c.shape;
    const CPdfiumRect after = GetElementBounds(paragraph->lines[1].get());
    EXPECT_NEAR(after.left, second.left, 1e-3f) << c.shape;
    EXPECT_NEAR(after.top, second.top, 1e-3f) << c.shape;
    const float now = InkRight(*paragraph->lines[0], frame);
    EXPECT_GT(now, paragraph->raggedEnd) << c.shape;
    EXPECT_LE(now, c.end) << c.shape;
    // Unnarrowed, Delta ends the two characters' width past where it did.
    EXPECT_EQ(now < right + 10.0f - 0.01f, c.narrowed) << c.shape << " " << now;
  }
}

TEST(ArrangeLine, KindsMoveTheContentInTheBox) {
  Built built = BuildPage("BT /F1 10 Tf 72 700 Td (Centre me) Tj ET");
  ASSERT_FALSE(built.paragraphs.empty());
  CEditLine* line = built.paragraphs.front()->lines.front().get();
  const CPdfiumMatrix frame = GetLineFrame(line);
  // The content as the line's measures take it: glyph boxes grown by the
  // font's ascent and descent at each word's origin.
  auto wordBox = [&](const CTextRun& item) {
    CScaleRecord scale;
    SeedLineScale(line, &scale);
    return item.GetLineBox(frame, &scale);
  };
  auto contentLeft = [&] {
    float left = 1e9f;
    for (const auto& item : line->items) {
      if (item->IsWord() && !item->IsBlank()) left = std::min(left, wordBox(*item).left);
    }
    return left;
  };
  auto contentRight = [&] {
    float right = -1e9f;
    for (const auto& item : line->items) {
      if (item->IsWord() && !item->IsBlank()) right = std::max(right, wordBox(*item).right);
    }
    return right;
  };
  const float width = contentRight() - contentLeft();
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  // Centre in 10..110: the content starts at 10 + (100 - width) / 2 (40
  // for content 40 wide).
  ArrangeLine(line, frame, 3, CPdfiumRect::FromLRTB(10, 110, 800, 600), &group);
  EXPECT_NEAR(contentLeft(), 10.0f + (100.0f - width) / 2, 1e-3);
  ArrangeLine(line, frame, 2, CPdfiumRect::FromLRTB(10, 300, 800, 600), &group);
  EXPECT_NEAR(contentRight(), 300.0f, 1e-3);
  ArrangeLine(line, frame, 1, CPdfiumRect::FromLRTB(20, 300, 800, 600), &group);
  EXPECT_NEAR(contentLeft(), 20.0f, 1e-3);
  // Start at the content's own left: nothing recorded, not even the
  // line's bounds, which are already what they would be set to; an
  // unknown kind records nothing either.
  const size_t commands = group.GetCount();
  ArrangeLine(line, frame, 1, CPdfiumRect::FromLRTB(contentLeft(), 300, 800, 600), &group);
  EXPECT_EQ(group.GetCount(), commands);
  ArrangeLine(line, frame, 5, CPdfiumRect::FromLRTB(0, 300, 800, 600), &group);
  EXPECT_EQ(group.GetCount(), commands);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
}

TEST(SplitLine, AtTheLineStartMovesEverythingAndBothLinesGetAnAnchor) {
  Built built = BuildPage("BT /F1 10 Tf 72 700 Td (Split here) Tj ET");
  ASSERT_FALSE(built.paragraphs.empty());
  CEditParagraph* paragraph = built.paragraphs.front();
  CEditLine* line = paragraph->lines.front().get();
  const std::wstring words = Words(*line);
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  CEditLine* next = SplitLine(line, 0, 0, 0, &group);
  ASSERT_TRUE(next);
  ASSERT_EQ(paragraph->lines.size(), 2u);
  EXPECT_EQ(paragraph->lines[1].get(), next);
  EXPECT_EQ(Words(*next), words);
  ASSERT_EQ(line->items.size(), 1u);
  EXPECT_EQ(line->items.front()->GetCharCount(), 0);
  EXPECT_EQ(next->items.front()->GetCharCount(), 0);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(paragraph->lines.size(), 1u);
  EXPECT_EQ(Words(*line), words);
  EXPECT_EQ(Generate(platform), before);
  EXPECT_EQ(SplitLine(line, 0, 0, 3, &group), nullptr);
}

TEST(Reflow, CaretAtTheParagraphEndAddsALineWithOneEmptyObject) {
  Built built = BuildPage("BT /F1 10 Tf 12 TL 72 700 Td (First line) Tj T* (Last line) Tj ET");
  ASSERT_EQ(built.paragraphs.size(), 1u);
  CEditParagraph* paragraph = built.paragraphs.front();
  const size_t lines = paragraph->lines.size();
  CEditLine* last = paragraph->lines.back().get();
  CTextPosition caret;
  caret.lineIndex = static_cast<int32_t>(lines) - 1;
  caret.line = last;
  caret.itemIndex = static_cast<int32_t>(last->items.size()) - 1;
  caret.item = last->items.back().get();
  caret.charIndex = caret.GetElementCharCount() - 1;
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  const size_t objects = platform->GetCount();
  const float spaceBefore = last->spaceBefore;
  CUndoGroup group;
  paragraph->Reflow(caret, GetLineFrame(last), &group);
  ASSERT_EQ(paragraph->lines.size(), lines + 1);
  EXPECT_FLOAT_EQ(last->offsetToNext, -spaceBefore);
  CEditLine* added = paragraph->lines.back().get();
  ASSERT_EQ(added->items.size(), 1u);
  ASSERT_EQ(added->items.front()->Segments().size(), 1u);
  const CTextRunSegment& anchor = added->items.front()->Segments().front();
  EXPECT_EQ(anchor.entry.object->AsText()->CountChars(), 0u);
  EXPECT_NEAR(anchor.entry.object->AsText()->GetFontSize(), 10.0f, 1e-5);
  // Below the old last line.
  EXPECT_LT(anchor.entry.object->AsText()->GetPos().y, last->items.front()->GetStartPoint().y);
  EXPECT_EQ(platform->GetCount(), objects + 1);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(paragraph->lines.size(), lines);
  EXPECT_EQ(Generate(platform), before);
  // A caret of another paragraph changes nothing.
  CUndoGroup none;
  CEditParagraph other;
  ReflowParagraph(&other, caret, GetLineFrame(last), &none);
  EXPECT_EQ(none.GetCount(), 0u);
}

TEST(Reflow, CaretInsideAWordOfTheFirstLineBreaksItAndMovesLaterLinesDown) {
  Built built = BuildPage("BT /F1 10 Tf 12 TL 72 700 Td (Breaking news) Tj T* (follows) Tj ET");
  ASSERT_EQ(built.paragraphs.size(), 1u);
  CEditParagraph* paragraph = built.paragraphs.front();
  ASSERT_EQ(paragraph->lines.size(), 2u);
  CEditLine* first = paragraph->lines[0].get();
  CEditLine* follows = paragraph->lines[1].get();
  const float followsY = follows->items.front()->GetStartPoint().y;
  CTextPosition caret;
  caret.line = first;
  caret.item = first->items.front().get();
  caret.charIndex = 4;  // after "Break"
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  ReflowParagraph(paragraph, caret, GetLineFrame(first), &group);
  ASSERT_EQ(paragraph->lines.size(), 3u);
  EXPECT_EQ(Words(*paragraph->lines[0]), L"Break");
  EXPECT_EQ(Words(*paragraph->lines[1]), L"ing news");
  EXPECT_NEAR(paragraph->lines[1]->items.front()->GetStartPoint().x, 72.0f, 0.6f);
  EXPECT_LT(follows->items.front()->GetStartPoint().y, followsY - 5.0f);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
}

TEST(PlaceRunOnLine, AFirstCharacterWiderThanTheLineWidensTheBoxOnceThenBreaks) {
  Built built = BuildPage("BT /F1 10 Tf 72 700 Td (Wide) Tj ET");
  ASSERT_FALSE(built.paragraphs.empty());
  CEditParagraph* paragraph = built.paragraphs.front();
  CEditLine* line = paragraph->lines.front().get();
  CTextRun* word = line->items.front().get();
  ASSERT_TRUE(word->IsWord());
  const CPdfiumMatrix frame = GetLineFrame(line);
  const CPdfiumRect bounds = frame.TransformRect(word->GetPageBox());
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  CLinePlacementState state;
  state.lineFrame = frame;
  state.group = &group;
  state.line = line;
  // Narrower than the "W".
  state.lineBox = CPdfiumRect::FromLRTB(bounds.left, bounds.left + 1.0f, bounds.top, bounds.bottom);
  EXPECT_TRUE(PlaceRunOnLine(&state, word, word->GetStartPoint(), true));
  // Widened once to the "W"; "ide" is split off and carried below.
  EXPECT_GT(state.lineBox.right, bounds.left + 5.0f);
  EXPECT_GT(paragraph->bounds.right, bounds.left + 5.0f);
  ASSERT_EQ(word->Segments().size(), 2u);
  EXPECT_LT(GetSegmentStartPoint(word->Segments()[1]).y, GetSegmentStartPoint(word->Segments()[0]).y - 5.0f);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
  EXPECT_EQ(word->Segments().size(), 1u);
  // A run already at the pen in the line direction records nothing.
  CUndoGroup none;
  CLinePlacementState plain;
  plain.lineFrame = frame;
  plain.group = &none;
  plain.line = line;
  EXPECT_FALSE(PlaceRunOnLine(&plain, word, word->GetStartPoint(), false));
  EXPECT_EQ(none.GetCount(), 0u);
}

TEST(HostileText, FontWithoutSpaceGlyphAndZeroSizeTextStaySafe) {
  Built built = BuildPage("BT /F2 10 Tf 72 700 Td (xyz) Tj /F1 0 Tf 0 -20 Td (zero) Tj ET");
  ASSERT_FALSE(built.paragraphs.empty());
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  CTextAttributeRecord none;
  for (CEditParagraph* paragraph : built.paragraphs) {
    for (size_t l = 0; l < paragraph->lines.size(); ++l) {
      CEditLine* line = paragraph->lines[l].get();
      if (line->items.empty()) continue;
      CTextPosition caret;
      caret.lineIndex = static_cast<int32_t>(l);
      caret.line = line;
      caret.item = line->items.front().get();
      caret.charIndex = 0;
      InsertTextAtPosition(paragraph, L"a b  c", 6, caret, none, &group, built.page->document.get(), nullptr);
      const CPdfiumMatrix frame = GetLineFrame(line);
      int32_t index = 0;
      FillLine(line, &index, &group, frame, {72.0f, 100.0f}, nullptr, 0.0f, 0.0f);
      for (uint32_t kind = 1; kind <= 4; ++kind) {
        ArrangeLine(line, frame, kind, CPdfiumRect::FromLRTB(72, 72, 800, 600), &group);
      }
      if (!line->items.empty() && line->items.front()->IsWord()) {
        SetRunScript(line->items.front().get(), 0, -1, ScriptPosition::kSuperscript, &group, line, 0);
        SetRunFontSize(line->items.front().get(), 0, -1, 0.0f, &group, line, 0);
      }
    }
  }
  for (const auto& object : built.page->Objects()) {
    const CPdfiumPoint p = object->IsText() ? object->AsText()->GetPos() : CPdfiumPoint();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
}

}  // namespace
}  // namespace textedit

// A run's Rebuild (run slot 9) after its text object changed outside the
// model, on one line "Budget milestone review" drawn by one text object,
// so that the three word runs share it: each case changes the object or
// the run's segments, and the rebuilt segments must lie inside the object
// and read its characters.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_text_run.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/hostapi/text/text_object_fixture.h"
#include "textedit/layout/engine/text_object_entry.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"

namespace {

using textedit_test::BuiltPage;
using textedit_test::Held;

// The one line's word runs in order (the blanks between the words are
// runs of their own), with their line and its first item without text.
struct Line {
  textedit::CEditLine* line = nullptr;
  std::vector<textedit::CTextRun*> words;
  textedit::CTextRun* space = nullptr;
};

Line FirstLine(textedit::CTextEditPage* model) {
  Line l;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        for (const auto& line : paragraph->lines) {
          l.line = line.get();
          for (const auto& item : line->items) {
            if (item->IsWord()) l.words.push_back(item.get());
            else if (!l.space) l.space = item.get();
          }
          return l;
        }
      }
    }
  }
  return l;
}

std::wstring Text(IPdfTextRun* run) {
  Held<IPdfWideString> text(run->GetText());
  return text ? std::wstring(text->GetString(), text->GetLength()) : L"<none>";
}

// Every segment lies inside its object's characters.
void ExpectInsideObjects(const textedit::CTextRun* run, const std::string& name) {
  for (const textedit::CTextRunSegment& s : run->Segments()) {
    const int32_t count = textedit::GetTextObjectCharCount(s.entry);
    EXPECT_GE(s.first, 0) << name;
    EXPECT_LE(s.first, s.LastIndex()) << name;
    EXPECT_LT(s.LastIndex(), count) << name;
  }
}

TEST(TextRunRebuild, SegmentsFollowTheirObjectsAfterOutsideChanges) {
  struct Case {
    std::string name;
    size_t word;  // which word run
    // Changes the object or the run (the line, the object, the run).
    std::function<void(textedit::CEditLine*, CPdfiumTextObject*, textedit::CTextRun*, textedit::CUndoGroup*)> change;
    bool answer;
    std::wstring text;
    size_t segments;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"unchanged", 2, [](auto, auto, auto, auto) {}, true, L"milestone", 1, false},
      // The host takes "iew" off the object's end.
      {"tail removed", 4, [](auto, CPdfiumTextObject* o, auto, auto) { o->RemoveChars(20, 3); }, true, L"rev", 1, true},
      // Everything after "Budget " goes: the run keeps no character.
      {"run's characters gone", 2, [](auto, CPdfiumTextObject* o, auto, auto) { o->RemoveChars(7, 16); }, false, L"", 0,
       true},
      // A segment split in two by an edit joins again: one object, one
      // style, neighbouring characters.
      {"split segment",
       2,
       [](textedit::CEditLine* line, auto, textedit::CTextRun* run, textedit::CUndoGroup* group) {
         run->SplitSegment(group, line, 0, 10);
         ASSERT_EQ(run->Segments().size(), 2u);
       },
       true, L"milestone", 1, true},
  };
  for (const Case& c : cases) {
    BuiltPage page = textedit_test::BuildContentPage("BT /F1 12 Tf 72 700 Td (Budget milestone review) Tj ET");
    ASSERT_TRUE(page.model) << c.name;
    const Line l = FirstLine(page.model.get());
    ASSERT_EQ(l.words.size(), 5u) << c.name;
    textedit::CTextRun* run = l.words[c.word];
    CPdfiumTextObject* object = textedit::EntryTextObject(run->Segments().front().entry);
    ASSERT_NE(object, nullptr);
    textedit::CUndoGroup group;
    c.change(l.line, object, run, &group);
    Held<IPdfTextRun> rebuilt(CreateTextRun(nullptr, run, l.line));
    Held<IPdfTextRun> before(CreateTextRun(nullptr, l.words[0], l.line));
    SetPdfLastError(0x1234);
    EXPECT_EQ(rebuilt->Rebuild(), c.answer) << c.name;
    EXPECT_EQ(GetPdfLastError(), 0u) << c.name;
    EXPECT_EQ(run->Segments().size(), c.segments) << c.name;
    ExpectInsideObjects(run, c.name);
    // The rebuilt run object goes on (a run left without characters is an
    // item without text); objects made before a change go stale.
    if (c.answer) {
      EXPECT_EQ(Text(rebuilt.get()), c.text) << c.name;
    } else {
      EXPECT_TRUE(rebuilt->IsObjectItem()) << c.name;
    }
    EXPECT_EQ(GetPdfLastError(), 0u) << c.name;
    before->GetCharCount();
    EXPECT_EQ(GetPdfLastError(), c.changed ? 0x80131509u : 0u) << c.name;
    // A second rebuild finds nothing to change.
    bool again = true;
    run->Rebuild(&again);
    EXPECT_FALSE(again) << c.name;
  }
}

TEST(TextRunRebuild, AnItemWithoutTextHasNothingToRebuild) {
  // A wide gap between the words is an item without text.
  BuiltPage page = textedit_test::BuildContentPage("BT /F1 12 Tf 72 700 Td [(Budget) -2000 (review)] TJ ET");
  const Line l = FirstLine(page.model.get());
  ASSERT_NE(l.space, nullptr);
  Held<IPdfTextRun> space(CreateTextRun(nullptr, l.space, l.line));
  EXPECT_FALSE(space->Rebuild());
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_TRUE(space->IsObjectItem());
}

// An open segment follows its object's end: the host's longer object is
// the run's again, its shorter one too.
TEST(TextRunRebuild, AnOpenSegmentRunsToTheObjectsEnd) {
  BuiltPage page = textedit_test::BuildContentPage("BT /F1 12 Tf 72 700 Td (Budget milestone review) Tj ET");
  const Line l = FirstLine(page.model.get());
  textedit::CTextRun* run = l.words[4];
  run->Segments()[0].last = -1;
  CPdfiumTextObject* object = textedit::EntryTextObject(run->Segments().front().entry);
  object->RemoveChars(21, 2);
  Held<IPdfTextRun> held(CreateTextRun(nullptr, run, l.line));
  EXPECT_TRUE(held->Rebuild());
  ASSERT_EQ(run->Segments().size(), 1u);
  EXPECT_EQ(run->Segments()[0].last, -1);
  EXPECT_EQ(Text(held.get()), L"revi");
}

}  // namespace

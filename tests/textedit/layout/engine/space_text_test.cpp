// Space text on a made line: a gap between two directly neighbouring
// words becomes a text object of spaces, a wrapped line gets a trailing
// space unless it ends with a hyphen, and undo takes it all back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/space_text.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

// A Type 3 font whose glyphs are procedures: it shows no space glyph.
const std::string kType3Font = [] {
  std::string widths;
  for (int i = 32; i <= 97; ++i) widths += " 500";
  return "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 500] /FontMatrix [0.001 0 0 0.001 0 0]"
         " /CharProcs << /a 6 0 R /space 6 0 R >> /Encoding << /Type /Encoding /Differences [32 /space 97 /a] >>"
         " /FirstChar 32 /LastChar 97 /Widths [" + widths + "] >>";
}();

struct MadeParagraph {
  std::unique_ptr<model_test::LoadedPage> loaded;
  std::shared_ptr<CTextEditPage> model;
  CEditParagraph* paragraph = nullptr;
};

// One paragraph whose lines hold one word per listed object, each word
// directly after the other (no space items).
MadeParagraph Make(const std::string& content, const std::vector<std::vector<int>>& lines) {
  MadeParagraph m;
  m.loaded = model_test::LoadPage(model_test::OnePagePdf(
      content,
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
      " /F3 5 0 R >> >>",
      {kType3Font, "<< /Length 25 >>\nstream\n500 0 d0 0 0 400 400 re f\nendstream"}));
  m.model = CTextEditPage::Create(m.loaded->document.get(), m.loaded->Platform(), 1);
  auto direction = std::make_unique<CBaseLineDirection>(m.model.get());
  direction->vectors = {CDirection(1, 0), CDirection(1, 0), CDirection(0, 1)};
  auto block = std::make_unique<CBaseBlock>(direction.get());
  auto paragraph = std::make_unique<CEditParagraph>(block.get());
  const auto objects = m.loaded->Objects();
  for (const auto& indices : lines) {
    auto line = std::make_unique<CEditLine>(paragraph.get());
    for (int i : indices) {
      CTextRunSegment segment;
      InitTextObjectEntry(&segment.entry, m.loaded->Platform(), objects[static_cast<size_t>(i)]);
      auto word = std::make_unique<CTextRun>();
      word->AppendSegment(segment);
      line->items.push_back(std::move(word));
    }
    paragraph->lines.push_back(std::move(line));
  }
  m.paragraph = paragraph.get();
  block->paragraphs.push_back(std::move(paragraph));
  direction->blocks.push_back(std::move(block));
  m.model->GetDirections().push_back(std::move(direction));
  return m;
}

std::string ObjectText(const CPdfiumPageObject* object) {
  CTextObjectEntry entry;
  entry.object = const_cast<CPdfiumPageObject*>(object);
  return GetEntryText(entry, 0, -1).ToUTF8().c_str();
}

TEST(SpaceText, AGapOfTwoSpacesBecomesSpaceText) {
  // Helvetica 10: a space is 2.78 wide; "Gap" ends at 90.9, "after"
  // starts 9 later, which the page's gap rule counts as two spaces.
  auto m = Make("BT /F1 10 Tf 72 700 Td (Gap) Tj ET BT /F1 10 Tf 99.9 700 Td (after) Tj ET", {{0, 1}});
  CPdfiumPage* page = m.loaded->Platform();
  const size_t before = page->GetCount();
  CEditLine* line = m.paragraph->lines[0].get();
  line->items[1]->width = 5.0f;
  CUndoGroup group;
  MaterializeSpaceItems(line, &group);
  ASSERT_EQ(line->items.size(), 3u);
  ASSERT_EQ(page->GetCount(), before + 1);
  // The space text stands just before the word it was styled after, in the
  // page's list, and starts where "Gap" ends.
  const CPdfiumPageObject* spaces = line->items[1]->Segments().front().entry.object;
  EXPECT_EQ(ObjectText(spaces), "  ");
  EXPECT_EQ(page->IndexOf(spaces) + 1, page->IndexOf(line->items[0]->Segments().front().entry.object));
  EXPECT_NEAR(line->items[1]->GetStartPoint().x, line->items[0]->GetEndPoint().x, 0.01f);
  EXPECT_EQ(line->items[2]->width, 0.0f);
  // The paragraph's only line gets no trailing space.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(line->items.size(), 2u);
  EXPECT_EQ(page->GetCount(), before);
  EXPECT_EQ(line->items[1]->width, 5.0f);
}

TEST(SpaceText, WrappedLinesGetATrailingSpaceUnlessTheyEndWithAHyphen) {
  auto m = Make(
      "BT /F1 10 Tf 72 700 Td (wrapped) Tj ET BT /F1 10 Tf 72 688 Td (hyph-) Tj ET"
      " BT /F1 10 Tf 72 676 Td (last) Tj ET",
      {{0}, {1}, {2}});
  CUndoGroup group;
  for (const auto& line : m.paragraph->lines) MaterializeSpaceItems(line.get(), &group);
  ASSERT_EQ(m.paragraph->lines[0]->items.size(), 2u);
  EXPECT_EQ(ObjectText(m.paragraph->lines[0]->items[1]->Segments().front().entry.object), " ");
  EXPECT_EQ(m.paragraph->lines[1]->items.size(), 1u);
  EXPECT_EQ(m.paragraph->lines[2]->items.size(), 1u);
}

TEST(SpaceText, AFontWithoutASpaceGlyphFallsBackToHelvetica) {
  // Each "a" of /F3 is 5 wide at size 10, its space too: "aaa" ends at
  // 87, "aa" starts 16 later.
  auto m = Make("BT /F3 10 Tf 72 700 Td (aaa) Tj ET BT /F3 10 Tf 103 700 Td (aa) Tj ET", {{0, 1}});
  CEditLine* line = m.paragraph->lines[0].get();
  CPdfiumPage* page = m.loaded->Platform();
  const size_t before = page->GetCount();
  CPdfiumPageObject* reference = line->items[0]->Segments().front().entry.object;
  CUndoGroup group;
  EXPECT_FALSE(InsertSpaceText(2, page, &group, line, 0, reference, 1, nullptr));
  EXPECT_FALSE(InsertSpaceText(1, page, &group, line, 5, reference, 1, nullptr));
  EXPECT_FALSE(InsertSpaceText(1, page, &group, line, 0, nullptr, 1, nullptr));
  EXPECT_EQ(group.GetCount(), 0u);
  EXPECT_EQ(page->GetCount(), before);
  MaterializeSpaceItems(line, &group);
  ASSERT_EQ(line->items.size(), 3u);
  const CPdfiumTextObject* spaces = line->items[1]->Segments().front().entry.object->AsText();
  ASSERT_NE(spaces, nullptr);
  EXPECT_NE(spaces->GetFont(), reference->AsText()->GetFont());
  EXPECT_EQ(ObjectText(spaces).find_first_not_of(' '), std::string::npos);
}

}  // namespace
}  // namespace textedit

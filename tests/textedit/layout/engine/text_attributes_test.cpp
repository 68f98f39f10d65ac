// Character attributes and the range accumulator on rl-text-lists p1's
// styled paragraph, whose content stream draws "Bold" in Helvetica-Bold,
// "italic" in Helvetica-Oblique, "red" in 1 0 0 rg, "sup" and "sub" at
// 8 pt raised and lowered by 5, the rest in 10 pt Helvetica, and lines
// under "underlined" and through "struck".

#include "textedit/layout/engine/text_attributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_color.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/text_cursor.h"

namespace textedit {
namespace {

using textedit_test::WordPlace;

// One row of the attribute table: a word and what each of its characters must report. In style,
// bit 1 is bold and bit 2 is italic; script is 0 for normal text, 1 for raised and 2 for lowered.
struct Expected {
  std::wstring word;
  std::string font;
  uint32_t style;
  bool red;
  float size;
  uint32_t script;
  bool underline;
  bool strikeThrough;
};

// A null font becomes "(none)", so a missing font shows up as a readable mismatch in the test
// output instead of a crash.
std::string FontName(const CPdfiumFont* font) { return font ? font->GetBaseFontName().c_str() : "(none)"; }

// Compares the whole component list exactly, which works because 1 and 0 have exact float values.
// A null colour, or one with another number of components such as a single gray value, is not red.
bool IsRed(const CPdfiumColor* color) {
  return color && color->GetBuffer() == std::vector<float>{1.0f, 0.0f, 0.0f};
}

// The fixture hands out page positions while GetRangeAttributes takes cursors, so each end of a
// range goes through here with the block it lies in.
CTextCursor Cursor(const CPagePosition& p, CBaseBlock* block) {
  CTextCursor c;
  c.InitFromPagePosition(p, block);
  return c;
}

// Builds the page anew for each test. The block pointers that Find returns point into page_'s
// model, so they must not be used after the fixture is gone.
class StyledParagraph : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
    // A fatal failure in SetUp keeps the test body from running, so Find can dereference the model
    // without a check of its own.
    ASSERT_TRUE(page_.model);
  }
  // A gtest ASSERT cannot be used in a function that returns a value, so a word that is not found
  // only records a failure here. Callers must test block before they use the result.
  WordPlace Find(const std::wstring& word) {
    WordPlace w = textedit_test::FindWord(page_.model.get(), word);
    EXPECT_NE(w.block, nullptr) << std::string(word.begin(), word.end());
    return w;
  }
  textedit_test::BuiltPage page_;
};

TEST_F(StyledParagraph, EachCharacterReportsTheAttributesItWasDrawnWith) {
  const std::vector<Expected> table = {
      {L"Bold", "Helvetica-Bold", 1, false, 10, 0, false, false},
      {L"italic", "Helvetica-Oblique", 2, false, 10, 0, false, false},
      {L"underlined", "Helvetica", 0, false, 10, 0, true, false},
      {L"struck", "Helvetica", 0, false, 10, 0, false, true},
      {L"red", "Helvetica", 0, true, 10, 0, false, false},
      {L"sup", "Helvetica", 0, false, 8, 1, false, false},
      {L"sub", "Helvetica", 0, false, 8, 2, false, false},
      {L"text", "Helvetica", 0, false, 10, 0, false, false},
  };
  for (const Expected& e : table) {
    const WordPlace w = Find(e.word);
    // Find has already recorded the failure; going on lets the remaining rows still be checked.
    if (!w.block) continue;
    for (int32_t c = 0; c < w.count; ++c) {
      const std::string where = std::string(e.word.begin(), e.word.end()) + " " + std::to_string(c);
      // The caret index names the character itself: 0 is the first one, and for "sup" index 1 must
      // give back "u" below.
      const CPagePosition p = textedit_test::Caret(w.block, w.paragraph, w.line, w.item, c);
      EXPECT_EQ(FontName(GetRunFont(p)), e.font) << where;
      EXPECT_EQ(IsRunBold(p), (e.style & 1) != 0) << where;
      EXPECT_EQ(IsRunItalic(p), (e.style & 2) != 0) << where;
      EXPECT_EQ(IsRed(GetRunFillColor(p)), e.red) << where;
      EXPECT_NEAR(GetRunFontSize(p), e.size, 1e-3) << where;
      EXPECT_EQ(GetRunScriptPosition(p), e.script) << where;
      EXPECT_EQ(HasRunUnderline(p), e.underline) << where;
      EXPECT_EQ(HasRunStrikeThrough(p), e.strikeThrough) << where;
      EXPECT_EQ(GetRunCharText(p).ToStdWString(), e.word.substr(static_cast<size_t>(c), 1)) << where;
    }
  }
}

TEST_F(StyledParagraph, ARangeOverEightAndTenPointMarksTheSizeMixed) {
  const WordPlace sup = Find(L"sup");
  const WordPlace text = Find(L"text");
  // One block walks the whole range, so both cursors have to lie in it.
  ASSERT_TRUE(sup.block && sup.block == text.block);
  CTextAttributeRecord record;
  uint32_t mixed = 0;
  sup.block->GetRangeAttributes(&record, &mixed, Cursor(textedit_test::BeforeWord(sup), sup.block),
                                Cursor(textedit_test::AfterWord(text), text.block));
  // "sup" is raised at 8 pt and "text" is normal at 10 pt, so neither size nor script position has
  // one value for the range. Such an attribute gets its mixed bit and loses its defined bit, while
  // the font, judged separately, stays defined.
  EXPECT_TRUE(mixed & kAttrFontSize);
  EXPECT_TRUE(mixed & kAttrScriptPosition);
  EXPECT_FALSE(record.definedMask & kAttrFontSize);
  EXPECT_TRUE(record.definedMask & kAttrFont) << "one font throughout";
  EXPECT_EQ(FontName(record.font), "Helvetica");
  EXPECT_TRUE(record.definedMask & kAttrFillColor);
  EXPECT_FALSE(mixed & kAttrFont);
}

TEST_F(StyledParagraph, ARangeOfOneWordDefinesEveryAttributeOnce) {
  const WordPlace bold = Find(L"Bold");
  ASSERT_TRUE(bold.block);
  CTextAttributeRecord record;
  uint32_t mixed = 0;
  bold.block->GetRangeAttributes(&record, &mixed, Cursor(textedit_test::BeforeWord(bold), bold.block),
                                 Cursor(textedit_test::AfterWord(bold), bold.block));
  EXPECT_EQ(mixed, 0u);
  // Compared for equality below, so an unexpected extra bit fails as well as a missing one.
  const uint32_t all = kAttrCharSpacing | kAttrWordSpacing | kAttrFillColor | kAttrStrokeColor | kAttrFont |
                       kAttrFontSize | kAttrRenderMode | kAttrScriptPosition | kAttrStyle | kAttrLayoutKind |
                       kAttrDecoration;
  EXPECT_EQ(record.definedMask, all);
  EXPECT_EQ(FontName(record.font), "Helvetica-Bold");
  EXPECT_EQ(record.style, 1u);
  EXPECT_NEAR(record.fontSize, 10.0f, 1e-3);

  // A range from "Bold" over "italic" mixes the font and the style; an
  // empty range (no character after the start) leaves everything as it was.
  const WordPlace italic = Find(L"italic");
  // A fresh record and a cleared mask keep the result of the first range out of this one.
  CTextAttributeRecord wide;
  mixed = 0;
  bold.block->GetRangeAttributes(&wide, &mixed, Cursor(textedit_test::BeforeWord(bold), bold.block),
                                 Cursor(textedit_test::AfterWord(italic), italic.block));
  // Comparing with both bits demands that font and style are each mixed; a plain non-zero test
  // would pass with only one of them. Other bits are left unchecked.
  EXPECT_EQ(mixed & (kAttrFont | kAttrStyle), kAttrFont | kAttrStyle);
  CTextAttributeRecord untouched;
  uint32_t none = 0;
  CTextCursor end = Cursor(textedit_test::AfterWord(bold), bold.block);
  // At the block's end no character follows, so using this cursor for both ends gives the empty
  // range.
  end.MoveToBlockEnd();
  bold.block->GetRangeAttributes(&untouched, &none, end, end);
  EXPECT_EQ(untouched.definedMask, 0u);
  EXPECT_EQ(none, 0u);
}

TEST_F(StyledParagraph, CaretEndsStandAtTheCharactersEdges) {
  const WordPlace red = Find(L"red");
  ASSERT_TRUE(red.block);
  const CPagePosition r = textedit_test::Caret(red.block, red.paragraph, red.line, red.item, 0);
  CPdfiumPoint bottom, top;
  // The flag picks the edge: false gives the leading side of the character, true the trailing
  // side, checked against box.left and box.right.
  GetRunCaretLine(r, false, &bottom, &top, 1.0f);
  const CPdfiumRect box = GetRunCharRect(r, CPdfiumMatrix());
  EXPECT_NEAR(bottom.x, box.left, 1.0f);
  EXPECT_NEAR(top.x, bottom.x, 1e-3);
  // The caret must span at least the height of the character's box, give or take half a unit at
  // each end.
  EXPECT_LT(bottom.y, box.bottom + 0.5f);
  EXPECT_GT(top.y, box.top - 0.5f);
  CPdfiumPoint trailingBottom, trailingTop;
  GetRunCaretLine(r, true, &trailingBottom, &trailingTop, 1.0f);
  EXPECT_NEAR(trailingBottom.x, box.right, 1.0f);
  // The caret as it would stand raised: its top above the plain one.
  const CPdfiumPoint raisedTop = GetRunScriptCaretTop(r, true, 1, 1.0f);
  // Script position 1 is the raised one, as for "sup" in the table. Raising moves the top up but
  // must keep the caret's x.
  EXPECT_GT(raisedTop.y, top.y);
  EXPECT_NEAR(raisedTop.x, bottom.x, 1e-3);
}

TEST(TextAttributes, ItemsWithoutSegmentsGiveTheEmptyValues) {
  // A run with no segments has no text object to ask, yet it still counts as one space character.
  CTextRun space;
  CPagePosition p;
  p.item = &space;
  p.charIndex = 0;
  EXPECT_EQ(GetRunCharText(p).ToStdWString(), L" ");
  EXPECT_EQ(GetRunFont(p), nullptr);
  EXPECT_EQ(GetRunFillColor(p), nullptr);
  EXPECT_EQ(GetRunFontSize(p), 0.0f);
  EXPECT_EQ(GetRunScriptPosition(p), 0u);
  EXPECT_FALSE(IsRunBold(p));
  EXPECT_FALSE(HasRunUnderline(p));
  EXPECT_EQ(GetTextObjectStyleFlags(nullptr), 0u);
  // The 7s are markers: a call that wrote anything to a, even zero, would show in the check of
  // a.x.
  CPdfiumPoint a{7, 7}, b{7, 7};
  GetRunCaretLine(CPagePosition(), false, &a, &b, 1.0f);
  EXPECT_EQ(a.x, 7.0f) << "outputs unchanged without an item";
}

}  // namespace
}  // namespace textedit

namespace textedit {
namespace {

// The paragraph format of a range: the characters' attributes with the
// paragraph's layout kind and indents, the kind never counted as mixed by
// the characters.
TEST_F(StyledParagraph, TheParagraphFormatAddsItsKindAndIndents) {
  const WordPlace bold = Find(L"Bold");
  const WordPlace red = Find(L"red");
  // GetFormat works on a single paragraph, so both words must share the paragraph as well as the
  // block.
  ASSERT_TRUE(bold.block && bold.block == red.block && bold.paragraph == red.paragraph);
  CEditParagraph* paragraph = bold.block->paragraphs[static_cast<size_t>(bold.paragraph)].get();
  CTextAttributeRecord record;
  uint32_t mixed = 0;
  // Either order of the carets.
  paragraph->GetFormat(&record, &mixed, textedit_test::AfterWord(red), textedit_test::BeforeWord(bold));
  EXPECT_EQ(mixed & (kAttrFont | kAttrStyle | kAttrFillColor), kAttrFont | kAttrStyle | kAttrFillColor);
  // Unlike the font size in the range test above, the layout kind is expected to be mixed and
  // defined at once. A set mixed bit therefore does not mean that layoutKind is empty: it holds
  // the paragraph's own kind.
  EXPECT_TRUE(mixed & kAttrLayoutKind);
  EXPECT_TRUE(record.definedMask & kAttrLayoutKind);
  EXPECT_EQ(record.layoutKind, paragraph->GetLayoutKind());
  // All three bits of the mask must be set; one or two of them would not pass.
  EXPECT_EQ(record.definedMask & 0x7000u, 0x7000u);
  EXPECT_EQ(record.leftIndent, paragraph->leftIndent);
  EXPECT_EQ(record.firstLineIndent, paragraph->firstLineIndent);
  EXPECT_TRUE(record.definedMask & kAttrFontSize) << "all 10 pt";
  EXPECT_NEAR(record.fontSize, 10.0f, 1e-3);
}

}  // namespace
}  // namespace textedit

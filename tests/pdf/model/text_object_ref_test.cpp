// The text-object handle on small pages: text ranges, character boxes and
// origins with spacings, the width fallback, slant and synthetic bold, and
// the changes (insertion, splits, font size, font change).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"

namespace {

using model_test::LoadPage;
using model_test::OnePagePdf;

// The converted buffer is a temporary, so its characters are copied into the returned string
// before it goes away.
std::string Utf8(const CPdfiumWideString& text) { return text.ToUTF8().c_str(); }

// Keep the result alive for as long as the objects are used: they belong to the page loaded here,
// and the handles only point at them.
std::unique_ptr<model_test::LoadedPage> Page(const std::string& content,
                                             const std::string& resources = model_test::kHelveticaResources) {
  return LoadPage(OnePagePdf(content, resources));
}

// Both ends count characters and are inclusive, and a last of -1 means up to the end of the
// object. The handle is a non-const reference, so a temporary one cannot be passed directly.
std::string Text(CTextObjectRef& ref, int first, int last) {
  CPdfiumWideString text;
  ref.GetText(&text, first, last);
  return Utf8(text);
}

// The first object holds six items (H, e, the kerning number, l, l, o) but only five characters.
// Character 2 is therefore the first "l" although it is item 3, and a range that crosses the
// number reads as if it were not there.
TEST(TextObjectRef, GetTextTakesCharacterRangesAndSkipsKerning) {
  auto loaded = Page("BT /F1 12 Tf 10 10 Td [(He) -200 (llo)] TJ (X) Tj ET");
  auto objects = loaded->Objects();
  ASSERT_EQ(objects.size(), 2u);
  CTextObjectRef hello(objects[0]), x(objects[1]);
  // A last beyond the end is cut back to it, so 4..9 gives just "o". A first beyond the end gives
  // an empty string, not the nearest character: 5 in "Hello", 1 in "X".
  const struct {
    CTextObjectRef* ref;
    int first, last;
    const char* expected;
  } cases[] = {
      {&hello, 2, 2, "l"}, {&hello, 2, -1, "llo"}, {&hello, 0, -1, "Hello"}, {&hello, 1, 3, "ell"},
      {&hello, 4, 9, "o"}, {&hello, 5, -1, ""},   {&x, 0, 0, "X"},          {&x, 0, -1, "X"},
      {&x, 1, -1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(*c.ref, c.first, c.last), c.expected) << c.first << ".." << c.last;
  CTextObjectRef empty(nullptr);
  EXPECT_EQ(Text(empty, 0, -1), "");
}

TEST(TextObjectRef, TrailingSpaceBoxHasNoSpacingButAFollowedOneHas) {
  // Helvetica: space 278, "a" 556; Tc 1, Tw 2 at size 10.
  auto loaded = Page("BT /F1 10 Tf 1 Tc 2 Tw 0 0 Td (a ) Tj (a a) Tj ET");
  auto objects = loaded->Objects();
  CTextObjectRef last(objects[0]), middle(objects[1]);
  // Under the identity matrix the boxes stay in text units, so their widths can be set directly
  // against advances.
  const CPdfiumMatrix identity;
  // Space at the end: its box ends at its own advance.
  const CPdfiumRect trailing = last.GetCharBox(1, 1, identity);
  // 278 thousandths at size 10 are 2.78. A width of 5.78 here would mean that Tc and Tw had been
  // counted after the last character.
  EXPECT_NEAR(trailing.right - trailing.left, 2.78f, 0.01f);
  // The same space followed by "a": advance plus character and word
  // spacing.
  const CPdfiumRect followed = middle.GetCharBox(1, 1, identity);
  EXPECT_NEAR(followed.right - followed.left, 2.78f + 1 + 2, 0.01f);
  // A range covers its characters' union; the box is mapped.
  const CPdfiumRect both = middle.GetCharBox(0, -1, CPdfiumMatrix(2, 0, 0, 2, 100, 0));
  // The matrix doubles and then shifts by 100, so an edge at x lands at 100 + 2x. The left edge of
  // the whole range is that of its first character.
  EXPECT_NEAR(both.left, 100 + 2 * middle.GetCharBox(0, 0, identity).left, 0.01f);
  // The last "a" lies to the right of the space, so the union must reach further than the space's
  // own mapped edge.
  EXPECT_GT(both.right, followed.right * 2 + 100);
}

TEST(TextObjectRef, WidthOfExactlyAThousandFallsBackToTheGlyph) {
  // "a" declared 1000 wide; Helvetica's glyph is 556.
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 97 /LastChar 98"
      " /Widths [1000 600] >> >> >>";
  auto loaded = Page("BT /F1 10 Tf (ab) Tj ET", resources);
  CTextObjectRef ref(loaded->Objects()[0]);
  EXPECT_NEAR(ref.GetCharAdvance('a'), 5.56f, 0.01f);
  // 600 thousandths at size 10 are 6.0. Helvetica's own "b" is 556 wide, so 5.56 here would mean
  // the fallback had replaced a declared width that should stand.
  EXPECT_NEAR(ref.GetCharAdvance('b'), 6.0f, 0.01f);
}

TEST(TextObjectRef, OriginBeyondTheLastCharacterIsThePenPointWithoutSpacing) {
  auto loaded = Page("BT /F1 10 Tf 3 Tc 50 60 Td (ab) Tj ET");
  CTextObjectRef ref(loaded->Objects()[0]);
  // "a" 5.56 + Tc 3, then "b" 5.56 (no spacing after the last).
  const CPdfiumPoint b = ref.GetCharOrigin(1, -1, true);
  EXPECT_NEAR(b.x, 8.56f, 0.01f);
  // Index 7 is past both characters, so the answer is where the pen stands after "b": 8.56 + 5.56
  // = 14.12. The true as third argument leaves out the closing Tc.
  const CPdfiumPoint end = ref.GetCharOrigin(7, -1, true);
  EXPECT_NEAR(end.x, 8.56f + 5.56f, 0.01f);
  // With false the spacing after the last character counts too: 14.12 + 3 = 17.12.
  EXPECT_NEAR(ref.GetCharOrigin(7, -1, false).x, 8.56f + 5.56f + 3, 0.01f);
  // Stopping at character 0 gives the point after it.
  EXPECT_NEAR(ref.GetCharOrigin(1, 0, true).x, 8.56f, 0.01f);
  // The text matrix brings in the Td offset, so the same "b" lands at 50 + 8.56 = 58.56 on the
  // line at 60.
  const CPdfiumPoint onPage = ref.GetCharOriginOnPage(1, ref.GetObject()->GetTextMatrix(), -1);
  EXPECT_NEAR(onPage.x, 58.56f, 0.01f);
  EXPECT_NEAR(onPage.y, 60.0f, 0.01f);
  // The end position reaches past the box to the pen point.
  EXPECT_NEAR(ref.GetEndPosition().right, 50 + 8.56f + 5.56f, 0.01f);
}

// No Tf precedes the Tj, so the object has character codes but no font. Everything measured from
// glyphs must come out as zero instead of failing, while the text can still be read from the
// codes.
TEST(TextObjectRef, TextBeforeAnyFontMeasuresAsEmptyBoxesWithNoAdvance) {
  auto loaded = Page("BT 10 20 Td (ab) Tj ET", "<< >>");
  auto objects = loaded->Objects();
  ASSERT_EQ(objects.size(), 1u);
  CTextObjectRef ref(objects[0]);
  EXPECT_EQ(ref.GetCharAdvance('a'), 0.0f);
  // The size without a Tf is 1, not 0, unlike the advances and boxes around it.
  EXPECT_EQ(ref.GetEffectiveFontSize(), 1.0f);
  const CPdfiumRect box = ref.GetCharBox(0, -1, CPdfiumMatrix());
  EXPECT_EQ(box.Width(), 0.0f);
  EXPECT_EQ(box.Height(), 0.0f);
  EXPECT_EQ(ref.GetCharOrigin(5, -1, true).x, 0.0f);
  EXPECT_EQ(Text(ref, 0, -1), "ab");
  EXPECT_FALSE(ref.IsBold());
}

// The three matrices are a slant, a plain scale by 12 and a quarter turn with the same scale. Only
// the first leans the glyphs against their baseline.
TEST(TextObjectRef, SkewAndEffectiveSize) {
  auto loaded = Page(
      "BT /F1 1 Tf 1 0 0.3 1 10 10 Tm (a) Tj 12 0 0 12 10 100 Tm (a) Tj 0 12 -12 0 10 200 Tm (a) Tj ET");
  auto objects = loaded->Objects();
  CTextObjectRef slanted(objects[0]), upright(objects[1]), turned(objects[2]);
  // A slant of 0.3 is atan(0.3), about 16.7 degrees, which lies beyond a limit of 10 but not of
  // 20. The limit is given in degrees, while GetSkewRadians answers in radians.
  EXPECT_TRUE(slanted.IsSkewedBeyond(10));
  EXPECT_FALSE(slanted.IsSkewedBeyond(20));
  EXPECT_NEAR(slanted.GetSkewRadians(), std::atan(0.3f), 1e-4);
  EXPECT_FALSE(upright.IsSkewedBeyond(10));
  // A quarter turn moves the baseline and the upright strokes together, so it must not be taken
  // for a slant even though the matrix has large off-diagonal numbers.
  EXPECT_FALSE(turned.IsSkewedBeyond(10));
  EXPECT_NEAR(upright.GetSkewRadians(), 0.0f, 1e-6);
  // The Tf size is 1 and the matrix scales by 12, so the text appears at size 12.
  EXPECT_NEAR(upright.GetEffectiveFontSize(), 12.0f, 1e-4);
  // The size given is the one seen on the page; the object stores it divided by the matrix scale.
  // So 12 leaves the stored size at 12 / 12 = 1, and 24 makes it 2.
  upright.SetEffectiveFontSize(12);
  EXPECT_NEAR(objects[1]->AsText()->GetFontSize(), 1.0f, 1e-6);
  upright.SetEffectiveFontSize(24);
  EXPECT_NEAR(objects[1]->AsText()->GetFontSize(), 2.0f, 1e-6);
  EXPECT_FALSE(CTextObjectRef(nullptr).IsSkewedBeyond(0));
}

TEST(TextObjectRef, SyntheticBoldNeedsFillStrokeOneColourAndAWideLine) {
  // At font size 10 and a ratio of 0.04 the line must be wider than 0.4. Modes 2 and 6 both fill
  // and stroke, 6 adding the text to the clip, so both can qualify; mode 0 has no stroke to
  // thicken the glyphs.
  const struct {
    const char* content;
    bool expected;
  } cases[] = {
      {"2 Tr 0.5 w 1 0 0 rg 1 0 0 RG", true},   // 0.5 > 0.04 x 10
      {"2 Tr 0.3 w 1 0 0 rg 1 0 0 RG", false},  // too thin
      {"6 Tr 0.5 w", true},                     // both black by default
      {"2 Tr 0.5 w 1 0 0 rg 0 0 1 RG", false},  // colours differ
      {"0 Tr 0.5 w", false},                    // filled only
  };
  for (const auto& c : cases) {
    auto loaded = Page(std::string("BT /F1 10 Tf ") + c.content + " (a) Tj ET");
    EXPECT_EQ(CTextObjectRef(loaded->Objects()[0]).CheckSizeRatio(0.04f), c.expected) << c.content;
  }
  EXPECT_FALSE(CTextObjectRef(nullptr).CheckSizeRatio(0));
}

// The font dictionaries carry no descriptor, so weight and slant can only come from the base font
// name. The style may follow a hyphen or a comma.
TEST(TextObjectRef, BoldAndItalicFollowTheFont) {
  const struct {
    const char* baseFont;
    bool bold;
    bool italic;
  } cases[] = {
      {"Helvetica", false, false},
      {"Helvetica-BoldOblique", true, true},
      {"Times-Italic", false, true},
      {"Arial,Bold", true, false},
  };
  for (const auto& c : cases) {
    auto loaded = Page("BT /F1 10 Tf (a) Tj ET", std::string("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /") +
                                                    c.baseFont + " /Encoding /WinAnsiEncoding >> >> >>");
    CTextObjectRef ref(loaded->Objects()[0]);
    EXPECT_EQ(ref.IsBold(), c.bold) << c.baseFont;
    EXPECT_EQ(ref.IsItalic(), c.italic) << c.baseFont;
  }
  EXPECT_FALSE(CTextObjectRef(nullptr).IsBold());
  EXPECT_FALSE(CTextObjectRef(nullptr).IsItalic());
}

// Items count kerning numbers and characters do not, so the two ways of asking for an origin use
// different indexes. The second content adds a turned matrix and a horizontal scale, to show that
// both ways apply them alike.
TEST(TextObjectRef, ItemOriginsAreTheCharacterOrigins) {
  for (const std::string& content :
       {std::string("BT /F1 12 Tf 2 Tc 3 Tw 10 20 Td [(He) -200 (l lo)] TJ ET"),
        std::string("BT /F1 9 Tf 0.5 0.3 -0.3 0.5 40 50 Tm 120 Tz [(a) 300 (b c)] TJ ET")}) {
    auto loaded = Page(content);
    CPdfiumTextObject* object = loaded->Objects()[0]->AsText();
    CTextObjectRef ref(object);
    const CPdfiumMatrix m = object->GetTextMatrix();
    // Moves on only at real characters, so after a kerning item it lags behind the item index by
    // one more.
    int character = 0;
    for (size_t item = 0; item < object->CountItems(); ++item) {
      if (object->GetCharCodes()[item] == CPdfiumTextObject::kCharKerning) {
        // A kerning item has no glyph and no origin of its own; the start of the text object
        // stands in for it, as it does for an index out of range below.
        EXPECT_EQ(ref.GetItemOriginOnPage(static_cast<int>(item), m), m.Transform({0, 0}));
        continue;
      }
      const CPdfiumPoint expected = ref.GetCharOriginOnPage(character++, m, -1);
      const CPdfiumPoint origin = ref.GetItemOriginOnPage(static_cast<int>(item), m);
      EXPECT_EQ(origin, expected) << content << " item " << item;
    }
    EXPECT_EQ(ref.GetItemOriginOnPage(-1, m), m.Transform({0, 0}));
    EXPECT_EQ(ref.GetItemOriginOnPage(static_cast<int>(object->CountItems()), m), m.Transform({0, 0}));
  }
  // With no object the point (0, 0) is still taken through the given matrix, which shifts it to
  // (5, 6).
  EXPECT_EQ(CTextObjectRef(nullptr).GetItemOriginOnPage(0, CPdfiumMatrix(1, 0, 0, 1, 5, 6)), CPdfiumPoint(5, 6));
}

TEST(TextObjectRef, SplitsKeepHeadOrTailWhereTheyWereDrawn) {
  auto loaded = Page("BT /F1 10 Tf 100 200 Td (abcdef) Tj ET");
  CPdfiumTextObject* object = loaded->Objects()[0]->AsText();
  CTextObjectRef ref(object);
  // Taken before the split, because afterwards "d" is no longer a character of this object.
  const CPdfiumPoint d = ref.GetCharOriginOnPage(3, object->GetTextMatrix(), -1);
  // With false the part cut off is returned and the caller owns it, hence the unique_ptr.
  std::unique_ptr<CPdfiumTextObject> tail(ref.SplitKeepHead(3, false));
  ASSERT_TRUE(tail);
  EXPECT_EQ(Text(ref, 0, -1), "abc");
  EXPECT_EQ(object->GetPos(), CPdfiumPoint(100, 200));
  CTextObjectRef tailRef(tail.get());
  EXPECT_EQ(Text(tailRef, 0, -1), "def");
  EXPECT_NEAR(tail->GetPos().x, d.x, 1e-4);
  EXPECT_NEAR(tail->GetPos().y, d.y, 1e-4);
  EXPECT_NEAR(tail->GetBBox().left, d.x, 1.0f);

  auto again = Page("BT /F1 10 Tf 100 200 Td (abcdef) Tj ET");
  CPdfiumTextObject* whole = again->Objects()[0]->AsText();
  CTextObjectRef keepTail(whole);
  // With true the part cut off is not handed back, so the result is null although the split took
  // place. The object itself must then move to where "d" was drawn.
  EXPECT_EQ(keepTail.SplitKeepTail(3, true), nullptr);
  EXPECT_EQ(Text(keepTail, 0, -1), "def");
  EXPECT_NEAR(whole->GetPos().x, d.x, 1e-4);
  // No such character: nothing happens.
  EXPECT_EQ(keepTail.SplitKeepHead(9, false), nullptr);
  EXPECT_EQ(Text(keepTail, 0, -1), "def");
  // At 0 the head is empty, its box collapsed to its position.
  std::unique_ptr<CPdfiumTextObject> all(keepTail.SplitKeepHead(0, false));
  ASSERT_TRUE(all);
  EXPECT_EQ(whole->CountItems(), 0u);
  EXPECT_EQ(whole->GetBBox().Width(), 0.0f);
  // Text needs an lvalue handle; dereferencing the temporary unique_ptr gives one that lives until
  // the end of the statement.
  EXPECT_EQ(Text(*std::make_unique<CTextObjectRef>(all.get()), 0, -1), "def");
}

// The items are a, b, -500, c, d, 300, e, f. Character 3 is "d", item 4, so the cut must be found
// by skipping the first number. The tail then holds four items: d, 300, e, f.
TEST(TextObjectRef, SplitKeepsKerningNumbersOnBothSides) {
  auto loaded = Page("BT /F1 10 Tf 0 0 Td [(ab) -500 (cd) 300 (ef)] TJ ET");
  CPdfiumTextObject* object = loaded->Objects()[0]->AsText();
  // "e" is character 4 of the whole text and character 1 of the tail; both must give the same
  // place on the page.
  const float eBefore = CTextObjectRef(object).GetCharOriginOnPage(4, object->GetTextMatrix(), -1).x;
  std::unique_ptr<CPdfiumTextObject> tail(CTextObjectRef(object).SplitKeepHead(3, false));
  ASSERT_TRUE(tail);
  // "d" 300 "ef": the kerning keeps its number, so "e" stays put.
  const auto& codes = tail->GetCharCodes();
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_EQ(codes[1], CPdfiumTextObject::kCharKerning);
  // The positions have no entry for the first item, so entry 0 belongs to item 1, the kerning
  // number.
  EXPECT_EQ(tail->GetCharPositions()[0], 300.0f);
  EXPECT_NEAR(CTextObjectRef(tail.get()).GetCharOriginOnPage(1, tail->GetTextMatrix(), -1).x, eBefore, 1e-3);
  CTextObjectRef head(object);
  EXPECT_EQ(Text(head, 0, -1), "abc");
}

// After the first insertion the items are a, X, Y, b, -500, c, and "Z" joins at the end because 99
// is past the last character. The text first ended near 10 + 5.56 + 5.56 + 5 + 5 = 31.1, so a
// right edge beyond 35 shows that the box was recomputed.
TEST(TextObjectRef, InsertTextPutsCodesBeforeTheCharacter) {
  auto loaded = Page("BT /F1 10 Tf 10 10 Td [(ab) -500 (c)] TJ ET");
  CPdfiumTextObject* object = loaded->Objects()[0]->AsText();
  CTextObjectRef ref(object);
  ASSERT_TRUE(ref.InsertText(1, "XY"));
  EXPECT_EQ(Text(ref, 0, -1), "aXYbc");
  ASSERT_TRUE(ref.InsertText(99, "Z"));
  EXPECT_EQ(Text(ref, 0, -1), "aXYbcZ");
  // The kerning between "b" and "c" keeps its number.
  const auto& codes = object->GetCharCodes();
  EXPECT_EQ(codes[4], CPdfiumTextObject::kCharKerning);
  EXPECT_EQ(object->GetCharPositions()[3], -500.0f);
  // The box grew to hold the new characters.
  EXPECT_GT(object->GetBBox().right, 10 + 5 * 5.0f);
  EXPECT_FALSE(CTextObjectRef(nullptr).InsertText(0, "a"));
}

TEST(TextObjectRef, ChangeFontReencodesAndKeepsCodesItCannotEncode) {
  // F2 has only "a" and "b" (as codes 1 and 2).
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
      " /F2 << /Type /Font /Subtype /Type1 /BaseFont /Courier"
      " /Encoding << /Type /Encoding /Differences [1 /a /b] >> >> >> >>";
  auto loaded = Page("BT /F1 10 Tf (abc) Tj /F2 10 Tf <01> Tj ET", resources);
  auto objects = loaded->Objects();
  // The reference is acquired before the font is handed over, the same order the SetTextFont tests
  // follow.
  CPdfiumFont* courier = AcquireFont(objects[1]->textState.GetFont());
  ASSERT_TRUE(courier);
  CTextObjectRef ref(objects[0]);
  ref.ChangeFont(courier);
  EXPECT_EQ(objects[0]->textState.GetFont(), courier);
  const auto& codes = objects[0]->AsText()->GetCharCodes();
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0], 1u);
  EXPECT_EQ(codes[1], 2u);
  // F2 has no "c", so the old code 99 stays in place. Dropping it would shorten the text.
  EXPECT_EQ(codes[2], static_cast<uint32_t>('c'));
}

// One code turns into two here, so the items grow from a, fi, -250, b to a, f, i, -250, b. The
// kerning number moves from position entry 1 to entry 2 and must keep its value.
TEST(TextObjectRef, ChangeFontSpellsALigatureOutInTheNewFont) {
  // F2's code 1 reads "fi" through its ToUnicode map (object 5).
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Lig def"
      " 1 begincodespacerange <00> <FF> endcodespacerange"
      " 3 beginbfchar <01> <00660069> <61> <0061> <62> <0062> endbfchar endcmap end end";
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
      " /F2 << /Type /Font /Subtype /Type1 /BaseFont /Courier"
      " /Encoding << /Type /Encoding /Differences [1 /fi] >> /ToUnicode 5 0 R >> >> >>";
  auto loaded = LoadPage(OnePagePdf("BT /F2 10 Tf 10 10 Td [(a\001) -250 (b)] TJ /F1 10 Tf (x) Tj ET", resources,
                                    {"<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap +
                                     "\nendstream"}));
  auto objects = loaded->Objects();
  ASSERT_EQ(objects.size(), 2u);
  CTextObjectRef ref(objects[0]);
  ASSERT_EQ(Text(ref, 0, -1), "afib");
  CPdfiumFont* helvetica = AcquireFont(objects[1]->textState.GetFont());
  ASSERT_TRUE(helvetica);
  ref.ChangeFont(helvetica);
  EXPECT_EQ(Text(ref, 0, -1), "afib");
  const CPdfiumTextObject* text = objects[0]->AsText();
  EXPECT_EQ(text->GetCharCodes(),
            (std::vector<uint32_t>{'a', 'f', 'i', CPdfiumTextObject::kCharKerning, 'b'}));
  // The kerning keeps its number; the letters stand one after the other.
  EXPECT_EQ(text->GetCharPositions()[2], -250.0f);
  // Characters 1, 2 and 3 are "f", "i" and "b". Each must start to the right of the one before;
  // equal origins would draw the two letters of the ligature on top of each other.
  EXPECT_LT(ref.GetCharOrigin(1, -1, true).x, ref.GetCharOrigin(2, -1, true).x);
  EXPECT_LT(ref.GetCharOrigin(2, -1, true).x, ref.GetCharOrigin(3, -1, true).x);
}

TEST(TextObjectRef, ScaleFontSizeKeepsTheBoxConsistent) {
  auto loaded = Page("BT /F1 10 Tf 0 0 Td (aa) Tj ET");
  CPdfiumTextObject* object = loaded->Objects()[0]->AsText();
  const float width = object->GetBBox().Width();
  // The handle is a temporary, but the change stays, because it is made in the object the handle
  // points at. Without spacings or kerning, doubling the size doubles the whole width.
  CTextObjectRef(object).ScaleFontSize(2);
  EXPECT_EQ(object->GetFontSize(), 20.0f);
  EXPECT_NEAR(object->GetBBox().Width(), 2 * width, 0.01f);
}

// The answer is an item index, and the given item itself does not count. From item 2 ("b") the
// search steps over the number at 1 and finds 0; from 0 there is nothing before, so -1. An index
// past the end, such as 9, starts from the last item and gives 4.
TEST(TextObjectRef, LastValidCharBeforeSkipsKerningItems) {
  // Items: a, 100, b, -50, c.
  auto loaded = Page("BT /F1 10 Tf [(a) 100 (b) -50 (c)] TJ ET");
  const CPdfiumTextObject* object = loaded->Objects()[0]->AsText();
  ASSERT_EQ(object->CountItems(), 5u);
  const struct {
    int item, expected;
  } cases[] = {{0, -1}, {1, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 4}, {9, 4}};
  for (const auto& c : cases) EXPECT_EQ(CTextObjectRef::LastValidCharBefore(object, c.item), c.expected) << c.item;
  EXPECT_EQ(CTextObjectRef::LastValidCharBefore(nullptr, 3), -1);
}

}  // namespace

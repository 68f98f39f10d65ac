// The text page over parsed content: text through forms, optional content,
// right-to-left scripts, the spacing producers use in place of spaces.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/platform/pdf/text/drawn_chars.h"
#include "tests/platform/pdf/text/text_fixture.h"

namespace {

using texttest::ContentFixture;

constexpr const char* kHelveticaDict = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

std::wstring TextOf(const ContentFixture& fixture, PdfiumTextDirection direction = PdfiumTextDirection::kLeftToRight) {
  if (!fixture.page) return L"<no page>";
  CPdfiumTextPage text(fixture.page.get(), direction);
  return text.GetText();
}

struct SpacingCase {
  const char* name;
  const char* content;
  const wchar_t* expected;
};

class TextPageSpacingTest : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(TextPageSpacingTest, ReadsWordsAsProducersSpaceThem) {
  ContentFixture fixture(GetParam().content);
  EXPECT_EQ(TextOf(fixture), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Content, TextPageSpacingTest,
    ::testing::Values(
        SpacingCase{"space_characters", "BT /F1 12 Tf 10 700 Td (two words) Tj ET", L"two words"},
        SpacingCase{"kerning_gap", "BT /F1 12 Tf 10 700 Td [(two) -300 (words)] TJ ET", L"two words"},
        SpacingCase{"tight_kerning", "BT /F1 12 Tf 10 700 Td [(W) 80 (AVE)] TJ ET", L"WAVE"},
        SpacingCase{"character_spacing", "BT /F1 12 Tf 10 700 Td 3 Tc (,p) Tj 0 Tc 10 0 Td (rint) Tj ET",
                    L", print"},
        SpacingCase{"next_line", "BT /F1 12 Tf 14 TL 10 700 Td (one) Tj T* (two) Tj ET", L"one\r\ntwo"},
        SpacingCase{"two_objects_one_line", "BT /F1 12 Tf 10 700 Td (one) Tj ET BT /F1 12 Tf 40 700 Td (two) Tj ET",
                    L"one two"},
        SpacingCase{"invisible_text_counts", "BT /F1 12 Tf 3 Tr 10 700 Td (hidden layer) Tj ET", L"hidden layer"},
        SpacingCase{"rotated_line", "BT /F1 12 Tf 0 1 -1 0 300 100 Tm (up the page) Tj ET", L"up the page"}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

TEST(TextPageContentTest, CharactersOfFormsAreInPageSpace) {
  std::string form = "BT /F1 12 Tf 0 0 Td (World) Tj ET";
  ContentFixture fixture(
      "BT /F1 12 Tf 10 700 Td (Hello) Tj ET q 1 0 0 1 0 700 cm /Fm1 Do Q",
      std::string("<< /Font << /F1 ") + kHelveticaDict + " >> /XObject << /Fm1 4 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 500 500] /Matrix [1 0 0 1 50 0] /Resources << /Font << /F1 " +
       std::string(kHelveticaDict) + " >> >> /Length " + std::to_string(form.size()) + " >>\nstream\n" + form +
       "\nendstream"});
  ASSERT_NE(fixture.page, nullptr);
  CPdfiumTextPage text(fixture.page.get(), PdfiumTextDirection::kLeftToRight);
  ASSERT_EQ(text.GetText(), L"Hello World");
  CPdfiumTextCharInfo hello;
  CPdfiumTextCharInfo world;
  ASSERT_TRUE(text.GetCharInfo(0, &hello));
  ASSERT_TRUE(text.GetCharInfo(6, &world));
  EXPECT_FLOAT_EQ(world.origin.x, 50.0f);
  EXPECT_FLOAT_EQ(world.origin.y, 700.0f);
  EXPECT_FLOAT_EQ(world.fontSize, 12.0f);
  // Helvetica's W is 944 thousandths wide.
  EXPECT_NEAR(world.charBox.left, 50.0f, 0.01f);
  EXPECT_NEAR(world.charBox.right, 50.0f + 0.944f * 12, 0.01f);
  EXPECT_NE(world.textObject, nullptr);
  EXPECT_NE(world.textObject, hello.textObject);
  EXPECT_EQ(world.charCode, static_cast<uint32_t>('W'));
}

TEST(TextPageContentTest, OptionalContentContextHidesItsObjects) {
  ContentFixture fixture(
      "BT /F1 12 Tf 10 700 Td (Shown) Tj ET /OC /oc1 BDC BT /F1 12 Tf 10 680 Td (Hidden) Tj ET EMC",
      std::string("<< /Font << /F1 ") + kHelveticaDict + " >> /Properties << /oc1 4 0 R >> >>",
      {"<< /Type /OCG /Name (Draft) >>"}, "/OCProperties << /OCGs [4 0 R] /D << /OFF [4 0 R] >> >>");
  ASSERT_NE(fixture.page, nullptr);
  CPdfiumTextPage text(fixture.page.get(), PdfiumTextDirection::kLeftToRight);
  EXPECT_EQ(text.GetText(), L"Shown\r\nHidden");
  CPdfiumOcContext context(fixture.opened.document);
  text.SetOcContext(&context);
  EXPECT_EQ(text.GetText(), L"Shown");
  text.SetOcContext(nullptr);
  EXPECT_EQ(text.GetText(), L"Shown\r\nHidden");
}

TEST(TextPageContentTest, RightToLeftScriptComesInLogicalOrder) {
  // Codes A to D show the Hebrew letters alef to dalet; the content draws
  // them as they are seen, from left to right: dalet gimel, bet alef.
  std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Hebrew def "
      "1 begincodespacerange <00> <FF> endcodespacerange 5 beginbfchar <41> <05D0> <42> <05D1> <43> <05D2> "
      "<44> <05D3> <20> <0020> endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
  ContentFixture fixture("BT /F1 12 Tf 10 700 Td (DC BA) Tj ET",
                         "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 4 0 R >> >> >>",
                         {"<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream"});
  const std::wstring logical = L"\u05D0\u05D1 \u05D2\u05D3";
  EXPECT_EQ(TextOf(fixture, PdfiumTextDirection::kLeftToRight), logical);
  EXPECT_EQ(TextOf(fixture, PdfiumTextDirection::kRightToLeft), logical);
}

TEST(TextPageContentTest, PageWithoutTextHasNoCharacters) {
  ContentFixture fixture("0 0 m 100 100 l S 10 10 50 50 re f");
  ASSERT_NE(fixture.page, nullptr);
  CPdfiumTextPage text(fixture.page.get(), PdfiumTextDirection::kLeftToRight);
  EXPECT_EQ(text.CountChars(), 0);
  EXPECT_EQ(text.CountRects(0, -1), 0);
}

}  // namespace

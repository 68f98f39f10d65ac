// Hostile content for the text page: many tiny objects, millions of
// characters, zero and negative font sizes, huge spacing and matrices; and
// seeded damage to corpus files. Each gives a bounded text page.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/text/pdfium_link_extractor.h"
#include "platform/pdf/text/pdfium_text_find.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "platform/pdf/text/text_limits.h"
#include "tests/platform/pdf/text/text_fixture.h"
#include "tests/support/mutation.h"

namespace {

using texttest::ContentFixture;

// Builds the text page of the fixture's page and runs every query once.
int Exercise(const ContentFixture& fixture) {
  if (!fixture.page) return -1;
  CPdfiumTextPage text(fixture.page.get(), PdfiumTextDirection::kLeftToRight);
  int count = text.CountChars();
  text.CountRects(0, -1);
  text.GetBoundedText(CPdfiumRect::FromLRBT(0, 600, 0, 800));
  text.GetCharIndexAtPos(CPdfiumPoint(10, 700), 5, 5);
  text.GetTextByRange(0, count > 0 ? count - 1 : 0, -20, 20);
  CPdfiumTextFind find(&text);
  find.FindFirst(CPdfiumWideString(L"a"), 0, 0);
  find.GetMatchRects();
  CPdfiumLinkExtractor links;
  links.ExtractLinks(&text);
  return count;
}

TEST(HostileTextTest, ManyTinyTextObjects) {
  std::string content;
  const int objects = 200000;
  content.reserve(objects * 24);
  for (int i = 0; i < objects; ++i) content += "BT/F1 .01 Tf(a)Tj ET\n";
  ContentFixture fixture(content);
  EXPECT_EQ(Exercise(fixture), objects);
}

TEST(HostileTextTest, MillionsOfCharactersStopAtTheCap) {
  // Two strings of 1.1 million codes each in one text object.
  std::string run(1100000, 'a');
  ContentFixture fixture("BT /F1 1 Tf 0 Tc (" + run + ") Tj (" + run + ") Tj ET");
  EXPECT_EQ(Exercise(fixture), static_cast<int>(pdfium_text_limits::kMaxTextChars));
}

TEST(HostileTextTest, FormFanOutGivesTheTextOfTheFormsParsed) {
  // 10,000 forms, each showing one letter a little to the right and down
  // and drawing the next form twice: the page's parse stops at its limit of
  // form drawings, and the text page holds the letters of the forms parsed.
  std::vector<std::string> forms;
  for (int i = 0; i < 10000; ++i) {
    const bool last = i + 1 == 10000;
    const std::string data = "BT /F1 1 Tf 1 0 0 1 0.01 -0.01 cm (a) Tj ET" + std::string(last ? "" : " /X Do /X Do");
    forms.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 600 800] /Resources << /XObject << /X " +
                    std::to_string(5 + i) + " 0 R >> >> /Length " + std::to_string(data.size()) + " >>\nstream\n" +
                    data + "\nendstream");
  }
  ContentFixture fixture(
      "BT /F1 12 Tf 10 700 Td (b) Tj ET 1 0 0 1 100 600 cm /X Do",
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X 4 0 R >> >>", forms);
  ASSERT_NE(fixture.page, nullptr);
  EXPECT_TRUE(fixture.page->ParseStoppedEarly());
  // One letter per form drawing, b, and a few breaks the text page makes.
  const int limit = static_cast<int>(pdfium_page_limits::kMaxPageFormDraws);
  const int count = Exercise(fixture);
  EXPECT_GE(count, limit + 1);
  EXPECT_LE(count, limit + 16);
}

struct HostileCase {
  const char* name;
  const char* content;
  int maxChars;  // the most characters the page may have
};

class HostileStateTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStateTest, GivesABoundedTextPage) {
  ContentFixture fixture(GetParam().content);
  int count = Exercise(fixture);
  EXPECT_GE(count, 0);
  EXPECT_LE(count, GetParam().maxChars);
}

INSTANTIATE_TEST_SUITE_P(
    States, HostileStateTest,
    ::testing::Values(HostileCase{"zero_font_size", "BT /F1 0 Tf 10 700 Td (hello world) Tj ET", 11},
                      HostileCase{"negative_font_size", "BT /F1 -12 Tf 10 700 Td (hello world) Tj ET", 11},
                      HostileCase{"huge_character_spacing", "BT /F1 12 Tf 1e30 Tc 10 700 Td (abcdef) Tj ET", 11},
                      HostileCase{"infinite_spacing", "BT /F1 12 Tf 1e38 Tc 1e38 Tw (a b c d) Tj ET", 14},
                      HostileCase{"huge_matrix", "BT /F1 12 Tf 1e20 0 0 1e20 1e30 1e30 Tm (abc) Tj ET", 5},
                      HostileCase{"singular_matrix", "BT /F1 12 Tf 0 0 0 0 100 100 Tm (abc) Tj ET", 5},
                      HostileCase{"huge_scale", "BT /F1 12 Tf 1e30 Tz (abc) Tj 1e-30 Tz (def) Tj ET", 10},
                      HostileCase{"no_font", "BT 10 700 Td (abc) Tj ET", 3},
                      HostileCase{"huge_kerning", "BT /F1 12 Tf [(a) -1e30 (b) 1e30 (c)] TJ ET", 9}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(HostileTextTest, DamagedCorpusFilesGiveTextPages) {
  vantrel::testing::ForEachCorpusMutant(16, 4, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    texttest::OpenedDocument opened = texttest::OpenBytes(m.bytes, file.rfind("enc-", 0) == 0 ? "user" : "");
    if (!opened.document || opened.document->GetPageCount() == 0) return;
    std::unique_ptr<CPdfiumPage> page = texttest::ParsePage(opened.document, 0);
    CPdfiumTextPage text(page.get(), PdfiumTextDirection::kLeftToRight);
    int count = text.CountChars();
    EXPECT_LE(count, static_cast<int>(pdfium_text_limits::kMaxTextChars));
    EXPECT_EQ(text.GetPageText().GetLength(), static_cast<size_t>(count));
    text.CountRects(0, -1);
    CPdfiumTextFind find(&text);
    if (find.FindFirst(CPdfiumWideString(L"the"), 0, 0)) {
      EXPECT_FALSE(find.GetMatchRects().empty());
    }
    CPdfiumLinkExtractor links;
    links.ExtractLinks(&text);
  });
}

}  // namespace

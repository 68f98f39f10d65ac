#include "platform/pdf/text/pdfium_link_extractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/platform/pdf/text/drawn_chars.h"

namespace {

using texttest::DrawnLine;

struct LinkCase {
  const char* name;
  const wchar_t* text;
  std::vector<std::wstring> urls;
  std::vector<std::wstring> texts;  // the characters each link covers
};

class LinkExtractorTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkExtractorTest, FindsLinks) {
  const LinkCase& c = GetParam();
  DrawnLine line(0, 0, 10);
  line.Text(c.text);
  CPdfiumTextPage page(line.Take(), PdfiumTextDirection::kLeftToRight);
  CPdfiumLinkExtractor links;
  links.ExtractLinks(&page);
  std::vector<std::wstring> urls;
  std::vector<std::wstring> texts;
  for (int i = 0; i < links.CountLinks(); ++i) {
    urls.push_back(links.GetURL(i).ToStdWString());
    int start = -1;
    int count = -1;
    ASSERT_TRUE(links.GetTextRange(i, &start, &count));
    texts.push_back(page.GetPageText(start, count).ToStdWString());
  }
  EXPECT_EQ(urls, c.urls);
  EXPECT_EQ(texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LinkExtractorTest,
    ::testing::Values(
        LinkCase{"https", L"Visit https://example.org/docs for more.", {L"https://example.org/docs"},
                 {L"https://example.org/docs"}},
        LinkCase{"http_and_ftp", L"http://a.example.com/x?y=1, ftp://files.example.com/a.txt;",
                 {L"http://a.example.com/x?y=1", L"ftp://files.example.com/a.txt"},
                 {L"http://a.example.com/x?y=1", L"ftp://files.example.com/a.txt"}},
        LinkCase{"www_in_brackets", L"(see www.reportlab.com).", {L"http://www.reportlab.com"},
                 {L"www.reportlab.com"}},
        LinkCase{"scheme_case_kept", L"HTTPS://Example.COM/A", {L"HTTPS://Example.COM/A"}, {L"HTTPS://Example.COM/A"}},
        LinkCase{"balanced_parenthesis", L"<http://en.example.org/wiki/Foo_(bar)>)",
                 {L"http://en.example.org/wiki/Foo_(bar)"}, {L"http://en.example.org/wiki/Foo_(bar)"}},
        LinkCase{"scheme_inside_token", L"url:http://x.example.net", {L"http://x.example.net"},
                 {L"http://x.example.net"}},
        LinkCase{"email", L"Mail: contact@example.org", {L"mailto:contact@example.org"}, {L"contact@example.org"}},
        LinkCase{"email_with_mailto", L"mailto:first.last+tag@mail.example.co.uk.",
                 {L"mailto:first.last+tag@mail.example.co.uk"}, {L"mailto:first.last+tag@mail.example.co.uk"}},
        LinkCase{"email_in_brackets", L"<jo_e@ex-ample.com>", {L"mailto:jo_e@ex-ample.com"}, {L"jo_e@ex-ample.com"}},
        LinkCase{"not_links",
                 L"user@localhost a@b.c x@-bad.com .@x.org www.foo http:// http://-x @ www. a..b@c.org",
                 {}, {}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(LinkExtractorRectsTest, LinkRectanglesCoverItsCharacters) {
  DrawnLine line(100, 700, 10);
  line.Text(L"see www.example.com").NewLine(100, 12).Text(L"and a@b.org");
  CPdfiumTextPage page(line.Take(), PdfiumTextDirection::kLeftToRight);
  CPdfiumLinkExtractor links;
  links.ExtractLinks(&page);
  ASSERT_EQ(links.CountLinks(), 2);
  ASSERT_EQ(links.CountRects(0), 1);
  EXPECT_EQ(links.GetRect(0, 0), CPdfiumRect::FromLRBT(120, 195, 698, 708));
  ASSERT_EQ(links.CountRects(1), 1);
  EXPECT_EQ(links.GetRect(1, 0), CPdfiumRect::FromLRBT(120, 155, 686, 696));
  EXPECT_EQ(links.GetRect(1, 1), CPdfiumRect());
  EXPECT_EQ(links.CountRects(2), 0);
  EXPECT_EQ(links.GetURL(-1), L"");
  int start = 7;
  EXPECT_FALSE(links.GetTextRange(2, &start, &start));
  EXPECT_EQ(start, 7);

  links.ExtractLinks(nullptr);
  EXPECT_EQ(links.CountLinks(), 0);
}

}  // namespace

// Escaping page text and link targets into RTF, the run formatter, the
// integer texts and the marks of table numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/web/rtf/rtf_test_util.h"
#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_run_format.h"
#include "writers/web/rtf/rtf_tables.h"

namespace {

// The output starts out as "stale", so a row passes only if EscapeRtfText replaces what the string
// held. The empty row shows that empty input clears it too.
std::string Escaped(const std::wstring& text) {
  std::string out = "stale";
  EscapeRtfText(text, &out);
  return out;
}

TEST(RtfEscape, TextBecomesAsciiWithSignedUnicodeEscapes) {
  struct Case {
    std::wstring text;
    std::string rtf;
  };
  const std::vector<Case> cases = {
      {L"a{b}\\c", "a\\{b\\}\\\\c"},
      {L"\u4E2D", "\\u20013?"},
      {L"\uAC00", "\\u-21504?"},
      {L"\U0001F600", "\\u-10179?\\u-8704?"},
      {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\\u-10179?\\u-8704?"},
      {L"a\u00A0b", "a b"},
      {L"\u2022", "\\u8226?"},
      {L"\uFF08x\uFF09", "\\uc1\\u-248?x\\uc1\\u-247?"},
      {L"\u00E9", "\\u233?"},
      {L"tab\tline\n", "tab\tline\n"},
      {std::wstring{L'a', wchar_t(0xD800), L'b', wchar_t(0xDC00)}, "ab"},
      {std::wstring{wchar_t(0x110000)}, "\\u-3?"},
      {L"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Escaped(c.text), c.rtf) << c.rtf;
}

TEST(RtfEscape, FieldTargetsStayInsideTheirQuotesAndGroup) {
  // Two layers of escaping add up here. The field needs a backslash before a quote or a backslash,
  // and RTF then doubles the backslashes, so one backslash ends as four and a quote gets two in
  // front. Braces matter to RTF alone and get one.
  EXPECT_EQ(EscapeRtfFieldArgument(L"http://a.b/c?d=e"), "http://a.b/c?d=e");
  EXPECT_EQ(EscapeRtfFieldArgument(L"a\\b"), "a\\\\\\\\b");
  EXPECT_EQ(EscapeRtfFieldArgument(L"x\"}{"), "x\\\\\"\\}\\{");
  EXPECT_EQ(EscapeRtfFieldArgument(L"\u00FC"), "\\u252?");

  // A hostile target in every link kind: the run stays one balanced group
  // and the target one quoted argument.
  for (int32_t kind : {kRtfLinkUri, kRtfLinkFile, kRtfLinkMail}) {
    CRtfRunFormat format;
    format.linkKind = kind;
    // The target holds what could end its surroundings early: a quote for the argument, braces for
    // the groups, and a last backslash that could escape the closing quote.
    format.linkTarget = L"\"}} {\\rtf1 \\par x\\";
    std::string run;
    FormatRtfRun(&run, format, "text");
    run = rtf_test::Resolved(run);
    EXPECT_TRUE(rtf_test::BracesBalance(run)) << run;
    const size_t open = run.find("HYPERLINK \"");
    ASSERT_NE(open, std::string::npos) << run;
    // A mail field has a space between its closing quote and the braces, the other kinds have
    // none, so both endings are looked for. The one not found is npos, the largest size_t, so
    // std::min below picks the other.
    const size_t close = run.find("\"}}{\\fldrslt", open);
    const size_t closeMail = run.find("\" }}{\\fldrslt", open);
    ASSERT_TRUE(close != std::string::npos || closeMail != std::string::npos) << run;
    // 11 is the length of HYPERLINK, a space and the opening quote.
    std::string argument = run.substr(open + 11, std::min(close, closeMail) - open - 11);
    // Every quote inside the argument is escaped for the field.
    for (size_t at = argument.find('"'); at != std::string::npos; at = argument.find('"', at + 1))
      EXPECT_EQ(argument.substr(at - 2, 2), "\\\\") << argument;
  }
}

TEST(RtfRunFormat, RunsCarryTheirFormatAndLinks) {
  CRtfRunFormat bold;
  bold.bold = 1;
  bold.fontIndex = 2;
  bold.fontHalfPoints = 24;
  bold.colorIndex = 1;
  std::string run;
  FormatRtfRun(&run, bold, "text");
  run = rtf_test::Resolved(run);
  EXPECT_EQ(run, "{\\f2\\fs24\\cf1\\b\\i0\\ul0\\strike0 text}");

  CRtfRunFormat styled;
  styled.fontHalfPoints = 22;
  styled.charScale = 90;
  styled.backgroundIndex = 3;
  styled.italic = 1;
  styled.shading = 1;
  styled.underline = 2;
  styled.strike = 2;
  styled.borderMode = 3;
  // The string still holds the bold run; comparing the whole text shows that FormatRtfRun replaces
  // it.
  FormatRtfRun(&run, styled, "x");
  run = rtf_test::Resolved(run);
  EXPECT_EQ(run,
            "{\\chbrdr\\brdrs\\brdrw10 \\loch\\af0\\hich\\af0\\dbch\\f0\\fs22\\charscalex90\\cf0\\chcbpat3\\b0\\i"
            "\\chshdng1500\\uldb\\strike1 x}");
  // Numbers that stand for no known style turn the property off instead of reaching the text.
  styled.underline = -1;
  styled.strike = 7;
  FormatRtfRun(&run, styled, "x");
  run = rtf_test::Resolved(run);
  EXPECT_NE(run.find("\\ul0\\strike0 x"), std::string::npos);

  CRtfRunFormat page;
  page.linkKind = kRtfLinkPage;
  page.linkTarget = L"6";
  FormatRtfRun(&run, page, "see");
  run = rtf_test::Resolved(run);
  EXPECT_EQ(run.find("field"), std::string::npos) << "a page link writes no field";

  CRtfRunFormat mail;
  mail.linkKind = kRtfLinkMail;
  mail.linkTarget = L"a@b.c";
  FormatRtfRun(&run, mail, "mail");
  run = rtf_test::Resolved(run);
  // With a start position of 0, rfind can match at the very beginning only, which makes this a
  // prefix test.
  EXPECT_EQ(run.rfind("{\\field{\\*\\fldinst {\\hich\\af0\\dbch\\af17\\loch\\f0 HYPERLINK \"mailto:a@b.c\" }}{\\fldrslt {",
                      0),
            0u);
  // The three braces close the run, the \fldrslt group and the field, in that order.
  EXPECT_EQ(run.substr(run.size() - 8), " mail}}}");

  CRtfRunFormat uri;
  uri.linkKind = kRtfLinkUri;
  uri.linkTarget = L"http://x.y/";
  FormatRtfRun(&run, uri, "web");
  run = rtf_test::Resolved(run);
  EXPECT_NE(run.find("HYPERLINK \"http://x.y/\"}}{\\fldrslt {\\cs15\\ul\\cf2 \\hich\\af0\\dbch\\af17\\loch\\f0"),
            std::string::npos);
  EXPECT_EQ(RtfLinkKindOf(1), kRtfLinkUri);
  EXPECT_EQ(RtfLinkKindOf(2), kRtfLinkFile);
  EXPECT_EQ(RtfLinkKindOf(3), kRtfLinkMail);
  EXPECT_EQ(RtfLinkKindOf(4), kRtfLinkPage);
  // A number that is no link kind gives a plain run's kind.
  EXPECT_EQ(RtfLinkKindOf(9), kRtfLinkNone);
}

TEST(RtfEscape, IntegerTexts) {
  // Room for the longest 64-bit text: 64 binary digits, a sign and the closing null.
  char narrow[66];
  wchar_t wide[66];
  EXPECT_STREQ(IntToText(int32_t{-255}, narrow, 10), "-255");
  EXPECT_STREQ(IntToText(int32_t{255}, narrow, 16), "ff");
  EXPECT_STREQ(IntToText(int32_t{0}, narrow, 10), "0");
  // Base 10 writes a sign, base 16 the two's complement bits, so the digits depend on the
  // argument's width: eight for int32_t, sixteen for int64_t.
  EXPECT_STREQ(IntToText(int32_t{-1}, narrow, 16), "ffffffff");
  EXPECT_STREQ(IntToText(int64_t{-1}, narrow, 16), "ffffffffffffffff");
  // The magnitude of INT64_MIN does not fit an int64_t, so a plain negation would overflow.
  EXPECT_STREQ(IntToText(int64_t{INT64_MIN}, narrow, 10), "-9223372036854775808");
  EXPECT_STREQ(IntToText(int32_t{35}, narrow, 36), "z");
  EXPECT_STREQ(IntToText(int32_t{5}, narrow, 2), "101");
  EXPECT_STREQ(IntToText(int32_t{-255}, wide, 10), L"-255");
  EXPECT_STREQ(IntToText(int64_t{255}, wide, 16), L"ff");
  EXPECT_EQ(RtfIntToString(12240), "12240");
}

}  // namespace

// Table numbers go into a page's text as marks and come out through the
// document's maps; what is not a whole mark goes through as it is.
TEST(RtfTableNumbers, MarksBecomeTheNumbersTheirMapsGive) {
  auto marked = [](char kind, uint16_t number) {
    std::string out;
    if (kind == 'f') AppendRtfFontNumber(number, &out);
    else AppendRtfColorNumber(number, &out);
    return out;
  };
  // A map is indexed by the marked number: font 2 gives 7 and colour 1 gives 65534. Number 3 is
  // past the end of the fonts and gives 0, while a null map leaves the number as it is.
  const std::vector<uint16_t> fonts{5, 6, 7};
  const std::vector<uint16_t> colors{0, 65534};
  struct Case {
    // Some texts below are split after "\xFF" because a hexadecimal escape takes in all the hex
    // digits that follow, and "f12" would become part of it.
    std::string text;
    const std::vector<uint16_t>* fonts;
    const std::vector<uint16_t>* colors;
    std::string resolved;
  } cases[] = {
      {"\\f" + marked('f', 2) + "\\cf" + marked('c', 1) + " x", &fonts, &colors, "\\f7\\cf65534 x"},
      {"\\f" + marked('f', 65535) + "\\cf" + marked('c', 0), nullptr, nullptr, "\\f65535\\cf0"},
      {"\\f" + marked('f', 3), &fonts, nullptr, "\\f0"},
      {"\\cf" + marked('c', 4660), &fonts, nullptr, "\\cf4660"},
      {"plain", &fonts, &colors, "plain"},
      {"a\xFFx", &fonts, &colors, "a\xFFx"},
      {"\xFF" "f12", &fonts, &colors, "\xFF" "f12"},
      {"\xFF" "f12g4" + marked('f', 0), &fonts, &colors, "\xFF" "f12g45"},
  };
  for (const Case& c : cases) {
    // The "<" must survive: unlike EscapeRtfText, the resolver appends to its output.
    std::string out = "<";
    ResolveRtfTableNumbers(c.text, c.fonts, c.colors, &out);
    EXPECT_EQ(out, "<" + c.resolved) << c.resolved;
  }
}

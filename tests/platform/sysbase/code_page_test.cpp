#include "platform/sysbase/code_page.h"

#include <gtest/gtest.h>

namespace {

struct CodePageCase {
  uint32_t codePage;
  std::string bytes;
  std::wstring text;
};

TEST(CodePage, DecodesAndEncodesEachSupportedPage) {
  const CodePageCase cases[] = {
      {932, "\x93\xfa\x96\x7b", L"\u65E5\u672C"},         // Shift-JIS: 日本
      {936, "\xd6\xd0\xce\xc4", L"\u4E2D\u6587"},         // GBK: 中文
      {949, "\xc7\xd1\xb1\xdb", L"\uD55C\uAE00"},         // Korean: 한글
      {950, "\xa4\xa4\xa4\xe5", L"\u4E2D\u6587"},         // Big5: 中文
      {874, "\xa1", L"\u0E01"},                           // Thai ko kai
      {1251, "\xcf\xf0\xe8", L"\u041F\u0440\u0438"},      // Cyrillic
      {1252, "caf\xe9 \x80", L"caf\u00E9 \u20AC"},        // Latin-1 with euro
      {1250, "\x8a", L"\u0160"},
      {1253, "\xe1", L"\u03B1"},
      {1254, "\xf0", L"\u011F"},
      {1255, "\xe0", L"\u05D0"},
      {1256, "\xc7", L"\u0627"},
      {1257, "\xe0", L"\u0105"},
      {1258, "a", L"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_TRUE(sysbase::IsSupportedCodePage(c.codePage));
    std::wstring text;
    ASSERT_TRUE(sysbase::CodePageToUtf32(c.codePage, c.bytes.data(), c.bytes.size(), &text));
    EXPECT_EQ(text, c.text);
    std::string bytes;
    ASSERT_TRUE(sysbase::Utf32ToCodePage(c.codePage, c.text.data(), c.text.size(), &bytes));
    EXPECT_EQ(bytes, c.bytes);
  }
}

TEST(CodePage, RefusesWhatThePageCannotMap) {
  std::wstring text = L"previous";
  EXPECT_FALSE(sysbase::CodePageToUtf32(437, "a", 1, &text));  // not a supported page
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(sysbase::CodePageToUtf32(932, "\x81", 1, &text));  // truncated lead byte
  EXPECT_TRUE(text.empty());
  std::string bytes = "previous";
  const std::wstring hangul = L"\uD55C";
  EXPECT_FALSE(sysbase::Utf32ToCodePage(1252, hangul.data(), hangul.size(), &bytes));
  EXPECT_TRUE(bytes.empty());
  const std::wstring surrogate(1, static_cast<wchar_t>(0xD800));
  EXPECT_FALSE(sysbase::Utf32ToCodePage(936, surrogate.data(), 1, &bytes));
  EXPECT_TRUE(sysbase::CodePageToUtf32(936, nullptr, 0, &text));
  EXPECT_TRUE(text.empty());
}

TEST(CodePage, AsciiPrefixStopsAtFirstNonAscii) {
  EXPECT_EQ(sysbase::AsciiPrefix(L"Arial", 5), "Arial");
  EXPECT_EQ(sysbase::AsciiPrefix(L"MS \u30B4\u30B7\u30C3\u30AF", 7), "MS ");
  EXPECT_EQ(sysbase::AsciiPrefix(L"\u00E9t\u00E9", 3), "");
  EXPECT_EQ(sysbase::AsciiPrefix(nullptr, 3), "");
}

}  // namespace

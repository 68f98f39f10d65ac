#include "api/utf8_conversion.h"

#include <gtest/gtest.h>

#include "api/utf8_name_converter.h"

namespace {

TEST(Utf8Conversion, WideToUtf8Cases) {
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"", ""},
      {L"abc", "\x61\x62\x63"},
      {std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xF4\x8F\xBF\xBF"},
      {L"ab" + std::wstring(1, static_cast<wchar_t>(0xD800)) + L"cd", ""},  // not "ab"
      {L"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
  };
  for (const auto& c : cases) {
    std::string out = "left over";
    WideToUtf8(c.wide.data(), c.wide.size(), &out);
    EXPECT_EQ(out, c.utf8);
  }
}

TEST(Utf8Conversion, Utf8ToWideCases) {
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"abc", L"abc"},
      {"\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
      {"ok\xE4\xB8", L""},  // truncated multi-byte sequence
      {"\xC0\x80", L""},
  };
  for (const auto& c : cases) {
    std::wstring out = L"left over";
    Utf8ToWide(c.utf8.data(), c.utf8.size(), &out);
    EXPECT_EQ(out, c.wide);
  }
}

TEST(Utf8Conversion, ExplicitLengthIsHonoured) {
  std::string out;
  WideToUtf8(L"abcdef", 3, &out);
  EXPECT_EQ(out, "abc");
  std::wstring wide;
  Utf8ToWide("ab\0cd", 5, &wide);
  EXPECT_EQ(wide, std::wstring(L"ab\0cd", 5));
}

TEST(Utf8Conversion, NameConverterUsesBothDirections) {
  CUtf8NameConverter converter;
  EXPECT_EQ(converter.MakeUtf8String(L"word/\u00E9.xml", 10), "word/\xC3\xA9.xml");
  EXPECT_EQ(converter.MakeWideString("word/\xC3\xA9.xml", 11), L"word/\u00E9.xml");
  EXPECT_EQ(converter.MakeWideString("\xFF", 1), L"");
}

}  // namespace

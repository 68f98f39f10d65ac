#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

TEST(ByteStringTest, CopiesShareUntilOneChanges) {
  CPdfiumByteString a("abc");
  CPdfiumByteString b = a;
  EXPECT_EQ(a.c_str(), b.c_str());
  b += "d";
  EXPECT_EQ(a, "abc");
  EXPECT_EQ(b, "abcd");
  EXPECT_NE(a.c_str(), b.c_str());
  b.SetAt(0, 'X');
  EXPECT_EQ(b, "Xbcd");
  EXPECT_EQ(a, "abc");
}

TEST(ByteStringTest, HoldsNulBytesAndIsAlwaysTerminated) {
  CPdfiumByteString s("a\0b", 3);
  EXPECT_EQ(s.GetLength(), 3u);
  EXPECT_EQ(s.c_str()[3], '\0');
  EXPECT_EQ(CPdfiumByteString().c_str()[0], '\0');
  EXPECT_EQ(CPdfiumByteString(static_cast<const char*>(nullptr)).GetLength(), 0u);
}

TEST(ByteStringTest, AppendOfOwnTextWorks) {
  CPdfiumByteString s("xy");
  s += s.AsView();
  s += s;
  EXPECT_EQ(s, "xyxyxyxy");
}

TEST(ByteStringTest, FindTrimDeleteAndCase) {
  CPdfiumByteString s("  Hello, World  ");
  s.Trim();
  EXPECT_EQ(s, "Hello, World");
  EXPECT_EQ(s.Find("World").value(), 7u);
  EXPECT_FALSE(s.Find("world").has_value());
  EXPECT_EQ(s.Find('o', 5).value(), 8u);
  EXPECT_EQ(s.ReverseFind('o').value(), 8u);
  EXPECT_EQ(s.Delete(5, 2), 10u);
  EXPECT_EQ(s, "HelloWorld");
  EXPECT_EQ(s.Delete(100, 1), 10u);
  EXPECT_EQ(s.Delete(8, 100), 8u);
  s.MakeLower();
  EXPECT_EQ(s, "hellowor");
  s.MakeUpper();
  EXPECT_EQ(s, "HELLOWOR");
  EXPECT_TRUE(s.EqualNoCase("hellowor"));

  CPdfiumByteString t("xxabcxx");
  t.TrimLeft("x");
  EXPECT_EQ(t, "abcxx");
  t.TrimRight("x");
  EXPECT_EQ(t, "abc");
  t.Trim("abc");
  EXPECT_TRUE(t.IsEmpty());
}

TEST(ByteStringTest, SubstrAndReplace) {
  CPdfiumByteString s("one two one");
  EXPECT_EQ(s.Substr(4, 3), "two");
  EXPECT_EQ(s.Substr(20), "");
  EXPECT_EQ(s.First(3), "one");
  EXPECT_EQ(s.Last(3), "one");
  EXPECT_EQ(s.Replace("one", "1"), 2u);
  EXPECT_EQ(s, "1 two 1");
  EXPECT_EQ(s[100], '\0');
}

TEST(ByteStringTest, FormatDecimalAndText) {
  EXPECT_EQ(CPdfiumByteString::Format("%d %s", -42, "obj"), "-42 obj");
  std::string big(1000, 'z');
  EXPECT_EQ(CPdfiumByteString::Format("%s", big.c_str()).GetLength(), 1000u);
  EXPECT_EQ(CPdfiumByteString::FormatInteger(-9000000000LL), "-9000000000");
}

TEST(WideStringTest, FormatDecimalAndWideText) {
  EXPECT_EQ(CPdfiumWideString::Format(L"%d-%s", 7, L"x\u4E2D"), L"7-x\u4E2D");
  EXPECT_EQ(CPdfiumWideString::Format(L"%05d|%-3d|%x", -42, 5, 255u), L"-0042|5  |ff");
  EXPECT_EQ(CPdfiumWideString::Format(L"%lld %zu %%", 1LL << 40, size_t{3}), L"1099511627776 3 %");
  // Conversions outside the supported set fail as a whole.
  EXPECT_TRUE(CPdfiumWideString::Format(L"%f", 1.0).IsEmpty());
  EXPECT_TRUE(CPdfiumWideString::Format(L"trailing %").IsEmpty());
}

TEST(WideStringTest, Utf8IsStrict) {
  struct Row {
    std::string utf8;
    std::wstring wide;
  };
  const Row rows[] = {
      {"abc", L"abc"},
      {"\xC3\xA9", L"\u00E9"},
      {"\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
      {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CPdfiumWideString::FromUTF8(row.utf8), row.wide.c_str()) << row.utf8;
    EXPECT_EQ(CPdfiumWideString(row.wide).ToUTF8(), row.utf8.c_str());
  }
  // Encoded surrogates, overlong forms and broken sequences give nothing.
  for (const char* bad : {"\xED\xA0\x80", "\xC0\xAF", "a\x80", "\xE2\x82"}) {
    EXPECT_TRUE(CPdfiumWideString::FromUTF8(bad).IsEmpty()) << bad;
  }
  EXPECT_TRUE(CPdfiumWideString(std::wstring(1, static_cast<wchar_t>(0xD800))).ToUTF8().IsEmpty());
  EXPECT_TRUE(CPdfiumWideString(std::wstring(1, static_cast<wchar_t>(0x110000))).ToUTF8().IsEmpty());
}

TEST(WideStringTest, CaseMappingIsUnicode) {
  CPdfiumWideString s(L"\u00C9COLE \u0394");
  s.MakeLower();
  EXPECT_EQ(s, L"\u00E9cole \u03B4");
  s.MakeUpper();
  EXPECT_EQ(s, L"\u00C9COLE \u0394");
}

TEST(WideStringTest, EditingOperations) {
  CPdfiumWideString s(L"\t a-b-c \n");
  s.Trim();
  EXPECT_EQ(s, L"a-b-c");
  EXPECT_EQ(s.Replace(L"-", L""), 2u);
  EXPECT_EQ(s, L"abc");
  s.Insert(1, L'X');
  EXPECT_EQ(s, L"aXbc");
  s.Delete(0);
  EXPECT_EQ(s, L"Xbc");
  EXPECT_EQ(s + L"!", L"Xbc!");
  EXPECT_LT(CPdfiumWideString(L"a").Compare(L"b"), 0);
}

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::literals;

#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

TEST(TextStringTest, PdfDocEncodingOnlyTextStaysOneBytePerCharacter) {
  struct Row {
    std::wstring text;
    std::string bytes;
  };
  const Row rows[] = {
      {L"abc", "abc"},
      {L"\u20AC", "\xA0"},                 // the euro sign has code A0
      {L"\u2022\u2020\uFB02\u017E", "\x80\x81\x94\x9E"},
      {L"\u02D8\u02DC", "\x18\x1F"},
      {std::wstring(L"\u0000\u0017", 2), std::string("\x00\x17", 2)},
      {L"\u00E9\u00FF\u00A1", "\xE9\xFF\xA1"},
      {L"", ""},
  };
  for (const Row& row : rows) {
    CPdfiumByteString encoded = PdfiumEncodeTextString(row.text);
    EXPECT_EQ(encoded.AsView(), std::string_view(row.bytes));
    EXPECT_EQ(PdfiumDecodeTextString(encoded.AsView()).AsView(), std::wstring_view(row.text));
  }
}

TEST(TextStringTest, OtherTextGoesToUtf16WithByteOrderMark) {
  struct Row {
    std::wstring text;
    std::string bytes;
  };
  const Row rows[] = {
      {L"\u4E2D", "\xFE\xFF\x4E\x2D"},
      {L"a\u00A0", std::string("\xFE\xFF\x00\x61\x00\xA0", 6)},  // U+00A0 has no code
      {L"\u00AD", std::string("\xFE\xFF\x00\xAD", 4)},
      {L"\u0018", std::string("\xFE\xFF\x00\x18", 4)},
      {std::wstring(1, static_cast<wchar_t>(0x1F600)), std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6)},
  };
  for (const Row& row : rows) {
    CPdfiumByteString encoded = PdfiumEncodeTextString(row.text);
    EXPECT_EQ(encoded.AsView(), std::string_view(row.bytes));
    EXPECT_EQ(PdfiumDecodeTextString(encoded.AsView()).AsView(), std::wstring_view(row.text));
  }
}

TEST(TextStringTest, DamagedInputDecodesSafely) {
  EXPECT_EQ(PdfiumDecodeTextString("\x7F\x9F\xAD"), L"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(PdfiumDecodeTextString("\xFE\xFF\xD8\x3D"), L"\uFFFD");       // a lone high surrogate
  EXPECT_EQ(PdfiumDecodeTextString("\xFE\xFF\xDE\x00\x00\x41"sv), L"\uFFFDA");
  EXPECT_EQ(PdfiumDecodeTextString(std::string("\xFE\xFF\x00\x41\x00", 5)), L"A");  // odd byte dropped
  EXPECT_EQ(PdfiumDecodeTextString("\xFE\xFF"), L"");
  // Values that are not characters are written as U+FFFD.
  std::wstring bad(1, static_cast<wchar_t>(0xD800));
  EXPECT_EQ(PdfiumEncodeTextString(bad), "\xFE\xFF\xFF\xFD");
}

TEST(TextStringTest, PasswordStyleEncodingIsAllOrNothing) {
  CPdfiumByteString out;
  EXPECT_TRUE(PdfiumEncodePdfDoc(L"abc\u20AC", &out));
  EXPECT_EQ(out, "abc\xA0");
  EXPECT_FALSE(PdfiumEncodePdfDoc(L"ab\u4E2D", &out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(TextStringTest, StringObjectsReadAndWriteText) {
  auto string = CPdfiumString::FromUnicodeText(L"\u4E2D\u6587");
  EXPECT_EQ(string->GetBytes(), "\xFE\xFF\x4E\x2D\x65\x87");
  EXPECT_EQ(string->GetUnicodeText(), L"\u4E2D\u6587");
  string->SetUnicodeText(L"plain");
  EXPECT_EQ(string->GetBytes(), "plain");
}

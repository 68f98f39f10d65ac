#include <gtest/gtest.h>

#include "platform/pdf/base/pdfium_code_page.h"

TEST(CodePageTest, DefaultIsWindows1252WithQuestionMarks) {
  EXPECT_EQ(PdfiumEncodeCodePage(L"A\u20AC\u00E9\u4E2D"), "A\x80\xE9?");
  EXPECT_EQ(PdfiumDecodeCodePage("A\x80\xE9"), L"A\u20AC\u00E9");
  // The five holes of 1252 map to the C1 controls, as Windows maps them.
  EXPECT_EQ(PdfiumCodePageToUnicode(0, 0x81), L'\u0081');
}

TEST(CodePageTest, UpperHalvesOfTheOtherCodePages) {
  struct Row {
    uint32_t codePage;
    uint8_t byte;
    wchar_t ch;
  };
  const Row rows[] = {
      {874, 0xA1, L'\u0E01'},  {1250, 0x8A, L'\u0160'}, {1251, 0xC0, L'\u0410'},
      {1251, 0x98, 0},         {1253, 0xC1, L'\u0391'}, {1254, 0xD0, L'\u011E'},
      {1255, 0xE0, L'\u05D0'}, {1256, 0xC7, L'\u0627'}, {1257, 0xC0, L'\u0104'},
      {874, 0xDB, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PdfiumCodePageToUnicode(row.codePage, row.byte), row.ch) << row.codePage;
    if (row.ch) {
      uint8_t byte = 0;
      EXPECT_TRUE(PdfiumUnicodeToCodePage(row.codePage, row.ch, &byte));
      EXPECT_EQ(byte, row.byte);
    }
  }
  EXPECT_TRUE(PdfiumIsSupportedCodePage(0));
  EXPECT_TRUE(PdfiumIsSupportedCodePage(1257));
  EXPECT_FALSE(PdfiumIsSupportedCodePage(1258));
  // An unsupported code page reads as the default one.
  EXPECT_EQ(PdfiumCodePageToUnicode(12345, 0x80), L'\u20AC');
  EXPECT_EQ(PdfiumDecodeCodePage("\xDB", 874), L"\uFFFD");
}

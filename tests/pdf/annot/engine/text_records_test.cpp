/*
 * Checks three small text parsers behind annotation text: the UTF-8 test, the style record and the
 * default appearance string. The UTF-8 and style parsing tests run from tables of cases, the
 * others call setters in sequence and read the result back. The style record keeps its properties
 * in one string that setters rewrite and parsers read, so a change to one part can disturb the
 * others. The appearance string is handled through free functions on a record that the caller must
 * release.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/text_style_record.h"
#include "platform/sysbase/utf_codec.h"

namespace {

// The flag goes in and comes out: true means that nothing but ASCII has been seen so far.
struct Utf8Case {
  std::string bytes;
  bool flagBefore;
  bool result;
  bool flagAfter;
};

class IsValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(IsValidUtf8Test, AnswersAndReportsAscii) {
  const Utf8Case& c = GetParam();
  bool flag = c.flagBefore;
  EXPECT_EQ(sysbase::IsValidUtf8(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), &flag), c.result);
  EXPECT_EQ(flag, c.flagAfter);
}

// A valid text answers true only if the flag ends up false, so plain "abc" answers false and
// leaves it true. A byte above 0x7F clears the flag even when the text is malformed, as the lone
// 0xC3 shows. Empty text leaves the flag as it was, and the answer is its opposite.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidUtf8Test,
    ::testing::Values(Utf8Case{"abc", true, false, true}, Utf8Case{"\xC3\xA9", true, true, false},
                      Utf8Case{"\x80", true, false, false}, Utf8Case{"\xC3", true, false, false},
                      Utf8Case{"", true, false, true}, Utf8Case{"", false, true, false},
                      // Malformed forms that a loose test would pass: a
                      // surrogate, an overlong slash, a value above
                      // U+10FFFF and a five-byte form.
                      Utf8Case{"\xED\xA0\x80", true, false, false}, Utf8Case{"\xC0\xAF", true, false, false},
                      Utf8Case{"\xF4\x90\x80\x80", true, false, false},
                      Utf8Case{"\xF8\x88\x80\x80\x80", true, false, false},
                      Utf8Case{"x\xF0\x9F\x98\x80y", true, true, false}));

// The expected values of one style text. Alignment is 0 for left, 1 for center and 2 for right,
// and the colour is ARGB with full alpha.
struct StyleCase {
  const wchar_t* text;
  const wchar_t* name;
  float size;
  uint32_t color;
  int align;
  bool bold;
  bool italic;
};

class TextStyleParse : public ::testing::TestWithParam<StyleCase> {};

TEST_P(TextStyleParse, ReadsEveryProperty) {
  const StyleCase& c = GetParam();
  CTextStyleRecord record;
  record.SetTextStyleString(c.text);
  EXPECT_EQ(record.ParseStyleFontName().ToStdWString(), c.name);
  EXPECT_FLOAT_EQ(record.ParseStyleFontSize(), c.size);
  EXPECT_EQ(record.ParseStyleColor(), c.color);
  EXPECT_EQ(record.ParseStyleAlign(), c.align);
  EXPECT_EQ(record.IsStyleBold(), c.bold);
  EXPECT_EQ(record.IsStyleItalic(), c.italic);
}

// Absent parts read as an empty name, size 0, opaque black and left. A font part without a size
// yields no name either, as "font: Helvetica" shows. Of a list of fonts only the first is taken,
// and a colour with a wrong hex digit falls back to black.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextStyleParse,
    ::testing::Values(
        StyleCase{L"font: 'Times New Roman' 12pt;color:#00FF00;text-align:right", L"Times New Roman", 12,
                  0xFF00FF00, 2, false, false},
        StyleCase{L"font: bold italic Helvetica,sans-serif 9.5pt;", L"Helvetica", 9.5f, 0xFF000000, 0, true, true},
        StyleCase{L"font: Helvetica", L"", 0, 0xFF000000, 0, false, false},
        StyleCase{L"color:#0a0B0c", L"", 0, 0xFF0A0B0C, 0, false, false},
        StyleCase{L"color:#zz0000", L"", 0, 0xFF000000, 0, false, false},
        // Any "right" in a text with an alignment reads as right-aligned.
        StyleCase{L"font: Brightline 10pt;text-align:left", L"Brightline", 10, 0xFF000000, 2, false, false}));

TEST(TextStyleRecord, ComposesTheWholeText) {
  CTextStyleRecord record;
  record.ComposeStyleString(L"Helvetica", true, false, 0xFFFF0000, 1, 12);
  EXPECT_EQ(record.GetTextStyleString().ToStdWString(), L"font: bold Helvetica 12pt;color:#FF0000;text-align:center");
  CTextStyleRecord empty;
  empty.SetStyleFontSize(14);
  // Setting one property writes all three parts, the others with their defaults. The two blanks
  // stand around the missing font name.
  EXPECT_EQ(empty.GetTextStyleString().ToStdWString(), L"font:  14pt;color:#000000;text-align:left");
}

TEST(TextStyleRecord, FontNamesAreEscapedAndComeBack) {
  CTextStyleRecord record;
  record.SetStyleFontName(L"Times New Roman");
  // A blank is stored as #20, its hex code, and parsing turns it back.
  EXPECT_NE(record.GetTextStyleString().ToStdWString().find(L"Times#20New#20Roman"), std::wstring::npos);
  EXPECT_EQ(record.ParseStyleFontName().ToStdWString(), L"Times New Roman");
  record.SetStyleFontName(L"Mincho\u00E9");
  EXPECT_EQ(record.ParseStyleFontName().ToStdWString(), L"Mincho\u00E9");
}

TEST(TextStyleRecord, UnknownAlignmentDropsThePart) {
  CTextStyleRecord record;
  record.SetTextStyleString(L"font: Helvetica 12pt;color:#000000;text-align:center");
  // Only 0 to 2 are known. With 7 the earlier center is removed and not kept, so reading falls
  // back to 0.
  record.SetStyleAlign(7);
  EXPECT_FALSE(record.HasStyleAlign());
  EXPECT_EQ(record.ParseStyleAlign(), 0);
}

TEST(DAString, SettersKeepTheOtherParts) {
  CDAString* da = NewDAString("/Helv 12 Tf 1 0 0 rg");
  ASSERT_NE(da, nullptr);
  SetDAFontSize(da, 9);
  // The name comes without the slash it has in the string, and the colour "1 0 0 rg" reads as
  // opaque red.
  EXPECT_EQ(GetDAFontName(da), "Helv");
  EXPECT_FLOAT_EQ(GetDAFontSize(da), 9);
  EXPECT_EQ(GetDAFillColor(da), 0xFFFF0000u);
  SetDAFontName(da, "Cour");
  EXPECT_FLOAT_EQ(GetDAFontSize(da), 9);
  // Stroke and fill colours are separate entries, so this adds one where the string had none.
  SetDAStrokeColor(da, 0xFF0000FF);
  EXPECT_TRUE(HasDAStrokeColor(da));
  EXPECT_EQ(GetDAStrokeColor(da), 0xFF0000FFu);
  FreeDAString(da);
}

TEST(DAString, RecordWithoutPlatformObjectGivesNeutralValues) {
  CDAString record;
  float m[6] = {};
  // The neutral matrix is the identity, 1 0 0 1 0 0. The array starts as zeros, so the ones must
  // have been written by the call.
  GetDATextMatrix(&record, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(m[3], 1.0f);
  EXPECT_EQ(m[4], 0.0f);
  EXPECT_FALSE(HasDAFont(&record));
  // With no platform object there is nowhere to store a size: the setter does nothing and the
  // getter still gives 0.
  SetDAFontSize(&record, 3);
  EXPECT_FLOAT_EQ(GetDAFontSize(&record), 0);
  FreeDAString(nullptr);
}

}  // namespace

#include "platform/pdf/font/pdfium_to_unicode_map.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/platform/pdf/font/font_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

CPdfiumToUnicodeMap Parse(std::string_view program) {
  return CPdfiumToUnicodeMap({reinterpret_cast<const uint8_t*>(program.data()), program.size()});
}

std::string Utf8(const std::u32string& text) { return fonttest::ToUtf8(text); }

TEST(ToUnicodeMapTest, CharsRangesAndArrays) {
  auto map = Parse(R"(/CIDInit /ProcSet findresource begin
12 dict begin
begincmap
1 begincodespacerange <0000> <ffff> endcodespacerange
3 beginbfchar
<0003> <0041>
<0004> <00660066>
<0005> <D835DC00>
endbfchar
3 beginbfrange
<0010> <0015> <0061>
<0020> <0022> [<0058> <00590059> <D83DDE00>]
<0030> <0031> <D835DC1E>
endbfrange
endcmap
)");
  EXPECT_EQ(Utf8(map.Lookup(3)), "A");
  EXPECT_EQ(Utf8(map.Lookup(4)), "ff");                // several characters
  EXPECT_EQ(map.Lookup(5), U"\U0001D400");             // surrogate pair
  EXPECT_EQ(Utf8(map.Lookup(0x10)), "a");
  EXPECT_EQ(Utf8(map.Lookup(0x15)), "f");
  EXPECT_TRUE(map.Lookup(0x16).empty());
  EXPECT_EQ(Utf8(map.Lookup(0x20)), "X");              // array form
  EXPECT_EQ(Utf8(map.Lookup(0x21)), "YY");
  EXPECT_EQ(map.Lookup(0x22), U"\U0001F600");
  EXPECT_EQ(map.Lookup(0x31), U"\U0001D41F");          // range over a surrogate pair counts up
  EXPECT_TRUE(map.Lookup(2).empty());
  EXPECT_FALSE(map.IsEmpty());

  EXPECT_EQ(map.ReverseLookup(U'A'), 3u);
  EXPECT_EQ(map.ReverseLookup(U'c'), 0x12u);
  EXPECT_EQ(map.ReverseLookup(U'\U0001F600'), 0x22u);
  EXPECT_EQ(map.ReverseLookup(U'\U0001D41F'), 0x31u);
  EXPECT_FALSE(map.ReverseLookup(U'Y').has_value());   // only inside "YY"
  EXPECT_FALSE(map.ReverseLookup(U'z').has_value());
}

TEST(ToUnicodeMapTest, LaterDefinitionsWinAndOddTargetsAreRead) {
  auto map = Parse(
      "2 beginbfrange <00> <ff> <0020> <01> <01> <0041> endbfrange\n"
      "3 beginbfchar <02> <42> <03> <D800> <04> /Euro endbfchar\n"
      "1 beginbfrange <10> <12> [<0058>] endbfrange\n");
  EXPECT_EQ(Utf8(map.Lookup(0)), " ");
  EXPECT_EQ(Utf8(map.Lookup(1)), "A");       // the later mapping of code 1
  EXPECT_EQ(Utf8(map.Lookup(5)), "%");        // the first range still counts from its own start
  EXPECT_EQ(Utf8(map.Lookup(2)), "B");       // a one-byte target
  EXPECT_EQ(map.Lookup(3), U"\uFFFD");       // a lone surrogate
  EXPECT_EQ(Utf8(map.Lookup(4)), "€");       // a glyph name target
  EXPECT_EQ(Utf8(map.Lookup(0x10)), "X");
  EXPECT_EQ(Utf8(map.Lookup(0x11)), "1");    // short array: the range below it shows through
}

TEST(ToUnicodeMapTest, HostileRangesAreCapped) {
  // 2^32 codes in one range, and a count that no block really holds.
  auto map = Parse(
      "4294967295 beginbfrange\n<00000000> <ffffffff> <0041>\n"
      "<00020000> <fffffff0> [<0042> <0043>]\nendbfrange\n");
  EXPECT_EQ(map.GetRangeCount(), 3u);
  EXPECT_EQ(Utf8(map.Lookup(5)), "F");
  EXPECT_FALSE(map.Lookup(0xffff).empty());
  EXPECT_TRUE(map.Lookup(0x10000).empty());
  EXPECT_TRUE(map.Lookup(0xfffffff0).empty());
  EXPECT_EQ(Utf8(map.Lookup(0x20001)), "C");
  EXPECT_TRUE(map.Lookup(0x20002).empty());
  // A range whose characters would pass U+10FFFF stops giving text there.
  auto high = Parse("1 beginbfrange <0000> <ffff> <DBFFDFF0> endbfrange");
  EXPECT_EQ(high.Lookup(0xF), U"\U0010FFFF");
  EXPECT_TRUE(high.Lookup(0x10).empty());
}

TEST(ToUnicodeMapTest, DamagedProgramsKeepWhatWasRead) {
  auto map = Parse("2 beginbfchar <01> <0041> <02> <00");
  EXPECT_EQ(Utf8(map.Lookup(1)), "A");
  EXPECT_TRUE(Parse("").IsEmpty());
  EXPECT_TRUE(Parse("beginbfrange <01> [ <0041>").IsEmpty());
  // Entries out of step are skipped, and reading goes on after them.
  auto skipped = Parse("3 beginbfchar <01> 7 <02> <0042> <03> <0043> endbfchar");
  EXPECT_TRUE(skipped.Lookup(1).empty());
  EXPECT_EQ(Utf8(skipped.Lookup(2)), "B");
  EXPECT_EQ(Utf8(skipped.Lookup(3)), "C");
}

// Some producers write a ligature's letters with the two bytes of each
// UTF-16 unit swapped; such a target of a single code reads as the letters,
// and every other target is kept as written.
TEST(ToUnicodeMapTest, ByteSwappedLigatureLettersAreRead) {
  struct Case {
    const char* target;
    std::u32string expected;
  };
  const Case cases[] = {
      {"<66006900>", U"fi"},
      {"<66006C00>", U"fl"},
      {"<660066006900>", U"ffi"},
      {"<660066006C00>", U"ffl"},
      {"<53005400>", U"ST"},
      {"<4E004E8C>", U"\u4E00\u4E8C"},  // a real CJK pair
      {"<6600>", U"\u6600"},               // one unit is a CJK character
      {"<4E00>", U"\u4E00"},
      {"<66000069>", U"\u6600i"},          // a unit of another form
      {"<66004E8C>", U"\u6600\u4E8C"},
      {"<66003000>", U"\u6600\u3000"},    // 0x30 is a digit, not a letter
      {"<D83DDE00>", U"\U0001F600"},        // a surrogate pair ending in 00
  };
  for (const Case& c : cases) {
    std::string program = std::string("1 beginbfchar <01> ") + c.target + " endbfchar\n" +
                          "1 beginbfrange <02> <03> [" + c.target + " <0041>] endbfrange\n";
    auto map = Parse(program);
    EXPECT_EQ(map.Lookup(1), c.expected) << c.target;
    EXPECT_EQ(map.Lookup(2), c.expected) << c.target << " in an array";
  }
  // A range of several codes counts its last unit up and is kept as written.
  auto range = Parse("1 beginbfrange <01> <02> <66006900> endbfrange\n");
  EXPECT_EQ(range.Lookup(1), U"\u6600\u6900");
  EXPECT_EQ(range.Lookup(2), U"\u6600\u6901");
}

// The ToUnicode maps of lo-cjk.pdf give exactly the characters pdftotext
// prints for the page.
TEST(ToUnicodeMapCorpusTest, LibreOfficeCjkFontsMatchPdftotext) {
  std::string pdf = vantrel::testing::CorpusPath("lo-cjk.pdf");
  std::set<char32_t> mapped;
  // Objects 9 and 14 are the file's two fonts (pdffonts lists them).
  for (const char* font : {"9", "14"}) {
    auto dict = vantrel::testing::RunTool({"qpdf", "--show-object=" + std::string(font), pdf});
    ASSERT_EQ(dict.exitCode, 0);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(dict.output, match, std::regex("/ToUnicode (\\d+) 0 R")));
    auto stream = vantrel::testing::RunTool(
        {"qpdf", "--show-object=" + match[1].str(), "--filtered-stream-data", pdf});
    ASSERT_EQ(stream.exitCode, 0);
    CPdfiumToUnicodeMap map(
        {reinterpret_cast<const uint8_t*>(stream.output.data()), stream.output.size()});
    ASSERT_FALSE(map.IsEmpty());
    for (uint32_t code = 1; code < 256; ++code) {
      std::u32string text = map.Lookup(code);
      mapped.insert(text.begin(), text.end());
    }
  }
  auto text = vantrel::testing::RunTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(text.exitCode, 0);
  std::set<char32_t> printed;
  // Decode pdftotext's UTF-8 output.
  const std::string& out = text.output;
  for (size_t i = 0; i < out.size();) {
    unsigned char lead = out[i];
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < out.size(); ++k) c = (c << 6) | (out[i + k] & 0x3F);
    i += length;
    if (c > U' ') printed.insert(c);
  }
  EXPECT_EQ(printed, mapped);
  EXPECT_GT(mapped.size(), 60u);
}

}  // namespace

// CID fonts over hand-built dictionaries: codes through Identity,
// predefined and embedded CMaps; W and W2 with their defaults and caps;
// CIDToGIDMap; Unicode from Unicode CMaps, the collections' tables and the
// embedded program; both writing modes; damaged entries.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_cmap.h"
#include "platform/pdf/font/pdfium_font.h"
#include "tests/platform/pdf/font/font_fixture.h"

namespace {

using fonttest::Bytes;
using fonttest::PinnedFontBytes;

// Holds the setup the tests below share. Each test writes font dictionaries as PDF text, has a
// CPdfiumFont created from them through Load, and then asks the font about codes, widths, glyphs
// and text. Programs, descriptors and CMap streams are added to objects_ first under fixed low
// numbers, because the dictionaries refer to them by number, as in "/FontFile2 10 0 R".
class CidFontTest : public ::testing::Test {
 protected:
  // Builds a Type0 font from two dictionary texts and links them itself. The link is spliced in
  // before the last two characters, so type0 must end in exactly ">>" with nothing after it. On
  // the first call the descendant becomes object 100 and the Type0 dictionary, object 101, gains
  // "/DescendantFonts [100 0 R]". The returned pointer is borrowed from fonts_ and lasts as long
  // as the fixture; it is null when Create yields no font, so callers assert on it first.
  CPdfiumCIDFont* Load(std::string_view type0, std::string_view descendant) {
    uint32_t cidNumber = next_++;
    objects_.AddDict(cidNumber, descendant);
    std::string text(type0);
    text.insert(text.size() - 2, " /DescendantFonts [" + std::to_string(cidNumber) + " 0 R] ");
    CPdfiumDictionary* dict = objects_.AddDict(next_++, text);
    fonts_.push_back(CPdfiumFont::Create(objects_.list(), dict));
    return fonts_.back() ? fonts_.back()->AsCIDFont() : nullptr;
  }

  // Members are destroyed in reverse order of declaration: the fonts go first, then the objects
  // whose dictionaries they were created from, and the platform scope last. Keep this order when
  // adding members.
  fonttest::PlatformScope platform_;
  fonttest::ObjectFixture objects_;
  std::vector<std::unique_ptr<CPdfiumFont>> fonts_;
  // Starts well above the numbers the tests pick by hand (10 to 30), so the objects Load adds do
  // not collide with theirs.
  uint32_t next_ = 100;
};

// Turns the font's wide text into UTF-8, so that it can be compared with plain string literals and
// printed readably on failure.
std::string Narrow(const CPdfiumWideString& text) { return text.ToUTF8().ToStdString(); }

TEST_F(CidFontTest, IdentityTrueTypeWidthsGlyphsAndUnicode) {
  objects_.AddStream(10, "<< >>", PinnedFontBytes(fonttest::kDejaVuSans));
  objects_.AddDict(11, "<< /Type /FontDescriptor /FontName /ABCDEF+DejaVuSans /Flags 4 /FontFile2 10 0 R >>");
  // The facts come back in the order of the characters asked for, so index 0 is 'A' and index 2 is
  // alpha. Index 1, U+4E00, is not read here; that character serves below as one the font has no
  // code for.
  fonttest::FontToolsFacts facts = fonttest::ReadFontToolsFacts(fonttest::kDejaVuSans, 0, {'A', 0x4E00, 0x3B1});
  uint32_t a = facts.glyphs[0].glyph;
  uint32_t alpha = facts.glyphs[2].glyph;

  // Uses both forms of a W entry: "a [600 700]" gives widths to a and a + 1 one by one, while
  // "1000 2000 450" gives one width to the whole range. The closing "a [999]" lists the first
  // glyph a second time.
  std::string w = "[" + std::to_string(a) + " [600 700] 1000 2000 450 " + std::to_string(a) + " [999]]";
  CPdfiumCIDFont* font =
      Load("<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+DejaVuSans /Encoding /Identity-H >>",
           "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+DejaVuSans /FontDescriptor 11 0 R "
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 900 /W " + w +
               " /CIDToGIDMap /Identity >>");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsCIDFont());
  EXPECT_FALSE(font->IsCIDFontType0());
  EXPECT_FALSE(font->IsCffFont());
  EXPECT_EQ(font->GetCollection(), PdfiumCidCollection::kIdentity);
  EXPECT_EQ(font->GetOrdering(), "Identity");
  EXPECT_TRUE(font->GetCMap()->IsIdentity());
  EXPECT_FALSE(font->IsVertWriting());
  EXPECT_EQ(font->GetCharWidthF(a), 600);        // first entry wins over the later [999]
  EXPECT_EQ(font->GetCharWidthF(a + 1), 700);
  EXPECT_EQ(font->GetCharWidthF(1500), 450);
  EXPECT_EQ(font->GetCharWidthF(3), 900);        // DW
  // With Identity-H and an Identity CIDToGIDMap, code, CID and glyph are the same number, which is
  // why glyph numbers serve as character codes throughout this test.
  EXPECT_EQ(font->GlyphFromCharCode(a), a);
  EXPECT_EQ(font->GlyphFromCharCode(60000), 0u);  // beyond the program's glyphs
  // No ToUnicode: the program's own Unicode map.
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(a)), "A");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(alpha)), "\u03B1");
  EXPECT_EQ(font->CharCodeFromUnicode(0x3B1), alpha);
  EXPECT_EQ(font->CharCodeFromUnicode(0x4E00), CPdfiumFont::kInvalidCharCode);
  // Text found through the embedded program's own map does not make the font Unicode compatible;
  // compare the collection fonts further down, which are.
  EXPECT_FALSE(font->IsUnicodeCompatible());
  // Two-byte codes.
  const uint8_t text[] = {0x00, 0x24, 0x01, 0x02, 0x03};
  // The offset is carried from call to call, each one moving it past the code it read, high byte
  // first: 00 24 gives 0x24 and 01 02 gives 0x0102. The fifth byte has no partner, yet CountChar
  // still counts it, which makes three characters.
  size_t offset = 0;
  EXPECT_EQ(font->GetNextChar(text, &offset), 0x24u);
  EXPECT_EQ(font->GetNextChar(text, &offset), 0x0102u);
  EXPECT_EQ(font->CountChar(text), 3u);
  EXPECT_EQ(font->GetCharSize(0x24), 2);
  CPdfiumByteString bytes;
  // Writing is the reverse of reading: 0x0102 goes out as two bytes, high byte first.
  font->AppendChar(&bytes, 0x0102);
  EXPECT_EQ(bytes, std::string_view("\x01\x02", 2));
}

TEST_F(CidFontTest, CidToGidMapStream) {
  objects_.AddStream(10, "<< >>", PinnedFontBytes(fonttest::kDejaVuSans));
  objects_.AddDict(11, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 4 /FontFile2 10 0 R >>");
  fonttest::FontToolsFacts facts = fonttest::ReadFontToolsFacts(fonttest::kDejaVuSans, 0, {'B'});
  uint32_t b = facts.glyphs[0].glyph;
  // The map holds two bytes per CID, high byte first: CID 0 gives glyph 0, CID 1 gives b and CID 2
  // gives 0x7FFF. CID 3 would start at byte 6, just past the end of these six bytes.
  std::vector<uint8_t> map = {0, 0, static_cast<uint8_t>(b >> 8), static_cast<uint8_t>(b), 0x7F, 0xFF};
  objects_.AddStream(12, "<< >>", map);
  CPdfiumCIDFont* font = Load("<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H >>",
                              "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /FontDescriptor 11 0 R "
                              "/CIDToGIDMap 12 0 R >>");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GlyphFromCharCode(1), b);
  EXPECT_EQ(font->GlyphFromCharCode(2), 0u);  // glyph 0x7FFF is beyond the program
  EXPECT_EQ(font->GlyphFromCharCode(3), 0u);  // beyond the map
  // Text has to pass through the map: code 1 leads to glyph b, and the program's map names that
  // glyph "B". The way back must undo the map as well and return code 1, not the glyph number b.
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(1)), "B");
  EXPECT_EQ(font->CharCodeFromUnicode(L'B'), 1u);
}

TEST_F(CidFontTest, UnicodeCMapsGiveTheirCodesInBothWritingModes) {
  for (const char* cmap : {"UniGB-UCS2-H", "UniGB-UCS2-V"}) {
    std::string type0 = std::string("<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /") + cmap + " >>";
    CPdfiumCIDFont* font = Load(type0,
                                "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light "
                                "/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> "
                                "/FontDescriptor << /Type /FontDescriptor /FontName /STSong-Light /Flags 6 >> "
                                "/W [ 1 95 500 ] >>");
    ASSERT_NE(font, nullptr) << cmap;
    // The last letter of a predefined CMap name gives the writing mode, H for horizontal and V for
    // vertical. The other expectations in the loop are the same for both.
    bool vertical = std::string(cmap).back() == 'V';
    EXPECT_EQ(font->IsVertWriting(), vertical);
    EXPECT_TRUE(font->IsCIDFontType0());
    EXPECT_EQ(font->GetCollection(), PdfiumCidCollection::kGB1);
    EXPECT_TRUE(font->IsUnicodeCMap());
    EXPECT_TRUE(font->IsUnicodeCompatible());
    EXPECT_FALSE(font->IsEmbedded());
    // 中 is U+4E2D; 'A' (U+0041) has CID 34 in Adobe-GB1.
    EXPECT_EQ(Narrow(font->UnicodeFromCharCode(0x4E2D)), "\u4E2D");
    EXPECT_EQ(font->CIDFromCharCode(0x41), 34u);
    // Widths are looked up by CID, not by code. Code 0x41 has CID 34, which lies in the W range 1
    // to 95 and gets 500; the CID of 0x4E2D lies outside it, and with no DW present the default of
    // 1000 applies.
    EXPECT_EQ(font->GetCharWidthF(0x41), 500);
    EXPECT_EQ(font->GetCharWidthF(0x4E2D), 1000);
    EXPECT_EQ(font->CharCodeFromUnicode(0x4E2D), 0x4E2Du);
    // The substitute shows the character.
    ASSERT_NE(font->GetFontFile(), nullptr);
    // The descriptor carries no font file, so a substitute is used. Its glyph order has nothing to
    // do with Adobe-GB1 CIDs, so the glyph must be found through the substitute's Unicode map
    // rather than by CID.
    EXPECT_TRUE(font->GetFontFile()->IsSubstitute());
    uint32_t glyph = font->GlyphFromCharCode(0x4E2D);
    EXPECT_NE(glyph, 0u);
    EXPECT_EQ(glyph, font->GetFontFile()->GlyphFromCharMap(PdfiumCharMap::kUnicode, 0x4E2D));
  }
}

TEST_F(CidFontTest, CollectionTablesGiveUnicodeForOtherCMaps) {
  CPdfiumCIDFont* font = Load("<< /Type /Font /Subtype /Type0 /BaseFont /HeiseiMin-W3 /Encoding /90ms-RKSJ-H >>",
                              "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /HeiseiMin-W3 "
                              "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> >>");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetCollection(), PdfiumCidCollection::kJapan1);
  // The codes of this CMap are Shift-JIS, not Unicode, so text must go from code to CID and on
  // through the Japan1 table. That table is enough to make the font Unicode compatible although
  // the CMap is not a Unicode one.
  EXPECT_FALSE(font->IsUnicodeCMap());
  EXPECT_TRUE(font->IsUnicodeCompatible());
  // Shift-JIS 82 A0 is あ; single bytes are half-width.
  const uint8_t text[] = {0x82, 0xA0, 0x41};
  size_t offset = 0;
  // Code length varies here: 0x82 is a lead byte and takes 0xA0 with it, while 0x41 stands alone.
  // The offset must therefore move by two and then by one, or the second read would start in the
  // middle of a character.
  uint32_t code = font->GetNextChar(text, &offset);
  EXPECT_EQ(code, 0x82A0u);
  EXPECT_EQ(font->GetCharSize(code), 2);
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(code)), "\u3042");
  EXPECT_EQ(font->GetNextChar(text, &offset), 0x41u);
  EXPECT_EQ(font->GetCharSize(0x41), 1);
  EXPECT_EQ(font->CharCodeFromUnicode(0x3042), 0x82A0u);
  EXPECT_NE(font->GlyphFromCharCode(code), 0u);
}

TEST_F(CidFontTest, VerticalMetricsFromW2AndDW2) {
  CPdfiumCIDFont* font =
      Load("<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-V >>",
           "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /X /DW 800 /W [10 [400]] "
           "/W2 [5 [-900 400 800 -950 410 810] 20 22 -700 300 850] >>");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsVertWriting());
  struct Case {
    uint16_t cid;
    int advance, vx, vy;
  };
  // W2 gives advance, vx and vy in that order: CIDs 5 and 6 from the list, 21 from the range 20 to
  // 22. CIDs without an entry take advance -1000 and vy 880, with vx half their horizontal width:
  // CID 7 has DW 800 and so 400, CID 10 has 400 from W and so 200.
  const Case cases[] = {{5, -900, 400, 800}, {6, -950, 410, 810}, {21, -700, 300, 850},
                        {7, -1000, 400, 880},  // DW2 defaults, vx half of DW
                        {10, -1000, 200, 880}};
  for (const Case& c : cases) {
    int vx = 0, vy = 0;
    font->GetVertOrigin(c.cid, &vx, &vy);
    EXPECT_EQ(font->GetVertWidth(c.cid), c.advance) << c.cid;
    EXPECT_EQ(vx, c.vx) << c.cid;
    EXPECT_EQ(vy, c.vy) << c.cid;
  }
  // DW2 holds vy first and the advance second, so [900 -1100] gives vy 900 and advance -1100. With
  // neither W nor DW the width is 1000, which makes vx 500.
  CPdfiumCIDFont* custom = Load("<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-V >>",
                                "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /X /DW2 [900 -1100] >>");
  ASSERT_NE(custom, nullptr);
  int vx = 0, vy = 0;
  custom->GetVertOrigin(3, &vx, &vy);
  EXPECT_EQ(custom->GetVertWidth(3), -1100);
  EXPECT_EQ(vx, 500);
  EXPECT_EQ(vy, 900);
}

TEST_F(CidFontTest, GiantWidthArraysStopAtTheLimit) {
  // A range over every CID and a long list: each expands to the cap at most.
  std::string list = "[0 [";
  // 70000 widths are more than the 65536 CIDs that two bytes can name. The range appended after
  // the list ends at the largest 32-bit value, where an inclusive loop on a 32-bit counter would
  // never finish, so expansion has to be cut off by the cap.
  for (int i = 0; i < 70000; ++i) list += "7 ";
  list += "] 0 4294967295 500]";
  CPdfiumCIDFont* font = Load("<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H >>",
                              "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /X /W " + list + " /W2 [0 4294967295 -1 2 3] >>");
  ASSERT_NE(font, nullptr);
  const CPdfiumCidMetrics& metrics = font->GetMetrics();
  EXPECT_EQ(metrics.GetWidthEntryCount(), pdfium_limits::kMaxWidthEntries);
  EXPECT_EQ(font->GetCharWidthF(0), 7);
  // The last CID still has the list's 7, not the 500 of the range that follows: the earlier entry
  // wins here too.
  EXPECT_EQ(font->GetCharWidthF(65535), 7);
  EXPECT_EQ(metrics.GetVertEntryCount(), pdfium_limits::kMaxWidthEntries);
  EXPECT_EQ(font->GetVertWidth(65535), -1);

  // Negative, reversed and malformed entries are skipped.
  CPdfiumCIDFont* odd = Load("<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H >>",
                             "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /X "
                             "/W [-5 [1 2] 20 10 300 (x) 30 [31] /n 40 41 400 50] >>");
  ASSERT_NE(odd, nullptr);
  // CID 15 shows that the reversed range 20 to 10 is dropped, not swapped. CIDs 30 and 41 show
  // that reading finds its place again after the stray string and the stray name. The final 50 has
  // no width after it and leaves the default.
  EXPECT_EQ(odd->GetCharWidthF(15), 1000);
  EXPECT_EQ(odd->GetCharWidthF(30), 31);
  EXPECT_EQ(odd->GetCharWidthF(41), 400);
  EXPECT_EQ(odd->GetCharWidthF(50), 1000);
}

TEST_F(CidFontTest, EmbeddedCMapsAndDamagedFonts) {
  // The CMap names itself in usecmap, so loading it must not follow that reference without end.
  // Its own ranges must still count afterwards.
  objects_.AddStream(30, "<< /Type /CMap /CMapName /Test-H >>",
                     Bytes("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                           "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >> def\n"
                           "/CMapName /Test-H def /Test-H usecmap\n"
                           "1 begincodespacerange <00> <FF> endcodespacerange\n"
                           "1 begincidrange <20> <7E> 1 endcidrange\n"
                           "endcmap CMapName currentdict /CMap defineresource pop end end\n"));
  CPdfiumCIDFont* font = Load("<< /Type /Font /Subtype /Type0 /BaseFont /Embedded /Encoding 30 0 R >>",
                              "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Embedded "
                              "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >> >>");
  ASSERT_NE(font, nullptr);
  // The range <20> to <7E> starts at CID 1, so 'A' (0x41) gives 0x41 - 0x20 + 1 = 34. The Japan1
  // table then turns CID 34 back into "A", and the one-byte code space makes the size 1.
  EXPECT_EQ(font->CIDFromCharCode('A'), 34u);
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('A')), "A");
  EXPECT_EQ(font->GetCharSize('A'), 1);

  // No descendant, an unknown CMap name and no Encoding: Identity-H, DW 1000.
  for (std::string_view type0 : {"<< /Type /Font /Subtype /Type0 /BaseFont /Broken /Encoding /No-Such-CMap >>",
                                 "<< /Type /Font /Subtype /Type0 /BaseFont /Broken >>"}) {
    // Created directly, because Load would add the DescendantFonts entry that must be absent here.
    CPdfiumDictionary* dict = objects_.AddDict(next_++, type0);
    fonts_.push_back(CPdfiumFont::Create(objects_.list(), dict));
    CPdfiumCIDFont* broken = fonts_.back() ? fonts_.back()->AsCIDFont() : nullptr;
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetCIDFontDict(), nullptr);
    EXPECT_TRUE(broken->GetCMap()->IsIdentity());
    EXPECT_EQ(broken->GetCharWidthF(5), 1000);
    EXPECT_EQ(broken->GetCollection(), PdfiumCidCollection::kIdentity);
  }
}

// Fonts remember what their ToUnicode map gave, up to a bound: looked up
// again, in another order, past the bound and from several threads at
// once, every code gives what the map says, and a code the map lacks
// stays without text.
TEST_F(CidFontTest, RepeatedToUnicodeLookupsAgreeWithTheMap) {
  std::string program = "1 begincodespacerange <0000> <FFFF> endcodespacerange\n12 beginbfrange\n";
  // One range for each high byte, so that only the low byte varies within a range. Block 2, for
  // example, becomes "<0200> <02FF> <5000>", since 0x4E00 + 2 * 256 is 0x5000.
  for (int block = 0; block < 12; ++block) {
    char line[64];
    std::snprintf(line, sizeof line, "<%02X00> <%02XFF> <%04X>\n", block, block, 0x4E00 + block * 256);
    program += line;
  }
  // Code 0x0C00 is the first after the twelve blocks, and it maps to two characters, "fl". One
  // code giving several characters must survive repeated lookups as well.
  program += "endbfrange\n1 beginbfchar <0C00> <0066006C> endbfchar\n";
  objects_.AddStream(30, "<< >>", Bytes(program));
  CPdfiumCIDFont* font = Load("<< /Type /Font /Subtype /Type0 /BaseFont /Cached /Encoding /Identity-H "
                              "/ToUnicode 30 0 R >>",
                              "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Cached "
                              "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>");
  ASSERT_NE(font, nullptr);
  // 12 * 256 = 3072 = 0x0C00: codes below it come from the ranges, and the code equal to it is the
  // "fl" entry.
  constexpr uint32_t kMapped = 12 * 256;
  auto expected = [](uint32_t code) -> std::wstring {
    if (code < kMapped) return std::wstring(1, static_cast<wchar_t>(0x4E00 + code));
    if (code == kMapped) return L"fl";
    return L"";
  };
  auto text = [font](uint32_t code) {
    const CPdfiumWideString unicode = font->UnicodeFromCharCode(code);
    return std::wstring(unicode.c_str(), unicode.GetLength());
  };
  // An unmapped code as a font that never looked it up answers it.
  CPdfiumCIDFont* fresh = Load("<< /Type /Font /Subtype /Type0 /BaseFont /Cached /Encoding /Identity-H "
                               "/ToUnicode 30 0 R >>",
                               "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Cached "
                               "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>");
  ASSERT_NE(fresh, nullptr);
  // Code 3079 lies past the last mapped one. The answer of a font with no earlier lookups is the
  // yardstick for the reused font, whose remembered results must not change what an unmapped code
  // gives.
  const CPdfiumWideString unmapped = fresh->UnicodeFromCharCode(kMapped + 7);
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t i = 0; i <= kMapped + 10; ++i) {
      // The first pass climbs from 0 to 3082 and the second comes back down, so a code is asked
      // for again with different neighbours before it. Codes 3073 to 3082 are the unmapped ones.
      const uint32_t code = pass == 0 ? i : kMapped + 10 - i;
      if (code > kMapped) {
        EXPECT_EQ(font->UnicodeFromCharCode(code), unmapped) << code;
      } else {
        ASSERT_EQ(text(code), expected(code)) << "pass " << pass << " code " << code;
      }
    }
  }
  // Each thread counts mismatches in a slot of its own, so the counters need no lock, and the
  // expectation is checked once on the main thread.
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop goes on changing t while the threads
    // run. The font and the two lambdas are shared by all four.
    threads.emplace_back([&, t] {
      for (uint32_t round = 0; round < 3; ++round) {
        for (uint32_t i = 0; i <= kMapped; ++i) {
          // The step of 7 and the start of 131 per thread make the threads ask for codes in
          // different orders: thread 1 begins 131, 138, 145. The remainder keeps codes within 0 to
          // 3072, so expected has an entry for each.
          const uint32_t code = (i * 7 + static_cast<uint32_t>(t) * 131) % (kMapped + 1);
          if (text(code) != expected(code)) ++wrong[static_cast<size_t>(t)];
        }
      }
    });
  }
  // The joins must come before the counters are read: they end the threads' use of the font and
  // make their writes to wrong visible here.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// A ToUnicode entry that is the name Identity-H: the codes are their own
// Unicode where neither the program nor the collection gives one
// (pdf.js's issue11915 names Arial and Courier New so, unembedded); an
// embedded program's own map still comes first.
TEST_F(CidFontTest, IdentityToUnicodeNameReadsCodesAsUnicode) {
  // No font file in the descriptor, so there is no embedded program whose map could supply the
  // text.
  objects_.AddDict(11, "<< /Type /FontDescriptor /FontName /Arial /Flags 32 >>");
  CPdfiumCIDFont* named = Load("<< /Type /Font /Subtype /Type0 /BaseFont /Arial /Encoding /Identity-H "
                               "/ToUnicode /Identity-H >>",
                               "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Arial /FontDescriptor 11 0 R "
                               "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(Narrow(named->UnicodeFromCharCode(0x41)) + Narrow(named->UnicodeFromCharCode(0x3B1)), "A\u03B1");
  EXPECT_TRUE(named->IsUnicodeCompatible());
  // The same font without the ToUnicode entry gives no text for 0x41, which shows that the "A"
  // above comes from the name alone.
  CPdfiumCIDFont* unnamed = Load("<< /Type /Font /Subtype /Type0 /BaseFont /Arial /Encoding /Identity-H >>",
                                 "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Arial /FontDescriptor 11 0 R "
                                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>");
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(Narrow(unnamed->UnicodeFromCharCode(0x41)), "");

  objects_.AddStream(12, "<< >>", PinnedFontBytes(fonttest::kDejaVuSans));
  objects_.AddDict(13, "<< /Type /FontDescriptor /FontName /ABCDEF+DejaVuSans /Flags 4 /FontFile2 12 0 R >>");
  // The code is the glyph number of 'A', not the character's own value. Reading the code as
  // Unicode would give the character numbered a, so getting "A" shows that the program's map was
  // asked first.
  const uint32_t a = fonttest::ReadFontToolsFacts(fonttest::kDejaVuSans, 0, {'A'}).glyphs[0].glyph;
  CPdfiumCIDFont* embedded =
      Load("<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+DejaVuSans /Encoding /Identity-H /ToUnicode /Identity-H >>",
           "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+DejaVuSans /FontDescriptor 13 0 R "
           "/CIDToGIDMap /Identity >>");
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(Narrow(embedded->UnicodeFromCharCode(a)), "A");
}

}  // namespace

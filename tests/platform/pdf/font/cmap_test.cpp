#include "platform/pdf/font/pdfium_cmap.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/pdf/font/pdfium_embedded_cmaps.h"
#include "tests/platform/pdf/font/font_test_support.h"

namespace {

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::vector<uint32_t> ReadCodes(const CPdfiumCMap& cmap, std::string_view text) {
  std::vector<uint32_t> codes;
  size_t offset = 0;
  while (offset < text.size()) codes.push_back(cmap.GetNextChar(Bytes(text), &offset));
  return codes;
}

class CMapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (auto collection : {PdfiumCidCollection::kGB1, PdfiumCidCollection::kCNS1, PdfiumCidCollection::kJapan1,
                            PdfiumCidCollection::kKorea1}) {
      ASSERT_TRUE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(collection));
    }
  }
  static uint32_t FileCid(const std::string& collection, const std::string& name, uint32_t code) {
    auto expected = fonttest::ExpectedCids(collection, name, {code});
    return expected.count(code) ? expected[code] : 0;
  }
};

TEST_F(CMapTest, IdentityReadsTwoByteCodesAsCids) {
  auto h = CPdfiumCMap::GetPredefined("Identity-H");
  auto v = CPdfiumCMap::GetPredefined("Identity-V");
  ASSERT_TRUE(h && v);
  EXPECT_TRUE(h->IsIdentity());
  EXPECT_FALSE(h->IsVertWriting());
  EXPECT_TRUE(v->IsVertWriting());
  EXPECT_EQ(h->GetCollection(), PdfiumCidCollection::kIdentity);
  // A trailing odd byte is a code of its own, so reading always ends.
  EXPECT_EQ(ReadCodes(*h, std::string("\x01\x02\xff\xfe\x07", 5)), (std::vector<uint32_t>{0x0102, 0xfffe, 0x07}));
  EXPECT_EQ(h->CountChar(Bytes(std::string("\x01\x02\xff\xfe\x07", 5))), 3u);
  EXPECT_EQ(h->CIDFromCharCode(0x1234), 0x1234);
  EXPECT_EQ(h->CharCodeFromCID(0x1234), 0x1234u);
  EXPECT_EQ(h->GetCharSize(0x41), 2);
  std::string out;
  h->AppendChar(&out, 0x41);
  EXPECT_EQ(out, std::string("\x00\x41", 2));
}

TEST_F(CMapTest, ShiftJisMixesOneAndTwoByteCodes) {
  auto cmap = CPdfiumCMap::GetPredefined("90ms-RKSJ-H");
  ASSERT_NE(cmap, nullptr);
  EXPECT_EQ(cmap->GetCollection(), PdfiumCidCollection::kJapan1);
  EXPECT_EQ(cmap->GetOrdering(), "Japan1");
  EXPECT_EQ(ReadCodes(*cmap, "A\x82\xa0 \xb1"), (std::vector<uint32_t>{0x41, 0x82a0, 0x20, 0xb1}));
  EXPECT_EQ(cmap->CIDFromCharCode(0x20), 231);
  EXPECT_EQ(cmap->CIDFromCharCode(0x41), 264);
  EXPECT_EQ(cmap->CIDFromCharCode(0x82a0), FileCid("Japan1", "90ms-RKSJ-H", 0x82a0));
  EXPECT_EQ(cmap->GetCharSize(0x41), 1);
  EXPECT_EQ(cmap->GetCharSize(0x82a0), 2);
  EXPECT_EQ(cmap->CharCodeFromCID(231), 0x20u);
  std::string out;
  cmap->AppendChar(&out, 0x82a0);
  cmap->AppendChar(&out, 0x41);
  EXPECT_EQ(out, "\x82\xa0" "A");
}

TEST_F(CMapTest, BytesOutsideTheCodespaceStayInStep) {
  auto cmap = CPdfiumCMap::GetPredefined("90ms-RKSJ-H");
  ASSERT_NE(cmap, nullptr);
  // 0x81 leads a two-byte range; 0x20 is not a valid trail byte, yet the
  // code still takes two bytes. 0xfd leads no range and takes one.
  EXPECT_EQ(ReadCodes(*cmap, "\x81\x20\xfd" "A"), (std::vector<uint32_t>{0x8120, 0xfd, 0x41}));
  // A two-byte code cut short by the end of the text takes what is left.
  EXPECT_EQ(ReadCodes(*cmap, "A\x82"), (std::vector<uint32_t>{0x41, 0x82}));
  size_t offset = 5;
  EXPECT_EQ(cmap->GetNextChar(Bytes("abc"), &offset), 0u);
  EXPECT_EQ(offset, 5u);
}

TEST_F(CMapTest, VerticalCMapsOverrideTheirHorizontalBase) {
  auto h = CPdfiumCMap::GetPredefined("90ms-RKSJ-H");
  auto v = CPdfiumCMap::GetPredefined("90ms-RKSJ-V");
  ASSERT_TRUE(h && v);
  EXPECT_TRUE(v->IsVertWriting());
  EXPECT_FALSE(h->IsVertWriting());
  EXPECT_EQ(v->GetUseCMap(), h.get());
  EXPECT_EQ(v->GetCodespace().size(), h->GetCodespace().size());
  // The ideographic comma has its own vertical glyph; kana do not.
  EXPECT_EQ(v->CIDFromCharCode(0x8141), 7887);
  EXPECT_NE(h->CIDFromCharCode(0x8141), 7887);
  EXPECT_EQ(v->CIDFromCharCode(0x82a0), h->CIDFromCharCode(0x82a0));
  EXPECT_EQ(v->CharCodeFromCID(7887), 0x8141u);
  // A horizontal CID whose code the vertical CMap remaps has no code there.
  EXPECT_FALSE(v->CharCodeFromCID(h->CIDFromCharCode(0x8141)).has_value());

  for (const char* name : {"UniGB-UCS2-V", "UniCNS-UTF16-V", "UniJIS-UCS2-HW-V", "KSCms-UHC-V", "ETenms-B5-V"}) {
    auto cmap = CPdfiumCMap::GetPredefined(name);
    ASSERT_NE(cmap, nullptr) << name;
    EXPECT_TRUE(cmap->IsVertWriting()) << name;
    EXPECT_NE(cmap->GetUseCMap(), nullptr) << name;
  }
}

TEST_F(CMapTest, UnicodeCMapsRoundTripThroughTheCollectionTables) {
  struct Case {
    const char* cmap;
    PdfiumCidCollection collection;
    std::u32string text;
  };
  const Case cases[] = {
      {"UniGB-UCS2-H", PdfiumCidCollection::kGB1, U"中文文档转换"},
      {"UniCNS-UCS2-H", PdfiumCidCollection::kCNS1, U"中文文檔轉換"},
      {"UniJIS-UCS2-H", PdfiumCidCollection::kJapan1, U"日本語のテキスト"},
      {"UniKS-UCS2-H", PdfiumCidCollection::kKorea1, U"한국어 문서"},
      {"UniJIS-UTF16-H", PdfiumCidCollection::kJapan1, U"叱𠮟"},
  };
  for (const Case& c : cases) {
    auto cmap = CPdfiumCMap::GetPredefined(c.cmap);
    ASSERT_NE(cmap, nullptr) << c.cmap;
    std::string encoded;
    for (char32_t ch : c.text) {
      if (ch < 0x10000) {
        encoded += {static_cast<char>(ch >> 8), static_cast<char>(ch)};
      } else {
        uint32_t high = 0xD800 + ((ch - 0x10000) >> 10);
        uint32_t low = 0xDC00 + ((ch - 0x10000) & 0x3FF);
        encoded += {static_cast<char>(high >> 8), static_cast<char>(high), static_cast<char>(low >> 8),
                    static_cast<char>(low)};
      }
    }
    std::u32string decoded;
    for (uint32_t code : ReadCodes(*cmap, encoded)) {
      decoded += CPdfiumEmbeddedCMaps::UnicodeFromCid(c.collection, cmap->CIDFromCharCode(code));
    }
    EXPECT_EQ(fonttest::ToUtf8(decoded), fonttest::ToUtf8(c.text)) << c.cmap;
  }
}

constexpr std::string_view kJapaneseProgram = R"(%!PS-Adobe-3.0 Resource-CMap
/CIDInit /ProcSet findresource begin
12 dict begin
begincmap
/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >> def
/CMapName /Test-Mixed-V def
/WMode 1 def
2 begincodespacerange
<00> <7f>
<8140> <9ffc>
endcodespacerange
1 beginnotdefrange
<8140> <9ffc> 1
endnotdefrange
2 begincidrange
<20> <7e> 231
<8150> <8152> 700
endcidrange
1 begincidchar
<41> 999
endcidchar
endcmap
CMapName currentdict /CMap defineresource pop
end
end
)";

TEST_F(CMapTest, EmbeddedProgramDefinesEverything) {
  auto cmap = CPdfiumCMap::LoadEmbedded(Bytes(kJapaneseProgram));
  ASSERT_NE(cmap, nullptr);
  EXPECT_EQ(cmap->GetName(), "Test-Mixed-V");
  EXPECT_TRUE(cmap->IsVertWriting());
  EXPECT_EQ(cmap->GetRegistry(), "Adobe");
  EXPECT_EQ(cmap->GetOrdering(), "Japan1");
  EXPECT_EQ(cmap->GetSupplement(), 6);
  EXPECT_EQ(cmap->GetCollection(), PdfiumCidCollection::kJapan1);
  EXPECT_EQ(cmap->GetCodespace().size(), 2u);
  EXPECT_EQ(ReadCodes(*cmap, "A\x81\x51z"), (std::vector<uint32_t>{0x41, 0x8151, 0x7a}));
  EXPECT_EQ(cmap->CIDFromCharCode(0x20), 231);
  EXPECT_EQ(cmap->CIDFromCharCode(0x41), 999);  // the later cidchar wins
  EXPECT_EQ(cmap->CIDFromCharCode(0x42), 231 + 0x22);
  EXPECT_EQ(cmap->CIDFromCharCode(0x8151), 701);
  EXPECT_EQ(cmap->CIDFromCharCode(0x8160), 1);  // notdef range
  EXPECT_EQ(cmap->CIDFromCharCode(0x05), 0);
  EXPECT_EQ(cmap->CharCodeFromCID(701), 0x8151u);
  EXPECT_EQ(cmap->CharCodeFromCID(231 + 0x21), std::nullopt);  // 0x41 was remapped
}

// An encoding CMap whose mappings are written as bfchar and bfrange
// entries with the CIDs as two-byte strings (pdf.js's bug920426 and
// issue4402_reduced map Unicode codes to their glyphs' CIDs so; mutool
// reads them as CIDs). Beside cidchar entries they are ignored.
TEST_F(CMapTest, BfEntriesOfAnEncodingCMapWithoutCidEntriesGiveCids) {
  constexpr std::string_view program =
      "/CMapName /CM10 def 1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
      "2 beginbfchar <0043> <0026> <0068> <004b> endbfchar\n"
      "1 beginbfrange <0061> <0063> <0044> endbfrange\n";
  auto cmap = CPdfiumCMap::LoadEmbedded(Bytes(program));
  ASSERT_NE(cmap, nullptr);
  EXPECT_EQ(cmap->CIDFromCharCode(0x43), 0x26);
  EXPECT_EQ(cmap->CIDFromCharCode(0x68), 0x4b);
  EXPECT_EQ(cmap->CIDFromCharCode(0x62), 0x45);
  EXPECT_EQ(cmap->CIDFromCharCode(0x64), 0);  // mapped by none
  EXPECT_EQ(ReadCodes(*cmap, std::string_view("\x00\x43\x00\x68", 4)), (std::vector<uint32_t>{0x43, 0x68}));

  constexpr std::string_view mixed =
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
      "1 begincidchar <0043> 7 endcidchar\n1 beginbfchar <0068> <004b> endbfchar\n";
  auto both = CPdfiumCMap::LoadEmbedded(Bytes(mixed));
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->CIDFromCharCode(0x43), 7);
  EXPECT_EQ(both->CIDFromCharCode(0x68), 0);
}

TEST_F(CMapTest, EmbeddedUseCMapOfAPredefinedCMap) {
  constexpr std::string_view program =
      "/90ms-RKSJ-H usecmap\n1 begincidrange\n<8141> <8142> 5000\nendcidrange\n";
  auto cmap = CPdfiumCMap::LoadEmbedded(Bytes(program));
  ASSERT_NE(cmap->GetUseCMap(), nullptr);
  EXPECT_EQ(cmap->GetUseCMap()->GetName(), "90ms-RKSJ-H");
  EXPECT_EQ(cmap->CIDFromCharCode(0x8141), 5000);
  EXPECT_EQ(cmap->CIDFromCharCode(0x8142), 5001);
  EXPECT_EQ(cmap->CIDFromCharCode(0x8143), cmap->GetUseCMap()->CIDFromCharCode(0x8143));
  // Codespace and collection come from the used CMap.
  EXPECT_EQ(ReadCodes(*cmap, "A\x81\x41"), (std::vector<uint32_t>{0x41, 0x8141}));
  EXPECT_EQ(cmap->GetCollection(), PdfiumCidCollection::kJapan1);
}

TEST_F(CMapTest, UseCMapLoopsAndLongChainsStop) {
  // A uses B and B uses A.
  PdfiumCMapSource loop = [](std::string_view name, std::vector<uint8_t>* program) {
    std::string text = name == "A" ? "/CMapName /A def /B usecmap 1 begincidchar <01> 10 endcidchar"
                                   : "/CMapName /B def /A usecmap 1 begincidchar <02> 20 endcidchar";
    program->assign(text.begin(), text.end());
    return name == "A" || name == "B";
  };
  auto a = CPdfiumCMap::LoadEmbedded(Bytes("/CMapName /A def /B usecmap 1 begincidchar <01> 10 endcidchar"), loop);
  EXPECT_EQ(a->CIDFromCharCode(1), 10);
  EXPECT_EQ(a->CIDFromCharCode(2), 20);
  int length = 0;
  for (const CPdfiumCMap* link = a.get(); link; link = link->GetUseCMap()) ++length;
  EXPECT_LE(length, 3);

  // Every CMap uses a new one: the chain stops at the usecmap limit.
  int served = 0;
  PdfiumCMapSource endless = [&served](std::string_view name, std::vector<uint8_t>* program) {
    ++served;
    std::string text = "/Next" + std::to_string(served) + " usecmap 1 begincidchar <0" +
                       std::to_string(served % 10) + "> " + std::to_string(served) + " endcidchar";
    program->assign(text.begin(), text.end());
    return true;
  };
  auto chained = CPdfiumCMap::LoadEmbedded(Bytes("/Next0 usecmap"), endless);
  length = 0;
  for (const CPdfiumCMap* link = chained.get(); link; link = link->GetUseCMap()) ++length;
  EXPECT_EQ(length, 9);  // the CMap and the 8 it may use
  EXPECT_EQ(served, 8);
}

TEST_F(CMapTest, CodespaceIsInferredWhenAProgramHasNone) {
  auto oneByte = CPdfiumCMap::LoadEmbedded(Bytes("1 begincidrange <00> <ff> 1 endcidrange"));
  EXPECT_EQ(ReadCodes(*oneByte, "AB"), (std::vector<uint32_t>{0x41, 0x42}));
  EXPECT_EQ(oneByte->CIDFromCharCode(0x41), 0x42);
  auto empty = CPdfiumCMap::LoadEmbedded(Bytes(""));
  EXPECT_EQ(ReadCodes(*empty, "AB"), (std::vector<uint32_t>{0x4142}));
  EXPECT_EQ(empty->CIDFromCharCode(0x4142), 0);
}

TEST_F(CMapTest, HostileRangesAreCapped) {
  constexpr std::string_view program =
      "1 begincodespacerange <00000000> <ffffffff> endcodespacerange\n"
      "5 begincidrange\n"
      "<00000000> <ffffffff> 0\n"      // 2^32 codes: cut to the span limit
      "<10000000> <10000fff> 65000\n"  // CIDs past 65535 are dropped
      "<20000000> <20000010> -5\n"
      "<30000000> <30000010> 99999999999999999999\n"
      "<40000010> <40000000> 7\n"      // high below low
      "endcidrange\n"
      "1 begincodespacerange <0102030405> <0102030405> endcodespacerange\n";
  auto cmap = CPdfiumCMap::LoadEmbedded(Bytes(program));
  EXPECT_EQ(cmap->GetCodespace().size(), 1u);
  EXPECT_EQ(cmap->CIDFromCharCode(0xffff), 0xffff);
  EXPECT_EQ(cmap->CIDFromCharCode(0x10000), 0);
  EXPECT_EQ(cmap->CIDFromCharCode(0x10000000 + 535), 65535);
  EXPECT_EQ(cmap->CIDFromCharCode(0x10000000 + 536), 0);
  EXPECT_EQ(cmap->CIDFromCharCode(0x20000001), 0);
  EXPECT_EQ(cmap->CIDFromCharCode(0x30000001), 0);
  EXPECT_EQ(cmap->CIDFromCharCode(0x40000005), 0);
}

TEST_F(CMapTest, DamagedProgramsNeverFail) {
  std::mt19937 random(7);
  std::string base(kJapaneseProgram);
  for (int round = 0; round < 300; ++round) {
    std::string program = base;
    int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) program[random() % program.size()] = static_cast<char>(random());
    program.resize(random() % (program.size() + 1));
    auto cmap = CPdfiumCMap::LoadEmbedded(Bytes(program));
    ASSERT_NE(cmap, nullptr);
    EXPECT_GE(cmap->CountChar(Bytes(program)), program.empty() ? 0u : 1u);
    cmap->CIDFromCharCode(0x41);
  }
}

}  // namespace

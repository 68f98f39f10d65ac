#include "platform/pdf/font/pdfium_embedded_cmaps.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/font/cmap_data.h"
#include "platform/pdf/font/pdfium_cmap.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "tests/platform/pdf/font/font_test_support.h"

namespace {

constexpr PdfiumCidCollection kCollections[] = {PdfiumCidCollection::kGB1, PdfiumCidCollection::kCNS1,
                                                PdfiumCidCollection::kJapan1, PdfiumCidCollection::kKorea1};

class EmbeddedCMapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (PdfiumCidCollection collection : kCollections) {
      ASSERT_TRUE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(collection));
    }
  }
};

std::string Ordering(PdfiumCidCollection collection) {
  return std::string(PdfiumCidCollectionOrdering(collection));
}

TEST_F(EmbeddedCMapsTest, EveryPredefinedCMapAgreesWithItsSourceFile) {
  for (size_t i = 0; i < kPdfiumPredefinedCMapCount; ++i) {
    const PdfiumPredefinedCMapRecord& record = kPdfiumPredefinedCMaps[i];
    SCOPED_TRACE(record.name);
    std::string collection = Ordering(record.collection);
    auto cmap = CPdfiumCMap::GetPredefined(record.name);
    ASSERT_NE(cmap, nullptr);
    EXPECT_EQ(cmap->GetName(), record.name);
    EXPECT_EQ(cmap->GetCollection(), record.collection);
    fonttest::CMapFileText file = fonttest::ReadCMapFile(collection, record.name);
    EXPECT_EQ(cmap->IsVertWriting(), file.wmode == 1);

    // Every range end of the file and of the CMaps it uses, plus the code
    // just past each, is a sample.
    std::vector<uint32_t> samples;
    for (std::string link = record.name; !link.empty();) {
      fonttest::CMapFileText text = fonttest::ReadCMapFile(collection, link);
      for (const fonttest::FileRange& range : text.cids) {
        samples.insert(samples.end(), {range.low, range.high, range.high + 1});
      }
      link = text.useCMap;
    }
    ASSERT_FALSE(samples.empty());
    std::map<uint32_t, uint32_t> expected = fonttest::ExpectedCids(collection, record.name, samples);
    size_t checked = 0;
    for (uint32_t code : samples) {
      auto it = expected.find(code);
      if (it == expected.end()) continue;
      ASSERT_EQ(cmap->CIDFromCharCode(code), it->second) << "code " << std::hex << code;
      ++checked;
    }
    EXPECT_GT(checked, 0u);
  }
}

TEST_F(EmbeddedCMapsTest, CidToUnicodeMatchesTheUcs2CMaps) {
  for (PdfiumCidCollection collection : kCollections) {
    std::string ordering = Ordering(collection);
    SCOPED_TRACE(ordering);
    fonttest::CMapFileText file = fonttest::ReadCMapFile(ordering, "Adobe-" + ordering + "-UCS2");
    ASSERT_GT(file.bf.size(), 1000u);
    std::map<uint32_t, std::u32string> expected;
    for (const auto& [range, units] : file.bf) {
      for (uint32_t cid = range.low; cid <= range.high; ++cid) {
        std::vector<uint16_t> shifted = units;
        shifted.back() = static_cast<uint16_t>(shifted.back() + (cid - range.low));
        expected[cid] = fonttest::Utf16ToUtf32(shifted);
      }
    }
    for (const auto& [cid, text] : expected) {
      ASSERT_EQ(CPdfiumEmbeddedCMaps::UnicodeFromCid(collection, static_cast<uint16_t>(cid)), text)
          << "CID " << cid;
    }
    EXPECT_EQ(CPdfiumEmbeddedCMaps::GetCidCount(collection), expected.rbegin()->first + 1);
  }
}

TEST_F(EmbeddedCMapsTest, KnownCidsOfEachCollection) {
  struct Case {
    PdfiumCidCollection collection;
    uint16_t cid;
    char32_t unicode;
  };
  const Case cases[] = {
      {PdfiumCidCollection::kJapan1, 1, U' '},      {PdfiumCidCollection::kJapan1, 34, U'A'},
      {PdfiumCidCollection::kJapan1, 843, U'\u3042'},  // hiragana a
      {PdfiumCidCollection::kGB1, 1, U' '},         {PdfiumCidCollection::kGB1, 34, U'A'},
      {PdfiumCidCollection::kCNS1, 1, U' '},        {PdfiumCidCollection::kKorea1, 1, U' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CPdfiumEmbeddedCMaps::UnicodeFromCid(c.collection, c.cid), std::u32string(1, c.unicode))
        << Ordering(c.collection) << " CID " << c.cid;
    // The reverse lookup gives the lowest CID of the character.
    uint16_t lowest = CPdfiumEmbeddedCMaps::CidFromUnicode(c.collection, c.unicode);
    EXPECT_LE(lowest, c.cid);
    EXPECT_EQ(CPdfiumEmbeddedCMaps::UnicodeFromCid(c.collection, lowest), std::u32string(1, c.unicode));
  }
  // The ideograph for "middle" has a CID in every collection, and that CID
  // maps back to it.
  for (PdfiumCidCollection collection : kCollections) {
    uint16_t cid = CPdfiumEmbeddedCMaps::CidFromUnicode(collection, U'\u4E2D');
    ASSERT_NE(cid, 0) << Ordering(collection);
    EXPECT_EQ(CPdfiumEmbeddedCMaps::UnicodeFromCid(collection, cid), U"\u4E2D");
  }
  // Past the table, and in the Identity collection, nothing.
  EXPECT_TRUE(CPdfiumEmbeddedCMaps::UnicodeFromCid(PdfiumCidCollection::kKorea1, 0xFFFF).empty());
  EXPECT_TRUE(CPdfiumEmbeddedCMaps::UnicodeFromCid(PdfiumCidCollection::kIdentity, 34).empty());
}

TEST(EmbeddedCMapsLoadTest, UnloadedSetsAnswerNothingAndReloadWorks) {
  ASSERT_TRUE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(PdfiumCidCollection::kKorea1));
  const uint16_t hangul = CPdfiumEmbeddedCMaps::CidFromUnicode(PdfiumCidCollection::kKorea1, U'\uAC00');
  const uint32_t cidCount = CPdfiumEmbeddedCMaps::GetCidCount(PdfiumCidCollection::kKorea1);
  ASSERT_NE(hangul, 0);
  auto held = CPdfiumCMap::GetPredefined("KSCms-UHC-H");
  ASSERT_NE(held, nullptr);
  CPdfiumEmbeddedCMaps::UnloadEmbeddedCMaps(PdfiumCidCollection::kKorea1);
  EXPECT_FALSE(CPdfiumEmbeddedCMaps::IsLoaded(PdfiumCidCollection::kKorea1));
  EXPECT_EQ(CPdfiumCMap::GetPredefined("KSCms-UHC-H"), nullptr);
  EXPECT_TRUE(CPdfiumEmbeddedCMaps::UnicodeFromCid(PdfiumCidCollection::kKorea1, 1).empty());
  // A CMap handed out before the unload still works.
  EXPECT_EQ(held->CIDFromCharCode(0x20), 1);
  // Identity CMaps need no set.
  EXPECT_NE(CPdfiumCMap::GetPredefined("Identity-H"), nullptr);

  // Unloaded and loaded again before any lookup: the tables come back whole.
  CPdfiumEmbeddedCMaps::UnloadEmbeddedCMaps(PdfiumCidCollection::kKorea1);
  ASSERT_TRUE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(PdfiumCidCollection::kKorea1));
  ASSERT_TRUE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(PdfiumCidCollection::kKorea1));
  EXPECT_TRUE(CPdfiumEmbeddedCMaps::IsLoaded(PdfiumCidCollection::kKorea1));
  EXPECT_EQ(CPdfiumEmbeddedCMaps::GetCidCount(PdfiumCidCollection::kKorea1), cidCount);
  EXPECT_EQ(CPdfiumEmbeddedCMaps::CidFromUnicode(PdfiumCidCollection::kKorea1, U'\uAC00'), hangul);
  EXPECT_EQ(CPdfiumEmbeddedCMaps::UnicodeFromCid(PdfiumCidCollection::kKorea1, hangul), U"\uAC00");
  EXPECT_NE(CPdfiumCMap::GetPredefined("KSCms-UHC-H"), nullptr);
  EXPECT_FALSE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(PdfiumCidCollection::kUnknown));
  EXPECT_FALSE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(PdfiumCidCollection::kIdentity));
  EXPECT_EQ(CPdfiumCMap::GetPredefined("No-Such-CMap"), nullptr);
  EXPECT_EQ(CPdfiumCMap::GetPredefined("90ms-RKSJ"), nullptr);
}

TEST(CMapModuleTest, PlatformStartLoadsTheFourSetsAndStopUnloadsThem) {
  for (PdfiumCidCollection collection : kCollections) CPdfiumEmbeddedCMaps::UnloadEmbeddedCMaps(collection);
  CPdfiumCMapModule::RegisterModules();
  for (int round = 0; round < 2; ++round) {
    {
      CPdfiumModuleManager manager{PdfiumStartOptions{}};
      manager.Start();
      const PdfiumModuleKind kinds[] = {PdfiumModuleKind::kCMapGB1, PdfiumModuleKind::kCMapJapan1,
                                        PdfiumModuleKind::kCMapCNS1, PdfiumModuleKind::kCMapKorea1};
      const PdfiumCidCollection expected[] = {PdfiumCidCollection::kGB1, PdfiumCidCollection::kJapan1,
                                              PdfiumCidCollection::kCNS1, PdfiumCidCollection::kKorea1};
      for (int i = 0; i < 4; ++i) {
        auto* module = static_cast<CPdfiumCMapModule*>(manager.GetModule(kinds[i]));
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetCollection(), expected[i]);
        EXPECT_TRUE(CPdfiumEmbeddedCMaps::IsLoaded(expected[i]));
      }
      EXPECT_NE(CPdfiumCMap::GetPredefined("UniJIS-UCS2-H"), nullptr);
    }
    for (PdfiumCidCollection collection : kCollections) {
      EXPECT_FALSE(CPdfiumEmbeddedCMaps::IsLoaded(collection));
    }
  }
  for (PdfiumModuleKind kind : {PdfiumModuleKind::kCMapGB1, PdfiumModuleKind::kCMapJapan1,
                                PdfiumModuleKind::kCMapCNS1, PdfiumModuleKind::kCMapKorea1}) {
    CPdfiumModuleManager::RegisterModule(kind, nullptr);
  }
  EXPECT_EQ(CPdfiumCMapModule::Create(PdfiumModuleKind::kCodec), nullptr);
}

}  // namespace

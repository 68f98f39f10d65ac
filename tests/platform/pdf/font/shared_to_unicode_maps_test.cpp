// ToUnicode maps shared by the copies of one file loaded from one seed:
// each map is parsed once for all copies, every copy's fonts give the text
// an unshared document's fonts give, a map stream changed in a copy is
// parsed from the copy, and the store keeps at most its limit.

#include "platform/pdf/font/pdfium_shared_to_unicode_maps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_to_unicode_map.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "tests/platform/pdf/font/corpus_fonts.h"
#include "tests/platform/pdf/font/font_fixture.h"
#include "tests/platform/pdf/parser/seeded_copy.h"
#include "tests/support/test_paths.h"

namespace {

using Map = CPdfiumSharedToUnicodeMaps::Map;

Map Parsed(const std::string& program) {
  return std::make_shared<const CPdfiumToUnicodeMap>(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(program.data()), program.size()));
}

TEST(SharedToUnicodeMaps, EachMapIsParsedOnceAndTheStoreKeepsItsLimit) {
  CPdfiumSharedToUnicodeMaps store;
  int parses = 0;
  auto parse = [&parses] {
    ++parses;
    return Parsed("1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <41> <0042> endbfchar");
  };
  const Map first = store.Get(5, parse);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Lookup(0x41), U"B");
  EXPECT_EQ(store.Get(5, parse), first);
  EXPECT_EQ(parses, 1);
  EXPECT_EQ(store.Get(6, [] { return Map(); }), nullptr);
  EXPECT_EQ(store.Count(), 1u);
  for (uint32_t n = 100; store.Count() < pdfium_font_limits::kMaxSharedToUnicodeMaps; ++n) store.Get(n, parse);
  // Full: a new map is handed out but not kept.
  parses = 0;
  EXPECT_NE(store.Get(7, parse), nullptr);
  EXPECT_NE(store.Get(7, parse), nullptr);
  EXPECT_EQ(parses, 2);
  EXPECT_EQ(store.Count(), pdfium_font_limits::kMaxSharedToUnicodeMaps);
}

using pdftest::LoadSeededCopy;

// The text of codes 0-255 of every font with a ToUnicode map, in walk order.
std::vector<std::vector<std::wstring>> Texts(CPdfiumDocument* doc, fonttest::FontCache* fonts) {
  std::vector<std::vector<std::wstring>> texts;
  for (const fonttest::FoundFont& found : fonttest::CollectFonts(doc)) {
    CPdfiumFont* font = fonts->Get(found.dict);
    if (!font || !found.dict->GetStreamFor("ToUnicode")) continue;
    std::vector<std::wstring> codes;
    for (uint32_t code = 0; code < 256; ++code) {
      CPdfiumWideString text = font->UnicodeFromCharCode(code);
      codes.emplace_back(text.c_str(), text.GetLength());
    }
    texts.push_back(std::move(codes));
  }
  return texts;
}

size_t MapsKept(const CPdfiumOpenSeed& seed) {
  auto store = std::static_pointer_cast<CPdfiumSharedToUnicodeMaps>(
      seed.GetShared(CPdfiumSharedToUnicodeMaps::kSeedKey, nullptr));
  return store ? store->Count() : 0;
}

TEST(SharedToUnicodeMaps, SeededCopiesParseEachMapOnceAndReadAsAnUnsharedDocument) {
  fonttest::PlatformScope platform;
  for (const std::string name : {"real/luatex.pdf", "lo-report.pdf", "lo-cjk.pdf"}) {
    SCOPED_TRACE(name);
    const std::string path = vantrel::testing::CorpusPath(name);
    const fonttest::SeededPdf source = fonttest::OpenSeededPdf(name);
    ASSERT_NE(source.seed, nullptr);
    fonttest::FontCache unsharedFonts(source.opened.document);
    const auto unshared = Texts(source.opened.document, &unsharedFonts);
    ASSERT_FALSE(unshared.empty());
    EXPECT_EQ(MapsKept(*source.seed), 0u) << "a document without a seed shares nothing";

    std::unique_ptr<pdftest::SeededCopy> a = LoadSeededCopy(path, source.seed);
    std::unique_ptr<pdftest::SeededCopy> b = LoadSeededCopy(path, source.seed);
    ASSERT_NE(a->doc, nullptr);
    ASSERT_NE(b->doc, nullptr);
    fonttest::FontCache fontsA(a->doc);
    EXPECT_EQ(Texts(a->doc, &fontsA), unshared);
    const size_t kept = MapsKept(*source.seed);
    EXPECT_GT(kept, 0u);
    fonttest::FontCache fontsB(b->doc);
    EXPECT_EQ(Texts(b->doc, &fontsB), unshared);
    EXPECT_EQ(MapsKept(*source.seed), kept) << "the second copy parsed its maps again";
  }
}

TEST(SharedToUnicodeMaps, AMapStreamChangedInACopyIsParsedFromTheCopy) {
  fonttest::PlatformScope platform;
  const std::string name = "lo-report.pdf";
  const std::string path = vantrel::testing::CorpusPath(name);
  const fonttest::SeededPdf source = fonttest::OpenSeededPdf(name);
  ASSERT_NE(source.seed, nullptr);
  std::unique_ptr<pdftest::SeededCopy> a = LoadSeededCopy(path, source.seed);
  std::unique_ptr<pdftest::SeededCopy> b = LoadSeededCopy(path, source.seed);
  fonttest::FontCache fontsA(a->doc);
  const auto inA = Texts(a->doc, &fontsA);
  ASSERT_FALSE(inA.empty());
  // Code 0x41 of the copy's first mapped font now reads "Z".
  CPdfiumDictionary* changedFont = nullptr;
  for (const fonttest::FoundFont& found : fonttest::CollectFonts(b->doc)) {
    if (found.dict->GetStreamFor("ToUnicode")) {
      changedFont = found.dict;
      break;
    }
  }
  ASSERT_NE(changedFont, nullptr);
  const std::string program =
      "1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <41> <005A> endbfchar";
  changedFont->GetStreamFor("ToUnicode")->SetData(std::vector<uint8_t>(program.begin(), program.end()), false);
  fonttest::FontCache fontsB(b->doc);
  CPdfiumFont* font = fontsB.Get(changedFont);
  ASSERT_NE(font, nullptr);
  CPdfiumWideString text = font->UnicodeFromCharCode(0x41);
  EXPECT_EQ(std::wstring(text.c_str(), text.GetLength()), L"Z");
  // The other copy keeps the file's maps.
  fonttest::FontCache againA(a->doc);
  EXPECT_EQ(Texts(a->doc, &againA), inA);
}

}  // namespace

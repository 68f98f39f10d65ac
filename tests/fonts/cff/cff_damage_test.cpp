// Damaged and hostile CFF programs: bit-flipped and truncated copies of a
// name-keyed and a CID-keyed program, an INDEX cut off, a CFF2 header, a
// Top DICT over 1024 bytes, a font whose "CFF " table is a "CFF2" one. The
// reader answers -1 or reads a font that the subset writers and the
// serializer handle; nothing crashes.

#include <gtest/gtest.h>

#include <cstring>

#include "fonts/cff/cff_file_reader.h"
#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_font_serializer.h"
#include "fonts/cff/cff_subset_writer.h"
#include "fonts/cff/open_type_cff_table.h"
#include "tests/fonts/cff/cff_fixture.h"
#include "tests/support/mutation.h"

namespace {

using Bytes = std::vector<uint8_t>;
using cfftest::CffTableOf;
using cfftest::ParseCff;

// Subsets and serializes a font the reader accepted, and reads the result
// back; false when the result does not read.
bool SubsetAndReread(cff::CCffFont* font) {
  cff::CCffSubsetWriter writer(font);
  std::vector<uint16_t> glyphs = {1, 2, 3, 40, 500, 7000};
  const int written = font->IsCidKeyed() ? writer.WriteCidSubset(glyphs, "ABCDEF+Damaged")
                                         : writer.WriteNameKeyedSubset(glyphs, "ABCDEF+Damaged");
  if (written != 0 || !writer.GetResult()) return true;
  cff::CCffFontSerializer serializer(writer.GetResult());
  if (serializer.Serialize() != 0) return true;
  return ParseCff(serializer.TakeData()) != nullptr;
}

// A small CID-keyed program: a subset of Noto Sans CJK with a few glyphs
// and its font DICTs.
Bytes SmallCidProgram() {
  std::unique_ptr<cff::CCffFont> noto = ParseCff(CffTableOf(cfftest::kNotoPath, 0));
  if (!noto) return {};
  cff::CCffSubsetWriter writer(noto.get());
  std::vector<uint16_t> cids;
  for (uint32_t glyph : {34u, 1591u, 1566u, 20220u, 20758u, 37860u}) {
    cids.push_back(static_cast<uint16_t>(noto->GlyphCid(glyph)));
  }
  if (writer.WriteCidSubset(cids, "ABCDEF+Small") != 0) return {};
  cff::CCffFontSerializer serializer(writer.GetResult());
  return serializer.Serialize() == 0 ? serializer.TakeData() : Bytes();
}

TEST(CffDamage, MutatedProgramsReadOrFailCleanly) {
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(60, 15, &flips, &truncations);
  const std::pair<const char*, Bytes> programs[] = {{"NimbusSans", CffTableOf(cfftest::kNimbusPath, 0)},
                                                    {"Noto subset", SmallCidProgram()}};
  for (const auto& [name, program] : programs) {
    ASSERT_FALSE(program.empty()) << name;
    std::unique_ptr<cff::CCffFont> original = ParseCff(program);
    ASSERT_NE(original, nullptr) << name;
    EXPECT_TRUE(SubsetAndReread(original.get())) << name;
    size_t read = 0;
    for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(program, 22, flips, truncations)) {
      SCOPED_TRACE(std::string(name) + ": " + mutant.description);
      std::unique_ptr<cff::CCffFont> font = ParseCff(mutant.bytes);
      if (!font) continue;
      ++read;
      SubsetAndReread(font.get());
    }
    EXPECT_GT(read, 0u) << name;  // flips in charstrings still read
  }
}

TEST(CffDamage, HostileStructuresAreRefused) {
  const Bytes program = CffTableOf(cfftest::kNimbusPath, 0);
  std::unique_ptr<cff::CCffFont> font = ParseCff(program);
  ASSERT_NE(font, nullptr);

  Bytes cff2 = program;
  cff2[0] = 2;
  EXPECT_EQ(ParseCff(cff2), nullptr) << "CFF2 header";

  // The CharStrings INDEX cut off: its offsets point past the end.
  const auto charStrings = static_cast<size_t>(font->charStringsIndex.position);
  ASSERT_LT(charStrings + 200, program.size());
  EXPECT_EQ(ParseCff(Bytes(program.begin(), program.begin() + charStrings + 200)), nullptr);

  // The last CharStrings offset made huge.
  Bytes wide = program;
  const uint8_t offSize = wide[charStrings + 2];
  const size_t last = charStrings + 3 + static_cast<size_t>(font->charStringsIndex.count) * offSize;
  for (size_t i = 0; i < offSize; ++i) wide[last + i] = 0xFF;
  EXPECT_EQ(ParseCff(wide), nullptr);

  for (size_t size : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{5}}) {
    EXPECT_EQ(ParseCff(Bytes(program.begin(), program.begin() + static_cast<long>(size))), nullptr) << size;
  }
}

TEST(CffDamage, TopDictOverOneKilobyteIsReadWhole) {
  std::unique_ptr<cff::CCffFont> font = ParseCff(CffTableOf(cfftest::kNimbusPath, 0));
  ASSERT_NE(font, nullptr);
  // An unknown escaped operator with 1200 operands before the real entries.
  cff::CffDictEntry big;
  big.bytes.assign(1200, 139);
  big.bytes.push_back(12);
  big.bytes.push_back(39);
  big.operatorLength = 2;
  auto& entries = font->topDictIndex.dictEntries[0];
  entries.insert(entries.begin(), big);
  cff::CCffFontSerializer serializer(font.get());
  ASSERT_EQ(serializer.Serialize(), 0);
  const Bytes bytes = serializer.TakeData();
  std::unique_ptr<cff::CCffFont> reread = ParseCff(bytes);
  ASSERT_NE(reread, nullptr);
  EXPECT_GT(reread->topDictIndex.items[0].size(), 1024u);
  EXPECT_EQ(reread->charStringsIndex.count, font->charStringsIndex.count);
  EXPECT_TRUE(SubsetAndReread(reread.get()));
}

TEST(CffDamage, OpenTypeFontWithACff2TableHasNoCffTable) {
  Bytes file = cfftest::FileBytes(cfftest::kNimbusPath);
  ASSERT_GT(file.size(), 12u);
  const size_t tables = static_cast<size_t>(file[4]) << 8 | file[5];
  bool renamed = false;
  for (size_t i = 0; i < tables && 12 + 16 * i + 4 <= file.size(); ++i) {
    if (std::memcmp(&file[12 + 16 * i], "CFF ", 4) == 0) {
      file[12 + 16 * i + 3] = '2';
      renamed = true;
    }
  }
  ASSERT_TRUE(renamed);
  cff::CffMemorySource source;
  source.fontData = file.data();
  source.fontSize = static_cast<uint32_t>(file.size());
  cff::ExtractCffTable(source);
  EXPECT_TRUE(source.cffData == nullptr || source.cffLength == 0);
  // Damaged table directories stay inside the file.
  for (const vantrel::testing::Mutant& mutant :
       vantrel::testing::MakeMutants(Bytes(file.begin(), file.begin() + 400), 7, 40, 10)) {
    Bytes copy = mutant.bytes;
    cff::CffMemorySource damaged;
    damaged.fontData = copy.data();
    damaged.fontSize = static_cast<uint32_t>(copy.size());
    cff::ExtractCffTable(damaged);
    if (damaged.cffData) {
      EXPECT_GE(damaged.cffData, copy.data());
      EXPECT_LE(damaged.cffData + damaged.cffLength, copy.data() + copy.size()) << mutant.description;
    }
  }
}

}  // namespace

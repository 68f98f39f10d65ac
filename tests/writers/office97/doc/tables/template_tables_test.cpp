// The blank template's table stream through the FcLcb entries: exactly the
// expected entries load, every structure consumes its lcb, and the rewrite
// gives back each structure's bytes, back to back from 0, with the pairs of
// unkept structures cleared.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/writers/office97/doc/tables/table_test_helpers.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"

namespace {

using namespace doc97;
using tabletest::Bytes;

struct Loaded {
  CFib fib;
  FcLcbSets sets;
  tabletest::DocStreams doc;
};

// The FIB has to be loaded before the entries, because its pairs say where in the table stream
// each one lies.
Loaded LoadTemplate() {
  Loaded loaded;
  loaded.doc = tabletest::ReadDoc(tabletest::TemplatePath());
  loaded.fib = tabletest::LoadFibOf(loaded.doc.word);
  loaded.sets = CreateFcLcbSets();
  LoadFcLcbEntries(loaded.fib, loaded.sets, tabletest::StreamOf(loaded.doc.table));
  return loaded;
}

TEST(TemplateTables, LoadsExactlyTheTemplatesEntries) {
  Loaded t = LoadTemplate();
  std::set<std::pair<int, uint32_t>> loaded;
  for (int set = kSet97; set <= kSet2007; ++set)
    for (const auto& [index, entry] : t.sets[set])
      if (entry && entry->IsLoaded()) loaded.insert({set, index});
  // Pairs 0 and 86 of the 97 set and pair 12 of the 2003 set have bytes in the template but load
  // no entry, so they are not listed.
  const std::set<std::pair<int, uint32_t>> expected = {
      {kSet97, 1},   {kSet97, 6},   {kSet97, 12},   {kSet97, 13},  {kSet97, 15}, {kSet97, 24},
      {kSet97, 30},  {kSet97, 31},  {kSet97, 32},   {kSet97, 33},  {kSet97, 50}, {kSet97, 51},
      {kSet97, 55},  {kSet97, 87},  {kSet97, 90},   {kSet2000, 1}, {kSet2000, 5}, {kSet2002, 5}};
  EXPECT_EQ(loaded, expected);
  // Entries per set as the sets are built.
  auto count = [&](int set) {
    int n = 0;
    for (const auto& [index, entry] : t.sets[set]) n += entry != nullptr;
    return n;
  };
  EXPECT_EQ(count(kSet97), 54);
  EXPECT_EQ(count(kSet2000), 4);
  EXPECT_EQ(count(kSet2002), 8);
  EXPECT_EQ(count(kSet2003), 5);
  EXPECT_EQ(count(kSet2007), 2);
}

TEST(TemplateTables, StructuresReadAsTheTemplateHoldsThem) {
  Loaded t = LoadTemplate();
  // The cast gives a temporary pointer, but the reference stays valid because the entry in t.sets
  // owns the data. The same holds for the references below.
  auto& stsh = *std::dynamic_pointer_cast<CStshEntry>(t.sets[kSet97][kPairStshf])->data;
  EXPECT_EQ(stsh.cbStshi, 646);
  EXPECT_EQ(stsh.stshi.lsd.size(), 4u);
  // The header size adds up: 18 fixed bytes, 2 for ftcBi, 2 and 4 * 4 for the LSD entries, and
  // these 608 make 646.
  EXPECT_EQ(stsh.stshi.rest.size(), 608u);
  ASSERT_EQ(stsh.styles.size(), 15u);
  EXPECT_EQ(stsh.styles[0].cbStd, 78);
  EXPECT_EQ(stsh.styles[0].std.name, L"\u6B63\u6587");
  EXPECT_EQ(stsh.styles[10].std.name, L"\u9ED8\u8BA4\u6BB5\u843D\u5B57\u4F53");
  EXPECT_EQ(stsh.styles[11].std.upx->tapx.cbUpx, 28);
  EXPECT_EQ(stsh.styles[12].std.upx->papx.cbUpx, 2);

  auto& fonts = *std::dynamic_pointer_cast<CFontTableEntry>(t.sets[kSet97][kPairSttbfFfn])->data;
  ASSERT_EQ(fonts.elements.size(), 4u);
  EXPECT_EQ(fonts.elements[0].xszFfn, L"Times New Roman");
  EXPECT_EQ(fonts.elements[3].xszFfn, L"\u5B8B\u4F53");
  EXPECT_EQ(fonts.elements[3].xszAlt, L"SimSun");
  // The alternate name starts at unit 3, after the two characters of the name and its terminator.
  EXPECT_EQ(fonts.elements[3].ixchSzAlt, 3);

  auto& clx = *std::dynamic_pointer_cast<CClxEntry>(t.sets[kSet97][kPairClx])->data;
  EXPECT_TRUE(clx.rgPrc.empty());
  EXPECT_EQ(clx.pcdt.aCP, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(clx.pcdt.aPcd.size(), 1u);

  auto& art = *std::dynamic_pointer_cast<COfficeArtContentEntry>(t.sets[kSet97][kPairDggInfo])->data;
  // recLen leaves out the 8-byte record header, so it is added here and for the drawing. With the
  // single dgglbl byte the parts make 64 + 1 + 154 = 219 bytes.
  EXPECT_EQ(art.drawingGroup.header.recLen + 8, 64u);
  ASSERT_EQ(art.drawings.size(), 1u);
  EXPECT_EQ(art.drawings[0].dgglbl, 0);
  EXPECT_EQ(art.drawings[0].container->header.recLen + 8, 154u);
  EXPECT_EQ(art.drawings[0].container->drawingData.spidCur, 1025u);

  auto& rmd = *std::dynamic_pointer_cast<CRmdThreadingEntry>(t.sets[kSet2000][1])->data;
  EXPECT_EQ(rmd.tables[0].elements.size(), 1u);
  EXPECT_EQ(rmd.tables[0].extraData.at(0).size(), 8u);
  EXPECT_EQ(rmd.tables[1].elements.size(), 1u);
  EXPECT_TRUE(rmd.tables[5].elements.empty());

  auto& rsid = *std::dynamic_pointer_cast<CPlrsidEntry>(t.sets[kSet2002][5])->data;
  // Five values of 4 bytes after a 24-byte head give the 44 bytes of this pair.
  EXPECT_EQ(rsid.rsids.size(), 5u);
  auto& dop = *std::dynamic_pointer_cast<CDopEntry>(t.sets[kSet97][kPairDop])->data;
  EXPECT_EQ(dop.count, 616u);
}

TEST(TemplateTables, RewriteGivesBackEveryStructure) {
  Loaded t = LoadTemplate();
  CFib before = t.fib;
  // Copying a CFib copies only the pointer to its block. The write below changes the pairs in that
  // block, so the old ones survive only in a copy of the bytes.
  before.block = std::make_shared<std::vector<uint8_t>>(*t.fib.block);
  auto out = tabletest::NewStream();
  WriteFcLcbEntries(t.fib, t.sets, out);
  const Bytes table = tabletest::Written(out);

  // The end of the structures seen so far. It relies on the write going through the sets and
  // indexes in the same order as these loops, which is not the order the template itself uses.
  uint32_t next = 0;
  for (int set = kSet97; set <= kSet2003; ++set) {
    for (uint32_t index = 0; index < FcLcbSetPairs(set); ++index) {
      SCOPED_TRACE(testing::Message() << "set " << set << " index " << index);
      const FcLcb old = GetFibPair(before, set, index);
      const FcLcb now = GetFibPair(t.fib, set, index);
      if (set == kSet97 && index == kPairModified) {
        EXPECT_EQ(now.fc, old.fc);
        EXPECT_EQ(now.lcb, old.lcb);
        continue;
      }
      const auto& entry = t.sets[set][index];
      // This pair has no bytes of its own: it points at the style sheet that the next index writes
      // at 0, so it must not move the running end. It is tested before the check for a loaded
      // entry, which would expect zeros.
      if (set == kSet97 && index == kPairStshfOrig) {
        EXPECT_EQ(now.fc, 0u);
        EXPECT_EQ(now.lcb, 890u);
        continue;
      }
      if (!entry || !entry->IsLoaded()) {
        EXPECT_EQ(now.fc, 0u);
        EXPECT_EQ(now.lcb, 0u);
        continue;
      }
      EXPECT_EQ(now.fc, next);
      next += now.lcb;
      // Style 0 keeps its cbStd of 78, which counts its padding byte, and
      // gains no revision block.
      const Bytes expected = tabletest::Slice(t.doc.table, old.fc, old.lcb);
      EXPECT_EQ(tabletest::Slice(table, now.fc, now.lcb), expected);
    }
  }
  // Nothing lies behind the last structure. The template's 2312 bytes of structures lose the 12
  // and 36 bytes of the two dropped ones, which leaves 2264.
  EXPECT_EQ(table.size(), next);
  // fcPlcfBteLvc and fcPlcfpmiNew had bytes in the template and are gone.
  EXPECT_EQ(GetFibPair(before, kSet97, 86).lcb, 12u);
  EXPECT_EQ(GetFibPair(t.fib, kSet97, 86).lcb, 0u);
  EXPECT_EQ(GetFibPair(before, kSet2003, 12).lcb, 36u);
  EXPECT_EQ(GetFibPair(t.fib, kSet2003, 12).lcb, 0u);
}

TEST(TemplateTables, NoTableStreamReadsAndWritesNothing) {
  Loaded t = LoadTemplate();
  FcLcbSets fresh = CreateFcLcbSets();
  LoadFcLcbEntries(t.fib, fresh, nullptr);
  for (const auto& [index, entry] : fresh[kSet97]) EXPECT_FALSE(entry && entry->IsLoaded());
  // With a table stream, pairs without a loaded entry are cleared. With none the write leaves the
  // FIB alone, so the style sheet pair still has its 890 bytes.
  WriteFcLcbEntries(t.fib, fresh, nullptr);
  EXPECT_EQ(GetFibPair(t.fib, kSet97, kPairStshf).lcb, 890u);
}

}  // namespace

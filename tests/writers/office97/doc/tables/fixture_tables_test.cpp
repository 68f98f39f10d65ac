// The LibreOffice .doc fixtures: the FIB version, every structure an entry
// keeps read to its lcb and written back byte for byte, and the pairs and
// PLCs agreeing with tests/support/office97_check.py.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/oracle.h"
#include "tests/writers/office97/doc/tables/table_test_helpers.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"

namespace {

using namespace doc97;
using tabletest::Bytes;
using vantrel::testing::SourcePath;

const char* const kFixtures[] = {"lo-report.doc", "lo-cjk.doc", "lo-landscape.doc"};
// Indexed by the kSet constants, so the order must match theirs. The names also go into the text
// compared with the checker's output.
const char* const kSetNames[] = {"97", "2000", "2002", "2003", "2007"};

std::string FixturePath(const std::string& name) { return SourcePath("tests/corpus/office97/" + name); }

TEST(FixtureTables, EveryKeptStructureRoundTrips) {
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    const auto doc = tabletest::ReadDoc(FixturePath(name));
    // ReadDoc gives empty bytes when a stream cannot be opened, and the slices below need real
    // ones.
    ASSERT_FALSE(doc.table.empty());
    const CFib fib = tabletest::LoadFibOf(doc.word);
    // LibreOffice writes nFib 257 with the 2002 pair count.
    EXPECT_EQ(fib.GetVersion(), 257);
    EXPECT_EQ(fib.GetBase()->size(), 1248u);
    FcLcbSets sets = CreateFcLcbSets();
    int kept = 0;
    for (int set = kSet97; set <= kSet2007; ++set) {
      if (!FcLcbSetView(fib, set)) continue;
      for (auto& [index, entry] : sets[set]) {
        const FcLcb pair = GetFibPair(fib, set, index);
        // A set can hold an index with a null entry, and an lcb of 0 means that the file has no
        // such structure.
        if (!entry || pair.lcb == 0) continue;
        SCOPED_TRACE(testing::Message() << "set " << kSetNames[set] << " index " << index);
        // Each entry reads from a fresh stream through its own pair, so no result depends on where
        // the entry before it stopped.
        ASSERT_NO_THROW(entry->Read(tabletest::StreamOf(doc.table), pair));
        auto out = tabletest::NewStream();
        const FcLcb written = entry->Write(out);
        EXPECT_EQ(written.lcb, pair.lcb);
        // Only the lcb and the bytes are compared. Each entry writes to its own new stream, so the
        // returned fc says nothing about its place in the fixture.
        EXPECT_EQ(tabletest::Written(out), tabletest::Slice(doc.table, pair.fc, pair.lcb));
        ++kept;
      }
    }
    // A lower bound, so that the test cannot pass by skipping every pair in the loops above.
    EXPECT_GE(kept, 8);
  }
}

TEST(FixtureTables, CheckerAgreesOnEveryPair) {
  std::vector<std::string> files = {tabletest::TemplatePath()};
  for (const char* name : kFixtures) files.push_back(FixturePath(name));
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    // The word "sh" after the command string becomes $0 of the shell, so "$@" holds just the
    // script path, "pairs" and the document path, each passed on as one argument even if it has
    // spaces.
    auto listed = vantrel::testing::RunToolUncached(
        {"sh", "-c", "/usr/bin/python3 \"$@\"", "sh", SourcePath("tests/support/office97_check.py"), "pairs", path});
    ASSERT_EQ(listed.exitCode, 0);
    const auto doc = tabletest::ReadDoc(path);
    const CFib fib = tabletest::LoadFibOf(doc.word);
    std::ostringstream ours;
    for (int set = kSet97; set <= kSet2007; ++set) {
      if (!FcLcbSetView(fib, set)) continue;
      FcLcbSets sets = CreateFcLcbSets();
      for (uint32_t index = 0; index < FcLcbSetPairs(set); ++index) {
        const FcLcb pair = GetFibPair(fib, set, index);
        if (pair.lcb == 0) continue;
        ours << "pair " << kSetNames[set] << " " << index << " " << pair.fc << " " << pair.lcb << "\n";
        // This pair is listed like the others, but its two values are not used as a place in the
        // table stream, so nothing is read through it.
        if (set == kSet97 && index == kPairModified) continue;
        // The PLCs our entries read, with their record and CP counts.
        auto plcLine = [&](size_t records, size_t cps) {
          ours << "plc " << kSetNames[set] << " " << index << " " << records << " " << cps << "\n";
        };
        // An index the set does not know gives a null pointer here, which the next line skips. The
        // read has to come before the casts below, since they use the loaded data.
        auto& entry = sets[set][index];
        if (!entry) continue;
        entry->Read(tabletest::StreamOf(doc.table), pair);
// CPlcEntry of each record size is a type of its own, so the size is found by trying one cast
// after another. The continue inside the macro belongs to the loop over the indexes, which is why
// the macro is a plain if without a loop around it.
#define VANTREL_PLC_CASE(N)                                                  \
  if (auto plc = std::dynamic_pointer_cast<CPlcEntry<N>>(entry)) {           \
    plcLine(plc->data->RecordCount(), plc->data->aCP.size());               \
    continue;                                                                \
  }
        // A record size that an entry uses needs a case here, or its plc line is left out of our
        // text. Entries that are not a CPlcEntry fall through all cases and print only their pair.
        VANTREL_PLC_CASE(2)
        VANTREL_PLC_CASE(4)
        VANTREL_PLC_CASE(6)
        VANTREL_PLC_CASE(8)
        VANTREL_PLC_CASE(10)
        VANTREL_PLC_CASE(12)
        VANTREL_PLC_CASE(20)
        VANTREL_PLC_CASE(22)
        VANTREL_PLC_CASE(26)
        VANTREL_PLC_CASE(30)
#undef VANTREL_PLC_CASE
      }
    }
    // The whole text is compared at once, so the order by set and then index, the spaces and the
    // line ends all have to match the checker's.
    EXPECT_EQ(ours.str(), listed.output);
  }
}

TEST(FixtureTables, TemplatePairsAreWhereTheTemplateSaysAndInside1Table) {
  const auto doc = tabletest::ReadDoc(tabletest::TemplatePath());
  const CFib fib = tabletest::LoadFibOf(doc.word);
  struct Expected {
    int set;
    uint32_t index, fc, lcb;
  };
  // The rows are in the order of fc, and apart from the first two, which share bytes 0 to 890,
  // each starts where the one before ends: 890 + 20 = 910, 910 + 36 = 946, and so on up to 2262 +
  // 50 = 2312.
  const Expected expected[] = {
      {kSet97, 0, 0, 890},     {kSet97, 1, 0, 890},      {kSet97, 6, 890, 20},     {kSet2003, 12, 910, 36},
      {kSet97, 12, 946, 12},   {kSet97, 13, 958, 12},    {kSet97, 86, 970, 12},    {kSet97, 50, 982, 219},
      {kSet97, 55, 1201, 10},  {kSet97, 90, 1211, 10},   {kSet2000, 5, 1221, 10},  {kSet2002, 5, 1231, 44},
      {kSet97, 24, 1275, 2},   {kSet97, 30, 1277, 36},   {kSet97, 33, 1313, 21},   {kSet97, 51, 1334, 22},
      {kSet2000, 1, 1356, 48}, {kSet97, 15, 1404, 242},  {kSet97, 31, 1646, 616},  {kSet97, 32, 2262, 50},
  };
  // The count equals the number of rows above, so a non-empty pair that is not in the list makes
  // the test fail too.
  int nonEmpty = 0;
  for (int set = kSet97; set <= kSet2003; ++set)
    for (uint32_t index = 0; index < FcLcbSetPairs(set); ++index)
      if (GetFibPair(fib, set, index).lcb != 0 && !(set == kSet97 && index == kPairModified)) ++nonEmpty;
  EXPECT_EQ(nonEmpty, 20);
  for (const Expected& e : expected) {
    const FcLcb pair = GetFibPair(fib, e.set, e.index);
    EXPECT_EQ(pair.fc, e.fc) << e.set << "/" << e.index;
    EXPECT_EQ(pair.lcb, e.lcb) << e.set << "/" << e.index;
    EXPECT_LE(pair.fc + pair.lcb, doc.table.size());
  }
}

}  // namespace

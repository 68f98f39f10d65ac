// Damaged table streams: hostile sizes and counts give the record format
// error without large allocations, and the template's table stream with
// bytes flipped or cut at every structure either loads or fails with that
// error.

#include <gtest/gtest.h>

#include "tests/writers/office97/doc/tables/table_test_helpers.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"

namespace {

using namespace doc97;
using tabletest::Bytes;
using tabletest::StreamOf;

template <typename Entry>
void ExpectRefused(const Bytes& bytes, uint32_t lcb) {
  Entry entry;
  EXPECT_THROW(entry.Read(StreamOf(bytes), {0, lcb}), ppt97::CFormatError);
  EXPECT_FALSE(entry.loaded);
}

TEST(HostileTables, LengthsAndCountsPastTheStream) {
  // A pair that reaches past the end of the stream.
  ExpectRefused<CPlcEntry<12>>(Bytes(20, 0), 24);
  ExpectRefused<CByteBlockEntry>(Bytes(8, 0), 0xFFFFFFF0u);
  // A piece table announcing 2^31 bytes of pieces.
  ExpectRefused<CClxEntry>({0x02, 0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0}, 9);
  ExpectRefused<CClxEntry>({0x02, 0x02, 0x00, 0x00, 0x00, 0, 0}, 7);
  // String tables with a 32-bit count of 0xFFFFFFFF and with cbExtra 0xFFFF.
  ExpectRefused<CStringTableEntry>({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 10);
  ExpectRefused<CStringTableEntry>({0xFF, 0xFF, 0x02, 0x00, 0xFF, 0xFF, 0, 0, 0, 0}, 10);
  ExpectRefused<CFontTableEntry>({0xFF, 0x7F, 0x00, 0x00, 10, 0, 0}, 7);
  // Counted plexes and record lists that claim more than there is.
  ExpectRefused<CCountedPlexEntry<20>>({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, 8);
  ExpectRefused<CPlcfPgpEntry>({0xFF, 0xFF, 0, 0}, 4);
  ExpectRefused<CPlrsidEntry>(Bytes{0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 24);
  ExpectRefused<CHplxsdrEntry>({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, 6);
  ExpectRefused<CTcgEntryHolder>({0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0x40}, 7);
  ExpectRefused<CDopEntry>(Bytes(700, 0), 700);
  // A PLC too short for one CP.
  ExpectRefused<CPlcEntry<2>>({1, 2, 3}, 3);
}

std::vector<uint32_t> StructureStarts(const CFib& fib) {
  std::vector<uint32_t> starts;
  for (int set = kSet97; set <= kSet2003; ++set)
    for (uint32_t index = 0; index < FcLcbSetPairs(set); ++index) {
      if (set == kSet97 && index == kPairModified) continue;
      const FcLcb pair = GetFibPair(fib, set, index);
      if (pair.lcb != 0) starts.push_back(pair.fc);
    }
  return starts;
}

// Loads and, when that works, rewrites; only the record format error may
// come out.
void LoadDamaged(const CFib& fib, const Bytes& table, const std::string& what) {
  FcLcbSets sets = CreateFcLcbSets();
  CFib copy = fib;
  copy.block = std::make_shared<std::vector<uint8_t>>(*fib.block);
  try {
    LoadFcLcbEntries(copy, sets, StreamOf(table));
    WriteFcLcbEntries(copy, sets, tabletest::NewStream());
  } catch (const ppt97::CFormatError&) {
  } catch (const std::exception& error) {
    ADD_FAILURE() << what << ": " << error.what();
  }
}

TEST(HostileTables, HostileMutationsAtEveryStructure) {
  const auto doc = tabletest::ReadDoc(tabletest::TemplatePath());
  const CFib fib = tabletest::LoadFibOf(doc.word);
  for (uint32_t fc : StructureStarts(fib)) {
    for (uint32_t offset : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 9u, 16u}) {
      for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
        Bytes flipped = doc.table;
        if (fc + offset >= flipped.size()) continue;
        flipped[fc + offset] = value;
        LoadDamaged(fib, flipped, "flip at " + std::to_string(fc + offset));
      }
    }
    for (uint32_t cut : {fc, fc + 1, fc + 5}) {
      const Bytes truncated(doc.table.begin(), doc.table.begin() + std::min<size_t>(cut, doc.table.size()));
      LoadDamaged(fib, truncated, "cut at " + std::to_string(cut));
      FcLcbSets sets = CreateFcLcbSets();
      EXPECT_THROW(LoadFcLcbEntries(fib, sets, StreamOf(truncated)), ppt97::CFormatError) << cut;
    }
  }
}

}  // namespace

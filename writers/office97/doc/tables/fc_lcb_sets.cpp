/*
 * Builds the five maps of pair entries and drives them when a document is loaded or saved. The
 * Create functions name the entry type for each handled index and BuildSet fills the other slots
 * with null. On load each pair goes from the FIB to its entry; on save each loaded entry writes
 * its structure and the pair it answers goes back to the FIB. A set number indexes kSetOffsets,
 * kSetPairs and FcLcbSets alike, so the three must keep the same order.
 */
#include "writers/office97/doc/tables/fc_lcb_sets.h"

#include <functional>
#include <utility>
#include <vector>

#include "writers/office97/doc/tables/fc_lcb_entries.h"

namespace doc97 {

namespace {

using Maker = std::function<std::shared_ptr<CFcLcbEntry>()>;

// Wraps construction so that rows with different entry types fit one list; the shared_ptr converts
// to the base type on return.
template <typename Entry>
Maker Make() {
  return [] { return std::make_shared<Entry>(); };
}

FcLcbSet BuildSet(uint32_t pairs, const std::vector<std::pair<uint32_t, Maker>>& entries) {
  FcLcbSet set;
  // Every index gets a slot, handled or not, because the save walks the map: an index missing from
  // it would keep its old pair in the FIB. Listed indices must stay below pairs, or the second
  // loop would add a slot beyond the set.
  for (uint32_t index = 0; index < pairs; ++index) set.emplace(index, nullptr);
  for (const auto& [index, make] : entries) set[index] = make();
  return set;
}

// The sets lie back to back at eight bytes a pair: 154 + 8 * 93 = 898, 898 + 8 * 15 = 1018, and so
// on. A changed pair count therefore moves each later offset, and it must also match the number
// passed to BuildSet.
constexpr uint32_t kSetOffsets[5] = {154, 898, 1018, 1242, 1466};
constexpr uint32_t kSetPairs[5] = {93, 15, 28, 28, 19};

}  // namespace

// An index not listed here, such as 7, is skipped on load and stored as 0, 0 on save. The row's
// type decides how the bytes are parsed, so a wrong type or record size typically shows up as a
// format error when the entry is read.
FcLcbSet CreateFibRgFcLcb97() {
  return BuildSet(93, {
                          {1, Make<CStshEntry>()},
                          {2, Make<CPlcEntry<2>>()},
                          {3, Make<CCpArrayEntry>()},
                          {4, Make<CPlcEntry<30>>()},
                          {5, Make<CCpArrayEntry>()},
                          {6, Make<CPlcEntry<12>>()},
                          {9, Make<CStringTableEntry>()},
                          {10, Make<CCpArrayEntry>()},
                          {11, Make<CCpArrayEntry>()},
                          {12, Make<CPlcEntry<4>>()},
                          {13, Make<CPlcEntry<4>>()},
                          {15, Make<CFontTableEntry>()},
                          {16, Make<CPlcEntry<2>>()},
                          {17, Make<CPlcEntry<2>>()},
                          {18, Make<CPlcEntry<2>>()},
                          {19, Make<CPlcEntry<2>>()},
                          {21, Make<CStringTableEntry>()},
                          {22, Make<CPlcEntry<4>>()},
                          {23, Make<CCpArrayEntry>()},
                          {24, Make<CTcgEntryHolder>()},
                          {27, Make<CPrDrvrEntry>()},
                          {30, Make<CWssEntry>()},
                          {31, Make<CDopEntry>()},
                          {32, Make<CStringTableEntry>()},
                          {33, Make<CClxEntry>()},
                          {40, Make<CPlcEntry<26>>()},
                          {41, Make<CPlcEntry<26>>()},
                          {42, Make<CPlcEntry<4>>()},
                          {43, Make<CCpArrayEntry>()},
                          {46, Make<CPlcEntry<2>>()},
                          {47, Make<CCpArrayEntry>()},
                          {48, Make<CPlcEntry<2>>()},
                          {50, Make<COfficeArtContentEntry>()},
                          {51, Make<CStringTableEntry>()},
                          {52, Make<CStringTableEntry>()},
                          {53, Make<CStringTableEntry>()},
                          {54, Make<CPlcEntry<12>>()},
                          {55, Make<CPlcEntry<2>>()},
                          {56, Make<CPlcEntry<22>>()},
                          {57, Make<CPlcEntry<2>>()},
                          {58, Make<CPlcEntry<22>>()},
                          {59, Make<CPlcEntry<2>>()},
                          {61, Make<CSttbTtmbdEntry>()},
                          {72, Make<CStringTableEntry>()},
                          {73, Make<CPlfLstEntry>()},
                          {75, Make<CPlcEntry<6>>()},
                          {76, Make<CPlcEntry<6>>()},
                          {83, Make<CStringTableEntry>()},
                          {84, Make<CCountedPlexEntry<8>>()},
                          {85, Make<CCountedPlexEntry<20>>()},
                          {87, Make<CFcLcbPassEntry>()},
                          {89, Make<CPlcEntry<4>>()},
                          {90, Make<CPlcEntry<2>>()},
                          {91, Make<CStringTableEntry>()},
                      });
}

FcLcbSet CreateFibRgFcLcb2000() {
  return BuildSet(15, {
                          {0, Make<CPlcEntry<4>>()},
                          {1, Make<CRmdThreadingEntry>()},
                          {5, Make<CPlcEntry<2>>()},
                          {7, Make<CCountedPlexEntry<10>>()},
                      });
}

FcLcbSet CreateFibRgFcLcb2002() {
  return BuildSet(28, {
                          {1, Make<CPlcfPgpEntry>()},
                          {2, Make<CPlcEntry<20>>()},
                          {3, Make<CCountedPlexEntry<16>>()},
                          {4, Make<CAtrdExtraEntry>()},
                          {5, Make<CPlrsidEntry>()},
                          {6, Make<CSttbEntry<FactoidInfo>>()},
                          {7, Make<CPlcEntry<4>>()},
                          {24, Make<CPlcEntry<2>>()},
                      });
}

FcLcbSet CreateFibRgFcLcb2003() {
  return BuildSet(28, {
                          {0, Make<CHplxsdrEntry>()},
                          {1, Make<CSttbEntry<CSdtBookmark>>()},
                          {2, Make<CPlcEntry<10>>()},
                          {3, Make<CPlcEntry<8>>()},
                          {5, Make<CSttbfBkmkProtEntry>()},
                      });
}

// Both handled pairs are carried over as raw bytes, without parsing.
FcLcbSet CreateFibRgFcLcb2007() {
  return BuildSet(19, {
                          {17, Make<CByteBlockEntry>()},
                          {18, Make<CByteBlockEntry>()},
                      });
}

// The order must follow FcLcbSetIndex, which is used to index the result.
FcLcbSets CreateFcLcbSets() {
  return {CreateFibRgFcLcb97(), CreateFibRgFcLcb2000(), CreateFibRgFcLcb2002(), CreateFibRgFcLcb2003(),
          CreateFibRgFcLcb2007()};
}

// The set must be 0 to 4; it indexes the array directly.
uint32_t FcLcbSetOffset(int set) { return kSetOffsets[set]; }
uint32_t FcLcbSetPairs(int set) { return kSetPairs[set]; }

// Any value other than the first four takes the 2007 view.
FibBlock FcLcbSetView(const CFib& fib, int set) {
  switch (set) {
    case kSet97: return fib.GetBase();
    case kSet2000: return fib.Get2000();
    case kSet2002: return fib.Get2002();
    case kSet2003: return fib.Get2003();
    default: return fib.Get2007();
  }
}

FcLcb GetFibPair(const CFib& fib, int set, uint32_t index) {
  // A pair is fc, then lcb, four bytes each. Index 5 of the 2000 set is at 898 + 40 = 938, with
  // its lcb at 942.
  const uint32_t at = kSetOffsets[set] + 8 * index;
  return {fib.GetU32(at), fib.GetU32(at + 4)};
}

void SetFibPair(CFib& fib, int set, uint32_t index, FcLcb pair) {
  const uint32_t at = kSetOffsets[set] + 8 * index;
  fib.SetU32(at, pair.fc);
  fib.SetU32(at + 4, pair.lcb);
}

// An exception from one entry ends the load with the earlier entries already filled, so the sets
// are then only partly loaded.
void LoadFcLcbEntries(const CFib& fib, FcLcbSets& sets, const Stream& table) {
  for (int set = kSet97; set <= kSet2007; ++set) {
    // Entries of a set the FIB lacks are not touched, and new ones stay unloaded.
    if (!FcLcbSetView(fib, set)) continue;
    for (auto& [index, entry] : sets[set])
      if (entry) entry->Read(table, GetFibPair(fib, set, index));
  }
}

void WriteFcLcbEntries(CFib& fib, FcLcbSets& sets, const Stream& table) {
  if (!table) return;
  // Entries write at the current position, so this one seek fixes the layout: each structure
  // starts where the previous one ended, in set and index order.
  table->Seek(0, kBinarySeekStart);
  for (int set = kSet97; set <= kSet2007; ++set) {
    if (!FcLcbSetView(fib, set)) continue;
    for (auto& [index, entry] : sets[set]) {
      // The loaded flag decides, not the data: a caller that creates a structure by hand must set
      // both. An entry whose Read threw halfway has data but is not loaded, so it is left out.
      const FcLcb pair = entry && entry->IsLoaded() ? entry->Write(table) : FcLcb{};
      SetFibPair(fib, set, index, pair);
    }
    // This has to follow the loop, which reaches index 0 before index 1: slot 0 is empty and has
    // just been stored as 0, 0, and the new style sheet pair is known only after index 1 is
    // written.
    if (set == kSet97) SetFibPair(fib, kSet97, kPairStshfOrig, GetFibPair(fib, kSet97, kPairStshf));
  }
}

}  // namespace doc97

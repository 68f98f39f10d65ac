// Damaged and hostile compound files: each is refused (not opened) without
// a crash, in bounded time and memory.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "tests/platform/cfb/cfb_listing.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::ReadFileBytes;
using vantrel::testing::ScratchDir;
using vantrel::testing::SourcePath;
using vantrel::testing::WriteFileBytes;

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Set32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) (*b)[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// A small valid file: a 16-sector stream "big", a second large stream
// "other", a mini stream "small" and a storage "sub" holding "inner".
std::vector<uint8_t> GoodFile(size_t bigBytes = 8192) {
  const std::string path = ScratchDir() + "/good.cfb";
  auto file = cfb::CompoundFile::Open(path, true, true);
  std::vector<uint8_t> big(bigBytes, 0x42), other(5000, 0x43), small(100, 0x44);
  file->OpenStream("/big", true)->Write(big.data(), static_cast<int64_t>(big.size()));
  file->OpenStream("/other", true)->Write(other.data(), static_cast<int64_t>(other.size()));
  file->OpenStream("/small", true)->Write(small.data(), static_cast<int64_t>(small.size()));
  file->OpenStream("/sub/inner", true)->Write(small.data(), 10);
  EXPECT_TRUE(file->Flush());
  return ReadFileBytes(path);
}

size_t SectorOffset(uint32_t sector) { return (static_cast<size_t>(sector) + 1) * 512; }
size_t FatOffset(const std::vector<uint8_t>& b, uint32_t sector) { return SectorOffset(Get32(b, 0x4C)) + 4 * sector; }
// Offset of directory entry `index` (the directory fits its first sectors).
size_t EntryOffset(const std::vector<uint8_t>& b, uint32_t index) {
  return SectorOffset(Get32(b, 0x30)) + 128 * static_cast<size_t>(index);
}
// The index of the directory entry named `name` (ASCII).
uint32_t FindEntry(const std::vector<uint8_t>& b, const std::string& name) {
  for (uint32_t i = 0; i < 8; ++i) {
    const size_t e = EntryOffset(b, i);
    bool same = b[e + 0x40] == (name.size() + 1) * 2;
    for (size_t k = 0; same && k < name.size(); ++k) same = b[e + 2 * k] == static_cast<uint8_t>(name[k]);
    if (same) return i;
  }
  ADD_FAILURE() << "no entry " << name;
  return 0;
}

// Opens the bytes as a file and reads every stream whole; `streamBytes`,
// when given, gets the total size of the streams read.
bool Opens(const std::vector<uint8_t>& bytes, uint64_t* streamBytes = nullptr) {
  const std::string path = ScratchDir() + "/hostile.cfb";
  EXPECT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
  auto file = cfb::CompoundFile::Open(path, false, false);
  uint64_t total = 0;
  if (file) {
    for (const std::string& stream : file->AllStreams("/")) total += cfbtest::ReadAll(*file->OpenStream(stream, false)).size();
  }
  if (streamBytes) *streamBytes = total;
  return file != nullptr;
}

struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>*)> apply;
};

TEST(CompoundFileHostile, DamagedTablesAreRefused) {
  const std::vector<uint8_t> good = GoodFile();
  ASSERT_TRUE(Opens(good));
  const std::vector<Damage> damages = {
      {"allocation chain loops back", [](auto* b) { Set32(b, FatOffset(*b, 3), 1); }},
      {"allocation chain points past the file", [](auto* b) { Set32(b, FatOffset(*b, 3), 0x00FFFFFF); }},
      {"chain ends early", [](auto* b) { Set32(b, FatOffset(*b, 3), 0xFFFFFFFE); }},
      {"two streams share sectors",
       [](auto* b) { Set32(b, EntryOffset(*b, FindEntry(*b, "other")) + 0x74, Get32(*b, EntryOffset(*b, FindEntry(*b, "big")) + 0x74)); }},
      {"directory sibling loop", [](auto* b) { Set32(b, EntryOffset(*b, 1) + 0x44, 1); }},
      {"directory child points at the root", [](auto* b) { Set32(b, EntryOffset(*b, 0) + 0x4C, 0); }},
      {"directory index past the directory", [](auto* b) { Set32(b, EntryOffset(*b, 0) + 0x4C, 0x7FFFFFFF); }},
      {"storage is its own child",
       [](auto* b) { const uint32_t sub = FindEntry(*b, "sub"); Set32(b, EntryOffset(*b, sub) + 0x4C, sub); }},
      {"unknown entry type", [](auto* b) { (*b)[EntryOffset(*b, 1) + 0x42] = 3; }},
      {"name length past its field", [](auto* b) { (*b)[EntryOffset(*b, 1) + 0x40] = 66; }},
      {"allocation table sectors 2^32 - 1", [](auto* b) { Set32(b, 0x2C, 0xFFFFFFFF); }},
      {"mini table sectors 2^32 - 1", [](auto* b) { Set32(b, 0x40, 0xFFFFFFFF); }},
      {"extension sectors 2^32 - 1 with a table count past the header", [](auto* b) {
         Set32(b, 0x48, 0xFFFFFFFF);
         Set32(b, 0x2C, 200);
       }},
      {"stream declares 4 GiB", [](auto* b) { Set32(b, EntryOffset(*b, FindEntry(*b, "big")) + 0x78, 0xFFFFFFFF); }},
      {"mini stream declares 4 GiB", [](auto* b) { Set32(b, EntryOffset(*b, FindEntry(*b, "small")) + 0x78, 0xFFFFFFFF); }},
      {"root mini stream larger than the file", [](auto* b) { Set32(b, EntryOffset(*b, 0) + 0x78, 0x7FFFFFFF); }},
      {"mini chain past the mini stream", [](auto* b) { Set32(b, EntryOffset(*b, FindEntry(*b, "small")) + 0x74, 5000); }},
      {"first directory sector past the file", [](auto* b) { Set32(b, 0x30, 0xFFFFFFF0); }},
      {"wrong byte order mark", [](auto* b) { (*b)[0x1C] = 0xFF; }},
      {"sector shift of version 4 in version 3", [](auto* b) { (*b)[0x1E] = 12; }},
      {"mini stream cutoff other than 4096", [](auto* b) { Set32(b, 0x38, 100); }},
      {"signature only", [](auto* b) { b->resize(8); }},
  };
  for (const Damage& d : damages) {
    std::vector<uint8_t> bytes = good;
    d.apply(&bytes);
    EXPECT_FALSE(Opens(bytes)) << d.name;
  }
}

TEST(CompoundFileHostile, TruncatedFilesAreRefused) {
  const std::vector<uint8_t> good = GoodFile();
  for (size_t size = 0; size < good.size(); size += 97) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(Opens(bytes)) << "cut to " << size;
  }
  for (size_t size = 512; size < good.size(); size += 512) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(Opens(bytes)) << "cut to " << size;
  }
}

// A file large enough for extension sectors of the allocation table, with
// their chain looping.
TEST(CompoundFileHostile, ExtensionSectorLoopIsRefused) {
  std::vector<uint8_t> bytes = GoodFile(8u << 20);
  const uint32_t difat = Get32(bytes, 0x44);
  ASSERT_NE(difat, 0xFFFFFFFEu);
  ASSERT_TRUE(Opens(bytes));
  Set32(&bytes, 0x48, 2);
  Set32(&bytes, SectorOffset(difat) + 508, difat);
  const uint32_t fatSectors = Get32(bytes, 0x2C);
  Set32(&bytes, 0x2C, fatSectors + 127);
  EXPECT_FALSE(Opens(bytes));
}

// Seeded damage of the LibreOffice fixtures: whatever opens reads whole,
// and since no sector may serve two streams, what its streams hold never
// adds up to more than the file itself.
TEST(CompoundFileHostile, MutantsOfRealFiles) {
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(150, 30, &flips, &truncations);
  for (const char* name : {"lo-report.doc", "lo-sheet.xls", "lo-slides.ppt"}) {
    const std::vector<uint8_t> original = ReadFileBytes(SourcePath(std::string("tests/corpus/office97/") + name));
    ASSERT_FALSE(original.empty()) << name;
    for (const auto& mutant : vantrel::testing::MakeMutants(original, 71, flips, truncations)) {
      uint64_t streamBytes = 0;
      Opens(mutant.bytes, &streamBytes);
      EXPECT_LE(streamBytes, mutant.bytes.size()) << name << ": " << mutant.description;
    }
  }
}

// A damaged directory whose entry name no path can address (a byte flip
// found by the fuzzer): every stream the listing gives opens by its path.
TEST(CompoundFileHostile, ListedStreamsOpenByTheirPaths) {
  auto file = cfb::CompoundFile::Open(vantrel::testing::SourcePath("tests/platform/cfb/data/unaddressable-name.cfb"),
                                      false, false);
  ASSERT_TRUE(file);
  for (const std::string& path : file->AllStreams("/")) EXPECT_TRUE(file->OpenStream(path, false)) << path;
}

}  // namespace

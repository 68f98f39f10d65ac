// Folder zipping with files deflated in chunks on several threads: the same
// archive for every thread count, entries that Info-ZIP's unzip tests and
// extracts as they were, one-chunk files deflated as one zlib stream, a
// failing entry that leaves the entries before it whole, and files whose
// leading chunks were deflated ahead while they were written, which give
// the same archive, and only while they are the files told of.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/zip_listing.h"
#include "writers/ooxml/chunk_deflater.h"
#include "writers/ooxml/deflate_ahead.h"
#include "writers/ooxml/opc_path_converter.h"
#include "writers/ooxml/parallel_deflate.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"

namespace minizpp {
namespace {

using vantrel::testing::ListZip;
using vantrel::testing::ZipEntryInfo;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

constexpr size_t kChunk = CParallelDeflate::kChunkSize;
constexpr time_t kModified = 1614834368;

// Text-like bytes: words of a small alphabet, so that deflate finds matches,
// with a block of 20,000 bytes repeated now and then that only a deflate
// primed with the bytes before a chunk can refer back to.
std::vector<uint8_t> TextLike(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> block(20000);
  for (uint8_t& b : block) b = static_cast<uint8_t>(random());
  std::vector<uint8_t> bytes;
  bytes.reserve(size);
  while (bytes.size() < size) {
    if (random() % 8 == 0) {
      bytes.insert(bytes.end(), block.begin(), block.end());
    } else {
      for (int i = 0, n = 2 + static_cast<int>(random() % 8); i < n; ++i)
        bytes.push_back(static_cast<uint8_t>('a' + random() % 6));
      bytes.push_back(' ');
    }
  }
  bytes.resize(size);
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size())) << path;
  struct timespec times[2] = {{kModified, 0}, {kModified, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Every entry's name and stored bytes, read along the local headers (the
// dates and access times of the extra fields left out).
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredData(const std::vector<uint8_t>& zip) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> stored;
  size_t at = 0;
  for (const ZipEntryInfo& entry : ListZip(zip)) {
    if (at + 30 > zip.size() || vantrel::testing::Le32(zip, at) != 0x04034b50u) return {};
    const size_t name = zip[at + 26] | (zip[at + 27] << 8);
    const size_t extra = zip[at + 28] | (zip[at + 29] << 8);
    const size_t data = at + 30 + name + extra;
    if (data + entry.compressedSize > zip.size()) return {};
    stored.emplace_back(entry.name, std::vector<uint8_t>(zip.begin() + static_cast<std::ptrdiff_t>(data),
                                                         zip.begin() + static_cast<std::ptrdiff_t>(data + entry.compressedSize)));
    at = data + entry.compressedSize;
  }
  return stored;
}

// `folder` zipped with VANTREL_THREADS set to `threads`.
std::vector<uint8_t> ZipWithThreads(const std::string& folder, const std::string& zip, int threads) {
  setenv("VANTREL_THREADS", std::to_string(threads).c_str(), 1);
  CZipArchive archive;
  EXPECT_TRUE(archive.Open(CreateZipIo(), zip.c_str(), kZipCreate));
  EXPECT_TRUE(ZipDirectory(archive, folder.c_str(), -1));
  EXPECT_TRUE(archive.CloseWithComment(nullptr));
  unsetenv("VANTREL_THREADS");
  return ReadFileBytes(zip);
}

// `bytes` as one raw deflate stream at zlib's default level, as minizip
// writes an entry.
std::vector<uint8_t> OneStream(const std::vector<uint8_t>& bytes) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<uint8_t> out(deflateBound(&stream, bytes.size()) + 64);
  stream.next_in = const_cast<uint8_t*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

const std::vector<size_t> kSizes = {0, 1, 1000, kChunk - 1, kChunk, kChunk + 1, 2 * kChunk, 5 * kChunk + 123};

std::string Name(size_t size) { return "f" + std::to_string(size) + ".txt"; }

TEST(ParallelDeflate, EveryThreadCountWritesTheSameArchiveThatUnzipExtractsAsItWas) {
  std::string dir = ScratchDir();
  std::string folder = dir + "/in";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
  for (size_t size : kSizes) WriteFile(folder + "/" + Name(size), TextLike(size, static_cast<uint32_t>(size)));
  WriteFile(folder + "/sub/last.txt", TextLike(3 * kChunk, 7));

  const auto one = StoredData(ZipWithThreads(folder, dir + "/one.zip", 1));
  ASSERT_EQ(one.size(), kSizes.size() + 2);
  for (int threads : {2, 3, 8}) {
    EXPECT_EQ(StoredData(ZipWithThreads(folder, dir + "/many.zip", threads)), one) << threads << " threads";
  }

  EXPECT_EQ(RunToolUncached({"unzip", "-tqq", dir + "/one.zip"}).exitCode, 0);
  std::string out = dir + "/out";
  ASSERT_EQ(RunToolUncached({"unzip", "-qq", "-d", out, dir + "/one.zip"}).exitCode, 0);
  for (size_t size : kSizes) {
    EXPECT_EQ(ReadFileBytes(out + "/" + Name(size)), TextLike(size, static_cast<uint32_t>(size))) << size;
  }
  EXPECT_EQ(ReadFileBytes(out + "/sub/last.txt"), TextLike(3 * kChunk, 7));
}

TEST(ParallelDeflate, OneChunkFilesDeflateAsOneStreamAndLongerOnesAsCloseToIt) {
  std::string dir = ScratchDir();
  std::string folder = dir + "/in";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (size_t size : kSizes) WriteFile(folder + "/" + Name(size), TextLike(size, static_cast<uint32_t>(size)));
  std::vector<uint8_t> zip = ZipWithThreads(folder, dir + "/out.zip", 4);

  std::vector<ZipEntryInfo> entries = ListZip(zip);
  ASSERT_EQ(entries.size(), kSizes.size());
  for (size_t size : kSizes) {
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const ZipEntryInfo& e) { return e.name == Name(size); });
    ASSERT_NE(entry, entries.end()) << size;
    EXPECT_EQ(entry->method, 8) << size;
    EXPECT_EQ(entry->size, size);
    std::vector<uint8_t> stream = OneStream(TextLike(size, static_cast<uint32_t>(size)));
    if (size <= kChunk) {
      // The same bytes as minizip's own deflate of the file.
      EXPECT_EQ(entry->compressedSize, stream.size()) << size;
      EXPECT_NE(std::search(zip.begin(), zip.end(), stream.begin(), stream.end()), zip.end()) << size;
    } else {
      // Each chunk is primed with the bytes before it: the repeated blocks
      // stay references, and only the chunk ends cost a few bytes.
      EXPECT_LE(entry->compressedSize, stream.size() + 200 * (size / kChunk + 1)) << size;
    }
  }
}

// Files of the same bytes, next to each other or with more other files
// between them than are remembered, and files of the same size that differ
// in one byte: each entry holds the deflate of its own bytes.
TEST(ParallelDeflate, FilesOfTheSameBytesEachHoldTheDeflateOfTheirOwnBytes) {
  std::string dir = ScratchDir();
  std::string folder = dir + "/in";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::vector<uint8_t> text = TextLike(30000, 1);
  std::vector<uint8_t> changed = text;
  changed[12345] ^= 1;
  const std::vector<uint8_t> whole = TextLike(kChunk, 2);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"a1.txt", text}, {"a2.txt", text}, {"a3.txt", changed}, {"a4.txt", whole}, {"a5.txt", whole},
      {"a6.txt", {}},   {"a7.txt", {}},   {"a8.txt", text},
  };
  // More other files than are remembered, then the first bytes again.
  for (size_t i = 0; i < CParallelDeflate::kRememberedFiles + 2; ++i)
    files.emplace_back("b" + std::to_string(100 + i) + ".txt", TextLike(500 + i, static_cast<uint32_t>(10 + i)));
  files.emplace_back("c1.txt", text);
  files.emplace_back("c2.txt", changed);
  for (const auto& [name, bytes] : files) WriteFile(folder + "/" + name, bytes);

  const std::vector<uint8_t> zip = ZipWithThreads(folder, dir + "/one.zip", 1);
  const auto stored = StoredData(zip);
  ASSERT_EQ(stored.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(stored[i].first, files[i].first);
    EXPECT_EQ(stored[i].second, OneStream(files[i].second)) << files[i].first;
  }
  for (int threads : {2, 8}) {
    EXPECT_EQ(StoredData(ZipWithThreads(folder, dir + "/many.zip", threads)), stored) << threads << " threads";
  }
  EXPECT_EQ(RunToolUncached({"unzip", "-tqq", dir + "/one.zip"}).exitCode, 0);
}

// `folder` zipped at `level` with VANTREL_THREADS set to `threads`, the
// `held` files added to it; empty when the zip fails.
std::vector<uint8_t> ZipWithHeld(const std::string& folder, const std::string& zip, int level, int threads,
                                 const HeldFiles& held) {
  setenv("VANTREL_THREADS", std::to_string(threads).c_str(), 1);
  CZipArchive archive;
  EXPECT_TRUE(archive.Open(CreateZipIo(), zip.c_str(), kZipCreate));
  COpcPathConverter converter;
  const std::wstring wide(folder.begin(), folder.end());
  const bool zipped = ZipDirectory(archive, wide.c_str(), converter, level, {}, &held);
  EXPECT_TRUE(archive.CloseWithComment(nullptr));
  unsetenv("VANTREL_THREADS");
  return zipped ? ReadFileBytes(zip) : std::vector<uint8_t>();
}

std::shared_ptr<HeldFile> Held(std::vector<uint8_t> bytes) {
  auto file = std::make_shared<HeldFile>();
  file->bytes = std::move(bytes);
  file->time = kModified;
  return file;
}

// Files held in memory are zipped as the same files on disk would be, in
// name order among them, at every thread count and level; one deflated
// ahead (of one chunk or several) gives the bytes deflated at the save; a folder of held files only
// is listed as a folder. A held file with the name of a file on disk, or
// below one, fails the zip.
TEST(ParallelDeflate, HeldFilesGiveTheArchiveOfTheSameFilesOnDisk) {
  const std::string dir = ScratchDir();
  const std::string disk = dir + "/disk", mixed = dir + "/mixed";
  for (const std::string& folder : {disk, mixed}) {
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
  }
  HeldFiles held;
  for (size_t i = 0; i < kSizes.size(); ++i) {
    const std::vector<uint8_t> bytes = TextLike(kSizes[i], static_cast<uint32_t>(kSizes[i]));
    WriteFile(disk + "/" + Name(kSizes[i]), bytes);
    if (i % 2 == 0) {
      WriteFile(mixed + "/" + Name(kSizes[i]), bytes);
    } else {
      held[Name(kSizes[i])] = Held(bytes);
    }
  }
  WriteFile(disk + "/sub/last.txt", TextLike(3 * kChunk, 7));
  held["sub/last.txt"] = Held(TextLike(3 * kChunk, 7));
  // Deflated ahead as the Word package deflates a picture on its lane.
  WriteFile(disk + "/sub/small.jpg", TextLike(1500, 9));
  std::shared_ptr<HeldFile> small = Held(TextLike(1500, 9));
  CChunkDeflater deflater(-1);
  ASSERT_TRUE(deflater.Deflate({}, small->bytes.data(), small->bytes.size(), true, &small->deflated, &small->crc));
  small->deflatedLevel = -1;
  held["sub/small.jpg"] = small;
  // Files of several chunks deflated ahead as the save cuts them, one
  // ending in a short chunk and one on a chunk's end.
  for (const auto& [name, size] : {std::pair<std::string, size_t>{"sub/wide.xml", 2 * kChunk + 777},
                                   std::pair<std::string, size_t>{"sub/even.xml", 2 * kChunk}}) {
    WriteFile(disk + "/" + name, TextLike(size, 11));
    std::shared_ptr<HeldFile> wide = Held(TextLike(size, 11));
    ASSERT_TRUE(CParallelDeflate::DeflateAsArchived(deflater, wide->bytes.data(), wide->bytes.size(),
                                                    &wide->deflated, &wide->crc));
    wide->deflatedLevel = -1;
    held[name] = wide;
  }

  for (int level : {-1, 0}) {
    const auto expected = StoredData(ZipWithHeld(disk, dir + "/disk.zip", level, 1, {}));
    ASSERT_EQ(expected.size(), kSizes.size() + 5);
    for (int threads : {1, 8}) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", " << threads << " threads");
      EXPECT_EQ(StoredData(ZipWithHeld(mixed, dir + "/mixed.zip", level, threads, held)), expected);
      EXPECT_EQ(RunToolUncached({"unzip", "-tqq", dir + "/mixed.zip"}).exitCode, 0);
    }
  }

  // Folders of held files only are listed as if they were on disk.
  HeldFiles virtualFolders = held;
  virtualFolders["new/deep/x.txt"] = Held({1, 2, 3});
  virtualFolders["new/y.txt"] = Held({4, 5});
  std::vector<std::string> names;
  for (const auto& [name, data] : StoredData(ZipWithHeld(mixed, dir + "/folders.zip", -1, 8, virtualFolders))) {
    if (name.rfind("new/", 0) == 0) names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"new/", "new/deep/", "new/deep/x.txt", "new/y.txt"}));
  EXPECT_EQ(RunToolUncached({"unzip", "-tqq", dir + "/folders.zip"}).exitCode, 0);
  // A held file named as a file on disk, or below a file on disk, fails.
  HeldFiles below = held;
  below[Name(kSizes[0]) + "/x.txt"] = Held({1, 2, 3});
  EXPECT_TRUE(ZipWithHeld(mixed, dir + "/below.zip", -1, 8, below).empty());
  HeldFiles twice = held;
  twice[Name(kSizes[0])] = Held({1, 2, 3});
  EXPECT_TRUE(ZipWithHeld(mixed, dir + "/twice.zip", -1, 8, twice).empty());
}

// A walked entry of the file at `path`, named `name`, that the listing
// sized at `listedSize` bytes (0: not sized); a folder when `path` is empty.
ZipEntryRecord EntryOf(const std::string& name, const std::string& path, uint64_t listedSize = 0) {
  ZipEntryRecord record;
  record.entryName = name;
  record.sourcePath = path;
  record.isDirectory = path.empty();
  record.listedSize = listedSize;
  return record;
}

TEST(ParallelDeflate, AFileThatCannotBeReadFailsAfterTheEntriesBeforeIt) {
  std::string dir = ScratchDir();
  WriteFile(dir + "/big.txt", TextLike(3 * kChunk, 1));
  std::string zip = dir + "/out.zip";
  {
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(CreateZipIo(), zip.c_str(), kZipCreate));
    CParallelDeflate deflate(archive, -1, false, 4);
    deflate.Add(EntryOf("a/", ""));
    deflate.Add(EntryOf("a/big.txt", dir + "/big.txt"));
    EXPECT_THROW(deflate.Add(EntryOf("a/missing.txt", dir + "/missing.txt")), add_zip_file_failed);
    EXPECT_TRUE(archive.CloseWithComment(nullptr));
  }
  std::vector<ZipEntryInfo> entries = ListZip(ReadFileBytes(zip));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a/");
  EXPECT_EQ(entries[1].name, "a/big.txt");
  EXPECT_EQ(RunToolUncached({"unzip", "-tqq", zip}).exitCode, 0);
}

// A file the listing sized at one chunk or less is read by the thread that
// deflates it: one that is gone, or has grown past a chunk, since it was
// listed fails the archive when its turn comes, after the entries before it.
TEST(ParallelDeflate, AListedSmallFileThatCannotBeReadFailsAtItsTurn) {
  for (const char* change : {"gone", "grown"}) {
    SCOPED_TRACE(change);
    std::string dir = ScratchDir();
    WriteFile(dir + "/first.txt", TextLike(3000, 1));
    WriteFile(dir + "/second.txt", TextLike(2000, 2));
    if (std::string(change) == "grown") WriteFile(dir + "/second.txt", TextLike(kChunk + 10, 2));
    std::string zip = dir + "/out.zip";
    {
      CZipArchive archive;
      ASSERT_TRUE(archive.Open(CreateZipIo(), zip.c_str(), kZipCreate));
      CParallelDeflate deflate(archive, -1, false, 4);
      deflate.Add(EntryOf("first.txt", dir + "/first.txt", 3000));
      const std::string second = dir + (std::string(change) == "gone" ? "/missing.txt" : "/second.txt");
      EXPECT_THROW(
          {
            deflate.Add(EntryOf("second.txt", second, 2000));
            deflate.Finish();
          },
          add_zip_file_failed);
      EXPECT_TRUE(archive.CloseWithComment(nullptr));
    }
    std::vector<ZipEntryInfo> entries = ListZip(ReadFileBytes(zip));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "first.txt");
    EXPECT_EQ(RunToolUncached({"unzip", "-tqq", zip}).exitCode, 0);
  }
}

// The identity CDeflateAhead is told of for the file at `path`.
CDeflateAhead::FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  CDeflateAhead::FileIdentity identity;
  identity.device = static_cast<uint64_t>(st.st_dev);
  identity.inode = static_cast<uint64_t>(st.st_ino);
  identity.size = static_cast<uint64_t>(st.st_size);
  identity.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  identity.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return identity;
}

// `folder` zipped on `threads` threads, the files of `aheads` taking their
// chunks deflated ahead.
std::vector<uint8_t> ZipWithAhead(const std::string& folder, const std::string& zip, int threads,
                                  std::vector<std::shared_ptr<CDeflateAhead>> aheads) {
  setenv("VANTREL_THREADS", std::to_string(threads).c_str(), 1);
  CZipArchive archive;
  EXPECT_TRUE(archive.Open(CreateZipIo(), zip.c_str(), kZipCreate));
  COpcPathConverter converter;
  std::wstring wide(folder.begin(), folder.end());
  EXPECT_TRUE(ZipDirectory(archive, wide.c_str(), converter, -1, std::move(aheads)));
  EXPECT_TRUE(archive.CloseWithComment(nullptr));
  unsetenv("VANTREL_THREADS");
  return ReadFileBytes(zip);
}

TEST(DeflateAhead, ChunksDeflatedWhileAFileIsWrittenGiveTheArchiveOfOneThread) {
  // The writer hands over all but the file's last 26 bytes, in slices of
  // `slice` bytes (0: at once), to one helper or several (whose chunks
  // come done out of turn); a file of more than kMaxQueuedChunks chunks
  // handed over at once keeps only the chunks the queue took.
  struct Case {
    size_t size;
    size_t slice;
    size_t chunksDone;
  };
  const std::vector<Case> cases = {
      {1000, 0, 0},
      {kChunk + 26, 0, 0},
      {kChunk + 27, 0, 1},
      {kChunk + 27, 7777, 1},
      {3 * kChunk + 26, 100000, 2},
      {3 * kChunk + 27, 0, 3},
      {7 * kChunk + 5000, 4096, 7},
      {(CDeflateAhead::kMaxQueuedChunks + 4) * kChunk, 0, CDeflateAhead::kMaxQueuedChunks},
  };
  for (const size_t helpers : {size_t{1}, CDeflateAhead::kMaxHelpers}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.size) + " bytes in slices of " + std::to_string(c.slice) + " to " +
                   std::to_string(helpers) + " helpers");
      std::string dir = ScratchDir();
      std::string folder = dir + "/in";
      ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
      const std::vector<uint8_t> bytes = TextLike(c.size, static_cast<uint32_t>(c.size));
      WriteFile(folder + "/part.xml", bytes);
      WriteFile(folder + "/other.xml", TextLike(2 * kChunk + 9, 3));
      const auto one = StoredData(ZipWithThreads(folder, dir + "/one.zip", 1));

      auto ahead = std::make_shared<CDeflateAhead>(-1, helpers);
      const size_t kept = c.size - 26;
      const size_t step = c.slice == 0 ? kept : c.slice;
      for (size_t at = 0; at < kept; at += step) ahead->Append(bytes.data() + at, std::min(step, kept - at));
      ahead->SetIdentity(IdentityOf(folder + "/part.xml"));
      EXPECT_EQ(ahead->WaitForChunks(), c.chunksDone);

      EXPECT_EQ(StoredData(ZipWithAhead(folder, dir + "/ahead.zip", 4, {ahead})), one);
      // The zip took what was deflated ahead for the file; a file of one
      // chunk or less has none (its last chunk is never deflated ahead), and
      // the zip does not ask.
      EXPECT_EQ(ahead->IsValid(), c.size <= kChunk);
      EXPECT_EQ(RunToolUncached({"unzip", "-tqq", dir + "/ahead.zip"}).exitCode, 0);
    }
  }
}

TEST(DeflateAhead, ChunksOfAFileChangedSinceOrAbandonedAreNotTaken) {
  std::string dir = ScratchDir();
  std::string folder = dir + "/in";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::vector<uint8_t> written = TextLike(4 * kChunk, 11);
  WriteFile(folder + "/part.xml", written);

  // Chunks of other bytes, told of the file as it is now, would be taken:
  // the identity is what guards them, so each case changes it or abandons.
  struct Case {
    const char* what;
    bool abandon;
    std::vector<uint8_t> now;
    time_t modified;
  };
  std::vector<uint8_t> longer = written;
  longer.push_back('x');
  const std::vector<Case> cases = {
      {"abandoned", true, written, kModified},
      {"rewritten, same length", false, TextLike(4 * kChunk, 12), kModified + 1},
      {"grown", false, longer, kModified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(folder + "/part.xml", written);
    auto ahead = std::make_shared<CDeflateAhead>(-1);
    ahead->Append(written.data(), written.size() - 26);
    ahead->SetIdentity(IdentityOf(folder + "/part.xml"));
    ASSERT_EQ(ahead->WaitForChunks(), 3u);
    if (c.abandon) ahead->Abandon();
    ASSERT_TRUE(WriteFileBytes(folder + "/part.xml", c.now.data(), c.now.size()));
    struct timespec times[2] = {{c.modified, 0}, {c.modified, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder + "/part.xml").c_str(), times, 0), 0);

    const auto one = StoredData(ZipWithThreads(folder, dir + "/one.zip", 1));
    EXPECT_EQ(StoredData(ZipWithAhead(folder, dir + "/ahead.zip", 4, {ahead})), one);
    ASSERT_EQ(RunToolUncached({"unzip", "-qq", "-o", "-d", dir + "/out", dir + "/ahead.zip"}).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir + "/out/part.xml"), c.now);
    // Chunks of another file stay untaken.
    EXPECT_EQ(ahead->IsValid(), !c.abandon);
  }
}

TEST(DeflateAhead, AFileWrittenAgainFromItsStartCountsOnlyItsNewBytes) {
  std::string dir = ScratchDir();
  std::string folder = dir + "/in";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  auto ahead = std::make_shared<CDeflateAhead>(-1);
  const std::vector<uint8_t> first = TextLike(3 * kChunk, 21);
  ahead->Append(first.data(), first.size() - 26);
  ASSERT_EQ(ahead->WaitForChunks(), 2u);
  ahead->Restart();
  const std::vector<uint8_t> second = TextLike(5 * kChunk, 22);
  WriteFile(folder + "/part.xml", second);
  ahead->Append(second.data(), second.size() - 26);
  ahead->SetIdentity(IdentityOf(folder + "/part.xml"));
  EXPECT_EQ(ahead->WaitForChunks(), 4u);
  const auto one = StoredData(ZipWithThreads(folder, dir + "/one.zip", 1));
  EXPECT_EQ(StoredData(ZipWithAhead(folder, dir + "/ahead.zip", 3, {ahead})), one);
  EXPECT_FALSE(ahead->IsValid());
}

}  // namespace
}  // namespace minizpp

// Single files into and out of zip archives: entry names, dates and extended
// timestamps, Zip64, append mode, damaged archives.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/full_zip_io.h"
#include "tests/writers/ooxml/zip_listing.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_entry.h"

namespace minizpp {
namespace {

using vantrel::testing::FindExtraRecord;
using vantrel::testing::Le32;
using vantrel::testing::ListZip;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunTool;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

constexpr time_t kModified = 1614834368;  // 2021-03-04 05:06:08 UTC
// This is 32 seconds after kModified, so a mix-up of the two times in the timestamp record would
// change the values the tests compare.
constexpr time_t kAccessed = 1614834400;

// utimensat takes the access time first and the modification time second. Both steps report
// failure without stopping the test, so the path comes back in any case.
std::string MakeFile(const std::string& path, const std::string& text, time_t mtime = kModified) {
  EXPECT_TRUE(WriteFileBytes(path, text.data(), text.size()));
  struct timespec times[2] = {{kAccessed, 0}, {mtime, 0}};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  return path;
}

// The archive takes over the IO created here and destroys it at close, even when the open failed,
// so callers must not destroy it themselves.
bool OpenFileArchive(CZipArchive& archive, const std::string& path, uint32_t append) {
  return archive.Open(CreateZipIo(), path.c_str(), append);
}

// The `true` asks for UTF-8 names, seen later as bit 0x800 of the entry's flags. Level -1 gives
// method 8 (deflate), whereas level 0 stores.
bool AddDefault(CZipArchive& archive, const std::string& source, const std::string& entry) {
  return AddFile(archive, source.c_str(), entry.c_str(), true, false, nullptr, nullptr, nullptr, -1);
}

// An IO whose destruction and reads the tests can watch.
class WatchedIo : public IZipIo {
 public:
  explicit WatchedIo(bool* destroyed, bool failReads = false)
      : destroyed_(destroyed), failReads_(failReads) {}
  // Instances must come from `new`. The flag belongs to the test and outlives the object, so it
  // can still be read after the delete.
  void Destroy() override {
    *destroyed_ = true;
    delete this;
  }
  // Refusing to open lets a test hand over an IO and then follow what happens to it after the
  // failure.
  bool Open(const void*, uint32_t) override { return false; }
  // Both modes return 0 bytes, so the count alone looks like the end of the data; only GetError
  // tells a failed read apart. Once set, the error stays.
  size_t Read(void*, size_t) override {
    if (failReads_) error_ = 1;
    return 0;
  }
  size_t Write(const void*, size_t size) override { return size; }
  int64_t Tell() override { return 0; }
  bool Seek(int64_t, int) override { return true; }
  bool Close() override { return true; }
  int GetError() override { return error_; }
  void* GetFileFuncs() override { return nullptr; }

 private:
  bool* destroyed_;
  bool failReads_;
  int error_ = 0;
};

// The same archive is checked by two readers: unzip shows that an independent tool accepts it, and
// ListZip gives the raw header fields that unzip does not print.
TEST(ZipEntry, FilesListAndTestWithTheirTimestamps) {
  std::string dir = ScratchDir();
  MakeFile(dir + "/hello.txt", "hello, zip\n");
  MakeFile(dir + "/empty.bin", "");
  std::string zip = dir + "/out.zip";
  {
    CZipArchive archive;
    ASSERT_TRUE(OpenFileArchive(archive, zip, kZipCreate));
    EXPECT_TRUE(AddDefault(archive, dir + "/hello.txt", "docs/hello.txt"));
    EXPECT_TRUE(AddDefault(archive, dir + "/empty.bin", "empty.bin"));
    EXPECT_TRUE(archive.CloseWithComment("made by a test"));
    // The first close ended the session, so a second one has nothing to finish and must report
    // false.
    EXPECT_FALSE(archive.CloseWithComment(nullptr));  // nothing open any more
  }
  EXPECT_EQ(RunTool({"unzip", "-tq", zip}).exitCode, 0);
  auto listing = RunTool({"unzip", "-l", zip});
  EXPECT_NE(listing.output.find("docs/hello.txt"), std::string::npos) << listing.output;
  // unzip prints the local time of the extended timestamp.
  char expected[32];
  struct tm when {};
  localtime_r(&kModified, &when);
  strftime(expected, sizeof expected, "%Y-%m-%d %H:%M", &when);
  EXPECT_NE(listing.output.find(expected), std::string::npos) << listing.output;

  auto entries = ListZip(ReadFileBytes(zip));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "docs/hello.txt");
  EXPECT_EQ(entries[0].method, 8);
  EXPECT_EQ(entries[0].size, 11u);
  EXPECT_EQ(entries[0].flags & 0x800, 0x800);  // UTF-8 names asked for
  EXPECT_EQ(entries[1].size, 0u);

  // Record 0x5455 is the extended timestamp: one flag byte, then 4-byte Unix times in the order
  // modified, accessed, created. Flags of 7 announce all three, so the local copy takes 1 + 3 * 4
  // = 13 bytes, with the times at offsets 1, 5 and 9.
  std::vector<uint8_t> local = FindExtraRecord(entries[0].localExtra, 0x5455);
  ASSERT_EQ(local.size(), 13u);
  EXPECT_EQ(local[0], 7);
  EXPECT_EQ(Le32(local, 1), static_cast<uint32_t>(kModified));
  EXPECT_EQ(Le32(local, 5), static_cast<uint32_t>(kAccessed));
  // The central copy holds the modification time alone, 1 + 4 = 5 bytes. Its flags are still 7
  // because they describe which times the local copy has.
  std::vector<uint8_t> central = FindExtraRecord(entries[0].centralExtra, 0x5455);
  ASSERT_EQ(central.size(), 5u);
  EXPECT_EQ(central[0], 7);
  EXPECT_EQ(Le32(central, 1), static_cast<uint32_t>(kModified));
}

TEST(ZipEntry, PathOnlyFormNamesTheEntryAfterTheLastPart) {
  std::string dir = ScratchDir();
  MakeFile(dir + "/named.xml", "<a/>");
  std::string zip = dir + "/out.zip";
  CZipArchive archive;
  ASSERT_TRUE(OpenFileArchive(archive, zip, kZipCreate));
  EXPECT_TRUE(AddFile(archive, (dir + "/named.xml").c_str(), false, false, nullptr, nullptr,
                      nullptr, 0));
  // Nothing follows the last slash, so there is no name to give the entry and the call must fail.
  EXPECT_FALSE(AddFile(archive, (dir + "/").c_str(), false, false, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(AddDefault(archive, dir + "/missing.txt", "missing.txt"));
  EXPECT_FALSE(AddDefault(archive, dir, "a-folder"));  // not a regular file
  ASSERT_TRUE(archive.CloseWithComment(nullptr));
  auto entries = ListZip(ReadFileBytes(zip));
  // The three refused files leave no trace: the archive still closes with success and lists just
  // the one good entry.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "named.xml");
  EXPECT_EQ(entries[0].method, 0);  // level 0 stores
  EXPECT_EQ(entries[0].flags & 0x800, 0);
}

TEST(ZipEntry, CallerExtraFieldsComeBeforeTheTimestamp) {
  std::string dir = ScratchDir();
  MakeFile(dir + "/f.txt", "x");
  std::string zip = dir + "/out.zip";
  // An extra-field record is a little-endian id, a little-endian length and the data: here id
  // 0x1234, length 2, then "hi".
  CZipExtraField mine(std::vector<uint8_t>{0x34, 0x12, 2, 0, 'h', 'i'});
  CZipArchive archive;
  ASSERT_TRUE(OpenFileArchive(archive, zip, kZipCreate));
  ASSERT_TRUE(AddFile(archive, (dir + "/f.txt").c_str(), "f.txt", false, false, &mine, &mine,
                      nullptr, -1));
  ASSERT_TRUE(archive.CloseWithComment(nullptr));
  auto entries = ListZip(ReadFileBytes(zip));
  ASSERT_EQ(entries.size(), 1u);
  // A first byte of 0x34 means that the caller's record leads in both headers. The minimum of 6 is
  // its 4-byte record header plus 2 data bytes, and the timestamp must still be found behind it.
  for (const auto* extra : {&entries[0].localExtra, &entries[0].centralExtra}) {
    ASSERT_GE(extra->size(), 6u);
    EXPECT_EQ((*extra)[0], 0x34);
    EXPECT_EQ(FindExtraRecord(*extra, 0x1234), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_FALSE(FindExtraRecord(*extra, 0x5455).empty());
  }
}

TEST(ZipEntry, Zip64EntriesCarryTheirFieldsAndStillTest) {
  std::string dir = ScratchDir();
  MakeFile(dir + "/big.txt", "pretend this is larger than four gigabytes");
  std::string zip = dir + "/out.zip";
  {
    CZipArchive archive;
    ASSERT_TRUE(OpenFileArchive(archive, zip, kZipCreate));
    CZipIo* io = OpenZipIo((dir + "/big.txt").c_str(), kZipIoRead | kZipIoExisting);
    ASSERT_NE(io, nullptr);
    // The `true` after the attributes asks for Zip64 outright, so the wide fields can be tested
    // with a file of a few dozen bytes.
    EXPECT_TRUE(AddEntryFromIo(archive, *io, "big.txt", false, ZipDateFromTime(kModified), 0, true,
                               false, nullptr, nullptr, nullptr, -1));
    // AddEntryFromIo only borrows the source IO, so the caller ends it, unlike the IO handed to an
    // archive's Open.
    io->Destroy();
    ASSERT_TRUE(archive.CloseWithComment(nullptr));
  }
  auto entries = ListZip(ReadFileBytes(zip));
  ASSERT_EQ(entries.size(), 1u);
  // Id 0x0001 is the Zip64 record, which holds the 64-bit sizes.
  EXPECT_FALSE(FindExtraRecord(entries[0].localExtra, 0x0001).empty());
  EXPECT_EQ(RunTool({"unzip", "-tq", zip}).exitCode, 0);
  // 0xFFFFFFFF is the largest value a 32-bit size field can hold, and Zip64 uses it there to point
  // to the extra record. A size of 4 GiB, one more, therefore has to lie above the threshold.
  EXPECT_GT(uint64_t{0x100000000}, kZip64Threshold);
  EXPECT_EQ(kZip64Threshold, uint64_t{0xFFFFFFFF});
}

TEST(ZipEntry, AppendModeAddsToTheArchiveInTheFile) {
  std::string dir = ScratchDir();
  MakeFile(dir + "/one.txt", "one");
  MakeFile(dir + "/two.txt", "two");
  std::string zip = dir + "/out.zip";
  {
    CZipArchive archive;
    ASSERT_TRUE(OpenFileArchive(archive, zip, kZipCreate));
    ASSERT_TRUE(AddDefault(archive, dir + "/one.txt", "one.txt"));
    ASSERT_TRUE(archive.CloseWithComment(nullptr));
  }
  {
    // The first archive must be closed by now: closing writes the central directory that append
    // mode has to read before it can add to it.
    CZipArchive archive;
    ASSERT_TRUE(OpenFileArchive(archive, zip, kZipAddInZip));
    ASSERT_TRUE(AddDefault(archive, dir + "/two.txt", "two.txt"));
    ASSERT_TRUE(archive.CloseWithComment(nullptr));
  }
  auto entries = ListZip(ReadFileBytes(zip));
  // The directory must list the old entry as well as the new one, the old one first.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "one.txt");
  EXPECT_EQ(entries[1].name, "two.txt");
  EXPECT_EQ(RunTool({"unzip", "-tq", zip}).exitCode, 0);
}

TEST(ZipEntry, ExtractFileFindsEntriesByExactName) {
  std::string dir = ScratchDir();
  MakeFile(dir + "/data.txt", std::string(50000, 'q') + "end");
  std::string zip = dir + "/out.zip";
  {
    CZipArchive archive;
    ASSERT_TRUE(OpenFileArchive(archive, zip, kZipCreate));
    ASSERT_TRUE(AddDefault(archive, dir + "/data.txt", "Data.txt"));
    ASSERT_TRUE(archive.CloseWithComment(nullptr));
  }
  CZipArchive reader;
  ASSERT_TRUE(reader.OpenForRead(CreateZipIo(), zip.c_str()));
  bool destroyed = false;
  auto* untouched = new WatchedIo(&destroyed);
  EXPECT_FALSE(ExtractFile(reader, *untouched, "data.txt"));  // names are case-sensitive
  // A failed extraction leaves the output IO with the caller, who still has to end it.
  untouched->Destroy();

  std::string out = dir + "/extracted.txt";
  CZipIo* io = OpenZipIo(out.c_str(), kZipIoCreate);
  ASSERT_NE(io, nullptr);
  EXPECT_TRUE(ExtractFile(reader, *io, "Data.txt"));
  // The IO is ended before the file is read back, as output may still be buffered until then.
  io->Destroy();
  EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(dir + "/data.txt"));
  // An archive opened for reading takes no new entries, and the refusal does not spoil the close
  // that follows.
  EXPECT_FALSE(NewEntry(reader, "x", false, {}, 0, false, false, nullptr, nullptr, nullptr, -1));
  EXPECT_TRUE(reader.CloseWithComment(nullptr));
}

TEST(ZipEntry, FailedOpenStillDestroysTheIoAtClose) {
  bool destroyed = false;
  CZipArchive archive;
  EXPECT_FALSE(archive.Open(new WatchedIo(&destroyed), "anything", kZipCreate));
  // A failed open does not end the IO at once. The archive keeps it until CloseWithComment, which
  // returns false because nothing was open but destroys the IO all the same.
  EXPECT_FALSE(destroyed);
  EXPECT_FALSE(NewEntry(archive, "x", false, {}, 0, false, false, nullptr, nullptr, nullptr, -1));
  EXPECT_FALSE(archive.CloseWithComment(nullptr));
  EXPECT_TRUE(destroyed);

  bool second = false;
  {
    CZipArchive dropped;
    EXPECT_FALSE(dropped.OpenForRead(new WatchedIo(&second), "anything"));
  }
  EXPECT_TRUE(second);  // the destructor ends the IO too
}

TEST(ZipEntry, ReadErrorsFailTheEntryInsteadOfCuttingItShort) {
  std::string dir = ScratchDir();
  CZipArchive archive;
  ASSERT_TRUE(OpenFileArchive(archive, dir + "/out.zip", kZipCreate));
  bool destroyed = false;
  auto* failing = new WatchedIo(&destroyed, true);
  // The source returns 0 bytes and sets its error. Without a look at GetError, the entry would
  // pass for a complete, empty file.
  EXPECT_FALSE(AddEntryFromIo(archive, *failing, "f", false, {}, 0, false, false, nullptr, nullptr,
                              nullptr, -1));
  failing->Destroy();
  // The fault lay in the source and not in the archive's own stream, so the archive still closes
  // with success. A failed write, in contrast, fails the whole archive.
  EXPECT_TRUE(archive.CloseWithComment(nullptr));
}

// A write that fails in an entry's header, its data or the central
// directory fails that step and the archive, and leaves nothing allocated
// behind (the sanitizer pass checks for leaks).
TEST(ZipEntry, FailedWritesFailTheEntryAndTheArchive) {
  const std::string data(5000, 'd');
  // A local header is 30 bytes plus the 9 of "first.txt", 39 before any extra field. Rooms of 0
  // and 10 thus end inside the header, while 40 and 200 get past it but fall far short of the 5000
  // bytes stored at level 0.
  for (size_t room : {size_t{0}, size_t{10}, size_t{40}, size_t{200}}) {
    SCOPED_TRACE(room);
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(new FullIo(room), "full", kZipCreate));
    bool opened = NewEntry(archive, "first.txt", false, {}, 0, false, false, nullptr, nullptr, nullptr, 0);
    bool wrote = opened && WriteData(archive, data.data(), data.size());
    bool closed = opened && CloseEntry(archive);
    // Which step meets the full stream depends on the room, so the test asks only that the three
    // do not all succeed.
    EXPECT_FALSE(opened && wrote && closed);
    EXPECT_TRUE(archive.WriteFailed());
    // The failure sticks: the archive takes no further entry, and the close below reports it
    // again.
    EXPECT_FALSE(NewEntry(archive, "second.txt", false, {}, 0, false, false, nullptr, nullptr, nullptr, -1));
    EXPECT_FALSE(archive.CloseWithComment(nullptr));
  }
  // Room for everything: the same steps succeed.
  CZipArchive archive;
  ASSERT_TRUE(archive.Open(new FullIo(1 << 20), "roomy", kZipCreate));
  ASSERT_TRUE(NewEntry(archive, "first.txt", false, {}, 0, false, false, nullptr, nullptr, nullptr, 0));
  EXPECT_TRUE(WriteData(archive, data.data(), data.size()));
  EXPECT_TRUE(CloseEntry(archive));
  EXPECT_FALSE(archive.WriteFailed());
  EXPECT_TRUE(archive.CloseWithComment(nullptr));
}

TEST(ZipEntry, DamagedArchivesDoNotOpenOrExtract) {
  std::string dir = ScratchDir();
  MakeFile(dir + "/data.txt", std::string(20000, 'z'));
  std::string zip = dir + "/good.zip";
  {
    CZipArchive archive;
    ASSERT_TRUE(OpenFileArchive(archive, zip, kZipCreate));
    ASSERT_TRUE(AddDefault(archive, dir + "/data.txt", "data.txt"));
    ASSERT_TRUE(archive.CloseWithComment(nullptr));
  }
  std::vector<uint8_t> good = ReadFileBytes(zip);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The end-of-central-directory record sits at the very end of a zip, so cutting off the second
  // half removes it.
  std::vector<uint8_t> half(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> junk(4096, 0x5A);
  for (const Case& c : {Case{"truncated", half}, Case{"junk", junk}, Case{"empty", {}}}) {
    std::string path = dir + "/" + c.what + ".zip";
    ASSERT_TRUE(WriteFileBytes(path, c.bytes.data(), c.bytes.size()));
    CZipArchive reader;
    EXPECT_FALSE(reader.OpenForRead(CreateZipIo(), path.c_str())) << c.what;
    if (!c.bytes.empty()) {  // an empty stream takes a new archive
      CZipArchive appender;
      EXPECT_FALSE(appender.Open(CreateZipIo(), path.c_str(), kZipAddInZip)) << c.what;
    }
  }

  // Flipped data bytes: the archive opens but the entry fails its check.
  std::vector<uint8_t> flipped = good;
  auto entries = ListZip(good);
  ASSERT_EQ(entries.size(), 1u);
  // The fixed part of a local header is 30 bytes, followed by the name and the local extra field.
  // The sum is a file offset only because this entry is the first and its header starts at 0.
  size_t dataStart = 30 + entries[0].name.size() + entries[0].localExtra.size();
  // A byte in the middle of the compressed data is inverted, which leaves the headers and the
  // directory intact. That is why opening succeeds and the fault shows only on extraction.
  flipped[dataStart + entries[0].compressedSize / 2] ^= 0xFF;
  std::string path = dir + "/flipped.zip";
  ASSERT_TRUE(WriteFileBytes(path, flipped.data(), flipped.size()));
  CZipArchive reader;
  ASSERT_TRUE(reader.OpenForRead(CreateZipIo(), path.c_str()));
  CZipIo* io = OpenZipIo((dir + "/out.txt").c_str(), kZipIoCreate);
  ASSERT_NE(io, nullptr);
  EXPECT_FALSE(ExtractFile(reader, *io, "data.txt"));
  io->Destroy();
}

// The bits are read 1, write 2, existing 4 and create 8. Read without write gives "rb" (1, 5).
// With both, existing gives "r+b" (7 = 1+2+4) and create gives "wb" (11 = 1+2+8). Create alone
// also gives "wb", but write alone (2) names no way to open the file and gives null.
TEST(ZipIo, ModesFollowMinizipBits) {
  struct Case {
    uint32_t mode;
    const char* fopen;
  };
  for (const Case& c : {Case{1, "rb"}, Case{5, "rb"}, Case{7, "r+b"}, Case{11, "wb"}, Case{8, "wb"},
                        Case{2, nullptr}, Case{0, nullptr}}) {
    const char* got = FopenModeFor(c.mode);
    if (c.fopen) {
      ASSERT_NE(got, nullptr) << c.mode;
      EXPECT_STREQ(got, c.fopen) << c.mode;
    } else {
      EXPECT_EQ(got, nullptr) << c.mode;
    }
  }
  CZipIo* io = CreateZipIo();
  // No file is open yet, and 3 is not one of the origins SEEK_SET, SEEK_CUR and SEEK_END (0 to 2).
  // Close and Tell on such an IO report failure, yet Destroy is still needed to free it.
  EXPECT_FALSE(io->Seek(0, 3));
  EXPECT_FALSE(io->Close());
  EXPECT_EQ(io->Tell(), -1);
  io->Destroy();
}

}  // namespace
}  // namespace minizpp

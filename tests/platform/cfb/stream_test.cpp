// Streams, paths and writing of the compound-file kit.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::ReadFileBytes;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

// Creates an empty writable file in the scratch directory. The two flags ask for write access and
// for creation, in that order; the tests below pass false for both to read only.
std::shared_ptr<cfb::CompoundFile> NewFile(const std::string& name) {
  return cfb::CompoundFile::Open(ScratchDir() + "/" + name, true, true);
}

TEST(CompoundStream, WritePastTheEndFillsTheGapWithZeros) {
  auto file = NewFile("gap.cfb");
  auto stream = file->OpenStream("/s", true);
  ASSERT_EQ(stream->Write("abcd", 4), 4);
  // Seeking past the end is allowed and changes no size; it is the write at 100 that makes the
  // stream 101 bytes long.
  stream->Seek(100);
  EXPECT_TRUE(stream->Eof());
  ASSERT_EQ(stream->Write("z", 1), 1);
  EXPECT_EQ(stream->Size(), 101);
  std::vector<char> back(101);
  stream->Seek(0);
  // Asks for 200 bytes where the stream and the buffer hold 101: the read has to stop at the end
  // of the stream and return the count it delivered.
  ASSERT_EQ(stream->Read(back.data(), 200), 101);
  EXPECT_EQ(std::string(back.data(), 4), "abcd");
  EXPECT_EQ(std::string(back.data() + 4, 96), std::string(96, '\0'));
  EXPECT_EQ(back[100], 'z');
  EXPECT_EQ(stream->Read(back.data(), 1), 0);
  // A position before the start is taken as 0.
  stream->Seek(-5);
  EXPECT_EQ(stream->Tell(), 0);
}

TEST(CompoundFile, PathsListingsAndDeletion) {
  auto file = NewFile("paths.cfb");
  ASSERT_TRUE(file->OpenStream("/A/B/one", true));
  ASSERT_TRUE(file->OpenStream("/A/two", true));
  // A path without a leading slash is taken from the root, and the listing below gives it as
  // "/three".
  ASSERT_TRUE(file->OpenStream("three", true));
  EXPECT_TRUE(file->IsDirectory("/"));
  EXPECT_TRUE(file->IsDirectory("/A/B"));
  EXPECT_FALSE(file->IsDirectory("/A/two"));
  EXPECT_TRUE(file->Exists("/a/b/ONE")) << "names compare without case";
  EXPECT_FALSE(file->Exists("/A/none"));
  // Entries names the direct children only, storages and streams alike, while AllStreams descends
  // and gives full paths.
  EXPECT_EQ(file->Entries("/A"), (std::vector<std::string>{"B", "two"}));
  EXPECT_EQ(file->AllStreams("/"), (std::vector<std::string>{"/A/B/one", "/A/two", "/three"}));
  EXPECT_FALSE(file->OpenStream("/A", false)) << "a storage is no stream";
  EXPECT_FALSE(file->OpenStream("/A/two/x", true)) << "a stream holds no entries";
  // Deleting a storage takes everything below it along, here "/A/B/one" and "/A/two".
  EXPECT_TRUE(file->DeleteByName("/A"));
  EXPECT_EQ(file->AllStreams("/"), (std::vector<std::string>{"/three"}));
  EXPECT_FALSE(file->DeleteByName("/"));
  EXPECT_FALSE(file->DeleteByName("/A"));
}

TEST(CompoundFile, NewNamesAreChecked) {
  auto file = NewFile("names.cfb");
  // The format stores a name in 64 bytes of UTF-16 including the terminator, which leaves room for
  // 31 characters.
  EXPECT_FALSE(file->OpenStream("/" + std::string(32, 'x'), true));
  EXPECT_TRUE(file->OpenStream("/" + std::string(31, 'x'), true));
  // The last path has a good storage name before a byte that is not valid UTF-8, so it shows
  // whether names are checked before anything is created.
  for (const char* bad : {"/a:b", "/a!b", "/a\\b", "/new/\xff"}) EXPECT_FALSE(file->OpenStream(bad, true)) << bad;
  EXPECT_FALSE(file->Exists("/new")) << "a refused path makes no storage on the way";
}

TEST(CompoundFile, CreatingAnExistingStreamEmptiesIt) {
  auto file = NewFile("again.cfb");
  file->OpenStream("/s", true)->Write("abc", 3);
  // There was no flush in between: a second handle sees what the first one wrote through the
  // shared file object.
  EXPECT_EQ(file->OpenStream("/s", false)->Size(), 3);
  // Opening with the create flag empties a stream that already exists, so code that wants to keep
  // the content must pass false.
  EXPECT_EQ(file->OpenStream("/s", true)->Size(), 0);
}

TEST(CompoundFile, ReadOnlyFilesRefuseWrites) {
  const std::string path = ScratchDir() + "/ro.cfb";
  {
    auto file = cfb::CompoundFile::Open(path, true, true);
    file->OpenStream("/s", true)->Write("abc", 3);
    ASSERT_TRUE(file->Flush());
  }
  const std::vector<uint8_t> before = ReadFileBytes(path);
  auto file = cfb::CompoundFile::Open(path, false, false);
  ASSERT_TRUE(file);
  auto stream = file->OpenStream("/s", false);
  // A refused write is reported as a count of 0, so callers have to compare the result with the
  // length they passed.
  EXPECT_EQ(stream->Write("x", 1), 0);
  EXPECT_FALSE(file->OpenStream("/t", true));
  EXPECT_FALSE(file->DeleteByName("/s"));
  EXPECT_TRUE(stream->Flush()) << "nothing to write";
  EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(CompoundFile, CreateReplacesAnExistingFile) {
  const std::string path = ScratchDir() + "/replace.cfb";
  ASSERT_TRUE(WriteFileBytes(path, "not a compound file", 19));
  // Without the create flag the foreign bytes are refused; with it, the same path is replaced.
  EXPECT_FALSE(cfb::CompoundFile::Open(path, false, false));
  auto file = cfb::CompoundFile::Open(path, true, true);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Entries("/").empty());
  // No flush has been called, so this passes only if creating the file already puts a valid empty
  // compound file on disk.
  EXPECT_TRUE(cfb::CompoundFile::Open(path, false, false));
}

// A flush that cannot write reports it; the file keeps its earlier bytes.
TEST(CompoundFile, FailedWritesAreReported) {
  const std::string path = ScratchDir() + "/fail.cfb";
  auto file = cfb::CompoundFile::Open(path, true, true);
  ASSERT_TRUE(file);
  // Creation has written the empty file by now, and these are the bytes that must survive the
  // failed flush.
  const std::vector<uint8_t> empty = ReadFileBytes(path);
  // The link occupies the name the flush writes to before it replaces the file. Unlike a
  // permission bit, this also stops a process running as root.
  ASSERT_EQ(symlink("/nonexistent/target", (path + ".tmp").c_str()), 0);
  auto stream = file->OpenStream("/s", true);
  stream->Write("abc", 3);
  EXPECT_FALSE(stream->Flush()) << "the temporary name is taken (by a link)";
  EXPECT_EQ(ReadFileBytes(path), empty);
  unlink((path + ".tmp").c_str());
  // With the name free again the same stream flushes, so a failed flush can be retried on the open
  // file.
  EXPECT_TRUE(stream->Flush());
  EXPECT_FALSE(cfb::CompoundFile::Open(ScratchDir() + "/missing/dir/x.cfb", true, true));
}

TEST(CompoundStream, GrowthStopsAtTheStreamLimit) {
  auto file = NewFile("limit.cfb");
  auto stream = file->OpenStream("/s", true);
  // The limit is checked at the write, not at the seek. A refused write must leave the size at 0,
  // without first filling a gap of 1 GiB or more with zeros.
  stream->Seek(int64_t{1} << 30);
  EXPECT_EQ(stream->Write("x", 1), 0);
  stream->Seek(int64_t{1} << 62);
  EXPECT_EQ(stream->Write("x", 1), 0);
  EXPECT_EQ(stream->Size(), 0);
}

}  // namespace

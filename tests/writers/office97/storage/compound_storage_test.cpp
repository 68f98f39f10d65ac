// The storage, entry and stream classes of the Office 97 writers.

#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "api/byte_vector_stream.h"
#include "api/file_utils.h"
#include "writers/office97/storage/compound_entry.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"
#include "writers/office97/storage/storage_streams.h"
#include "writers/office97/storage/wide_file.h"
#include "tests/support/test_paths.h"

namespace {

using office97::CCompoundEntry;
using office97::CCompoundStorage;
using office97::CreateCompoundStorage;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

constexpr int32_t kReadOnly = 12;
// Passing this mode replaces whatever is at the path, so tests that need the old bytes must read
// them first.
constexpr int32_t kNewFile = 52;

// The flag is 0 because a non-zero one yields a null pointer, which the callers here would
// dereference.
std::shared_ptr<CCompoundStorage> NewStorage(const std::string& name) {
  return CreateCompoundStorage(0, ScratchDir() + "/" + name, kNewFile);
}

TEST(CompoundStream, SeeksAreClampedAsTheWritersExpect) {
  auto storage = NewStorage("seek.cfb");
  auto stream = storage->CreateStream("", "s");
  ASSERT_TRUE(stream);
  ASSERT_EQ(stream->Write("abcd", 4), 4);
  // Each case first moves to the absolute position in from; expected is both what Seek returns and
  // what Tell reports afterwards.
  struct Case {
    int64_t offset;
    int32_t origin;
    int64_t from;
    int64_t expected;
  };
  // The stream holds 4 bytes. Seeks relative to the end or the current position are held within 0
  // to 4: 4 + 5 gives 4, 1 + 100 gives 4, 2 - 9 gives 0. A seek from the start may pass the end,
  // so 100 stays 100. That case must remain last, because the write after the loop relies on the
  // position it leaves.
  const Case cases[] = {{-10, kBinarySeekEnd, 0, 0},   {5, kBinarySeekEnd, 0, 4},        {-1, kBinarySeekEnd, 0, 3},
                        {100, kBinarySeekCurrent, 1, 4}, {-9, kBinarySeekCurrent, 2, 0}, {100, kBinarySeekStart, 0, 100}};
  for (const Case& c : cases) {
    stream->Seek(c.from, kBinarySeekStart);
    EXPECT_EQ(stream->Seek(c.offset, c.origin), c.expected) << c.offset << " from origin " << c.origin;
    EXPECT_EQ(stream->Tell(), c.expected);
  }
  // One byte written at offset 100 makes the size 101, and the 96 bytes from 4 to 99 must read
  // back as zeros.
  ASSERT_EQ(stream->Write("z", 1), 1);
  EXPECT_EQ(stream->GetSize(), 101);
  std::vector<char> back(101);
  stream->Seek(0, kBinarySeekStart);
  ASSERT_EQ(stream->Read(back.data(), 101), 101);
  EXPECT_EQ(std::string(back.data(), 4), "abcd");
  EXPECT_EQ(std::string(back.data() + 4, 96), std::string(96, '\0'));
  EXPECT_EQ(back[100], 'z');
  EXPECT_TRUE(stream->IsEnd());
  EXPECT_EQ(stream->GetKind(), 0u);
}

TEST(CreateCompoundStorage, ModesAndFlag) {
  const std::string path = ScratchDir() + "/modes.cfb";
  ASSERT_TRUE(WriteFileBytes(path, "old contents", 12));
  EXPECT_FALSE(CreateCompoundStorage(1, path, kNewFile)) << "a non-zero flag gives nothing";
  EXPECT_EQ(ReadFileBytes(path).size(), 12u) << "and touches no file";
  // A file that can't be opened still gives a storage object, so callers must test IsOpen and not
  // just the pointer.
  auto missing = CreateCompoundStorage(0, ScratchDir() + "/missing.cfb", kReadOnly);
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->IsOpen());
  EXPECT_FALSE(missing->OpenStream("/x"));
  EXPECT_FALSE(missing->CreateStream("", "x"));
  auto created = CreateCompoundStorage(0, path, kNewFile);
  ASSERT_TRUE(created->IsOpen()) << "mode 52 replaces what is at the path";
  ASSERT_TRUE(created->CreateStream("", "WordDocument"));
  // The path is widened char by char, which is right only for ASCII paths. The first storage is
  // still alive and was never flushed explicitly, yet its file must already open as a compound
  // file.
  auto readOnly = CreateCompoundStorage(0, std::wstring(path.begin(), path.end()), kReadOnly);
  ASSERT_TRUE(readOnly->IsOpen());
  EXPECT_FALSE(readOnly->CreateStream("", "other")) << "read-only storages create nothing";
}

TEST(CompoundStorage, HandlesByKindOfPath) {
  auto storage = NewStorage("kinds.cfb");
  ASSERT_TRUE(office97::CreateStreamAtPath(storage, "/Pictures"));
  ASSERT_TRUE(office97::CreateStreamAtPath(storage, "Pictures")) << "the same root stream";
  // The folders ObjectPool and _1 don't exist yet, so this call has to create them on the way to
  // the stream.
  ASSERT_TRUE(office97::CreateStreamAtPath(storage, "/ObjectPool/_1/Contents"));
  ASSERT_TRUE(storage->CreateStream("", "\x05SummaryInformation"));
  EXPECT_FALSE(storage->OpenStream("/ObjectPool"));
  EXPECT_FALSE(storage->OpenStorage("/Pictures"));
  EXPECT_FALSE(storage->OpenStream("/none"));
  EXPECT_FALSE(storage->OpenStorage("/none"));
  EXPECT_FALSE(storage->CreateStream("/ObjectPool", "_1")) << "a folder is no stream";
  // The null element put in first shows that listing appends: it and the three root entries make
  // the 4 returned, so the result is the vector's size. The loop below starts at 1 to skip it.
  std::vector<std::shared_ptr<CCompoundEntry>> entries(1);
  EXPECT_EQ(storage->ListEntries("/", &entries), 4u);
  std::vector<std::string> names;
  for (size_t k = 1; k < entries.size(); ++k) names.push_back(entries[k]->GetPath());
  // The expected order fits both the order of creation and increasing name length.
  EXPECT_EQ(names, (std::vector<std::string>{"Pictures", "ObjectPool", "\x05SummaryInformation"}));
  EXPECT_EQ(storage->ListEntries("/Pictures", &entries), 0u);

  auto folder = storage->OpenStorage("/ObjectPool/_1");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->IsStorage());
  EXPECT_EQ(folder->GetParentPath(), "/ObjectPool");
  EXPECT_EQ(folder->GetName(), "_1");
  // This handle names an existing stream but has an empty weak pointer to its file; DeleteEntry
  // has to refuse it.
  auto streamHandle = std::make_shared<CCompoundEntry>("/Pictures", std::weak_ptr<cfb::CompoundFile>());
  EXPECT_FALSE(storage->DeleteEntry(streamHandle));
  // Deleting a folder takes everything beneath it along, hence the nested stream no longer opens.
  EXPECT_TRUE(storage->DeleteEntry(storage->OpenStorage("/ObjectPool")));
  EXPECT_FALSE(storage->OpenStream("/ObjectPool/_1/Contents"));
  EXPECT_TRUE(storage->DeleteAllStreams());
  // Elements left from the earlier listing would otherwise be counted in the result.
  entries.clear();
  EXPECT_EQ(storage->ListEntries("/", &entries), 0u);

  storage.reset();
  EXPECT_FALSE(folder->IsStorage()) << "a handle does not keep its file";
  EXPECT_FALSE(folder->IsStream());
}

TEST(CopyBinaryStream, CopiesWholeStreams) {
  auto storage = NewStorage("copy.cfb");
  auto empty = std::make_shared<CByteVectorStream>(std::vector<uint8_t>{});
  auto target = storage->CreateStream("", "t");
  target->Write("xyz", 3);
  // An empty source counts as success and leaves the target's three bytes alone.
  EXPECT_TRUE(office97::CopyBinaryStream(empty, target, true));
  EXPECT_EQ(target->GetSize(), 3);
  std::vector<uint8_t> bytes(10000);
  for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>(k * 3);
  auto source = std::make_shared<CByteVectorStream>(bytes);
  // The result is read back from offset 0, so the copy must overwrite xyz, not follow it.
  EXPECT_TRUE(office97::CopyBinaryStream(source, target, false));
  std::vector<uint8_t> back(10000);
  target->Seek(0, kBinarySeekStart);
  ASSERT_EQ(target->Read(back.data(), 10000), 10000);
  EXPECT_EQ(back, bytes);
  EXPECT_FALSE(office97::CopyBinaryStream(nullptr, target, false));
  EXPECT_FALSE(office97::CopyBinaryStream(source, nullptr, false));
}

// A flush whose file write fails says so.
TEST(CompoundStream, FlushReportsAFailedWrite) {
  const std::string path = ScratchDir() + "/flush.cfb";
  auto storage = CreateCompoundStorage(0, path, kNewFile);
  auto stream = storage->CreateStream("", "s");
  stream->Write("abc", 3);
  // Flush writes by way of the .tmp path, and a dangling link there makes that write fail as long
  // as the user can't create files in the root directory.
  ASSERT_EQ(symlink("/nonexistent", (path + ".tmp").c_str()), 0);
  EXPECT_FALSE(stream->Flush());
  unlink((path + ".tmp").c_str());
  // The same stream flushes once the link is gone, so a failed flush can be retried.
  EXPECT_TRUE(stream->Flush());
}

// The count includes the . and .. entries and is 0 for a folder that can't be opened; it is only
// good for comparing two calls.
int CountFiles(const std::string& folder) {
  int count = 0;
  if (DIR* dir = opendir(folder.c_str())) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

// A storage made from a byte stream reads it and leaves no file behind.
TEST(CreateCompoundStorage, FromAByteStreamLeavesNoTemporaryFile) {
  const std::string path = ScratchDir() + "/source.cfb";
  {
    auto storage = CreateCompoundStorage(0, path, kNewFile);
    auto s = storage->CreateStream("", "WordDocument");
    s->Write("hello", 5);
    ASSERT_TRUE(s->Flush());
  }
  // The probe path serves only to learn which folder temporary files go to; the file is removed
  // before the first count.
  std::string probe;
  ASSERT_TRUE(GetTempFilePath(&probe));
  const std::string folder = probe.substr(0, probe.rfind('/'));
  unlink(probe.c_str());
  const int before = CountFiles(folder);
  CByteVectorStream source(ReadFileBytes(path));
  auto storage = CreateCompoundStorage(0, &source, kReadOnly);
  ASSERT_TRUE(storage->IsOpen());
  // The storage is still open here, so its temporary file must be gone already, not merely removed
  // on destruction.
  EXPECT_EQ(CountFiles(folder), before);
  auto stream = storage->OpenStream("/WordDocument");
  ASSERT_TRUE(stream);
  char text[5];
  EXPECT_EQ(stream->Read(text, 5), 5);
  EXPECT_EQ(std::string(text, 5), "hello");
  EXPECT_FALSE(storage->CreateStream("", "x")) << "read-only";
  CByteVectorStream junk(std::vector<uint8_t>(100, 7));
  // Bytes that are no compound file give a closed storage, not a null pointer, and that failure
  // must clean up as well.
  EXPECT_FALSE(CreateCompoundStorage(0, &junk, kReadOnly)->IsOpen());
  EXPECT_EQ(CountFiles(folder), before);
}

TEST(OpenWideFile, UsesTheFirstThreeModeCharacters) {
  const std::string path = ScratchDir() + "/wide.bin";
  ASSERT_TRUE(WriteFileBytes(path, "abc", 3));
  const std::wstring wide(path.begin(), path.end());
  // Only rb+ takes effect and xyz is ignored. This mode keeps the contents and starts at offset 0,
  // so abc becomes Zbc once fclose has written the buffer out.
  std::FILE* file = office97::OpenWideFile(wide, L"rb+xyz");
  ASSERT_TRUE(file);
  EXPECT_EQ(std::fputc('Z', file), 'Z') << "opened for update (r, b, +)";
  std::fclose(file);
  EXPECT_EQ(ReadFileBytes(path)[0], 'Z');
  EXPECT_FALSE(office97::OpenWideFile(wide + L".missing", L"rb"));
}

}  // namespace

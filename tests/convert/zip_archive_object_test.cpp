// Zip archives written into host streams through the document-object
// factory: listing and testing with unzip, reading back over the stream,
// append mode, closing, and damaged or missing streams.

#include "convert/zip_archive_object.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "convert/document_object_factory.h"
#include "convert/zip_stream_adapter.h"
#include "tests/api/slot_call.h"
#include "tests/convert/test_objects.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "tests/writers/ooxml/zip_listing.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_entry.h"

namespace {

using vantrel::testing::CallSlot;
using vantrel::testing::ListZip;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunTool;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestMemoryStream;
using vantrel::testing::TestWideString;
using vantrel::testing::WidePath;
using vantrel::testing::WriteFileBytes;

constexpr time_t kModified = 1700000000;  // 2023-11-14 22:13:20 UTC

// The fixed modification time lets a test predict the date a listing prints. A failed ASSERT
// leaves only this helper, so the calling test still goes on without the file.
void MakeFile(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size()));
  struct timespec times[2] = {{kModified, 0}, {kModified, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string SaveBytes(const std::vector<uint8_t>& bytes) {
  std::string path = ScratchDir() + "/stream.zip";
  EXPECT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
  return path;
}

// Reads one entry back out of the archive in a host stream, through the zip
// layer over the stream.
std::string ReadEntry(TestMemoryStream& stream, const char* name) {
  // Failures come back as marker texts rather than assertions, so the caller's EXPECT_EQ shows
  // which step went wrong next to the text it wanted.
  minizpp::CZipArchive reader;
  if (!reader.OpenForRead(new CZipStreamAdapter(), &stream)) return "<no archive>";
  std::string out = ScratchDir() + "/entry";
  minizpp::CZipIo* io = minizpp::OpenZipIo(out.c_str(), minizpp::kZipIoCreate);
  bool ok = io && minizpp::ExtractFile(reader, *io, name);
  // The output goes away before the file is read back, and on the failure path too; a null io is
  // skipped because OpenZipIo may have failed.
  if (io) io->Destroy();
  if (!ok) return "<no entry>";
  std::vector<uint8_t> bytes = ReadFileBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

// Streams are made inside the tests and start with one reference, the test's own. A count of 2
// therefore means an archive or adapter holds the stream, and 1 means it has let go.
class ZipArchiveObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    factory_ = PdfRef<IDocumentObjectFactory>(NewDocumentObjectFactory());
    dir_ = ScratchDir();
  }
  PdfRef<IDocumentObjectFactory> factory_;
  std::string dir_;
};

TEST_F(ZipArchiveObjectTest, AnArchiveInAHostStreamListsTestsAndReadsBack) {
  MakeFile(dir_ + "/report.txt", "quarterly figures\n");
  ASSERT_EQ(mkdir((dir_ + "/pkg").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((dir_ + "/pkg/word").c_str(), 0700), 0);
  MakeFile(dir_ + "/pkg/word/document.xml", "<w:document/>");
  MakeFile(dir_ + "/pkg/[Content_Types].xml", "<Types/>");

  TestMemoryStream stream;
  PdfRef<IZipArchive> archive(factory_->CreateZipArchive(&stream));
  ASSERT_TRUE(archive);
  EXPECT_EQ(stream.refs, 2);
  TestWideString source = WidePath(dir_ + "/report.txt");
  // The name outside ASCII makes the UTF-8 flag matter for the listing and for the lookup by name
  // in ReadEntry.
  TestWideString entry(L"报告/report.txt");
  EXPECT_TRUE(archive->AddFile(&source, &entry));
  // Entries are named relative to the added folder: the file pkg/word/document.xml is read back
  // below as word/document.xml, with no pkg/ in front.
  TestWideString folder = WidePath(dir_ + "/pkg");
  EXPECT_TRUE(archive->AddFolder(&folder));
  EXPECT_TRUE(archive->Close());
  EXPECT_FALSE(archive->Close());  // nothing left to finish
  // Close itself drops the archive's reference to the stream; the archive object is still alive
  // here.
  EXPECT_EQ(stream.refs, 1);
  EXPECT_EQ(stream.flushes, 1);

  std::string path = SaveBytes(stream.bytes);
  EXPECT_EQ(RunTool({"unzip", "-tq", path}).exitCode, 0);
  std::string listing = RunTool({"unzip", "-l", path}).output;
  char date[32];
  struct tm when {};
  // Zip's classic time stamps are local times without a zone, so the expected text is made in
  // local time too and the test holds in whatever zone it runs.
  localtime_r(&kModified, &when);
  strftime(date, sizeof date, "%Y-%m-%d %H:%M", &when);
  for (const char* name : {"报告/report.txt", "[Content_Types].xml", "word/", "word/document.xml"}) {
    EXPECT_NE(listing.find(name), std::string::npos) << name << "\n" << listing;
  }
  EXPECT_NE(listing.find(std::string(date) + "   报告/report.txt"), std::string::npos) << listing;
  // Bit 11 (0x800) of a zip entry's flags marks its name as UTF-8. It is expected on the plain
  // ASCII names as well, not just on the Chinese one.
  for (const auto& e : ListZip(stream.bytes)) EXPECT_EQ(e.flags & 0x800, 0x800) << e.name;

  EXPECT_EQ(ReadEntry(stream, "报告/report.txt"), "quarterly figures\n");
  EXPECT_EQ(ReadEntry(stream, "word/document.xml"), "<w:document/>");
}

TEST_F(ZipArchiveObjectTest, AppendModeAddsToTheArchiveInTheStream) {
  MakeFile(dir_ + "/one.txt", "one");
  MakeFile(dir_ + "/two.txt", "two");
  TestMemoryStream stream;
  {
    PdfRef<IZipArchive> archive(factory_->CreateZipArchive(&stream));
    ASSERT_TRUE(archive);
    TestWideString source = WidePath(dir_ + "/one.txt"), entry(L"one.txt");
    ASSERT_TRUE(archive->AddFile(&source, &entry));
    ASSERT_TRUE(archive->Close());
  }
  stream.pos = 0;
  void* out = nullptr;
  // Other tests call OpenZipArchive on the factory directly; this one reaches it through the
  // interface id. The PdfRef takes over the reference that came with the pointer, so nothing is
  // added by hand.
  ASSERT_TRUE(factory_->QueryInterface(kZipArchiveFactoryId, &out));
  PdfRef<IZipArchiveFactory> zips(static_cast<IZipArchiveFactory*>(out));
  {
    PdfRef<IZipArchive> archive(zips->OpenZipArchive(&stream));
    ASSERT_TRUE(archive);
    TestWideString source = WidePath(dir_ + "/two.txt"), entry(L"sub/two.txt");
    ASSERT_TRUE(archive->AddFile(&source, &entry));
    ASSERT_TRUE(archive->Close());
  }
  auto entries = ListZip(stream.bytes);
  ASSERT_EQ(entries.size(), 2u);
  // The order counts: the entry already in the stream stays first and the appended one follows it.
  EXPECT_EQ(entries[0].name, "one.txt");
  EXPECT_EQ(entries[1].name, "sub/two.txt");
  EXPECT_EQ(RunTool({"unzip", "-tq", SaveBytes(stream.bytes)}).exitCode, 0);
  EXPECT_EQ(ReadEntry(stream, "one.txt"), "one");
  EXPECT_EQ(ReadEntry(stream, "sub/two.txt"), "two");
}

TEST_F(ZipArchiveObjectTest, ReleasingAnOpenArchiveFinishesIt) {
  MakeFile(dir_ + "/f.txt", "f");
  TestMemoryStream stream;
  {
    PdfRef<IZipArchive> archive(factory_->CreateZipArchive(&stream));
    TestWideString source = WidePath(dir_ + "/f.txt"), entry(L"f.txt");
    ASSERT_TRUE(archive->AddFile(&source, &entry));
  }
  // There was no Close call, so dropping the last reference has to write the directory and let go
  // of the stream. The listing and unzip then find a complete archive with one entry.
  EXPECT_EQ(stream.refs, 1);
  ASSERT_EQ(ListZip(stream.bytes).size(), 1u);
  EXPECT_EQ(RunTool({"unzip", "-tq", SaveBytes(stream.bytes)}).exitCode, 0);
}

TEST_F(ZipArchiveObjectTest, BadArgumentsFailWithoutACrash) {
  MakeFile(dir_ + "/f.txt", "f");
  TestMemoryStream stream;
  PdfRef<IZipArchive> archive(factory_->CreateZipArchive(&stream));
  ASSERT_TRUE(archive);
  TestWideString source = WidePath(dir_ + "/f.txt"), entry(L"f.txt");
  // The text equals that of the good entry name, but its length is given as kPdfLengthToNul
  // instead of a count, and AddFile refuses such a name.
  TestWideString unmeasured(L"f.txt", kPdfLengthToNul), empty(L"");
  // 0xD800 is a high surrogate with no partner, which has no valid UTF-8 form to store as an entry
  // name.
  TestWideString badUnits(std::wstring(1, static_cast<wchar_t>(0xD800)));
  TestWideString missing = WidePath(dir_ + "/missing.txt");
  EXPECT_FALSE(archive->AddFile(nullptr, &entry));
  EXPECT_FALSE(archive->AddFile(&source, nullptr));
  EXPECT_FALSE(archive->AddFile(&source, &unmeasured));
  EXPECT_FALSE(archive->AddFile(&source, &empty));
  EXPECT_FALSE(archive->AddFile(&source, &badUnits));
  EXPECT_FALSE(archive->AddFile(&missing, &entry));
  EXPECT_TRUE(archive->AddFolder(nullptr));  // the empty path adds nothing
  EXPECT_TRUE(archive->AddFolder(&empty));
  EXPECT_FALSE(archive->QueryInterface(kZipArchiveFactoryId, nullptr));
  // The refused calls leave the archive usable: it still closes properly, as a zip with no
  // entries.
  EXPECT_TRUE(archive->Close());
  EXPECT_TRUE(ListZip(stream.bytes).empty());

  EXPECT_EQ(factory_->CreateZipArchive(nullptr), nullptr);
  EXPECT_EQ(factory_->OpenZipArchive(nullptr), nullptr);
}

TEST_F(ZipArchiveObjectTest, UnreadableOrTruncatedArchivesDoNotOpen) {
  MakeFile(dir_ + "/f.txt", std::string(10000, 'x'));
  TestMemoryStream good;
  {
    PdfRef<IZipArchive> archive(factory_->CreateZipArchive(&good));
    TestWideString source = WidePath(dir_ + "/f.txt"), entry(L"f.txt");
    ASSERT_TRUE(archive->AddFile(&source, &entry));
    ASSERT_TRUE(archive->Close());
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A zip is read from its end, where a 22-byte record (longer with a comment) points to the
  // directory. Cutting 30 bytes removes that record, while the first 100 bytes still begin with a
  // proper local header, so a good start alone must not be enough.
  const Case cases[] = {
      {"truncated", std::vector<uint8_t>(good.bytes.begin(), good.bytes.end() - 30)},
      {"head only", std::vector<uint8_t>(good.bytes.begin(), good.bytes.begin() + 100)},
      {"not a zip", std::vector<uint8_t>(300, 0x41)},
  };
  for (const Case& c : cases) {
    TestMemoryStream stream(c.bytes);
    EXPECT_EQ(factory_->OpenZipArchive(&stream), nullptr) << c.what;
    EXPECT_EQ(stream.refs, 1) << c.what;  // no reference left behind
  }
  // The bytes are those of the finished archive, so it is the stream's answer of -1 to seeks that
  // makes the open fail.
  TestMemoryStream unreadable(good.bytes);
  unreadable.seekAnswer = -1;
  EXPECT_EQ(factory_->OpenZipArchive(&unreadable), nullptr);
  EXPECT_EQ(unreadable.refs, 1);
}

TEST_F(ZipArchiveObjectTest, AStreamThatStopsWritingFailsTheClose) {
  MakeFile(dir_ + "/f.txt", std::string(100000, 'y'));
  TestMemoryStream stream;
  stream.writeLimit = 200;
  PdfRef<IZipArchive> archive(factory_->CreateZipArchive(&stream));
  ASSERT_TRUE(archive);
  TestWideString source = WidePath(dir_ + "/f.txt"), entry(L"f.txt");
  // The result is left unchecked because the write failure may show here or only later; what the
  // test fixes is that Close reports it.
  archive->AddFile(&source, &entry);
  EXPECT_FALSE(archive->Close());
  EXPECT_EQ(stream.refs, 1);  // the adapter let go of it all the same
}

TEST_F(ZipArchiveObjectTest, HostsReachTheArchiveOperationsByPosition) {
  TestMemoryStream stream;
  // A raw pointer is kept so that the count returned by the final Release can be checked.
  IZipArchive* archive = factory_->CreateZipArchive(&stream);
  ASSERT_NE(archive, nullptr);
  // Slots 5, 6 and 7 are AddFile, AddFolder and Close, and they answer as the named calls do.
  // Hosts depend on these positions, so a virtual method inserted before them or a change of order
  // breaks them.
  EXPECT_FALSE(CallSlot<bool>(archive, 5, static_cast<IPdfWideString*>(nullptr),
                              static_cast<IPdfWideString*>(nullptr)));
  EXPECT_TRUE(CallSlot<bool>(archive, 6, static_cast<IPdfWideString*>(nullptr)));
  EXPECT_TRUE(CallSlot<bool>(archive, 7));
  EXPECT_FALSE(CallSlot<bool>(archive, 7));
  EXPECT_EQ(archive->Release(), 0);
}

TEST(ZipStreamAdapter, StreamAnswersBecomeZipResults) {
  TestMemoryStream stream(std::vector<uint8_t>(100, 'a'));
  CZipStreamAdapter adapter;
  EXPECT_FALSE(adapter.Open(nullptr, 0));
  ASSERT_TRUE(adapter.Open(&stream, 0));
  EXPECT_EQ(stream.refs, 2);

  // Origins 0, 1 and 2 are start, current position and end. The cases run in order on one stream
  // of 100 bytes: 10 from the start gives 10, 5 further gives 15, and 20 back from the end gives
  // 80. A target before the start and an unknown origin fail.
  struct Case {
    int64_t offset;
    int origin;
    bool ok;
  };
  for (const Case& c : {Case{10, 0, true}, Case{5, 1, true}, Case{-20, 2, true},
                        Case{-1, 0, false}, Case{0, 3, false}}) {
    EXPECT_EQ(adapter.Seek(c.offset, c.origin), c.ok) << c.offset << " from " << c.origin;
  }
  // Only a seek from the start has a known target to compare: asked for 10 and told 7, it fails.
  // The same answer to a relative seek is accepted.
  stream.seekAnswer = 7;  // a position other than the one asked for
  EXPECT_FALSE(adapter.Seek(10, 0));
  EXPECT_TRUE(adapter.Seek(10, 1));
  stream.seekAnswer.reset();

  char buffer[8];
  stream.pos = 0;
  EXPECT_EQ(adapter.Read(buffer, sizeof buffer), 8u);
  EXPECT_EQ(adapter.GetError(), 0);
  EXPECT_EQ(adapter.Tell(), 8);
  // A short write returns the count really written, 2 of 4, and also sets the error, which was
  // still 0 after the full read.
  stream.writeLimit = 2;
  EXPECT_EQ(adapter.Write("abcd", 4), 2u);
  EXPECT_EQ(adapter.GetError(), 1);

  // A failed flush keeps the adapter open and holding the stream, so Close can be called again;
  // the second call succeeds and gives the reference back.
  stream.failFlush = true;
  EXPECT_FALSE(adapter.Close());
  EXPECT_EQ(adapter.GetError(), 1);
  EXPECT_EQ(stream.refs, 2);
  stream.failFlush = false;
  EXPECT_TRUE(adapter.Close());
  EXPECT_EQ(stream.refs, 1);
  EXPECT_EQ(adapter.GetFileFuncs(), nullptr);
}

// A stream whose reads fail with all bits set, as some streams answer.
class FailingReadStream : public TestMemoryStream {
 public:
  uint64_t Read(void*, uint64_t) override { return UINT64_MAX; }
};

TEST(ZipStreamAdapter, AFailedReadIsNeverTakenForACount) {
  FailingReadStream stream;
  CZipStreamAdapter adapter;
  ASSERT_TRUE(adapter.Open(&stream, 0));
  char buffer[16];
  // Passed on as a count, UINT64_MAX would claim far more than the 16 bytes of the buffer. The
  // adapter turns it into 0 bytes and an error.
  EXPECT_EQ(adapter.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(adapter.GetError(), 1);
}

}  // namespace

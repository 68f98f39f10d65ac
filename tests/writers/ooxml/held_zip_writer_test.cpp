// Archives written whole from held files: the very bytes minizip writes for
// the same walk, unzip's check, and the cases left to minizip (a file on
// disk, a held file not deflated) or that fail (a channel that stops).

#include "writers/ooxml/held_zip_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/full_zip_io.h"
#include "writers/ooxml/byte_vector_zip_io.h"
#include "writers/ooxml/chunk_deflater.h"
#include "writers/ooxml/parallel_deflate.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"

namespace minizpp {
namespace {

using vantrel::testing::RunToolUncached;
using vantrel::testing::FreshScratchFolder;
using vantrel::testing::WriteFileBytes;

// Converts character by character, which is right for the ASCII names of the fixture and for
// nothing wider.
class PlainConverter : public IStringConverter {
 public:
  std::string ToNarrow(const wchar_t* text, size_t length) override { return std::string(text, text + length); }
  std::wstring ToWide(const char* text, size_t length) override { return std::wstring(text, text + length); }
};

// Builds a held file from text. With `deflate` the compressed bytes, the crc and the level are
// filled in together; without it the file carries its plain bytes alone, the state that sends an
// archive back to minizip.
std::shared_ptr<HeldFile> Held(const std::string& text, bool deflate, int64_t time = 1767225600) {
  auto file = std::make_shared<HeldFile>();
  file->bytes.assign(text.begin(), text.end());
  file->time = time;
  if (deflate) {
    CChunkDeflater deflater(-1);
    EXPECT_TRUE(CParallelDeflate::DeflateAsArchived(deflater, file->bytes.data(), file->bytes.size(),
                                                    &file->deflated, &file->crc));
    // Must equal the level later passed to ZipHeldDirectory, here -1; a different one makes it
    // answer kNotAllHeld.
    file->deflatedLevel = -1;
  }
  return file;
}

// Text of `bytes` bytes that deflates to more than a few blocks.
std::string LongText(size_t bytes) {
  std::string text;
  // Adds whole rows, so the text may run past `bytes` by part of a row. The values jump about to
  // keep the text from being one repeated pattern: row 13 gives 102947 % 100003 = 2944.
  for (int row = 0; text.size() < bytes; ++row)
    text += "<row r=\"" + std::to_string(row) + "\"><c><v>" + std::to_string(row * 7919 % 100003) + "</v></c></row>";
  return text;
}

// `folder` and `wide` are the same path in two widths. The keys of `held` are relative to it and
// have no leading slash.
struct Fixture {
  std::string folder;
  std::wstring wide;
  HeldFiles held;
};

// A working folder with two folders on disk and held files below them and
// beside them: small parts, one of several deflate chunks, a held folder.
Fixture MakeFixture(const std::string& name) {
  Fixture fixture;
  fixture.folder = FreshScratchFolder(name);
  mkdir((fixture.folder + "/_rels").c_str(), 0700);
  mkdir((fixture.folder + "/xl").c_str(), 0700);
  fixture.wide.assign(fixture.folder.begin(), fixture.folder.end());
  fixture.held["[Content_Types].xml"] = Held("<Types xmlns=\"x\"><Default Extension=\"xml\"/></Types>", true);
  fixture.held["_rels/.rels"] = Held("<Relationships/>", true);
  fixture.held["xl/workbook.xml"] = Held("<workbook><sheets/></workbook>", true, 1767225700);
  // Two full chunks and at least 777 bytes more, so the joins between chunks and a short last
  // chunk are both covered.
  fixture.held["xl/worksheets/sheet1.xml"] = Held(LongText(2 * CParallelDeflate::kChunkSize + 777), true);
  fixture.held["xl/media/image1.png"] = Held(std::string(300, '\x89') + "PNG", true);
  // The trailing slash makes this entry a folder; it has a time but no bytes.
  fixture.held["xl/tables/"] = std::make_shared<HeldFile>();
  fixture.held["xl/tables/"]->time = 1767225800;
  return fixture;
}

// Gives the reference archive: the same held files, walked by ZipDirectory at the same level. The
// vector is complete only after the close, which writes the zip's central directory.
std::vector<uint8_t> ThroughMinizip(const Fixture& fixture) {
  std::vector<uint8_t> bytes;
  PlainConverter converter;
  CZipArchive archive;
  EXPECT_TRUE(archive.Open(new CByteVectorZipIo(bytes), nullptr, kZipCreate));
  EXPECT_TRUE(ZipDirectory(archive, fixture.wide.c_str(), converter, -1, {}, &fixture.held));
  EXPECT_TRUE(archive.CloseWithComment(nullptr));
  return bytes;
}

TEST(HeldZipWriter, WritesTheBytesMinizipWritesForTheSameWalk) {
  Fixture fixture = MakeFixture("held_zip_same");
  const std::vector<uint8_t> expected = ThroughMinizip(fixture);
  std::vector<uint8_t> written;
  PlainConverter converter;
  ASSERT_EQ(ZipHeldDirectory(new CByteVectorZipIo(written), nullptr, fixture.wide.c_str(), converter, -1,
                             fixture.held),
            HeldZipResult::kWritten);
  // Two empty vectors would pass the comparison below.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(written, expected);

  // Written beside the working folder, not into it, so the archive is not among the files of that
  // folder.
  const std::string zip = fixture.folder + "/../held_zip_same.zip";
  ASSERT_TRUE(WriteFileBytes(zip, written.data(), written.size()));
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", zip}).exitCode, 0);
  const auto listed = RunToolUncached({"unzip", "-Z1", zip});
  // xl/media/ and xl/worksheets/ are listed although they are neither on disk nor held: they come
  // from the names of the files below them.
  EXPECT_EQ(listed.output,
            "[Content_Types].xml\n_rels/\n_rels/.rels\nxl/\nxl/media/\nxl/media/image1.png\nxl/tables/\n"
            "xl/workbook.xml\nxl/worksheets/\nxl/worksheets/sheet1.xml\n");
  const auto sheet = RunToolUncached({"unzip", "-p", zip, "xl/worksheets/sheet1.xml"});
  EXPECT_EQ(sheet.output, LongText(2 * CParallelDeflate::kChunkSize + 777));
}

TEST(HeldZipWriter, ArchivesWithAnythingElseAreLeftToMinizip) {
  struct Case {
    const char* what;
    void (*change)(Fixture&);
  } cases[] = {
      {"a held file not deflated", [](Fixture& f) { f.held["xl/styles.xml"] = Held("<styleSheet/>", false); }},
      {"a file on disk",
       [](Fixture& f) {
         const std::string text = "on disk";
         ASSERT_TRUE(WriteFileBytes(f.folder + "/xl/calcChain.xml", text.data(), text.size()));
       }},
      {"a held file deflated at another level",
       [](Fixture& f) { f.held["_rels/.rels"]->deflatedLevel = 9; }},
  };
  int index = 0;
  for (const Case& test : cases) {
    // A folder per case, so that the file one case writes to disk cannot decide the result of the
    // next.
    Fixture fixture = MakeFixture("held_zip_other_" + std::to_string(index++));
    test.change(fixture);
    std::vector<uint8_t> bytes;
    // The pointer is kept because after kNotAllHeld the test must destroy the channel itself,
    // unlike after kWritten or kFailed.
    auto* io = new CByteVectorZipIo(bytes);
    PlainConverter converter;
    EXPECT_EQ(ZipHeldDirectory(io, nullptr, fixture.wide.c_str(), converter, -1, fixture.held),
              HeldZipResult::kNotAllHeld)
        << test.what;
    // The channel is still the caller's, unopened.
    EXPECT_TRUE(bytes.empty()) << test.what;
    io->Destroy();
  }
}

TEST(HeldZipWriter, AChannelThatStopsTakingBytesFailsTheArchive) {
  Fixture fixture = MakeFixture("held_zip_short");
  // The first test shows that both writers give the same bytes, so this size places the cuts. A
  // local header has 30 fixed bytes and the end record 22, which puts 10 and whole - 5 inside
  // them.
  const size_t whole = ThroughMinizip(fixture).size();
  PlainConverter converter;
  // Cut in the first header, inside the large file, and in the end record.
  for (size_t room : {size_t{10}, whole / 2, whole - 5}) {
    // FullIo answers 0 to a write that does not fit while its GetError stays 0, so the count
    // returned by Write is the sign of failure.
    EXPECT_EQ(ZipHeldDirectory(new FullIo(room), nullptr, fixture.wide.c_str(), converter, -1, fixture.held),
              HeldZipResult::kFailed)
        << room;
  }
}

}  // namespace
}  // namespace minizpp

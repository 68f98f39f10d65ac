// A writer's output sink and the zip IO over it: a whole archive reaches the
// host stream, which is flushed and released once; failures of the stream
// become failures of the archive.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "tests/writers/ooxml/zip_listing.h"
#include "writers/ooxml/opc_sink_io.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_entry.h"

namespace {

using vantrel::testing::ListZip;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunTool;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestMemoryStream;
using vantrel::testing::WriteFileBytes;

// Entries by name and bytes.
using Entries = std::vector<std::pair<std::string, std::string>>;

// Deflates `entries` into the open archive and closes it; false when a
// step failed.
bool ZipEntries(minizpp::CZipArchive& archive, const Entries& entries) {
  bool ok = true;
  for (const auto& [name, text] : entries) {
    ok = minizpp::NewEntry(archive, name.c_str(), false, minizpp::ZipDateFromTime(1600000000), 0, false, false,
                           nullptr, nullptr, nullptr, -1) &&
         minizpp::WriteData(archive, text.data(), text.size()) && minizpp::CloseEntry(archive) && ok;
  }
  return archive.CloseWithComment(nullptr) && ok;
}

// Zips one small entry through a sink over `stream`; false when it failed.
bool ZipIntoSink(CWriterOutputSink& sink, const std::string& text = std::string(5000, 'p')) {
  minizpp::CZipArchive archive;
  return archive.Open(new COpcSinkIo(), &sink, minizpp::kZipCreate) &&
         ZipEntries(archive, {{"word/document.xml", text}});
}

// Zips `entries` through a sink over `stream` and into a scratch file named
// `name`; the file's bytes, empty when either zip failed.
std::vector<uint8_t> ZipThroughSinkAndFile(const Entries& entries, TestMemoryStream& stream,
                                           const std::string& name) {
  CWriterOutputSink sink;
  sink.SetStream(&stream);
  minizpp::CZipArchive archive;
  if (!archive.Open(new COpcSinkIo(), &sink, minizpp::kZipCreate) || !ZipEntries(archive, entries)) return {};
  const std::string path = ScratchDir() + "/" + name;
  minizpp::CZipArchive file;
  if (!file.Open(minizpp::CreateZipIo(), path.c_str(), minizpp::kZipCreate) || !ZipEntries(file, entries)) return {};
  return ReadFileBytes(path);
}

TEST(WriterOutputSink, APackageReachesTheStreamWhichIsFlushedAndReleasedOnce) {
  TestMemoryStream stream;
  CWriterOutputSink sink;
  sink.SetStream(&stream);
  EXPECT_EQ(stream.refs, 2);
  ASSERT_TRUE(ZipIntoSink(sink));
  EXPECT_EQ(sink.GetStream(), nullptr);
  EXPECT_EQ(stream.flushes, 1);
  EXPECT_EQ(stream.releases, 1);
  EXPECT_EQ(stream.refs, 1);

  auto entries = ListZip(stream.bytes);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "word/document.xml");
  std::string path = ScratchDir() + "/sink.zip";
  ASSERT_TRUE(WriteFileBytes(path, stream.bytes.data(), stream.bytes.size()));
  EXPECT_EQ(RunTool({"unzip", "-tq", path}).exitCode, 0);
}

TEST(WriterOutputSink, OnlyMinusOneFromSeekIsAFailure) {
  struct Case {
    int64_t answer;
    bool ok;
  };
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{42, true}, Case{-2, true}}) {
    TestMemoryStream stream;
    stream.seekAnswer = c.answer;
    CWriterOutputSink sink;
    sink.SetStream(&stream);
    EXPECT_EQ(sink.Seek(0, 0), c.ok) << c.answer;
    COpcSinkIo io;
    ASSERT_TRUE(io.Open(&sink, 0));
    // Past the bytes written (none): the seek reaches the stream.
    EXPECT_EQ(io.Seek(10, 0), c.ok) << c.answer;
    EXPECT_EQ(io.GetError(), c.ok ? 0 : 1) << c.answer;
  }
}

// The io holds what the archive writes: its seeks back into the entry just
// written and its position queries never reach the stream, which gets the
// archive's bytes in one write at the close, the same bytes as a zip
// written to a file.
TEST(WriterOutputSink, TheArchiveReachesTheStreamInOneWriteWithTheBytesOfAFile) {
  Entries entries;
  for (int entry = 0; entry < 20; ++entry) {
    entries.emplace_back("part" + std::to_string(entry) + ".xml",
                         std::string(300 + entry * 50, static_cast<char>('a' + entry)));
  }
  TestMemoryStream stream;
  const std::vector<uint8_t> file = ZipThroughSinkAndFile(entries, stream, "file.zip");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(stream.writes, 1);
  EXPECT_EQ(stream.seeks, 0);
  EXPECT_EQ(stream.bytes, file);
  EXPECT_EQ(ListZip(stream.bytes).size(), 20u);
}

// An entry larger than what the io holds: its bytes are flushed as they
// come, and the seek back to its header reaches the stream.
TEST(WriterOutputSink, AnEntryLargerThanTheHeldBytesIsFilledInThroughTheStream) {
  std::string big(3 * COpcSinkIo::kFlushBytes, '\0');
  uint32_t state = 12345;
  for (char& c : big) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  const std::string small(700, 'x');
  const Entries entries = {{"small.xml", small}, {"big.bin", big}, {"after.xml", small}};
  TestMemoryStream stream;
  const std::vector<uint8_t> file = ZipThroughSinkAndFile(entries, stream, "big.zip");
  ASSERT_FALSE(file.empty());
  EXPECT_GT(stream.writes, 2);
  EXPECT_GT(stream.seeks, 0);
  EXPECT_EQ(stream.bytes, file);
  const std::string copy = ScratchDir() + "/big-sink.zip";
  ASSERT_TRUE(WriteFileBytes(copy, stream.bytes.data(), stream.bytes.size()));
  EXPECT_EQ(RunTool({"unzip", "-tq", copy}).exitCode, 0);

  // A stream that cannot seek fails such an archive.
  TestMemoryStream unseekable;
  unseekable.seekAnswer = -1;
  CWriterOutputSink other;
  other.SetStream(&unseekable);
  minizpp::CZipArchive failing;
  ASSERT_TRUE(failing.Open(new COpcSinkIo(), &other, minizpp::kZipCreate));
  EXPECT_FALSE(ZipEntries(failing, entries));
}

TEST(WriterOutputSink, AFailedFlushKeepsTheStreamAndFailsTheArchive) {
  TestMemoryStream stream;
  stream.failFlush = true;
  {
    CWriterOutputSink sink;
    sink.SetStream(&stream);
    EXPECT_FALSE(ZipIntoSink(sink));
    EXPECT_EQ(sink.GetStream(), &stream);
    EXPECT_EQ(stream.refs, 2);
  }
  EXPECT_EQ(stream.refs, 1);  // the sink's destructor released it
}

TEST(WriterOutputSink, AShortWriteFailsTheArchive) {
  TestMemoryStream stream;
  stream.writeLimit = 100;
  CWriterOutputSink sink;
  sink.SetStream(&stream);
  EXPECT_FALSE(ZipIntoSink(sink));

  // The stream takes nothing more: the bytes held fail when they are
  // flushed, and so does every later write.
  COpcSinkIo io;
  ASSERT_TRUE(io.Open(&sink, 0));
  EXPECT_EQ(io.Write("abc", 3), 3u);
  EXPECT_FALSE(io.Close());
  EXPECT_EQ(io.GetError(), 1);
  EXPECT_EQ(io.Write("abc", 3), 0u);
  EXPECT_EQ(io.GetError(), 1);
}

TEST(WriterOutputSink, WithoutAStreamEveryOperationFails) {
  CWriterOutputSink sink;
  EXPECT_EQ(sink.GetPosition(), -1);
  EXPECT_FALSE(sink.Seek(0, 0));
  EXPECT_EQ(sink.Write("x", 1), 0u);
  EXPECT_FALSE(sink.Close());
  EXPECT_FALSE(ZipIntoSink(sink));

  COpcSinkIo io;
  EXPECT_FALSE(io.Open(nullptr, 0));
  ASSERT_TRUE(io.Open(&sink, 0));
  char buffer[4];
  EXPECT_EQ(io.Read(buffer, sizeof buffer), 0u);  // the sink cannot be read
  EXPECT_EQ(io.GetError(), 1);
  EXPECT_EQ(io.GetFileFuncs(), nullptr);
}

TEST(WriterOutputSink, ReplacingTheStreamReleasesTheOldOne) {
  TestMemoryStream first, second;
  CWriterOutputSink sink;
  sink.SetStream(&first);
  sink.SetStream(&second);
  EXPECT_EQ(first.refs, 1);
  EXPECT_EQ(second.refs, 2);
  sink.SetStream(nullptr);
  EXPECT_EQ(second.refs, 1);
}

}  // namespace

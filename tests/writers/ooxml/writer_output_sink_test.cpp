// A writer's output sink and the zip IO over it: a whole archive reaches the
// host stream, which is flushed and released once; failures of the stream
// become failures of the archive.

#include <gtest/gtest.h>

#include <string>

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
using vantrel::testing::RunTool;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestMemoryStream;
using vantrel::testing::WriteFileBytes;

// Zips one small entry through a sink over `stream`; the archive's close result.
bool ZipIntoSink(CWriterOutputSink& sink, const std::string& text = std::string(5000, 'p')) {
  minizpp::CZipArchive archive;
  if (!archive.Open(new COpcSinkIo(), &sink, minizpp::kZipCreate)) return false;
  minizpp::NewEntry(archive, "word/document.xml", false, minizpp::ZipDateFromTime(1600000000), 0,
                    false, false, nullptr, nullptr, nullptr, -1);
  minizpp::WriteData(archive, text.data(), text.size());
  minizpp::CloseEntry(archive);
  return archive.CloseWithComment(nullptr);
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
    EXPECT_EQ(io.Seek(0, 0), c.ok) << c.answer;
    EXPECT_EQ(io.GetError(), c.ok ? 0 : 1) << c.answer;
  }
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

  COpcSinkIo io;
  ASSERT_TRUE(io.Open(&sink, 0));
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

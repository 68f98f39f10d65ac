#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/io/pdfium_path_file_write.h"
#include "tests/support/test_paths.h"

namespace {

// The read rules every reader keeps: exact reads inside the data, failures
// outside, sequential reads that stop at the end.
void CheckReader(IPdfiumFileRead* reader, const std::string& expected) {
  ASSERT_EQ(reader->GetSize(), static_cast<int64_t>(expected.size()));
  char buffer[16] = {};
  EXPECT_TRUE(reader->ReadBlock(buffer, 2, 3));
  EXPECT_EQ(std::string(buffer, 3), expected.substr(2, 3));
  EXPECT_TRUE(reader->ReadBlock(buffer, static_cast<int64_t>(expected.size()), 0));
  EXPECT_FALSE(reader->ReadBlock(buffer, static_cast<int64_t>(expected.size()) - 1, 2));
  EXPECT_FALSE(reader->ReadBlock(buffer, -1, 1));
  EXPECT_FALSE(reader->ReadBlock(buffer, 0, SIZE_MAX));
  EXPECT_EQ(reader->ReadNextBlock(buffer, 4), 4u);
  EXPECT_EQ(reader->ReadNextBlock(buffer, 16), expected.size() - 4);
  EXPECT_TRUE(reader->IsEOF());
  EXPECT_EQ(reader->ReadNextBlock(buffer, 16), 0u);
}

}  // namespace

TEST(FileReadTest, BufferAndMemoryReaders) {
  const std::string text = "%PDF-1.7 body";
  CPdfiumBufferFileRead buffer(text.data(), text.size());
  CheckReader(&buffer, text);
  PdfiumFileReadPtr memory(new CPdfiumMemoryFileRead(text.data(), text.size()));
  CheckReader(memory.get(), text);
}

TEST(FileReadTest, PathReaderAndMissingFiles) {
  const std::string path = vantrel::testing::ScratchDir() + "/read.bin";
  const std::string text = "0123456789abcdef";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, text.data(), text.size()));
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  ASSERT_TRUE(reader);
  CheckReader(reader.get(), text);
  EXPECT_FALSE(CPdfiumPathFileRead::Open(path + ".missing"));
  EXPECT_FALSE(CPdfiumPathFileRead::Open(vantrel::testing::ScratchDir()));  // a folder
}

TEST(FileWriteTest, MemoryWriterAppendsAndPatches) {
  CPdfiumMemoryFileWrite writer;
  EXPECT_TRUE(writer.WriteBlock("abc", 3));
  EXPECT_TRUE(writer.WriteBlockAt("X", 1, 1));
  EXPECT_TRUE(writer.WriteBlockAt("Z", 5, 1));  // a gap reads as zeros
  EXPECT_FALSE(writer.WriteBlockAt("Q", -1, 1));
  EXPECT_EQ(writer.GetSize(), 6);
  const std::vector<uint8_t> expected = {'a', 'X', 'c', 0, 0, 'Z'};
  EXPECT_EQ(writer.GetBytes(), expected);
  EXPECT_TRUE(writer.Flush());
}

TEST(FileWriteTest, OffsetsAboveFourGibibytesOnASparseFile) {
  const std::string path = vantrel::testing::ScratchDir() + "/sparse.bin";
  const int64_t far = (int64_t{5} << 30) + 123;  // 5 GiB and a bit
  {
    PdfiumFileWritePtr writer = CPdfiumPathFileWrite::Create(path);
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->WriteBlock("head", 4));
    ASSERT_TRUE(writer->WriteBlockAt("tail", far, 4));
    EXPECT_EQ(writer->GetSize(), far + 4);
    EXPECT_TRUE(writer->WriteBlock("!", 1));  // appends after the far block
    EXPECT_EQ(writer->GetSize(), far + 5);
  }
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->GetSize(), far + 5);
  char buffer[8] = {};
  ASSERT_TRUE(reader->ReadBlock(buffer, far, 5));
  EXPECT_EQ(std::string(buffer, 5), "tail!");
  ASSERT_TRUE(reader->ReadBlock(buffer, int64_t{1} << 32, 4));  // inside the hole
  EXPECT_EQ(std::memcmp(buffer, "\0\0\0\0", 4), 0);
  EXPECT_FALSE(reader->ReadBlock(buffer, far + 1, 5));
}

TEST(FileWriteTest, PathWriterFailsOnAMissingFolder) {
  EXPECT_FALSE(CPdfiumPathFileWrite::Create(vantrel::testing::ScratchDir() + "/no/such/folder/out.pdf"));
}

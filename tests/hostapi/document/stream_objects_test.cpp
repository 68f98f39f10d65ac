// The library's streams, buffer, writer adapter and block copy: the cases
// where positions, sizes and counts are easy to get wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/buffer_stream.h"
#include "hostapi/base/copy_stream.h"
#include "hostapi/base/memory_stream.h"
#include "hostapi/base/pdf_buffer.h"
#include "hostapi/base/stream_file_writer.h"
#include "hostapi/base/stream_window.h"
#include "tests/hostapi/document/shared_storage_stream.h"

namespace {

using pdf_api_test::SharedStorageStream;

TEST(StreamObjects, MemoryStreamSeeksAndReadsInsideItsData) {
  PdfRef<CMemoryStream> stream(new CMemoryStream(std::vector<uint8_t>(10, 'x')));
  // Position 10 is one past the last of ten bytes. A seek from the start refuses it, sets the
  // error and answers the unchanged position 0.
  EXPECT_EQ(stream->Seek(10, kPdfSeekStart), 0);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // A seek from the current position is clamped instead: 0 + 20 ends on the last byte, 9.
  EXPECT_EQ(stream->Seek(20, kPdfSeekCurrent), 9);
  EXPECT_EQ(stream->Seek(8, kPdfSeekStart), 8);
  char buffer[100];
  // From position 8 only two of the ten bytes are left, though 100 were asked for.
  EXPECT_EQ(stream->Read(buffer, sizeof buffer), 2u);
  EXPECT_EQ(stream->Write(buffer, 1), 0u);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  // The most negative offset must clamp to 0 without wrapping round.
  EXPECT_EQ(stream->Seek(INT64_MIN, kPdfSeekCurrent), 0);
}

TEST(StreamObjects, BufferStreamOverwritesThenGrows) {
  PdfRef<CBufferStream> stream(NewBufferStream(new std::vector<uint8_t>(10, 'a'), true));
  ASSERT_EQ(stream->Seek(8, kPdfSeekStart), 8);
  EXPECT_EQ(stream->Write("12345", 5), 5u);
  // Writing five bytes at 8 replaces the last two and appends three: 8 + 5 = 13.
  EXPECT_EQ(stream->GetSize(), 13);
  EXPECT_EQ(stream->GetPosition(), 13);
  EXPECT_EQ(std::string(stream->Data().begin(), stream->Data().end()), "aaaaaaaa12345");
  // The end is a valid position; past it is not, and the position stays.
  EXPECT_EQ(stream->Seek(0, kPdfSeekEnd), 13);
  EXPECT_EQ(stream->Seek(14, kPdfSeekStart), -1);
  EXPECT_EQ(stream->Seek(-1, kPdfSeekCurrent), -1);
  EXPECT_EQ(stream->GetPosition(), 13);
  // From the end, the offset counts backwards: 13 - 3 = 10. SharedStorageStream adds it instead,
  // so the two are not interchangeable here.
  EXPECT_EQ(stream->Seek(3, kPdfSeekEnd), 10);
}

TEST(StreamObjects, WindowClampsToItsPartOfTheInnerStream) {
  PdfRef<SharedStorageStream> inner(new SharedStorageStream(std::string(150, 'z')));
  PdfRef<CStreamWindow> window(NewStreamWindow(inner.Get(), 100));
  // The window begins at byte 100 of 150, which leaves 50.
  EXPECT_EQ(window->GetSize(), 50);
  // Unlike the buffer stream, the window moves an outlying seek to its nearest edge and reports
  // where it landed.
  EXPECT_EQ(window->Seek(80, kPdfSeekStart), 50);
  char buffer[8];
  EXPECT_EQ(window->Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(window->Seek(-5, kPdfSeekStart), 0);
  EXPECT_EQ(window->Seek(INT64_MAX, kPdfSeekCurrent), 50);
  // Writes land after the start and grow the inner stream.
  EXPECT_EQ(window->Write("tail", 4), 4u);
  // Window position 50 is inner position 100 + 50 = 150, the old end.
  EXPECT_EQ(inner->Bytes().substr(150), "tail");
  // The size follows the inner stream as it grows and is not fixed at creation.
  EXPECT_EQ(window->GetSize(), 54);
}

TEST(StreamObjects, FileWriterFailsShortWritesAndKeepsThePosition) {
  PdfRef<SharedStorageStream> stream(new SharedStorageStream("0123456789"));
  stream->Seek(3, kPdfSeekStart);
  PdfiumFileWritePtr writer(NewStreamFileWriter(stream.Get()));
  // The arguments are data, offset, size: two bytes at offset 5. The stream's own position, set to
  // 3 above, must survive this.
  EXPECT_TRUE(writer->WriteBlockAt("ab", 5, 2));
  EXPECT_EQ(stream->GetPosition(), 3);
  EXPECT_EQ(stream->Bytes(), "01234ab789");
  EXPECT_TRUE(writer->WriteBlock("!", 1));
  // WriteBlock appends at the end, although the stream's position is still 3.
  EXPECT_EQ(stream->Bytes(), "01234ab789!");
  stream->writeLimit = 12;
  // The stream holds 11 bytes, so four more would end at 15, past the limit of 12; the stream then
  // writes nothing and the writer must answer false.
  EXPECT_FALSE(writer->WriteBlock("more", 4));
  EXPECT_FALSE(writer->WriteBlockAt("x", -1, 1));
}

TEST(StreamObjects, CopyStreamCopiesFromTheStartAndReportsFailures) {
  PdfRef<SharedStorageStream> source(new SharedStorageStream(std::string(10000, 's')));
  // The copy must rewind the source itself; starting at 500 it would lose the first 500 bytes.
  source->Seek(500, kPdfSeekStart);
  PdfRef<SharedStorageStream> destination(new SharedStorageStream(""));
  EXPECT_EQ(CopyStream(destination.Get(), source.Get()), 0u);
  EXPECT_EQ(destination->Bytes(), source->Bytes());
  PdfRef<SharedStorageStream> empty(new SharedStorageStream(""));
  // An empty source counts as success, not as a failed read.
  EXPECT_EQ(CopyStream(destination.Get(), empty.Get()), 0u);
  PdfRef<SharedStorageStream> full(new SharedStorageStream(""));
  // The source is longer than 4096 bytes, so some write must fail whatever the block size.
  full->writeLimit = 4096;
  EXPECT_EQ(CopyStream(full.Get(), source.Get()), PdfErrorCode::kWriteFailed);
}

TEST(StreamObjects, BufferAnswersItsPrivateIdAndReportsAMissingBuffer) {
  PdfRef<IPdfBuffer> buffer(NewBuffer(new std::vector<uint8_t>{1, 2, 3}, true));
  EXPECT_EQ(buffer->GetSize(), 3);
  EXPECT_EQ(buffer->GetData()[2], 3);
  ASSERT_NE(GetEngineBuffer(buffer.Get()), nullptr);
  EXPECT_EQ(GetEngineBuffer(buffer.Get())->size(), 3u);
  PdfRef<IPdfBuffer> none(NewBuffer(nullptr, false));
  // Cleared first, so the code checked below can only come from GetData.
  SetPdfLastError(0);
  EXPECT_EQ(none->GetData(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
}

}  // namespace

// The stream file reader over a host stream: exact reads at offsets that
// leave the stream's position alone, streams that hand out a few bytes per
// call, seeks that land elsewhere, and the reference it holds.

#include <gtest/gtest.h>

#include <string>

#include "pdf/model/stream_file_reader.h"
#include "tests/pdf/model/memory_host_stream.h"

namespace {

using model_test::MemoryHostStream;

struct Fixture {
  MemoryHostStream* stream = new MemoryHostStream(std::string("0123456789abcdef"));
  CStreamFileReader* reader = NewStreamFileReader(stream);
  ~Fixture() {
    reader->Release();
    stream->Release();
  }
  std::string Read(int64_t offset, size_t size, bool* ok) {
    std::string out(size, '\0');
    *ok = reader->ReadBlock(out.data(), offset, size);
    return out;
  }
};

TEST(StreamFileReader, ReadsExactRangesAndKeepsThePosition) {
  struct Case {
    int64_t offset;
    size_t size;
    bool ok;
    const char* bytes;
  };
  const Case cases[] = {
      {0, 4, true, "0123"}, {10, 6, true, "abcdef"}, {16, 0, true, ""},
      {12, 5, false, nullptr}, {-1, 2, false, nullptr}, {17, 0, false, nullptr},
  };
  for (size_t chunk : {size_t{0}, size_t{1}, size_t{3}}) {
    Fixture f;
    f.stream->SetReadChunk(chunk);
    f.stream->Seek(5, kPdfSeekStart);
    for (const Case& c : cases) {
      SCOPED_TRACE("offset " + std::to_string(c.offset) + " chunk " + std::to_string(chunk));
      bool ok = false;
      const std::string bytes = f.Read(c.offset, c.size, &ok);
      EXPECT_EQ(ok, c.ok);
      if (c.ok) {
        EXPECT_EQ(bytes, c.bytes);
      }
      EXPECT_EQ(f.stream->GetPosition(), 5);
    }
  }
}

TEST(StreamFileReader, SeekLandingElsewhereFails) {
  Fixture f;
  f.stream->SetSeekLimit(8);
  bool ok = true;
  f.Read(10, 2, &ok);
  EXPECT_FALSE(ok);
  f.Read(2, 2, &ok);
  EXPECT_TRUE(ok);
}

TEST(StreamFileReader, SequentialReadsFollowTheStream) {
  Fixture f;
  EXPECT_EQ(f.reader->GetSize(), 16);
  EXPECT_FALSE(f.reader->IsEOF());
  char buffer[32];
  EXPECT_EQ(f.reader->ReadNextBlock(buffer, 10), 10u);
  EXPECT_EQ(f.reader->GetPosition(), 10);
  EXPECT_EQ(f.reader->ReadNextBlock(buffer, 32), 6u);
  EXPECT_TRUE(f.reader->IsEOF());
  EXPECT_EQ(f.reader->ReadNextBlock(buffer, 32), 0u);
}

TEST(StreamFileReader, HoldsOneReferenceOnTheStream) {
  auto* stream = new MemoryHostStream(std::string("x"));
  EXPECT_EQ(stream->RefCount(), 1);
  CStreamFileReader* reader = NewStreamFileReader(stream);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(stream->RefCount(), 2);
  reader->Release();
  EXPECT_EQ(stream->RefCount(), 1);
  stream->Release();
  EXPECT_EQ(NewStreamFileReader(nullptr), nullptr);
}

}  // namespace

/*
 * Drives the read, seek, line and bit functions over sources made from memory, a file descriptor,
 * a host reader and a list of other sources. The calls on a source share its position and its
 * window of buffered bytes, so most expected values depend on what the lines before them consumed.
 * Short literal texts pin exact results, while PatternSource, whose byte at position i is i % 256
 * here, makes refills, sizes and failures checkable. The later tests cover the empty handle,
 * absurd size hints, endless data and sources that fail part way.
 */
#include "pdf/writer/data_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/concat_source.h"
#include "pdf/writer/fd_source.h"
#include "pdf/writer/host_reader_source.h"
#include "pdf/writer/memory_source.h"
#include "pdf/writer/writer_limits.h"
#include "tests/pdf/writer/source_fixtures.h"
#include "tests/support/test_paths.h"

namespace {

using writer_test::PatternSource;
using writer_test::ReadAll;
using writer_test::Text;

// The last argument of SeekSource picks the base: 0 the start, 1 the current position, 2 the end.
TEST(DataSource, MemoryLengthRewindsAndSeekFromEnd) {
  const char data[] = "0123456789";
  DataSourceHandle source = MakeMemorySource(data, 10);
  char five[5];
  ASSERT_EQ(ReadSource(source, five, 5), 5);
  EXPECT_EQ(TellSource(source), 5);
  // Asking for the length moves the source: the position was 5 before this call and is 0 after it.
  // A caller that needs its place must save it first.
  EXPECT_EQ(GetSourceLength(source), 10);
  EXPECT_EQ(TellSource(source), 0);
  ASSERT_TRUE(SeekSource(source, 0, 2));
  EXPECT_EQ(TellSource(source), 10);
  EXPECT_EQ(IsSourceAtEnd(source), 1);
  // From the end at 10, three back is 7, which also clears the end state reached above.
  ASSERT_TRUE(SeekSource(source, -3, 1));
  EXPECT_EQ(ReadSourceByte(source), '7');
  ASSERT_TRUE(SeekSource(source, 99, 0));  // clamped into the data
  EXPECT_EQ(TellSource(source), 10);
  // The read position sits at 10, so one byte is given back and the next read returns index 9.
  UngetSourceByte(source);
  EXPECT_EQ(ReadSourceByte(source), '9');
}

// The source works on the caller's memory and reports through the callback when it is done with
// it. The callback gets the same pointer that was passed in, so it can free the block.
TEST(DataSource, MemoryReleaseCallbackRunsOnce) {
  static const char data[] = "abc";
  int calls = 0;
  const void* released = nullptr;
  {
    DataSourceHandle source = MakeMemorySource(data, 3, [&](const void* p) {
      ++calls;
      released = p;
    });
    // Copying a handle shares the source. The callback therefore waits for the last handle and
    // must not run once per handle; both go at the end of this scope.
    DataSourceHandle second = source;
    EXPECT_EQ(ReadAll(second), "abc");
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(released, data);
  // A null pointer with a nonzero length is refused with an empty handle.
  EXPECT_FALSE(MakeMemorySource(nullptr, 3));
}

// A short count from ReadSource is not the end of the data. It returns what the window holds plus
// at most one fill, so callers that need a full buffer have to loop.
TEST(DataSource, ReadSourceTakesTheWindowPlusAtMostOneFill) {
  auto pattern = std::make_shared<PatternSource>(100000, 1000);
  DataSourceHandle source = pattern;
  ASSERT_EQ(ReadSourceByte(source), 0);  // window now holds 999 unread bytes
  std::vector<uint8_t> out(5000);
  // The window's bytes, then one refill of the window (the rest is smaller
  // than its storage).
  EXPECT_EQ(ReadSource(source, out.data(), 5000), 999 + 1000);
  // Byte 0 went to the single read above, so out[i] holds source byte i + 1. Indexes 998 and 999
  // straddle the seam between the old window and the refill.
  EXPECT_EQ(out[998], 999 % 256);
  EXPECT_EQ(out[999], 1000 % 256);
  EXPECT_EQ(source->Unread(), 0u);
  // A request of at least the window's size is filled straight into the
  // caller's memory, one fill's worth.
  const int fillsBefore = pattern->fills;
  // The window is empty now and the request is large enough to bypass it. Bytes 2000 to 2999
  // arrive with exactly one more fill, and the position ends at 3000.
  EXPECT_EQ(ReadSource(source, out.data(), 5000), 1000);
  EXPECT_EQ(pattern->fills, fillsBefore + 1);
  EXPECT_EQ(out[0], 2000 % 256);
  EXPECT_EQ(TellSource(source), 3000);
  // A small request after a part-used window: what it holds, nothing more.
  ASSERT_EQ(ReadSourceByte(source), 3000 % 256);
  EXPECT_EQ(ReadSource(source, out.data(), 10), 10);
  // Of the 1000 bytes fetched at 3000, one went to the byte read and ten to the small read, which
  // leaves 989. The remaining 1011 wanted are then served by one fill of 1000.
  EXPECT_EQ(ReadSource(source, out.data(), 2000), 989 + 1000);
}

// The separator is one space between members. An empty member still counts and leaves two spaces
// in a row, whereas an empty handle is dropped together with its separator.
TEST(DataSource, ConcatenationJoinsWithOptionalSeparator) {
  EXPECT_EQ(ReadAll(ConcatSources({Text("ab"), Text("cd")}, false)), "abcd");
  EXPECT_EQ(ReadAll(ConcatSources({Text("ab"), Text("cd")}, true)), "ab cd");
  EXPECT_EQ(ReadAll(ConcatSources({Text("ab"), Text(""), Text("cd")}, true)), "ab  cd");
  EXPECT_EQ(ReadAll(ConcatSources({Text("ab"), DataSourceHandle{}, Text("cd")}, true)), "ab cd");
  // A list holding only empty handles gives a usable source that is at its end at once; a list
  // with no entries gives no source.
  DataSourceHandle none = ConcatSources({DataSourceHandle{}, DataSourceHandle{}}, true);
  ASSERT_TRUE(none);
  EXPECT_EQ(IsSourceAtEnd(none), 1);
  EXPECT_FALSE(ConcatSources({}, false));
  EXPECT_FALSE(IsSourceSeekable(ConcatSources({Text("ab")}, false)));
  // Many one-byte members through a small read.
  std::vector<DataSourceHandle> letters;
  for (char c = 'a'; c <= 'z'; ++c) letters.push_back(Text(std::string(1, c)));
  DataSourceHandle alphabet = ConcatSources(letters, false);
  char first[3];
  // ReadSource makes at most one fill beyond its window, so getting three bytes here needs a fill
  // that gathers several one-byte members.
  ASSERT_EQ(ReadSource(alphabet, first, 3), 3);
  EXPECT_EQ(std::string(first, 3), "abc");
  // A source that cannot seek skips forward by reading, never backwards.
  ASSERT_TRUE(SeekSource(alphabet, 10, 0));
  EXPECT_EQ(ReadSourceByte(alphabet), 'k');
  // The backward seek reports success but does not move. Reading 'k' left the position at 11, so
  // the next byte is 'l' and not 'a'.
  ASSERT_TRUE(SeekSource(alphabet, 0, 0));
  EXPECT_EQ(ReadSourceByte(alphabet), 'l');
}

// CR LF, a lone CR and a lone LF each end a line and are consumed without being stored. The size
// counts the terminating zero: size 4 on "abcdef" stores "abc" and leaves 'd', and size 1 stores
// an empty string and consumes nothing. In "\r\r" the second CR belongs to the next line.
TEST(DataSource, ReadSourceLineEnds) {
  struct Case {
    std::string data;
    size_t size;
    std::string line;
    int next;  // the byte after the line, -1 at the end
  };
  const Case cases[] = {
      {"x\r\ny", 16, "x", 'y'}, {"x\ry", 16, "x", 'y'}, {"x\ny", 16, "x", 'y'}, {"xyz", 16, "xyz", -1},
      {"abcdef", 4, "abc", 'd'}, {"abc", 1, "", 'a'},   {"\r\r", 16, "", '\r'},
  };
  for (const Case& c : cases) {
    DataSourceHandle source = Text(c.data);
    char buffer[16];
    // The filler makes a missing terminator visible, because the string built from the buffer
    // would then pick up '#' characters.
    std::memset(buffer, '#', sizeof(buffer));
    ASSERT_EQ(ReadSourceLine(source, buffer, c.size), buffer);
    EXPECT_EQ(std::string(buffer), c.line) << c.data;
    EXPECT_EQ(ReadSourceByte(source), c.next) << c.data;
  }
  char untouched = '#';
  DataSourceHandle source = Text("abc");
  // With size 0 there is no room even for the terminator, so nothing may be written.
  ReadSourceLine(source, &untouched, 0);
  EXPECT_EQ(untouched, '#');
}

// Bits come from the high end of each byte. 0xA5 is 101 00101, so reads of 3 and 5 bits both give
// 5; the top four bits of 0x3C give 3.
TEST(DataSource, BitReads) {
  DataSourceHandle source = Text("\xA5\x3C");
  EXPECT_EQ(ReadSourceBits(source, 3), 5u);
  EXPECT_EQ(ReadSourceBits(source, 5), 5u);
  EXPECT_EQ(IsSourceAtEnd(source, true), 0);
  EXPECT_EQ(ReadSourceBits(source, 4), 3u);
  EXPECT_EQ(IsSourceAtEnd(source), 1);
  EXPECT_EQ(IsSourceAtEnd(source, true), 0);  // four bits still unread
  // Only four bits remain, so a request for eight yields all ones instead of a partial value. The
  // leftover bits are gone afterwards, as the next check shows.
  EXPECT_EQ(ReadSourceBits(source, 8), 0xFFFFFFFFu);
  EXPECT_EQ(IsSourceAtEnd(source, true), 1);

  DataSourceHandle reset = Text("\xA5\x3C");
  EXPECT_EQ(ReadSourceBits(reset, 3), 5u);
  // Dropping the five bits held from 0xA5 aligns the next read to the following byte.
  ResetSourceBits(reset);
  EXPECT_EQ(ReadSourceBits(reset, 5), 7u);  // the top five bits of 0x3C

  DataSourceHandle wide = Text("\x12\x34\x56\x78\x9A");
  EXPECT_EQ(ReadSourceBits(wide, 4), 1u);
  // A 32-bit read that starts mid-byte spans five bytes. Widths 0 and 33 lie outside the accepted
  // range and give 0.
  EXPECT_EQ(ReadSourceBits(wide, 32), 0x23456789u);
  EXPECT_EQ(ReadSourceBits(wide, 0), 0u);
  EXPECT_EQ(ReadSourceBits(wide, 33), 0u);
}

TEST(DataSource, ReadAllTrimsToTheData) {
  // The hint is only a starting size. With 0 or 10 the buffer must still grow to the whole data,
  // and its capacity is cut back to the size at the end.
  ByteBufferHandle all = ReadAllFromSource(Text("abc"), 0);
  ASSERT_TRUE(all);
  EXPECT_EQ(CByteBuffer::GetSize(all), 3u);
  EXPECT_EQ(CByteBuffer::GetCapacity(all), 3u);

  ByteBufferHandle many = ReadAllFromSource(std::make_shared<PatternSource>(50000, 777), 10);
  ASSERT_TRUE(many);
  ASSERT_EQ(CByteBuffer::GetSize(many), 50000u);
  EXPECT_EQ(CByteBuffer::GetData(many)[49999], 49999 % 256);
}

// The copy starts at the beginning of the data even though one byte was already read, and the
// original is put back to position 1.
TEST(DataSource, MaterializeKeepsThePosition) {
  DataSourceHandle source = Text("hello");
  ReadSourceByte(source);
  DataSourceHandle copy = MaterializeSource(source);
  EXPECT_EQ(TellSource(source), 1);
  EXPECT_EQ(ReadAll(copy), "hello");
  EXPECT_TRUE(IsSourceSeekable(copy));
}

TEST(DataSource, FileDescriptorSource) {
  const std::string path = vantrel::testing::ScratchDir() + "/data.bin";
  std::string text;
  for (int i = 0; i < 10000; ++i) text += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, text.data(), text.size()));
  DataSourceHandle source = MakeFdSource(::open(path.c_str(), O_RDONLY));
  ASSERT_TRUE(source);
  EXPECT_EQ(GetSourceLength(source), 10000);
  ASSERT_TRUE(SeekSource(source, 5000, 0));
  EXPECT_EQ(ReadSourceByte(source), text[5000]);
  // The read at 5000 left the position at 5001, so two back is 4999.
  ASSERT_TRUE(SeekSource(source, -2, 1));  // inside the window
  EXPECT_EQ(ReadSourceByte(source), text[4999]);
  ASSERT_TRUE(SeekSource(source, 9000, 0));  // beyond the window
  EXPECT_EQ(ReadSourceByte(source), text[9000]);
  // ReadAll starts at the current position, so comparing with the whole text needs this rewind.
  ASSERT_TRUE(SeekSource(source, 0, 0));
  EXPECT_EQ(ReadAll(source), text);
  // -1 is what open returns on failure, so a failed open can be passed on and shows up as an empty
  // handle.
  EXPECT_FALSE(MakeFdSource(-1));
}

// Host reader over a string that records its closing in a flag owned by the test.
class StringReader final : public IHostReader {
 public:
  explicit StringReader(std::string data, bool* closed) : m_data(std::move(data)), m_closed(closed) {}
  void Close() override { *m_closed = true; }
  int64_t Read(void* buffer, size_t count) override {
    // m_pos never exceeds the size, because Seek rejects such targets, so the subtraction cannot
    // wrap. At the end n is 0, which is returned as the count.
    const size_t n = std::min(count, m_data.size() - m_pos);
    std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return static_cast<int64_t>(n);
  }
  int64_t Seek(int64_t offset, int whence) override {
    const int64_t base = whence == 0 ? 0 : whence == 1 ? static_cast<int64_t>(m_pos) : static_cast<int64_t>(m_data.size());
    const int64_t target = base + offset;
    // A target outside the data fails and leaves the position alone. Offset 0 from the end is
    // valid and returns the size, 11 for "reader data".
    if (target < 0 || target > static_cast<int64_t>(m_data.size())) return -1;
    m_pos = static_cast<size_t>(target);
    return target;
  }

 private:
  std::string m_data;
  size_t m_pos = 0;
  // Not owned: the flag must outlive the reader, since Close writes through it.
  bool* m_closed;
};

TEST(DataSource, HostReaderSourceClosesTheReader) {
  bool closed = false;
  {
    DataSourceHandle source = MakeHostReaderSource(std::make_shared<StringReader>("reader data", &closed));
    ASSERT_TRUE(source);
    EXPECT_EQ(GetSourceLength(source), 11);
    ASSERT_TRUE(SeekSource(source, 7, 0));
    EXPECT_EQ(ReadAll(source), "data");
    // Reaching the end of the data does not close the reader; letting go of the source does.
    EXPECT_FALSE(closed);
  }
  EXPECT_TRUE(closed);
  EXPECT_FALSE(MakeHostReaderSource(nullptr));
}

// Each function must accept an empty handle. The answers differ in kind: -1 for counts, positions
// and the end test, 0 for bits, and no error flag, so a missing source is not mistaken for a
// damaged one.
TEST(DataSource, EmptyHandleAnswersForAMissingSource) {
  const DataSourceHandle none;
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(ReadSource(none, buffer, 4), -1);
  EXPECT_EQ(ReadSourceByte(none), -1);
  EXPECT_EQ(ReadSourceBits(none, 3), 0u);
  EXPECT_EQ(ReadSourceLine(none, buffer, 4), nullptr);
  EXPECT_FALSE(SeekSource(none, 0, 0));
  EXPECT_EQ(TellSource(none), -1);
  EXPECT_EQ(IsSourceAtEnd(none), -1);
  EXPECT_FALSE(IsSourceSeekable(none));
  EXPECT_FALSE(SourceHasError(none));
  EXPECT_FALSE(ReadAllFromSource(none, 0));
  EXPECT_EQ(GetSourceLength(none), -1);
  EXPECT_FALSE(MaterializeSource(none));
  EXPECT_FALSE(MakeBufferSource(ByteBufferHandle{}));
  UngetSourceByte(none);
  ResetSourceBits(none);
  EXPECT_EQ(buffer[0], '#');
}

// A stored Length of 2^31 - 1 (or any hint) sizes the first block only up
// to a fixed cap: a short stream reads back whole and trimmed.
TEST(DataSource, HostileSizeHintDoesNotAllocateAhead) {
  // The hints are the largest signed 32-bit, unsigned 32-bit and unsigned 64-bit values, where
  // narrowing or adding to the hint would wrap.
  for (uint64_t hint : {uint64_t{0x7FFFFFFF}, uint64_t{0xFFFFFFFF}, UINT64_MAX}) {
    ByteBufferHandle all = ReadAllFromSource(Text("short"), hint);
    ASSERT_TRUE(all) << hint;
    EXPECT_EQ(CByteBuffer::GetSize(all), 5u);
    EXPECT_EQ(CByteBuffer::GetCapacity(all), 5u);
  }
}

// A runaway source is refused once it passes 100 MiB and 200 times the hint.
TEST(DataSource, HostileRunawaySourceIsRefused) {
  auto runaway = std::make_shared<PatternSource>(UINT64_MAX, 1 << 20);
  // 200 times 4096 is well under 100 MiB, so the fixed limit is the one that decides here.
  EXPECT_FALSE(ReadAllFromSource(runaway, 4096));
  // The position shows when reading stopped: not before the limit, and at most 4 MiB past it.
  EXPECT_LE(static_cast<uint64_t>(TellSource(runaway)), writer_limits::kReadAllGuardSize + (4u << 20));
  EXPECT_GE(static_cast<uint64_t>(TellSource(runaway)), writer_limits::kReadAllGuardSize);
}

// A source whose Fill fails after some data is not read as a short stream.
TEST(DataSource, DamagedSourceErrorIsReported) {
  DataSourceHandle failing = std::make_shared<PatternSource>(10000, 3000, true);
  EXPECT_FALSE(ReadAllFromSource(failing, 0));
  EXPECT_TRUE(SourceHasError(failing));
  EXPECT_EQ(GetSourceLength(std::make_shared<PatternSource>(100, 50, true)), -1);
  EXPECT_FALSE(MaterializeSource(std::make_shared<PatternSource>(100, 50, true)));
  // A failing member fails the concatenation.
  EXPECT_EQ(ReadAll(ConcatSources({Text("ab"), std::make_shared<PatternSource>(5, 5, true)}, false)), "<failed>");
}

}  // namespace

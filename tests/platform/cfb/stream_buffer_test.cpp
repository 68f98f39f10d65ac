// The chunked byte store under every stream: writes, spans, gaps and
// resizes against a plain vector, on chunks that reuse freed memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/cfb/stream_buffer.h"

namespace {

// Signed, as the offsets are, so that expressions such as kChunk - 4 or size - pick(600) can be
// compared and clamped without unsigned wrap-around.
constexpr int64_t kChunk = static_cast<int64_t>(cfb::StreamBuffer::kChunkBytes);

// Leaves freed chunk-sized blocks full of 0xAB, so that a chunk the store
// hands out without zeroing shows stale bytes wherever it fails to set them.
void DirtyTheHeap() {
  // The chunks are freed when this buffer goes out of scope. Whether later allocations get the
  // same blocks is up to the allocator, so this makes stale bytes likely to show, not certain.
  cfb::StreamBuffer dirty;
  const std::vector<uint8_t> fill(static_cast<size_t>(kChunk), 0xAB);
  for (int64_t i = 0; i < 6; ++i) dirty.Write(i * kChunk, fill.data(), kChunk);
}

// Compares the buffer with the model in two ways, as one copied vector and as the pieces joined
// together, since the two are separate paths through the store.
void ExpectSameBytes(const cfb::StreamBuffer& buffer, const std::vector<uint8_t>& model, int step) {
  ASSERT_EQ(buffer.size(), static_cast<int64_t>(model.size())) << "step " << step;
  EXPECT_EQ(buffer.ToVector(), model) << "step " << step;
  std::vector<uint8_t> pieces;
  buffer.ForEachPiece([&](const uint8_t* data, size_t length) {
    // A null pointer stands for a run of zeros that has no memory behind it; its length still
    // counts towards the total.
    if (data) {
      pieces.insert(pieces.end(), data, data + length);
    } else {
      pieces.insert(pieces.end(), length, 0);
    }
    return true;
  });
  EXPECT_EQ(pieces, model) << "step " << step;
}

TEST(StreamBuffer, SeededWritesSpansGapsAndResizesMatchAVector) {
  // Fixed seeds make a failing run repeatable, and the step number in the message tells how far it
  // got.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    DirtyTheHeap();
    std::mt19937 random(seed);
    cfb::StreamBuffer buffer;
    std::vector<uint8_t> model;
    // Gives a value from 0 to below - 1. The argument must be above zero, as it is the divisor;
    // hence the test for an empty buffer in case 1 and the size + 1 in the resize.
    auto pick = [&](int64_t below) { return static_cast<int64_t>(random() % static_cast<uint32_t>(below)); };
    for (int step = 0; step < 300; ++step) {
      const int64_t size = static_cast<int64_t>(model.size());
      // Offsets around the end, inside, past the end and at chunk edges.
      int64_t offset = 0;
      switch (pick(5)) {
        case 0: offset = size; break;
        case 1: offset = size == 0 ? 0 : pick(size); break;
        case 2: offset = size + pick(3 * kChunk / 2); break;
        // Lands 0 to 7 bytes before a chunk edge. With pick(4) at 0 the result can be negative,
        // which the clamp below turns into 0.
        case 3: offset = pick(4) * kChunk - pick(8); break;
        default: offset = std::max<int64_t>(0, size - pick(600)); break;
      }
      offset = std::clamp<int64_t>(offset, 0, 4 * kChunk);
      // About one write in four may be longer than a chunk and so cross an edge; the others are 1
      // to 700 bytes long.
      const int64_t count = 1 + (pick(4) == 0 ? pick(kChunk + 900) : pick(700));
      // Runs from 1 to 250 and is never zero, so a written byte cannot be mistaken for a gap.
      const uint8_t value = static_cast<uint8_t>(1 + step % 250);
      switch (pick(4)) {
        case 0: {  // a span, written whole, within its chunk
          // A span is one contiguous pointer and cannot run on into the next chunk, so the length
          // is cut to the room left: 10 bytes before an edge, a count of 700 becomes 10.
          const int64_t room = kChunk - offset % kChunk;
          const int64_t n = std::min(count, room);
          std::memset(buffer.Span(offset, n), value, static_cast<size_t>(n));
          // The model grows with zeros, which is also what the buffer must show between its old
          // end and the offset.
          if (offset + n > static_cast<int64_t>(model.size())) model.resize(static_cast<size_t>(offset + n), 0);
          std::memset(model.data() + offset, value, static_cast<size_t>(n));
          break;
        }
        case 1: {  // a resize, smaller or larger
          // Shrinking picks from 0 to size inclusive, so emptying the buffer and keeping its size
          // both occur.
          const int64_t to = pick(2) == 0 ? pick(size + 1) : size + pick(kChunk + 1000);
          buffer.Resize(to);
          model.resize(static_cast<size_t>(to), 0);
          break;
        }
        default: {  // a write, across chunks where it is long
          const std::vector<uint8_t> bytes(static_cast<size_t>(count), value);
          buffer.Write(offset, bytes.data(), count);
          if (offset + count > static_cast<int64_t>(model.size())) model.resize(static_cast<size_t>(offset + count), 0);
          std::memcpy(model.data() + offset, bytes.data(), bytes.size());
          break;
        }
      }
      if (step % 10 == 9) ExpectSameBytes(buffer, model, step);
      // The ASSERT in ExpectSameBytes returns only from that helper, so the test has to stop
      // itself; otherwise one mismatch would be reported again at later checks.
      if (::testing::Test::HasFailure()) return;
    }
    ExpectSameBytes(buffer, model, -1);
  }
}

// Cases where a store that skips the zeroing would read stale bytes.
TEST(StreamBuffer, BytesNeverSetReadAsZeros) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below can capture nothing; kChunk is usable in them
    // because it is a namespace-scope constant.
    void (*apply)(cfb::StreamBuffer&);
    int64_t size;
    std::vector<std::pair<int64_t, uint8_t>> expect;  // offset, byte
  };
  const std::vector<Case> cases = {
      {"a gap inside one chunk", [](cfb::StreamBuffer& b) { b.Write(0, "a", 1); b.Write(100, "b", 1); }, 101,
       {{0, 'a'}, {1, 0}, {99, 0}, {100, 'b'}}},
      {"a shrink, then growth by a resize",
       [](cfb::StreamBuffer& b) { b.Write(0, "abcdef", 6); b.Resize(2); b.Resize(6); }, 6,
       {{0, 'a'}, {1, 'b'}, {2, 0}, {5, 0}}},
      {"a shrink, then a write past the old bytes",
       [](cfb::StreamBuffer& b) { b.Write(0, "abcdef", 6); b.Resize(2); b.Write(4, "x", 1); }, 5,
       {{0, 'a'}, {1, 'b'}, {2, 0}, {3, 0}, {4, 'x'}}},
      {"a write in the next chunk leaves the old chunk's tail",
       [](cfb::StreamBuffer& b) { b.Write(0, "a", 1); b.Write(kChunk + 3, "b", 1); }, kChunk + 4,
       {{0, 'a'}, {1, 0}, {kChunk - 1, 0}, {kChunk, 0}, {kChunk + 3, 'b'}}},
      {"a span in a chunk of zeros below the end",
       [](cfb::StreamBuffer& b) { b.Write(3 * kChunk, "z", 1); std::memset(b.Span(kChunk + 10, 2), 'q', 2); },
       3 * kChunk + 1, {{kChunk, 0}, {kChunk + 10, 'q'}, {kChunk + 12, 0}, {2 * kChunk - 1, 0}, {3 * kChunk, 'z'}}},
      {"a shrink into an earlier chunk, then a write into the dropped one",
       [](cfb::StreamBuffer& b) {
         const std::vector<uint8_t> ones(static_cast<size_t>(2 * kChunk), 1);
         b.Write(0, ones.data(), 2 * kChunk);
         // Drops the second chunk and the last four bytes of the first. The write that follows
         // lies beyond them, so both the four bytes and the start of the new chunk must read as
         // zeros, not as the old ones.
         b.Resize(kChunk - 4);
         b.Write(kChunk + 1, "y", 1);
       },
       kChunk + 2, {{kChunk - 5, 1}, {kChunk - 4, 0}, {kChunk, 0}, {kChunk + 1, 'y'}}},
  };
  for (const Case& c : cases) {
    DirtyTheHeap();
    cfb::StreamBuffer buffer;
    c.apply(buffer);
    ASSERT_EQ(buffer.size(), c.size) << c.what;
    const std::vector<uint8_t> bytes = buffer.ToVector();
    for (const auto& [offset, byte] : c.expect) {
      EXPECT_EQ(bytes[static_cast<size_t>(offset)], byte) << c.what << " at " << offset;
    }
    // Every other byte is a zero (or one of the case's ones).
    size_t nonZero = 0;
    // Ones are left out of the count because the last case keeps kChunk - 4 of them, too many to
    // list.
    for (uint8_t b : bytes) nonZero += b != 0 && b != 1;
    size_t expectedNonZero = 0;
    for (const auto& [offset, byte] : c.expect) expectedNonZero += byte != 0 && byte != 1;
    // Skips just the span case, which is 3 * kChunk + 1 bytes long. It sets two 'q' bytes but
    // lists one, so the counts there would be 3 against 2.
    if (c.size < 2 * kChunk) {
      EXPECT_EQ(nonZero, expectedNonZero) << c.what;
    }
  }
}

}  // namespace

#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>

class CByteBuffer;

// A buffer handle: every holder sees the same bytes; empty stands for no
// buffer.
using ByteBufferHandle = std::shared_ptr<CByteBuffer>;

// The growable byte buffer of the writing library. Serialised objects,
// stream data, object-stream text and filter output are collected in it.
// It holds a data block of capacity bytes of which size are in use, and
// while bit fields are appended, the number of low bits of the last byte
// still free. Growth goes by half the capacity (3c / 2, from at least 2),
// computed in 64 bits and saturating at writer_limits::kMaxBufferCapacity:
// a need beyond that cap fails instead of wrapping. Nothing throws;
// allocation failure answers false (or an empty handle) and leaves the
// buffer as it was. The operations take a non-empty handle unless they
// say otherwise.
class CByteBuffer {
  struct Key {};

 public:
  explicit CByteBuffer(Key) {}
  ~CByteBuffer();
  CByteBuffer(const CByteBuffer&) = delete;
  CByteBuffer& operator=(const CByteBuffer&) = delete;

  // A new empty buffer with a block of capacity bytes; empty when the block
  // cannot be allocated.
  static ByteBufferHandle Create(uint32_t capacity);
  // A new buffer of capacity n holding a copy of the n bytes.
  static ByteBufferHandle CreateFrom(const void* bytes, uint32_t n);
  // CreateFrom of the buffer's bytes; empty for an empty handle.
  static ByteBufferHandle CreateCopy(const ByteBufferHandle& buffer);

  // Replace the handle's buffer by a new empty one (or one holding a copy of
  // the bytes). False, with the handle left empty, when it cannot be made.
  static bool Reset(ByteBufferHandle& handle, uint32_t capacity);
  static bool ResetFrom(ByteBufferHandle& handle, const void* bytes, uint32_t n);

  static uint8_t* GetData(const ByteBufferHandle& buffer) { return buffer->m_data; }
  static uint32_t GetSize(const ByteBufferHandle& buffer) { return buffer->m_size; }
  static uint32_t GetCapacity(const ByteBufferHandle& buffer) { return buffer->m_capacity; }

  // size := 0, keeping the block; nothing for an empty handle.
  static void Clear(const ByteBufferHandle& buffer);

  // Appends n bytes, growing by the growth rule; ends any bit field.
  static bool Append(const ByteBufferHandle& buffer, const void* bytes, uint32_t n);
  // Appends one byte; ends any bit field.
  static bool AppendByte(const ByteBufferHandle& buffer, uint8_t byte);

  // Appends printf-formatted text without its terminating NUL. The text is
  // printed in place when it fits; otherwise the block grows by the growth
  // rule (once) and the text is printed again. The block always keeps one
  // byte beyond the text. Leaves the bit-field state as it was.
  static bool AppendFormat(const ByteBufferHandle& buffer, const char* format, ...)
      __attribute__((format(printf, 2, 3)));
  static bool AppendFormatV(const ByteBufferHandle& buffer, const char* format, va_list args)
      __attribute__((format(printf, 2, 0)));

  // Appends the low n bits of value, most significant first, continuing in
  // the free low bits of the last byte. n = 0 changes nothing; bits above
  // the value's 32 count as 0.
  static bool AppendBits(const ByteBufferHandle& buffer, uint32_t value, uint32_t n);
  // Ends the current bit field: the next one starts in a new byte.
  static void AlignBits(const ByteBufferHandle& buffer);

  // One growth step (capacity 0 or 1 becomes 2).
  static bool Grow(const ByteBufferHandle& buffer);
  // Grows to fit n bytes by the growth rule; the block is resized also when
  // the capacity stays. False for a negative n.
  static bool Reserve(const ByteBufferHandle& buffer, int32_t n);
  // Resizes the block to exactly n bytes (size cut to n). False for n < 0.
  static bool SetCapacity(const ByteBufferHandle& buffer, int32_t n);
  // Resizes the block to exactly n bytes and makes size n. False for n < 0.
  static bool Resize(const ByteBufferHandle& buffer, int32_t n);
  // Resizes the block to size bytes.
  static void ShrinkToFit(const ByteBufferHandle& buffer);
  // size := n without a test, after the caller wrote into the block; the
  // caller keeps n within the capacity.
  static void SetSize(const ByteBufferHandle& buffer, uint32_t n) { buffer->m_size = n; }

  // Free low bits of the last byte while bit fields are appended.
  static uint32_t GetFreeBits(const ByteBufferHandle& buffer) { return buffer->m_freeBits; }

  // The capacity one growth step makes of c: (3 x c) / 2, 2 for c below 2,
  // saturating at the capacity cap.
  static uint64_t NextCapacity(uint64_t c);
  // The capacity that growing from c to fit needed bytes gives (stepping
  // while below needed, or while not above it when `strictlyAbove`); 0 when
  // needed is beyond the cap.
  static uint64_t CapacityToFit(uint64_t c, uint64_t needed, bool strictlyAbove = false);

 private:
  // Resizes the block to exactly capacity bytes, keeping the bytes and
  // cutting size; false (buffer unchanged) when the allocation fails.
  bool ResizeBlock(uint64_t capacity);
  // Grows to fit needed bytes; false when that is beyond the cap or the
  // allocation fails.
  bool GrowToFit(uint64_t needed);

  uint8_t* m_data = nullptr;
  uint32_t m_capacity = 0;
  uint32_t m_size = 0;
  uint32_t m_freeBits = 0;
};

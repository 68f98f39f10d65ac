/*
 * Keeps a growable block to which bytes, printf text and bit fields are appended. An append first
 * secures room by the growth rule and then writes at m_size, so a failed growth leaves the bytes
 * in use untouched. Blocks are allocated and resized only in ResizeBlock, which also cuts m_size
 * to the new capacity. A bit field continues in the last byte, where m_freeBits counts the unused
 * low bits; a byte append sets that count to 0 and so closes the field.
 */
#include "pdf/writer/byte_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "pdf/writer/writer_limits.h"

namespace {

// value >> shift for any shift (0 once every bit has gone).
uint64_t ShiftRight(uint64_t value, uint64_t shift) { return shift >= 64 ? 0 : value >> shift; }

}  // namespace

CByteBuffer::~CByteBuffer() { std::free(m_data); }

// The steps run 2, 3, 4, 6, 9, 13. Without the floor of 2, a capacity of 1 would stay 1, as 1 / 2
// is 0. At the cap the result equals c, so callers must test for progress.
uint64_t CByteBuffer::NextCapacity(uint64_t c) {
  if (c < 2) return 2;
  return std::min(c + c / 2, writer_limits::kMaxBufferCapacity);
}

uint64_t CByteBuffer::CapacityToFit(uint64_t c, uint64_t needed, bool strictlyAbove) {
  const uint64_t cap = writer_limits::kMaxBufferCapacity;
  // Refusing needs the cap cannot meet is what lets the loop below end, since NextCapacity stops
  // rising there. From 4, a need of 13 gives 13, or 19 when strictlyAbove is set.
  if (needed > cap || (strictlyAbove && needed == cap)) return 0;
  c = std::min(std::max<uint64_t>(c, 2), cap);
  while (strictlyAbove ? c <= needed : c < needed) c = NextCapacity(c);
  return c;
}

bool CByteBuffer::ResizeBlock(uint64_t capacity) {
  if (capacity > writer_limits::kMaxBufferCapacity) return false;
  // What realloc does for size 0 varies between C libraries, so an empty block is freed by hand.
  if (capacity == 0) {
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_size = 0;
    return true;
  }
  void* block = std::realloc(m_data, static_cast<size_t>(capacity));
  // On failure realloc keeps the old block, so m_data may be replaced only after this test.
  if (block == nullptr) return false;
  m_data = static_cast<uint8_t*>(block);
  m_capacity = static_cast<uint32_t>(capacity);
  m_size = std::min(m_size, m_capacity);
  return true;
}

bool CByteBuffer::GrowToFit(uint64_t needed) {
  if (needed <= m_capacity) return true;
  const uint64_t c = CapacityToFit(m_capacity, needed);
  return c != 0 && ResizeBlock(c);
}

ByteBufferHandle CByteBuffer::Create(uint32_t capacity) {
  ByteBufferHandle buffer;
  try {
    buffer = std::make_shared<CByteBuffer>(Key{});
  } catch (const std::bad_alloc&) {
    return {};
  }
  if (capacity != 0 && !buffer->ResizeBlock(capacity)) return {};
  return buffer;
}

ByteBufferHandle CByteBuffer::CreateFrom(const void* bytes, uint32_t n) {
  // The block already has n bytes, so the append finds room and does not grow it.
  ByteBufferHandle buffer = Create(n);
  if (!buffer || !Append(buffer, bytes, n)) return {};
  return buffer;
}

ByteBufferHandle CByteBuffer::CreateCopy(const ByteBufferHandle& buffer) {
  if (!buffer) return {};
  // Only the bytes are copied: the new buffer starts without free bits, and its capacity is the
  // old size.
  return CreateFrom(buffer->m_data, buffer->m_size);
}

bool CByteBuffer::Reset(ByteBufferHandle& handle, uint32_t capacity) {
  // Only this handle moves to the new buffer; other holders keep the old one and its bytes.
  handle = Create(capacity);
  return handle != nullptr;
}

bool CByteBuffer::ResetFrom(ByteBufferHandle& handle, const void* bytes, uint32_t n) {
  // The copy is complete before the old buffer is let go, so bytes may point into that buffer.
  handle = CreateFrom(bytes, n);
  return handle != nullptr;
}

void CByteBuffer::Clear(const ByteBufferHandle& buffer) {
  if (buffer) buffer->m_size = 0;
}

bool CByteBuffer::Append(const ByteBufferHandle& buffer, const void* bytes, uint32_t n) {
  // Null is accepted for n = 0, which lets CreateCopy pass the null data of a buffer without a
  // block.
  if (n != 0 && bytes == nullptr) return false;
  CByteBuffer& b = *buffer;
  if (!b.GrowToFit(uint64_t{b.m_size} + n)) return false;
  if (n != 0) std::memcpy(b.m_data + b.m_size, bytes, n);
  b.m_size += n;
  b.m_freeBits = 0;
  return true;
}

bool CByteBuffer::AppendByte(const ByteBufferHandle& buffer, uint8_t byte) {
  CByteBuffer& b = *buffer;
  if (b.m_size >= b.m_capacity) {
    const uint64_t c = NextCapacity(b.m_capacity);
    // At the cap NextCapacity no longer rises, so a full buffer fails here instead of writing past
    // its block.
    if (c <= b.m_size || !b.ResizeBlock(c)) return false;
  }
  b.m_data[b.m_size++] = byte;
  b.m_freeBits = 0;
  return true;
}

bool CByteBuffer::AppendFormat(const ByteBufferHandle& buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool ok = AppendFormatV(buffer, format, args);
  va_end(args);
  return ok;
}

bool CByteBuffer::AppendFormatV(const ByteBufferHandle& buffer, const char* format, va_list args) {
  CByteBuffer& b = *buffer;
  // The text is printed in place; only when it does not fit (the block
  // keeps one byte beyond it for the NUL the print writes) does the block
  // grow, by the growth rule, and the text is printed again.
  const uint32_t room = b.m_capacity - b.m_size;
  va_list first;
  // Printing uses up a va_list, so each attempt gets its own copy and args stays fresh for the
  // next.
  va_copy(first, args);
  const int length = std::vsnprintf(room != 0 ? reinterpret_cast<char*>(b.m_data + b.m_size) : nullptr, room,
                                    format, first);
  va_end(first);

  // The comparison is strict because the NUL needs a byte too: with room 8, a length of 7 fits and
  // 8 does not.
  if (length >= 0 && static_cast<uint32_t>(length) < room) {
    b.m_size += static_cast<uint32_t>(length);
    return true;
  }
  if (length >= 0) {
    // With size 10 and length 6 the capacity must be above 16, which leaves the byte for the NUL.
    const uint64_t c = CapacityToFit(b.m_capacity, uint64_t{b.m_size} + static_cast<uint64_t>(length), true);
    if (c == 0 || !b.ResizeBlock(c)) return false;
    va_list print;
    va_copy(print, args);
    const int printed = std::vsnprintf(reinterpret_cast<char*>(b.m_data + b.m_size), b.m_capacity - b.m_size,
                                       format, print);
    va_end(print);
    if (printed < 0 || static_cast<uint64_t>(printed) >= uint64_t{b.m_capacity} - b.m_size) return false;
    b.m_size += static_cast<uint32_t>(printed);
    return true;
  }

  // The C library cannot measure the text: print, and grow while it does
  // not fit, up to a fixed cap.
  for (;;) {
    if (b.m_capacity >= writer_limits::kMaxUnmeasuredFormatCapacity) {
      // Giving up cuts the block, grown by the attempts, back to the bytes in use.
      b.ResizeBlock(b.m_size);
      return false;
    }
    const uint32_t room = b.m_capacity - b.m_size;
    if (room != 0) {
      va_list print;
      va_copy(print, args);
      const int printed = std::vsnprintf(reinterpret_cast<char*>(b.m_data + b.m_size), room, format, print);
      va_end(print);
      if (printed >= 0 && static_cast<uint32_t>(printed) < room) {
        b.m_size += static_cast<uint32_t>(printed);
        return true;
      }
    }
    if (!b.ResizeBlock(NextCapacity(b.m_capacity))) return false;
  }
}

bool CByteBuffer::AppendBits(const ByteBufferHandle& buffer, uint32_t value, uint32_t n) {
  if (n == 0) return true;
  CByteBuffer& b = *buffer;
  const uint64_t bits = n >= 32 ? uint64_t{value} : uint64_t{value} & ((uint64_t{1} << n) - 1);
  // Without a last byte there are no free bits to continue in.
  const uint32_t f = b.m_size == 0 ? 0 : b.m_freeBits;
  // The field fits in the last byte and goes directly below the bits in use: with 5 free bits and
  // n = 3 it is shifted left by 2, and 2 bits stay free.
  if (n <= f) {
    b.m_data[b.m_size - 1] |= static_cast<uint8_t>(bits << (f - n));
    b.m_freeBits = f - n;
    return true;
  }
  uint64_t r = n - f;
  // Room for the whole field is secured before any bit is written, so a failure leaves no partial
  // field.
  if (!b.GrowToFit(uint64_t{b.m_size} + (r + 7) / 8)) return false;
  // With 3 free bits and the 5-bit value 10110, r is 2: 101 fills this byte, and 10 starts a new
  // one as 0x80 with 6 bits free.
  if (f > 0) b.m_data[b.m_size - 1] |= static_cast<uint8_t>(ShiftRight(bits, r));
  while (r >= 8) {
    // A 40-bit field starting on a byte boundary writes one zero byte, then the value's four
    // bytes, highest first.
    b.m_data[b.m_size++] = static_cast<uint8_t>(ShiftRight(bits, r - 8));
    r -= 8;
  }
  if (r > 0) {
    // The cast to a byte drops the higher bits, which have been written already.
    b.m_data[b.m_size++] = static_cast<uint8_t>(bits << (8 - r));
    b.m_freeBits = static_cast<uint32_t>(8 - r);
  } else {
    b.m_freeBits = 0;
  }
  return true;
}

void CByteBuffer::AlignBits(const ByteBufferHandle& buffer) { buffer->m_freeBits = 0; }

bool CByteBuffer::Grow(const ByteBufferHandle& buffer) {
  const uint64_t c = NextCapacity(buffer->m_capacity);
  // At the cap there is no larger step, and the answer is false.
  return c > buffer->m_capacity && buffer->ResizeBlock(c);
}

// n is a total capacity, not room beyond the size: from capacity 4, a request for 10 gives 13.
bool CByteBuffer::Reserve(const ByteBufferHandle& buffer, int32_t n) {
  if (n < 0) return false;
  const uint64_t c = CapacityToFit(buffer->m_capacity, static_cast<uint64_t>(n));
  return c != 0 && buffer->ResizeBlock(c);
}

bool CByteBuffer::SetCapacity(const ByteBufferHandle& buffer, int32_t n) {
  return n >= 0 && buffer->ResizeBlock(static_cast<uint64_t>(n));
}

bool CByteBuffer::Resize(const ByteBufferHandle& buffer, int32_t n) {
  if (n < 0 || !buffer->ResizeBlock(static_cast<uint64_t>(n))) return false;
  // When the size rises, the bytes past the old size are not initialised; the caller has to fill
  // them.
  buffer->m_size = static_cast<uint32_t>(n);
  buffer->m_freeBits = 0;
  return true;
}

// An empty buffer gives up its block altogether, and GetData then returns null.
void CByteBuffer::ShrinkToFit(const ByteBufferHandle& buffer) { buffer->ResizeBlock(buffer->m_size); }

/*
 * Presents a byte buffer as a readable memory source that shares the bytes and holds a handle on
 * their owner.
 */
#include "pdf/writer/buffer_source.h"

#include <new>
#include <utility>

namespace {

// A buffer with no block still makes a (zero-length) source.
const uint8_t kNoBytes = 0;

const void* DataOf(const ByteBufferHandle& buffer) {
  const uint8_t* data = CByteBuffer::GetData(buffer);
  return data != nullptr ? data : &kNoBytes;
}

}  // namespace

// The base is built before the member, so buffer still holds its handle when the pointer and size
// are taken; the move comes last.
CBufferSource::CBufferSource(ByteBufferHandle buffer)
    : CMemorySource(DataOf(buffer), CByteBuffer::GetSize(buffer)), m_buffer(std::move(buffer)) {}

DataSourceHandle MakeBufferSource(const ByteBufferHandle& buffer) {
  if (!buffer) return {};
  try {
    return std::make_shared<CBufferSource>(buffer);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool MakeBufferSource(DataSourceHandle& out, const ByteBufferHandle& buffer) {
  out = MakeBufferSource(buffer);
  return out != nullptr;
}

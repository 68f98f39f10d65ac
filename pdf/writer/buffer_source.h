#pragma once

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/memory_source.h"

// A memory source over a byte buffer's bytes that keeps the buffer alive.
// It takes the data pointer and size when made and does not follow later
// changes: the buffer must not be appended to, shrunk or cleared while the
// source is read.
class CBufferSource final : public CMemorySource {
 public:
  explicit CBufferSource(ByteBufferHandle buffer);

 private:
  ByteBufferHandle m_buffer;
};

// The usual way to turn a byte buffer into stream data; empty for an empty
// buffer handle.
DataSourceHandle MakeBufferSource(const ByteBufferHandle& buffer);
// The same into an existing handle; true when it now holds a source.
bool MakeBufferSource(DataSourceHandle& out, const ByteBufferHandle& buffer);

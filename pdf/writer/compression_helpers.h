#pragma once

#include <cstddef>
#include <cstdint>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"

// Flate in one call over a whole buffer or source. Levels are zlib's: 0 to
// 9, -1 for its default. Each helper writes its result into the caller's
// out-handle.
//
// The buffer-producing helpers answer true when out holds a buffer
// afterwards. When the stage cannot be made (empty input, zlib refuses the
// level) out is left as it was and the answer is false; when the data
// cannot be read whole (damaged input, an error upstream, the size guard of
// ReadAllFromSource) out is left empty and the answer is false.
bool DeflateBufferToBuffer(ByteBufferHandle& out, const ByteBufferHandle& input, int level);
bool DeflateSourceToBuffer(ByteBufferHandle& out, const DataSourceHandle& input, int level);
bool InflateBufferToBuffer(ByteBufferHandle& out, const ByteBufferHandle& input);
bool InflateSourceToBuffer(ByteBufferHandle& out, const DataSourceHandle& input);

// The source-producing helpers replace out in every case and answer whether
// it holds a source. The work happens as the source is read.
bool DeflateBufferToSource(DataSourceHandle& out, const ByteBufferHandle& input, int level);
bool DeflateSourceToSource(DataSourceHandle& out, const DataSourceHandle& input, int level);
bool InflateBufferToSource(DataSourceHandle& out, const ByteBufferHandle& input);
bool InflateSourceToSource(DataSourceHandle& out, const DataSourceHandle& input);

// zlib's one-shot compress2 of sourceLength bytes into destination, whose
// room *destinationLength gives and receives the compressed size. True when
// zlib succeeds.
bool DeflateMemory(uint8_t* destination, size_t* destinationLength, const uint8_t* source, size_t sourceLength,
                   int level);

// The one-shot compression of a buffer into a new buffer, with room for the
// input size plus 128 bytes: false (out left as it was) when the compressed
// data need more, or zlib fails.
bool DeflateBufferOneShot(ByteBufferHandle& out, const ByteBufferHandle& input, int level);

/*
 * Runs Flate by stacking a deflate or inflate stage on the input, then either draining that stage
 * into a buffer or handing it back unread. Every stage that is drained goes through ReadStage, and
 * buffers are first wrapped as sources. DeflateMemory stands apart: it calls zlib directly on
 * plain memory, and DeflateBufferOneShot reaches it through a scratch block.
 */
#include "pdf/writer/compression_helpers.h"

#include <zlib.h>

#include <climits>
#include <new>
#include <utility>
#include <vector>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/decode_source.h"
#include "pdf/writer/deflate_source.h"

namespace {

// Reads the stage whole into out; out is left as it was when there is no
// stage.
bool ReadStage(ByteBufferHandle& out, const DataSourceHandle& stage) {
  if (!stage) return false;
  // ReadAllFromSource raises the hint 0 to 1024, so output past its guard size is refused once
  // size / kReadAllHintFactor exceeds 1024.
  out = ReadAllFromSource(stage, 0);
  return out != nullptr;
}

}  // namespace

bool DeflateBufferToBuffer(ByteBufferHandle& out, const ByteBufferHandle& input, int level) {
  return DeflateSourceToBuffer(out, MakeBufferSource(input), level);
}

bool DeflateSourceToBuffer(ByteBufferHandle& out, const DataSourceHandle& input, int level) {
  return ReadStage(out, MakeDeflateSource(input, level));
}

bool InflateBufferToBuffer(ByteBufferHandle& out, const ByteBufferHandle& input) {
  return InflateSourceToBuffer(out, MakeBufferSource(input));
}

bool InflateSourceToBuffer(ByteBufferHandle& out, const DataSourceHandle& input) {
  return ReadStage(out, MakeInflateSource(input));
}

bool DeflateBufferToSource(DataSourceHandle& out, const ByteBufferHandle& input, int level) {
  return MakeDeflateSource(out, MakeBufferSource(input), level);
}

bool DeflateSourceToSource(DataSourceHandle& out, const DataSourceHandle& input, int level) {
  return MakeDeflateSource(out, input, level);
}

bool InflateBufferToSource(DataSourceHandle& out, const ByteBufferHandle& input) {
  return MakeInflateSource(out, MakeBufferSource(input));
}

bool InflateSourceToSource(DataSourceHandle& out, const DataSourceHandle& input) {
  return MakeInflateSource(out, input);
}

bool DeflateMemory(uint8_t* destination, size_t* destinationLength, const uint8_t* source, size_t sourceLength,
                   int level) {
  if (destination == nullptr || destinationLength == nullptr || (source == nullptr && sourceLength != 0)) return false;
  // zlib counts in unsigned long, which has 32 bits on some platforms; a larger size_t would be
  // cut short by the casts below.
  if (*destinationLength > ULONG_MAX || sourceLength > ULONG_MAX) return false;
  uLongf length = static_cast<uLongf>(*destinationLength);
  if (compress2(destination, &length, source, static_cast<uLong>(sourceLength), level) != Z_OK) return false;
  *destinationLength = length;
  return true;
}

bool DeflateBufferOneShot(ByteBufferHandle& out, const ByteBufferHandle& input, int level) {
  if (!input) return false;
  std::vector<uint8_t> scratch;
  try {
    // Widening to size_t comes before the addition, so the sum cannot wrap in 32 bits. An input of
    // 1000 bytes gets 1128 bytes of room.
    scratch.resize(size_t{CByteBuffer::GetSize(input)} + 128);
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_t length = scratch.size();
  if (!DeflateMemory(scratch.data(), &length, CByteBuffer::GetData(input), CByteBuffer::GetSize(input), level)) {
    return false;
  }
  return CByteBuffer::ResetFrom(out, scratch.data(), static_cast<uint32_t>(length));
}

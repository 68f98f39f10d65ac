/*
 * Presents a compound-file stream as an IBinaryStream. position_ is refreshed from the stream
 * after each read, write and seek, and serves as the base for relative seeks. Without a stream,
 * calls return 0 or false.
 */
#include "writers/office97/storage/compound_stream.h"

#include <limits>
#include <utility>

#include "platform/cfb/compound_stream.h"

namespace office97 {

CCompoundStream::CCompoundStream(std::shared_ptr<cfb::CompoundStream> stream) : stream_(std::move(stream)) {
  if (stream_) position_ = stream_->Tell();
}

bool CCompoundStream::IsEnd() { return stream_ ? stream_->Eof() : false; }

int64_t CCompoundStream::GetSize() { return stream_ ? stream_->Size() : 0; }

int64_t CCompoundStream::Read(void* buffer, int64_t count) {
  if (!stream_) return 0;
  const int64_t n = stream_->Read(buffer, count);
  position_ = stream_->Tell();
  return n;
}

int64_t CCompoundStream::Write(const void* buffer, int64_t count) {
  if (!stream_) return 0;
  const int64_t n = stream_->Write(buffer, count);
  position_ = stream_->Tell();
  return n;
}

int64_t CCompoundStream::Seek(int64_t offset, int32_t origin) {
  if (!stream_) return 0;
  const int64_t size = stream_->Size();
  int64_t target;
  if (origin == kBinarySeekEnd) {
    // With size 100, offset -30 gives 70, -150 gives 0 and +5 gives 100.
    target = offset < 0 ? (offset < -size ? 0 : size + offset) : size;
  } else if (origin == kBinarySeekCurrent) {
    // Compares by subtraction because the sum itself could overflow, which is undefined for signed
    // integers.
    if (offset > 0 && position_ > std::numeric_limits<int64_t>::max() - offset) {
      target = size;
    } else {
      target = position_ + offset;
      if (target > size) target = size;
      if (target < 0) target = 0;
    }
  } else {
    // Any other origin counts from the start, and the offset is passed on unclamped.
    target = offset;
  }
  stream_->Seek(target);
  // Read back so that the result is where the stream really stands, not the requested target.
  position_ = stream_->Tell();
  return position_;
}

int64_t CCompoundStream::Tell() { return stream_ ? stream_->Tell() : 0; }

bool CCompoundStream::Flush() { return stream_ && stream_->Flush(); }

}  // namespace office97

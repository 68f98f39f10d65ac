/*
 * Turns two host streams into one run of bytes by sending each read to the first stream, the
 * second or both. The cached sizes decide where one ends and the other begins, so the reader does
 * not see a stream grow until Refresh is called. ReadBlock sets the position and goes through
 * ReadNextBlock, which moves it on by the bytes delivered.
 */
#include "hostapi/base/joined_stream_reader.h"

#include <algorithm>

#include "api/public/pdf_stream.h"

namespace {

constexpr uint64_t kStreamFailure = ~uint64_t{0};

}  // namespace

CJoinedStreamReader::CJoinedStreamReader(IPdfStream* first, IPdfStream* second) : first_(first), second_(second) {
  first_->AddRef();
  second_->AddRef();
  // A negative size counts as an empty stream.
  firstSize_ = std::max<int64_t>(0, first_->GetSize());
  secondSize_ = std::max<int64_t>(0, second_->GetSize());
  position_ = std::max<int64_t>(0, first_->GetPosition());
}

CJoinedStreamReader::~CJoinedStreamReader() {
  second_->Release();
  first_->Release();
}

bool CJoinedStreamReader::Refresh(IPdfStream* first) {
  const int64_t firstSize = (first ? first : first_)->GetSize();
  const int64_t secondSize = second_->GetSize();
  // Both sizes are checked before either is stored, so the cached pair stays consistent.
  if (firstSize < 0 || secondSize < 0) return false;
  firstSize_ = firstSize;
  secondSize_ = secondSize;
  return true;
}

size_t CJoinedStreamReader::ReadAt(IPdfStream* stream, int64_t offset, uint8_t* buffer, size_t size) {
  if (stream->Seek(offset, kPdfSeekStart) != offset) return 0;
  size_t done = 0;
  while (done < size) {
    const uint64_t count = stream->Read(buffer + done, size - done);
    // A short read is asked again for the rest; nothing read, the failure value or an impossible
    // count ends the loop.
    if (count == 0 || count == kStreamFailure || count > size - done) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

size_t CJoinedStreamReader::ReadNextBlock(void* buffer, size_t size) {
  if (!buffer || size == 0 || position_ < 0 || position_ >= GetSize()) return 0;
  size = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(size), GetSize() - position_));
  uint8_t* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  // With sizes 100 and 50, position 90 and size 20, the first stream gives 10 bytes and the second
  // gives 10 from offset 90 + 10 - 100 = 0. If the first falls short, the read stops there, since
  // the second's bytes would land at the wrong offset.
  if (position_ < firstSize_) {
    const size_t part = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(size), firstSize_ - position_));
    done = ReadAt(first_, position_, out, part);
    if (done < part) {
      position_ += static_cast<int64_t>(done);
      return done;
    }
  }
  if (done < size) done += ReadAt(second_, position_ + static_cast<int64_t>(done) - firstSize_, out + done, size - done);
  position_ += static_cast<int64_t>(done);
  return done;
}

bool CJoinedStreamReader::ReadBlock(void* buffer, int64_t offset, size_t size) {
  if (!PdfiumRangeInside(offset, size, GetSize())) return false;
  if (size == 0) return true;
  if (!buffer) return false;
  position_ = offset;
  return ReadNextBlock(buffer, size) == size;
}

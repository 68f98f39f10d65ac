#include "api/sub_stream.h"

#include <algorithm>

CSubStream::CSubStream(std::shared_ptr<IBinaryStream> inner, uint32_t start, uint32_t length)
    : inner_(std::move(inner)), lengthGiven_(length != kSubStreamWhole) {
  if (!inner_) return;
  if (start == kSubStreamWhole) {
    start_ = std::max<int64_t>(inner_->Tell(), 0);
  } else {
    start_ = start;
    inner_->Seek(start_, kBinarySeekStart);
  }
  length_ = lengthGiven_ ? length : std::max<int64_t>(inner_->GetSize() - start_, 0);
  innerPosition_ = inner_->Tell();
}

CSubStream::~CSubStream() {
  if (inner_ && lengthGiven_) Seek(0, kBinarySeekEnd);
}

bool CSubStream::IsEnd() { return innerPosition_ - start_ >= length_; }

int64_t CSubStream::Prepare(int64_t count) {
  if (inner_->Tell() != innerPosition_) {
    inner_->Seek(innerPosition_ - inner_->Tell(), kBinarySeekCurrent);
    innerPosition_ = inner_->Tell();
  }
  int64_t end = start_ + length_;
  if (count > end - innerPosition_) count = end - innerPosition_;
  return std::max<int64_t>(count, 0);
}

int64_t CSubStream::Read(void* buffer, int64_t count) {
  if (!inner_) return 0;
  int64_t got = inner_->Read(buffer, Prepare(count));
  innerPosition_ = inner_->Tell();
  return got;
}

int64_t CSubStream::Write(const void* buffer, int64_t count) {
  if (!inner_) return 0;
  int64_t put = inner_->Write(buffer, Prepare(count));
  innerPosition_ = inner_->Tell();
  return put;
}

int64_t CSubStream::Seek(int64_t offset, int32_t origin) {
  if (!inner_) return 0;
  int64_t end = start_ + length_;
  int64_t base;
  switch (origin) {
    case kBinarySeekStart: base = start_; break;
    case kBinarySeekEnd: base = end; break;
    default: base = innerPosition_; break;
  }
  // Clamp in steps so that no sum overflows.
  int64_t target;
  if (offset >= 0) target = offset > end - base ? end : base + offset;
  else target = offset < start_ - base ? start_ : base + offset;
  target = std::clamp(target, start_, end);
  inner_->Seek(target - inner_->Tell(), kBinarySeekCurrent);
  innerPosition_ = inner_->Tell();
  return Tell();
}

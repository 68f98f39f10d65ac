#include "writers/ooxml/opc_sink_io.h"

#include <algorithm>
#include <cstring>

void COpcSinkIo::Destroy() { delete this; }

bool COpcSinkIo::Open(const void* name, uint32_t) {
  sink_ = static_cast<CWriterOutputSink*>(const_cast<void*>(name));
  error_ = 0;
  failed_ = false;
  held_.clear();
  at_ = 0;
  base_ = sink_ ? sink_->GetPosition() : -1;
  holds_ = base_ >= 0;
  return sink_ != nullptr;
}

size_t COpcSinkIo::Read(void*, size_t) {
  error_ = 1;
  return 0;
}

bool COpcSinkIo::Flush() {
  if (failed_) return false;
  if (held_.empty()) return true;
  const size_t size = held_.size();
  const size_t written = sink_->Write(held_.data(), size);
  held_.clear();
  at_ = 0;
  if (written < size) {
    failed_ = true;
    return false;
  }
  base_ += static_cast<int64_t>(size);
  return true;
}

size_t COpcSinkIo::Write(const void* buffer, size_t size) {
  if (!holds_ || !sink_) {
    size_t written = sink_ ? sink_->Write(buffer, size) : 0;
    error_ = written < size ? 1 : 0;
    return written;
  }
  // Held bytes go once there are enough of them, or once more would not
  // fit the room taken, and nothing is written back into them.
  const bool atEnd = at_ == held_.size();
  const bool full = held_.size() >= kFlushBytes || (!held_.empty() && held_.size() + size > held_.capacity());
  if (failed_ || (atEnd && full && !Flush())) {
    error_ = 1;
    return 0;
  }
  if (size > 0) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // Room for what is held before a flush, taken once: the archive's
    // writes append without moving the held bytes again.
    if (held_.capacity() < kFlushBytes) held_.reserve(kFlushBytes + size);
    const size_t over = std::min(size, held_.size() - at_);
    std::memcpy(held_.data() + at_, bytes, over);
    held_.insert(held_.end(), bytes + over, bytes + size);
    at_ += size;
  }
  error_ = 0;
  return size;
}

int64_t COpcSinkIo::Tell() {
  error_ = 0;
  if (!sink_) return -1;
  return holds_ ? base_ + static_cast<int64_t>(at_) : sink_->GetPosition();
}

bool COpcSinkIo::Seek(int64_t offset, int origin) {
  if (!holds_ || !sink_ || origin == 2) {
    bool ok = sink_ && Flush() && sink_->Seek(offset, origin);
    // A seek from the end leaves the position to the sink.
    if (ok && holds_) {
      base_ = sink_->GetPosition();
      holds_ = base_ >= 0;
    }
    error_ = ok ? 0 : 1;
    return ok;
  }
  if (origin != 0 && origin != 1) {
    error_ = 1;
    return false;
  }
  const int64_t target = origin == 0 ? offset : base_ + static_cast<int64_t>(at_) + offset;
  if (!failed_ && target >= base_ && target <= base_ + static_cast<int64_t>(held_.size())) {
    at_ = static_cast<size_t>(target - base_);
    error_ = 0;
    return true;
  }
  bool ok = target >= 0 && Flush() && sink_->Seek(target, 0);
  if (ok) base_ = target;
  error_ = ok ? 0 : 1;
  return ok;
}

bool COpcSinkIo::Close() {
  bool ok = sink_ && Flush() && sink_->Close();
  error_ = ok ? 0 : 1;
  return ok;
}

int COpcSinkIo::GetError() { return error_; }

void* COpcSinkIo::GetFileFuncs() { return nullptr; }

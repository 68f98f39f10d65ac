#include "platform/pdf/creator/creator_output.h"

#include "platform/pdf/io/pdfium_file_write.h"

namespace {

// Gathered bytes are handed to the writer in blocks of about this size.
constexpr size_t kBlockSize = size_t{1} << 20;

}  // namespace

CPdfiumCreatorOutput::CPdfiumCreatorOutput(IPdfiumFileWrite* writer, int64_t baseOffset, bool hold)
    : writer_(writer), baseOffset_(baseOffset), hold_(hold) {
  if (!writer_) failed_ = true;
}

bool CPdfiumCreatorOutput::Send(const uint8_t* data, size_t size) {
  if (failed_) return false;
  if (size > 0 && !writer_->WriteBlock(data, size)) failed_ = true;
  return !failed_;
}

bool CPdfiumCreatorOutput::Write(const void* data, size_t size) {
  if (failed_) return false;
  if (size == 0) return true;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  written_ += static_cast<int64_t>(size);
  if (hold_) {
    pending_.insert(pending_.end(), bytes, bytes + size);
    return true;
  }
  if (pending_.size() + size < kBlockSize) {
    pending_.insert(pending_.end(), bytes, bytes + size);
    return true;
  }
  // A large block goes out directly, after what was gathered before it.
  if (!Send(pending_.data(), pending_.size())) return false;
  pending_.clear();
  return Send(bytes, size);
}

bool CPdfiumCreatorOutput::Commit() {
  if (!Send(pending_.data(), pending_.size())) return false;
  pending_.clear();
  pending_.shrink_to_fit();
  return true;
}

/*
 * Moves bytes between a caller's buffer and a shared entry's data at the stream's own position,
 * and leaves saving to the owning file.
 */
#include "platform/cfb/compound_stream.h"

#include <utility>

#include "platform/cfb/compound_file.h"
#include "platform/cfb/directory_entry.h"
#include "platform/cfb/limits.h"

namespace cfb {

CompoundStream::CompoundStream(std::shared_ptr<CompoundFile> file, std::shared_ptr<DirectoryEntry> entry)
    : file_(std::move(file)), entry_(std::move(entry)) {}

int64_t CompoundStream::Size() const { return entry_->data.size(); }

int64_t CompoundStream::Read(void* buffer, int64_t count) {
  if (buffer == nullptr) return 0;
  const int64_t n = entry_->data.Read(position_, buffer, count);
  position_ += n;
  return n;
}

int64_t CompoundStream::Write(const void* buffer, int64_t count) {
  if (!file_->IsWritable() || buffer == nullptr || count < 1) return 0;
  // Subtracting instead of adding avoids overflow when Seek has set a huge position; the first
  // test keeps the difference from going negative.
  if (position_ > kMaxStreamBytes || count > kMaxStreamBytes - position_) return 0;
  entry_->data.Write(position_, buffer, count);
  position_ += count;
  file_->MarkModified();
  return count;
}

bool CompoundStream::Flush() { return file_->Flush(); }

}  // namespace cfb

/*
 * Keeps position_ and size_ itself beside the descriptor. Seek only moves position_, Write puts
 * bytes there with pwrite, and SetSize changes the length without moving the position.
 */
#include "tools/vantrel/host_output_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

HostWriterOutputStream::HostWriterOutputStream(const std::string& path) {
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
}

HostWriterOutputStream::~HostWriterOutputStream() {
  if (fd_ >= 0) close(fd_);
}

bool HostWriterOutputStream::Flush() { return fd_ >= 0 && fsync(fd_) == 0; }

bool HostWriterOutputStream::SetSize(int64_t size) {
  if (fd_ < 0 || size < 0 || ftruncate(fd_, size) != 0) return false;
  size_ = size;
  return true;
}

int64_t HostWriterOutputStream::Seek(int64_t offset, int32_t origin) {
  if (fd_ < 0) return -1;
  int64_t base = origin == kPdfSeekStart ? 0 : origin == kPdfSeekCurrent ? position_ : origin == kPdfSeekEnd ? size_ : -1;
  // An unknown origin has left base at -1 and is refused here. The upper bound is tested by
  // subtraction because base + offset could overflow. With base 10, offset -11 fails and -10 gives
  // 0.
  if (base < 0 || (offset < 0 && -offset > base) || (offset > 0 && offset > INT64_MAX - base)) return -1;
  position_ = base + offset;
  return position_;
}

uint64_t HostWriterOutputStream::Write(const void* buffer, uint64_t count) {
  if (fd_ < 0) return 0;
  uint64_t done = 0;
  const auto* bytes = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t n = pwrite(fd_, bytes + done, count - done, position_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<uint64_t>(n);
    position_ += n;
  }
  // Patching inside the file keeps the size: 4 bytes written at 14 of a 100-byte file leave size_
  // at 100.
  size_ = std::max(size_, position_);
  return done;
}

IPdfStream* HostOutputStreamHolder::GetStream() {
  auto* stream = new HostWriterOutputStream(path_);
  if (stream->IsOpen()) return stream;
  stream->Release();
  return nullptr;
}

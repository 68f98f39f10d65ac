/*
 * The constructor makes the file and records its name with SignalWatch, and the destructor undoes
 * both. In between, position_ and size_ are kept here: Write uses pwrite at position_, and Read
 * hands HostReadAt a pointer to it.
 */
#include "tools/vantrel/host_work_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "tools/vantrel/host_file_io.h"
#include "tools/vantrel/signal_watch.h"

HostWorkFile::HostWorkFile() {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/vantrel-work.XXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
  // zero byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // Made and remembered in one step, so that a signal never leaves it.
  auto hold = SignalWatch::Hold();
  fd_ = mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return;
  path_ = name.data();
  SignalWatch::Remember(path_);
}

HostWorkFile::~HostWorkFile() {
  if (fd_ < 0) return;
  close(fd_);
  auto hold = SignalWatch::Hold();
  // Both steps run under the hold, as in the constructor, and the name is forgotten only after the
  // unlink.
  unlink(path_.c_str());
  SignalWatch::Forget(path_);
}

bool HostWorkFile::SetSize(int64_t size) {
  if (fd_ < 0 || size < 0 || ftruncate(fd_, size) != 0) return false;
  size_ = size;
  return true;
}

uint64_t HostWorkFile::Read(void* buffer, uint64_t count) {
  if (fd_ < 0) return ~uint64_t{0};
  return HostReadAt(fd_, buffer, count, &position_);
}

int64_t HostWorkFile::Seek(int64_t offset, int32_t origin) {
  if (fd_ < 0) return -1;
  const int64_t position = HostSeekPosition(offset, origin, position_, size_);
  if (position < 0) return -1;
  position_ = position;
  return position_;
}

uint64_t HostWorkFile::Write(const void* buffer, uint64_t count) {
  if (fd_ < 0) return ~uint64_t{0};
  const auto* bytes = static_cast<const char*>(buffer);
  uint64_t done = 0;
  while (done < count) {
    const ssize_t n = pwrite(fd_, bytes + done, count - done, position_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done;
    done += static_cast<uint64_t>(n);
    // Moved on after each piece, so that a write cut short still leaves the position and size
    // matching the bytes that went out.
    position_ += n;
    if (position_ > size_) size_ = position_;
  }
  return done;
}

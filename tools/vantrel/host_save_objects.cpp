#include "tools/vantrel/host_save_objects.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/signal_watch.h"

void HostSaveOptions::GetVersion(uint32_t* majorOut, uint32_t* minorOut) {
  if (majorOut) *majorOut = major;
  if (minorOut) *minorOut = minor;
}

bool SaveProgressLine::IsStopRequested() { return SignalWatch::Interrupted(); }

void SaveProgressLine::SetPosition(float position) {
  SignalWatch::SafePoint();
  if (!show_) return;
  float percent = position * 100.0f;
  if (!(percent >= 0.0f)) percent = 0.0f;
  if (percent > 100.0f) percent = 100.0f;
  std::fprintf(HostMessages(), "\rsaving %5.1f%%", static_cast<double>(percent));
  std::fflush(HostMessages());
  shown_ = true;
}

void SaveProgressLine::Finish() {
  if (shown_) std::fputs("\r\033[K", HostMessages());
  shown_ = false;
  std::fflush(HostMessages());
}

HostOutputFileStream::HostOutputFileStream(const std::string& path) {
  // The staged output is new and empty: it is emptied only when it is not,
  // since truncating a file makes the system write it out when it is
  // closed.
  fd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  struct stat status {};
  if (fd_ >= 0 && (fstat(fd_, &status) != 0 || (status.st_size > 0 && ftruncate(fd_, 0) != 0))) {
    close(fd_);
    fd_ = -1;
  }
}

HostOutputFileStream::~HostOutputFileStream() {
  if (fd_ >= 0) {
    Drain();
    close(fd_);
  }
}

bool HostOutputFileStream::WriteOut(const char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(fd_, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (error_ == 0) error_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool HostOutputFileStream::Drain() {
  if (fd_ < 0 || error_ != 0) return false;
  const bool ok = WriteOut(pending_.data(), pending_.size());
  pending_.clear();
  return ok;
}

bool HostOutputFileStream::Flush() {
  // The bytes go to the system; the staged output is made durable where
  // it replaces a file (OutputStaging::Commit), not for every save.
  return Drain();
}

uint64_t HostOutputFileStream::Write(const void* buffer, uint64_t count) {
  constexpr size_t kPendingLimit = size_t{1} << 16;
  if (fd_ < 0 || error_ != 0) return ~uint64_t{0};
  const auto* bytes = static_cast<const char*>(buffer);
  if (pending_.size() + count > kPendingLimit) {
    if (!Drain()) return ~uint64_t{0};
    if (count > kPendingLimit) {
      if (!WriteOut(bytes, static_cast<size_t>(count))) return ~uint64_t{0};
      position_ += static_cast<int64_t>(count);
      return count;
    }
  }
  pending_.append(bytes, static_cast<size_t>(count));
  position_ += static_cast<int64_t>(count);
  return count;
}

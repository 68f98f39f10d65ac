#include "api/convert_file_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The report of an operation tried without an open file.
void ReportNoFile(const char* operation) {
  std::fprintf(stderr, "fp为空：%s  \n", operation);
  std::fflush(stderr);
}

constexpr uint64_t kAllBits = ~uint64_t{0};

}  // namespace

CConvertFileStream::~CConvertFileStream() { Close(); }

bool CConvertFileStream::Open(const char* path, const char* mode) {
  if (file_ != nullptr || path == nullptr || mode == nullptr) return false;
  writable_ = std::strpbrk(mode, "w+a") != nullptr;
  file_ = std::fopen(path, mode);
  if (file_ == nullptr) return false;
  struct stat status;
  direct_ = !writable_ && fstat(fileno(file_), &status) == 0 && S_ISREG(status.st_mode);
  size_ = direct_ ? status.st_size : 0;
  position_ = 0;
  return true;
}

bool CConvertFileStream::Close() {
  if (file_ == nullptr) return false;
  FILE* file = file_;
  file_ = nullptr;
  direct_ = false;
  if (std::fclose(file) != 0) {
    std::fprintf(stderr, "Close file failed!(fclose)  \n");
    std::fflush(stderr);
    return false;
  }
  return true;
}

bool CConvertFileStream::Flush() {
  if (file_ == nullptr) {
    ReportNoFile("Flush");
    return false;
  }
  return std::fflush(file_) == 0;
}

int64_t CConvertFileStream::GetSize() {
  if (file_ == nullptr) {
    ReportNoFile("GetLength");
    return -1;
  }
  if (direct_) return size_;
  off_t here = ftello(file_);
  fseeko(file_, 0, SEEK_END);
  off_t end = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return end;
}

uint64_t CConvertFileStream::Read(void* buffer, uint64_t count) {
  if (file_ == nullptr) {
    ReportNoFile("Read");
    return kAllBits;
  }
  if (buffer == nullptr || count == 0) return 0;
  if (!direct_) return std::fread(buffer, 1, count, file_);
  // As fread does: as many bytes as there are, up to `count`.
  uint64_t done = 0;
  while (done < count) {
    const ssize_t got = pread(fileno(file_), static_cast<char*>(buffer) + done, count - done, position_);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<uint64_t>(got);
    position_ += got;
  }
  return done;
}

int64_t CConvertFileStream::Seek(int64_t offset, int32_t origin) {
  if (file_ == nullptr) {
    ReportNoFile("Seek");
    return GetPosition();
  }
  if (direct_) {
    // fseeko's rules: a known origin, and never before the start.
    const int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? position_ : origin == SEEK_END ? size_ : -1;
    if (base >= 0 && offset >= -base && (offset <= 0 || base <= INT64_MAX - offset)) position_ = base + offset;
    return position_;
  }
  fseeko(file_, offset, origin);
  return GetPosition();
}

int64_t CConvertFileStream::GetPosition() {
  if (file_ == nullptr) {
    ReportNoFile("Tell");
    return -1;
  }
  if (direct_) return position_;
  return ftello(file_);
}

uint64_t CConvertFileStream::Write(const void* buffer, uint64_t count) {
  if (file_ == nullptr) {
    ReportNoFile("Write");
    return kAllBits;
  }
  if (buffer == nullptr || count == 0) return 0;
  return std::fwrite(buffer, 1, count, file_);
}

#include "writers/web/rtf/rtf_temp_file_stream.h"

#include <unistd.h>

#include <string>

#include "api/file_utils.h"

CRtfTempFileStream::CRtfTempFileStream() {
  std::string path;
  int fd = -1;
  if (!GetTempFilePath(&path, &fd)) return;
  unlink(path.c_str());
  file_ = fdopen(fd, "w+b");
  if (!file_) close(fd);
}

CRtfTempFileStream::~CRtfTempFileStream() {
  if (file_) std::fclose(file_);
}

size_t CRtfTempFileStream::Write(const void* buffer, size_t count) {
  return file_ ? std::fwrite(buffer, 1, count, file_) : 0;
}

bool CRtfTempFileStream::Seek(int64_t offset, int origin) {
  return file_ && std::fseek(file_, static_cast<long>(offset), origin) == 0;
}

int64_t CRtfTempFileStream::Tell() { return file_ ? static_cast<int64_t>(std::ftell(file_)) : -1; }

bool CRtfTempFileStream::Flush() { return file_ && std::fflush(file_) == 0; }

bool CRtfTempFileStream::ReadAll(std::vector<unsigned char>* bytes) {
  bytes->clear();
  if (!file_ || std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_END) != 0) return false;
  long size = std::ftell(file_);
  if (size < 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
  bytes->resize(static_cast<size_t>(size));
  return std::fread(bytes->data(), 1, bytes->size(), file_) == bytes->size();
}

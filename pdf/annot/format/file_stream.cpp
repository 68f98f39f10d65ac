#include "pdf/annot/format/file_stream.h"

#include <cstring>

CFileStream::CFileStream(const std::string& path, int32_t mode) {
  const char* how = nullptr;
  switch (mode) {
    case kFileStreamRead: how = "rb"; break;
    case kFileStreamWrite: how = "wb"; break;
    case kFileStreamReadWrite: how = "wb+"; break;
    default: return;
  }
  file_ = std::fopen(path.c_str(), how);
}

CFileStream::~CFileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

bool CFileStream::IsEof() { return file_ == nullptr || std::feof(file_) != 0; }

uint64_t CFileStream::Read(void* buffer, uint64_t count) {
  if (file_ == nullptr || buffer == nullptr) return 0;
  return std::fread(buffer, 1, count, file_);
}

uint64_t CFileStream::Tell() {
  if (file_ == nullptr) return 0;
  off_t at = ftello(file_);
  return at < 0 ? 0 : static_cast<uint64_t>(at);
}

uint64_t CFileStream::GetSize() {
  if (file_ == nullptr) return 0;
  off_t at = ftello(file_);
  if (at < 0 || fseeko(file_, 0, SEEK_END) != 0) return 0;
  off_t size = ftello(file_);
  fseeko(file_, at, SEEK_SET);
  return size < 0 ? 0 : static_cast<uint64_t>(size);
}

uint64_t CFileStream::Write(const void* buffer, uint64_t count) {
  if (file_ == nullptr || buffer == nullptr) return 0;
  return std::fwrite(buffer, 1, count, file_);
}

uint64_t CFileStream::WriteText(const char* text) {
  if (file_ == nullptr || text == nullptr) return 0;
  return Write(text, std::strlen(text));
}

int64_t CFileStream::Seek(int32_t origin, int64_t offset) {
  if (file_ == nullptr) return 0;
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
  if (whence < 0) return -1;
  return fseeko(file_, static_cast<off_t>(offset), whence);
}

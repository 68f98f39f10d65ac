/*
 * Implements the stream calls on a single C runtime file pointer, which is null until an open
 * succeeds and again after Close. Without a file, sizes and positions come back as -1, transfers
 * move 0 bytes and the other operations return false. Reading, writing and seeking share the one
 * file position.
 */
#include "hostapi/ocr/ocr_temp_file_stream.h"

#include <unistd.h>

#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "api/utf8_conversion.h"

COcrTempFileStream::~COcrTempFileStream() {
  if (file_) std::fclose(file_);
}

bool COcrTempFileStream::Flush() { return file_ && std::fflush(file_) == 0; }

int64_t COcrTempFileStream::GetSize() {
  if (!file_) return -1;
  // The size is found by seeking to the end, so the caller's position is noted first and put back
  // afterwards.
  long position = std::ftell(file_);
  if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(file_);
  if (position >= 0) std::fseek(file_, position, SEEK_SET);
  return size;
}

bool COcrTempFileStream::SetSize(int64_t size) {
  if (!file_ || size < 0) return false;
  // ftruncate works on the descriptor, beneath the buffer; bytes still buffered could otherwise be
  // written later and lengthen the file again.
  std::fflush(file_);
  return ftruncate(fileno(file_), static_cast<off_t>(size)) == 0;
}

uint64_t COcrTempFileStream::Read(void* buffer, uint64_t count) {
  if (!file_ || !buffer) return 0;
  return std::fread(buffer, 1, static_cast<size_t>(count), file_);
}

int64_t COcrTempFileStream::Seek(int64_t offset, int32_t origin) {
  if (!file_) return -1;
  // Origins other than 1 and 2 count from the start of the file.
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  std::fseek(file_, static_cast<long>(offset), whence);
  return GetPosition();
}

int64_t COcrTempFileStream::GetPosition() { return file_ ? std::ftell(file_) : -1; }

uint64_t COcrTempFileStream::Write(const void* buffer, uint64_t count) {
  if (!file_ || !buffer) return 0;
  return std::fwrite(buffer, 1, static_cast<size_t>(count), file_);
}

bool COcrTempFileStream::Open(const char* path, const char* mode) {
  if (file_) return false;
  if (!path || !mode) return false;
  file_ = std::fopen(path, mode);
  writable_ = std::strpbrk(mode, "w+a") != nullptr;
  return file_ != nullptr;
}

bool COcrTempFileStream::OpenW(const wchar_t* path, const wchar_t* mode) {
  if (file_) return false;
  if (!path || !mode) return false;
  std::string narrowPath;
  std::string narrowMode;
  WideToUtf8(path, std::wcslen(path), &narrowPath);
  WideToUtf8(mode, std::wcslen(mode), &narrowMode);
  return Open(narrowPath.c_str(), narrowMode.c_str());
}

bool COcrTempFileStream::Close() {
  if (!file_) return false;
  int closed = std::fclose(file_);
  // Cleared even when fclose fails, because the FILE may not be used again and the destructor
  // would close it a second time.
  file_ = nullptr;
  return closed == 0;
}

COcrTempFileStream* NewOcrTempFileStream() { return new (std::nothrow) COcrTempFileStream(); }

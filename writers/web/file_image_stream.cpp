/*
 * Wraps a C file as an image stream whose operations fail once it is closed, and makes temporary
 * files without a name.
 */
#include "writers/web/file_image_stream.h"

#include <unistd.h>

#include <string>

#include "api/file_utils.h"

FILE* OpenNamelessTempFile() {
  std::string path;
  int fd = -1;
  if (!GetTempFilePath(&path, &fd)) return nullptr;
  // The open descriptor keeps the data alive after the name is gone.
  unlink(path.c_str());
  FILE* file = fdopen(fd, "w+b");
  if (!file) close(fd);
  return file;
}

CFileImageStream::~CFileImageStream() { Close(); }

size_t CFileImageStream::Write(const void* buffer, size_t count) {
  return file_ ? std::fwrite(buffer, 1, count, file_) : 0;
}

bool CFileImageStream::Seek(int64_t offset, int origin) {
  return file_ && std::fseek(file_, static_cast<long>(offset), origin) == 0;
}

int64_t CFileImageStream::Tell() { return file_ ? static_cast<int64_t>(std::ftell(file_)) : -1; }

bool CFileImageStream::Flush() { return file_ && std::fflush(file_) == 0; }

bool CFileImageStream::Close() {
  if (!file_) return false;
  const bool ok = std::fclose(file_) == 0;
  // Cleared even when fclose fails, as the handle is invalid either way; the destructor's Close
  // then does nothing.
  file_ = nullptr;
  return ok;
}

bool CFileImageStream::HasError() const { return file_ && std::ferror(file_) != 0; }

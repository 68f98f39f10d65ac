#include "api/file_output_stream.h"

#include <cwchar>
#include <string>

#include "api/utf8_conversion.h"

CFileOutputStream::~CFileOutputStream() {
  if (file_) std::fclose(file_);
}

size_t CFileOutputStream::Write(const void* buffer, size_t count) {
  if (file_ == nullptr || buffer == nullptr) return 0;
  return std::fwrite(buffer, 1, count, file_);
}

bool CFileOutputStream::Seek(int64_t offset, int origin) {
  return file_ != nullptr && fseeko(file_, offset, origin) == 0;
}

int64_t CFileOutputStream::Tell() { return file_ ? ftello(file_) : -1; }

bool CFileOutputStream::Flush() { return file_ != nullptr && std::fflush(file_) == 0; }

std::unique_ptr<CFileOutputStream> MakeFileOutputStream(FILE* file) {
  return std::make_unique<CFileOutputStream>(file);
}

FILE* OpenFileW(const wchar_t* path, const wchar_t* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  std::string utf8Path, utf8Mode;
  WideToUtf8(path, std::wcslen(path), &utf8Path);
  WideToUtf8(mode, std::wcslen(mode), &utf8Mode);
  if (utf8Path.empty() || utf8Mode.empty()) return nullptr;
  return std::fopen(utf8Path.c_str(), utf8Mode.c_str());
}

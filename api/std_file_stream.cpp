#include "api/std_file_stream.h"

#include <algorithm>
#include <utility>

#include "api/utf8_conversion.h"

namespace {

std::ios_base::seekdir Direction(int32_t origin) {
  switch (origin) {
    case kBinarySeekEnd: return std::ios_base::end;
    case kBinarySeekCurrent: return std::ios_base::cur;
    default: return std::ios_base::beg;
  }
}

}  // namespace

CStdFileStream::CStdFileStream(const std::string& path, std::ios_base::openmode mode) : path_(path) {
  file_.open(path, mode);
}

CStdFileStream::CStdFileStream(const std::wstring& path, std::ios_base::openmode mode) {
  std::string utf8;
  WideToUtf8(path.data(), path.size(), &utf8);
  if (utf8.empty()) {
    file_.setstate(std::ios_base::failbit);
  } else {
    file_.open(utf8, mode);
    path_ = std::move(utf8);
  }
}

CStdFileStream::~CStdFileStream() {
  if (file_.is_open()) {
    file_.flush();
    file_.close();
  }
}

bool CStdFileStream::IsEnd() { return Tell() == GetSize(); }

int64_t CStdFileStream::GetSize() {
  if (!file_.is_open() || file_.fail()) return -1;
  std::streampos here = file_.tellg();
  file_.seekg(0, std::ios_base::end);
  std::streampos end = file_.tellg();
  file_.seekg(here);
  return static_cast<int64_t>(end);
}

int64_t CStdFileStream::Read(void* buffer, int64_t count) {
  if (buffer == nullptr || count < 1) return 0;
  int64_t size = GetSize();
  int64_t position = Tell();
  if (size < 0 || position < 0) return 0;
  int64_t available = std::min(count, size - position);
  if (available < 1) return 0;
  file_.read(static_cast<char*>(buffer), available);
  int64_t got = file_.gcount();
  if (file_.eof()) file_.clear();
  return got;
}

int64_t CStdFileStream::Seek(int64_t offset, int32_t origin) {
  file_.seekg(offset, Direction(origin));
  // The file buffer keeps one position for reading and writing: the write
  // position goes to where the read position went, not by the offset again.
  if (!file_.fail()) file_.seekp(file_.tellg());
  return Tell();
}

int64_t CStdFileStream::Write(const void* buffer, int64_t count) {
  if (buffer == nullptr || count < 1 || !file_.is_open()) return 0;
  file_.write(static_cast<const char*>(buffer), count);
  return file_.fail() ? 0 : count;
}

int64_t CStdFileStream::Tell() {
  if (!file_.is_open()) return -1;
  return static_cast<int64_t>(file_.tellg());
}

bool CStdFileStream::Flush() {
  if (!file_.is_open()) return false;
  file_.flush();
  return !file_.fail();
}

#pragma once

// CFileOutputStream: an output-only stream over an already opened C runtime
// file, which it owns and closes. Table order: destructor, deleting
// destructor, Write, Seek, Tell, Flush. Over a null file every operation
// fails (0, false, -1).

#include <cstdint>
#include <cstdio>
#include <memory>

class CFileOutputStream {
 public:
  // Takes over `file` (may be null).
  explicit CFileOutputStream(FILE* file) : file_(file) {}
  CFileOutputStream(const CFileOutputStream&) = delete;
  CFileOutputStream& operator=(const CFileOutputStream&) = delete;
  // Closes the file.
  virtual ~CFileOutputStream();
  // Writes `count` bytes; returns the count written.
  virtual size_t Write(const void* buffer, size_t count);
  // Moves the position (C runtime origin); true on success.
  virtual bool Seek(int64_t offset, int origin);
  // The position; -1 on failure.
  virtual int64_t Tell();
  // True when the flush succeeded.
  virtual bool Flush();

 private:
  FILE* file_;
};

// A new output stream with a single owner, taking over `file`.
std::unique_ptr<CFileOutputStream> MakeFileOutputStream(FILE* file);

// Opens a file by wide path and wide mode (both NUL-terminated, converted
// to UTF-8); null when either is null or invalid, or the open fails.
FILE* OpenFileW(const wchar_t* path, const wchar_t* mode);

#pragma once

// CPackageFile: one file below a package's working folder, opened without
// following a symbolic link anywhere below that folder, read and written
// through its descriptor. Writes complete or fail: a short or failed write
// is reported, never a cut-short file passed as written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CPackageFile {
 public:
  // Opens `relative` (a package path; a leading "/" is ignored) below
  // `folder` with the open(2) flags and, for a new file, mode 0600;
  // missing folders on the way are made with O_CREAT. Null when refused or
  // it cannot be opened.
  static std::unique_ptr<CPackageFile> Open(const std::wstring& folder, const std::wstring& relative, int flags);
  ~CPackageFile();
  CPackageFile(const CPackageFile&) = delete;
  CPackageFile& operator=(const CPackageFile&) = delete;

  // Writes every byte; false when the file takes fewer or fails.
  bool WriteAll(const void* data, size_t size);
  // Reads up to `size` bytes; the count, 0 at the end, -1 on failure.
  int64_t Read(void* buffer, size_t size);
  // The file's size; -1 when unknown.
  int64_t Size() const;
  // Closes the file; false when the close fails (also when closed before).
  bool Close();

 private:
  explicit CPackageFile(int fd) : fd_(fd) {}

  int fd_;
};

// Removes the file `relative` below `folder` (no link followed on the way);
// true when it is gone afterwards.
bool RemovePackageFile(const std::wstring& folder, const std::wstring& relative);

// Moves the regular file at `from`, of `size` bytes, to `relative` below
// `folder` (no link followed on the way; the folder that holds it must be
// there). A taken name is never replaced. False, with the file left where
// it was, when it is no such file, or on any refusal (another file system).
bool MovePackageFile(const std::string& from, int64_t size, const std::wstring& folder, const std::wstring& relative);

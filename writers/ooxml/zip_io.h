#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

struct zlib_filefunc64_def_s;

namespace minizpp {

// minizip's file-function modes, as handed to IZipIo::Open.
enum ZipIoMode : uint32_t {
  kZipIoRead = 1,
  kZipIoWrite = 2,
  kZipIoExisting = 4,
  kZipIoCreate = 8,
};

// The byte channel a zip archive is read from or written to: a file, a host
// stream or a writer's output sink. The archive that receives one owns it and
// ends it with Destroy.
class IZipIo {
 public:
  virtual ~IZipIo() = default;
  // Deletes the object.
  virtual void Destroy() = 0;
  // Opens the channel; `name` is whatever the archive was opened with (a
  // UTF-8 path for files, an object for adapters). False when it cannot.
  virtual bool Open(const void* name, uint32_t mode) = 0;
  // Reads up to `size` bytes; the count read, 0 at the end or on failure.
  virtual size_t Read(void* buffer, size_t size) = 0;
  // Writes `size` bytes; the count written (less than size on failure).
  virtual size_t Write(const void* buffer, size_t size) = 0;
  // The current position, -1 when unknown.
  virtual int64_t Tell() = 0;
  // Moves the position; origin 0 start, 1 current, 2 end. False on failure.
  virtual bool Seek(int64_t offset, int origin) = 0;
  // Closes the channel; false when the close failed.
  virtual bool Close() = 0;
  // The last error, 0 when none.
  virtual int GetError() = 0;
  // A minizip 64-bit file-function table (zlib_filefunc64_def) that the
  // archive may hand to minizip directly, or null to be driven through the
  // archive's own callbacks.
  virtual void* GetFileFuncs() = 0;
};

// IZipIo over a C file.
class CZipIo final : public IZipIo {
 public:
  CZipIo();
  ~CZipIo() override;
  CZipIo(const CZipIo&) = delete;
  CZipIo& operator=(const CZipIo&) = delete;

  void Destroy() override;
  // Opens the UTF-8 path: "rb" when (mode & 3) is 1, else "r+b" with the
  // existing bit, else "wb" with the create bit; false otherwise.
  bool Open(const void* name, uint32_t mode) override;
  size_t Read(void* buffer, size_t size) override;
  size_t Write(const void* buffer, size_t size) override;
  int64_t Tell() override;
  bool Seek(int64_t offset, int origin) override;
  bool Close() override;
  int GetError() override;
  void* GetFileFuncs() override;

  // Opens `name` relative to the folder descriptor `dirFd` (AT_FDCWD for
  // the working folder) with the modes of Open; with followLinks false a
  // symbolic link as last component fails instead of being followed.
  bool OpenAt(int dirFd, const char* name, uint32_t mode, bool followLinks);
  // True while a file is open.
  bool IsOpen() const { return file_ != nullptr; }

 private:
  friend struct ZipIoCallbacks;

  std::unique_ptr<zlib_filefunc64_def_s> funcs_;  // the C file functions, opaque = this
  FILE* file_ = nullptr;
};

// The C fopen mode for minizip's mode bits, or null when none applies.
const char* FopenModeFor(uint32_t mode);

// A new, unopened file IO; null when it cannot be allocated.
CZipIo* CreateZipIo();
// A new file IO opened on the UTF-8 path; null when allocation or the open
// fails. With followLinks false, a symbolic link as last component fails.
CZipIo* OpenZipIo(const char* path, uint32_t mode, bool followLinks = true);

}  // namespace minizpp

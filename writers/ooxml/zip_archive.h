#pragma once

#include <cstdint>

#include "writers/ooxml/zip_io.h"

namespace minizpp {

// How CZipArchive::Open places the archive, as minizip counts it.
enum ZipAppendMode : uint32_t {
  kZipCreate = 0,        // a new archive
  kZipCreateAfter = 1,   // a new archive after what the channel holds
  kZipAddInZip = 2,      // entries added to the archive the channel holds
};

// A zip archive being written or read through an IZipIo it owns.
class CZipArchive {
 public:
  CZipArchive() = default;
  // Closes a still open archive without a comment and destroys the IO.
  ~CZipArchive();
  CZipArchive(const CZipArchive&) = delete;
  CZipArchive& operator=(const CZipArchive&) = delete;

  // Takes ownership of `io` and opens an archive for writing through it;
  // `name` is handed to the IO's Open. False when minizip refuses (the IO is
  // kept until CloseWithComment or destruction) or an archive is already
  // open (then `io` is destroyed at once).
  bool Open(IZipIo* io, const void* name, uint32_t append);
  // Takes ownership of `io` and opens the archive in it for reading; false
  // as for Open.
  bool OpenForRead(IZipIo* io, const void* name);
  // Finishes the archive (writing the central directory with `comment`, may
  // be null) and destroys the IO. False when nothing was open or minizip
  // reported a failure.
  bool CloseWithComment(const char* comment);

  // The minizip handle (zipFile or unzFile), null when no archive is open.
  void* Handle() const { return handle_; }
  // True for an archive opened for writing.
  bool IsWriting() const { return handle_ != nullptr && mode_ == 0; }
  // True for an archive opened for reading.
  bool IsReading() const { return handle_ != nullptr && mode_ == 1; }
  // True once a write to the IO has failed; the entry being written and
  // the archive then fail.
  bool WriteFailed() const;

 private:
  // Keeps `io` while nothing is open and returns the minizip file-function
  // table to open it with; null when refused (a refused io is destroyed).
  void* AdoptIo(IZipIo* io);
  void ReleaseIo();

  IZipIo* io_ = nullptr;
  void* handle_ = nullptr;
  uint8_t mode_ = 0;  // 0 writing, 1 reading
  void* callbacks_ = nullptr;  // the table minizip writes through, over io_
};

}  // namespace minizpp

#pragma once

// CHeldZipWriter: writes a whole archive whose entries are all in memory:
// folders (stored, empty) and held files deflated ahead at the archive's
// level (HeldFile::deflated, with the bytes' CRC-32). The bytes are those
// minizip writes when the same entries are added raw, in the same order:
// each local header with its sizes and check value in place, the deflated
// bytes, then the central directory and its end record, without Zip64
// fields. It skips what that costs through minizip (a check value over the
// deflated bytes, a copy of them byte by byte, a seek back per entry).
//
// An archive that would need Zip64 fields, or holds an entry of another
// kind, is refused whole by CanWrite: the caller adds it through minizip.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "writers/ooxml/zip_directory.h"
#include "writers/ooxml/zip_io.h"

namespace minizpp {

class CHeldZipWriter {
 public:
  // Whether every record is a folder or a held file deflated at `level`
  // (not 0), and the archive fits without Zip64 fields.
  static bool CanWrite(const std::vector<ZipEntryRecord>& records, int level);

  // Writes into `io`, open for writing, from its current position.
  CHeldZipWriter(IZipIo& io, int level);
  CHeldZipWriter(const CHeldZipWriter&) = delete;
  CHeldZipWriter& operator=(const CHeldZipWriter&) = delete;

  // Adds one record that CanWrite accepts; false, and the archive failed,
  // when a write failed now or before or the record is of another kind.
  bool Add(const ZipEntryRecord& record);
  // Writes the central directory and its end record; false when a write
  // failed now or before.
  bool Finish();

 private:
  // Writes `size` bytes on at the position; nothing once a write failed.
  void Put(const void* bytes, size_t size);

  IZipIo& io_;
  int level_;
  uint64_t position_ = 0;
  uint64_t entries_ = 0;
  bool failed_ = false;
  std::vector<uint8_t> central_;
};

}  // namespace minizpp

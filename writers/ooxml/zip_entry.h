#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "writers/ooxml/string_converter.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_extra_field.h"
#include "writers/ooxml/zip_io.h"

namespace minizpp {

// An entry's date as minizip takes it: broken-down local time, month 0 to 11,
// years since 1900. With a DOS date of 0 minizip derives the DOS date from it.
struct ZipDate {
  uint32_t second = 0;
  uint32_t minute = 0;
  uint32_t hour = 0;
  uint32_t day = 0;
  uint32_t month = 0;
  uint32_t year = 0;
};

// The local-time zip date of a time in seconds since 1970; all zero when the
// time cannot be converted.
ZipDate ZipDateFromTime(time_t seconds);

// Files larger than this need Zip64 fields.
inline constexpr uint64_t kZip64Threshold = 0xFFFFFFFFu;

// Starts an entry in an archive open for writing: deflate at `level` (-1 is
// zlib's default), stored when level is 0; `raw` takes already compressed
// data; the UTF-8 names flag sets general-purpose bit 11. Extra fields and
// comment may be null. False when minizip refuses or nothing is open.
bool NewEntry(CZipArchive& archive, const char* entryName, bool utf8Names, const ZipDate& date,
              uint32_t dosDate, bool zip64, bool raw, const CZipExtraField* localExtra,
              const CZipExtraField* centralExtra, const char* comment, int level);
// Copies the whole of `io`, from its start, into the open entry; false when
// the seek, a read or a write fails.
bool CopyData(CZipArchive& archive, IZipIo& io);
// Writes one buffer into the open entry; false when minizip refuses.
bool WriteData(CZipArchive& archive, const void* bytes, size_t length);
// Finishes the open entry; false when minizip refuses.
bool CloseEntry(CZipArchive& archive);
// Finishes an entry opened with `raw` (its data already compressed), whose
// uncompressed bytes are `size` long with the CRC-32 `crc`; false when
// minizip refuses.
bool CloseRawEntry(CZipArchive& archive, uint64_t size, uint32_t crc);
// NewEntry, CopyData and CloseEntry in turn; false at the first that fails.
bool AddEntryFromIo(CZipArchive& archive, IZipIo& io, const char* entryName, bool utf8Names,
                    const ZipDate& date, uint32_t dosDate, bool zip64, bool raw,
                    const CZipExtraField* localExtra, const CZipExtraField* centralExtra,
                    const char* comment, int level);

// Adds the regular file at `sourcePath` (UTF-8) as `entryName`, dated by its
// modification time and carrying the extended timestamp field after any
// caller extras; Zip64 when it is larger than 4 GiB - 1. False when the file
// cannot be examined, is not a regular file, or cannot be read or stored.
bool AddFile(CZipArchive& archive, const char* sourcePath, const char* entryName, bool utf8Names,
             bool raw, const CZipExtraField* localExtra, const CZipExtraField* centralExtra,
             const char* comment, int level);
// The same, naming the entry after the text behind the last "/" of the path;
// false when that text is empty.
bool AddFile(CZipArchive& archive, const char* path, bool utf8Names, bool raw,
             const CZipExtraField* localExtra, const CZipExtraField* centralExtra,
             const char* comment, int level);
// The same for a NUL-terminated wide path, converted with `converter`.
bool AddFile(CZipArchive& archive, const wchar_t* path, IStringConverter& converter,
             bool utf8Names, bool raw, const CZipExtraField* localExtra,
             const CZipExtraField* centralExtra, const char* comment, int level);

// Writes the entry called `entryName` (case-sensitive) of an archive open for
// reading into `io`, then closes io; false when it is absent (io untouched)
// or cannot be read, fails its check or cannot be written whole.
bool ExtractFile(CZipArchive& archive, IZipIo& io, const char* entryName);
// Writes the current entry into `io` (password may be null) and closes io;
// false as for ExtractFile.
bool ExtractCurrent(CZipArchive& archive, IZipIo& io, const char* password);

}  // namespace minizpp

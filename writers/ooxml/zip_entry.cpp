/*
 * Writes entries into an archive open for writing and reads them out of one open for reading. An
 * entry is added in three steps: NewEntry writes the header, CopyData or WriteData supplies the
 * bytes, and CloseEntry or CloseRawEntry ends it. AddEntryFromIo runs these steps for one IO, and
 * the AddFile overloads lead down to the one that opens a path for it. The writing steps also ask
 * the archive's WriteFailed, because minizip is told that failed writes succeeded. Extraction
 * works on the archive's current entry, which ExtractFile selects first.
 */
#include "writers/ooxml/zip_entry.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace minizpp {
namespace {

constexpr size_t kCopyBlock = 16384;     // bytes per write into an entry
constexpr size_t kExtractBlock = 8192;   // bytes per read out of an entry
constexpr uLong kUtf8NameFlag = 0x800;   // general-purpose bit 11

// The entry name of a path: the text behind its last "/".
const char* LastComponent(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

// Month and year stay as localtime_r counts them, from 0 and from 1900: a local date of 15 March
// 2024 gives month 2 and year 124, which minizip accepts. If the conversion fails, the date is
// returned as constructed.
ZipDate ZipDateFromTime(time_t seconds) {
  ZipDate date;
  struct tm local {};
  if (!localtime_r(&seconds, &local)) return date;
  date.second = static_cast<uint32_t>(local.tm_sec);
  date.minute = static_cast<uint32_t>(local.tm_min);
  date.hour = static_cast<uint32_t>(local.tm_hour);
  date.day = static_cast<uint32_t>(local.tm_mday);
  date.month = static_cast<uint32_t>(local.tm_mon);
  date.year = static_cast<uint32_t>(local.tm_year);
  return date;
}

bool NewEntry(CZipArchive& archive, const char* entryName, bool utf8Names, const ZipDate& date,
              uint32_t dosDate, bool zip64, bool raw, const CZipExtraField* localExtra,
              const CZipExtraField* centralExtra, const char* comment, int level) {
  if (!archive.IsWriting() || !entryName) return false;
  zip_fileinfo info{};
  info.tmz_date.tm_sec = date.second;
  info.tmz_date.tm_min = date.minute;
  info.tmz_date.tm_hour = date.hour;
  info.tmz_date.tm_mday = date.day;
  info.tmz_date.tm_mon = date.month;
  info.tmz_date.tm_year = date.year;
  // A non-zero dosDate takes precedence in minizip over the tmz_date fields set above.
  info.dosDate = dosDate;
  info.internal_fa = 0;
  info.external_fa = 0;
  const void* local = localExtra ? localExtra->Data() : nullptr;
  auto localSize = static_cast<uInt>(localExtra ? localExtra->Size() : 0);
  const void* central = centralExtra ? centralExtra->Data() : nullptr;
  auto centralSize = static_cast<uInt>(centralExtra ? centralExtra->Size() : 0);
  // Only level 0 stores; -1, zlib's default level, still selects deflate.
  int method = level == 0 ? 0 : Z_DEFLATED;
  // The negative window bits make zlib emit bare deflate data without its own header, as zip
  // entries need. The zip64 choice has to be made here, because the local header is written before
  // the entry's data.
  int rc = zipOpenNewFileInZip4_64(archive.Handle(), entryName, &info, local, localSize, central,
                                   centralSize, comment, method, level, raw ? 1 : 0, -MAX_WBITS,
                                   8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                   utf8Names ? kUtf8NameFlag : 0, zip64 ? 1 : 0);
  return rc == ZIP_OK && !archive.WriteFailed();
}

bool CopyData(CZipArchive& archive, IZipIo& io) {
  // Rewinds first, so the whole IO is copied wherever its position stood.
  if (!archive.IsWriting() || !io.Seek(0, 0)) return false;
  std::vector<uint8_t> block(kCopyBlock);
  for (;;) {
    size_t got = io.Read(block.data(), block.size());
    if (got == 0) break;
    if (zipWriteInFileInZip(archive.Handle(), block.data(), static_cast<unsigned>(got)) != ZIP_OK) {
      return false;
    }
  }
  // A read that stopped on an error would leave the entry cut short.
  return io.GetError() == 0 && !archive.WriteFailed();
}

// Splits the input because minizip takes an unsigned length: 40000 bytes go out as 16384, 16384
// and 7232. With a length of 0 `bytes` is not read, so it may be null.
bool WriteData(CZipArchive& archive, const void* bytes, size_t length) {
  if (!archive.IsWriting()) return false;
  const auto* p = static_cast<const uint8_t*>(bytes);
  while (length > 0) {
    auto part = static_cast<unsigned>(length > kCopyBlock ? kCopyBlock : length);
    if (zipWriteInFileInZip(archive.Handle(), p, part) != ZIP_OK) return false;
    p += part;
    length -= part;
  }
  return !archive.WriteFailed();
}

bool CloseEntry(CZipArchive& archive) {
  return archive.IsWriting() && zipCloseFileInZip(archive.Handle()) == ZIP_OK && !archive.WriteFailed();
}

// For an entry opened raw: minizip did not compress the data itself, so the caller must supply the
// uncompressed size and CRC-32.
bool CloseRawEntry(CZipArchive& archive, uint64_t size, uint32_t crc) {
  return archive.IsWriting() && zipCloseFileInZipRaw64(archive.Handle(), size, crc) == ZIP_OK &&
         !archive.WriteFailed();
}

// Neither closes nor destroys `io`; that stays with the caller.
bool AddEntryFromIo(CZipArchive& archive, IZipIo& io, const char* entryName, bool utf8Names,
                    const ZipDate& date, uint32_t dosDate, bool zip64, bool raw,
                    const CZipExtraField* localExtra, const CZipExtraField* centralExtra,
                    const char* comment, int level) {
  if (!NewEntry(archive, entryName, utf8Names, date, dosDate, zip64, raw, localExtra,
                centralExtra, comment, level)) {
    return false;
  }
  bool copied = CopyData(archive, io);
  // The entry is finished either way so that the archive stays consistent.
  bool closed = CloseEntry(archive);
  return copied && closed;
}

bool AddFile(CZipArchive& archive, const char* sourcePath, const char* entryName, bool utf8Names,
             bool raw, const CZipExtraField* localExtra, const CZipExtraField* centralExtra,
             const char* comment, int level) {
  if (!sourcePath || !entryName) return false;
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file is accepted, while folders and
  // devices are refused.
  if (stat(sourcePath, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  ZipDate date = ZipDateFromTime(st.st_mtim.tv_sec);
  CZipExtraField localTime =
      MakeLocalTimestampField(st.st_mtim.tv_sec, st.st_atim.tv_sec, st.st_ctim.tv_sec);
  CZipExtraField centralTime = MakeCentralTimestampField(st.st_mtim.tv_sec);
  CZipExtraField local = ConcatExtraFields({localExtra, &localTime});
  CZipExtraField central = ConcatExtraFields({centralExtra, &centralTime});
  CZipIo* io = OpenZipIo(sourcePath, kZipIoRead | kZipIoExisting);
  if (!io) return false;
  bool zip64 = static_cast<uint64_t>(st.st_size) > kZip64Threshold;
  // dosDate is 0 here so that `date` takes effect.
  bool ok = AddEntryFromIo(archive, *io, entryName, utf8Names, date, 0, zip64, raw, &local,
                           &central, comment, level);
  io->Destroy();
  return ok;
}

bool AddFile(CZipArchive& archive, const char* path, bool utf8Names, bool raw,
             const CZipExtraField* localExtra, const CZipExtraField* centralExtra,
             const char* comment, int level) {
  if (!path) return false;
  const char* name = LastComponent(path);
  // A path ending in "/" has no last part: "media/" is refused, while "media/a.png" is stored as
  // "a.png".
  if (*name == '\0') return false;
  return AddFile(archive, path, name, utf8Names, raw, localExtra, centralExtra, comment, level);
}

bool AddFile(CZipArchive& archive, const wchar_t* path, IStringConverter& converter,
             bool utf8Names, bool raw, const CZipExtraField* localExtra,
             const CZipExtraField* centralExtra, const char* comment, int level) {
  if (!path) return false;
  std::string narrow = converter.ToNarrow(path, std::wcslen(path));
  if (narrow.empty()) return false;
  return AddFile(archive, narrow.c_str(), utf8Names, raw, localExtra, centralExtra, comment, level);
}

bool ExtractFile(CZipArchive& archive, IZipIo& io, const char* entryName) {
  if (!archive.IsReading() || !entryName) return false;
  // The 1 asks for a case-sensitive match. A miss returns before `io` is touched.
  if (unzLocateFile(archive.Handle(), entryName, 1) != UNZ_OK) return false;
  return ExtractCurrent(archive, io, nullptr);
}

// Reads the entry minizip is positioned on, so a locate or a step through the archive must come
// first. Once reading has begun, `io` is closed here on success and failure alike; destroying it
// is left to the caller. After a false result `io` may hold part of the entry.
bool ExtractCurrent(CZipArchive& archive, IZipIo& io, const char* password) {
  if (!archive.IsReading()) return false;
  unzFile handle = archive.Handle();
  if (unzOpenCurrentFilePassword(handle, password) != UNZ_OK) return false;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    unzCloseCurrentFile(handle);
    return false;
  }
  std::vector<uint8_t> block(kExtractBlock);
  bool ok = true;
  for (;;) {
    int got = unzReadCurrentFile(handle, block.data(), static_cast<unsigned>(block.size()));
    if (got == 0) break;
    // A negative count is a minizip error. That and a short write both leave the loop rather than
    // the method, so the closes below still run.
    if (got < 0 || io.Write(block.data(), static_cast<size_t>(got)) != static_cast<size_t>(got)) {
      ok = false;
      break;
    }
  }
  if (!io.Close()) ok = false;
  // The CRC is checked here, once the whole entry has been read.
  if (unzCloseCurrentFile(handle) != UNZ_OK) ok = false;
  return ok;
}

}  // namespace minizpp

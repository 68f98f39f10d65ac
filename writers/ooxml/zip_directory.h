#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "writers/ooxml/directory.h"
#include "writers/ooxml/string_converter.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_entry.h"
#include "writers/ooxml/zip_extra_field.h"

namespace minizpp {

class CParallelDeflate;
class CDeflateAhead;

// A file of a folder walk held in memory instead of written into the
// folder: its bytes, and the time it was made, which the archive gives it
// as a file's modification time. It may come deflated already, at
// `deflatedLevel`, with the bytes' CRC-32, as the archive would deflate it
// (CParallelDeflate::DeflateAsArchived): an archive deflating at that level
// writes those bytes instead of deflating the file again.
struct HeldFile {
  static constexpr int kNotDeflated = -2;
  std::vector<uint8_t> bytes;
  int64_t time = 0;
  int deflatedLevel = kNotDeflated;
  std::vector<uint8_t> deflated;
  uint32_t crc = 0;
};
// Held files by their name in the archive ("word/media/image1.jpg"). A walk
// lists each with the files of the folder its name places it in; a folder
// not on disk is listed as if it were, made at its first file's time. A
// name ending in "/" ("xl/tables/") holds a folder, listed as a folder made
// at its time whether or not anything lies in it.
using HeldFiles = std::map<std::string, std::shared_ptr<HeldFile>>;

// One entry of a folder walk.
struct ZipEntryRecord {
  std::string sourcePath;  // UTF-8 path of a file; empty for a folder
  std::string entryName;   // UTF-8 name inside the archive; folders end in "/"
  ZipDate date;
  uint32_t dosDate = 0;
  bool zip64 = false;
  bool isDirectory = false;
  // The file's size when the folder was listed; 0 when not known.
  uint64_t listedSize = 0;
  // A held file, read instead of `sourcePath`; null for a file on disk.
  std::shared_ptr<HeldFile> held;
  std::unique_ptr<CZipExtraField> localExtra;
  std::unique_ptr<CZipExtraField> centralExtra;
};

// What a folder walk adds its entries with.
struct ZipWalkContext {
  CZipArchive* archive = nullptr;
  int level = -1;          // -1 zlib's default, 0 stored
  bool utf8Names = false;  // sets general-purpose bit 11 on every entry
  // When set, the walk's entries go through it (deflated on several
  // threads) instead of AddEntry, and are in the archive once it finishes.
  CParallelDeflate* deflate = nullptr;
  // Files the walk adds beside those on disk (null for none), and the
  // count of them it has listed so far.
  const HeldFiles* held = nullptr;
  size_t heldListed = 0;
  // When set, the walk's entries are only listed here, in the order they
  // would be added, and nothing is added to an archive.
  std::vector<ZipEntryRecord>* listed = nullptr;
};

// Raised when an entry of a folder walk cannot be added.
class add_zip_file_failed : public std::exception {
 public:
  // "add file to zip failed."
  const char* what() const noexcept override;
};

// Adds the folder tree below the NUL-terminated wide `folder` (converted with
// `converter`) to an archive open for writing: one stored, empty entry per
// sub-folder (name ending in "/") before its contents, one deflated entry per
// regular file, names relative to the folder, in name order per folder.
// Symbolic links and other special files are left out. True also for an
// empty path or a folder that cannot be listed; false when an entry could
// not be added (entries added before stay).
bool ZipDirectory(CZipArchive& archive, const wchar_t* folder, IStringConverter& converter,
                  int level);
// The same, with the UTF-8 names flag.
bool ZipDirectory(CZipArchive& archive, const wchar_t* folder, IStringConverter& converter,
                  bool utf8Names, int level);
// The same as the first, the files that `aheads` deflated while they were
// written taking the chunks deflated then (CParallelDeflate::UseDeflatedAhead),
// and the `held` files (may be null) added as if they were in the folder.
bool ZipDirectory(CZipArchive& archive, const wchar_t* folder, IStringConverter& converter, int level,
                  std::vector<std::shared_ptr<CDeflateAhead>> aheads, const HeldFiles* held = nullptr);
// The same for a UTF-8 folder path, without the UTF-8 names flag.
bool ZipDirectory(CZipArchive& archive, const char* folder, int level);

// What ZipHeldDirectory did.
enum class HeldZipResult {
  kWritten,     // the archive is written whole
  kFailed,      // the archive was begun and could not be written
  kNotAllHeld,  // nothing done: an entry is on disk or not deflated ahead
};
// The archive ZipDirectory would make of `folder` and the `held` files, as
// the same bytes, written straight to `io` (CHeldZipWriter) when every
// entry is a folder or a held file deflated at `level`: `io` is opened
// with `name` as an archive opens it to create, closed and destroyed. With
// kNotAllHeld `io` is left untouched, for an archive to take.
HeldZipResult ZipHeldDirectory(IZipIo* io, const void* name, const wchar_t* folder, IStringConverter& converter,
                               int level, const HeldFiles& held);

// Adds the entries below the UTF-8 folder `path`; entry names drop the first
// `rootLength` bytes of each full path (0: relative to this folder). Throws
// add_zip_file_failed when an entry cannot be added.
void ZipFolderTree(const std::string& path, size_t rootLength, IStringConverter* converter,
                   ZipWalkContext& context);
// Adds a package folder for readers that find its type at a fixed place:
// first the entry `firstName`, stored, without extra fields, holding the
// `size` bytes at `data`; then, with `topFolders`, each of those folders of
// `root` in turn (a stored "name/" entry, then its tree), else every entry
// of `root` in name order except `firstName`. Symbolic links and special
// files are left out. False when an entry cannot be added.
bool ZipPackageFolder(CZipArchive& archive, const std::string& root, const char* firstName,
                      const void* data, size_t size, const std::vector<std::string>& topFolders,
                      IStringConverter* converter, int level);
// Adds one walked entry: a folder stored and empty, a file deflated at the
// context's level. Throws add_zip_file_failed on failure.
void AddEntry(ZipWalkContext& context, const ZipEntryRecord& record);

// Writes every entry of an archive open for reading into `target`, in archive
// order; folder entries become folders, files are written through the
// target's OpenFile. With `dropFolders` every name is cut to its last part
// and folder entries are skipped. False at the first entry whose name is
// absolute or contains "..", that cannot be written whole, or fails its
// check; entries written before stay. True for an empty archive.
bool ExtractAll(CZipArchive& archive, IDirectory& target, const void* unused, bool dropFolders);

}  // namespace minizpp

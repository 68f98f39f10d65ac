#include "writers/ooxml/zip_directory.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <set>
#include <cwchar>
#include <vector>

#include "api/worker_threads.h"
#include "writers/ooxml/byte_vector_zip_io.h"
#include "writers/ooxml/held_zip_writer.h"
#include "writers/ooxml/parallel_deflate.h"

namespace minizpp {
namespace {

// What a folder listing tells about one entry.
struct ListedEntry {
  std::string name;
  bool isDirectory = false;
  ZipDate date;
  uint32_t dosDate = 0;
  int64_t modified = 0;
  int64_t accessed = 0;
  int64_t changed = 0;
  uint64_t size = 0;
  // A held file; null for an entry on disk.
  std::shared_ptr<HeldFile> held;
};

struct DirectoryCloser {
  void operator()(IDirectory* dir) const { dir->Destroy(); }
};

int64_t TimeOrZero(int64_t seconds) { return seconds < 0 ? 0 : seconds; }

// The folders and regular files of a folder, sorted by name so that the
// archive does not depend on the file system's listing order. Symbolic links
// and special files are left out: only what was written into the folder is
// zipped, and nothing outside it is reached.
std::vector<ListedEntry> ListFolder(IDirectory& dir) {
  std::vector<ListedEntry> entries;
  for (IDirectoryEntry* e = dir.First(); e; e = e->Next()) {
    if (e->IsDot() || e->IsDotDot()) continue;
    ListedEntry item;
    item.isDirectory = e->IsDirectory();
    if (!item.isDirectory && !e->IsRegularFile()) continue;
    e->GetName(item.name);
    e->GetFileTime(item.date, item.dosDate);
    item.modified = TimeOrZero(e->GetModifyTime(nullptr));
    item.accessed = TimeOrZero(e->GetAccessTime(nullptr));
    item.changed = TimeOrZero(e->GetChangeTime(nullptr));
    item.size = e->GetSize();
    entries.push_back(std::move(item));
  }
  return entries;
}

void SortByName(std::vector<ListedEntry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
}

// Whether two entries of a list sorted by name share their name.
bool HasNameTwice(const std::vector<ListedEntry>& entries) {
  return std::adjacent_find(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
           return a.name == b.name;
         }) != entries.end();
}

// A listed entry made at a held file's time.
ListedEntry HeldEntry(std::string name, bool isDirectory, const HeldFile& file) {
  ListedEntry item;
  item.name = std::move(name);
  item.isDirectory = isDirectory;
  const int64_t time = TimeOrZero(file.time);
  item.date = ZipDateFromTime(static_cast<time_t>(time));
  item.modified = time;
  item.accessed = time;
  item.changed = time;
  return item;
}

// Adds the held files whose archive names place them directly in the
// folder `relative` ("" for the top, else ending in "/"), each listed as a
// file made at its time, and the folders that hold held files below it but
// are not on disk, each listed as a folder made at the time of its first
// file; the count of files added is returned, with the held folder
// `relative` itself when it is one.
size_t AddHeldFiles(const HeldFiles& held, const std::string& relative, std::vector<ListedEntry>& entries) {
  std::set<std::string> onDisk;
  for (const ListedEntry& entry : entries) onDisk.insert(entry.name);
  size_t added = 0;
  for (auto it = held.lower_bound(relative); it != held.end(); ++it) {
    const std::string& name = it->first;
    if (name.compare(0, relative.size(), relative) != 0) break;
    if (!it->second) continue;
    std::string own = name.substr(relative.size());
    if (own.empty()) {
      // The held folder walked now, listed by the folder above.
      if (!relative.empty()) ++added;
      continue;
    }
    const size_t slash = own.find('/');
    if (slash == 0) continue;
    if (slash == std::string::npos) {
      ListedEntry item = HeldEntry(std::move(own), false, *it->second);
      item.size = it->second->bytes.size();
      item.held = it->second;
      entries.push_back(std::move(item));
      ++added;
    } else if (onDisk.insert(own.substr(0, slash)).second) {
      entries.push_back(HeldEntry(own.substr(0, slash), true, *it->second));
    }
  }
  return added;
}

// Whether held files lie below the folder `relative` (ending in "/").
bool HoldsBelow(const HeldFiles& held, const std::string& relative) {
  auto it = held.lower_bound(relative);
  return it != held.end() && it->first.compare(0, relative.size(), relative) == 0;
}

ZipEntryRecord MakeRecord(const ListedEntry& item) {
  ZipEntryRecord record;
  record.date = item.date;
  record.dosDate = item.dosDate;
  record.isDirectory = item.isDirectory;
  record.zip64 = !item.isDirectory && item.size > kZip64Threshold;
  record.listedSize = item.isDirectory ? 0 : item.size;
  record.held = item.held;
  record.localExtra = std::make_unique<CZipExtraField>(
      MakeLocalTimestampField(item.modified, item.accessed, item.changed));
  record.centralExtra =
      std::make_unique<CZipExtraField>(MakeCentralTimestampField(item.modified));
  return record;
}

bool ZipFolderChecked(CZipArchive& archive, const std::string& folder, IStringConverter* converter,
                      bool utf8Names, int level, std::vector<std::shared_ptr<CDeflateAhead>> aheads = {},
                      const HeldFiles* held = nullptr) {
  if (folder.empty()) return true;
  try {
    CParallelDeflate deflate(archive, level, utf8Names, WorkerThreadCount());
    if (!aheads.empty()) deflate.UseDeflatedAhead(std::move(aheads));
    ZipWalkContext context{&archive, level, utf8Names, &deflate, held};
    ZipFolderTree(folder, 0, converter, context);
    deflate.Finish();
    // A held file whose name no walk reaches (an empty folder name) was
    // never listed.
    if (held && context.heldListed != held->size()) return false;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

const char* add_zip_file_failed::what() const noexcept { return "add file to zip failed."; }

void AddEntry(ZipWalkContext& context, const ZipEntryRecord& record) {
  if (!context.archive) throw add_zip_file_failed();
  CZipArchive& archive = *context.archive;
  const CZipExtraField* local = record.localExtra.get();
  const CZipExtraField* central = record.centralExtra.get();
  if (record.isDirectory) {
    if (!NewEntry(archive, record.entryName.c_str(), context.utf8Names, record.date,
                  record.dosDate, false, true, local, central, nullptr, 0) ||
        !CloseEntry(archive)) {
      throw add_zip_file_failed();
    }
    return;
  }
  IZipIo* io = nullptr;
  if (record.held) {
    io = new CByteVectorZipIo(record.held->bytes);
    io->Open(nullptr, kZipIoRead);
  } else {
    io = OpenZipIo(record.sourcePath.c_str(), kZipIoRead | kZipIoExisting, false);
  }
  if (!io) throw add_zip_file_failed();
  bool ok = AddEntryFromIo(archive, *io, record.entryName.c_str(), context.utf8Names, record.date,
                           record.dosDate, record.zip64, false, local, central, nullptr,
                           context.level);
  io->Destroy();
  if (!ok) throw add_zip_file_failed();
}

namespace {

// Adds a walked entry through the context's deflate when it has one.
void Put(ZipWalkContext& context, ZipEntryRecord record) {
  if (context.listed) {
    context.listed->push_back(std::move(record));
  } else if (context.deflate) {
    context.deflate->Add(std::move(record));
  } else {
    AddEntry(context, record);
  }
}

// The walk of ZipFolderTree; `skip` names an entry of the top folder that is
// left out (empty: none).
void ZipFolderTreeSkipping(const std::string& path, size_t rootLength, IStringConverter* converter,
                           ZipWalkContext& context, const std::string& skip) {
  std::string folder = path;
  if (folder.empty() || folder.back() != '/') folder += '/';
  // The folder handed to ZipDirectory may itself be a link; nothing below it is followed.
  bool isRoot = rootLength == 0;
  if (isRoot) rootLength = folder.size();
  std::vector<ListedEntry> entries;
  {
    std::unique_ptr<IDirectory, DirectoryCloser> dir(OpenDirectoryObject(path.c_str(), isRoot));
    if (dir) {
      entries = ListFolder(*dir);
    } else if (isRoot || !context.held || !HoldsBelow(*context.held, folder.substr(rootLength))) {
      // A folder of held files only is not on disk.
      return;
    }
  }
  if (context.held) context.heldListed += AddHeldFiles(*context.held, folder.substr(rootLength), entries);
  SortByName(entries);
  // A held file of the same name as one on disk would leave one of them out.
  if (context.held && HasNameTwice(entries)) throw add_zip_file_failed();
  for (const ListedEntry& item : entries) {
    if (!skip.empty() && item.name == skip) continue;
    std::string full = folder + item.name;
    std::string relative = full.substr(rootLength);
    ZipEntryRecord record = MakeRecord(item);
    if (item.isDirectory) {
      record.entryName = relative + "/";
      Put(context, std::move(record));
      ZipFolderTreeSkipping(full, rootLength, converter, context, std::string());
    } else {
      record.sourcePath = full;
      record.entryName = relative;
      Put(context, std::move(record));
    }
  }
}

}  // namespace

void ZipFolderTree(const std::string& path, size_t rootLength, IStringConverter* converter,
                   ZipWalkContext& context) {
  ZipFolderTreeSkipping(path, rootLength, converter, context, std::string());
}

bool ZipPackageFolder(CZipArchive& archive, const std::string& root, const char* firstName,
                      const void* data, size_t size, const std::vector<std::string>& topFolders,
                      IStringConverter* converter, int level) {
  if (root.empty() || !firstName || !*firstName) return false;
  try {
    const ZipDate date = ZipDateFromTime(time(nullptr));
    if (!NewEntry(archive, firstName, false, date, 0, false, false, nullptr, nullptr, nullptr, 0) ||
        !WriteData(archive, data, size) || !CloseEntry(archive)) {
      return false;
    }
    CParallelDeflate deflate(archive, level, false, WorkerThreadCount());
    ZipWalkContext context{&archive, level, false, &deflate};
    if (topFolders.empty()) {
      ZipFolderTreeSkipping(root, 0, converter, context, firstName);
    } else {
      for (const std::string& folder : topFolders) {
        ZipEntryRecord record;
        record.entryName = folder + "/";
        record.isDirectory = true;
        record.date = date;
        Put(context, std::move(record));
        ZipFolderTree(root + "/" + folder, root.size() + 1, converter, context);
      }
    }
    deflate.Finish();
    return true;
  } catch (...) {
    return false;
  }
}

bool ZipDirectory(CZipArchive& archive, const wchar_t* folder, IStringConverter& converter,
                  int level) {
  return ZipDirectory(archive, folder, converter, false, level);
}

namespace {

// A folder named in wide characters, narrowed by `converter`, zipped.
bool ZipWideFolder(CZipArchive& archive, const wchar_t* folder, IStringConverter& converter, bool utf8Names,
                   int level, std::vector<std::shared_ptr<CDeflateAhead>> aheads, const HeldFiles* held) {
  if (!folder) return true;
  std::string narrow;
  try {
    narrow = converter.ToNarrow(folder, std::wcslen(folder));
  } catch (...) {
    return false;
  }
  return ZipFolderChecked(archive, narrow, &converter, utf8Names, level, std::move(aheads), held);
}

}  // namespace

bool ZipDirectory(CZipArchive& archive, const wchar_t* folder, IStringConverter& converter,
                  bool utf8Names, int level) {
  return ZipWideFolder(archive, folder, converter, utf8Names, level, {}, nullptr);
}

bool ZipDirectory(CZipArchive& archive, const wchar_t* folder, IStringConverter& converter, int level,
                  std::vector<std::shared_ptr<CDeflateAhead>> aheads, const HeldFiles* held) {
  return ZipWideFolder(archive, folder, converter, false, level, std::move(aheads), held);
}

bool ZipDirectory(CZipArchive& archive, const char* folder, int level) {
  if (!folder) return true;
  return ZipFolderChecked(archive, folder, nullptr, false, level);
}

HeldZipResult ZipHeldDirectory(IZipIo* io, const void* name, const wchar_t* folder, IStringConverter& converter,
                               int level, const HeldFiles& held) {
  if (!io || !folder) return HeldZipResult::kNotAllHeld;
  std::vector<ZipEntryRecord> records;
  try {
    const std::string narrow = converter.ToNarrow(folder, std::wcslen(folder));
    if (narrow.empty()) return HeldZipResult::kNotAllHeld;
    ZipWalkContext context{nullptr, level, false, nullptr, &held};
    context.listed = &records;
    ZipFolderTree(narrow, 0, &converter, context);
    // A held file no walk reaches fails the archive's way.
    if (context.heldListed != held.size()) return HeldZipResult::kNotAllHeld;
  } catch (...) {
    return HeldZipResult::kNotAllHeld;
  }
  if (!CHeldZipWriter::CanWrite(records, level)) return HeldZipResult::kNotAllHeld;
  std::unique_ptr<IZipIo, void (*)(IZipIo*)> owned(io, [](IZipIo* channel) { channel->Destroy(); });
  if (!io->Open(name, kZipIoRead | kZipIoWrite | kZipIoCreate)) return HeldZipResult::kFailed;
  bool written = false;
  try {
    // A failed write fails every later step, and Finish with them.
    CHeldZipWriter writer(*io, level);
    for (const ZipEntryRecord& record : records) writer.Add(record);
    written = writer.Finish();
  } catch (...) {
    written = false;
  }
  // The close finishes the channel: its failure loses the archive.
  const bool closed = io->Close();
  return written && closed ? HeldZipResult::kWritten : HeldZipResult::kFailed;
}

bool ExtractAll(CZipArchive& archive, IDirectory& target, const void* unused, bool dropFolders) {
  if (!archive.IsReading()) return false;
  unzFile handle = archive.Handle();
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(handle, &global) != UNZ_OK) return false;
  if (global.number_entry == 0) return true;
  if (unzGoToFirstFile(handle) != UNZ_OK) return false;
  for (ZPOS64_T index = 0;; ++index) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      return false;
    }
    std::vector<char> buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(handle, nullptr, buffer.data(), static_cast<uLong>(buffer.size()),
                                nullptr, 0, nullptr, 0) != UNZ_OK) {
      return false;
    }
    std::string name(buffer.data(), info.size_filename);
    bool skip = false;
    if (dropFolders) {
      size_t cut = name.find_last_of("/\\");
      if (cut != std::string::npos) name.erase(0, cut + 1);
      skip = name.empty();  // a folder entry leaves nothing to write
    }
    if (!skip) {
      if (!IsSafeEntryName(name)) return false;
      if (name.back() == '/') {
        if (!target.CreateSubdirectory(name.c_str())) return false;
      } else {
        IZipIo* io = target.OpenFile(name.c_str(), unused, kZipIoCreate);
        if (!io) return false;
        bool ok = ExtractCurrent(archive, *io, nullptr);
        io->Destroy();
        if (!ok) return false;
      }
    }
    if (index + 1 >= global.number_entry) return true;
    if (unzGoToNextFile(handle) != UNZ_OK) return false;
  }
}

}  // namespace minizpp

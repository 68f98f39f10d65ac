#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "writers/ooxml/string_converter.h"
#include "writers/ooxml/zip_entry.h"
#include "writers/ooxml/zip_io.h"

namespace minizpp {

class IDirectory;

// The current entry of a directory listing.
class IDirectoryEntry {
 public:
  virtual ~IDirectoryEntry() = default;
  // Steps to the next entry; this entry again, or null at the end.
  virtual IDirectoryEntry* Next() = 0;
  // True for a folder (not for a symbolic link to one).
  virtual bool IsDirectory() = 0;
  // True for a regular file (not for a symbolic link to one).
  virtual bool IsRegularFile() = 0;
  // True for the entry ".".
  virtual bool IsDot() = 0;
  // True for the entry "..".
  virtual bool IsDotDot() = 0;
  // Sets `date` to the local time of the modification time and `dosDate` to
  // 0; leaves both unchanged when the entry cannot be examined.
  virtual void GetFileTime(ZipDate& date, uint32_t& dosDate) = 0;
  // Size in bytes; 0 when the entry cannot be examined.
  virtual uint64_t GetSize() = 0;
  // The entry's name.
  virtual void GetName(std::string& name) = 0;
  // The entry's name, converted to wide text.
  virtual void GetNameW(std::wstring& name, IStringConverter& converter) = 0;
  // Opens the entry as a file without following a symbolic link; null for a
  // folder or when it cannot be opened.
  virtual IZipIo* OpenFile(uint32_t mode) = 0;
  // Lists the entry as a folder of its own without following a symbolic
  // link; null when it is no folder or cannot be opened.
  virtual IDirectory* OpenSubdirectory() = 0;
  // Modification, access and status-change times: seconds since 1970, with
  // `date` set to their local time; -1 (date unchanged) on failure.
  virtual int64_t GetModifyTime(ZipDate* date) = 0;
  virtual int64_t GetAccessTime(ZipDate* date) = 0;
  virtual int64_t GetChangeTime(ZipDate* date) = 0;
};

// A folder on disk, listed entry by entry and written into by relative name.
class IDirectory {
 public:
  virtual ~IDirectory() = default;
  // Deletes the object.
  virtual void Destroy() = 0;
  // Opens the folder at the UTF-8 path; false when it cannot be listed.
  virtual bool Open(const char* path) = 0;
  // Ends the listing; true.
  virtual bool Close() = 0;
  // The first entry, or null for an empty or unopened folder.
  virtual IDirectoryEntry* First() = 0;
  // Opens folder + "/" + name, a relative name whose parts are never ".."
  // and never symbolic links; with the create bit in `mode` missing folders
  // on the way are made. Null when refused or it cannot be opened.
  virtual IZipIo* OpenFile(const char* name, uint32_t mode) = 0;
  // The same; the middle argument is not used.
  virtual IZipIo* OpenFile(const char* name, const void* unused, uint32_t mode) = 0;
  // Makes folder + "/" + name and the folders on the way, under the same
  // rules as OpenFile; true when it exists afterwards.
  virtual bool CreateSubdirectory(const char* name) = 0;
};

// IDirectory and IDirectoryEntry over the C library's directory functions.
// Every access below the opened folder goes through its descriptor, so no
// symbolic link inside the folder is ever followed.
class CDirectory final : public IDirectory, public IDirectoryEntry {
 public:
  CDirectory() = default;
  // Closes the directory stream.
  ~CDirectory() override;
  CDirectory(const CDirectory&) = delete;
  CDirectory& operator=(const CDirectory&) = delete;

  void Destroy() override;
  bool Open(const char* path) override;
  bool Close() override;
  IDirectoryEntry* First() override;
  IZipIo* OpenFile(const char* name, uint32_t mode) override;
  IZipIo* OpenFile(const char* name, const void* unused, uint32_t mode) override;
  bool CreateSubdirectory(const char* name) override;

  IDirectoryEntry* Next() override;
  bool IsDirectory() override;
  bool IsRegularFile() override;
  bool IsDot() override;
  bool IsDotDot() override;
  void GetFileTime(ZipDate& date, uint32_t& dosDate) override;
  uint64_t GetSize() override;
  void GetName(std::string& name) override;
  void GetNameW(std::wstring& name, IStringConverter& converter) override;
  IZipIo* OpenFile(uint32_t mode) override;
  IDirectory* OpenSubdirectory() override;
  int64_t GetModifyTime(ZipDate* date) override;
  int64_t GetAccessTime(ZipDate* date) override;
  int64_t GetChangeTime(ZipDate* date) override;

  // Opens folder + "/" + name under the rules of OpenFile with open(2)
  // `flags` (O_NOFOLLOW and O_CLOEXEC added; with O_CREAT missing folders
  // on the way are made) and `mode` for a new file. The descriptor, which
  // the caller closes, or -1 when refused or it cannot be opened.
  int OpenDescriptor(const char* name, int flags, int mode);
  // Opens like Open, but fails when the path's last part is a symbolic link.
  bool OpenNoFollow(const char* path);
  // The folder's UTF-8 path, without a trailing "/".
  const std::string& Path() const { return path_; }

 private:
  bool OpenPath(const char* path, bool followLinks);
  bool Adopt(int fd, std::string path);
  // The current entry's status, asked of the system once per entry.
  bool StatCurrent(struct stat& st);
  // A new current entry (or none): its status is not known yet.
  void SetCurrent(struct dirent* entry);
  // Descriptor of the folder that holds `name`'s last part, opened without
  // following links and made on the way when `create` is set; -1 on failure.
  int OpenParent(const std::string& name, bool create, std::string& last);

  std::string path_;
  DIR* stream_ = nullptr;
  struct dirent* current_ = nullptr;
  // The current entry's status once asked: 1 known, -1 failed, 0 not asked.
  struct stat currentStat_ {};
  int currentStatState_ = 0;
};

// True for a relative entry name that stays inside its folder: not empty, no
// leading "/" or "\", and no ".." between separators ("/" or "\").
bool IsSafeEntryName(const std::string& name);

// A new, unopened directory object; null when it cannot be allocated.
IDirectory* CreateDirectoryObject();
// A new directory object opened on the UTF-8 path; null when allocation or
// the open fails. With followLinks false a symbolic link as the path's last
// part fails.
IDirectory* OpenDirectoryObject(const char* path, bool followLinks = true);

}  // namespace minizpp

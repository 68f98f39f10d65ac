#pragma once

// CCompoundStorage: one open compound file for the Office 97 writers, over
// the project's compound-file kit. Made through CreateCompoundStorage, held
// by shared references. A storage that could not be opened still exists
// and answers IsOpen false, empty handles, false and 0.
// Slots, in table order: 0 GetKind, 1 IsOpen, 2 Destroy, 3 OpenStorage,
// 4 OpenStream, 5 ListEntries, 6 CreateStream, 7 DeleteEntry,
// 8 DeleteAllStreams, 9 destructor, 10 deleting destructor.
//
// Paths are UTF-8, absolute from the root with "/" between components;
// a component may begin with a control character ("\x05SummaryInformation").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/binary_stream.h"

namespace cfb {
class CompoundFile;
}

namespace office97 {

class CCompoundEntry;

// Open-mode bits of a standard file stream that the storage reads.
inline constexpr int32_t kStorageModeWrite = 0x10;
inline constexpr int32_t kStorageModeTruncate = 0x20;

class CCompoundStorage : public std::enable_shared_from_this<CCompoundStorage> {
 public:
  // Opens the file at a UTF-8 path with write access when `mode` has bit
  // 0x10; with `create` a new, empty compound file replaces whatever is at
  // the path.
  CCompoundStorage(const std::string& path, int32_t mode, bool create);
  // The same for a wide path, converted to UTF-8 first.
  CCompoundStorage(const std::wstring& path, int32_t mode, bool create);
  // Copies `source` from its start, in 4096-byte chunks, into a new private
  // temporary file written through its descriptor, opens that read-only and
  // removes it at once (the storage holds the file's content).
  explicit CCompoundStorage(IBinaryStream* source);

  // Slot 0.
  virtual uint32_t GetKind() { return 0; }
  // Slot 1. Whether the file is open.
  virtual bool IsOpen();
  // Slot 2. Deletes the storage (through its deleting destructor).
  virtual void Destroy() { delete this; }
  // Slot 3. A handle on the folder at `path`; empty when the storage is not
  // open or the path names no folder.
  virtual std::shared_ptr<CCompoundEntry> OpenStorage(const std::string& path);
  // Slot 4. The stream at `path`, from position 0; empty when the storage
  // is not open or the path names no stream.
  virtual std::shared_ptr<IBinaryStream> OpenStream(const std::string& path);
  // Slot 5. Appends a handle per child of the folder at `path`, each named
  // by the child's bare name, and returns the list's new length; 0, with
  // the list untouched, when the path names no folder.
  virtual uint32_t ListEntries(const std::string& path, std::vector<std::shared_ptr<CCompoundEntry>>* entries);
  // Slot 6. Creates the stream `folder` + "/" + `name` (empty, replacing a
  // stream of that path; missing folders are made); empty when the storage
  // is not open or writable, or the path names a folder.
  virtual std::shared_ptr<IBinaryStream> CreateStream(const std::string& folder, const std::string& name);
  // Slot 7. Deletes the folder that `entry` names, with everything in it,
  // and writes the file; false for a stream handle, without write access,
  // or when the file cannot be written.
  virtual bool DeleteEntry(const std::shared_ptr<CCompoundEntry>& entry);
  // Slot 8. Deletes every stream below the root; folders stay. False when
  // a stream could not be deleted.
  virtual bool DeleteAllStreams();
  // Slots 9, 10.
  virtual ~CCompoundStorage();

 private:
  void OpenPath(const std::string& path, int32_t mode, bool create);

  std::shared_ptr<cfb::CompoundFile> file_;
};

}  // namespace office97

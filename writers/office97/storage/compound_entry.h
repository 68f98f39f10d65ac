#pragma once

// CCompoundEntry: a handle that names an entry (storage or stream) of a
// compound storage by its path. It holds only a weak reference to the
// storage's file, so it never keeps the file open; once the file is gone
// it answers false to IsStorage and IsStream.
// Slots, in table order: 0 GetKind, 1 IsValid, 2 Destroy, 3 IsStorage,
// 4 IsStream, 5 GetPath, 6 GetParentPath, 7 GetName, 8 destructor,
// 9 deleting destructor.

#include <cstdint>
#include <memory>
#include <string>

namespace cfb {
class CompoundFile;
}

namespace office97 {

class CCompoundEntry : public std::enable_shared_from_this<CCompoundEntry> {
 public:
  CCompoundEntry(std::string path, std::weak_ptr<cfb::CompoundFile> file);

  // Slot 0.
  virtual uint32_t GetKind() { return 0; }
  // Slot 1. Whether the handle has a path.
  virtual bool IsValid();
  // Slot 2. Deletes the handle (through its deleting destructor).
  virtual void Destroy() { delete this; }
  // Slot 3. Whether the storage still exists and the path names a folder.
  virtual bool IsStorage();
  // Slot 4. Whether the storage still exists and the path names a stream.
  virtual bool IsStream();
  // Slot 5. A copy of the path (empty when there is none).
  virtual std::string GetPath();
  // Slot 6. The path's text before its last "/".
  virtual std::string GetParentPath();
  // Slot 7. The path's text after its last "/".
  virtual std::string GetName();
  // Slots 8, 9.
  virtual ~CCompoundEntry() = default;

 private:
  std::shared_ptr<const std::string> path_;
  std::weak_ptr<cfb::CompoundFile> file_;
};

}  // namespace office97

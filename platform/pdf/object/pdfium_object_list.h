#pragma once

// CPdfiumObjectList: a document's indirect objects by number. Objects are
// loaded on first use through a loader that the parser installs; the list
// owns every object it holds.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/pdf/object/pdfium_object.h"

// What the list asks the parser for.
class IPdfiumObjectLoader {
 public:
  virtual ~IPdfiumObjectLoader() = default;
  // Parses indirect object `objNum` from the file; null when it is absent
  // or cannot be parsed.
  virtual std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) = 0;
  // The kind (1 to 9) of object `objNum` from a parse that builds no
  // object; 0 when unknown.
  virtual uint32_t GetIndirectObjectKind(uint32_t objNum) = 0;
};

class CPdfiumObjectList {
 public:
  CPdfiumObjectList();
  virtual ~CPdfiumObjectList();
  CPdfiumObjectList(const CPdfiumObjectList&) = delete;
  CPdfiumObjectList& operator=(const CPdfiumObjectList&) = delete;

  // The loader for objects not yet in memory (not owned; null for none).
  void SetLoader(IPdfiumObjectLoader* loader) { loader_ = loader; }
  IPdfiumObjectLoader* GetLoader() const { return loader_; }

  // The object in memory under `objNum`; null when not loaded.
  CPdfiumObject* GetIndirectObject(uint32_t objNum) const;
  // The object under `objNum`, loaded through the loader on first use; null
  // when there is none, when it cannot be loaded, or while it is being
  // loaded (a reference back to itself).
  CPdfiumObject* GetOrParseIndirectObject(uint32_t objNum);
  // The kind (1 to 9) of object `objNum`, without loading it; 0 when
  // unknown.
  uint32_t GetIndirectType(uint32_t objNum);

  // Makes `object` indirect. An object that already has a number keeps it
  // and that number is returned (nothing else changes); otherwise it gets
  // GetLastObjNum() + 1, the list takes it over, its modified flag becomes
  // 1, and the new number is returned. 0 (and the caller keeps the object)
  // when it is a container's child or no number is left.
  uint32_t AddIndirectObject(CPdfiumObject* object);
  template <typename T>
  uint32_t AddIndirectObject(std::unique_ptr<T>&& object) {
    if (!object || !object->IsDirect()) return 0;
    uint32_t number = AddIndirectObject(static_cast<CPdfiumObject*>(object.get()));
    if (number) object.release();
    return number;
  }
  // Makes a new object and adds it; null when no number is left.
  template <typename T, typename... Args>
  T* NewIndirect(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    return AddIndirectObject(std::move(object)) ? raw : nullptr;
  }

  // Puts the free-standing direct `object` under `objNum` (1 to below
  // pdfium_limits::kMaxObjectNumber), destroying an object already there.
  // Its modified flag becomes 0 and the last number is raised to `objNum`
  // when below it. False (and the caller keeps the object) for a bad
  // number or an object that is not free-standing.
  bool InsertIndirectObject(uint32_t objNum, CPdfiumObject* object);
  template <typename T>
  bool InsertIndirectObject(uint32_t objNum, std::unique_ptr<T>&& object) {
    if (!object || !object->IsDirect()) return false;
    if (!InsertIndirectObject(objNum, static_cast<CPdfiumObject*>(object.get()))) return false;
    object.release();
    return true;
  }

  // Drops an object that was loaded from the file and is not modified, so
  // that it is read again when next needed; pointers to it become invalid.
  // False (nothing happens) for objects made in memory, modified objects
  // and numbers not loaded.
  bool ReleaseIndirectObject(uint32_t objNum);
  // Destroys the object under `objNum`, whatever its origin, and forgets
  // the number; pointers to it become invalid. False for a number not in
  // memory.
  bool DeleteIndirectObject(uint32_t objNum);
  // Takes the object under `objNum` out of the list without destroying it:
  // it becomes free-standing (number 0) and the list forgets the number.
  // Null for a number not in memory or being loaded.
  std::unique_ptr<CPdfiumObject> TakeIndirectObject(uint32_t objNum);

  // While set, the number of every object loaded from the file is added
  // to `record` (not owned; null stops the recording), so that a reader
  // can let go of what one pass over the document read.
  void SetLoadRecord(std::vector<uint32_t>* record) { loadRecord_ = record; }
  std::vector<uint32_t>* GetLoadRecord() const { return loadRecord_; }

  // The highest object number in use (or announced by the parser).
  uint32_t GetLastObjNum() const { return lastObjNum_; }
  // Raises (or lowers) the last number; the parser sets it from the
  // cross-reference size.
  void SetLastObjNum(uint32_t objNum) { lastObjNum_ = objNum; }

  // Number of objects in memory, and a walk over them in number order.
  size_t GetLoadedCount() const { return objects_.size(); }
  template <typename F>
  void ForEachLoaded(F&& visit) const {
    for (const auto& [number, entry] : objects_) visit(number, entry.object.get());
  }

 private:
  struct Entry {
    std::unique_ptr<CPdfiumObject> object;
    bool fromFile = false;
  };

  IPdfiumObjectLoader* loader_ = nullptr;
  std::map<uint32_t, Entry> objects_;
  std::set<uint32_t> loading_;
  std::vector<uint32_t>* loadRecord_ = nullptr;
  uint32_t lastObjNum_ = 0;
};

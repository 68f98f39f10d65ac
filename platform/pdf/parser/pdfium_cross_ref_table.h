#pragma once

// CPdfiumCrossRefTable: what the cross-reference sections of a file say
// about each object number: free, stored in the file at an offset, stored
// in an object stream, or itself an object stream. Numbers from 0 up are
// kept in an array while it stays at least half full; numbers beyond it
// sit in a map, so a hostile object number costs one entry.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// Entry types, with the platform's numbers.
enum class PdfiumXRefType : uint8_t {
  kFree = 0,
  kFile = 1,          // uncompressed, at a file offset
  kCompressed = 2,    // inside an object stream
  kObjectStream = 255,  // uncompressed, and holding compressed objects
};

struct PdfiumXRefEntry {
  // File offset (kFile, kObjectStream) or the number of the object stream
  // holding the object (kCompressed).
  int64_t pos = 0;
  // Index of a compressed object inside its object stream.
  uint32_t index = 0;
  uint16_t gen = 0;
  PdfiumXRefType type = PdfiumXRefType::kFree;

  bool IsInUse() const { return type != PdfiumXRefType::kFree; }
  // True for an object stored at a file offset (kFile or kObjectStream).
  bool IsInFile() const { return type == PdfiumXRefType::kFile || type == PdfiumXRefType::kObjectStream; }
};

class CPdfiumCrossRefTable {
 public:
  // The number of entries the table stands for: one more than the highest
  // object number set, or what Resize made it.
  uint32_t GetSize() const { return size_; }
  // Grows the table (new numbers are free) or shrinks it (entries at and
  // above `size` are dropped).
  void Resize(uint32_t size);
  void Clear();

  // The entry of `objNum`; a free entry when none was set.
  PdfiumXRefEntry Get(uint32_t objNum) const;
  PdfiumXRefType GetType(uint32_t objNum) const { return Get(objNum).type; }
  // Sets an entry, growing the table to hold it.
  void Set(uint32_t objNum, const PdfiumXRefEntry& entry);
  // Makes room at once for `count` more entries numbered up to `highest`,
  // where the array would grow to take them one by one.
  void Reserve(uint32_t highest, size_t count);
  void SetFile(uint32_t objNum, int64_t offset, uint16_t gen);
  void SetCompressed(uint32_t objNum, uint32_t streamObjNum, uint32_t index);
  // Marks `objNum` free (its generation kept when it had one).
  void SetFree(uint32_t objNum);
  // Changes the type of an existing entry (kFile to kObjectStream and
  // back); nothing for a number without an entry.
  void SetType(uint32_t objNum, PdfiumXRefType type);

  // Number of entries that are in use.
  size_t GetInUseCount() const;
  // Calls visit(objNum, entry) for every entry set, in number order; the
  // visit may change entries' types but not add entries.
  template <typename F>
  void ForEach(F&& visit) const {
    for (size_t number = 0; number < dense_.size(); ++number) {
      if (present_[number]) visit(static_cast<uint32_t>(number), dense_[number]);
    }
    for (const auto& [number, entry] : sparse_) visit(number, entry);
  }
  // Offsets of every object stored in the file, ascending.
  std::vector<int64_t> GetFileOffsets() const;

 private:
  // The entry of `objNum` when set; null otherwise.
  const PdfiumXRefEntry* Find(uint32_t objNum) const;
  // Grows the array to `end` entries (more than it has), taking in the
  // map's numbers below it.
  void GrowDense(size_t end);
  // Numbers below dense_.size(), present_ telling which are set; the map
  // holds the set numbers at or above it.
  std::vector<PdfiumXRefEntry> dense_;
  std::vector<uint8_t> present_;
  std::map<uint32_t, PdfiumXRefEntry> sparse_;
  // Set numbers in both parts.
  size_t count_ = 0;
  uint32_t size_ = 0;
};

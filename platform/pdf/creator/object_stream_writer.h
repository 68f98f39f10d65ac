#pragma once

// CPdfiumObjectStreamWriter: gathers the syntax of non-stream objects for
// one object stream (Type ObjStm) and builds its data: the pairs "number
// offset", then the objects, offsets counted from First.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPdfiumObjectStreamWriter {
 public:
  // A stream of at most `capacity` objects.
  explicit CPdfiumObjectStreamWriter(size_t capacity) : capacity_(capacity) {}

  // Adds the syntax of object `objNum` and returns its index in the stream.
  uint32_t Add(uint32_t objNum, std::string_view syntax);

  size_t GetCount() const { return numbers_.size(); }
  bool IsEmpty() const { return numbers_.empty(); }
  bool IsFull() const { return numbers_.size() >= capacity_; }
  // The numbers of the objects added, by index.
  const std::vector<uint32_t>& GetObjNums() const { return numbers_; }

  // The stream's decoded data, and in *first the offset of the first object
  // (the value of First).
  std::vector<uint8_t> Build(size_t* first) const;
  // Forgets the objects added.
  void Clear();

 private:
  size_t capacity_;
  std::vector<uint32_t> numbers_;
  std::vector<size_t> offsets_;
  std::string objects_;
};

#pragma once

// CPdfiumCrossRefWriter: the cross-reference entries of the section a save
// writes, and their two forms: a classic table ("xref", subsections of
// 20-byte entries) and the rows of a cross-reference stream. Free entries
// are linked into the free list (entry 0 heads it) when the section is
// written.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CPdfiumCrossRefWriter {
 public:
  // Entry kinds, with the numbers of a cross-reference stream's first field.
  enum class Kind : uint8_t { kFree = 0, kFile = 1, kCompressed = 2 };
  struct Entry {
    Kind kind = Kind::kFree;
    // File offset (kFile) or the number of the object stream (kCompressed).
    int64_t position = 0;
    // Generation (kFile, kFree) or index inside the object stream.
    uint32_t generation = 0;
  };
  // Where the rows of a cross-reference stream go: the field widths, the
  // Index pairs (first number, count) and the rows themselves.
  struct StreamRows {
    int widths[3] = {1, 1, 1};
    std::vector<std::pair<uint32_t, uint32_t>> index;
    std::vector<uint8_t> rows;
  };

  // Records an object written at `offset` with generation `gen`.
  void AddFile(uint32_t objNum, int64_t offset, uint32_t gen);
  // Records an object stored as entry `index` of object stream `streamNum`.
  void AddCompressed(uint32_t objNum, uint32_t streamNum, uint32_t index);
  // Records a free number; `gen` is the generation a reuse would take.
  void AddFree(uint32_t objNum, uint32_t gen);

  bool Has(uint32_t objNum) const { return entries_.count(objNum) != 0; }
  bool IsEmpty() const { return entries_.empty(); }
  // One more than the highest number recorded (0 when none).
  uint32_t GetEndNumber() const { return entries_.empty() ? 0 : entries_.rbegin()->first + 1; }

  // Completes the section: with `complete`, every number from 0 to
  // size - 1 is listed (the ones not recorded as free), unless the numbers
  // not recorded outnumber the recorded ones; otherwise entry 0 is added as
  // the head of the free list and only recorded numbers are listed. Must be
  // called once, before the writers below.
  void Finish(uint32_t size, bool complete);

  // Appends the classic table: "xref", then one subsection per run of
  // consecutive numbers, each entry as ten offset digits, five generation
  // digits and n or f. False (nothing appended) when an offset or a
  // generation does not fit those digits, or for a compressed entry.
  bool AppendTable(std::string* out) const;
  // The rows of a cross-reference stream: first field 1 byte, the other two
  // as wide as their largest values need (at least 1 byte), big-endian.
  StreamRows BuildStreamRows() const;

 private:
  std::map<uint32_t, Entry> entries_;
};

#pragma once

// Shape property tables: the entry (opid and 32-bit op), the in-memory list
// of entries with their complex parts, the primary (0xF00B) and tertiary
// (0xF122) table records, and the operations that put a fresh property or
// array into a list. One class serves every property id: the 113 ids the
// table knows differ from the others only in how callers view the value.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "writers/office97/officeart/fopt_complex_part.h"
#include "writers/office97/officeart/record_framework.h"

namespace officeart {

inline constexpr uint16_t kRecTypeFopt = 0xF00B;
inline constexpr uint16_t kRecTypeSecondaryFopt = 0xF121;
inline constexpr uint16_t kRecTypeTertiaryFopt = 0xF122;

class CFoptProperty final {
 public:
  // (id & 0x3FFF) | (fBid & 1) << 14 | (fComplex & 1) << 15.
  static void SetId(uint16_t& opid, uint16_t id, uint32_t fBid, uint32_t fComplex);

  uint16_t GetId() const { return static_cast<uint16_t>(opid & 0x3FFF); }
  bool IsComplex() const { return (opid & 0x8000) != 0; }
  uint32_t GetValue() const { return value; }
  void SetValue(uint32_t newValue) { value = newValue; }
  // Colour values as their four bytes in file order (red, green, blue,
  // flags); 16.16 fixed-point values as fraction and integer halves.
  void SetColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t flags = 0);
  void SetFixed(uint16_t fraction, uint16_t integer);

  // The 6-byte entry: opid, then op.
  void Read(const Stream& stream);
  void Write(const Stream& stream) const;

  uint16_t opid = 0;
  uint32_t value = 0;
};

// Whether the id is one of the 113 the property table knows.
bool IsKnownFoptPropertyId(uint16_t id);
// A new property with opid = id & 0x3FFF and value 0.
std::shared_ptr<CFoptProperty> CreateFoptProperty(uint16_t id);
// One entry read into a new property stored in `property`.
void ReadFoptProperty(const Stream& stream, std::shared_ptr<CFoptProperty>& property);

// Entries in table order; complexParts[i] is entry i's complex part, empty
// for a simple entry. Both vectors have the same length.
struct CFoptPropertyList {
  std::vector<std::shared_ptr<CFoptProperty>> entries;
  std::vector<std::shared_ptr<CFoptComplexPart>> complexParts;
};

// A table's content: `count` entries, then the complex data of every entry
// with fComplex, in entry order. CFormatError when count entries cannot fit
// in the bytes left, for fComplex on an id without a complex kind, and for
// complex data that does not match its op.
void ReadFoptPropertyList(CFoptPropertyList& list, const Stream& stream, uint32_t count);
// Orders the list by id; of several entries with one id the last stays.
void SortFoptPropertyList(std::vector<std::shared_ptr<CFoptProperty>>& entries,
                          std::vector<std::shared_ptr<CFoptComplexPart>>& complexParts);
// Sorts the list, stores each complex part's size in its entry's op, writes
// the entries and then the complex data.
void WriteFoptPropertyList(CFoptPropertyList& list, const Stream& stream);
// The number of distinct ids: the entries WriteFoptPropertyList writes.
uint32_t CountDistinctFoptIds(const CFoptPropertyList& list);

// A property table record; recInstance is its number of entries.
struct CFoptRecord {
  OfficeArtRecordHeader header;
  CFoptPropertyList properties;
};

void ReadFopt(CFoptRecord& record, const Stream& stream);
void ReadTertiaryFopt(CFoptRecord& record, const Stream& stream);
void WriteFopt(CFoptRecord& record, const Stream& stream);
void WriteTertiaryFopt(CFoptRecord& record, const Stream& stream);
// Sets recInstance to CountDistinctFoptIds (recVer kept).
void SetFoptInstanceToCount(CFoptRecord& record);

// The index of the last entry with `id`, or -1.
int64_t FindFoptProperty(const CFoptPropertyList& list, uint16_t id);
// The value of the last entry with `id`; none without one.
std::optional<uint32_t> FindFoptValue(const CFoptPropertyList& list, uint16_t id);
// A fresh property (value 0) for `id`, put in the place of the last entry
// with that id (whose complex part stays) or appended with an empty complex
// part.
std::shared_ptr<CFoptProperty> EnsureFoptProperty(CFoptPropertyList& list, uint16_t id);
// A fresh, empty array for the array property `id`, put in the place of the
// complex part of the last entry with that id, or appended with a new entry
// of opid id | 0xC000.
template <typename ArrayPart>
std::shared_ptr<ArrayPart> EnsureFoptArrayProperty(CFoptPropertyList& list, uint16_t id) {
  auto array = std::make_shared<ArrayPart>();
  const int64_t index = FindFoptProperty(list, id);
  if (index >= 0) {
    list.complexParts[static_cast<size_t>(index)] = array;
  } else {
    auto entry = std::make_shared<CFoptProperty>();
    entry->opid = static_cast<uint16_t>((id & 0x3FFF) | 0xC000);
    list.entries.push_back(std::move(entry));
    list.complexParts.push_back(array);
  }
  return array;
}

}  // namespace officeart

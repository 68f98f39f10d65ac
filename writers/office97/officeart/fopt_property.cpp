/*
 * Turns shape property tables into a list of entries with parallel complex parts, and back into
 * bytes. Reading takes the entry count from the record header, then all the entries, then the
 * complex data in entry order. The find and ensure functions edit the list between a read and a
 * write. They let the last entry of an id count, the same one that sorting keeps. Writing sorts
 * the caller's list in place, so indexes found earlier no longer hold after it.
 */
#include "writers/office97/officeart/fopt_property.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace officeart {

namespace {

// The ids are not in rising order (0x03FF stands before 0x007F), so the lookup is a linear search;
// a binary search would miss some of them.
constexpr std::array<uint16_t, 113> kKnownIds = {
    0x003F, 0x03FF, 0x007F, 0x0080, 0x0088, 0x00BF, 0x00C0, 0x00C5, 0x00C6, 0x00FF, 0x0104, 0x0105,
    0x0106, 0x010F, 0x0110, 0x0112, 0x013F, 0x0142, 0x0143, 0x0144, 0x0145, 0x0146, 0x0147, 0x0148,
    0x0149, 0x014A, 0x014B, 0x014C, 0x014D, 0x014E, 0x0151, 0x0152, 0x0155, 0x0156, 0x0157, 0x017F,
    0x0181, 0x0182, 0x0184, 0x0186, 0x0187, 0x0197, 0x01BF, 0x01C5, 0x01C6, 0x01CB, 0x01CF, 0x01D1,
    0x01FF, 0x023F, 0x027F, 0x0301, 0x0303, 0x0304, 0x0305, 0x0306, 0x0307, 0x0309, 0x030A, 0x030B,
    0x030C, 0x033F, 0x0341, 0x0342, 0x0343, 0x0344, 0x0345, 0x037F, 0x0380, 0x0381, 0x0382, 0x0383,
    0x0384, 0x0385, 0x0386, 0x0387, 0x0388, 0x038D, 0x038E, 0x038F, 0x0390, 0x0391, 0x0392, 0x0397,
    0x039A, 0x03A0, 0x03A5, 0x03A9, 0x03AA, 0x03BF, 0x0504, 0x0508, 0x053F, 0x0545, 0x0546, 0x054F,
    0x057F, 0x0585, 0x0586, 0x058F, 0x05BF, 0x05C5, 0x05C6, 0x05CF, 0x05FF, 0x0605, 0x0606, 0x060F,
    0x063F, 0x0700, 0x073F, 0x07C2, 0x07C3};

}  // namespace

// Id bits above the low 14 are dropped, so they cannot spill into the flags. For example, id
// 0x0145 with both flags set gives 0xC145.
void CFoptProperty::SetId(uint16_t& opid, uint16_t id, uint32_t fBid, uint32_t fComplex) {
  opid = static_cast<uint16_t>((id & 0x3FFF) | ((fBid & 1) << 14) | ((fComplex & 1) << 15));
}

// Copying bytes rather than shifting keeps red first in the file, because Write copies the value
// out the same way.
void CFoptProperty::SetColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t flags) {
  const uint8_t bytes[4] = {red, green, blue, flags};
  std::memcpy(&value, bytes, 4);
}

// The integer half goes on top: SetFixed(0x8000, 1) gives 0x00018000, which is 1.5.
void CFoptProperty::SetFixed(uint16_t fraction, uint16_t integer) {
  value = fraction | (static_cast<uint32_t>(integer) << 16);
}

void CFoptProperty::Read(const Stream& stream) {
  if (!stream) return;
  stream->Read(&opid, 2);
  stream->Read(&value, 4);
}

// The six bytes are packed by hand because the class has padding between its 16-bit and 32-bit
// members.
void CFoptProperty::Write(const Stream& stream) const {
  if (!stream) return;
  uint8_t bytes[6];
  std::memcpy(bytes, &opid, 2);
  std::memcpy(bytes + 2, &value, 4);
  stream->Write(bytes, 6);
}

bool IsKnownFoptPropertyId(uint16_t id) {
  return std::find(kKnownIds.begin(), kKnownIds.end(), id) != kKnownIds.end();
}

std::shared_ptr<CFoptProperty> CreateFoptProperty(uint16_t id) {
  auto property = std::make_shared<CFoptProperty>();
  property->opid = static_cast<uint16_t>(id & 0x3FFF);
  return property;
}

void ReadFoptProperty(const Stream& stream, std::shared_ptr<CFoptProperty>& property) {
  if (!stream) return;
  const int64_t position = stream->Tell();
  uint16_t opid = 0;
  stream->Read(&opid, 2);
  // The peek at the opid is undone so that Read below takes the whole entry and the stream
  // advances by 6 bytes. Read also brings back the two flag bits that the mask drops.
  stream->Seek(position, kBinarySeekStart);
  property = CreateFoptProperty(static_cast<uint16_t>(opid & 0x3FFF));
  property->Read(stream);
}

void ReadFoptPropertyList(CFoptPropertyList& list, const Stream& stream, uint32_t count) {
  if (!stream) return;
  // Checked before the resize, so a count the stream cannot hold fails before it allocates. The
  // 64-bit product cannot overflow for a 32-bit count.
  ppt97::RequireBytes(*stream, 6 * static_cast<int64_t>(count));
  list.entries.resize(count);
  list.complexParts.resize(count);
  for (uint32_t i = 0; i < count; ++i) ReadFoptProperty(stream, list.entries[i]);
  // A second pass, as the complex data starts only after the last entry. Nothing marks where one
  // part ends, so each part has to leave the stream at the start of the next.
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const auto& entry = list.entries[i];
    if (!entry || !entry->IsComplex()) continue;
    const int64_t start = stream->Tell();
    // Tested here so that the error carries the stream position at which this entry's data would
    // begin.
    if (GetComplexKind(entry->GetId()) == 0) throw CFormatError(start);
    auto part = CreateFoptComplexPart(entry->GetId());
    part->ReadComplexData(stream, static_cast<int32_t>(entry->GetValue()));
    list.complexParts[i] = std::move(part);
  }
}

// Works in three steps: close the gaps, sort stably, drop repeated ids. Ids 5, 3, 5 become 3, 5, 5
// and then 3, 5, where the 5 left is the one that came last. Each move is made in both vectors, or
// parts would end up with the wrong entries.
void SortFoptPropertyList(std::vector<std::shared_ptr<CFoptProperty>>& entries,
                          std::vector<std::shared_ptr<CFoptComplexPart>>& complexParts) {
  // Each entry's part at its place; empty entries leave with their parts.
  complexParts.resize(entries.size());
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) continue;
    if (kept != i) {
      entries[kept] = std::move(entries[i]);
      complexParts[kept] = std::move(complexParts[i]);
    }
    ++kept;
  }
  entries.resize(kept);
  complexParts.resize(kept);
  // Strictly rising ids mean the list is sorted and also free of duplicates, so both remaining
  // steps can be skipped. Two equal neighbours make this false.
  bool rising = true;
  for (size_t i = 1; rising && i < kept; ++i) rising = entries[i - 1]->GetId() < entries[i]->GetId();
  if (rising) return;
  // By id, entries of one id in their order: a few entries moved one by
  // one, longer lists through an index order.
  constexpr size_t kMovedOneByOne = 64;
  if (kept <= kMovedOneByOne) {
    for (size_t i = 1; i < kept; ++i) {
      // The strict comparison stops at an equal id, which keeps entries of one id in their order.
      for (size_t k = i; k > 0 && entries[k - 1]->GetId() > entries[k]->GetId(); --k) {
        std::swap(entries[k - 1], entries[k]);
        std::swap(complexParts[k - 1], complexParts[k]);
      }
    }
  } else {
    // Sorting indexes gives one permutation for both vectors. The entries are moved only after the
    // sort, since the comparison still reads them.
    std::vector<size_t> order(kept);
    for (size_t i = 0; i < kept; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&entries](size_t a, size_t b) { return entries[a]->GetId() < entries[b]->GetId(); });
    std::vector<std::shared_ptr<CFoptProperty>> sorted(kept);
    std::vector<std::shared_ptr<CFoptComplexPart>> parts(kept);
    for (size_t k = 0; k < kept; ++k) {
      sorted[k] = std::move(entries[order[k]]);
      parts[k] = std::move(complexParts[order[k]]);
    }
    entries = std::move(sorted);
    complexParts = std::move(parts);
  }
  // Of several entries with one id the last stays.
  size_t out = 0;
  // Equal ids are neighbours by now, so an entry is dropped, along with its part, when the next
  // one has the same id.
  for (size_t i = 0; i < kept; ++i) {
    if (i + 1 < kept && entries[i + 1]->GetId() == entries[i]->GetId()) continue;
    if (out != i) {
      entries[out] = std::move(entries[i]);
      complexParts[out] = std::move(complexParts[i]);
    }
    ++out;
  }
  entries.resize(out);
  complexParts.resize(out);
}

// The sort also removes empty entries, so each one left can be dereferenced.
void WriteFoptPropertyList(CFoptPropertyList& list, const Stream& stream) {
  if (!stream) return;
  SortFoptPropertyList(list.entries, list.complexParts);
  std::vector<uint8_t> table(6 * list.entries.size());
  for (size_t i = 0; i < list.entries.size(); ++i) {
    CFoptProperty& entry = *list.entries[i];
    // The size must match what WriteComplexData writes below. A three-character Unicode string,
    // for example, stores 2 * 3 + 2 = 8.
    if (list.complexParts[i]) entry.value = static_cast<uint32_t>(list.complexParts[i]->GetComplexSize());
    std::memcpy(&table[6 * i], &entry.opid, 2);
    std::memcpy(&table[6 * i + 2], &entry.value, 4);
  }
  if (!table.empty()) stream->Write(table.data(), static_cast<int64_t>(table.size()));
  for (auto& part : list.complexParts)
    if (part) part->WriteComplexData(stream);
}

// Works on a copy of the ids, so the list keeps its order and its duplicates.
uint32_t CountDistinctFoptIds(const CFoptPropertyList& list) {
  std::vector<uint16_t> ids;
  ids.reserve(list.entries.size());
  for (const auto& entry : list.entries)
    if (entry) ids.push_back(entry->GetId());
  // std::unique removes only neighbouring repeats, hence the sort first.
  std::sort(ids.begin(), ids.end());
  return static_cast<uint32_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

namespace {
void ReadTable(CFoptRecord& record, const Stream& stream, uint16_t type) {
  ReadOfficeArtContainer(stream, record.header, type, [&] {
    ReadFoptPropertyList(record.properties, stream, ppt97::GetRecordInstance(record.header));
  }, false);
}
// Nothing here puts the list's count into the header. After a change to the list,
// SetFoptInstanceToCount has to run before the write, since ReadTable takes the number of entries
// from there.
void WriteTable(CFoptRecord& record, const Stream& stream, uint16_t type) {
  WriteOfficeArtContainer(stream, record.header, type,
                          [&] { WriteFoptPropertyList(record.properties, stream); });
}
}  // namespace

void ReadFopt(CFoptRecord& record, const Stream& stream) { ReadTable(record, stream, kRecTypeFopt); }
void ReadTertiaryFopt(CFoptRecord& record, const Stream& stream) {
  ReadTable(record, stream, kRecTypeTertiaryFopt);
}
void WriteFopt(CFoptRecord& record, const Stream& stream) { WriteTable(record, stream, kRecTypeFopt); }
void WriteTertiaryFopt(CFoptRecord& record, const Stream& stream) {
  WriteTable(record, stream, kRecTypeTertiaryFopt);
}

void SetFoptInstanceToCount(CFoptRecord& record) {
  ppt97::SetRecordInstance(record.header, CountDistinctFoptIds(record.properties));
}

// Searches from the back to find the entry that sorting would keep. The mask lets callers pass an
// opid with its flag bits still set.
int64_t FindFoptProperty(const CFoptPropertyList& list, uint16_t id) {
  for (size_t i = list.entries.size(); i-- > 0;)
    if (list.entries[i] && list.entries[i]->GetId() == (id & 0x3FFF)) return static_cast<int64_t>(i);
  return -1;
}

std::optional<uint32_t> FindFoptValue(const CFoptPropertyList& list, uint16_t id) {
  const int64_t index = FindFoptProperty(list, id);
  if (index < 0) return std::nullopt;
  return list.entries[static_cast<size_t>(index)]->GetValue();
}

// The list gets a new object, so a pointer obtained earlier for this id no longer reaches the
// list. The new opid has both flags clear even when a complex part stays at that index; a caller
// that needs them sets them itself.
std::shared_ptr<CFoptProperty> EnsureFoptProperty(CFoptPropertyList& list, uint16_t id) {
  auto property = CreateFoptProperty(id);
  const int64_t index = FindFoptProperty(list, id);
  if (index >= 0) {
    list.entries[static_cast<size_t>(index)] = property;
  } else {
    list.entries.push_back(property);
    list.complexParts.push_back(nullptr);
  }
  return property;
}

}  // namespace officeart

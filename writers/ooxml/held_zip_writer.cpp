#include "writers/ooxml/held_zip_writer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "writers/ooxml/zip_le_bytes.h"

namespace minizpp {
namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint16_t kVersionNeeded = 20;
constexpr uint16_t kVersionMadeBy = 0;
constexpr uint16_t kDeflated = 8;
constexpr size_t kLocalHeaderBytes = 30;
constexpr size_t kCentralHeaderBytes = 46;
constexpr size_t kEndBytes = 22;
// At most this many entries, and no offset or size at or past the 32-bit
// limit, fit without Zip64 fields.
constexpr uint64_t kMostEntries = 0xFFFE;
constexpr uint64_t kLimit = 0xFFFFFFFFu;

void PutBytes(std::vector<uint8_t>& out, const void* bytes, size_t size) {
  const auto* begin = static_cast<const uint8_t*>(bytes);
  out.insert(out.end(), begin, begin + size);
}

// The DOS date and time of an entry, as minizip derives them when none is
// given: date in the high half, time (in two-second steps) in the low.
uint32_t DosDateOf(const ZipEntryRecord& record) {
  if (record.dosDate != 0) return record.dosDate;
  const ZipDate& date = record.date;
  uint32_t year = date.year;
  if (year >= 1980) {
    year -= 1980;
  } else if (year >= 80) {
    year -= 80;
  }
  const uint32_t day = date.day + 32 * (date.month + 1) + 512 * year;
  const uint32_t time = date.second / 2 + 32 * date.minute + 2048 * date.hour;
  return (day << 16) | (time & 0xFFFF);
}

// The general-purpose flags minizip sets for a level.
uint16_t FlagsFor(int level) {
  if (level == 8 || level == 9) return 2;
  if (level == 2) return 4;
  if (level == 1) return 6;
  return 0;
}

size_t ExtraSize(const std::unique_ptr<CZipExtraField>& extra) { return extra ? extra->Size() : 0; }

// What an entry's local header and its central header both say, in the
// same order, from the general-purpose flags to the extra field's length.
struct EntryFields {
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t dosDate = 0;
  uint32_t crc = 0;
  uint64_t compressed = 0;
  uint64_t size = 0;
  uint32_t nameLength = 0;
};

void PutEntryFields(std::vector<uint8_t>& out, const EntryFields& fields, size_t extraLength) {
  PutLe16(out, fields.flags);
  PutLe16(out, fields.method);
  PutLe32(out, fields.dosDate);
  PutLe32(out, fields.crc);
  PutLe32(out, fields.compressed);
  PutLe32(out, fields.size);
  PutLe16(out, fields.nameLength);
  PutLe16(out, static_cast<uint32_t>(extraLength));
}

// The entry's name and an extra field, which end both headers.
void PutNameAndExtra(std::vector<uint8_t>& out, const std::string& name,
                     const std::unique_ptr<CZipExtraField>& extra) {
  PutBytes(out, name.data(), name.size());
  if (extra) PutBytes(out, extra->Data(), extra->Size());
}

}  // namespace

bool CHeldZipWriter::CanWrite(const std::vector<ZipEntryRecord>& records, int level) {
  if (level == 0 || records.size() > kMostEntries) return false;
  uint64_t total = 0;
  for (const ZipEntryRecord& record : records) {
    if (record.entryName.size() > 0xFFFF || ExtraSize(record.localExtra) > 0xFFFF ||
        ExtraSize(record.centralExtra) > 0xFFFF)
      return false;
    uint64_t data = 0;
    if (!record.isDirectory) {
      const HeldFile* held = record.held.get();
      if (!held || record.zip64 || held->deflatedLevel != level || held->bytes.size() >= kLimit ||
          held->deflated.empty())
        return false;
      data = held->deflated.size();
    }
    total += kLocalHeaderBytes + kCentralHeaderBytes + 2 * record.entryName.size() + ExtraSize(record.localExtra) +
             ExtraSize(record.centralExtra) + data;
    if (total >= kLimit) return false;
  }
  return true;
}

CHeldZipWriter::CHeldZipWriter(IZipIo& io, int level) : io_(io), level_(level) {
  // Offsets count from where the stream stands, as minizip's do.
  const int64_t at = io_.Tell();
  position_ = at > 0 ? static_cast<uint64_t>(at) : 0;
}

void CHeldZipWriter::Put(const void* bytes, size_t size) {
  if (failed_ || size == 0) return;
  if (io_.Write(bytes, size) != size) failed_ = true;
  position_ += size;
}

bool CHeldZipWriter::Add(const ZipEntryRecord& record) {
  if (failed_) return false;
  const bool folder = record.isDirectory;
  const HeldFile* held = folder ? nullptr : record.held.get();
  // A record CanWrite refuses fails the archive rather than leaving it out.
  if (!folder && !held) failed_ = true;
  if (failed_) return false;
  EntryFields fields;
  fields.flags = FlagsFor(folder ? 0 : level_);
  fields.method = folder ? 0 : kDeflated;
  fields.dosDate = DosDateOf(record);
  fields.crc = held ? held->crc : 0;
  fields.compressed = held ? held->deflated.size() : 0;
  fields.size = held ? held->bytes.size() : 0;
  fields.nameLength = static_cast<uint32_t>(record.entryName.size());
  const uint64_t offset = position_;

  std::vector<uint8_t> header;
  header.reserve(kLocalHeaderBytes + record.entryName.size() + ExtraSize(record.localExtra));
  PutLe32(header, kLocalHeaderSignature);
  PutLe16(header, kVersionNeeded);
  PutEntryFields(header, fields, ExtraSize(record.localExtra));
  PutNameAndExtra(header, record.entryName, record.localExtra);
  Put(header.data(), header.size());
  if (held) Put(held->deflated.data(), held->deflated.size());

  PutLe32(central_, kCentralHeaderSignature);
  PutLe16(central_, kVersionMadeBy);
  PutLe16(central_, kVersionNeeded);
  PutEntryFields(central_, fields, ExtraSize(record.centralExtra));
  PutLe16(central_, 0);  // comment
  PutLe16(central_, 0);  // disk
  PutLe16(central_, 0);  // internal attributes
  PutLe32(central_, 0);  // external attributes
  PutLe32(central_, offset);
  PutNameAndExtra(central_, record.entryName, record.centralExtra);
  ++entries_;
  return !failed_;
}

bool CHeldZipWriter::Finish() {
  if (failed_) return false;
  const uint64_t start = position_;
  const uint64_t size = central_.size();
  std::vector<uint8_t> end;
  end.reserve(kEndBytes);
  PutLe32(end, kEndSignature);
  PutLe16(end, 0);  // this disk
  PutLe16(end, 0);  // the central directory's disk
  PutLe16(end, static_cast<uint32_t>(entries_));
  PutLe16(end, static_cast<uint32_t>(entries_));
  PutLe32(end, size);
  PutLe32(end, start);
  PutLe16(end, 0);  // comment
  Put(central_.data(), central_.size());
  Put(end.data(), end.size());
  return !failed_;
}

}  // namespace minizpp

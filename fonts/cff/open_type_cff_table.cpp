#include "fonts/cff/open_type_cff_table.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fonts/cff/cff_log.h"
#include "fonts/cff/cff_numbers.h"
#include "fonts/cff/cff_paths.h"
#include "fonts/cff/limits.h"

namespace cff {
namespace {

constexpr size_t kOffsetTableSize = 12;
constexpr size_t kTableRecordSize = 16;

struct TableRecord {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// The record of `tag` among the table records of a directory held in
// `directory` (`available` bytes). `last` takes the last match instead of
// the first.
bool FindTable(const uint8_t* directory, size_t available, const char* tag, bool last, TableRecord* record) {
  if (!directory || available < kOffsetTableSize) return false;
  const uint32_t numTables = ReadBigEndian16(directory + 4);
  bool found = false;
  for (uint32_t i = 0; i < numTables; ++i) {
    const size_t at = kOffsetTableSize + kTableRecordSize * i;
    if (at + kTableRecordSize > available) break;
    if (std::memcmp(directory + at, tag, 4) != 0) continue;
    record->offset = ReadBigEndian32(directory + at + 8);
    record->length = ReadBigEndian32(directory + at + 12);
    found = true;
    if (!last) break;
  }
  return found;
}

bool InsideFile(const TableRecord& record, uint64_t fileSize) {
  return static_cast<uint64_t>(record.offset) + record.length <= fileSize;
}

// The first name of the Name INDEX of CFF data.
std::string NameOfCffData(const uint8_t* data, size_t size) {
  if (!data || size < 7) return std::string();
  const uint32_t count = ReadBigEndian16(data + 4);
  const int offSize = data[6];
  if (count == 0 || offSize < 1 || offSize > 4) return std::string();
  const uint64_t arrayEnd = 7 + static_cast<uint64_t>(count + 1) * offSize;
  if (7 + 2 * static_cast<uint64_t>(offSize) > size || arrayEnd > size) return std::string();
  const uint32_t first = ReadBigEndian(data + 7, offSize);
  const uint32_t second = ReadBigEndian(data + 7 + offSize, offSize);
  const uint64_t begin = arrayEnd - 1 + first;
  const uint64_t end = arrayEnd - 1 + second;
  if (first == 0 || second < first || end > size) return std::string();
  return std::string(reinterpret_cast<const char*>(data + begin), static_cast<size_t>(end - begin));
}

FILE* OpenForReading(const char* path, bool announce) {
  FILE* file = std::fopen(path, "rb");
  if (announce) {
    LogCffMessage(std::string("The file '") + path + (file ? "' was opened\n" : "' was not opened\n"));
  }
  return file;
}

uint64_t FileSize(FILE* file) {
  const long at = std::ftell(file);
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::fseek(file, at, SEEK_SET);
  return size > 0 ? static_cast<uint64_t>(size) : 0;
}

bool ReadAt(FILE* file, uint64_t offset, size_t n, std::vector<uint8_t>* out) {
  out->assign(n, 0);
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out->data(), 1, n, file) == n;
}

// The offset table and table records of the OpenType file, from its start.
bool ReadDirectory(FILE* file, uint64_t fileSize, std::vector<uint8_t>* directory) {
  if (!ReadAt(file, 0, kOffsetTableSize, directory)) return false;
  const uint32_t numTables = ReadBigEndian16(directory->data() + 4);
  const uint64_t size = kOffsetTableSize + kTableRecordSize * static_cast<uint64_t>(numTables);
  if (size > fileSize) return false;
  return ReadAt(file, 0, static_cast<size_t>(size), directory);
}

}  // namespace

void ExtractCffTable(CffMemorySource& source) {
  if (!source.fontData || source.collectionOffset >= source.fontSize) return;
  const uint8_t* file = source.fontData - source.collectionOffset;
  TableRecord record;
  if (!FindTable(source.fontData, source.fontSize - source.collectionOffset, "CFF ", false, &record)) return;
  if (!InsideFile(record, source.fontSize)) return;
  source.cffData = file + record.offset;
  source.cffLength = record.length;
}

std::pair<FILE*, uint32_t> ExtractCffTableFromFile(const char* path) {
  if (!path) return {nullptr, 0};
  FILE* file = OpenForReading(path, true);
  if (!file) return {nullptr, 0};
  const uint64_t fileSize = FileSize(file);
  std::vector<uint8_t> directory;
  TableRecord record;
  if (ReadDirectory(file, fileSize, &directory) &&
      FindTable(directory.data(), directory.size(), "CFF ", false, &record) && InsideFile(record, fileSize) &&
      std::fseek(file, static_cast<long>(record.offset), SEEK_SET) == 0) {
    return {file, record.length};
  }
  std::fclose(file);
  return {nullptr, 0};
}

std::string ExtractCffTableToFile(const char* path, const char* outputPath) {
  if (!path) return std::string();
  FILE* file = OpenForReading(path, true);
  if (!file) return std::string();
  const std::string output = outputPath ? std::string(outputPath) : ChangeExtension(path, "bin");
  const uint64_t fileSize = FileSize(file);
  std::vector<uint8_t> directory;
  TableRecord record;
  if (ReadDirectory(file, fileSize, &directory) &&
      FindTable(directory.data(), directory.size(), "CFF ", false, &record) && InsideFile(record, fileSize)) {
    if (FILE* out = std::fopen(output.c_str(), "wb")) {
      std::vector<uint8_t> piece;
      for (uint64_t done = 0; done < record.length;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(1000, record.length - done));
        if (!ReadAt(file, record.offset + done, n, &piece) || std::fwrite(piece.data(), 1, n, out) != n) break;
        done += n;
      }
      std::fclose(out);
    }
  }
  std::fclose(file);
  return output;
}

std::string ReadCffFontName(const CffMemorySource& source) {
  return NameOfCffData(source.cffData, source.cffLength);
}

std::string ReadCffFontNameFromStream(FILE* stream) {
  if (!stream) return std::string();
  const long at = std::ftell(stream);
  std::string name;
  const uint64_t fileSize = FileSize(stream);
  std::vector<uint8_t> directory;
  TableRecord record;
  if (ReadDirectory(stream, fileSize, &directory) &&
      FindTable(directory.data(), directory.size(), "CFF ", false, &record) && InsideFile(record, fileSize)) {
    // The Name INDEX and its first name lie near the table's start.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(record.length, 4 + 3 + 8 + 65536));
    std::vector<uint8_t> head;
    if (ReadAt(stream, record.offset, n, &head)) name = NameOfCffData(head.data(), head.size());
  }
  std::fseek(stream, at, SEEK_SET);
  return name;
}

std::string ReadCffFontNameFromPath(const char* path) {
  if (!path) return std::string();
  FILE* file = OpenForReading(path, true);
  if (!file) return std::string();
  std::string name = ReadCffFontNameFromStream(file);
  std::fclose(file);
  return name;
}

std::string ReadNameRecordString(const char* path) {
  if (!path) return std::string();
  FILE* file = OpenForReading(path, false);
  if (!file) return std::string();
  std::string text;
  const uint64_t fileSize = FileSize(file);
  std::vector<uint8_t> directory;
  TableRecord record;
  if (ReadDirectory(file, fileSize, &directory) && std::memcmp(directory.data(), "OTTO", 4) == 0 &&
      FindTable(directory.data(), directory.size(), "name", true, &record) && record.length != 0 &&
      InsideFile(record, fileSize)) {
    std::vector<uint8_t> table;
    if (record.length <= cff_limits::kMaxFontDataSize && ReadAt(file, record.offset, record.length, &table) &&
        table.size() >= 6) {
      const uint32_t count = ReadBigEndian16(table.data() + 2);
      const uint32_t stringOffset = ReadBigEndian16(table.data() + 4);
      const size_t fourth = 6 + 12 * 3;
      if (count >= 4 && fourth + 12 <= table.size()) {
        const uint32_t length = ReadBigEndian16(table.data() + fourth + 8);
        const uint64_t begin = static_cast<uint64_t>(stringOffset) + ReadBigEndian16(table.data() + fourth + 10);
        if (begin + length <= table.size()) text.assign(reinterpret_cast<const char*>(table.data() + begin), length);
      }
    }
  }
  std::fclose(file);
  return text;
}

}  // namespace cff

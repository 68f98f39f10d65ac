/*
 * Reads font files from disk, copies the CFF table of one font out of them and parses such bytes
 * into a CCffFont. The table lookup builds on the whole-file read, and its result is what the
 * tests hand to the parse, whole or altered. Failures come back as an empty vector or a null
 * pointer, so a test has to check the result before using it.
 */
#include "tests/fonts/cff/cff_fixture.h"

#include <fstream>
#include <iterator>

#include "fonts/cff/cff_file_reader.h"
#include "fonts/cff/cff_numbers.h"
#include "fonts/cff/open_type_cff_table.h"

namespace cfftest {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> CffTableOf(const std::string& path, uint32_t member) {
  const std::vector<uint8_t> file = FileBytes(path);
  if (file.size() < 16) return {};
  uint32_t offset = 0;
  if (file[0] == 't' && file[1] == 't' && file[2] == 'c' && file[3] == 'f') {
    // The member offsets start at byte 12, four bytes each: member 1 is read from bytes 16 to 19,
    // so the file must hold at least 20.
    if (12 + 4 * static_cast<size_t>(member) + 4 > file.size()) return {};
    offset = cff::ReadBigEndian32(file.data() + 12 + 4 * member);
    if (offset >= file.size()) return {};
  }
  cff::CffMemorySource source;
  source.collectionOffset = offset;
  source.fontData = file.data() + offset;
  source.fontSize = static_cast<uint32_t>(file.size());
  cff::ExtractCffTable(source);
  if (!source.cffData || source.cffLength == 0) return {};
  // The table is copied because the file's buffer ends with this function.
  return std::vector<uint8_t>(source.cffData, source.cffData + source.cffLength);
}

std::unique_ptr<cff::CCffFont> ParseCff(const std::vector<uint8_t>& bytes) {
  auto font = std::make_unique<cff::CCffFont>();
  cff::CffMemorySource source;
  source.cffData = bytes.data();
  source.cffLength = static_cast<uint32_t>(bytes.size());
  source.fontData = bytes.data();
  source.fontSize = static_cast<uint32_t>(bytes.size());
  cff::CCffFileReader reader(font.get(), source);
  // Callers pass temporaries, so the font must not depend on the bytes after the return.
  if (reader.ParseFromBuffer() != 0) return nullptr;
  return font;
}

}  // namespace cfftest

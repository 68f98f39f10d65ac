// Fuzzes the CFF reader: raw CFF data, or an OpenType font whose "CFF "
// table is taken first. Every font the reader accepts is subset (by CID
// when it is CID-keyed), serialized and read back; nothing may crash, hang
// or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS cff_reader_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fonts/cff/cff_file_reader.h"
#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_font_serializer.h"
#include "fonts/cff/cff_subset_writer.h"
#include "fonts/cff/open_type_cff_table.h"

namespace {

std::unique_ptr<cff::CCffFont> Read(const uint8_t* data, size_t size) {
  auto font = std::make_unique<cff::CCffFont>();
  cff::CffMemorySource source;
  source.fontData = data;
  source.fontSize = static_cast<uint32_t>(size);
  source.cffData = data;
  source.cffLength = static_cast<uint32_t>(size);
  cff::CCffFileReader reader(font.get(), source);
  return reader.ParseFromBuffer() == 0 ? std::move(font) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  const uint8_t* cffData = data;
  size_t cffSize = size;
  if (size >= 4 && std::memcmp(data, "OTTO", 4) == 0) {
    cff::CffMemorySource table;
    table.fontData = data;
    table.fontSize = static_cast<uint32_t>(size);
    cff::ExtractCffTable(table);
    if (!table.cffData) return 0;
    if (table.cffData < data || table.cffData + table.cffLength > data + size) __builtin_trap();
    cffData = table.cffData;
    cffSize = table.cffLength;
  }
  std::unique_ptr<cff::CCffFont> font = Read(cffData, cffSize);
  if (!font) return 0;
  cff::CCffSubsetWriter writer(font.get());
  std::vector<uint16_t> glyphs;
  for (size_t i = 0; i < 8 && i < size; ++i) glyphs.push_back(static_cast<uint16_t>(data[size - 1 - i] * 7u + i));
  const int written = font->IsCidKeyed() ? writer.WriteCidSubset(glyphs, "FUZZED+Font")
                                         : writer.WriteNameKeyedSubset(glyphs, "FUZZED+Font");
  if (written != 0 || !writer.GetResult()) return 0;
  cff::CCffFontSerializer serializer(writer.GetResult());
  if (serializer.Serialize() != 0) return 0;
  std::vector<uint8_t> bytes = serializer.TakeData();
  Read(bytes.data(), bytes.size());
  return 0;
}

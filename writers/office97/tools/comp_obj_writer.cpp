/*
 * Builds the CompObj stream in memory, field by field in stored order, with numbers written low
 * byte first whatever the byte order of the host.
 */
#include "writers/office97/tools/comp_obj_writer.h"

namespace office97_tools {

namespace {

void Put(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
  // The length counts the terminator: "abc" gives 4 and four bytes, and an empty text gives 1 and
  // a single zero byte.
  Put(out, static_cast<uint32_t>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

}  // namespace

std::vector<uint8_t> CompObjStream(const std::array<uint8_t, 16>& classId, const std::string& userType,
                                   const std::string& clipboardFormat, const std::string& programId) {
  std::vector<uint8_t> out;
  Put(out, 0xFFFE0001);
  Put(out, 0x00000A03);
  Put(out, 0xFFFFFFFF);
  out.insert(out.end(), classId.begin(), classId.end());
  PutString(out, userType);
  PutString(out, clipboardFormat);
  PutString(out, programId);
  Put(out, 0x71B239F4);
  for (int i = 0; i < 3; ++i) Put(out, 0);
  return out;
}

}  // namespace office97_tools

#pragma once

// Reads the central directory of a zip archive in memory, so that tests can
// check the bytes the zip layer wrote (methods, flags, extra fields).

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::testing {

struct ZipEntryInfo {
  std::string name;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t dosTime = 0;  // time in the low 16 bits, date in the high 16 bits
  uint64_t compressedSize = 0;
  uint64_t size = 0;
  uint32_t externalAttributes = 0;
  std::vector<uint8_t> centralExtra;
  std::vector<uint8_t> localExtra;
};

// The entries in central-directory order; empty when no directory is found.
std::vector<ZipEntryInfo> ListZip(const std::vector<uint8_t>& bytes);

// The data of the extra-field record `id` inside an extra field, or empty.
std::vector<uint8_t> FindExtraRecord(const std::vector<uint8_t>& extra, uint16_t id);

// Little-endian 32-bit value at `offset` of `bytes`.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace vantrel::testing

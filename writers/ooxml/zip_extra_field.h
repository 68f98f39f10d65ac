#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace minizpp {

// One block of zip extra-field bytes (header id, data size, data).
class CZipExtraField {
 public:
  CZipExtraField() = default;
  explicit CZipExtraField(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Byte count of the block.
  size_t Size() const { return bytes_.size(); }
  // The bytes; null for an empty block.
  const uint8_t* Data() const { return bytes_.empty() ? nullptr : bytes_.data(); }

 private:
  std::vector<uint8_t> bytes_;
};

// The Info-ZIP extended timestamp field ("UT", 0x5455) of a local header:
// flags 7 and the modification, access and status-change times (low 32 bits
// of the seconds since 1970).
CZipExtraField MakeLocalTimestampField(int64_t modified, int64_t accessed, int64_t changed);
// The central-directory form of the same field: flags 7, modification time only.
CZipExtraField MakeCentralTimestampField(int64_t modified);
// The fields joined in list order; null entries are skipped.
CZipExtraField ConcatExtraFields(std::initializer_list<const CZipExtraField*> fields);

}  // namespace minizpp

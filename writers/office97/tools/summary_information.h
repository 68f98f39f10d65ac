#pragma once

// The summary property set of a saved document: code page 65001 (UTF-8),
// then only the texts that are given (title 2, subject 3, author 4,
// keywords 5) and the times that are known (created 12, last saved 13, as
// 100-nanosecond steps since 1601), padded with zero bytes to 4096 so the
// stream keeps to the big blocks of the compound file. No value is filled
// in for one the document does not have.

#include <cstdint>
#include <string>
#include <vector>

namespace office97_tools {

struct SummaryFields {
  // UTF-8 texts; an empty one is left out.
  std::string title;
  std::string subject;
  std::string author;
  std::string keywords;
  // 0 leaves the time out.
  uint64_t created = 0;
  uint64_t modified = 0;
};

std::vector<uint8_t> SummaryInformationStream(const SummaryFields& fields);

// The file time of a UTC date and time; 0 for a year before 1601 or a
// field out of range.
uint64_t FileTimeFromUtc(int year, int month, int day, int hour, int minute, int second);

}  // namespace office97_tools

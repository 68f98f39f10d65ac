#pragma once

// CFormatError: the one failure of the Office 97 record readers. A record
// that must be present and is not, a count or length that the bytes left
// cannot hold, a list item that consumes nothing and nesting past the depth
// limit all end the read of the whole structure with it. It carries the
// stream offset at which the fault was seen.

#include <cstdint>
#include <exception>

namespace ppt97 {

class CFormatError : public std::exception {
 public:
  explicit CFormatError(int64_t offset = -1) : offset_(offset) {}
  const char* what() const noexcept override { return "Office 97 record format error"; }
  // The stream position at which the fault was seen; -1 when unknown.
  int64_t GetOffset() const noexcept { return offset_; }

 private:
  int64_t offset_;
};

}  // namespace ppt97

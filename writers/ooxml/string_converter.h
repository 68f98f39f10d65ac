#pragma once

#include <cstddef>
#include <string>

namespace minizpp {

// Turns wide paths into the UTF-8 that the zip layer works with and back;
// supplied by the caller of the wide-path operations.
class IStringConverter {
 public:
  virtual ~IStringConverter() = default;
  // UTF-8 form of `length` wide characters; empty when they cannot be converted.
  virtual std::string ToNarrow(const wchar_t* text, size_t length) = 0;
  // Wide form of `length` UTF-8 bytes; empty when they cannot be converted.
  virtual std::wstring ToWide(const char* text, size_t length) = 0;
};

}  // namespace minizpp

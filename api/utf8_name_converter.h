#pragma once

// CUtf8NameConverter: a stateless converter of file names between wide and
// UTF-8 text, handed to the zip wrapper. Table order: destructor, deleting
// destructor, MakeUtf8String, MakeWideString. No reference count.

#include <cstddef>
#include <string>

class CUtf8NameConverter {
 public:
  virtual ~CUtf8NameConverter() = default;
  // The UTF-8 form of `length` wide units; empty when they are invalid.
  virtual std::string MakeUtf8String(const wchar_t* text, size_t length);
  // The wide form of `length` UTF-8 bytes; empty when they are malformed.
  virtual std::wstring MakeWideString(const char* text, size_t length);
};

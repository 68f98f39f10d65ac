#pragma once

// CToUnicodeMap: a font's ToUnicode map from character code to Unicode,
// read from its ToUnicode stream, with its codes in ascending order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPdfiumStream;
class CPdfiumToUnicodeMap;

class CToUnicodeMap {
 public:
  CToUnicodeMap();
  ~CToUnicodeMap();
  CToUnicodeMap(const CToUnicodeMap&) = delete;
  CToUnicodeMap& operator=(const CToUnicodeMap&) = delete;

  // Parses the stream's decoded program, replacing what was loaded; a null
  // or unreadable stream leaves the map empty. False when nothing mapped.
  bool Load(const CPdfiumStream* stream);

  bool IsEmpty() const;
  // The mapped codes not above `maxCode`, ascending.
  std::vector<uint32_t> GetCodes(uint32_t maxCode) const;
  bool Contains(uint32_t code) const;
  // The code's text; empty when it is not mapped.
  std::u32string Lookup(uint32_t code) const;

 private:
  std::unique_ptr<CPdfiumToUnicodeMap> map_;
};

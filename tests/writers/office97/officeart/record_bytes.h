#pragma once

// Byte fixtures of the record tests: streams over hex text, and the bytes a
// writer produced.

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/byte_vector_stream.h"

namespace office97_test {

// "F0 0F 01 00" (spaces optional) as bytes.
inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::string digits;
  for (char c : text)
    if (c != ' ' && c != '\n') digits.push_back(c);
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

inline std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) text.push_back(' ');
    text.push_back(digits[bytes[i] >> 4]);
    text.push_back(digits[bytes[i] & 15]);
  }
  return text;
}

inline std::shared_ptr<IBinaryStream> ReadStream(const std::vector<uint8_t>& bytes) {
  return std::make_shared<CByteVectorStream>(bytes);
}

inline std::shared_ptr<CByteVectorStream> WriteStream() {
  return std::make_shared<CByteVectorStream>(uint32_t{0});
}

inline std::vector<uint8_t> Written(const std::shared_ptr<CByteVectorStream>& stream) {
  return stream->WrittenBytes();
}

// Little-endian pieces for building fixtures.
inline void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
inline void PutHeader(std::vector<uint8_t>& out, uint32_t verInstance, uint32_t type, uint32_t length) {
  Put16(out, verInstance);
  Put16(out, type);
  Put32(out, length);
}
inline void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// The header of a record with `body`, then the body.
inline std::vector<uint8_t> Record(uint32_t verInstance, uint32_t type, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes;
  PutHeader(bytes, verInstance, type, static_cast<uint32_t>(body.size()));
  Append(bytes, body);
  return bytes;
}

// The little-endian 32-bit value at `at`.
inline uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

}  // namespace office97_test

/*
 * Converts bytes to hex text and back, and reads hex text as a number. Writing looks up the high
 * and low four bits in kDigits; both readers go through DigitValue and so share its tolerance of
 * other characters.
 */
#include "pdf/annot/format/hex_text.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

uint8_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return 0;
}

}  // namespace

std::string FormatHexByte(uint8_t byte) { return {kDigits[byte >> 4], kDigits[byte & 15]}; }

CPdfiumByteString HexEncodeBytes(const CPdfiumByteString& bytes) {
  std::string text;
  text.reserve(bytes.GetLength() * 2);
  for (size_t i = 0; i < bytes.GetLength(); ++i) {
    uint8_t b = bytes.raw()[i];
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return CPdfiumByteString(text);
}

CPdfiumByteString HexDecodeBytes(const CPdfiumByteString& text) {
  size_t count = text.GetLength() / 2;
  std::string bytes(count, '\0');
  const char* p = text.c_str();
  for (size_t i = 0; i < count; ++i) {
    // The first digit is the high half: "4F" gives 4 * 16 + 15 = 79.
    bytes[i] = static_cast<char>(DigitValue(p[2 * i]) * 16 + DigitValue(p[2 * i + 1]));
  }
  return CPdfiumByteString(bytes);
}

uint64_t ParseHexNumber(const std::string& text) {
  uint64_t value = 0;
  uint64_t scale = 1;
  for (size_t i = text.size(); i > 0; --i) {
    // Runs from the last digit to the first: "1F" gives 15 * 1 + 1 * 16 = 31. After 16 digits
    // scale has become 0, so earlier ones add nothing.
    value += DigitValue(text[i - 1]) * scale;
    scale <<= 4;
  }
  return value;
}

#include "writers/ooxml/number_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// Large enough for any double in fixed notation with six decimals.
constexpr size_t kNumberBuffer = 400;

template <class T>
std::string IntegerText(T value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// The text a stream prepared by SetFixedPrecision6 writes in the classic
// locale, without the cost of a stream. Writers set the same few values
// again and again (font sizes, widths), so each thread keeps the last value
// it converted, known by its bits, with its text.
std::string FixedText(double value) {
  thread_local uint64_t lastBits = 0;
  thread_local std::string lastText;
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  if (bits == lastBits && !lastText.empty()) return lastText;
  char buffer[kNumberBuffer];
  auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
  lastText.assign(buffer, result.ptr);
  lastBits = bits;
  return lastText;
}

}  // namespace

void SetFixedPrecision6(std::ios_base& stream) {
  stream.precision(6);
  stream.setf(std::ios_base::fixed);
}

std::string FloatToString(float value) { return FixedText(static_cast<double>(value)); }

std::string DoubleToString(double value) { return FixedText(value); }

std::string Int64ToString(int64_t value) { return IntegerText(value); }

std::string UIntToString(uint32_t value) { return IntegerText(value); }

std::string ULongToString(const uint64_t& value) { return IntegerText(value); }

std::string ByteToHex(int value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  unsigned byte = static_cast<unsigned>(value) & 0xFFu;
  return std::string{kDigits[byte >> 4], kDigits[byte & 0xF]};
}

#include "platform/pdf/base/pdfium_byte_string.h"

#include <cstdio>
#include <vector>

CPdfiumByteString CPdfiumByteString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CPdfiumByteString result = FormatV(format, args);
  va_end(args);
  return result;
}

CPdfiumByteString CPdfiumByteString::FormatV(const char* format, va_list args) {
  if (!format) return CPdfiumByteString();
  char small[256];
  va_list copy;
  va_copy(copy, args);
  int needed = vsnprintf(small, sizeof(small), format, copy);
  va_end(copy);
  if (needed < 0) return CPdfiumByteString();
  if (static_cast<size_t>(needed) < sizeof(small)) return CPdfiumByteString(small, needed);
  std::vector<char> big(static_cast<size_t>(needed) + 1);
  va_copy(copy, args);
  int written = vsnprintf(big.data(), big.size(), format, copy);
  va_end(copy);
  if (written != needed) return CPdfiumByteString();
  return CPdfiumByteString(big.data(), static_cast<size_t>(written));
}

CPdfiumByteString CPdfiumByteString::FormatInteger(int64_t value) {
  char text[24];
  int n = snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
  return CPdfiumByteString(text, static_cast<size_t>(n));
}

#include "platform/unicode/case_mapping.h"

#include <unicode/uchar.h>

namespace unicode {

uint32_t SimpleUpper(uint32_t codePoint) {
  if (codePoint > 0x10FFFF) return codePoint;
  return static_cast<uint32_t>(u_toupper(static_cast<UChar32>(codePoint)));
}

uint32_t SimpleLower(uint32_t codePoint) {
  if (codePoint > 0x10FFFF) return codePoint;
  return static_cast<uint32_t>(u_tolower(static_cast<UChar32>(codePoint)));
}

}  // namespace unicode

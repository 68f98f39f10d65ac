#include "platform/unicode/bidi_class.h"

#include <unicode/uchar.h>

namespace unicode {

BidiClassCode BidiClass(uint32_t codePoint) {
  // ICU takes a signed code point; values past the int32 range are no
  // code points either and share the answer of U+110000.
  UChar32 c = codePoint > 0x10FFFF ? 0x110000 : static_cast<UChar32>(codePoint);
  return static_cast<BidiClassCode>(u_charDirection(c));
}

bool IsStrongLeftToRight(uint32_t codePoint) { return BidiClass(codePoint) == kBidiLeftToRight; }

bool IsStrongRightToLeft(uint32_t codePoint) {
  BidiClassCode code = BidiClass(codePoint);
  return code == kBidiRightToLeft || code == kBidiArabicLetter;
}

}  // namespace unicode

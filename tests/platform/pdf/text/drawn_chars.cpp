#include "tests/platform/pdf/text/drawn_chars.h"

namespace texttest {

CPdfiumTextDrawnChar DrawnChar(wchar_t c, float x, float y, float size, float width) {
  CPdfiumTextDrawnChar ch;
  if (c != 0) ch.unicode = CPdfiumWideString(c);
  ch.charCode = static_cast<uint32_t>(c);
  ch.fontSize = size;
  ch.origin = CPdfiumPoint(x, y);
  ch.end = CPdfiumPoint(x + width, y);
  ch.box = CPdfiumRect::FromLRBT(x, x + width, y - 0.2f * size, y + 0.8f * size);
  ch.matrix = CPdfiumMatrix(size, 0, 0, size, x, y);
  return ch;
}

DrawnLine& DrawnLine::Text(std::wstring_view text, const CPdfiumPageObject* object) {
  for (wchar_t c : text) {
    CPdfiumTextDrawnChar ch = DrawnChar(c, x_, y_, size_, advance_ * size_);
    ch.textObject = object;
    chars_.push_back(ch);
    x_ += advance_ * size_;
  }
  return *this;
}

}  // namespace texttest

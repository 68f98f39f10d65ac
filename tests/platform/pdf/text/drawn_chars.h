#pragma once

// Hand-built drawn characters for the text page tests: horizontal runs of
// fixed-advance glyphs, as a content stream with simple fonts would draw
// them.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/text/pdfium_text_char.h"

namespace texttest {

// A line writer: each character advances by `advance` x `size` and its box
// spans descent -0.2 to ascent 0.8 of the size.
class DrawnLine {
 public:
  DrawnLine(float x, float y, float size, float advance = 0.5f) : x_(x), y_(y), size_(size), advance_(advance) {}

  // Draws `text` from the current position; returns *this for chaining.
  DrawnLine& Text(std::wstring_view text, const CPdfiumPageObject* object = nullptr);
  // Moves the pen by `dx` without drawing.
  DrawnLine& Move(float dx) {
    x_ += dx;
    return *this;
  }
  // Starts a new baseline `dy` lower, back at `x`.
  DrawnLine& NewLine(float x, float dy) {
    x_ = x;
    y_ -= dy;
    return *this;
  }
  float x() const { return x_; }
  const std::vector<CPdfiumTextDrawnChar>& chars() const { return chars_; }
  std::vector<CPdfiumTextDrawnChar> Take() { return std::move(chars_); }

 private:
  float x_;
  float y_;
  float size_;
  float advance_;
  std::vector<CPdfiumTextDrawnChar> chars_;
};

// One drawn character at `x`, `y` with the given advance and size.
CPdfiumTextDrawnChar DrawnChar(wchar_t c, float x, float y, float size, float width);

}  // namespace texttest

// Readable failure messages for the platform's value types.
inline void PrintTo(const CPdfiumWideString& text, std::ostream* os) {
  *os << '"' << text.ToUTF8().c_str() << '"';
}
inline void PrintTo(const CPdfiumRect& r, std::ostream* os) {
  *os << "{l " << r.left << ", r " << r.right << ", b " << r.bottom << ", t " << r.top << "}";
}

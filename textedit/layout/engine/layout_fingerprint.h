#pragma once

// Fingerprints of the inputs of a re-flow: what re-flowing a paragraph,
// or the lines of a paragraph from one on, reads. A re-flow whose inputs
// have the fingerprint of a re-flow that left them as it found them would
// change nothing again, and is skipped.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace textedit {

class CEditLine;
class CEditParagraph;

// A multiply-and-xor hash over the layout inputs, taken eight bytes at a
// time, long stretches (the codes and positions of every text object of a
// paragraph pass through it on each keystroke) in four lanes at once.
class CFingerprint {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 4 * sizeof(uint64_t) <= size; i += 4 * sizeof(uint64_t)) {
      uint64_t words[4];
      std::memcpy(words, bytes + i, sizeof words);
      for (int k = 0; k < 4; ++k) lanes_[k] = Step(lanes_[k], words[k]);
    }
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      hash_ = Step(hash_, word);
    }
    if (i < size) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + i, size - i);
      hash_ = Step(hash_, word ^ (static_cast<uint64_t>(size - i) << 56));
    }
  }
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  void Add(const CPdfiumRect& r) {
    const float v[] = {r.left, r.right, r.bottom, r.top};
    Add(v, sizeof v);
  }
  void Add(const CPdfiumPoint& p) {
    const float v[] = {p.x, p.y};
    Add(v, sizeof v);
  }
  void Add(const CPdfiumMatrix& m) {
    const float v[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    Add(v, sizeof v);
  }
  // Never 0, which stands for no fingerprint.
  uint64_t Value() const {
    uint64_t value = hash_;
    for (uint64_t lane : lanes_) value = Step(value, lane);
    return value ? value : 1;
  }

 private:
  static uint64_t Step(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * 0x9e3779b97f4a7c15ull;
    return hash ^ (hash >> 29);
  }

  uint64_t hash_ = 0xcbf29ce484222325ull;
  uint64_t lanes_[4] = {1, 2, 3, 4};
};

// The paragraph's own fields a re-flow reads: its line direction,
// bounds, layout kind, spacing and indents.
void AddParagraphInputs(CFingerprint* f, const CEditParagraph& paragraph);
// A line's fields and items, and of every text object its text matrix,
// font, size, codes and character positions.
void AddLineInputs(CFingerprint* f, const CEditLine& line);

// Everything re-flowing `paragraph` whole in `rect` with `frame` reads:
// the rectangle and frame, the paragraph's fields and its lines.
uint64_t LayoutFingerprint(CEditParagraph* paragraph, const CPdfiumMatrix& frame, const CPdfiumRect& rect);
// Everything filling and arranging the lines of `paragraph` from line
// `first` on reads (the lines before it as they are): the frame, the
// block rectangle the lines are arranged in, the fill's extent (start and
// end), the paragraph's fields but its bounds, the line's index and the
// lines from it to the end.
uint64_t LineTailFingerprint(const CEditParagraph& paragraph, size_t first, const CPdfiumMatrix& frame,
                             const CPdfiumRect& rect, float extentStart, float extentEnd);

}  // namespace textedit

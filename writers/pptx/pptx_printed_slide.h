#pragma once

// CPptxPrintedSlide: a slide printed before its ids were known: the text
// with placeholder item ids (CPptxSlideAhead::kShapeIdBase and up) and
// where each stands, numbered once the first id is known.

#include <cstddef>
#include <cstdint>
#include <vector>

class CPptxPrintedSlide {
 public:
  // The first placeholder id: the slide's n-th item id (from 0) is
  // kShapeIdBase + n, far above any id a presentation reaches.
  static constexpr uint64_t kShapeIdBase = 1000000000000000000ull;

  // Keeps `text` and finds its placeholder ids: every "p:cNvPr" tag (the
  // printer escapes "<" in texts, so each one found is a tag) whose id is
  // a placeholder, and the same number at the end of its name.
  void SetText(std::vector<char> text);
  const std::vector<char>& GetText() const { return text_; }
  bool Empty() const { return text_.empty(); }
  // The text with every placeholder id, and the number in its item's
  // name, numbered on from `firstId`.
  std::vector<char> Numbered(uint64_t firstId) const;

 private:
  struct IdField {
    size_t offset;
    size_t length;
    uint64_t number;
  };

  std::vector<char> text_;
  std::vector<IdField> fields_;
};

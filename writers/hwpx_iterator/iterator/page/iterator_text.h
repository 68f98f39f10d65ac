#pragma once

// CIteratorText: one text run of a page, with its character format
// (CIteratorTextStyle).

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

// Style bits: 1 bold, 2 italic, 4 underline, 8 strikeout.
class CIteratorTextStyle {
 public:
  std::wstring fontName;
  std::wstring secondFontName;
  float size = 12.0f;
  uint32_t styleBits = 0;
  uint32_t carried0[3] = {1, 1, 1};
  uint32_t carried1[4] = {0, 0, 0, 1};
  uint32_t color = 0;
  uint32_t textColor = 0;  // three low bytes, lowest first
  uint32_t carried2[3] = {0, 3, 0};
};

// Three colour bytes, lowest first.
struct CIteratorColor {
  uint32_t value = 0;
};

class CIteratorText : public CIteratorElement {
 public:
  CIteratorText(std::wstring text, std::shared_ptr<CIteratorTextStyle> style, uint32_t value)
      : style(std::move(style)), value(value), text(std::move(text)) {}
  uint32_t GetKind() const override { return kPageItemText; }
  std::shared_ptr<CIteratorElement> Clone() const override;

  std::shared_ptr<CIteratorTextStyle> style;
  std::shared_ptr<CIteratorColor> highlight;
  uint32_t value;
  std::wstring text;
  std::vector<float> glyphLeft;
  std::vector<float> glyphRight;
  std::set<uint32_t> marks;

 protected:
  CIteratorText(const CIteratorText&) = default;
};

}  // namespace hwpx_iterator

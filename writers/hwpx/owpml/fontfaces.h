#pragma once

// hh:fontfaces: one hh:fontface group per language, each holding every
// font of the document with the same ids.

#include <cstdint>
#include <string_view>
#include <vector>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CFontfaces : public CElement {
 public:
  using CElement::CElement;
  // The seven groups HANGUL, LATIN, HANJA, JAPANESE, OTHER, SYMBOL, USER
  // with the two built-in fonts (0 "HCR Batang", 1 "HCR Dotum") and
  // itemCnt 7; returns the groups in that order.
  std::vector<CElement> AddDefaults() const;
  // Appends hh:font id, face, type "TTF", isEmbedded 0 with its empty
  // hh:typeInfo to `group`.
  static void AddFont(const CElement& group, int32_t id, std::wstring_view face);
};

}  // namespace hwpx::owpml

#pragma once

// The formatting of a list item that a list paragraph hands to the
// numbering part: a numbered item or a bulleted one.

#include <cstdint>
#include <string>

// A numbered item.
struct NumberedListInfo {
  std::wstring fontName;         // w:rFonts of the level
  int32_t fontSize = 0;          // w:sz, half-points
  int32_t characterScale = 0;    // w:w, percent; written only when above 0
  int32_t characterSpacing = 0;  // w:spacing, twentieths of a point
  int32_t suffixKind = 0;        // 0 nothing, 1 space, 2 tab; others write an empty value
  uint32_t numberFormat = 1;     // ListNumberFormat code; others write an empty value
  int32_t itemNumber = 0;        // the number of this item
  std::wstring textBefore;       // the level text before the number
  std::wstring thirdText;        // kept with the list, never written
  std::wstring textAfter;        // the level text after the number
  int32_t startValue = 1;        // w:start of a new list
};

// A bulleted item.
struct BulletListInfo {
  std::wstring fontName;
  int32_t fontSize = 0;
  int32_t characterScale = 0;
  int32_t characterSpacing = 0;
  int32_t suffixKind = 0;
  std::wstring bulletText;  // the level text
};

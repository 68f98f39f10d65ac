#pragma once

// The list labels the exporter offers to a writer that draws list numbers
// and bullets itself (docx): the label's text, font, size and the scale
// and spacing that make it as wide as on the page. The paragraph
// properties hold them through shared pointers until the writer took them.

#include <cstdint>
#include <string>

// What follows the label in the writer's list definition.
enum ListLabelSuffix : uint32_t {
  kListLabelSuffixNothing = 0,
  kListLabelSuffixSpace = 1,
  kListLabelSuffixTab = 2,
};

// The suffix kind for a label's tab flag: a label followed by a gap (flag
// 1) is followed by a tab, any other by nothing.
inline uint32_t ListLabelSuffixOf(uint32_t tabFlag) {
  return tabFlag == 1 ? kListLabelSuffixTab : kListLabelSuffixNothing;
}

struct CNumberingLabel {
  std::wstring fontName;
  // Font-size units.
  int32_t fontSize = 0;
  // Horizontal scale in percent.
  int32_t scale = 0;
  // Character spacing in text-spacing units.
  int32_t spacing = 0;
  // 1 when a gap wider than a fifth of a space follows the label, else 0.
  uint32_t tabFlag = 0;
  // The ListNumberFormat code of the paragraph's list numbering.
  uint32_t numberFormat = 0;
  // The number text parsed by that numbering.
  uint32_t value = 0;
  std::wstring prefix;
  std::wstring numberText;
  std::wstring suffix;
  uint32_t startValue = 0;
};

struct CBulletLabel {
  std::wstring fontName;
  int32_t fontSize = 0;
  int32_t scale = 0;
  int32_t spacing = 0;
  uint32_t tabFlag = 0;
  std::wstring bulletText;
};

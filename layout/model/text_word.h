#pragma once

// CTextWord: one word of the text tree (kind 5): its text (UTF-32) with
// each character's left and right edge along the reading direction, its
// font, size, style and colours, and what the text stages learn about it.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "layout/model/page_element.h"
#include "platform/pdf/page/pdfium_color.h"

// Style bits of CTextWord::styleBits.
enum TextStyleBits : uint8_t {
  kTextStyleBold = 1,
  kTextStyleItalic = 2,
  kTextStyleUnderline = 4,
  kTextStyleStrikeThrough = 8,
};

// Enclosure codes of CTextWord::enclosure.
enum TextEnclosure : uint32_t {
  kTextEnclosureNone = 0,
  kTextEnclosureCircle = 1,
  kTextEnclosureSquare = 2,
  kTextEnclosureTriangle = 3,
  kTextEnclosureDiamond = 4,
};

class CTextWord : public CPageElement {
 public:
  CTextWord() : CPageElement(LayoutItemKind::kTextWord) {}
  ~CTextWord() override;
  CTextWord(const CTextWord&) = default;
  CTextWord& operator=(const CTextWord&) = default;

  // True for a word of an arbitrary angle (CRotatedTextWord).
  virtual bool IsRotated() const { return false; }

  std::wstring fontName;
  std::wstring secondFontName;
  float fontSize = 0.0f;
  // TextStyleBits.
  uint8_t styleBits = 0;
  // The font writes vertically.
  bool vertical = false;
  // Colours; a colour without a space counts as unset.
  CPdfiumColor textColor;
  CPdfiumColor secondTextColor;
  CPdfiumColor backgroundColor;
  // TextEnclosure.
  uint32_t enclosure = kTextEnclosureNone;
  // One entry per character of `text`: its start and end edge along the
  // reading direction, in page space.
  std::vector<float> charStarts;
  std::vector<float> charEnds;
  // Windows character-set codes of the characters.
  std::set<int32_t> charsets;
  std::wstring text;
  float baseline = 0.0f;
  // Points the word stands above (negative: below) the baseline of the line
  // it was joined into: a superscript, subscript or lowered letter kept in
  // its line. 0 for a word on the line's baseline.
  float baselineShift = 0.0f;
  bool duplicate = false;
  // The source draws a space glyph right after the word: running text puts
  // a blank after it however close the next word stands.
  bool spaceFollows = false;
  // Drawn invisibly (text render mode 3, the text layer of a searchable
  // scan): writers keep the text for search and copy but do not paint it.
  bool invisible = false;
  // Opacity 0 to 255.
  uint32_t fillAlpha = 255;
  uint32_t strokeAlpha = 255;
};

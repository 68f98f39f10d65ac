#pragma once

// CTextAttributeRecord: the character and paragraph attributes of a
// position or a range, as the attribute object and text insertion
// exchange them, with a mask of the fields that hold a value. And the
// conversion of a base-line point and a font size between normal,
// superscript and subscript placement.

#include <cstdint>

#include "platform/pdf/base/pdfium_point.h"

class CPdfiumColor;
class CPdfiumFont;

namespace textedit {

enum TextAttributeMask : uint32_t {
  kAttrCharSpacing = 0x1,
  kAttrWordSpacing = 0x2,
  kAttrFillColor = 0x4,
  kAttrStrokeColor = 0x8,
  kAttrFont = 0x10,
  kAttrFontSize = 0x20,
  kAttrRenderMode = 0x40,
  kAttrScriptPosition = 0x80,
  kAttrStyle = 0x100,
  kAttrLayoutKind = 0x200,
  kAttrReadingDirection = 0x400,
  kAttrDecoration = 0x800,
  kAttrFirstLineIndent = 0x1000,
  kAttrLeftIndent = 0x2000,
  kAttrRightIndent = 0x4000,
};

struct CTextAttributeRecord {
  uint32_t definedMask = 0;
  float charSpacing = 0.0f;
  float wordSpacing = 0.0f;
  const CPdfiumColor* fillColor = nullptr;
  const CPdfiumColor* strokeColor = nullptr;
  CPdfiumFont* font = nullptr;
  float fontSize = 0.0f;
  uint32_t renderMode = 0;
  // 0 normal, 1 superscript, 2 subscript.
  uint32_t scriptPosition = 0;
  // Bit 0 bold, bit 1 italic.
  uint32_t style = 0;
  uint32_t layoutKind = 0;
  CPdfiumPoint readingDirection;
  // Bit 0 underline, bit 1 strike-through.
  uint32_t decoration = 0;
  float firstLineIndent = 0.0f;
  float leftIndent = 0.0f;
  float rightIndent = 0.0f;
};

// Script constants: the scale of raised and lowered text, and the rise
// and drop of its base line, as fractions of the unscripted size.
inline constexpr float kScriptSizeFactor = 0.65f;
inline constexpr float kSuperscriptShift = 0.35f;
inline constexpr float kSubscriptShift = -0.141f;

// Moves the base-line point (along y, or x when `vertical`) and scales
// the size from script position `current` to `target` (0 normal, 1
// superscript, 2 subscript); a conversion and its reverse cancel out.
// Other targets change nothing.
void ConvertScriptPosition(CPdfiumPoint* point, float* size, uint32_t target, uint32_t current, bool vertical);

}  // namespace textedit

/*
 * Compares the small value records that make up a settings record and does the in-place geometry
 * of an alignment. Float fields are compared through SettingsFloatsEqual, all others exactly. The
 * mirror and flip methods share SwapEdge. None of them, nor Transpose, looks at the unit, so a
 * percent value, which is relative to one page side, needs ToPoints before it changes axis.
 */
#include "pdf/watermark/settings/settings_values.h"

#include <cmath>
#include <utility>

namespace {

int32_t SwapEdge(int32_t code) {
  if (code == 0) return 2;
  if (code == 2) return 0;
  return code;
}

}  // namespace

// The bound is strict, and a NaN equals nothing, itself included. Equality here does not carry
// over: 0 equals 0.006 and 0.006 equals 0.012, yet 0 and 0.012 differ, so these records cannot
// serve as hash keys or be grouped by equality.
bool SettingsFloatsEqual(float a, float b) { return std::fabs(a - b) < 0.01f; }

bool SettingsStroke::operator==(const SettingsStroke& other) const {
  return dashPattern == other.dashPattern && SettingsFloatsEqual(width, other.width);
}

SettingsFont::SettingsFont(std::wstring text, std::wstring name, int32_t style, bool underline,
                           SettingsStroke underlineStroke, int32_t align, float size)
    : text(std::move(text)),
      name(std::move(name)),
      size(size),
      style(style),
      underline(underline),
      underlineStroke(std::move(underlineStroke)),
      align(align) {}

bool SettingsFont::operator==(const SettingsFont& other) const {
  return text == other.text && SettingsFloatsEqual(size, other.size) && style == other.style &&
         underline == other.underline && underlineStroke == other.underlineStroke &&
         align == other.align;
}

bool SettingsColor::operator==(const SettingsColor& other) const {
  return SettingsFloatsEqual(r, other.r) && SettingsFloatsEqual(g, other.g) &&
         SettingsFloatsEqual(b, other.b) && SettingsFloatsEqual(a, other.a);
}

bool SettingsPageRange::operator==(const SettingsPageRange& other) const {
  return start == other.start && end == other.end && even == other.even && odd == other.odd;
}

bool SettingsAlignment::operator==(const SettingsAlignment& other) const {
  return unit == other.unit && horizAlign == other.horizAlign &&
         SettingsFloatsEqual(vertValue, other.vertValue) && vertAlign == other.vertAlign &&
         SettingsFloatsEqual(horizValue, other.horizValue);
}

// The page size matters for percent only: 50 percent on a page 612 wide gives 0.01 * 612 * 50 =
// 306 points. Because the unit becomes points, a second call multiplies by 1 and changes nothing.
void SettingsAlignment::ToPoints(float pageWidth, float pageHeight) {
  float horizFactor = 1.0f;
  float vertFactor = 1.0f;
  switch (static_cast<SettingsLocationUnit>(unit)) {
    case SettingsLocationUnit::kInches:
      horizFactor = vertFactor = 72.0f;
      break;
    case SettingsLocationUnit::kPercent:
      horizFactor = 0.01f * pageWidth;
      vertFactor = 0.01f * pageHeight;
      break;
    case SettingsLocationUnit::kCentimetres:
      horizFactor = vertFactor = 28.3498f;
      break;
    case SettingsLocationUnit::kMillimetres:
      horizFactor = vertFactor = 2.83466f;
      break;
    case SettingsLocationUnit::kPicas:
      horizFactor = vertFactor = 12.0f;
      break;
    // Code 0, kPoints and unknown codes keep both factors at 1.
    default:
      break;
  }
  horizValue *= horizFactor;
  vertValue *= vertFactor;
  unit = static_cast<int32_t>(SettingsLocationUnit::kPoints);
}

int32_t SettingsAlignment::MirrorHorizontal() {
  const int32_t found = horizAlign;
  horizAlign = SwapEdge(horizAlign);
  horizValue = -horizValue;
  return found;
}

int32_t SettingsAlignment::MirrorVertical() {
  const int32_t found = vertAlign;
  vertAlign = SwapEdge(vertAlign);
  vertValue = -vertValue;
  return found;
}

int32_t SettingsAlignment::FlipHorizontalAlign() {
  const int32_t found = horizAlign;
  horizAlign = SwapEdge(horizAlign);
  return found;
}

int32_t SettingsAlignment::FlipVerticalAlign() {
  const int32_t found = vertAlign;
  vertAlign = SwapEdge(vertAlign);
  return found;
}

// With values (10, 20) and codes (0, 2) the result is values (-20, -10) and codes (2, 0). The old
// horizontal value is saved first because the next assignment overwrites it. Applying this twice
// restores the record.
int32_t SettingsAlignment::Transpose() {
  const int32_t found = horizAlign;
  std::swap(horizAlign, vertAlign);
  const float horiz = horizValue;
  horizValue = -vertValue;
  vertValue = -horiz;
  return found;
}

#pragma once

// The plain value records a settings record is made of: stroke, font,
// colour, appearance, page range and alignment, with their comparisons.
// Floats compare equal when they differ by less than 0.01.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// True when the two floats differ by less than 0.01.
bool SettingsFloatsEqual(float a, float b);

struct SettingsStroke {
  std::vector<int32_t> dashPattern;
  float width = 1.0f;

  bool operator==(const SettingsStroke& other) const;
};

struct SettingsFont {
  SettingsFont() = default;
  SettingsFont(std::wstring text, std::wstring name, int32_t style, bool underline,
               SettingsStroke underlineStroke, int32_t align, float size);

  std::wstring text;
  std::wstring name;
  float size = 0.0f;
  int32_t style = 0;  // bit 0 bold, bit 1 italic
  bool underline = false;
  SettingsStroke underlineStroke;
  int32_t align = 1;

  // Texts, size, style, underline, the underline stroke and align; the name
  // is not compared.
  bool operator==(const SettingsFont& other) const;
};

struct SettingsColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // Each of the four components within the tolerance.
  bool operator==(const SettingsColor& other) const;
};

struct SettingsAppearance {
  bool onscreen = true;
  bool onprint = true;
  bool fixedprint = false;

  bool operator==(const SettingsAppearance& other) const = default;
};

struct SettingsPageRange {
  int32_t start = -1;
  int32_t end = -1;
  bool even = true;
  bool odd = true;
  std::set<int32_t> pages;

  // Start, end, even and odd; the page set is not compared.
  bool operator==(const SettingsPageRange& other) const;
};

// Location unit codes of an alignment; 0 and unknown codes mean points.
enum class SettingsLocationUnit : int32_t {
  kInches = 1,
  kPercent = 2,
  kCentimetres = 3,
  kMillimetres = 4,
  kPicas = 5,
  kPoints = 6,
};

// Where an element sits: horizAlign and vertAlign are 0 and 2 for the two
// edges and 1 for the centre; the values are offsets in `unit`.
struct SettingsAlignment {
  int32_t unit = 0;
  float horizValue = 0.0f;
  float vertValue = 0.0f;
  int32_t horizAlign = 1;
  int32_t vertAlign = 1;

  bool operator==(const SettingsAlignment& other) const;

  // Converts both values to points (percent against the page size) and sets
  // the unit to points.
  void ToPoints(float pageWidth, float pageHeight);
  // Swap the edge codes 0 and 2 (1 stays) and negate the value; each
  // answers the alignment code it found.
  int32_t MirrorHorizontal();
  int32_t MirrorVertical();
  // Swap the edge codes only.
  int32_t FlipHorizontalAlign();
  int32_t FlipVerticalAlign();
  // Exchanges the two codes; the values become (-vertValue, -horizValue).
  int32_t Transpose();
};

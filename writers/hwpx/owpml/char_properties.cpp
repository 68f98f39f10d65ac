/*
 * Builds character property entries for the header's list. The defaults are assembled from small
 * parallel tables and go through the same AddCharPr as other entries, so both share one layout.
 * Settings kept per language get the same value for all seven languages.
 */
#include "writers/hwpx/owpml/char_properties.h"

#include <cstdio>

namespace hwpx::owpml {

namespace {

constexpr const char* kLanguages[7] = {"hangul", "latin", "hanja", "japanese", "other", "symbol", "user"};

void SetAllLanguages(const CElement& element, int32_t value) {
  for (const char* language : kLanguages) element.SetInt(language, value);
}

void SetColor(const CElement& element, const char* name, const uint8_t rgb[3]) {
  // Room for '#', six hex digits and the terminator: {255, 128, 0} gives "#FF8000" and fills the
  // buffer exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
  element.SetText(name, text);
}

}  // namespace

void CCharProperties::AddDefaults() const {
  // One index reads all three tables and is also the id. Entry 0 gets height 900, font 1 and
  // spacing -5; entry 2 gets height 1000, font 0 and spacing 0. A new default needs a value in
  // each table and a higher loop limit.
  static constexpr int32_t kHeights[4] = {900, 1000, 1000, 900};
  static constexpr int32_t kFonts[4] = {1, 1, 0, 0};
  static constexpr int32_t kSpacings[4] = {-5, 0, 0, 0};
  for (int32_t i = 0; i < 4; ++i) {
    CharPrValues values;
    values.id = i;
    values.height = kHeights[i];
    values.builtInShade = true;
    values.fontRef = kFonts[i];
    values.spacing = kSpacings[i];
    AddCharPr(values);
  }
}

void CCharProperties::AddCharPr(const CharPrValues& values) const {
  CElement entry(AddElement("hh:charPr"));
  entry.SetInt("id", values.id);
  entry.SetInt("height", values.height);
  SetColor(entry, "textColor", values.textColor);
  // The built-in shade has eight digits, which SetColor cannot produce because it writes six.
  if (values.builtInShade)
    entry.SetText("shadeColor", "#FFFFFFFF");
  else
    SetColor(entry, "shadeColor", values.shadeColor);
  entry.SetDigit("useFontSpace", 0);
  entry.SetDigit("useKerning", 0);
  entry.SetText("symMark", "NONE");
  // Points to the border fill with id 2, which CBorderFills::AddDefaults writes with a brush.
  entry.SetInt("borderFillIDRef", 2);
  SetAllLanguages(CElement(entry.AddElement("hh:fontRef")), values.fontRef);
  SetAllLanguages(CElement(entry.AddElement("hh:ratio")), 100);
  SetAllLanguages(CElement(entry.AddElement("hh:spacing")), values.spacing);
  SetAllLanguages(CElement(entry.AddElement("hh:relSz")), 100);
  SetAllLanguages(CElement(entry.AddElement("hh:offset")), 0);
  // These four styles are expressed by the presence of a child element, so a false flag writes
  // nothing.
  if (values.italic) entry.AddElement("hh:italic");
  if (values.bold) entry.AddElement("hh:bold");
  if (values.underline) {
    CElement underline(entry.AddElement("hh:underline"));
    underline.SetText("type", "BOTTOM");
    underline.SetText("shape", "SOLID");
    underline.SetText("color", "#000000");
  }
  if (values.strikeout) {
    CElement strikeout(entry.AddElement("hh:strikeout"));
    strikeout.SetText("shape", "SOLID");
    strikeout.SetText("color", "#000000");
  }
}

}  // namespace hwpx::owpml

/*
 * Builds the children of a w:rPr element, one setting per call. Most settings are a child with a
 * single value, but fonts, colour and border gather several attributes on one shared element, so
 * their setters can be called in any number and combination. Theme references and enumerated
 * values arrive as indexes and are turned into words by the name functions. Everything is kept in
 * the XML tree alone.
 */
#include "writers/docx/wml/run_properties.h"

#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/shading.h"

namespace wml {

void CRunProperties::AddRStyle(const std::wstring& style) { AddWideValue("w:rStyle", style); }

// Font names and theme fonts are separate attributes, and setting one does not clear the other. If
// both w:ascii and w:asciiTheme are present, a reader follows the theme.
void CRunProperties::SetRFontsAscii(const std::wstring& font) {
  Fonts().SetAttributeW("w:ascii", font);
}
void CRunProperties::SetRFontsHAnsi(const std::wstring& font) {
  Fonts().SetAttributeW("w:hAnsi", font);
}
void CRunProperties::SetRFontsEastAsia(const std::wstring& font) {
  Fonts().SetAttributeW("w:eastAsia", font);
}
void CRunProperties::SetRFontsCs(const std::wstring& font) { Fonts().SetAttributeW("w:cs", font); }
void CRunProperties::SetRFontsAsciiTheme(uint32_t theme) {
  Fonts().SetAttributeString("w:asciiTheme", ThemeFontName(theme));
}
void CRunProperties::SetRFontsHAnsiTheme(uint32_t theme) {
  Fonts().SetAttributeString("w:hAnsiTheme", ThemeFontName(theme));
}
void CRunProperties::SetRFontsEastAsiaTheme(uint32_t theme) {
  Fonts().SetAttributeString("w:eastAsiaTheme", ThemeFontName(theme));
}
void CRunProperties::SetRFontsCstheme(uint32_t theme) {
  Fonts().SetAttributeString("w:cstheme", ThemeFontName(theme));
}
void CRunProperties::SetRFontsHint(uint32_t hint) {
  Fonts().SetAttributeString("w:hint", FontHintName(hint));
}

// Applies to ordinary text; complex scripts such as Arabic or Hebrew read w:bCs instead, so bold
// for mixed text needs both calls. The same holds for w:i with w:iCs and for w:sz with w:szCs.
void CRunProperties::AddB(bool on) { AddOnOffValue("w:b", on); }
void CRunProperties::AddBCs(bool on) { AddOnOffValue("w:bCs", on); }
void CRunProperties::AddI(bool on) { AddOnOffValue("w:i", on); }
void CRunProperties::AddICs(bool on) { AddOnOffValue("w:iCs", on); }
void CRunProperties::AddCaps(bool on) { AddOnOffValue("w:caps", on); }
void CRunProperties::AddOutline(bool on) { AddOnOffValue("w:outline", on); }
void CRunProperties::AddShadow(bool on) { AddOnOffValue("w:shadow", on); }

void CRunProperties::AddNoProof(bool on) {
  XmlNodeRecord* node = AddValueChild("w:noProof");
  // A bare toggle element already means on, so an attribute is needed only for off.
  if (!on) CXmlNode(GetDocument(), node).SetAttributeOnOff("w:val", false);
}

void CRunProperties::AddSnapToGrid(bool on) { AddOnOffValue("w:snapToGrid", on); }
void CRunProperties::AddVanish(bool on) { AddOnOffValue("w:vanish", on); }
// Each handle is the parent of the next level: fill, solid fill, colour, then alpha inside the
// colour. The w14 prefix has to be declared on the root of the part.
void CRunProperties::AddTransparentTextFill() {
  CXmlNode fill(GetDocument(), AddValueChild("w14:textFill"));
  CXmlNode solid(GetDocument(), fill.AddChild("w14:solidFill"));
  CXmlNode color(GetDocument(), solid.AddChild("w14:srgbClr"));
  color.SetAttributeString("w14:val", "000000");
  CXmlNode alpha(GetDocument(), color.AddChild("w14:alpha"));
  // Counted in thousandths of a percent: 99000 is 99 %.
  alpha.SetAttributeString("w14:val", "99000");
}

void CRunProperties::AddWebHidden(bool on) { AddOnOffValue("w:webHidden", on); }

// With `automatic` the three colour bytes are not used. Otherwise 255, 128, 0 gives "FF8000".
void CRunProperties::SetColorVal(bool automatic, uint8_t red, uint8_t green, uint8_t blue) {
  Color().SetAttributeHexColor("w:val", automatic, red, green, blue);
}
// Added beside w:val, not in place of it; a reader that knows the theme prefers the theme colour,
// and shade or tint then darken or lighten it.
void CRunProperties::SetColorThemeColor(uint32_t color) {
  Color().SetAttributeString("w:themeColor", ThemeColorName(color));
}
void CRunProperties::SetColorThemeShade(uint8_t shade) {
  Color().SetAttributeUcharHex("w:themeShade", shade);
}
void CRunProperties::SetColorThemeTint(uint8_t tint) {
  Color().SetAttributeUcharHex("w:themeTint", tint);
}

void CRunProperties::AddSpacing(int32_t spacing) { AddDecimalValue("w:spacing", spacing); }
// A percentage of the normal character width, so 100 leaves the text unchanged.
void CRunProperties::AddW(int32_t scale) { AddDecimalValue("w:w", scale); }
// Not an amount of kerning but the smallest font size, in half-points, from which kerning applies.
void CRunProperties::AddKern(int32_t kern) { AddDecimalValue("w:kern", kern); }
void CRunProperties::AddPosition(int32_t position) { AddDecimalValue("w:position", position); }
// Half-points: 24 gives 12-point text.
void CRunProperties::AddSz(int32_t size) { AddDecimalValue("w:sz", size); }
void CRunProperties::AddSzCs(int32_t size) { AddDecimalValue("w:szCs", size); }
void CRunProperties::AddHighlight(uint32_t color) {
  AddTextValue("w:highlight", HighlightName(color));
}
// Writing "none" rather than nothing lets a run switch off an underline that its style turns on.
void CRunProperties::AddU(bool on) { AddTextValue("w:u", on ? "single" : "none"); }

void CRunProperties::SetBdrVal(uint32_t style) {
  RunBorder().SetAttributeString("w:val", BorderName(style));
}
void CRunProperties::SetBdrColor(bool automatic, uint8_t red, uint8_t green, uint8_t blue) {
  RunBorder().SetAttributeHexColor("w:color", automatic, red, green, blue);
}
void CRunProperties::SetBdrThemeColor(uint32_t color) {
  RunBorder().SetAttributeString("w:themeColor", ThemeColorName(color));
}
void CRunProperties::SetBdrThemeTint(uint8_t tint) {
  RunBorder().SetAttributeUcharHex("w:themeTint", tint);
}
void CRunProperties::SetBdrThemeShade(uint8_t shade) {
  RunBorder().SetAttributeUcharHex("w:themeShade", shade);
}
// Width is in eighths of a point, so 8 is one point, whereas w:space below counts whole points.
void CRunProperties::SetBdrSz(uint32_t size) { RunBorder().SetAttributeUInt("w:sz", size); }
void CRunProperties::SetBdrSpace(uint32_t space) { RunBorder().SetAttributeUInt("w:space", space); }
void CRunProperties::SetBdrShadow(bool on) { RunBorder().SetAttributeBool("w:shadow", on); }
void CRunProperties::SetBdrFrame(bool on) { RunBorder().SetAttributeBool("w:frame", on); }

std::shared_ptr<CShading> CRunProperties::AddShd() { return AddElement<CShading>("w:shd", true); }
std::shared_ptr<CShading> CRunProperties::GetShd() const { return FindElement<CShading>("w:shd"); }
void CRunProperties::SetShd(const std::shared_ptr<CShading>& shading) {
  LinkChildInOrder(shading, true);
}

// Width is in twentieths of a point. Neighbouring runs with the same id are fitted into that width
// together, so unrelated runs need different ids.
void CRunProperties::AddFitText(int32_t id, int32_t width) {
  CXmlNode fit(GetDocument(), AddValueChild("w:fitText"));
  fit.SetAttributeInt("w:id", id);
  fit.SetAttributeInt("w:val", width);
}

void CRunProperties::AddVertAlign(uint32_t alignment) {
  AddTextValue("w:vertAlign", VerticalAlignRunName(alignment));
}
void CRunProperties::AddRtl(bool on) { AddOnOffValue("w:rtl", on); }
// Marks the run as complex script; it is a child element, unrelated to the w:cs font attribute on
// w:rFonts.
void CRunProperties::AddCs(bool on) { AddOnOffValue("w:cs", on); }

// The main language comes last in the arguments, and all three are wide strings, so a swapped
// order would still compile.
void CRunProperties::AddLang(const std::wstring& bidi, const std::wstring& eastAsia,
                             const std::wstring& language) {
  CXmlNode lang(GetDocument(), AddValueChild("w:lang"));
  lang.SetAttributeW("w:bidi", bidi);
  lang.SetAttributeW("w:eastAsia", eastAsia);
  lang.SetAttributeW("w:val", language);
}

}  // namespace wml

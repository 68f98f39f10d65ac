#pragma once

// wml::CRunProperties: w:rPr, the character formatting of a run, of a
// paragraph mark, of a numbering level or of a style. Every child takes its
// place in the w:rPr sequence whatever the order of the calls; the
// attribute groups w:rFonts, w:color and w:bdr collect their attributes on
// one element. Values are written in the units of their attributes
// (half-points for sizes, twentieths of a point for spacing, percent for
// w:w). Toggles are written "on"/"off".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CShading;

class CRunProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:rPr.
  explicit CRunProperties(CXmlDocument* document) : CElement(document, "w:rPr") {}

  void AddRStyle(const std::wstring& style);
  // w:rFonts: the four font names, the four theme fonts (majorAscii,
  // majorBidi, majorEastAsia, majorHAnsi, minorAscii, minorBidi,
  // minorEastAsia, minorHAnsi) and the hint (cs, default, eastAsia).
  void SetRFontsAscii(const std::wstring& font);
  void SetRFontsHAnsi(const std::wstring& font);
  void SetRFontsEastAsia(const std::wstring& font);
  void SetRFontsCs(const std::wstring& font);
  void SetRFontsAsciiTheme(uint32_t theme);
  void SetRFontsHAnsiTheme(uint32_t theme);
  void SetRFontsEastAsiaTheme(uint32_t theme);
  void SetRFontsCstheme(uint32_t theme);
  void SetRFontsHint(uint32_t hint);
  void AddB(bool on);
  void AddBCs(bool on);
  void AddI(bool on);
  void AddICs(bool on);
  void AddCaps(bool on);
  void AddOutline(bool on);
  void AddShadow(bool on);
  // True writes the bare element, false w:val "off".
  void AddNoProof(bool on);
  void AddSnapToGrid(bool on);
  void AddVanish(bool on);
  // w14:textFill, a solid fill 99 % transparent: the text stays in the
  // document (found and copied) but is, to the eye, neither shown nor
  // printed. Not 100 %: LibreOffice prints a fully transparent run opaque.
  void AddTransparentTextFill();
  void AddWebHidden(bool on);
  // w:color: "auto" with `automatic`, else RRGGBB; the theme colour
  // (ST_ThemeColor, "none" past the end), shade and tint.
  void SetColorVal(bool automatic, uint8_t red, uint8_t green, uint8_t blue);
  void SetColorThemeColor(uint32_t color);
  void SetColorThemeShade(uint8_t shade);
  void SetColorThemeTint(uint8_t tint);
  void AddSpacing(int32_t spacing);
  void AddW(int32_t scale);
  void AddKern(int32_t kern);
  void AddPosition(int32_t position);
  void AddSz(int32_t size);
  void AddSzCs(int32_t size);
  // 17 highlight colours from black to yellow.
  void AddHighlight(uint32_t color);
  // w:u: "single" for true, "none" for false.
  void AddU(bool on);
  // w:bdr, the run border; w:shadow and w:frame "true"/"false".
  void SetBdrVal(uint32_t style);
  void SetBdrColor(bool automatic, uint8_t red, uint8_t green, uint8_t blue);
  void SetBdrThemeColor(uint32_t color);
  void SetBdrThemeTint(uint8_t tint);
  void SetBdrThemeShade(uint8_t shade);
  void SetBdrSz(uint32_t size);
  void SetBdrSpace(uint32_t space);
  void SetBdrShadow(bool on);
  void SetBdrFrame(bool on);
  std::shared_ptr<CShading> AddShd();
  std::shared_ptr<CShading> GetShd() const;
  void SetShd(const std::shared_ptr<CShading>& shading);
  // w:fitText: w:id, then w:val.
  void AddFitText(int32_t id, int32_t width);
  // baseline, subscript, superscript.
  void AddVertAlign(uint32_t alignment);
  void AddRtl(bool on);
  void AddCs(bool on);
  // w:lang: w:bidi, w:eastAsia and w:val, all three always written.
  void AddLang(const std::wstring& bidi, const std::wstring& eastAsia,
               const std::wstring& language);

 private:
  CXmlNode Fonts() { return GroupChild("w:rFonts"); }
  CXmlNode Color() { return GroupChild("w:color"); }
  CXmlNode RunBorder() { return GroupChild("w:bdr"); }
};

}  // namespace wml

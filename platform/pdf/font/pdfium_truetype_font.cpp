#include "platform/pdf/font/pdfium_truetype_font.h"

#include "platform/pdf/font/pdfium_font_mapper.h"
#include "platform/pdf/font/pdfium_glyph_list.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"
#include "platform/pdf/object/pdfium_dictionary.h"

bool CPdfiumTrueTypeFont::Load() {
  LoadFontDescriptor(fontDict_->GetDictFor("FontDescriptor"));
  standardFont_ = PdfiumStandardFontFromName(baseFontName_.AsView());
  PdfiumBaseEncoding base = PdfiumBaseEncoding::kStandard;
  if (IsSymbolicFont()) {
    base = PdfiumBaseEncoding::kBuiltin;
  } else if (!IsEmbedded() && standardFont_ >= 0) {
    base = CPdfiumStandardFonts::GetBuiltinEncoding(standardFont_);
  }
  LoadSimpleFont(base);
  LoadProgramOrSubstitute(true);
  return true;
}

CPdfiumWideString CPdfiumTrueTypeFont::UnicodeFromCharCode(uint32_t code) const {
  CPdfiumWideString text = CPdfiumSimpleFont::UnicodeFromCharCode(code);
  if (!text.IsEmpty() || code < 0x20 || code > 0xFF || code == 0x7F) return text;
  if (!fontFile_ || !fontFile_->IsSubstitute() || !IsSymbolicFont() || HasDeclaredEncoding()) return text;
  if (glyphs_[code] == 0) return text;
  return CPdfiumWideString(static_cast<wchar_t>(code));
}

uint32_t CPdfiumTrueTypeFont::GlyphByName(uint8_t code) const {
  const std::string& name = encoding_.GetGlyphName(code);
  if (name.empty()) return 0;
  std::u32string text = CPdfiumGlyphList::UnicodeFromName(name, IsDingbats());
  if (text.size() == 1) {
    if (uint32_t glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMsUnicode, text[0])) return glyph;
  }
  static const CPdfiumFontEncoding kMacRoman(PdfiumBaseEncoding::kMacRoman);
  if (std::optional<uint8_t> mac = kMacRoman.CodeFromGlyphName(name)) {
    if (uint32_t glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMacRoman, *mac)) return glyph;
  }
  if (uint32_t glyph = fontFile_->GlyphFromName(name)) return glyph;
  // Faces whose only Unicode map is not (3,1), and substitutes.
  return text.size() == 1 ? fontFile_->GlyphFromCharMap(PdfiumCharMap::kUnicode, text[0]) : 0;
}

uint32_t CPdfiumTrueTypeFont::GlyphByCode(uint8_t code) const {
  if (uint32_t glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMsSymbol, 0xF000u + code)) return glyph;
  if (uint32_t glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMsSymbol, code)) return glyph;
  return fontFile_->GlyphFromCharMap(PdfiumCharMap::kMacRoman, code);
}

void CPdfiumTrueTypeFont::MapGlyphs() {
  // Symbolic fonts read codes directly unless the dictionary gives names;
  // substitutes can only be reached through names.
  bool namesFirst = !IsSymbolicFont() || HasDeclaredEncoding() || fontFile_->IsSubstitute();
  for (int code = 0; code < 256; ++code) {
    uint8_t byte = static_cast<uint8_t>(code);
    uint32_t glyph = namesFirst ? GlyphByName(byte) : 0;
    if (!glyph && !fontFile_->IsSubstitute()) glyph = GlyphByCode(byte);
    // Damaged symbolic fonts that only carry a Unicode map.
    if (!glyph && IsSymbolicFont()) glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kUnicode, code);
    glyphs_[code] = glyph;
  }
}

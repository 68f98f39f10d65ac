#include "platform/pdf/font/pdfium_type1_font.h"

#include "platform/pdf/font/pdfium_font_flags.h"
#include "platform/pdf/font/pdfium_font_mapper.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// Standard fonts from the Symbol font on (Symbol, ZapfDingbats) are symbolic.
constexpr int kSymbolNumber = 12;

// Descriptor flags a standard font without descriptor stands for.
uint32_t StandardFontFlags(int number) {
  using namespace pdfium_font_flags;
  if (number >= kSymbolNumber) return kSymbolic;
  uint32_t flags = kNonSymbolic;
  if (number < 4) flags |= kFixedPitch;
  if (number >= 8) flags |= kSerif;
  int style = number % 4;
  if (style == 2 || style == 3) flags |= kItalic;
  if (style == 1 || style == 2) flags |= kForceBold;
  return flags;
}

}  // namespace

bool CPdfiumType1Font::Load() {
  const CPdfiumDictionary* descriptor = fontDict_->GetDictFor("FontDescriptor");
  LoadFontDescriptor(descriptor);
  standardFont_ = PdfiumStandardFontFromName(baseFontName_.AsView());
  if (!descriptor && standardFont_ >= 0) flags_ = StandardFontFlags(standardFont_);

  PdfiumBaseEncoding base = PdfiumBaseEncoding::kStandard;
  if (IsEmbedded()) {
    base = PdfiumBaseEncoding::kBuiltin;
  } else if (standardFont_ >= 0) {
    base = CPdfiumStandardFonts::GetBuiltinEncoding(standardFont_);
  } else if (IsSymbolicFont()) {
    base = PdfiumBaseEncoding::kBuiltin;
  }
  LoadSimpleFont(base);
  LoadProgramOrSubstitute(false);
  return true;
}

void CPdfiumType1Font::MapGlyphs() {
  bool ownProgram = !fontFile_->IsSubstitute();
  for (int code = 0; code < 256; ++code) {
    uint8_t byte = static_cast<uint8_t>(code);
    uint32_t glyph = GlyphFromEncodingName(byte);
    // The program's own encoding serves codes without a usable name; a
    // substitute's encoding only codes without any name.
    if (!glyph && (ownProgram || encoding_.GetGlyphName(byte).empty())) {
      glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kAdobeCustom, code);
      if (!glyph) glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kAdobeStandard, code);
      if (!glyph && fontFile_->IsSfnt()) {
        glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMsSymbol, 0xF000 + code);
        if (!glyph) glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMacRoman, code);
      }
    }
    glyphs_[code] = glyph;
  }
}

/*
 * Asks the font's stored data first and falls back to the base name's suffix.
 */
#include "fonts/pdf_font_style.h"

#include "fonts/font_name_helpers.h"
#include "platform/pdf/font/pdfium_font.h"

bool IsPdfFontBold(const CPdfiumFont* font) {
  if (!font) return false;
  // A stored weight settles the matter: 400 answers not bold even if the name ends in "Bold".
  if (int weight = font->GetFontWeight(); weight != 0) return weight > 400;
  if (const CPdfiumFontFile* face = font->GetFontFile(); face && face->IsBold()) return true;
  return HasBoldStyleSuffix(font->GetBaseFontName().AsView());
}

bool IsPdfFontItalic(const CPdfiumFont* font) {
  if (!font) return false;
  // The face's italic test already counts a style name holding "italic".
  if (const CPdfiumFontFile* face = font->GetFontFile(); face && face->IsItalic()) return true;
  return HasItalicStyleSuffix(font->GetBaseFontName().AsView());
}

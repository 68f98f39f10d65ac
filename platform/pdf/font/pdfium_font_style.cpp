#include "platform/pdf/font/pdfium_font_style.h"

#include <string>

#include "platform/pdf/font/pdfium_font.h"

namespace {

// The style part of a base font name in ASCII lower case: after its first
// ",", else after its first "-"; false without either.
bool StylePart(std::string_view name, std::string* part) {
  size_t at = name.find(',');
  if (at == std::string_view::npos) at = name.find('-');
  if (at == std::string_view::npos) return false;
  part->assign(name.substr(at + 1));
  for (char& c : *part) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return true;
}

}  // namespace

bool HasBoldStyleSuffix(std::string_view name) {
  std::string style;
  return StylePart(name, &style) && style.find("bold") != std::string::npos;
}

bool HasItalicStyleSuffix(std::string_view name) {
  std::string style;
  return StylePart(name, &style) &&
         (style.find("italic") != std::string::npos || style.find("oblique") != std::string::npos);
}

bool IsPdfFontBold(const CPdfiumFont* font) {
  if (!font) return false;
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

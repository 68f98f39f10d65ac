#include "layout/export/text_run.h"

#include "fonts/font_name_helpers.h"
#include "layout/export/layout_target.h"
#include "layout/export/unit_rounding.h"

float RoundFontSize(uint32_t layoutFamily, float size) {
  if (layoutFamily == kLayoutFamilyPages) return static_cast<float>(RoundHalfAway(size * 10.0f)) * 0.1f;
  return static_cast<float>(RoundHalfAway(size * 2.0f)) * 0.5f;
}

bool IsWebAddress(const std::wstring& text) {
  struct Prefix {
    const wchar_t* text;
    size_t minimum;
  };
  static const Prefix kPrefixes[] = {{L"http://", 16}, {L"HTTP://", 7},  {L"https://", 8},
                                     {L"HTTPS://", 8}, {L"ftp://", 6}, {L"FTP://", 6}};
  for (const Prefix& prefix : kPrefixes) {
    if (text.size() >= prefix.minimum && text.rfind(prefix.text, 0) == 0) return true;
  }
  return false;
}

std::wstring MeasuringFontName(const std::wstring& fontName) {
  // A word without a font name (recognised text gives none) is measured and
  // written in the documents' default face, so that its width is fitted
  // with the face it prints in.
  if (fontName.empty() || fontName == L"Noto Serif Light") return L"Times New Roman";
  return fontName;
}

std::wstring RunFontName(const std::wstring& measuringName) {
  std::wstring name = measuringName;
  ReplaceAllWide(&name, L" Bold", L"");
  ReplaceAllWide(&name, L" Black", L"");
  return name;
}

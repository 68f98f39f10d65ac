#include "platform/pdf/font/pdfium_simple_font.h"

#include <cmath>
#include <vector>

#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/font/pdfium_glyph_list.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"

namespace {

constexpr int kZapfDingbatsNumber = 13;

int HexDigit(char c) { return PdfiumHexValue(static_cast<uint8_t>(c)); }

// The code a name of a letter c or g (either case) and two hexadecimal
// digits spells; -1 for other names.
int HexCodeOfName(std::string_view name) {
  if (name.size() != 3) return -1;
  const char lead = static_cast<char>(name[0] | 0x20);
  if (lead != 'c' && lead != 'g') return -1;
  const int high = HexDigit(name[1]);
  const int low = HexDigit(name[2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// True when the name is a hexadecimal code name with a digit above 9.
bool HasHexLetter(std::string_view name) {
  return HexCodeOfName(name) >= 0 && (HexDigit(name[1]) > 9 || HexDigit(name[2]) > 9);
}

}  // namespace

CPdfiumSimpleFont::CPdfiumSimpleFont(CPdfiumDocument* document, CPdfiumDictionary* fontDict, PdfiumFontType type)
    : CPdfiumFont(document, fontDict, type) {
  widths_.fill(-1);
  for (std::atomic<int32_t>& width : standardWidths_) width.store(kWidthNotLooked, std::memory_order_relaxed);
}

CPdfiumSimpleFont::~CPdfiumSimpleFont() = default;

bool CPdfiumSimpleFont::IsDingbats() const {
  return standardFont_ == kZapfDingbatsNumber || encoding_.GetBaseEncoding() == PdfiumBaseEncoding::kZapfDingbats;
}

void CPdfiumSimpleFont::LoadSimpleFont(PdfiumBaseEncoding defaultBase) {
  if (const CPdfiumArray* widths = fontDict_->GetArrayFor("Widths")) {
    int64_t first = fontDict_->GetIntegerFor("FirstChar");
    for (size_t i = 0; i < widths->GetCount() && first + static_cast<int64_t>(i) < 256; ++i) {
      int64_t code = first + static_cast<int64_t>(i);
      if (code < 0) continue;
      float width = ScaleWidth(widths->GetNumberAt(i));
      widths_[static_cast<size_t>(code)] = std::isfinite(width) ? PdfiumRound(width) : 0;
    }
  }

  // Differences names must outlive ApplyDifferences, which takes views.
  std::vector<CPdfiumByteString> names;
  std::vector<PdfiumDifferencesItem> items;
  CPdfiumObject* encoding = fontDict_->GetDirectObjectFor("Encoding");
  if (encoding && encoding->IsName()) {
    declaredBase_ = PdfiumBaseEncodingFromName(encoding->GetString().AsView());
  } else if (const CPdfiumDictionary* dict = encoding ? encoding->AsDictionary() : nullptr) {
    declaredBase_ = PdfiumBaseEncodingFromName(dict->GetNameFor("BaseEncoding").AsView());
    if (const CPdfiumArray* differences = dict->GetArrayFor("Differences")) {
      names.reserve(differences->GetCount());
      for (size_t i = 0; i < differences->GetCount(); ++i) {
        const CPdfiumObject* item = differences->GetDirectObjectAt(i);
        if (item && item->IsNumber()) {
          items.push_back({true, item->GetInteger(), {}});
        } else if (item && item->IsName()) {
          names.push_back(item->GetString());
          items.push_back({false, 0, {}});
        }
      }
      size_t next = 0;
      for (PdfiumDifferencesItem& entry : items) {
        if (!entry.isCode) entry.name = names[next++].AsView();
      }
      hasDifferences_ = !names.empty();
      for (const CPdfiumByteString& name : names) hexCodeNames_ = hexCodeNames_ || HasHexLetter(name.AsView());
    }
  }
  encoding_ = CPdfiumFontEncoding(declaredBase_.value_or(defaultBase));
  encoding_.ApplyDifferences(items);
  LoadToUnicode(fontDict_);
}

void CPdfiumSimpleFont::LoadProgramOrSubstitute(bool trueType) {
  if (!LoadEmbeddedProgram()) LoadSubstitute(baseFontName_, trueType, 0, IsSymbolicFont() ? 42 : 0);
  FinishMetrics();
  FillNamesFromProgram(trueType);
  if (fontFile_) MapGlyphs();
}

void CPdfiumSimpleFont::FillNamesFromProgram(bool trueType) {
  if (!fontFile_ || encoding_.GetBaseEncoding() != PdfiumBaseEncoding::kBuiltin) return;
  if (trueType && fontFile_->IsSubstitute()) return;
  static const CPdfiumFontEncoding kMacRoman(PdfiumBaseEncoding::kMacRoman);
  for (int code = 0; code < 256; ++code) {
    const uint8_t byte = static_cast<uint8_t>(code);
    if (!encoding_.GetGlyphName(byte).empty()) continue;
    uint32_t glyph = 0;
    bool macRoman = false;
    if (trueType) {
      glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMsSymbol, 0xF000u + byte);
      if (!glyph) glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMsSymbol, byte);
      if (!glyph) {
        glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMacRoman, byte);
        macRoman = glyph != 0;
      }
    } else {
      glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kAdobeCustom, byte);
      if (!glyph) glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kAdobeStandard, byte);
    }
    if (!glyph) continue;
    CPdfiumByteString name = fontFile_->GetGlyphName(glyph);
    // A TrueType program's names are only taken when they name a
    // character: "glyph12" or "g3" would read as other codes' text.
    if (trueType && !name.IsEmpty() && CPdfiumGlyphList::UnicodeFromName(name.AsView(), false).empty()) name = {};
    // A program without glyph names (a format 3 post table) whose Mac map
    // reaches the same glyph: the Mac Roman name of the code.
    if (trueType && name.IsEmpty() && !macRoman) macRoman = fontFile_->GlyphFromCharMap(PdfiumCharMap::kMacRoman, byte) == glyph;
    if (trueType && name.IsEmpty() && macRoman) {
      const std::string& macName = kMacRoman.GetGlyphName(byte);
      if (!macName.empty()) name = CPdfiumByteString(macName);
    }
    if (!name.IsEmpty() && name != ".notdef") encoding_.SetGlyphName(byte, name.AsView());
  }
}

uint32_t CPdfiumSimpleFont::GlyphFromEncodingName(uint8_t code) const {
  const std::string& name = encoding_.GetGlyphName(code);
  if (name.empty() || !fontFile_) return 0;
  if (uint32_t glyph = fontFile_->GlyphFromName(name)) return glyph;
  std::u32string text = CPdfiumGlyphList::UnicodeFromName(name, IsDingbats());
  if (text.size() != 1) return 0;
  return fontFile_->GlyphFromCharMap(PdfiumCharMap::kUnicode, text[0]);
}

uint32_t CPdfiumSimpleFont::GlyphFromCharCode(uint32_t code, bool* vertGlyph) {
  if (vertGlyph) *vertGlyph = false;
  return code < 256 ? glyphs_[code] : 0;
}

CPdfiumWideString CPdfiumSimpleFont::UnicodeFromCharCode(uint32_t code) const {
  // A Type 3 font's glyphs are procedures with no character of their own,
  // so where its ToUnicode gives a control character (not text: generators
  // put U+000D there) the encoding is read instead, and a glyph name that
  // gives no character reads as the code's character in the declared base
  // encoding, as other readers take it.
  const bool type3 = IsType3Font();
  const std::optional<CPdfiumWideString> mapped = UnicodeFromToUnicode(code);
  if (mapped && !(type3 && HasControlChar(*mapped))) return *mapped;
  std::u32string text;
  if (code < 256) {
    const uint8_t byte = static_cast<uint8_t>(code);
    const std::string& name = encoding_.GetGlyphName(byte);
    if (!name.empty()) {
      text = CPdfiumGlyphList::UnicodeFromName(name, IsDingbats());
      if (text.empty()) text = UnicodeFromHexCodeName(name, byte);
      if (text.empty()) text = UnicodeFromCodeName(name);
      if (text.empty() && type3 && declaredBase_) text = UnicodeFromBaseEncoding(*declaredBase_, byte);
    }
  }
  // Nothing better than the map's control character: keep it.
  if (text.empty() && mapped) return *mapped;
  CPdfiumWideString out;
  for (char32_t c : text) out += static_cast<wchar_t>(c);
  return out;
}

bool CPdfiumSimpleFont::HasControlChar(const CPdfiumWideString& text) {
  for (size_t i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<uint32_t>(text[i]);
    // Bell, tab and line feed are kept as text.
    if (c < 0x20 && c != 7 && c != 9 && c != 10) return true;
  }
  return false;
}

std::u32string CPdfiumSimpleFont::UnicodeFromBaseEncoding(PdfiumBaseEncoding base, uint8_t code) const {
  const char* baseName = PdfiumGlyphNameFromCode(base, code);
  return baseName ? CPdfiumGlyphList::UnicodeFromName(baseName, IsDingbats()) : std::u32string();
}

std::u32string CPdfiumSimpleFont::UnicodeFromHexCodeName(std::string_view name, uint8_t code) const {
  const int spelled = HexCodeOfName(name);
  if (spelled < 0x20) return {};
  // The name's own code, not the one it is given to.
  if (hexCodeNames_) return CodeCharacter(static_cast<uint8_t>(spelled), PdfiumBaseEncoding::kWinAnsi);
  if (spelled != code) return {};
  return CodeCharacter(code, PdfiumBaseEncoding::kStandard);
}

std::u32string CPdfiumSimpleFont::CodeCharacter(uint8_t code, std::optional<PdfiumBaseEncoding> fallback) const {
  std::u32string text = UnicodeFromBaseEncoding(encoding_.GetBaseEncoding(), code);
  if (text.empty() && fallback) text = UnicodeFromBaseEncoding(*fallback, code);
  return text.empty() ? std::u32string(1, static_cast<char32_t>(code)) : text;
}

std::u32string CPdfiumSimpleFont::UnicodeFromCodeName(std::string_view name) const {
  // "a40" names the glyph of code 40: its character is what the base
  // encoding puts there, else the code itself, as other readers take it.
  const std::optional<uint8_t> named = CPdfiumGlyphList::CodeFromName(name);
  if (!named || *named == 0) return {};
  return CodeCharacter(*named, std::nullopt);
}

uint32_t CPdfiumSimpleFont::CharCodeFromUnicode(wchar_t unicode) const {
  if (std::optional<uint32_t> code = CodeFromToUnicode(unicode)) return *code;
  std::call_once(singleCharsOnce_, [this] {
    for (uint32_t code = 0; code < 256; ++code) {
      CPdfiumWideString text = UnicodeFromCharCode(code);
      singleChars_[code] = text.GetLength() == 1 ? static_cast<uint32_t>(text[0]) : kNoSingleChar;
    }
  });
  for (uint32_t code = 0; code < 256 && static_cast<uint32_t>(unicode) != kNoSingleChar; ++code) {
    if (singleChars_[code] == static_cast<uint32_t>(unicode)) return code;
  }
  // A code whose glyph is the one the program shows for the character.
  if (fontFile_) {
    uint32_t glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kUnicode, static_cast<uint32_t>(unicode));
    for (uint32_t code = 0; glyph && code < 256; ++code) {
      if (glyphs_[code] == glyph) return code;
    }
  }
  return kInvalidCharCode;
}

int CPdfiumSimpleFont::GetCharWidthF(uint32_t code, int level) {
  if (code > 255) return 0;
  if (widths_[code] >= 0) return widths_[code];
  if (missingWidth_) return *missingWidth_;
  if (standardFont_ >= 0 && !IsEmbedded()) {
    std::atomic<int32_t>& known = standardWidths_[code];
    int32_t width = known.load(std::memory_order_relaxed);
    if (width == kWidthNotLooked) {
      width = CPdfiumStandardFonts::GetWidth(standardFont_, encoding_.GetGlyphName(static_cast<uint8_t>(code)));
      known.store(width, std::memory_order_relaxed);
    }
    if (width >= 0) return width;
  }
  return GetCharTypeWidth(code);
}

bool CPdfiumSimpleFont::IsUnicodeCompatible() const {
  if (HasToUnicode() || hasDifferences_) return true;
  if (declaredBase_ && *declaredBase_ != PdfiumBaseEncoding::kBuiltin) return true;
  return standardFont_ >= 0 && !IsEmbedded();
}

#include "fonts/core_text_font_face.h"

#include "api/utf8_conversion.h"
#include "fonts/system/font_file_reader.h"

namespace {

constexpr double kFaceFontSize = 24.0;

std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  Utf8ToWide(utf8.data(), utf8.size(), &out);
  return out;
}

std::string Utf8(const std::wstring& wide) {
  std::string out;
  WideToUtf8(wide.data(), wide.size(), &out);
  return out;
}

}  // namespace

std::shared_ptr<CCoreTextFontFace> CCoreTextFontFace::Create(const CTFontRef& font) {
  if (!font) return nullptr;
  auto face = std::make_shared<CCoreTextFontFace>();
  face->SetCharset(font->StringEncoding());
  const uint32_t traits = font->SymbolicTraits();
  face->SetBold((traits & sysfonts::kTraitBold) != 0);
  face->SetItalic((traits & sysfonts::kTraitItalic) != 0);
  face->SetVertical((traits & sysfonts::kTraitVertical) != 0);
  face->SetFamilyName(Wide(CopyFamilyName(font)));
  const std::wstring postScriptName = Wide(CopyPostScriptName(font));
  face->SetPostScriptName(postScriptName);
  face->SetFaceName(postScriptName);
  face->SetFullName(Wide(CopyDisplayName(font)));
  return face;
}

CTFontRef CCoreTextFontFace::FontOfName() const {
  if (postScriptName_.empty()) return nullptr;
  return CreateCTFontFromName(Utf8(postScriptName_), kFaceFontSize);
}

uint32_t CCoreTextFontFace::GetFontType() {
  if (typeResolved_) return fontType_;
  typeResolved_ = true;
  CTFontRef font = FontOfName();
  if (!font) return kFontTypeType1;
  fontType_ = HasPostScriptOutlines(font) ? kFontTypeCidCff : kFontTypeCidOther;
  return fontType_;
}

bool CCoreTextFontFace::CanEncode(uint32_t codePoint) {
  CTFontRef font = FontOfName();
  if (!font || codePoint > 0x10FFFF) return false;
  char16_t units[2];
  size_t count = 1;
  if (codePoint <= 0xFFFF) {
    units[0] = static_cast<char16_t>(codePoint);
  } else {
    units[0] = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    count = 2;
  }
  uint16_t glyphs[2] = {0, 0};
  return font->GlyphsForCharacters(units, count, glyphs);
}

void CCoreTextFontFace::Load() {
  if (reader_) return;
  CTFontRef font = FontOfName();
  if (!font) return;
  std::wstring path;
  int32_t index = -1;
  const std::string filePath = CopyFontFilePath(font);
  if (!filePath.empty()) {
    index = FindFreeTypeFaceIndex(font);
    if (index != -1) path = Wide(filePath);
  }
  reader_ = CFontFileReader::Create(CFontFileEntry::Create(path, index));
}

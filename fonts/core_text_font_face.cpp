/*
 * Describes an installed font while putting off the costly reads. Create copies the names and
 * keeps the font handle; the charset and the style are read from that handle later, each under its
 * own once flag, and the setters work with those flags to decide whether a value set by hand
 * survives. The font type, the glyph tests and Load do not use the handle: they look the font up
 * again by PostScript name, so a face with an empty name finds no font there.
 */
#include "fonts/core_text_font_face.h"

#include "fonts/system/wide_text.h"
#include "fonts/system/font_file_reader.h"

namespace {

constexpr double kFaceFontSize = 24.0;

}  // namespace

std::shared_ptr<CCoreTextFontFace> CCoreTextFontFace::Create(const CTFontRef& font) {
  if (!font) return nullptr;
  auto face = std::make_shared<CCoreTextFontFace>();
  face->pendingTraits_ = font;
  face->SetFamilyName(WideFromUtf8(CopyFamilyName(font)));
  const std::wstring postScriptName = WideFromUtf8(CopyPostScriptName(font));
  face->SetPostScriptName(postScriptName);
  face->SetFaceName(postScriptName);
  face->SetFullName(WideFromUtf8(CopyDisplayName(font)));
  return face;
}

void CCoreTextFontFace::ResolveCharset() {
  std::call_once(charsetRead_, [this] {
    anyRead_ = true;
    // The base setter is called on purpose. This class's own SetCharset would enter call_once on
    // charsetRead_ again from inside its callable, which can deadlock. ResolveStyle does the same
    // for its three setters.
    if (pendingTraits_) CFontFace::SetCharset(pendingTraits_->StringEncoding());
  });
}

void CCoreTextFontFace::ResolveStyle() {
  std::call_once(styleRead_, [this] {
    anyRead_ = true;
    if (!pendingTraits_) return;
    const uint32_t traits = pendingTraits_->SymbolicTraits();
    CFontFace::SetBold((traits & sysfonts::kTraitBold) != 0);
    CFontFace::SetItalic((traits & sysfonts::kTraitItalic) != 0);
    CFontFace::SetVertical((traits & sysfonts::kTraitVertical) != 0);
  });
}

void CCoreTextFontFace::SettleBeforeSet(bool charset) {
  if (!anyRead_) return;
  // The empty callable marks the part as read without reading it, so a later getter cannot
  // overwrite the value about to be set. After IsBold(), SetCharset(134) makes GetCharset return
  // 134; with no read before it, the font's own encoding replaces the 134.
  std::call_once(charset ? charsetRead_ : styleRead_, [] {});
}

void CCoreTextFontFace::SetCharset(uint32_t charset) {
  SettleBeforeSet(true);
  CFontFace::SetCharset(charset);
}

void CCoreTextFontFace::SetBold(bool bold) {
  SettleBeforeSet(false);
  CFontFace::SetBold(bold);
}

void CCoreTextFontFace::SetItalic(bool italic) {
  SettleBeforeSet(false);
  CFontFace::SetItalic(italic);
}

void CCoreTextFontFace::SetVertical(bool vertical) {
  SettleBeforeSet(false);
  CFontFace::SetVertical(vertical);
}

uint32_t CCoreTextFontFace::GetCharset() {
  ResolveCharset();
  return CFontFace::GetCharset();
}

bool CCoreTextFontFace::IsBold() {
  ResolveStyle();
  return CFontFace::IsBold();
}

bool CCoreTextFontFace::IsItalic() {
  ResolveStyle();
  return CFontFace::IsItalic();
}

bool CCoreTextFontFace::IsVertical() {
  ResolveStyle();
  return CFontFace::IsVertical();
}

CTFontRef CCoreTextFontFace::FontOfName() const {
  if (postScriptName_.empty()) return nullptr;
  return CreateCTFontFromName(Utf8FromWide(postScriptName_), kFaceFontSize);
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
  // Beyond U+10FFFF the arithmetic below would leave the surrogate range, so such values are
  // refused first.
  if (!font || codePoint > 0x10FFFF) return false;
  char16_t units[2];
  size_t count = 1;
  if (codePoint <= 0xFFFF) {
    units[0] = static_cast<char16_t>(codePoint);
  } else {
    // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give 0xD83D, and the lower ten,
    // 0x200, give 0xDE00.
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
    // The path is filled in only when the face index is known too; otherwise the reader gets an
    // empty path with index -1.
    if (index != -1) path = WideFromUtf8(filePath);
  }
  reader_ = CFontFileReader::Create(CFontFileEntry::Create(path, index));
}

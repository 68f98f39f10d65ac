/*
 * Answers the IFontInfo questions for a PDFium font: names, style, charset, coverage, encoding and
 * metrics. Characters are first turned into the font's own character codes and from there into
 * glyphs, bytes or widths; where that is not enough for a font that is not embedded, the FreeType
 * face is asked directly. A null platform font gives empty or default answers throughout. The weak
 * owner pointer tells the destructor whether the document, and with it the font, still exists.
 */
#include "fonts/pdf_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "fonts/system/wide_text.h"
#include "fonts/charset_tables.h"
#include "fonts/embed/unicode_glyph.h"
#include "fonts/font_name_helpers.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/text_object_font.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_style.h"
#include "platform/pdf/font/pdfium_type3_font.h"

namespace {

constexpr uint16_t kRestrictedLicence = 0x0002;

// Changes A to Z only, independent of the locale, so the bytes of multi-byte UTF-8 characters stay
// as they are.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

// A null face gives 0, which FaceHasGlyph reads as no restriction.
uint16_t FaceEmbeddingLicence(void* face) {
  return face ? FT_Get_FSType_Flags(static_cast<FT_Face>(face)) : 0;
}

CPdfFont::CPdfFont(std::weak_ptr<CEngineDocument> owner, CPdfiumFont* font)
    : owner_(std::move(owner)), platformFont_(font) {}

// With takeReference a failed acquire gives null. Without it nothing is acquired and
// ownsReference_ is not changed, so a reference that the destructor gives back has to come from
// the caller.
std::shared_ptr<CPdfFont> CPdfFont::Create(std::weak_ptr<CEngineDocument> owner, CPdfiumFont* font,
                                           bool takeReference) {
  if (!font) return nullptr;
  if (takeReference) {
    font = AcquireFont(font);
    if (!font) return nullptr;
  }
  return std::shared_ptr<CPdfFont>(new CPdfFont(std::move(owner), font));
}

// Null for an installed face and for an IFontInfo of another class. The pointer is borrowed: no
// reference is taken.
CPdfiumFont* CPdfFont::GetPlatformFont(IFontInfo* font) {
  if (!font || font->IsFace()) return nullptr;
  auto* pdfFont = dynamic_cast<CPdfFont*>(font);
  return pdfFont ? pdfFont->platformFont_ : nullptr;
}

CPdfiumFont* CPdfFont::GetPlatformFont(const std::shared_ptr<IFontInfo>& font) { return GetPlatformFont(font.get()); }

CPdfFont::~CPdfFont() {
  // The owner first: after Close the font itself is gone and must not be touched.
  if (ownsReference_ && platformFont_ && owner_.lock() && platformFont_->GetDocument()) ReleaseFont(platformFont_);
}

uint32_t CPdfFont::GetFontType() {
  if (!platformFont_) return kFontTypeNone;
  switch (platformFont_->GetFontType()) {
    case PdfiumFontType::kType1:
      return platformFont_->GetSubtype() == "MMType1" ? kFontTypeMultipleMaster : kFontTypeType1;
    case PdfiumFontType::kTrueType:
      return kFontTypeTrueType;
    case PdfiumFontType::kType3:
      return kFontTypeType3;
    case PdfiumFontType::kCID: {
      const CPdfiumCIDFont* cid = platformFont_->AsCIDFont();
      // A CID font whose CID view is null is also reported as kFontTypeCidOther.
      return cid && cid->IsCIDFontType0() ? kFontTypeCidCff : kFontTypeCidOther;
    }
  }
  return kFontTypeNone;
}

// Only the character collection of a CID font names a charset. Simple fonts give kCharsetDefault,
// CID fonts outside the four listed collections kCharsetAnsi.
uint32_t CPdfFont::GetCharset() {
  const CPdfiumCIDFont* cid = platformFont_ ? platformFont_->AsCIDFont() : nullptr;
  if (!cid) return kCharsetDefault;
  switch (cid->GetCollection()) {
    case PdfiumCidCollection::kGB1:
      return kCharsetGb2312;
    case PdfiumCidCollection::kCNS1:
      return kCharsetBig5;
    case PdfiumCidCollection::kJapan1:
      return kCharsetShiftJis;
    case PdfiumCidCollection::kKorea1:
      return kCharsetHangul;
    default:
      return kCharsetAnsi;
  }
}

std::wstring CPdfFont::GetFamilyName() {
  if (!platformFont_) return {};
  std::string family;
  if (const CPdfiumFontFile* face = platformFont_->GetFontFile()) {
    family = face->GetFamilyName().ToStdString();
    const std::string style = face->GetStyleName().ToStdString();
    if (!style.empty()) {
      const std::string lower = LowerAscii(style);
      const bool namesStyle = lower.find("bold") != std::string::npos || lower.find("italic") != std::string::npos ||
                              lower.find("oblique") != std::string::npos;
      // The style joins the family only when it names neither bold, italic nor oblique: "Helvetica
      // Neue" with "Light" gives "Helvetica Neue Light", while "Light Italic" is left out as a
      // whole. The lower-case copy serves the test only; the name keeps its spelling.
      if (!namesStyle && style != "Regular") family += " " + style;
    }
  }
  if (family.empty()) return GetFaceName();
  StripSubsetTag(&family, "+");
  return WideFromUtf8(family);
}

std::wstring CPdfFont::GetFaceName() {
  if (!platformFont_) return {};
  // The base font name as it stands, so a subset tag in it is kept. An empty cache means not read
  // yet, so an empty name is read again on each call.
  if (faceNameCache_.empty()) faceNameCache_ = WideFromUtf8(platformFont_->GetBaseFontName().AsView());
  return faceNameCache_;
}

std::wstring CPdfFont::GetPostScriptName() {
  if (!platformFont_) return {};
  const CPdfiumFontFile* face = platformFont_->GetFontFile();
  // The font file's name is preferred; without a file, or when its name is empty, the PDF's base
  // font name answers.
  std::wstring name = face ? WideFromUtf8(face->GetPostScriptName().AsView()) : std::wstring();
  return name.empty() ? GetFaceName() : name;
}

std::wstring CPdfFont::GetFullName() {
  if (!platformFont_) return {};
  const CPdfiumFontFile* face = platformFont_->GetFontFile();
  std::wstring name = face ? WideFromUtf8(face->GetFaceName().AsView()) : std::wstring();
  return name.empty() ? GetFaceName() : name;
}

bool CPdfFont::IsEmbedded() { return platformFont_ && platformFont_->IsEmbedded(); }

bool CPdfFont::IsBold() { return IsPdfFontBold(platformFont_); }

bool CPdfFont::IsItalic() { return IsPdfFontItalic(platformFont_); }

bool CPdfFont::IsVertical() { return platformFont_ && platformFont_->IsVertWriting(); }

uint32_t CPdfFont::GetWeight() {
  // Negative weights become 0 before the cast, which would otherwise turn them into huge unsigned
  // values.
  return platformFont_ ? static_cast<uint32_t>(std::max(0, platformFont_->GetFontWeight())) : 400;
}

// Two sets of rules. A font that is not embedded may answer by its character codes or by its face;
// an embedded one must have the glyph, map its code back to the same character and have something
// to draw.
bool CPdfFont::CanEncode(uint32_t codePoint) {
  if (!platformFont_) return false;
  const uint32_t code = platformFont_->CharCodeFromUnicode(static_cast<wchar_t>(codePoint));
  // Glyph 0 is the missing-glyph shape and negative values mean none, so both count as absent.
  const bool has = platformFont_->GlyphFromCharCode(code) >= 1;
  if (!IsEmbedded()) {
    const uint32_t charset = GetCharsetForUnicode(static_cast<int32_t>(codePoint));
    const bool simpleCharset = charset == kCharsetAnsi || charset == kCharsetShiftJis || charset == kCharsetGb2312 ||
                               charset == kCharsetBig5;
    // Failing here is not final: other charsets, CID-keyed CFF fonts and characters without a
    // glyph under their code are still looked up in the face itself.
    if (simpleCharset && has && GetFontType() != kFontTypeCidCff) return true;
    return FaceHasGlyph(codePoint);
  }
  if (!has) return false;
  const wchar_t character = static_cast<wchar_t>(codePoint);
  // The way back must give the same character. If a code found for "A" reads back as "B", the font
  // is refused, although it has a glyph there.
  if (platformFont_->UnicodeFromCharCode(code).AsView() != std::wstring_view(&character, 1)) return false;
  switch (GetFontType()) {
    case kFontTypeType3: {
      CPdfiumType3Font* type3 = platformFont_->AsType3Font();
      // The invalid code is ruled out first, so LoadChar is asked only for a real one; a glyph
      // procedure that loads is enough, whatever its size.
      return type3 && code != CPdfiumFont::kInvalidCharCode && type3->LoadChar(code) != nullptr;
    }
    case kFontTypeNone:
      return false;
    default: {
      CPdfiumIntRect box = platformFont_->GetCharBBox(code);
      // Normalised: left <= right and, in the rectangle's own terms, top <= bottom.
      const int64_t width = std::abs(box.Width());
      const int64_t height = std::abs(box.Height());
      // Both sides must be non-zero, so a glyph with an empty box, as a space often has, makes the
      // answer false.
      return width > 0 && height > 0;
    }
  }
}

// True only for the gap between code and face: the font's own encoding reaches no glyph for the
// character, but the face has one. Embedded fonts are ruled out.
bool CPdfFont::CanAddGlyph(uint32_t codePoint) {
  if (!platformFont_ || IsEmbedded()) return false;
  const uint32_t code = platformFont_->CharCodeFromUnicode(static_cast<wchar_t>(codePoint));
  if (platformFont_->GlyphFromCharCode(code) > 0) return false;
  return FaceHasGlyph(codePoint);
}

uint16_t CPdfFont::FaceEmbeddingFlags() const {
  const CPdfiumFontFile* face = platformFont_ ? platformFont_->GetFontFile() : nullptr;
  return face ? FaceEmbeddingLicence(face->GetFace()) : 0;
}

bool CPdfFont::FaceHasGlyph(uint32_t codePoint) {
  if (!platformFont_) return false;
  // A face with the restricted-licence bit is treated as having no glyphs, which also decides the
  // answers of CanEncode and CanAddGlyph.
  if (FaceEmbeddingFlags() & kRestrictedLicence) return false;
  const CPdfiumFontFile* face = platformFont_->GetFontFile();
  return face && LookupUnicodeGlyph(face->GetFace(), codePoint) != 0;
}

void* CPdfFont::GetFaceHandle() {
  const CPdfiumFontFile* face = platformFont_ ? platformFont_->GetFontFile() : nullptr;
  return face ? face->GetFace() : nullptr;
}

CPdfiumByteString CPdfFont::EncodeText(const CPdfiumWideString& text) {
  CPdfiumByteString out;
  if (!platformFont_) return out;
  // Nothing is checked here: a character the font lacks is still appended under the code the
  // lookup returns, so ask CanEncode first. The number of bytes per code is up to the font.
  for (wchar_t c : text.AsView()) platformFont_->AppendChar(&out, platformFont_->CharCodeFromUnicode(c));
  return out;
}

bool CPdfFont::IsSameFont(IFontInfo* other) {
  if (!other) return false;
  if (other == this) return true;
  if (other->IsFace()) return FontInfoEquals(this, other);
  // Two wrappers of one platform font are the same font only if their kinds agree too. Against an
  // installed face the pointers say nothing, so that case is compared by FontInfoEquals.
  return other->GetKind() == GetKind() && GetPlatformFont(other) == platformFont_;
}

std::shared_ptr<CUnicodeEncoding> CPdfFont::GetUnicodeEncoding() {
  if (!platformFont_) return nullptr;
  // Made on the first request and then shared by GetCharWidth and GetCharBBox. Those two still
  // check for null, as a font without a platform font, or an override, may return none.
  if (!encoding_) encoding_ = std::make_shared<CUnicodeEncoding>(platformFont_->GetFontFile());
  return encoding_;
}

uint32_t CPdfFont::GetCharWidth(uint32_t codePoint) {
  std::shared_ptr<CUnicodeEncoding> encoding = GetUnicodeEncoding();
  return encoding ? encoding->GetWidth(codePoint) : 0;
}

CPdfiumIntRect CPdfFont::GetCharBBox(uint32_t codePoint) {
  std::shared_ptr<CUnicodeEncoding> encoding = GetUnicodeEncoding();
  return encoding ? encoding->GetBBox(codePoint) : CPdfiumIntRect{};
}

float CPdfFont::GetTextWidth(const CPdfiumWideString& text, float size) {
  if (!platformFont_ || text.IsEmpty()) return 0.0f;
  float width = 0.0f;
  for (wchar_t c : text.AsView()) {
    const int units = platformFont_->GetCharWidthF(platformFont_->CharCodeFromUnicode(c));
    // Widths are in thousandths of the font size: 500 units at size 12 add 6.0. They come from the
    // PDF font's character codes, not from the Unicode encoding that GetCharWidth uses.
    width += static_cast<float>(units) / 1000.0f * size;
  }
  return width;
}

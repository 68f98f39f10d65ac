#pragma once

// IFontInfo: the font interface that the PDF font objects (CPdfFont) and
// the face descriptions (CFontFace) share, so that font matching treats
// document fonts, descriptions and installed faces alike. Objects are held
// through shared references; IsFace tells the two families apart.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

// Font type codes (GetFontType).
enum : uint32_t {
  kFontTypeType1 = 0,
  kFontTypeMultipleMaster = 1,
  kFontTypeTrueType = 2,
  kFontTypeType3 = 3,
  kFontTypeCidCff = 4,    // CID-keyed, CFF outlines (CIDFontType0)
  kFontTypeCidOther = 5,  // any other CID-keyed font (CIDFontType2)
  kFontTypeNone = 6,
};

// Object kinds (GetKind).
enum : uint32_t {
  kFontKindPdfFont = 0,
  kFontKindEmbeddingFont = 1,
  kFontKindCoreTextFace = 2,
  kFontKindPlainFace = 3,
};

class IFontInfo {
 public:
  virtual ~IFontInfo() = default;

  // False for PDF fonts, true for face descriptions.
  virtual bool IsFace() = 0;
  // A font type code.
  virtual uint32_t GetFontType() = 0;
  // A Windows charset number (a CoreText-backed face stores its string
  // encoding here).
  virtual uint32_t GetCharset() = 0;
  virtual std::wstring GetFamilyName() = 0;
  virtual std::wstring GetFaceName() = 0;
  virtual std::wstring GetPostScriptName() = 0;
  virtual std::wstring GetFullName() = 0;
  virtual bool IsEmbedded() = 0;
  virtual bool IsBold() = 0;
  virtual bool IsItalic() = 0;
  virtual bool IsVertical() = 0;
  virtual uint32_t GetWeight() = 0;
  // Whether the font can show the code point.
  virtual bool CanEncode(uint32_t codePoint) = 0;
  // Whether the font lacks the code point but its face could supply it.
  virtual bool CanAddGlyph(uint32_t codePoint) = 0;
  // Whether the face has a glyph for the code point (and may be embedded).
  virtual bool FaceHasGlyph(uint32_t codePoint) = 0;
  // The FreeType face (an FT_Face); null when there is none.
  virtual void* GetFaceHandle() = 0;
  // The text in the font's encoding.
  virtual CPdfiumByteString EncodeText(const CPdfiumWideString& text) = 0;
  // Whether `other` (may be null) is the same font.
  virtual bool IsSameFont(IFontInfo* other) = 0;
  // An object kind.
  virtual uint32_t GetKind() = 0;
};

// True when both are present and their font type, charset, family, face,
// PostScript and full names (exactly), embedded, bold, italic and vertical
// flags are equal; the weight is not compared.
bool FontInfoEquals(IFontInfo* a, IFontInfo* b);

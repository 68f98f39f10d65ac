#pragma once

// CPdfFont: the font object of a font of an open PDF document. It wraps one
// platform PDF font, on which it owns one reference in the document's
// page-data font cache, and answers font matching, layout and editing:
// type, charset, names, style, whether it can show a character, how a text
// is encoded and how wide it is. Objects are held through shared
// references; the owner is the document's weak handle, and the reference
// is given back only while the document is open.

#include <memory>
#include <string>

#include "fonts/font_info.h"
#include "fonts/unicode_encoding.h"
#include "platform/pdf/base/pdfium_rect.h"

class CEngineDocument;
class CPdfiumFont;

class CPdfFont : public IFontInfo {
 public:
  // The font object of `font`. With `takeReference` the font is first
  // replaced by the document cache's font for its dictionary, on which a
  // reference is taken (AcquireFont); without it, the caller's reference
  // is handed over. Empty for a null font (or nothing cached to acquire).
  static std::shared_ptr<CPdfFont> Create(std::weak_ptr<CEngineDocument> owner, CPdfiumFont* font,
                                          bool takeReference);
  // The platform font of a PDF font object, without a new reference; null
  // for an empty reference or a face description.
  static CPdfiumFont* GetPlatformFont(const std::shared_ptr<IFontInfo>& font);
  static CPdfiumFont* GetPlatformFont(IFontInfo* font);

  // Gives the reference back when the document is still open.
  ~CPdfFont() override;
  CPdfFont(const CPdfFont&) = delete;
  CPdfFont& operator=(const CPdfFont&) = delete;

  bool IsFace() override { return false; }
  // 0 Type 1 (1 for Subtype MMType1), 2 TrueType, 3 Type 3, 4 CID with CFF
  // outlines (CIDFontType0), 5 other CID, 6 no font.
  uint32_t GetFontType() override;
  // 1 for simple fonts; a CID font's collection: GB1 134, CNS1 136, Japan1
  // 128, Korea1 129, any other 0.
  uint32_t GetCharset() override;
  // The face's family, with a style that names no weight or slant
  // ("Helvetica Neue Light"), without subset tag; else the face name.
  std::wstring GetFamilyName() override;
  // The base font name (subset tag kept); empty when not UTF-8.
  std::wstring GetFaceName() override;
  // The face's PostScript name ("Untitled" when it has none); without a
  // face, the face name.
  std::wstring GetPostScriptName() override;
  // The face's family and style ("Regular" left out); without a face, the
  // face name.
  std::wstring GetFullName() override;
  bool IsEmbedded() override;
  bool IsBold() override;
  bool IsItalic() override;
  bool IsVertical() override;
  // The weight stored in the font (0 when none); 400 without a font.
  uint32_t GetWeight() override;
  bool CanEncode(uint32_t codePoint) override;
  bool CanAddGlyph(uint32_t codePoint) override;
  // Whether the face may be embedded (fsType without bit 0x0002) and has a
  // glyph for the code point.
  bool FaceHasGlyph(uint32_t codePoint) override;
  void* GetFaceHandle() override;
  // Each character's code, as the font's code bytes.
  CPdfiumByteString EncodeText(const CPdfiumWideString& text) override;
  bool IsSameFont(IFontInfo* other) override;
  uint32_t GetKind() override { return kFontKindPdfFont; }

  // The advance of the code point's glyph in 1/1000 em, through the
  // Unicode encoding of the face; 0 without one.
  virtual uint32_t GetCharWidth(uint32_t codePoint);
  // The box of the code point's glyph; zeros without an encoding.
  virtual CPdfiumIntRect GetCharBBox(uint32_t codePoint);
  // The sum of the characters' PDF widths at `size`, in single precision.
  virtual float GetTextWidth(const CPdfiumWideString& text, float size);
  // The Unicode encoding of the face, made on first use and kept; empty
  // without a font.
  virtual std::shared_ptr<CUnicodeEncoding> GetUnicodeEncoding();

  CPdfiumFont* GetPlatformFont() const { return platformFont_; }

 protected:
  CPdfFont(std::weak_ptr<CEngineDocument> owner, CPdfiumFont* font);

  // The embedding-licence flags of the face; 0 without one.
  uint16_t FaceEmbeddingFlags() const;

  std::shared_ptr<CUnicodeEncoding> encoding_;
  std::weak_ptr<CEngineDocument> owner_;
  CPdfiumFont* platformFont_;
  std::wstring faceNameCache_;
  // Whether the object holds a page-data reference on its font.
  bool ownsReference_ = true;
};

// The embedding-licence flags (fsType) of a FreeType face, from its
// PostScript information or its OS/2 table; 0 for null or neither.
uint16_t FaceEmbeddingLicence(void* face);

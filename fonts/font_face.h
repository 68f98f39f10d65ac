#pragma once

// CFontFace: a font face description by the properties font matching
// compares: font type, charset, family, face, PostScript and full names,
// embedded, bold, italic and vertical flags and a weight (400 unless
// set). The plain kind (this class) stands alone; CCoreTextFontFace is
// backed by an installed font whose program it can open.

#include <memory>
#include <string>
#include <vector>

#include "fonts/font_info.h"

class CFontFileReader;

class CFontFace : public IFontInfo {
 public:
  // A new plain description: every field at its initial value.
  static std::shared_ptr<CFontFace> Create();
  // Copies the description of any font object into `destination`: type,
  // charset, face name, then family, PostScript and full names (a
  // multiple-master substitute's name replaced by the face name), then the
  // embedded, bold, italic and vertical flags. The weight is not copied.
  // False, changing nothing, when either is empty.
  static bool CopyFrom(const std::shared_ptr<CFontFace>& destination, const std::shared_ptr<IFontInfo>& source);

  CFontFace() = default;
  ~CFontFace() override = default;

  bool IsFace() override { return true; }
  uint32_t GetFontType() override { return fontType_; }
  uint32_t GetCharset() override { return charset_; }
  std::wstring GetFamilyName() override { return familyName_; }
  std::wstring GetFaceName() override { return faceName_; }
  std::wstring GetPostScriptName() override { return postScriptName_; }
  std::wstring GetFullName() override { return fullName_; }
  bool IsEmbedded() override { return embedded_; }
  bool IsBold() override { return bold_; }
  bool IsItalic() override { return italic_; }
  bool IsVertical() override { return vertical_; }
  uint32_t GetWeight() override { return weight_; }
  // Whether the attached program maps the code point; false without one.
  bool CanEncode(uint32_t codePoint) override;
  bool CanAddGlyph(uint32_t) override { return false; }
  bool FaceHasGlyph(uint32_t) override { return false; }
  // The attached program's FreeType face (attached first); null without.
  void* GetFaceHandle() override;
  // The text up to its first NUL, in UTF-8.
  CPdfiumByteString EncodeText(const CPdfiumWideString& text) override;
  // This very object, or an equal description (FontInfoEquals).
  bool IsSameFont(IFontInfo* other) override;
  uint32_t GetKind() override { return kFontKindPlainFace; }

  // The font file's path; empty for descriptions.
  virtual std::wstring GetFilePath() { return {}; }
  // The family names: every family record of the attached program, else
  // [family name, face name].
  virtual std::vector<std::wstring> GetFamilyNames();
  // "Bold" when bold, then "Italic" when italic.
  virtual std::vector<std::wstring> GetStyleWords();
  // The PostScript names: every PostScript record of the attached program,
  // else [PostScript name, face name].
  virtual std::vector<std::wstring> GetPostScriptNames();

  virtual void SetFontType(uint32_t type) { fontType_ = type; }
  virtual void SetCharset(uint32_t charset) { charset_ = charset; }
  virtual void SetFamilyName(const std::wstring& name) { familyName_ = name; }
  virtual void SetFaceName(const std::wstring& name) { faceName_ = name; }
  virtual void SetPostScriptName(const std::wstring& name) { postScriptName_ = name; }
  virtual void SetFullName(const std::wstring& name) { fullName_ = name; }
  virtual void SetEmbedded(bool embedded) { embedded_ = embedded; }
  virtual void SetBold(bool bold) { bold_ = bold; }
  virtual void SetItalic(bool italic) { italic_ = italic; }
  virtual void SetVertical(bool vertical) { vertical_ = vertical; }
  virtual void SetWeight(uint32_t weight) { weight_ = weight; }
  // Attaches the font program's reader; nothing for a plain description.
  virtual void Load() {}

 protected:
  // The reader of the names in the records of one id; empty without one.
  std::vector<std::wstring> RecordTexts(uint16_t nameId);

  uint32_t fontType_ = kFontTypeType1;
  uint32_t charset_ = 0;
  std::wstring familyName_;
  std::wstring faceName_;
  std::wstring postScriptName_;
  std::wstring fullName_;
  bool embedded_ = false;
  bool bold_ = false;
  bool italic_ = false;
  bool vertical_ = false;
  uint32_t weight_ = 400;
  std::shared_ptr<CFontFileReader> reader_;
};

// True exactly for "Chrome Serif MM" and "ChromeSerifMM", the names of the
// platform's multiple-master substitute.
bool IsMultipleMasterSubstituteName(const std::wstring& name);

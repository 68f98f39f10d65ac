#pragma once

// CCoreTextFontFace: the face description of an installed font (a
// CTFontRef). Its names, charset (the font's string encoding) and style
// come from the font when it is made; the font type is resolved on first
// request (4 for PostScript outlines, else 5); glyph tests go through the
// font; Load attaches a reader over the font's file and face.

#include <atomic>
#include <memory>
#include <mutex>

#include "fonts/font_face.h"
#include "fonts/system/core_text_font_helpers.h"

class CCoreTextFontFace final : public CFontFace {
 public:
  // Null for a null font. The font is not kept.
  static std::shared_ptr<CCoreTextFontFace> Create(const CTFontRef& font);

  // The character set and the style traits are read from the installed
  // font on first use, each on its own: reading them opens the font file,
  // which building the catalogue need not do for every installed face,
  // and the character set reads the font's languages, which matching by
  // style alone need not do.
  uint32_t GetCharset() override;
  bool IsBold() override;
  bool IsItalic() override;
  bool IsVertical() override;
  // A value set once the font has been read from holds; one set before
  // is replaced by what the font says, as when both were read together.
  void SetCharset(uint32_t charset) override;
  void SetBold(bool bold) override;
  void SetItalic(bool italic) override;
  void SetVertical(bool vertical) override;

  uint32_t GetFontType() override;
  // Whether the installed font of the PostScript name maps the code point
  // (above U+FFFF through its surrogate pair).
  bool CanEncode(uint32_t codePoint) override;
  uint32_t GetKind() override { return kFontKindCoreTextFace; }
  // Finds the font's file and face index and attaches a reader (without a
  // file too, then over nothing); nothing when no font has the name, so a
  // later call tries again.
  void Load() override;

 private:
  // The installed font of the face's PostScript name at size 24.
  CTFontRef FontOfName() const;

  void ResolveCharset();
  void ResolveStyle();
  // Before a setter: once either part has been read, the other part
  // counts as read too, so that the value set is kept.
  void SettleBeforeSet(bool charset);

  bool typeResolved_ = false;
  // The font the character set and the style traits are read from.
  CTFontRef pendingTraits_;
  std::once_flag charsetRead_;
  std::once_flag styleRead_;
  std::atomic<bool> anyRead_{false};
};

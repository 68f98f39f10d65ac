#pragma once

// CPdfiumSimpleFont: what Type 1, TrueType and Type 3 fonts share: one-byte
// codes, the Widths array with FirstChar and LastChar, and an encoding (a
// base encoding with Differences) whose glyph names give the codes'
// Unicode through the glyph list.

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_encoding.h"

class CPdfiumSimpleFont : public CPdfiumFont {
 public:
  ~CPdfiumSimpleFont() override;

  uint32_t GlyphFromCharCode(uint32_t code, bool* vertGlyph = nullptr) override;
  CPdfiumWideString UnicodeFromCharCode(uint32_t code) const override;
  uint32_t CharCodeFromUnicode(wchar_t unicode) const override;
  int GetCharWidthF(uint32_t code, int level = 0) override;
  bool IsUnicodeCompatible() const override;

  // The encoding in use: its base and its glyph names per code (names from
  // the program's built-in encoding included, where the font uses it).
  const CPdfiumFontEncoding& GetEncoding() const { return encoding_; }
  // True when the font dictionary names a base encoding or Differences.
  bool HasDeclaredEncoding() const { return declaredBase_.has_value() || hasDifferences_; }
  // The base encoding the dictionary names; nullopt when none.
  std::optional<PdfiumBaseEncoding> GetDeclaredBaseEncoding() const { return declaredBase_; }

 protected:
  CPdfiumSimpleFont(CPdfiumDocument* document, CPdfiumDictionary* fontDict, PdfiumFontType type);

  // Reads Widths, Encoding and ToUnicode of the font dictionary; the
  // descriptor must be read first. `defaultBase` is the base encoding when
  // the dictionary names none.
  void LoadSimpleFont(PdfiumBaseEncoding defaultBase);
  // Opens the embedded program, else a substitute (`trueType` asks for a
  // TrueType one); then fills the metrics, the names of a built-in
  // encoding and the glyph of every code.
  void LoadProgramOrSubstitute(bool trueType);
  // Fills the names of codes the encoding leaves empty from the program's
  // built-in encoding: a Type 1 program's own, a TrueType program's glyph
  // names of the glyphs its symbol or Macintosh character map gives the
  // codes (the Mac Roman name where the glyph has no known name), so
  // that such a font's text has characters.
  void FillNamesFromProgram(bool trueType);
  // Fills glyphs_ by the font kind's rules; called once the program is
  // open.
  virtual void MapGlyphs() = 0;
  // The glyph of a code through its glyph name in the program (names, then
  // the name's Unicode in the program's Unicode map); 0 when none.
  uint32_t GlyphFromEncodingName(uint8_t code) const;
  // The text of a glyph name that names a code ("aNN", "gNN", "cNN"): the
  // base encoding's character at that code, else the code as a character;
  // empty for other names.
  std::u32string UnicodeFromCodeName(std::string_view name) const;
  // "C41" or "g2c" on code 0x41 or 0x2C: a letter and two hexadecimal
  // digits that spell the code the name is given to stand for that code,
  // read through the base encoding, else the code itself. In a font whose
  // names are hexadecimal (hexCodeNames_) every such name stands for the
  // code it spells, read through the base encoding or else WinAnsi.
  std::u32string UnicodeFromHexCodeName(std::string_view name, uint8_t code) const;
  // The character of `code` as a code name reads it: what the base encoding
  // puts there, else what `fallback` does, else the code itself.
  std::u32string CodeCharacter(uint8_t code, std::optional<PdfiumBaseEncoding> fallback) const;
  // The text of the glyph name that `base` puts at `code`; empty when the
  // base encoding has no name there or the name no character.
  std::u32string UnicodeFromBaseEncoding(PdfiumBaseEncoding base, uint8_t code) const;
  // True when `text` holds a C0 control character other than bell, tab
  // and line feed.
  static bool HasControlChar(const CPdfiumWideString& text);
  // Converts a Widths entry to thousandths of text space.
  virtual float ScaleWidth(float width) const { return width; }
  // True for ZapfDingbats, whose glyph names map to the dingbats.
  bool IsDingbats() const;

  CPdfiumFontEncoding encoding_;
  std::optional<PdfiumBaseEncoding> declaredBase_;
  bool hasDifferences_ = false;
  // Some Differences name of the form letter and two hexadecimal digits
  // uses a digit above 9 (/G4B, /GFD): every such name of the font gives
  // its character's code in hexadecimal.
  bool hexCodeNames_ = false;
  // Widths from the dictionary; -1 where the array gives none.
  std::array<int, 256> widths_;
  std::array<uint32_t, 256> glyphs_{};

 private:
  // The single character each code reads as (kNoSingleChar where its text
  // is empty or longer), filled on the first reverse lookup once the font
  // is loaded: the encoding and ToUnicode do not change after that.
  static constexpr uint32_t kNoSingleChar = 0xFFFFFFFFu;
  mutable std::once_flag singleCharsOnce_;
  // The standard font's width of each code, looked up by glyph name on
  // first use (kWidthNotLooked until then; a negative width where the
  // standard font has none). The encoding does not change after loading;
  // threads that race write the same value.
  static constexpr int32_t kWidthNotLooked = INT32_MIN;
  std::array<std::atomic<int32_t>, 256> standardWidths_;
  mutable std::array<uint32_t, 256> singleChars_{};
};

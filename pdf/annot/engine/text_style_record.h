#pragma once

// CTextStyleRecord: the "DS" default-style text of free-text annotations
// and rich-text fields, a CSS-like declaration string, read and written
// with a grammar of its own:
//   font: [bold ][italic ]<name> <size>pt;color:#RRGGBB;text-align:<left|center|right>
// The readers look for the first "font:", "color:#" and "text-align:" and
// are deliberately loose (any "right" in a text with an alignment reads as
// right-aligned; any "bold" after a font declaration reads as bold). Every
// setter reads all six properties, replaces one and composes the whole
// text again, dropping whatever else the text held.
//
// Colours are packed 0xAARRGGBB; alignment codes 0 left, 1 center,
// 2 right.

#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_wide_string.h"

class CTextStyleRecord {
 public:
  CTextStyleRecord() = default;

  // Replaces the whole text; always true.
  bool SetTextStyleString(const CPdfiumWideString& text);
  CPdfiumWideString GetTextStyleString() const { return CPdfiumWideString(text_); }

  bool HasStyleFont() const;
  bool HasStyleColor() const;
  bool HasStyleAlign() const;
  bool IsStyleBold() const;
  bool IsStyleItalic() const;

  // The font name, with PDF name escapes ("#20") decoded; empty when none.
  CPdfiumWideString ParseStyleFontName() const;
  // The number before "pt;"; 0 when there is none.
  float ParseStyleFontSize() const;
  // The colour after "color:#"; opaque black when there is none.
  uint32_t ParseStyleColor() const;
  // 2 when "right" occurs, else 1 for "center", else 0 (0 without an
  // alignment declaration).
  int32_t ParseStyleAlign() const;

  void SetStyleFontName(const CPdfiumWideString& name);
  void SetStyleFontSize(float size);
  void SetStyleBold(bool bold);
  void SetStyleItalic(bool italic);
  void SetStyleColor(uint32_t argb);
  // Codes other than 0 to 2 drop the alignment part.
  void SetStyleAlign(int32_t align);

  // Replaces the text with the composed declaration string.
  void ComposeStyleString(const CPdfiumWideString& name, bool bold, bool italic, uint32_t argb, int32_t align,
                          float size);

  // The PDF name escape of a font name and its reverse.
  static std::wstring EncodeFontName(const std::wstring& name);
  static std::wstring DecodeFontName(const std::wstring& name);

 private:
  struct Properties {
    std::wstring name;
    bool bold = false;
    bool italic = false;
    uint32_t color = 0xFF000000;
    int32_t align = 0;
    float size = 0.0f;
  };
  Properties Read() const;
  void Write(const Properties& properties);
  std::wstring RawFontName() const;

  std::wstring text_;
};

// Heap records for callers that pass them around by pointer.
CTextStyleRecord* NewTextStyleRecord();
void FreeTextStyleRecord(CTextStyleRecord* record);

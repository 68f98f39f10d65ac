#pragma once

// IPdfiumSystemFontInfo: the source of installed fonts that the built-in
// font mapper consults (CPdfiumFontManager::SetSystemFontInfo). Font
// handles are the source's own; the mapper gives each back with
// DeleteFont.
//
// Slots, in order (a test checks them):
//   0, 1  destructors
//   2     Release
//   3     EnumFontList
//   4     MapFont
//   5     GetFont
//   6     GetFontData
//   7     GetFaceName
//   8     GetFontCharset
//   9     GetFaceIndex
//   10    DeleteFont
//   11    Reserved

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumFontMapper;

class IPdfiumSystemFontInfo {
 public:
  virtual ~IPdfiumSystemFontInfo() = default;

  // Destroys the source; the mapper calls it instead of delete.
  virtual void Release() { delete this; }
  // Hands every installed font's name to mapper->AddInstalledFont and
  // keeps the mapper for MapFont; true when the list was given (also when
  // it is empty).
  virtual bool EnumFontList(CPdfiumFontMapper* mapper) = 0;
  // The installed font that best serves a request (weight, italic, Windows
  // charset, pitch-and-family bits: 1 fixed pitch, 0x10 roman, 0x40
  // script; the requested face name). Sets *exact to 1 when the font is
  // the one named. Null when nothing suits.
  virtual void* MapFont(int32_t weight, bool italic, int32_t charset, int32_t pitchFamily, const char* face,
                        int32_t* exact) = 0;
  // The installed font of this name; null when there is none.
  virtual void* GetFont(const char* face) = 0;
  // The bytes of one sfnt table of the font (`table` a four-character tag,
  // first character in the high byte), or with table 0 the whole font
  // file, written to `buffer` when `size` is at least their length. Answers
  // the length (0 when there is no such data); a short or null buffer is
  // not written.
  virtual uint32_t GetFontData(void* font, uint32_t table, uint8_t* buffer, uint32_t size) = 0;
  // The font's PostScript name into *name; false when the font has none.
  virtual bool GetFaceName(void* font, CPdfiumByteString* name) = 0;
  // The font's Windows charset into *charset when the source knows it;
  // true when answered.
  virtual bool GetFontCharset(void* font, int32_t* charset) = 0;
  // The index of the font's face inside its file (0 for single-face files).
  virtual int32_t GetFaceIndex(void* font) = 0;
  // Gives back a handle from MapFont or GetFont.
  virtual void DeleteFont(void* font) = 0;
  // Reserved for sources with extra services; answers 0.
  virtual int32_t Reserved(void* font) { return 0; }
};

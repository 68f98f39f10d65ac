#pragma once

// CMacSystemFontInfo: the library's system-font source for the PDF
// platform's built-in font mapper. It lists the installed fonts (and the
// macOS faces their stand-ins serve) by PostScript name, maps a request
// (weight, charset, pitch and family bits, name) to an installed font,
// standard names through their usual Windows families and CJK charsets
// through the system's CJK faces, and hands back the font's bytes, name
// and face index. A font handle is a heap-allocated CTFontRef (a
// `CTFontRef*`), owned by the platform until it gives it back with
// DeleteFont.

#include <cstdint>

#include "platform/pdf/font/pdfium_system_font_info.h"

class CMacSystemFontInfo final : public IPdfiumSystemFontInfo {
 public:
  // Keeps the mapper for MapFont and gives it every installed PostScript
  // name (charset 0), a name with a character outside ASCII cut before it
  // and names beginning with "." left out. True also for an empty list.
  bool EnumFontList(CPdfiumFontMapper* mapper) override;
  // Standard names become "Arial", "Times New Roman" or "Courier New"
  // (exact set to 1). When the mapper knows an installed font of that
  // name, the font of the face name as asked. Else: fixed pitch in charset
  // 0 gives "Courier New"; charsets 0 and 2 give null; CJK charsets give
  // the system's faces ("HiraginoSans-W6", "HiraMinProN-W6",
  // "AppleMyungjo", "STSong", "LiSongPro"); other charsets the name. Before
  // any enumeration no name counts as installed.
  void* MapFont(int32_t weight, bool italic, int32_t charset, int32_t pitchFamily, const char* face,
                int32_t* exact) override;
  // The font of a UTF-8 name; null when none.
  void* GetFont(const char* face) override;
  uint32_t GetFontData(void* font, uint32_t table, uint8_t* buffer, uint32_t size) override;
  // The installed face's PostScript name when it is ASCII; true always.
  bool GetFaceName(void* font, CPdfiumByteString* name) override;
  // True, leaving the charset as it is.
  bool GetFontCharset(void* font, int32_t* charset) override;
  // The face of the font's file whose PostScript name is the font's, else
  // the last face; 0 when the data does not load.
  int32_t GetFaceIndex(void* font) override;
  void DeleteFont(void* font) override;

 private:
  CPdfiumFontMapper* mapper_ = nullptr;
};

#pragma once

// CPdfiumFontconfigSource: the default system-font source, over the
// installed fonts of platform/sysfonts (fontconfig and FreeType). It
// serves the built-in font mapper until the library installs its own.
// Font handles are heap records holding a sysfonts::Font.

#include <cstdint>

#include "platform/pdf/font/pdfium_system_font_info.h"

class CPdfiumFontconfigSource final : public IPdfiumSystemFontInfo {
 public:
  // Gives every installed PostScript name to the mapper (charset 0).
  bool EnumFontList(CPdfiumFontMapper* mapper) override;
  // In order: the installed font whose name the mapper matches (exact set
  // to 1); the installed font fontconfig finds for the name with the
  // requested style ("Arial,Bold" looks for the bold face of Arial's
  // stand-in), then without it; for CJK charsets the stand-in of the
  // charset's usual family. Null when none applies.
  void* MapFont(int32_t weight, bool italic, int32_t charset, int32_t pitchFamily, const char* face,
                int32_t* exact) override;
  // The installed font of the name (PostScript, full or family name, or a
  // known stand-in); null when none.
  void* GetFont(const char* face) override;
  uint32_t GetFontData(void* font, uint32_t table, uint8_t* buffer, uint32_t size) override;
  bool GetFaceName(void* font, CPdfiumByteString* name) override;
  // The charset of the font's CJK language, 0 for other fonts.
  bool GetFontCharset(void* font, int32_t* charset) override;
  int32_t GetFaceIndex(void* font) override;
  void DeleteFont(void* font) override;

 private:
  CPdfiumFontMapper* mapper_ = nullptr;
};

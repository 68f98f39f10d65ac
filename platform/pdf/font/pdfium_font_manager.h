#pragma once

// CPdfiumFontManager: the graphics module's font services. It shares the
// process's FreeType library, hands out the built-in standard 14 programs,
// opens faces from memory, and finds substitutes for fonts a document does
// not embed: the external mapper (a host's, see IPdfiumFontMapper) is asked
// first, then the built-in CPdfiumFontMapper with its system-font source.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/font/pdfium_font_mapper.h"
#include "platform/pdf/font/pdfium_freetype_types.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"

class IPdfiumFontMapper;
class IPdfiumSystemFontInfo;

class CPdfiumFontManager {
 public:
  CPdfiumFontManager();
  // Releases the system-font source and the built-in mapper's faces; font
  // files handed out keep their faces.
  ~CPdfiumFontManager();
  CPdfiumFontManager(const CPdfiumFontManager&) = delete;
  CPdfiumFontManager& operator=(const CPdfiumFontManager&) = delete;

  // The font manager of the running platform (the graphics module's); null
  // while the platform is stopped.
  static CPdfiumFontManager* Get();

  // The FreeType library (shared with the installed-fonts layer); null
  // only when FreeType cannot start.
  FT_Library GetFreeTypeLibrary() const;

  // The program of built-in font `number` (0-3 Courier, 4-7 Helvetica,
  // 8-11 Times, 12 Symbol, 13 ZapfDingbats); {nullptr, 0} outside 0-13.
  static PdfiumBuiltinFont GetBuiltinFont(int number);

  // A face over `size` bytes at `data`, which the caller keeps alive until
  // the face is released with ReleaseFace; null when it does not open.
  FT_Face NewFixedMemoryFace(const uint8_t* data, size_t size, int index);
  // Gives a face from NewFixedMemoryFace back to FreeType.
  static void ReleaseFace(FT_Face face);

  // Installs an external mapper (null removes it) and writes this manager
  // into it. The mapper is not owned; the previous one is not touched.
  void SetExternalMapper(IPdfiumFontMapper* mapper);
  IPdfiumFontMapper* GetExternalMapper() const { return externalMapper_; }

  // Installs the built-in mapper's system-font source (owned from now on;
  // null for none), releasing the previous one.
  void SetSystemFontInfo(IPdfiumSystemFontInfo* info);
  IPdfiumSystemFontInfo* GetSystemFontInfo() const;
  CPdfiumFontMapper* GetBuiltinMapper() { return &builtinMapper_; }

  // A substitute for the font `face` (its base name as the document gives
  // it), with `trueType` set when a TrueType program is wanted, the
  // descriptor flags (IPdfiumFontMapper::kFlagCidFont for Type 0
  // descendants), the weight (0 when unknown), italic angle and Windows
  // code page of the request. The external mapper answers first; its face
  // is shared, not copied. Null only when no face at all can be opened.
  std::unique_ptr<CPdfiumFontFile> FindSubstFont(const CPdfiumByteString& face, bool trueType, uint32_t flags,
                                                 int32_t weight, int32_t italicAngle, int codePage);

 private:
  IPdfiumFontMapper* externalMapper_ = nullptr;
  CPdfiumFontMapper builtinMapper_;
};

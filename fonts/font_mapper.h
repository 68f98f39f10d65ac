#pragma once

// CFontMapper: the library's font mapper for the PDF platform, asked first
// for every font a document does not embed. It answers "Symbol" (when no
// TrueType program is wanted) and "ZapfDingbats" with the platform's
// built-in programs, and every other name with the installed face that
// MatchFontForPdfFont finds, unless that face adds a style not asked for;
// a null answer lets the platform substitute on its own. Faces it answers
// stay valid while the library runs: built-in ones belong to the mapper,
// matched ones to the installed-font catalogue, and the platform takes its
// own FreeType reference on every face it keeps.

#include <cstdint>
#include <memory>

#include "platform/pdf/font/pdfium_font_mapper_interface.h"

class CFontMapper final : public IPdfiumFontMapper {
 public:
  static std::shared_ptr<CFontMapper> Create();

  // Releases the built-in faces it loaded.
  ~CFontMapper() override;

  FT_Face FindSubstFont(const CPdfiumByteString& face, int32_t trueType, uint32_t flags, int32_t weight,
                        int32_t italicAngle, uint16_t codePage, CPdfiumSubstFont* subst) override;

  // The stop step of font matching: drops the result caches of the
  // catalogue strategies and empties the installed-font catalogue.
  static void Release();

 private:
  CFontMapper() = default;

  // Built-in face `number` (12 symbol, 13 dingbats), loaded once.
  FT_Face BuiltinFace(int number);

  FT_Face builtin_[14] = {};
};

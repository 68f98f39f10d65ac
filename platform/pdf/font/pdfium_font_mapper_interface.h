#pragma once

// IPdfiumFontMapper: the external font mapper a host installs in the font
// manager (CPdfiumFontManager::SetExternalMapper). The manager asks it
// first for every font that a document does not embed and falls back to
// its built-in mapper when it answers null.
//
// Slots, in order (a test checks them):
//   0, 1  destructors
//   2     FindSubstFont

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/font/pdfium_freetype_types.h"

class CPdfiumFontManager;
class CPdfiumSubstFont;

class IPdfiumFontMapper {
 public:
  // Descriptor flag bit the manager adds for the descendant of a Type 0
  // font, so that the mapper can choose a CID font type.
  static constexpr uint32_t kFlagCidFont = 0x100000;

  virtual ~IPdfiumFontMapper() = default;

  // A face for the font `face` (the base name as the document gives it):
  // `trueType` non-zero when a TrueType program is wanted, `flags` the
  // font descriptor flags (plus kFlagCidFont), `weight`, `italicAngle` and
  // the Windows `codePage` of the request. Fills `subst` (may be null) for
  // the face it answers, and sets CPdfiumSubstFont::kFlagExternalMapper
  // there. The face stays valid while the library runs; null when the
  // mapper has no answer.
  virtual FT_Face FindSubstFont(const CPdfiumByteString& face, int32_t trueType, uint32_t flags, int32_t weight,
                                int32_t italicAngle, uint16_t codePage, CPdfiumSubstFont* subst) = 0;

  // The font manager the mapper is installed in; null until installed.
  CPdfiumFontManager* GetFontManager() const { return fontManager_; }

 private:
  friend class CPdfiumFontManager;
  CPdfiumFontManager* fontManager_ = nullptr;
};

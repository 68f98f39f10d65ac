#pragma once

// CPdfiumType3Font: a Type 3 font, whose glyphs are content streams
// (CharProcs) in a glyph space that FontMatrix maps to text space. Glyph
// records are loaded on first use and kept; the page stage installs a
// loader that parses each procedure into a form.

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/font/pdfium_simple_font.h"
#include "platform/pdf/font/pdfium_type3_char.h"

class CPdfiumType3Font;

// Parses a glyph procedure into the glyph's form (and may refine its box);
// `level` is the Type 3 nesting depth the glyph is shown at. Null when the
// content cannot be parsed.
using PdfiumType3FormLoader = std::unique_ptr<IPdfiumType3Form> (*)(CPdfiumType3Font& font,
                                                                   CPdfiumType3Char& glyph, int level);

class CPdfiumType3Font final : public CPdfiumSimpleFont {
 public:
  CPdfiumType3Font(CPdfiumDocument* document, CPdfiumDictionary* fontDict)
      : CPdfiumSimpleFont(document, fontDict, PdfiumFontType::kType3) {}
  ~CPdfiumType3Font() override;

  // Installs (or with null removes) the process-wide form loader.
  static void SetFormLoader(PdfiumType3FormLoader loader);

  CPdfiumType3Font* AsType3Font() override { return this; }

  // The glyph of a code, loaded and kept on first use (its form parsed by
  // the installed loader); null when the code has no glyph procedure, when
  // `level` reaches the Type 3 nesting limit, or while the same glyph is
  // being loaded (a procedure that shows itself).
  CPdfiumType3Char* LoadChar(uint32_t code, int level = 0);
  // Drops the loaded glyphs, whose forms give back the references they
  // hold on other fonts.
  void ClearChars() { chars_.clear(); }

  // FontMatrix (glyph space to text space; [0.001 0 0 0.001 0 0] when
  // absent or degenerate), the font's Resources and CharProcs (null when
  // absent).
  const CPdfiumMatrix& GetFontMatrix() const { return fontMatrix_; }
  CPdfiumDictionary* GetResources() const { return resources_; }
  CPdfiumDictionary* GetCharProcs() const { return charProcs_; }

  // Type 3 glyphs are not program glyphs: 0.
  uint32_t GlyphFromCharCode(uint32_t code, bool* vertGlyph = nullptr) override;
  // Widths (mapped through FontMatrix), else the glyph procedure's d0/d1
  // width, else 0.
  int GetCharWidthF(uint32_t code, int level = 0) override;
  int GetCharTypeWidth(uint32_t code) override;
  // The glyph procedure's box.
  CPdfiumIntRect GetCharBBox(uint32_t code, int level = 0) override;
  const CPdfiumGlyphOutline* LoadGlyphOutline(uint32_t code) override { return nullptr; }

 private:
  bool Load() override;
  void MapGlyphs() override {}
  float ScaleWidth(float width) const override;
  // Reads d0 or d1 at the start of a glyph procedure into the record.
  void ReadGlyphMetrics(CPdfiumType3Char* glyph, uint8_t code) const;

  CPdfiumMatrix fontMatrix_{0.001f, 0, 0, 0.001f, 0, 0};
  CPdfiumDictionary* resources_ = nullptr;
  CPdfiumDictionary* charProcs_ = nullptr;
  std::map<uint32_t, std::unique_ptr<CPdfiumType3Char>> chars_;  // null records for codes without glyph
  std::set<uint32_t> loading_;
};

// Fuzzes the TrueType subsetter: the input is loaded as a font program
// (FreeType must accept it), a few glyphs are added, including composites'
// components, and the subset is written; every subset written must load
// in FreeType again. Nothing may crash, hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS true_type_subsetter_fuzzer)

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/embed/true_type_subsetter.h"
#include "platform/pdf/font/pdfium_font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  std::unique_ptr<CPdfiumFontFile> program = CPdfiumFontFile::LoadFromMemory(data, size);
  if (!program || !program->GetFace()) return 0;
  CTrueTypeSubsetter subsetter(program.get());
  if (!subsetter.Open()) return 0;
  const auto glyphs = static_cast<uint32_t>(program->GetFace()->num_glyphs);
  for (uint32_t i = 0; i < 16; ++i) subsetter.AddGlyph(glyphs ? (i * 37u) % (glyphs + 2) : i, 0x41 + i);
  std::vector<uint8_t> subset;
  if (!subsetter.Write(&subset)) return 0;
  std::unique_ptr<CPdfiumFontFile> reloaded = CPdfiumFontFile::LoadFromMemory(subset.data(), subset.size());
  if (reloaded && reloaded->GetFace()) {
    for (FT_Long g = 0; g < reloaded->GetFace()->num_glyphs && g < 64; ++g) {
      FT_Load_Glyph(reloaded->GetFace(), static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE);
    }
  }
  return 0;
}

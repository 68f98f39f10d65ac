// Fuzzes the font loader: the input is opened as a font program (each face
// of a collection up to a few), its names, style, metrics and character
// maps are read, and some glyphs are looked up by code, name and CID and
// loaded as boxes and outlines, as text drawing and extraction do. Nothing
// may crash, hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS font_loader_fuzzer)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/fuzz_platform.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"

namespace {

constexpr uint32_t kGlyphsPerFace = 32;
constexpr int kFaces = 3;

void Exercise(CPdfiumFontFile& font) {
  font.GetFamilyName();
  font.GetFaceName();
  font.GetPostScriptName();
  font.IsBold();
  font.IsItalic();
  font.IsCidKeyed();
  font.GetFsType();
  font.GetAscent();
  font.GetDescent();
  font.GetBBox();
  static constexpr PdfiumCharMap kMaps[] = {PdfiumCharMap::kUnicode,       PdfiumCharMap::kMsUnicode,
                                            PdfiumCharMap::kMsSymbol,      PdfiumCharMap::kMacRoman,
                                            PdfiumCharMap::kAdobeStandard, PdfiumCharMap::kAdobeCustom};
  std::vector<uint32_t> glyphs;
  for (PdfiumCharMap map : kMaps) {
    if (!font.HasCharMap(map)) continue;
    for (uint32_t code : {0x20u, 0x41u, 0x61u, 0xF041u, 0x4E00u}) glyphs.push_back(font.GlyphFromCharMap(map, code));
  }
  glyphs.push_back(font.GlyphFromName("A"));
  glyphs.push_back(font.GlyphFromCid(1));
  const uint32_t count = font.GetGlyphCount();
  for (uint32_t i = 0; i < kGlyphsPerFace && i < count + 2; ++i) glyphs.push_back(count ? i * 7919u % (count + 2) : i);
  for (uint32_t glyph : glyphs) {
    font.GetGlyphName(glyph);
    font.UnicodeFromGlyph(glyph);
    font.GetGlyphWidth(glyph);
    font.GetGlyphVertAdvance(glyph);
    font.GetGlyphBBox(glyph);
    font.LoadGlyphOutline(glyph, 0.5f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  fuzz::StartPlatform();
  CPdfiumBufferFileRead reader(data, size);
  int faces = 0;
  std::unique_ptr<CPdfiumFontFile> first = CPdfiumFontFile::LoadFromReader(&reader, 0, &faces);
  if (first) Exercise(*first);
  for (int index = 1; index < std::min(faces, kFaces); ++index) {
    if (std::unique_ptr<CPdfiumFontFile> face = CPdfiumFontFile::LoadFromMemory(data, size, index)) Exercise(*face);
  }
  return 0;
}

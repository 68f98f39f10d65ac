// Damaged input: seeded mutants of font-heavy corpus files, and of the
// font programs they embed, are loaded and every font query is asked;
// nothing may crash, hang or take long (run under ASan and UBSan with
// VANTREL_MUTANTS=200,50 for the full count).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/platform/pdf/font/corpus_fonts.h"
#include "tests/platform/pdf/font/font_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

// Asks a font everything the page and text stages ask, for the codes
// given and a spread of others; no outline grows past the point cap.
void Exercise(CPdfiumFont* font, const std::vector<uint32_t>& shown) {
  std::vector<uint32_t> codes = shown;
  for (uint32_t code = 0; code < 256; code += 5) codes.push_back(code);
  if (font->IsCIDFont()) {
    for (uint32_t code = 0; code < 0x10000; code += 997) codes.push_back(code);
  }
  for (uint32_t code : codes) {
    font->GetCharWidthF(code);
    font->GetCharTypeWidth(code);
    font->GetCharBBox(code);
    font->UnicodeFromCharCode(code);
    font->GlyphFromCharCode(code);
    if (const CPdfiumGlyphOutline* outline = font->LoadGlyphOutline(code)) {
      EXPECT_LE(outline->GetPoints().size(), pdfium_font_limits::kMaxOutlinePoints) << "code " << code;
    }
    CPdfiumByteString bytes;
    font->AppendChar(&bytes, code);
    if (CPdfiumCIDFont* cid = font->AsCIDFont()) {
      uint16_t value = static_cast<uint16_t>(cid->CIDFromCharCode(code));
      int vx = 0, vy = 0;
      cid->GetVertOrigin(value, &vx, &vy);
      cid->GetVertWidth(value);
    }
    if (CPdfiumType3Font* type3 = font->AsType3Font()) type3->LoadChar(code);
  }
  for (wchar_t unicode : {L'A', L'e', L' ', static_cast<wchar_t>(0x4E2D), static_cast<wchar_t>(0x1F600)}) {
    font->CharCodeFromUnicode(unicode);
  }
  const uint8_t text[] = {0x82, 0xA0, 0x00, 0x41, 0xFF, 0xFE, 0x20};
  font->CountChar(text);
}

// Loads every font of a parsed document and asks them everything.
void ExerciseDocument(fonttest::OpenedPdf& pdf) {
  if (!pdf.document) return;
  fonttest::FontCache cache(pdf.document);
  std::vector<fonttest::ShownCode> shown;
  if (pdf.document->GetPageCount() > 0) shown = fonttest::ScanPageText(pdf.document, 0, &cache);
  for (const fonttest::FoundFont& entry : fonttest::CollectFonts(pdf.document)) {
    CPdfiumFont* font = cache.Get(entry.dict);
    if (!font) continue;
    std::vector<uint32_t> codes;
    for (const fonttest::ShownCode& code : shown) {
      if (code.font == font && codes.size() < 400) codes.push_back(code.code);
    }
    Exercise(font, codes);
  }
}

class FontMutationTest : public ::testing::Test {
 protected:
  fonttest::PlatformScope platform_;
};

TEST_F(FontMutationTest, MutatedCorpusFilesLoadTheirFontsCleanly) {
  vantrel::testing::ForEachCorpusMutant(12, 4, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    fonttest::OpenedPdf pdf = fonttest::OpenPdfBytes(m.bytes);
    ExerciseDocument(pdf);
  });
}

TEST_F(FontMutationTest, MutatedFontHeavyFilesLoadTheirFontsCleanly) {
  int flips = 25;
  int truncations = 8;
  if (const char* env = std::getenv("VANTREL_MUTANTS")) std::sscanf(env, "%d,%d", &flips, &truncations);
  uint32_t seed = 7;
  for (const char* name : {"rl-truetype.pdf", "gs-manpage.pdf", "lo-cjk.pdf"}) {
    std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    ASSERT_FALSE(original.empty()) << name;
    for (const vantrel::testing::Mutant& m : vantrel::testing::MakeMutants(original, seed++, flips, truncations)) {
      SCOPED_TRACE(std::string(name) + ": " + m.description);
      fonttest::OpenedPdf pdf = fonttest::OpenPdfBytes(m.bytes);
      ExerciseDocument(pdf);
    }
  }
}

// The embedded programs themselves, damaged: each must either refuse to
// open or answer every glyph query without reading past its bytes.
TEST_F(FontMutationTest, DamagedEmbeddedProgramsOpenOrFailCleanly) {
  int flips = 20;
  int truncations = 10;
  if (const char* env = std::getenv("VANTREL_MUTANTS")) std::sscanf(env, "%d,%d", &flips, &truncations);
  uint32_t seed = 100;
  for (const char* name : {"tex-article.pdf", "rl-truetype.pdf", "gs-manpage.pdf", "lo-cjk.pdf"}) {
    fonttest::OpenedPdf pdf = fonttest::OpenCorpusPdf(name);
    ASSERT_EQ(pdf.status, 0) << name;
    fonttest::FontCache cache(pdf.document);
    int programs = 0;
    for (const fonttest::FoundFont& entry : fonttest::CollectFonts(pdf.document)) {
      CPdfiumFont* font = cache.Get(entry.dict);
      CPdfiumStream* stream = font ? font->GetFontFileStream() : nullptr;
      std::vector<uint8_t> program;
      if (!stream || !stream->GetDecodedData(size_t{64} << 20, &program) || program.empty()) continue;
      if (++programs > 3) break;
      for (const vantrel::testing::Mutant& m : vantrel::testing::MakeMutants(program, seed++, flips, truncations)) {
        SCOPED_TRACE(std::string(name) + " program " + std::to_string(entry.objNum) + ": " + m.description);
        auto file = CPdfiumFontFile::LoadFromMemory(m.bytes.data(), m.bytes.size());
        if (!file) continue;
        uint32_t count = std::min<uint32_t>(file->GetGlyphCount(), 400);
        for (uint32_t glyph = 0; glyph < count; ++glyph) {
          file->GetGlyphWidth(glyph);
          file->GetGlyphBBox(glyph);
          if (const CPdfiumGlyphOutline* outline = file->LoadGlyphOutline(glyph)) {
            EXPECT_LE(outline->GetPoints().size(), pdfium_font_limits::kMaxOutlinePoints) << "glyph " << glyph;
          }
          file->GetGlyphName(glyph);
          file->UnicodeFromGlyph(glyph);
          file->GlyphFromCid(glyph);
        }
        for (uint32_t code = 0; code < 256; ++code) {
          file->GlyphFromCharMap(PdfiumCharMap::kUnicode, code);
          file->GlyphFromCharMap(PdfiumCharMap::kAdobeCustom, code);
          file->GlyphFromCharMap(PdfiumCharMap::kMsSymbol, 0xF000 + code);
        }
      }
    }
    EXPECT_GT(programs, 0) << name;
  }
}

}  // namespace

// Damaged font programs behind the embedders: bit-flipped and truncated
// copies of a TrueType program and of an OpenType CFF program, embedded in
// a document as the source font's FontFile2 or FontFile3, then embedded
// again as subsets. Embedding answers true or false; nothing crashes.

#include <gtest/gtest.h>

#include "fonts/embed/font_embedder.h"
#include "platform/pdf/font/pdfium_font.h"
#include "tests/fonts/embed/embed_fixture.h"
#include "tests/fonts/font_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/mutation.h"

namespace {

// A document whose font 5 embeds `program`: a simple TrueType font over
// FontFile2, or a Type0 font over a CIDFontType0 with FontFile3 /OpenType.
std::string DocumentWith(const std::string& program, bool cff) {
  using fonttest::StreamBody;
  if (!cff) {
    return fonttest::FontPagePdf(
        {"<< /Type /Font /Subtype /TrueType /BaseFont /Damaged /FirstChar 32 /LastChar 126 /Encoding "
         "/WinAnsiEncoding /FontDescriptor 6 0 R >>"},
        "", {"<< /Type /FontDescriptor /FontName /Damaged /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0"
             " /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 7 0 R >>",
             StreamBody(program)});
  }
  return fonttest::FontPagePdf(
      {"<< /Type /Font /Subtype /Type0 /BaseFont /Damaged /Encoding /Identity-H /DescendantFonts [6 0 R] >>"}, "",
      {"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Damaged /CIDSystemInfo << /Registry (Adobe) /Ordering "
       "(Identity) /Supplement 0 >> /FontDescriptor 7 0 R >>",
       "<< /Type /FontDescriptor /FontName /Damaged /Flags 4 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800"
       " /Descent -200 /CapHeight 700 /StemV 80 /FontFile3 8 0 R >>",
       StreamBody(program, "/Subtype /OpenType")});
}

// Embeds text with the embedder the resource cache would make for font 5;
// whether the first embedding succeeded.
bool EmbedWith(const std::string& program, bool cff) {
  std::unique_ptr<CEngineDocument> document = fonttest::LoadDocument(DocumentWith(program, cff));
  if (!document) return false;
  CPdfiumFont* font = fonttest::LoadFont(*document, 5);
  if (!font) return false;
  std::unique_ptr<CFontEmbedder> embedder = embedtest::NewEmbedder(font);
  embedder->CreateFontObjects();
  embedder->AddCharacters(CPdfiumWideString(std::wstring(L"Damaged fonts ÄΩ")));
  if (!embedder->EmbedFontFile()) return false;
  EXPECT_GE(embedder->GetCid('D'), 0);
  embedder->AddCharacters(CPdfiumWideString(std::wstring(L"xyz")));
  embedder->EmbedFontFile();
  return true;
}

TEST(FontProgramDamage, MutatedProgramsEmbedOrFailCleanly) {
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(30, 10, &flips, &truncations);
  const std::pair<const char*, bool> programs[] = {{"LiberationSans-Regular.ttf", false},
                                                   {"NimbusSans-Regular.otf", true}};
  for (const auto& [file, cff] : programs) {
    const std::string program = fonttest::FileText(sysfonts_test::PinnedPath(file));
    ASSERT_FALSE(program.empty()) << file;
    EXPECT_TRUE(EmbedWith(program, cff)) << file;
    const std::vector<uint8_t> bytes(program.begin(), program.end());
    for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(bytes, 5, flips, truncations)) {
      SCOPED_TRACE(std::string(file) + ": " + mutant.description);
      EmbedWith(std::string(mutant.bytes.begin(), mutant.bytes.end()), cff);
    }
  }
}

}  // namespace

// The optimiser's font pass: usages of one font merged (one dictionary, or
// dictionaries sharing a FontFile2 program), fonts no content shows
// dropped from the resources, embedded TrueType programs of CID fonts cut
// down to the glyphs shown with their glyph indices kept, alone and run by
// the optimiser it is handed to; on made
// documents and on real files from the corpus, checked by qpdf and by
// pdftoppm renderings that must not change.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "fonts/embed/font_resubsetter.h"
#include "pdf/model/pdf_optimizer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/sfnt/sfnt_font.h"
#include "tests/fonts/embed/embed_fixture.h"
#include "tests/fonts/font_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using fonttest::StreamBody;

std::string Type0(const std::string& descendants) {
  return "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H /DescendantFonts [" +
         descendants + "] >>";
}
std::string Descendant(const char* subtype, int descriptor) {
  return std::string("<< /Type /Font /Subtype /") + subtype +
         " /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
         " /CIDToGIDMap /Identity /FontDescriptor " + std::to_string(descriptor) + " 0 R >>";
}
std::string Descriptor(int program) {
  return "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0"
         " /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 " + std::to_string(program) + " 0 R >>";
}

// Glyphs of DejaVu Sans: A, B, C.
constexpr uint32_t kA = 36, kB = 37, kC = 38;

// Fonts F1 to F6 are objects 5 to 10:
//   F1, F2  Type0 fonts whose descriptors share program 22 (show A, B)
//   F3      a simple TrueType font over program 23 (shows A)
//   F4      a Type0 font with two descendants, program 24 (shows C)
//   F5      a Type0 font over a CIDFontType0 descendant, program 25
//   F6      a Type0 font over program 26, named but never shown
std::string MadeDocument() {
  const std::string program = fonttest::FileText(sysfonts_test::PinnedPath("DejaVuSans.ttf"));
  const std::string stream = StreamBody(program, "/Length1 " + std::to_string(program.size()));
  const std::string simple =
      "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 65 /LastChar 65 /Widths [684]"
      " /Encoding /WinAnsiEncoding /FontDescriptor 16 0 R >>";
  const std::string content =
      "BT /F1 24 Tf 72 700 Td <0024> Tj /F2 24 Tf <0025> Tj /F3 24 Tf (A) Tj /F4 24 Tf <0026> Tj"
      " /F5 24 Tf <0026> Tj ET";
  return fonttest::FontPagePdf(
      {Type0("11 0 R"), Type0("12 0 R"), simple, Type0("13 0 R 13 0 R"), Type0("14 0 R"), Type0("15 0 R")}, content,
      {/*11*/ Descendant("CIDFontType2", 17), /*12*/ Descendant("CIDFontType2", 18),
       /*13*/ Descendant("CIDFontType2", 19), /*14*/ Descendant("CIDFontType0", 20),
       /*15*/ Descendant("CIDFontType2", 21), /*16*/ Descriptor(23), /*17*/ Descriptor(22), /*18*/ Descriptor(22),
       /*19*/ Descriptor(24), /*20*/ Descriptor(25), /*21*/ Descriptor(26), /*22*/ stream, stream, stream, stream,
       /*26*/ stream});
}

class FontResubsetter : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = fonttest::FileText(sysfonts_test::PinnedPath("DejaVuSans.ttf"));
    document_ = fonttest::LoadDocument(MadeDocument());
    ASSERT_NE(document_, nullptr);
    pdf_ = document_->GetPdfDocument();
  }

  CPdfiumDictionary* Dict(uint32_t objNum) const {
    CPdfiumObject* object = pdf_->GetOrParseIndirectObject(objNum);
    return object ? object->GetDict() : nullptr;
  }
  CPdfiumStream* Program(uint32_t objNum) const {
    CPdfiumObject* object = pdf_->GetOrParseIndirectObject(objNum);
    return object ? object->AsStream() : nullptr;
  }
  std::vector<uint8_t> Decoded(uint32_t objNum) const {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(Program(objNum)->GetDecodedData(64u << 20, &bytes));
    return bytes;
  }
  CPdfiumDictionary* PageFonts() const {
    return pdf_->GetPageDictionary(0)->GetDictFor("Resources")->GetDictFor("Font");
  }
  std::string Render() {
    const std::vector<uint8_t> bytes = embedtest::SaveDocument(*document_);
    const std::string path = vantrel::testing::ScratchDir() + "/resubset.pdf";
    vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
    return vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-gray", "-singlefile", path}).output;
  }

  std::string source_;
  std::unique_ptr<CEngineDocument> document_;
  CPdfiumDocument* pdf_ = nullptr;
};

// The number of contours of a glyph in a TrueType program; -1 when the
// program or glyph does not load.
int Contours(const std::vector<uint8_t>& program, uint32_t glyph) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return -1;
  FT_Face face = nullptr;
  int contours = -1;
  if (FT_New_Memory_Face(library, program.data(), static_cast<FT_Long>(program.size()), 0, &face) == 0) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0) contours = face->glyph->outline.n_contours;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return contours;
}

TEST_F(FontResubsetter, PassMergesDropsAndCutsOnlyCidTrueTypePrograms) {
  const std::string before = Render();
  const std::vector<CFontUsage> usages = embedtest::CollectFontUsages(pdf_);
  ASSERT_EQ(usages.size(), 6u);

  CFontResubsetter resubsetter(pdf_);
  resubsetter.AddUsages(usages);
  // F1 and F2 share one program: one entry with both fonts' codes.
  EXPECT_EQ(resubsetter.GetEntries().size(), 5u);
  ASSERT_EQ(resubsetter.GetEntries().count(Dict(5)), 1u);
  EXPECT_EQ(resubsetter.GetEntries().at(Dict(5)).usages.size(), 2u);
  EXPECT_EQ(resubsetter.GetEntries().count(Dict(6)), 0u);

  resubsetter.DropUnusedFonts();
  EXPECT_FALSE(PageFonts()->KeyExist("F6"));
  EXPECT_NE(Dict(10), nullptr);  // the dictionary stays in the file
  for (const char* kept : {"F1", "F2", "F3", "F4", "F5"}) EXPECT_TRUE(PageFonts()->KeyExist(kept)) << kept;

  resubsetter.ResubsetAll();
  const std::vector<uint8_t> shared = Decoded(22);
  EXPECT_LT(shared.size(), source_.size() / 4);
  EXPECT_EQ(Program(22)->GetDict()->GetIntegerFor("Length1"), static_cast<int32_t>(shared.size()));
  // Glyphs keep their indices: A and B keep their outlines, C (past the
  // last kept glyph) is gone.
  const std::vector<uint8_t> original(source_.begin(), source_.end());
  EXPECT_EQ(Contours(shared, kA), Contours(original, kA));
  EXPECT_EQ(Contours(shared, kB), Contours(original, kB));
  EXPECT_GT(Contours(shared, kA), 0);
  EXPECT_LE(Contours(shared, kC), 0);
  // The simple font, two descendants, a CIDFontType0 and the unused font
  // keep their programs.
  for (uint32_t program : {23u, 24u, 25u, 26u}) {
    EXPECT_EQ(Decoded(program).size(), source_.size()) << program;
    EXPECT_EQ(Program(program)->GetDict()->GetIntegerFor("Length1"), static_cast<int32_t>(source_.size()));
  }
  EXPECT_EQ(Render(), before);
}

TEST_F(FontResubsetter, WithoutSubsettingUnusedFontsStillLeave) {
  ResubsetDocumentFonts(pdf_, embedtest::CollectFontUsages(pdf_), false);
  EXPECT_FALSE(PageFonts()->KeyExist("F6"));
  EXPECT_EQ(Decoded(22).size(), source_.size());
}

// The optimiser handed the pass runs it over the fonts its pruning finds:
// the unshown font leaves either way, the shared program shrinks only with
// glyph subsetting on.
TEST_F(FontResubsetter, OptimiserRunsThePassItIsHanded) {
  for (const bool subsetGlyphs : {false, true}) {
    SCOPED_TRACE(subsetGlyphs);
    SetUp();
    CPdfOptimizer optimizer(document_.get());
    optimizer.SetFontPass(&ResubsetDocumentFonts);
    optimizer.SetSubsetGlyphs(subsetGlyphs);
    optimizer.OptimizeResources(nullptr);
    EXPECT_FALSE(PageFonts()->KeyExist("F6"));
    for (const char* kept : {"F1", "F2", "F3", "F4", "F5"}) EXPECT_TRUE(PageFonts()->KeyExist(kept)) << kept;
    if (subsetGlyphs) {
      EXPECT_LT(Decoded(22).size(), source_.size() / 4);
    } else {
      EXPECT_EQ(Decoded(22).size(), source_.size());
    }
  }
}

TEST_F(FontResubsetter, ProgramThatIsNotSmallerStaysAsItIs) {
  std::unique_ptr<sfnt::Font> font =
      sfnt::Font::Load(reinterpret_cast<const uint8_t*>(source_.data()), source_.size());
  ASSERT_NE(font, nullptr);
  std::unique_ptr<sfnt::Font> subset = font->SubsetKeepingGlyphIds({kA});
  ASSERT_NE(subset, nullptr);
  const size_t size = subset->Serialize().size();
  CPdfiumDictionary* descriptor = Dict(17);
  EXPECT_FALSE(ReplaceFontFile2(descriptor, *subset, size));
  EXPECT_EQ(Decoded(22).size(), source_.size());
  EXPECT_EQ(Program(22)->GetDict()->GetIntegerFor("Length1"), static_cast<int32_t>(source_.size()));
  EXPECT_TRUE(ReplaceFontFile2(descriptor, *subset, size + 1));
  EXPECT_EQ(Decoded(22).size(), size);
  EXPECT_FALSE(ReplaceFontFile2(nullptr, *subset, size + 1));
  EXPECT_FALSE(ReplaceFontFile2(Dict(11), *subset, size + 1));  // no FontFile2
}

TEST_F(FontResubsetter, DescendantAndDescriptorLookups) {
  EXPECT_EQ(FindCidFontType2Descendant(Dict(5)), Dict(11));
  EXPECT_EQ(FindCidFontType2Descendant(Dict(8)), nullptr);  // two descendants
  EXPECT_EQ(FindCidFontType2Descendant(Dict(9)), nullptr);  // CIDFontType0
  EXPECT_EQ(FindCidFontType2Descendant(Dict(7)), nullptr);  // not Type0
  EXPECT_EQ(FindTrueTypeFontDescriptor(Dict(7)), Dict(16));
  EXPECT_EQ(FindTrueTypeFontDescriptor(Dict(6)), Dict(18));
  EXPECT_EQ(FindTrueTypeFontDescriptor(nullptr), nullptr);
}

// Real files: fonts no page shows leave, programs shrink or stay, pages
// render as before.
struct CorpusCase {
  const char* name;
  int keptPages;  // pages kept from the front; 0 keeps all
};

class ResubsetCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(ResubsetCorpus, PagesRenderAsBeforeAndProgramsDoNotGrow) {
  std::unique_ptr<CEngineDocument> document = fonttest::LoadCorpusDocument(GetParam().name);
  ASSERT_NE(document, nullptr);
  CPdfiumDocument* pdf = document->GetPdfDocument();
  if (GetParam().keptPages > 0) {
    while (pdf->GetPageCount() > GetParam().keptPages) ASSERT_TRUE(pdf->DeletePage(pdf->GetPageCount() - 1));
  }
  const std::string scratch = vantrel::testing::ScratchDir() + "/";
  auto save = [&](const std::string& name) {
    const std::vector<uint8_t> bytes = embedtest::SaveDocument(*document);
    vantrel::testing::WriteFileBytes(scratch + name, bytes.data(), bytes.size());
    return bytes.size();
  };
  auto render = [&](const std::string& name) {
    return vantrel::testing::RunToolUncached({"pdftoppm", "-r", "40", "-gray", scratch + name, scratch + name});
  };
  const std::vector<CFontUsage> usages = embedtest::CollectFontUsages(pdf);
  // Each program's decoded and stored sizes.
  std::map<CPdfiumStream*, std::pair<size_t, int64_t>> sizes;
  for (const CFontUsage& usage : usages) {
    CPdfiumDictionary* descriptor = FindTrueTypeFontDescriptor(usage.fontDict);
    if (CPdfiumStream* program = descriptor ? descriptor->GetStreamFor("FontFile2") : nullptr) {
      std::vector<uint8_t> bytes;
      if (program->GetDecodedData(64u << 20, &bytes)) sizes[program] = {bytes.size(), program->GetRawSize()};
    }
  }
  const size_t sizeBefore = save("before.pdf");
  render("before.pdf");
  ResubsetDocumentFonts(pdf, usages, true);
  const size_t sizeAfter = save("after.pdf");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", scratch + "after.pdf"}).exitCode, 0);
  render("after.pdf");
  // The file grows at most by a few bytes of dictionary entries.
  EXPECT_LE(sizeAfter, sizeBefore + 64);
  size_t shrunk = 0;
  for (const auto& [program, size] : sizes) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(program->GetDecodedData(64u << 20, &bytes));
    EXPECT_LE(bytes.size(), size.first);
    EXPECT_LE(program->GetRawSize(), size.second);
    if (bytes.size() == size.first) continue;
    EXPECT_EQ(program->GetDict()->GetIntegerFor("Length1"), static_cast<int32_t>(bytes.size()));
    ++shrunk;
  }
  EXPECT_GT(shrunk, 0u);
  for (int page = 1; page <= pdf->GetPageCount(); ++page) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, pdf->GetPageCount() >= 10 ? "-%02d.pgm" : "-%d.pgm", page);
    EXPECT_EQ(fonttest::FileText(scratch + "after.pdf" + suffix), fonttest::FileText(scratch + "before.pdf" + suffix))
        << "page " << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ResubsetCorpus,
                         ::testing::Values(CorpusCase{"real/luatex.pdf", 10}, CorpusCase{"gs-pdfa2.pdf", 0}),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           return info.param.keptPages ? std::string("LuaTeX") : std::string("GhostscriptPdfA");
                         });

// The pass over every corpus file that loads, damaged ones included.
TEST(ResubsetCorpusDamage, EveryLoadableFileGoesThroughThePass) {
  std::vector<std::string> names = vantrel::testing::CorpusPdfNames();
  names.insert(names.end(), {"real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"});
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::unique_ptr<CEngineDocument> document = fonttest::LoadCorpusDocument(name);
    if (!document) continue;
    ResubsetDocumentFonts(document->GetPdfDocument(), embedtest::CollectFontUsages(document->GetPdfDocument()), true);
    EXPECT_FALSE(embedtest::SaveDocument(*document).empty());
  }
}

}  // namespace

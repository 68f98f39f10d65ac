// Simple fonts (Type 1, TrueType) over hand-built dictionaries: the width
// order, encodings with Differences, Unicode both ways, glyph mapping of
// embedded programs against fontTools, substitutes fitted to the
// document's widths, and damaged entries.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_simple_font.h"
#include "platform/pdf/font/pdfium_truetype_font.h"
#include "platform/pdf/font/pdfium_type1_font.h"
#include "tests/platform/pdf/font/corpus_fonts.h"
#include "tests/platform/pdf/font/font_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using fonttest::ObjectFixture;
using fonttest::PinnedFontBytes;

class SimpleFontTest : public ::testing::Test {
 protected:
  std::unique_ptr<CPdfiumFont> Load(std::string_view text) {
    CPdfiumDictionary* dict = objects_.AddDict(next_++, text);
    return dict ? CPdfiumFont::Create(objects_.list(), dict) : nullptr;
  }

  // A program as object `number` and a descriptor for it as `number` + 1,
  // under `key` (FontFile, FontFile2, FontFile3) with `flags`.
  void Embed(uint32_t number, const char* key, std::string_view streamDict, const std::vector<uint8_t>& program,
             const char* fontName, int flags) {
    objects_.AddStream(number, streamDict, program, std::string_view(streamDict).find("Filter") != std::string_view::npos);
    objects_.AddDict(number + 1, std::string("<< /Type /FontDescriptor /FontName /") + fontName + " /Flags " +
                                     std::to_string(flags) + " /" + key + " " + std::to_string(number) + " 0 R >>");
  }

  fonttest::PlatformScope platform_;
  ObjectFixture objects_;
  uint32_t next_ = 100;
};

std::string Narrow(const CPdfiumWideString& text) { return text.ToUTF8().ToStdString(); }

TEST_F(SimpleFontTest, StandardFontWithoutWidthsUsesItsMetrics) {
  auto font = Load("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsType1Font());
  EXPECT_TRUE(font->IsStandardFont());
  EXPECT_EQ(font->GetStandardFontNumber(), 4);
  EXPECT_FALSE(font->IsEmbedded());
  EXPECT_TRUE(font->IsUnicodeCompatible());
  EXPECT_FALSE(font->HasToUnicode());
  EXPECT_EQ(font->GetCharWidthF('A'), 667);
  EXPECT_EQ(font->GetCharWidthF(' '), 278);
  EXPECT_EQ(font->GetCharWidthF(0x80), 556);  // WinAnsi 0x80 is the Euro
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('A')), "A");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(0x80)), "\u20AC");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(0xE9)), "\u00E9");
  EXPECT_EQ(font->CharCodeFromUnicode(L'A'), 'A');
  EXPECT_EQ(font->CharCodeFromUnicode(0x20AC), 0x80u);
  EXPECT_EQ(font->CharCodeFromUnicode(0x4E00), CPdfiumFont::kInvalidCharCode);
  ASSERT_NE(font->GetFontFile(), nullptr);
  EXPECT_TRUE(font->GetFontFile()->IsSubstitute());
  EXPECT_NE(font->GlyphFromCharCode('A'), 0u);
  EXPECT_EQ(font->GetCharTypeWidth('A'), 667);
  CPdfiumIntRect box = font->GetCharBBox('A');
  EXPECT_GT(box.Width(), 500);
  EXPECT_GT(box.top, 600);
  EXPECT_FLOAT_EQ(font->GetGlyphWidthScale('A'), 1.0f);
  // One-byte codes.
  const uint8_t text[] = {'H', 'i', 0x80};
  EXPECT_EQ(font->CountChar(text), 3u);
  CPdfiumByteString appended;
  font->AppendChar(&appended, 0x80);
  EXPECT_EQ(appended, std::string_view("\x80", 1));
  EXPECT_EQ(font->GetCharSize(0x80), 1);
  // Simple fonts never write vertically; their vertical metrics are the
  // defaults.
  EXPECT_FALSE(font->IsVertWriting());
  int vx = 0, vy = 0;
  font->GetVertOrigin(65, &vx, &vy);
  EXPECT_EQ(font->GetVertWidth(65), -1000);
  EXPECT_EQ(vx, 500);
  EXPECT_EQ(vy, 880);
}

TEST_F(SimpleFontTest, WidthOrderWidthsMissingWidthMetricsProgram) {
  objects_.AddDict(10, "<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /MissingWidth 111 >>");
  auto withMissing = Load(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /Widths [500 0 333.6] "
      "/FontDescriptor 10 0 R >>");
  ASSERT_NE(withMissing, nullptr);
  EXPECT_EQ(withMissing->GetCharWidthF('A'), 500);
  EXPECT_EQ(withMissing->GetCharWidthF('B'), 0);
  EXPECT_EQ(withMissing->GetCharWidthF('C'), 334);
  EXPECT_EQ(withMissing->GetCharWidthF('D'), 111);

  auto withoutMissing =
      Load("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FirstChar 65 /Widths [500] >>");
  ASSERT_NE(withoutMissing, nullptr);
  EXPECT_EQ(withoutMissing->GetCharWidthF('A'), 500);
  EXPECT_EQ(withoutMissing->GetCharWidthF('B'), 600);  // Courier's metrics

  // Not standard and not embedded: the substitute's advance.
  auto other = Load("<< /Type /Font /Subtype /Type1 /BaseFont /Nonesuch /FirstChar 65 /Widths [500] >>");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->IsStandardFont());
  EXPECT_EQ(other->GetCharWidthF('B'), other->GetCharTypeWidth('B'));
  EXPECT_GT(other->GetCharWidthF('B'), 0);

  // Hostile Widths: negative and huge FirstChar, non-numbers.
  auto hostile = Load(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /FirstChar -2 /Widths [1 2 3 /x (s) 6] >>");
  ASSERT_NE(hostile, nullptr);
  EXPECT_EQ(hostile->GetCharWidthF(0), 3);
  EXPECT_EQ(hostile->GetCharWidthF(1), 0);
  EXPECT_EQ(hostile->GetCharWidthF(3), 6);
  EXPECT_EQ(hostile->GetCharWidthF(300), 0);
  auto far = Load("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /FirstChar 2147483647 /Widths [9] >>");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->GetCharWidthF('A'), 722);
}

TEST_F(SimpleFontTest, DifferencesOverTheBaseEncoding) {
  auto font = Load(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /Type /Encoding "
      "/BaseEncoding /WinAnsiEncoding /Differences [65 /B /uni0041 70 /Alpha /f_i 200 /a5 ] >> >>");
  ASSERT_NE(font, nullptr);
  auto* simple = static_cast<CPdfiumSimpleFont*>(font.get());
  EXPECT_TRUE(simple->HasDeclaredEncoding());
  EXPECT_EQ(simple->GetEncoding().GetGlyphName('A'), "B");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('A')), "B");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('B')), "A");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('C')), "C");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('F')), "\u0391");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('G')), "fi");
  // Outside ZapfDingbats a5 names code 5, which WinAnsi leaves empty: the
  // code itself, as pdftotext and mutool read it.
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(200)), "\u0005");
  EXPECT_EQ(font->CharCodeFromUnicode(L'B'), 'A');
  EXPECT_EQ(font->CharCodeFromUnicode(L'A'), 'B');
  // The substitute's glyph for code A is its B.
  CPdfiumFontFile* file = font->GetFontFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(font->GlyphFromCharCode('A'), file->GlyphFromName("B"));
  EXPECT_EQ(font->GetCharWidthF('A'), 667);  // Times-Roman B

  auto dingbats = Load("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>");
  ASSERT_NE(dingbats, nullptr);
  EXPECT_EQ(Narrow(dingbats->UnicodeFromCharCode(0x21)), "\u2701");
  EXPECT_EQ(dingbats->GetCharWidthF(0x21), 974);
  EXPECT_TRUE(dingbats->IsSymbolicFont());
}

TEST_F(SimpleFontTest, ToUnicodeComesFirstAndMayGiveSeveralCharacters) {
  objects_.AddStream(20, "<< >>",
                     fonttest::Bytes("1 begincodespacerange <00> <FF> endcodespacerange\n"
                                     "2 beginbfchar <41> <0066006C> <42> <D83DDE00> endbfchar\n"));
  auto font = Load("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 20 0 R >>");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->HasToUnicode());
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('A')), "fl");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('B')), "\U0001F600");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('C')), "C");  // the encoding where ToUnicode is silent
  EXPECT_EQ(font->CharCodeFromUnicode(0x1F600), 'B');
}

TEST_F(SimpleFontTest, EmbeddedTrueTypeGlyphsAgreeWithFontTools) {
  std::vector<uint8_t> program = PinnedFontBytes(fonttest::kDejaVuSans);
  const std::vector<uint32_t> codePoints = {'A', 'z', 0x20AC, 0xE9, 0x2022};
  fonttest::FontToolsFacts facts = fonttest::ReadFontToolsFacts(fonttest::kDejaVuSans, 0, codePoints);

  // Non-symbolic with WinAnsi: names through (3,1).
  Embed(30, "FontFile2", "<< >>", program, "DejaVuSans", 32);
  auto winAnsi = Load(
      "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding /FontDescriptor 31 0 R >>");
  ASSERT_NE(winAnsi, nullptr);
  EXPECT_TRUE(winAnsi->IsEmbedded());
  EXPECT_EQ(winAnsi->GetFontFileKind(), PdfiumFontFileKind::kTrueType);
  EXPECT_FALSE(winAnsi->GetFontFile()->IsSubstitute());
  const uint8_t codes[] = {'A', 'z', 0x80, 0xE9, 0x95};
  for (size_t i = 0; i < codePoints.size(); ++i) {
    EXPECT_EQ(winAnsi->GlyphFromCharCode(codes[i]), facts.glyphs[i].glyph) << std::hex << codePoints[i];
    // No Widths: the program's advance.
    EXPECT_EQ(winAnsi->GetCharWidthF(codes[i]), static_cast<int>(std::floor(facts.glyphs[i].advance * 1000 / 2048 + 0.5)));
  }
  EXPECT_EQ(winAnsi->GetTypeAscent(), winAnsi->GetFontFile()->GetAscent());

  // Symbolic without encoding: codes read directly in (1,0), DejaVu's only
  // code map besides (3,1); ASCII codes land on the same glyphs.
  objects_.AddDict(32, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 4 /FontFile2 30 0 R /Ascent 900 >>");
  auto symbolic = Load("<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FontDescriptor 32 0 R >>");
  ASSERT_NE(symbolic, nullptr);
  EXPECT_EQ(symbolic->GlyphFromCharCode('A'), facts.glyphs[0].glyph);
  EXPECT_EQ(symbolic->GlyphFromCharCode('z'), facts.glyphs[1].glyph);
  EXPECT_EQ(symbolic->GetTypeAscent(), 900);
  EXPECT_FALSE(symbolic->IsUnicodeCompatible());
}

TEST_F(SimpleFontTest, EmbeddedType1UsesTheProgramsEncodingAndNames) {
  std::vector<uint8_t> program =
      vantrel::testing::ReadFileBytes("/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1");
  ASSERT_FALSE(program.empty());
  Embed(40, "FontFile", "<< /Length1 1 /Length2 1 /Length3 0 >>", program, "ABCDEF+NimbusRoman", 34);
  auto font = Load(
      "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+NimbusRoman /FontDescriptor 41 0 R "
      "/Encoding << /Differences [1 /Aring /fi] >> >>");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsSubsetFont());
  EXPECT_EQ(font->GetBaseFontName(), "ABCDEF+NimbusRoman");
  EXPECT_EQ(font->GetFontFileKind(), PdfiumFontFileKind::kType1);
  EXPECT_FALSE(font->IsStandardFont());
  CPdfiumFontFile* file = font->GetFontFile();
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(file->IsSubstitute());
  EXPECT_EQ(font->GlyphFromCharCode(1), file->GlyphFromName("Aring"));
  EXPECT_EQ(font->GlyphFromCharCode('A'), file->GlyphFromName("A"));
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(1)), "\u00C5");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(2)), "\uFB01");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode('a')), "a");  // from the program's own encoding
  EXPECT_EQ(font->GetCharWidthF('A'), 722);                // the program's advance
  EXPECT_EQ(font->GetFlags(), 34u);

  auto mm = Load("<< /Type /Font /Subtype /MMType1 /BaseFont /Times-Roman >>");
  ASSERT_NE(mm, nullptr);
  ASSERT_NE(mm->AsType1Font(), nullptr);
  EXPECT_TRUE(mm->AsType1Font()->IsMultipleMaster());
  EXPECT_EQ(mm->GetSubtype(), "MMType1");
}

TEST_F(SimpleFontTest, EmbeddedOpenTypeCff) {
  std::vector<uint8_t> program = PinnedFontBytes(fonttest::kNimbusSansOtf);
  Embed(50, "FontFile3", "<< /Subtype /OpenType >>", program, "NimbusSans", 32);
  auto font = Load(
      "<< /Type /Font /Subtype /Type1 /BaseFont /NimbusSans /Encoding /WinAnsiEncoding /FontDescriptor 51 0 R >>");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFontFileKind(), PdfiumFontFileKind::kOpenType);
  EXPECT_TRUE(font->IsCffFont());
  EXPECT_EQ(font->GlyphFromCharCode(0x80), font->GetFontFile()->GlyphFromName("Euro"));
  EXPECT_NE(font->GlyphFromCharCode(0x80), 0u);
  const CPdfiumGlyphOutline* outline = font->LoadGlyphOutline('A');
  ASSERT_NE(outline, nullptr);
  EXPECT_FALSE(outline->IsEmpty());
}

TEST_F(SimpleFontTest, ProgramsThatDoNotLoadFallBackToASubstitute) {
  std::vector<uint8_t> program = PinnedFontBytes(fonttest::kDejaVuSans);
  program.resize(64);
  Embed(60, "FontFile2", "<< >>", program, "DejaVuSans", 32);
  auto truncated = Load(
      "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding /FontDescriptor 61 0 R >>");
  ASSERT_NE(truncated, nullptr);
  EXPECT_TRUE(truncated->IsEmbedded());
  ASSERT_NE(truncated->GetFontFile(), nullptr);
  EXPECT_TRUE(truncated->GetFontFile()->IsSubstitute());
  EXPECT_NE(truncated->GlyphFromCharCode('A'), 0u);

  // A broken Flate stream and a descriptor that is no dictionary.
  Embed(62, "FontFile2", "<< /Filter /FlateDecode >>", fonttest::Bytes("x\x9c garbage"), "X", 32);
  auto broken = Load("<< /Type /Font /Subtype /TrueType /BaseFont /X /FontDescriptor 63 0 R >>");
  ASSERT_NE(broken, nullptr);
  EXPECT_NE(broken->GetFontFile(), nullptr);
  auto odd = Load("<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FontDescriptor 5 /Widths 7 >>");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetCharWidthF('A'), 667);

  EXPECT_EQ(Load("<< /Type /Font /Subtype /Type9 /BaseFont /Helvetica >>"), nullptr);
  EXPECT_EQ(Load("<< /Type /Font /BaseFont /Helvetica >>"), nullptr);
  EXPECT_EQ(CPdfiumFont::Create(objects_.list(), nullptr), nullptr);
}

TEST_F(SimpleFontTest, SubstituteGlyphsAreFittedToTheDocumentsWidths) {
  // Helvetica's A is 667 wide, B 667, C 722, D 722; the document asks for
  // other widths.
  auto font = Load(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /Widths [1334 300 2000 725 0] >>");
  ASSERT_NE(font, nullptr);
  struct Case {
    uint8_t code;
    float scale;
  };
  // B at 300 is clamped to half, C at 2000 to double; D is within 1%; E at
  // 0 and F without width keep the face's glyph.
  const Case cases[] = {{'A', 2.0f}, {'B', 0.5f}, {'C', 2.0f}, {'D', 1.0f}, {'E', 1.0f}, {'F', 1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(font->GetGlyphWidthScale(c.code), c.scale, 1e-6) << c.code;
  const CPdfiumGlyphOutline* wide = font->LoadGlyphOutline('A');
  const CPdfiumGlyphOutline* plain = font->GetFontFile()->LoadGlyphOutline(font->GlyphFromCharCode('A'));
  ASSERT_EQ(wide->GetPoints().size(), plain->GetPoints().size());
  for (size_t i = 0; i < plain->GetPoints().size(); ++i) {
    EXPECT_FLOAT_EQ(wide->GetPoints()[i].x, 2.0f * plain->GetPoints()[i].x);
  }
  EXPECT_NEAR(font->GetCharBBox('A').Width(), 2 * font->GetFontFile()->GetGlyphBBox(font->GlyphFromCharCode('A'))->Width(), 2);

  // Embedded programs are drawn as they are.
  std::vector<uint8_t> program = PinnedFontBytes(fonttest::kDejaVuSans);
  Embed(70, "FontFile2", "<< >>", program, "DejaVuSans", 32);
  auto embedded = Load(
      "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 65 /Widths [2000] /FontDescriptor 71 0 R >>");
  ASSERT_NE(embedded, nullptr);
  EXPECT_FLOAT_EQ(embedded->GetGlyphWidthScale('A'), 1.0f);
}

TEST_F(SimpleFontTest, DescriptorIdentity) {
  objects_.AddDict(80,
                   "<< /Type /FontDescriptor /FontName /Foo /Flags 262178 /FontWeight 0 /ItalicAngle -12.5 "
                   "/Ascent 800 /Descent -200 /FontBBox [10 -250 1000 900] >>");
  auto font = Load("<< /Type /Font /Subtype /TrueType /BaseFont /Foo,Bold /FontDescriptor 80 0 R >>");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsForceBold());
  EXPECT_EQ(font->GetFontWeight(), 700);
  EXPECT_EQ(font->GetItalicAngle(), -12);
  EXPECT_EQ(font->GetTypeAscent(), 800);
  EXPECT_EQ(font->GetTypeDescent(), -200);
  EXPECT_EQ(font->GetFontBBox(), (CPdfiumIntRect{10, 1000, -250, 900}));
  EXPECT_FALSE(font->IsSubsetFont());
  EXPECT_EQ(font->GetBaseFontName(), "Foo,Bold");
  objects_.AddDict(81, "<< /Type /FontDescriptor /FontName /Foo /Flags 0 /FontWeight 300 >>");
  auto light = Load("<< /Type /Font /Subtype /TrueType /BaseFont /Foo /FontDescriptor 81 0 R >>");
  EXPECT_EQ(light->GetFontWeight(), 300);
  // Only six capitals and a plus make a subset tag.
  for (const char* name : {"ABCDE+Foo", "abcdef+Foo", "ABCDEFG+Foo", "ABC1EF+Foo"}) {
    std::string text = std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + name + " >>";
    auto other = Load(text);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->IsSubsetFont()) << name;
  }
}

// Codes without a name: a symbolic TrueType font that is neither embedded
// nor given an encoding reads each code as the character its substitute
// draws for it, even where its ToUnicode maps only the space; an encoding
// or a non-symbolic font keeps the names' text.
TEST_F(SimpleFontTest, SymbolicTrueTypeWithoutProgramOrEncodingReadsCodesAsCharacters) {
  objects_.AddStream(70, "<< >>", fonttest::Bytes("/CIDInit /ProcSet findresource begin 12 dict begin begincmap "
                                                  "1 begincodespacerange <00> <ff> endcodespacerange "
                                                  "1 beginbfrange <20> <20> <0020> endbfrange endcmap end end"));
  objects_.AddDict(71, "<< /Type /FontDescriptor /FontName /Arial-ItalicMT /Flags 4 /MissingWidth 750 >>");
  auto font = Load("<< /Type /Font /Subtype /TrueType /BaseFont /Arial-ItalicMT /FontDescriptor 71 0 R "
                   "/ToUnicode 70 0 R >>");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->GetFontFile(), nullptr);
  ASSERT_TRUE(font->GetFontFile()->IsSubstitute());
  std::string text;
  for (char c : std::string_view("Hello, 864847")) text += Narrow(font->UnicodeFromCharCode(static_cast<uint8_t>(c)));
  EXPECT_EQ(text, "Hello, 864847");
  EXPECT_EQ(Narrow(font->UnicodeFromCharCode(0x07)), "");  // a control code is no text
  EXPECT_EQ(font->CharCodeFromUnicode(L'H'), static_cast<uint32_t>('H'));

  // A declared encoding names the codes itself.
  auto declared = Load("<< /Type /Font /Subtype /TrueType /BaseFont /Arial-ItalicMT /FontDescriptor 71 0 R "
                       "/Encoding << /Differences [72 /bullet] >> >>");
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(Narrow(declared->UnicodeFromCharCode('H')), "\u2022");
}

// An embedded symbolic TrueType program without glyph names (a format 3
// post table) whose (3,0) and (1,0) maps reach the same glyphs: the codes
// read as the Mac Roman characters the page draws (pdf.js's issue2017r,
// whose last line shows à â ç é è ê î ï ô ü œ ’).
TEST_F(SimpleFontTest, UnnamedSymbolicProgramReadsItsMacMap) {
  fonttest::OpenedPdf pdf = fonttest::OpenCorpusPdf("pdfjs/issue2017r.pdf");
  ASSERT_NE(pdf.document, nullptr);
  fonttest::FontCache cache(pdf.document);
  std::vector<fonttest::FoundFont> found = fonttest::CollectFonts(pdf.document);
  ASSERT_EQ(found.size(), 1u);
  CPdfiumFont* font = cache.Get(found[0].dict);
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->IsEmbedded());
  std::string text;
  for (int code : {0x88, 0x89, 0x8d, 0x8e, 0x8f, 0x90, 0x94, 0x95, 0x99, 0x9f, 0xcf, 0xd5, 0x41, 0x7a, 0x30}) {
    text += Narrow(font->UnicodeFromCharCode(static_cast<uint32_t>(code)));
  }
  EXPECT_EQ(text, "\u00E0\u00E2\u00E7\u00E9\u00E8\u00EA\u00EE\u00EF\u00F4\u00FC\u0153\u2019Az0");
}

}  // namespace

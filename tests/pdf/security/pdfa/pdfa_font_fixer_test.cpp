// The font passes: widths of embedded TrueType, Type 1 and CID fonts
// taken from their programs, encodings that reject a font, Type 3 glyph
// procedures, invisible text, substitution with its kerning, font names,
// and hostile width ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_a_fixup.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_font_fixer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"
#include "tests/support/oracle.h"

namespace {

using pdfa_test::Stream;

constexpr const char* kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char* kMono = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A converted one-page document: content object 4 with the font resource
// /F1 5 0 R; further objects from 6.
struct Converted {
  CEngineDocument document;
  CPdfiumDocument* pdf = nullptr;
  bool converted = false;
  Converted(const std::string& content, const std::vector<std::string>& more) {
    pdf = pdfa_test::ConvertOnePage(document,
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 4 0 R "
                                    "/Resources << /Font << /F1 5 0 R >> >> >>",
                                    content, more, "font.pdf", converted);
  }
  CPdfiumDictionary* Dict(uint32_t number) {
    CPdfiumObject* object = pdf->GetOrParseIndirectObject(number);
    return object ? object->GetDict() : nullptr;
  }
  std::string Data(uint32_t number) {
    std::vector<uint8_t> bytes;
    pdf->GetOrParseIndirectObject(number)->AsStream()->GetDecodedData(1 << 20, &bytes);
    return std::string(bytes.begin(), bytes.end());
  }
  std::string Content() {
    std::vector<uint8_t> bytes;
    pdf->GetPageDictionary(0)->GetStreamFor("Contents")->GetDecodedData(1 << 20, &bytes);
    return std::string(bytes.begin(), bytes.end());
  }
  std::string SavedText() {
    const std::string out = pdfa_test::SaveFull(document, "font-out.pdf");
    return vantrel::testing::RunToolUncached({"pdftotext", "-q", out, "-"}).output;
  }
};

// A TrueType font (object 5) over Liberation Sans with its descriptor
// (6) and program (7).
std::vector<std::string> TrueTypeFont(const std::string& fontExtra, int flags) {
  const std::string program = ReadFile(kSans);
  return {"<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSans /FirstChar 97 /LastChar 98 " + fontExtra +
              " /FontDescriptor 6 0 R >>",
          "<< /Type /FontDescriptor /FontName /LiberationSans /Flags " + std::to_string(flags) +
              " /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 "
              "/FontFile2 7 0 R >>",
          Stream("/Length1 " + std::to_string(program.size()), program)};
}

TEST(PdfAFontFixer, TrueTypeCases) {
  if (ReadFile(kSans).empty()) GTEST_SKIP() << kSans << " is not installed";
  const struct {
    const char* name;
    std::string fontExtra;
    int flags;
    bool kept;  // the font stays on the page
  } cases[] = {
      {"WinAnsi, wrong width", "/Encoding /WinAnsiEncoding /Widths [600 556]", 32, true},
      {"no Encoding", "/Widths [556 556]", 32, true},
      {"StandardEncoding rejects", "/Encoding /StandardEncoding /Widths [556 556]", 32, false},
      {"MacRoman base drops Differences",
       "/Encoding << /BaseEncoding /MacRomanEncoding /Differences [97 /b] >> /Widths [556 556]", 32, true},
      {"symbolic with Encoding rejects", "/Encoding /WinAnsiEncoding /Widths [556 556]", 4, false},
      {"symbolic without Encoding", "/Widths [556 556]", 4, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Converted c("BT /F1 20 Tf 10 10 Td (ab) Tj ET", TrueTypeFont(test.fontExtra, test.flags));
    ASSERT_TRUE(c.converted);
    EXPECT_EQ(c.Content().find("/F1 ") != std::string::npos, test.kept) << c.Content();
    if (test.kept) {
      const CPdfiumArray* widths = c.Dict(5)->GetArrayFor("Widths");
      ASSERT_TRUE(widths && widths->GetCount() == 2);
      EXPECT_EQ(widths->GetIntegerAt(0), 556);
      EXPECT_EQ(widths->GetIntegerAt(1), 556);
      if (const CPdfiumDictionary* encoding = c.Dict(5)->GetDictFor("Encoding")) {
        EXPECT_FALSE(encoding->KeyExist("Differences"));
      }
    }
    // Kept or substituted, the words stay.
    EXPECT_NE(c.SavedText().find("ab"), std::string::npos);
  }
}

TEST(PdfAFontFixer, TrueTypeWidthsOfTheWrongLengthLeaveTheTextToSubstitution) {
  if (ReadFile(kSans).empty()) GTEST_SKIP() << kSans << " is not installed";
  Converted c("BT /F1 20 Tf 10 10 Td (ab) Tj ET", TrueTypeFont("/Encoding /WinAnsiEncoding /Widths [556]", 32));
  ASSERT_TRUE(c.converted);
  // The widths cannot be matched to the program: the text is set in a
  // substitute, and nothing of it is lost.
  EXPECT_EQ(c.Content().find("/F1 "), std::string::npos) << c.Content();
  EXPECT_NE(c.SavedText().find("ab"), std::string::npos);
}

// A Type 0 font (object 5) over a CIDFontType2 descendant (6) of Liberation
// Mono, whose glyphs are all 600 wide: descriptor 7, program 8, and the
// descendant's extra entries; ToUnicode 9 maps the codes of `toUnicode`.
std::vector<std::string> CidFont(const std::string& descendantExtra, const std::string& toUnicode) {
  const std::string program = ReadFile(kMono);
  std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /U def\n"
                     "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
  if (!toUnicode.empty()) cmap += toUnicode;
  cmap += "endcmap CMapName currentdict /CMap defineresource pop end end";
  return {"<< /Type /Font /Subtype /Type0 /BaseFont /LiberationMono /Encoding /Identity-H "
          "/DescendantFonts [6 0 R] /ToUnicode 9 0 R >>",
          "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /LiberationMono "
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 7 0 R " +
              descendantExtra + " >>",
          "<< /Type /FontDescriptor /FontName /LiberationMono /Flags 32 /FontBBox [0 -200 600 900] /ItalicAngle 0 "
          "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 8 0 R >>",
          Stream("/Length1 " + std::to_string(program.size()), program), Stream("", cmap)};
}

TEST(PdfAFontFixer, CidWidthCases) {
  if (ReadFile(kMono).empty()) GTEST_SKIP() << kMono << " is not installed";
  const struct {
    const char* name;
    std::string descendantExtra;
    std::string toUnicode;
    std::string expectedW;  // "-" when W must be absent
  } cases[] = {
      {"W [36 [500]], code 36 mapped", "/CIDToGIDMap /Identity /W [36 [500]]",
       "1 beginbfchar <0024> <0041> endbfchar\n", "[36 [600]]"},
      {"range with one wrong width", "/CIDToGIDMap /Identity /W [36 38 600 39 [500]]", "", "[36 [600 600 600 600]]"},
      {"right widths stay", "/CIDToGIDMap /Identity /W [36 38 600]", "", "[36 38 600]"},
      {"codes 36, 37 and 40 without W", "/CIDToGIDMap /Identity",
       "3 beginbfchar <0024> <0041> <0025> <0042> <0028> <0045> endbfchar\n", "[36 [600 600] 40 [600]]"},
      {"no CIDToGIDMap with W: W untouched", "/W [36 [500]]", "", "[36 [500]]"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Converted c("BT /F1 20 Tf 10 10 Td <0024> Tj ET", CidFont(test.descendantExtra, test.toUnicode));
    ASSERT_TRUE(c.converted);
    const CPdfiumDictionary* descendant = c.Dict(6);
    ASSERT_TRUE(descendant);
    EXPECT_EQ(descendant->GetNameFor("CIDToGIDMap").ToStdString(), "Identity");
    const CPdfiumArray* w = descendant->GetArrayFor("W");
    ASSERT_TRUE(w);
    std::string text = "[";
    for (size_t i = 0; i < w->GetCount(); ++i) {
      if (i) text += " ";
      if (const CPdfiumArray* run = w->GetArrayAt(i)) {
        text += "[";
        for (size_t j = 0; j < run->GetCount(); ++j) text += (j ? " " : "") + std::to_string(run->GetIntegerAt(j));
        text += "]";
      } else {
        text += std::to_string(w->GetIntegerAt(i));
      }
    }
    EXPECT_EQ(text + "]", test.expectedW);
  }
}

TEST(PdfAFontFixer, CidFontsWithCidSetOrAMapStreamAreSubstitutedUnchanged) {
  if (ReadFile(kMono).empty()) GTEST_SKIP() << kMono << " is not installed";
  for (const char* extra : {"/CIDToGIDMap 10 0 R /W [36 [500]]"}) {
    std::vector<std::string> more = CidFont(extra, "1 beginbfchar <0024> <0041> endbfchar\n");
    more.push_back(Stream("", std::string(200, '\0')));
    Converted c("BT /F1 20 Tf 10 10 Td <0024> Tj ET", more);
    ASSERT_TRUE(c.converted);
    const CPdfiumArray* w = c.Dict(6)->GetArrayFor("W");
    ASSERT_TRUE(w && w->GetArrayAt(1));
    EXPECT_EQ(w->GetArrayAt(1)->GetIntegerAt(0), 500);
    EXPECT_EQ(c.Content().find("/F1 "), std::string::npos) << c.Content();
  }
}

TEST(PdfAFontFixerHostile, WidthRangesOverBillionsOfCidsEnd) {
  if (ReadFile(kMono).empty()) GTEST_SKIP() << kMono << " is not installed";
  Converted c("BT /F1 20 Tf 10 10 Td <0024> Tj ET",
              CidFont("/CIDToGIDMap /Identity /W [0 4000000000 500 1 [700] -5 -1 3]", ""));
  ASSERT_TRUE(c.converted);
  const CPdfiumArray* w = c.Dict(6)->GetArrayFor("W");
  ASSERT_TRUE(w && w->GetCount() == 2 && w->GetArrayAt(1));
  // Every CID up to the highest a font can have, at the program's width.
  EXPECT_EQ(w->GetArrayAt(1)->GetCount(), 65536u);
}

TEST(PdfAFontFixer, Type3ProceduresLoseTheirOuterSaveAndAreStoredUnfiltered) {
  const std::string wrapped = "  q 500 0 0 0 500 500 d1 0 0 500 500 re f Q\n";
  const std::string plain = "500 0 0 0 500 500 d1 0 0 250 250 re f";
  Converted c("BT /F1 20 Tf 10 10 Td (ab) Tj ET",
              {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 500] /FontMatrix [0.001 0 0 0.001 0 0] "
               "/CharProcs << /a 6 0 R /b 7 0 R >> /Encoding << /Differences [97 /a /b] >> /FirstChar 97 "
               "/LastChar 98 /Widths [500 500] >>",
               Stream("", wrapped), Stream("", plain)});
  ASSERT_TRUE(c.converted);
  EXPECT_EQ(c.Data(6), " 500 0 0 0 500 500 d1 0 0 500 500 re f ");
  EXPECT_FALSE(c.Dict(6)->KeyExist("Filter"));
  EXPECT_EQ(c.Data(7), plain);
  EXPECT_TRUE(c.Dict(5)->GetDictFor("Resources"));
  // The font is kept: the page still shows it.
  EXPECT_NE(c.Content().find("/F1 "), std::string::npos);
}

TEST(PdfATextObjectFixer, InvisibleTextIsKeptAndVisibleTextIsSubstitutedWithItsKerning) {
  Converted c("q BT /F1 12 Tf 10 60 Td 3 Tr (hidden words) Tj ET Q BT /F1 12 Tf 10 20 Td [(Wor) -300 (ld)] TJ ET",
              {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"});
  ASSERT_TRUE(c.converted);
  const std::string content = c.Content();
  // The standard font without program is gone from the resources; the
  // kerning stays between the same characters.
  EXPECT_FALSE(c.pdf->GetPageDictionary(0)->GetDictFor("Resources")->GetDictFor("Font")->KeyExist("F1"));
  EXPECT_NE(content.find("-300"), std::string::npos) << content;
  // The invisible text (an OCR layer, say) stays invisible, in an embedded
  // font, and reads as before.
  EXPECT_NE(content.find("3 Tr"), std::string::npos) << content;
  const std::string text = c.SavedText();
  EXPECT_NE(text.find("hidden words"), std::string::npos) << text;
  EXPECT_NE(text.find("Wor"), std::string::npos) << text;
  EXPECT_NE(text.find("ld"), std::string::npos) << text;
  const std::string out = pdfa_test::SaveFull(c.document, "subst.pdf");
  const std::string fonts = vantrel::testing::RunToolUncached({"pdffonts", out}).output;
  EXPECT_EQ(fonts.find("Helvetica"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no  "), std::string::npos) << fonts;
}

// A Helvetica without program whose codes 32 to 122 are all `width` wide.
std::string FixedWidthHelvetica(int width) {
  std::string widths;
  for (int code = 32; code <= 122; ++code) widths += std::to_string(width) + " ";
  return "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 "
         "/LastChar 122 /Widths [" + widths + "] >>";
}

// The words of a substituted text stay apart where the source font put
// them apart and together where it did not, whether the gap is a space,
// a kerning number or the next text object, although the substitute's
// widths differ from the source's.
TEST(PdfATextObjectFixer, SubstitutedTextKeepsItsWordBoundaries) {
  const struct {
    const char* content;
    int width;
    const char* text;
  } cases[] = {
      // A narrow source: in the substitute's widths (Helvetica's, 40
      // points) the first word would end where the second begins, 12
      // points after the source's end (an OCR layer places every word by
      // itself).
      {"BT /F1 10 Tf 10 20 Td (Revenue) Tj ET BT /F1 10 Tf 50 20 Td (approval) Tj ET", 400, "Revenue approval"},
      // Word gaps made by kerning alone, as TeX writes them.
      {"BT /F1 10 Tf 10 20 Td [(an)-400(extension)-400(of)] TJ ET", 500, "an extension of"},
      // A wide source: the substitute's narrower glyphs open no gap inside
      // a word.
      {"BT /F1 10 Tf 10 20 Td (confidential report) Tj ET", 1000, "confidential report"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.content);
    Converted c(test.content, {FixedWidthHelvetica(test.width)});
    ASSERT_TRUE(c.converted);
    std::string text = c.SavedText();
    std::string words;
    for (size_t at = 0; at < text.size();) {
      const size_t start = text.find_first_not_of(" \n\f", at);
      if (start == std::string::npos) break;
      const size_t end = std::min(text.find_first_of(" \n\f", start), text.size());
      words += (words.empty() ? "" : " ") + text.substr(start, end - start);
      at = end;
    }
    EXPECT_EQ(words, test.text);
  }
}

TEST(PdfATextObjectFixer, TextThatTwoFontsShowIsSplitIntoOneObjectPerRun) {
  // Code A shows "A", code B a CJK character that no Latin font has.
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /U def\n"
      "1 begincodespacerange <00> <FF> endcodespacerange\n"
      "2 beginbfchar <41> <0041> <42> <4E2D> endbfchar\n"
      "endcmap CMapName currentdict /CMap defineresource pop end end";
  Converted c("BT /F1 12 Tf 10 20 Td (AB) Tj ET",
              {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>",
               Stream("", cmap)});
  ASSERT_TRUE(c.converted);
  const std::string content = c.Content();
  // Two text objects in two fonts, the Latin run first in the drawing
  // order only because the source object keeps the last run.
  size_t count = 0;
  for (size_t at = content.find(" Tf"); at != std::string::npos; at = content.find(" Tf", at + 1)) ++count;
  EXPECT_EQ(count, 2u) << content;
  const std::string text = c.SavedText();
  EXPECT_NE(text.find("A"), std::string::npos) << text;
  EXPECT_NE(text.find("\xe4\xb8\xad"), std::string::npos) << text;
}

TEST(PdfAFontName, NameRepairCases) {
  const struct {
    const char* bytes;
    const char* expected;  // null: any ASCII name
  } cases[] = {
      {"Helvetica", "Helvetica"},
      // Not UTF-8: nothing to look for, the name stays.
      {"Bad\xff\xfeName", "Bad\xff\xfeName"},
  };
  for (const auto& test : cases) {
    CPdfiumDictionary dict;
    dict.SetNewFor<CPdfiumName>("BaseFont", CPdfiumByteString(test.bytes));
    EXPECT_TRUE(FixFontName(&dict, "BaseFont"));
    EXPECT_EQ(dict.GetNameFor("BaseFont").ToStdString(), test.expected);
  }
  EXPECT_FALSE(FixFontName(nullptr, "BaseFont"));
  // A UTF-8 family name becomes a name of an installed face or itself.
  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumName>("BaseFont", CPdfiumByteString("Liberation Sans\xc2\xa0"));
  EXPECT_TRUE(FixFontName(&dict, "BaseFont"));
  EXPECT_FALSE(dict.GetNameFor("BaseFont").IsEmpty());
}

}  // namespace

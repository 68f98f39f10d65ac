// The fonts that words of corpus pages are written in when the page's
// fonts are embedded and not installed (Computer Modern, URW Palladio),
// and symbol-font bullets written as the characters they draw. The source
// fonts of the words are those mutool draw -F stext reports.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "layout/extract/symbol_font_text.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "tests/fonts/made_test_font.h"
#include "tests/layout/extract/capture_fixture.h"

namespace {

using namespace capturetest;

// The first word of the page whose text is `text`; null when none is.
const CTextWord* FindWord(const CLayoutPage& layout, const std::wstring& text) {
  for (const auto& frame : layout.items) {
    if (!frame) continue;
    for (const auto& line : frame->rawLines) {
      for (const auto& word : line->words) {
        if (word && word->text == text) return word.get();
      }
    }
  }
  return nullptr;
}

TEST(WordFonts, EmbeddedTeXAndUrwFontsAreWrittenInAnInstalledFaceOfTheirClass) {
  const struct {
    const char* file;
    int page;
    const wchar_t* word;
    const wchar_t* font;
    bool bold;
  } cases[] = {
      {"tex-article.pdf", 0, L"Reconstruction", L"Nimbus Roman", false},        // CMR17
      {"tex-article.pdf", 0, L"Abstract", L"Nimbus Roman", true},               // CMBX12
      {"tex-article.pdf", 0, L"paragraphs,", L"Nimbus Roman", false},           // CMR10
      {"tex-article.pdf", 0, L"https://example.org/layout", L"Nimbus Mono PS", false},  // CMTT10
      {"real/tug2003-slides.pdf", 1, L"driver", L"P052", false},                // URWPalladioL-Roma
      // Ghostscript's TrueType subsets without a name table: each keeps its
      // own family (the serif face matched first must not stand for all).
      {"gs-pdfa2.pdf", 0, L"Overview", L"DejaVu Sans", true},                   // DejaVuSans-Bold
      {"gs-pdfa2.pdf", 0, L"start.", L"DejaVu Serif", true},                    // DejaVuSerif-Bold
      {"gs-pdfa2.pdf", 0, L"team.", L"DejaVu Serif", false},                    // DejaVuSerif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + Utf8(c.word));
    auto doc = CapturedDocument::FromCorpus(c.file);
    ASSERT_TRUE(doc->IsOpen());
    CLayoutPage* layout = doc->Capture(c.page);
    ASSERT_TRUE(layout);
    const CTextWord* word = FindWord(*layout, c.word);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(Utf8(word->fontName), Utf8(c.font));
    EXPECT_EQ((word->styleBits & kTextStyleBold) != 0, c.bold);
  }
}

// A page of one word in an embedded TrueType font named "Frutiger" (no
// class by name) whose descriptor has `flags` and whose letters are all
// `width` wide.
std::unique_ptr<CapturedDocument> FrutigerPage(int flags, int width) {
  static const std::string program = [] {
    std::ifstream in(fonttest::MakeTestFont("frutiger.ttf", {"--map", "32:91", "--name", "Frutiger"}),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  std::string widths;
  for (int code = 32; code <= 122; ++code) widths += std::to_string(width) + " ";
  const std::vector<std::string> extra = {
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Frutiger /FirstChar 32 /LastChar 122 /Widths [" + widths +
          "] /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>",
      "<< /Type /FontDescriptor /FontName /ABCDEF+Frutiger /Flags " + std::to_string(flags) +
          " /FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 700 /Descent -200 /CapHeight 700 /StemV 80"
          " /FontFile2 7 0 R >>",
      "<< /Length " + std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream",
  };
  return CaptureContent("BT /F1 12 Tf 100 700 Td (serif) Tj ET", {}, "<< /Font << /F1 5 0 R >> >>", extra);
}

TEST(WordFonts, ADescriptorOnlySerifTakesTheWidestSerifFamilyNotWiderThanItself) {
  // Mean letter widths: Nimbus Roman 459, P052 512, C059 521, DejaVu Serif
  // 570 thousandths of the em; a stand-in may be 3 % wider.
  const struct {
    int flags;
    int width;
    const wchar_t* font;
  } cases[] = {
      {2 | 32, 470, L"Nimbus Roman"},
      {2 | 32, 500, L"P052"},
      {2 | 32, 520, L"C059"},
      {2 | 32, 700, L"DejaVu Serif"},
      {2 | 32, 400, L"Nimbus Roman"},  // every family is wider: the narrowest
      {1 | 2 | 32, 600, L"Nimbus Mono PS"},  // fixed pitch comes first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.width));
    auto doc = FrutigerPage(c.flags, c.width);
    ASSERT_TRUE(doc->IsOpen());
    const CTextWord* word = FindWord(*doc->GetLayout(), L"serif");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(Utf8(word->fontName), Utf8(c.font));
  }
}

TEST(WordFonts, SymbolFontBulletsAreWrittenAsTheirCharactersInAFontThatHasThem) {
  // lo-report draws its three bullets as U+F0B7 in OpenSymbol.
  auto doc = CapturedDocument::FromCorpus("lo-report.pdf");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage* layout = doc->Capture(0);
  ASSERT_TRUE(layout);
  int bullets = 0;
  for (const auto& frame : layout->items) {
    for (const auto& line : frame->rawLines) {
      for (const auto& word : line->words) {
        for (wchar_t c : word->text) EXPECT_FALSE(c >= 0xF000 && c <= 0xF0FF) << Utf8(word->text);
        if (word->text != L"\u2022") continue;
        ++bullets;
        EXPECT_EQ(word->fontName, L"DejaVu Sans");
        EXPECT_EQ(word->secondFontName, word->fontName);
        // One character for one, so the character positions still fit.
        EXPECT_EQ(word->charStarts.size(), word->text.size());
      }
    }
  }
  EXPECT_EQ(bullets, 3);
}

TEST(WordFonts, SymbolFontCodesMapOneForOne) {
  const struct {
    const wchar_t* font;
    SymbolFontKind kind;
    const wchar_t* text;
    const wchar_t* mapped;  // null: nothing mapped
  } cases[] = {
      {L"ABCDEF+OpenSymbol", SymbolFontKind::kSymbol, L"\uF0B7", L"\u2022"},
      {L"ABCDEF+OpenSymbol", SymbolFontKind::kSymbol, L"\uF095", L"\u2022"},  // lo-slides' bullets
      {L"SymbolMT", SymbolFontKind::kSymbol, L"\uF02D x", L"\u2212 x"},
      {L"Wingdings-Regular", SymbolFontKind::kWingdings, L"\uF0A7\uF06C\uF0D8\uF0FC\uF076", L"\u25AA\u25CF\u27A2\u2714\u2756"},
      // A code without a mark of its own stays; plain letters stay.
      {L"Wingdings", SymbolFontKind::kWingdings, L"\uF021l", nullptr},
      {L"Symbol", SymbolFontKind::kSymbol, L"a\u2022", nullptr},
      {L"DejaVuSans", SymbolFontKind::kNone, L"\uF0B7", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.font));
    EXPECT_EQ(SymbolFontKindOfName(c.font), c.kind);
    std::wstring text = c.text;
    EXPECT_EQ(MapSymbolFontText(SymbolFontKindOfName(c.font), &text), c.mapped != nullptr);
    EXPECT_EQ(Utf8(text), Utf8(c.mapped ? c.mapped : c.text));
  }
  EXPECT_FALSE(MapSymbolFontText(SymbolFontKind::kSymbol, nullptr));
}

}  // namespace

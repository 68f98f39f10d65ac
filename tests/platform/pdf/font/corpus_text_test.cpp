// Codes shown on corpus pages, read with a small content scan: glyphs and
// advances against mutool's trace, Unicode against pdftotext -raw, and the
// CJK files in both writing modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_cmap.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/font/pdfium_font.h"
#include "tests/platform/pdf/font/corpus_fonts.h"
#include "tests/platform/pdf/font/font_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using fonttest::ShownCode;

// One glyph of mutool's trace.
struct TracedGlyph {
  std::string font;
  std::string glyph;  // an index, a glyph name, or "cidN"
  double advance = 0;  // mutool's own idea of the advance, in ems
  double x = 0;
  int span = 0;        // glyphs of one span share the text matrix
  double scale = 0;    // the span's horizontal text scale (trm a)
};

std::string Attribute(const std::string& line, const std::string& name) {
  std::string key = " " + name + "=\"";
  size_t at = line.find(key);
  if (at == std::string::npos) return {};
  size_t start = at + key.size();
  size_t end = line.find('"', start);
  return line.substr(start, end - start);
}

std::vector<TracedGlyph> MutoolTrace(const std::string& file, int page) {
  auto result = vantrel::testing::RunTool(
      {"mutool", "draw", "-F", "trace", "-o", "-", vantrel::testing::CorpusPath(file), std::to_string(page + 1)});
  EXPECT_EQ(result.exitCode, 0) << file;
  std::vector<TracedGlyph> glyphs;
  std::istringstream lines(result.output);
  std::string line;
  std::string font;
  int span = 0;
  double scale = 0;
  while (std::getline(lines, line)) {
    if (line.find("<span ") != std::string::npos) {
      font = Attribute(line, "font");
      scale = std::stod(Attribute(line, "trm"));
      ++span;
    }
    if (line.find("<g ") == std::string::npos) continue;
    // A glyph whose Unicode has several characters gets one entry per
    // character; the ones after the first carry no glyph.
    if (line.find(" glyph=\"") == std::string::npos) continue;
    glyphs.push_back({font, Attribute(line, "glyph"), std::stod(Attribute(line, "adv")), std::stod(Attribute(line, "x")),
                      span, scale});
  }
  return glyphs;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct TextPage {
  const char* file;
  int page;
  bool embedded;  // the page shows text in embedded programs
};

// Pages whose text spans the font kinds: TrueType subsets (symbolic and
// not), Type 1 and CFF subsets, the standard 14, CID TrueType and CID CFF,
// CJK fonts that are not embedded.
const TextPage kTextPages[] = {
    {"lo-report.pdf", 0, true},        {"lo-slides.pdf", 0, true},      {"rl-truetype.pdf", 0, true},
    {"rl-text-lists.pdf", 0, false},   {"rl-tables.pdf", 0, false},     {"tex-article.pdf", 0, true},
    {"gs-manpage.pdf", 0, true},       {"gs-pdfa2.pdf", 0, true},       {"lo-cjk.pdf", 0, true},
    {"rl-cjk.pdf", 0, false},          {"real/test-word-latinmodern_math.pdf", 0, true},
    {"real/luatex.pdf", 4, true},      {"real/tug2003-slides.pdf", 2, true},
};

class CorpusTextTest : public ::testing::TestWithParam<TextPage> {
 protected:
  fonttest::PlatformScope platform_;
};

TEST_P(CorpusTextTest, GlyphsAndAdvancesAgreeWithMutool) {
  const TextPage& page = GetParam();
  fonttest::OpenedPdf pdf = fonttest::OpenCorpusPdf(page.file);
  ASSERT_EQ(pdf.status, 0);
  fonttest::FontCache cache(pdf.document);
  std::vector<ShownCode> codes = fonttest::ScanPageText(pdf.document, page.page, &cache);
  std::vector<TracedGlyph> traced = MutoolTrace(page.file, page.page);
  ASSERT_FALSE(codes.empty()) << page.file;
  // mutool adds the text of annotation appearances after the page's.
  ASSERT_GE(traced.size(), codes.size()) << page.file;

  int glyphsCompared = 0;
  int glyphMismatches = 0;
  int advanceMismatches = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    CPdfiumFont& font = *codes[i].font;
    uint32_t code = codes[i].code;
    const TracedGlyph& expected = traced[i];
    // mutool names Type 3 fonts by their resource name.
    if (font.IsType3Font()) continue;
    std::string name = font.GetBaseFontName().ToStdString();
    ASSERT_EQ(name.substr(0, expected.font.size()), expected.font) << page.file << " glyph " << i;
    // mutool's advance is sometimes its font's rather than the document's;
    // where they differ, the step to the next glyph of the span decides.
    bool vertical = font.IsVertWriting();
    double width = font.GetCharWidthF(code) / 1000.0;
    // For a font it does not embed mutool gives its substitute's advance,
    // so only the step can disagree there.
    bool agrees = std::fabs(width - expected.advance) <= 0.0015;
    bool hasStep = i + 1 < codes.size() && traced[i + 1].span == expected.span;
    if (!agrees && hasStep) agrees = std::fabs(traced[i + 1].x - expected.x - width * expected.scale) <= 0.02;
    if (!agrees && !hasStep && !font.IsEmbedded()) agrees = true;
    if (!vertical && !agrees) {
      if (++advanceMismatches <= 5) {
        ADD_FAILURE() << page.file << " " << name << " code " << code << " width " << font.GetCharWidthF(code)
                      << " mutool " << expected.advance;
      }
    }
    if (!font.IsEmbedded() || !font.GetFontFile() || font.GetFontFile()->IsSubstitute()) continue;
    uint32_t glyph = font.GlyphFromCharCode(code);
    bool same = false;
    if (IsNumber(expected.glyph)) {
      same = glyph == std::stoul(expected.glyph);
    } else {
      same = font.GetFontFile()->GetGlyphName(glyph) == expected.glyph;
    }
    ++glyphsCompared;
    if (!same && ++glyphMismatches <= 5) {
      ADD_FAILURE() << page.file << " " << name << " code " << code << " glyph " << glyph << " ("
                    << font.GetFontFile()->GetGlyphName(glyph).ToStdString() << ") mutool " << expected.glyph;
    }
  }
  EXPECT_EQ(glyphMismatches, 0) << page.file << ": of " << glyphsCompared;
  if (page.embedded) {
    EXPECT_GT(glyphsCompared, 0) << page.file;
  }
  EXPECT_EQ(advanceMismatches, 0) << page.file;
}

// Characters without white space, ligatures written out as pdftotext
// writes them.
std::u32string Comparable(const std::u32string& text) {
  std::u32string out;
  for (char32_t c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x3000 || c == 0xA0) continue;
    switch (c) {
      case 0xFB00: out += U"ff"; break;
      case 0xFB01: out += U"fi"; break;
      case 0xFB02: out += U"fl"; break;
      case 0xFB03: out += U"ffi"; break;
      case 0xFB04: out += U"ffl"; break;
      default: out += c;
    }
  }
  return out;
}

std::u32string FromUtf8(const std::string& text) {
  CPdfiumWideString wide = CPdfiumWideString::FromUTF8(text);
  return std::u32string(wide.begin(), wide.end());
}

// The share of characters both texts have, counted as multisets.
double Overlap(const std::u32string& ours, const std::u32string& theirs) {
  std::map<char32_t, int> counts;
  for (char32_t c : theirs) ++counts[c];
  size_t common = 0;
  for (char32_t c : ours) {
    if (counts[c] > 0) {
      --counts[c];
      ++common;
    }
  }
  size_t larger = std::max(ours.size(), theirs.size());
  return larger ? static_cast<double>(common) / static_cast<double>(larger) : 1.0;
}

TEST_P(CorpusTextTest, UnicodeAgreesWithPdftotext) {
  const TextPage& page = GetParam();
  fonttest::OpenedPdf pdf = fonttest::OpenCorpusPdf(page.file);
  ASSERT_EQ(pdf.status, 0);
  fonttest::FontCache cache(pdf.document);
  std::u32string ours;
  for (const ShownCode& shown : fonttest::ScanPageText(pdf.document, page.page, &cache)) {
    if (fonttest::RefusedByPoppler(page.file, shown.font->GetFontDict()->GetObjNum())) continue;
    CPdfiumWideString text = shown.font->UnicodeFromCharCode(shown.code);
    ours.append(text.begin(), text.end());
  }
  std::string page1 = std::to_string(page.page + 1);
  auto result = vantrel::testing::RunTool(
      {"pdftotext", "-raw", "-f", page1, "-l", page1, vantrel::testing::CorpusPath(page.file), "-"});
  ASSERT_EQ(result.exitCode, 0);
  std::u32string expected = Comparable(FromUtf8(result.output));
  std::u32string actual = Comparable(ours);
  ASSERT_FALSE(expected.empty()) << page.file;
  double overlap = Overlap(actual, expected);
  EXPECT_GE(overlap, 0.98) << page.file << ": " << actual.size() << " characters against " << expected.size();
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTextTest, ::testing::ValuesIn(kTextPages),
                         [](const ::testing::TestParamInfo<TextPage>& info) {
                           std::string name;
                           for (const char* c = info.param.file; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name + "_p" + std::to_string(info.param.page + 1);
                         });

}  // namespace

namespace {

// The CJK fonts of rl-cjk (predefined Unicode CMaps, not embedded) and of
// lo-cjk (an embedded CID-keyed CFF subset shown as a simple font): known
// codes give their characters; the rl-cjk fonts read with the vertical
// twin of their CMap give the same characters and vertical metrics.
TEST(CjkCorpusFontTest, KnownCodesInBothWritingModes) {
  fonttest::PlatformScope platform;
  struct Known {
    uint32_t objNum;
    const char* vertical;  // the -V CMap
    uint32_t code;
    const char* text;
  };
  const Known known[] = {
      {3, "UniGB-UCS2-V", 0x4E2D, "中"},    {3, "UniGB-UCS2-V", 0x6863, "档"},
      {4, "UniJIS-UCS2-V", 0x65E5, "日"},   {4, "UniJIS-UCS2-V", 0x672C, "本"},
      {5, "UniKS-UCS2-V", 0xD55C, "한"},    {5, "UniKS-UCS2-V", 0xAD6D, "국"},
  };
  fonttest::OpenedPdf pdf = fonttest::OpenCorpusPdf("rl-cjk.pdf");
  ASSERT_EQ(pdf.status, 0);
  fonttest::FontCache cache(pdf.document);
  for (const Known& k : known) {
    auto* dict = static_cast<CPdfiumDictionary*>(pdf.document->GetOrParseIndirectObject(k.objNum));
    ASSERT_NE(dict, nullptr);
    CPdfiumFont* horizontal = cache.Get(dict);
    ASSERT_NE(horizontal, nullptr);
    std::unique_ptr<CPdfiumObject> copy = PdfiumCloneObject(dict);
    auto* twinDict = static_cast<CPdfiumDictionary*>(copy.get());
    twinDict->SetNewFor<CPdfiumName>("Encoding", k.vertical);
    auto* stored = pdf.document->NewIndirect<CPdfiumDictionary>();
    ASSERT_NE(stored, nullptr);
    for (size_t i = 0; i < twinDict->GetCount(); ++i) {
      stored->SetFor(twinDict->GetKeyAt(i).AsView(), PdfiumCloneObject(twinDict->GetValueAt(i)));
    }
    CPdfiumFont* vertical = cache.Get(stored);
    ASSERT_NE(vertical, nullptr);

    EXPECT_FALSE(horizontal->IsVertWriting());
    EXPECT_TRUE(vertical->IsVertWriting()) << k.vertical;
    for (CPdfiumFont* font : {horizontal, vertical}) {
      EXPECT_EQ(font->UnicodeFromCharCode(k.code).ToUTF8(), k.text) << k.vertical;
      EXPECT_EQ(font->CharCodeFromUnicode(font->UnicodeFromCharCode(k.code)[0]), k.code);
      // The substitute shows the character when it has it (Droid Sans
      // Fallback lacks most Hangul syllables, 한 among them).
      uint32_t glyph = font->GlyphFromCharCode(k.code);
      EXPECT_EQ(glyph, font->GetFontFile()->GlyphFromCharMap(PdfiumCharMap::kUnicode, font->UnicodeFromCharCode(k.code)[0]));
      if (k.objNum != 5) {
        EXPECT_NE(glyph, 0u) << k.text;
      }
      EXPECT_EQ(font->GetCharWidthF(k.code), 1000);
    }
    CPdfiumCIDFont* cid = vertical->AsCIDFont();
    uint16_t cidValue = static_cast<uint16_t>(cid->CIDFromCharCode(k.code));
    EXPECT_EQ(cidValue, horizontal->CIDFromCharCode(k.code));
    int vx = 0, vy = 0;
    cid->GetVertOrigin(cidValue, &vx, &vy);
    EXPECT_EQ(cid->GetVertWidth(cidValue), -1000);
    EXPECT_EQ(vx, 500);
    EXPECT_EQ(vy, 880);
  }
  // Punctuation takes its vertical form's CID in the -V CMap.
  auto* japanese = static_cast<CPdfiumDictionary*>(pdf.document->GetOrParseIndirectObject(4));
  CPdfiumCIDFont* h = cache.Get(japanese)->AsCIDFont();
  auto verticalCMap = CPdfiumCMap::GetPredefined("UniJIS-UCS2-V");
  ASSERT_NE(verticalCMap, nullptr);
  EXPECT_NE(verticalCMap->CIDFromCharCode(0x3001), h->CIDFromCharCode(0x3001));

  fonttest::OpenedPdf lo = fonttest::OpenCorpusPdf("lo-cjk.pdf");
  ASSERT_EQ(lo.status, 0);
  fonttest::FontCache loCache(lo.document);
  std::vector<ShownCode> codes = fonttest::ScanPageText(lo.document, 0, &loCache);
  ASSERT_GE(codes.size(), 4u);
  std::string first;
  for (size_t i = 0; i < 4; ++i) first += codes[i].font->UnicodeFromCharCode(codes[i].code).ToUTF8().ToStdString();
  EXPECT_EQ(first, "季度报告");
  EXPECT_EQ(codes[0].font->GetFontFile()->GetGlyphName(codes[0].font->GlyphFromCharCode(codes[0].code)), "cid15387");
  EXPECT_FALSE(codes[0].font->IsVertWriting());
}

}  // namespace

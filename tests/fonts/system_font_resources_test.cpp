// Installed fonts and font programs as font resources of a document: the
// dictionaries, encodings, widths (against fontTools' hmtx) and
// descriptors written, checked as saved files by qpdf, pdffonts, pdftotext
// and pdftoppm.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fonts/system/wide_text.h"
#include "fonts/pdf_font.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system/mac_system_font_info.h"
#include "platform/pdf/font/pdfium_font_mapper.h"
#include "fonts/system_font_resources.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/sysbase/code_page.h"
#include "platform/sysfonts/font_files_for_tests.h"
#include "tests/fonts/font_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using sysfonts_test::PinnedPath;

// The failure is reported with EXPECT because gtest's ASSERT macros return void and can't be used
// in a function that returns a value. A missing name therefore still yields null, reported under
// the name asked for, and the test goes on with it.
CTFontRef Installed(const char* name) {
  CTFontRef font = CreateCTFontFromName(name, 0);
  EXPECT_NE(font, nullptr) << name;
  return font;
}

// Writes two uppercase digits per byte, the form a PDF hex string takes between < and >. Reading
// the bytes as unsigned char matters: a signed 0xE4 would be widened to FFFFFFE4 and cut to "FF"
// by the three-byte buffer, which has room for two digits and the terminator.
std::string Hex(const CPdfiumByteString& bytes) {
  std::string hex;
  char digits[3];
  for (unsigned char c : bytes.AsView()) {
    snprintf(digits, sizeof digits, "%02X", c);
    hex += digits;
  }
  return hex;
}

// The advance of a character in a face as fontTools reads it, in 1/1000 em
// rounded as the resources round it.
int32_t HmtxWidth(const sysfonts_test::FontFacts& facts, uint32_t character) {
  // Adding 0.5 before the cast cuts to the nearest integer, which holds for advances that aren't
  // negative. An advance of 1139 in an em of 2048 gives 556.15, then 556.65, then 556. The factor
  // 1000.0 keeps the division in floating point.
  return static_cast<int32_t>(facts.GlyphOf(character).advance * 1000.0 / facts.Number("upem") + 0.5);
}

// Each test gets its own document, so fonts added by one test can't show up in another. The
// dictionaries are checked in memory first; SaveWithText then turns the document into a file that
// CheckFile and Ink hand to external tools.
class FontResources : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests may use pdf_ without
  // checking it.
  void SetUp() override {
    document_ = fonttest::LoadDocument(fonttest::FontPagePdf({}));
    ASSERT_NE(document_, nullptr);
    pdf_ = document_->GetPdfDocument();
  }
  // Some tests switch the process to a font list with generated files in it. The pinned list is
  // put back here, which also happens after a failed assertion, so that later tests don't see
  // those extra fonts.
  void TearDown() override { sysfonts_test::InstallPinnedFonts(); }

  // Shows `text` with the font on the page, saves the document and
  // answers the file's path.
  std::string SaveWithText(CPdfiumFont* font, const std::wstring& text, const std::string& name) {
    // This wrapper is used for its EncodeText, which turns the text into the codes of the font's
    // own encoding. Those codes, not Unicode values, are what the Tj operator below needs.
    std::shared_ptr<CPdfFont> object = CPdfFont::Create(document_->GetWeakHandle(), font, true);
    CPdfiumDictionary* page = pdf_->GetPageDictionary(0);
    // The key FX must match the /FX in the content stream, or the Tf operator would name no font.
    // The page has to have a Resources dictionary with a Font dictionary already, since neither is
    // created here.
    page->GetDictFor("Resources")->GetDictFor("Font")->SetFor("FX", font->GetFontDict(), pdf_);
    // A hex string needs no escaping, whatever bytes the encoding produces, including parentheses,
    // backslashes and two-byte codes. In WinAnsi, "Hello" becomes <48656C6C6F>.
    const std::string content =
        "BT /FX 36 Tf 72 650 Td <" + Hex(object->EncodeText(CPdfiumWideString(text))) + "> Tj ET";
    page->GetStreamFor("Contents")->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
    CPdfiumMemoryFileWrite writer;
    // Save answers zero on failure. The check doesn't stop the function, which must return a path,
    // so a failed save also shows up in the tools run on the file.
    EXPECT_NE(document_->Save(&writer, nullptr, nullptr, false, false, false, nullptr), 0);
    std::vector<uint8_t> bytes = writer.TakeBytes();
    const std::string path = vantrel::testing::ScratchDir() + "/" + name;
    vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
    return path;
  }

  // Checks the saved file with the Debian tools: qpdf finds nothing wrong,
  // pdffonts lists the font's type and encoding, and the text extracts.
  void CheckFile(const std::string& path, const std::string& type, const std::string& encoding,
                 const std::wstring& text) {
    // Adds the file's path to each failure reported below, since several tests share these checks.
    SCOPED_TRACE(path);
    // The tools run uncached because each test run writes its file again under the same name, and
    // a remembered answer could belong to earlier contents.
    vantrel::testing::ToolResult check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
    // qpdf exits with 0 only when it has neither errors nor warnings, so a file it can read but
    // has to warn about fails as well.
    EXPECT_EQ(check.exitCode, 0) << check.output;
    vantrel::testing::ToolResult fonts = vantrel::testing::RunToolUncached({"pdffonts", path});
    EXPECT_NE(fonts.output.find(type), std::string::npos) << fonts.output;
    EXPECT_NE(fonts.output.find(encoding), std::string::npos) << fonts.output;
    // The "-" sends the text to standard output. Extraction has to map the codes back to Unicode,
    // so it tests the encoding and not just the drawing. A substring is searched for because
    // pdftotext adds line and page breaks.
    vantrel::testing::ToolResult extracted = vantrel::testing::RunToolUncached({"pdftotext", path, "-"});
    EXPECT_NE(extracted.output.find(Utf8FromWide(text)), std::string::npos) << extracted.output;
  }

  // The share of dark pixels of pdftoppm's rendering of the page.
  double Ink(const std::string& path) {
    // Without an output name pdftoppm writes the image to standard output, and -gray makes it one
    // byte per pixel. At 36 dpi a point is half a pixel, so the 36 point text is about 18 pixels
    // high.
    vantrel::testing::ToolResult ppm =
        vantrel::testing::RunToolUncached({"pdftoppm", "-r", "36", "-gray", "-singlefile", path});
    const std::string& data = ppm.output;
    // P5 header: "P5\n<w> <h>\n255\n".
    size_t at = 0;
    // Newlines are counted in the header alone, because a pixel may also have the value 10. The
    // increment after the third newline leaves the index on the first pixel.
    for (int lines = 0; lines < 3 && at < data.size(); ++at) {
      if (data[at] == '\n') ++lines;
    }
    size_t dark = 0;
    // The cast keeps light pixels from counting as dark: where char is signed, a value of 200
    // would read as -56 and pass the test for less than 128.
    for (size_t i = at; i < data.size(); ++i) dark += static_cast<unsigned char>(data[i]) < 128;
    // Output with no pixels answers 0.0 instead of dividing by zero, and so fails the callers'
    // lower bound.
    return data.size() > at ? static_cast<double>(dark) / static_cast<double>(data.size() - at) : 0.0;
  }

  // Owns the document. The plain pointer below is taken from it in SetUp and is never deleted
  // here, so it's valid only as long as this one is.
  std::unique_ptr<CEngineDocument> document_;
  CPdfiumDocument* pdf_ = nullptr;
};

TEST_F(FontResources, LatinFontIsATrueTypeFontWithWinAnsiWidths) {
  CPdfiumFont* font = AddSystemFontToDocument(pdf_, Installed("LiberationSans"), false);
  ASSERT_NE(font, nullptr);
  CPdfiumDictionary* dict = font->GetFontDict();
  EXPECT_EQ(dict->GetNameFor("Subtype"), "TrueType");
  EXPECT_EQ(dict->GetNameFor("BaseFont"), "LiberationSans");
  EXPECT_EQ(dict->GetNameFor("Encoding"), "WinAnsiEncoding");
  EXPECT_EQ(dict->GetIntegerFor("FirstChar"), 32);
  EXPECT_EQ(dict->GetIntegerFor("LastChar"), 255);
  CPdfiumDictionary* descriptor = dict->GetDictFor("FontDescriptor");
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(descriptor->GetNameFor("FontName"), "LiberationSans");
  // 32 is the Nonsymbolic flag of a PDF font descriptor: the font uses the standard Latin
  // character set.
  EXPECT_TRUE(descriptor->GetIntegerFor("Flags") & 32);
  EXPECT_LT(descriptor->GetIntegerFor("Descent"), 0);

  // Codes 128 to 255 are as wide as the characters WinAnsi gives them:
  // code page 1252's, and the bullet where it has none.
  std::vector<uint32_t> characters;
  for (uint32_t code = 32; code <= 255; ++code) {
    std::wstring text;
    const char byte = static_cast<char>(code);
    // The bullet is the starting value for the upper half and is replaced only if code page 1252
    // has a character. Code 0x80 becomes U+20AC, while 0x81 stays U+2022. Code 127 is below the
    // split and stands for itself.
    uint32_t c = code < 128 ? code : 0x2022;
    const bool unused = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    // The five unused codes are excluded before converting, so the expected bullet doesn't depend
    // on what the conversion answers for them.
    if (code >= 128 && !unused && sysbase::CodePageToUtf32(1252, &byte, 1, &text) && text.size() == 1) c = text[0];
    characters.push_back(c);
  }
  sysfonts_test::FontFacts facts = sysfonts_test::FontFacts::Read(PinnedPath("LiberationSans-Regular.ttf"), 0, characters);
  CPdfiumArray* widths = dict->GetArrayFor("Widths");
  // One width for each code from FirstChar to LastChar: 255 - 32 + 1 = 224. Stopping here on a
  // mismatch keeps the loop within the array.
  ASSERT_EQ(widths->GetCount(), 224u);
  for (size_t i = 0; i < characters.size(); ++i) {
    EXPECT_EQ(widths->GetIntegerAt(i), HmtxWidth(facts, characters[i])) << "code " << i + 32;
  }
  // StemV: the narrowest of the boxes of i, I, ! and 1.
  sysfonts_test::FontFacts stems = sysfonts_test::FontFacts::Read(PinnedPath("LiberationSans-Regular.ttf"), 0, {'i', 'I', '!', '1'});
  int32_t stem = 100000;
  for (uint32_t c : {'i', 'I', '!', '1'}) {
    const auto& glyph = stems.GlyphOf(c);
    // Unlike the advances, the stem is cut and not rounded: a box 190 units wide in an em of 2048
    // is 92.77 and counts as 92.
    stem = std::min(stem, static_cast<int32_t>((glyph.xMax - glyph.xMin) * 1000.0 / stems.Number("upem")));
  }
  EXPECT_EQ(descriptor->GetIntegerFor("StemV"), stem);

  // The dash and the euro sign lie outside Latin-1. In WinAnsi they have the codes 0x97 and 0x80,
  // so they come back from the file only if the range 0x80 to 0x9F is handled.
  const std::string path = SaveWithText(font, L"Hello \u00c4pfel \u2014 \u20ac", "latin-resource.pdf");
  CheckFile(path, "TrueType", "WinAnsi", L"Hello \u00c4pfel \u2014 \u20ac");
  // A blank page would give 0. The bound is low because one line of text covers little of the
  // page.
  EXPECT_GT(Ink(path), 0.001);
}

TEST_F(FontResources, StyledFontsNameTheirStyle) {
  CPdfiumFont* font = AddSystemFontToDocument(pdf_, Installed("LiberationSerif-BoldItalic"), false);
  ASSERT_NE(font, nullptr);
  // The style follows the PostScript name after a comma, even where the name already contains it.
  EXPECT_EQ(font->GetFontDict()->GetNameFor("BaseFont"), "LiberationSerif-BoldItalic,BoldItalic");
  // 64 is the Italic flag of the font descriptor.
  EXPECT_TRUE(font->GetFontDict()->GetDictFor("FontDescriptor")->GetIntegerFor("Flags") & 64);
  // A stand-in keeps the installed face's name.
  CPdfiumFont* arial = AddSystemFontToDocument(pdf_, Installed("Arial-BoldMT"), false);
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->GetFontDict()->GetNameFor("BaseFont"), "LiberationSans-Bold,Bold");
}

TEST_F(FontResources, CjkFontIsAType0FontOfItsCollection) {
  CPdfiumFont* font = AddSystemFontToDocument(pdf_, Installed("UMingTW"), false);
  ASSERT_NE(font, nullptr);
  CPdfiumDictionary* dict = font->GetFontDict();
  EXPECT_EQ(dict->GetNameFor("Subtype"), "Type0");
  EXPECT_EQ(dict->GetNameFor("Encoding"), "ETenms-B5-H");
  // A Type0 font has a single descendant. It carries the collection, the widths and the
  // descriptor, while the Type0 dictionary carries the encoding.
  CPdfiumDictionary* cid = dict->GetArrayFor("DescendantFonts")->GetDictAt(0);
  ASSERT_NE(cid, nullptr);
  EXPECT_EQ(cid->GetNameFor("Subtype"), "CIDFontType2");
  CPdfiumDictionary* info = cid->GetDictFor("CIDSystemInfo");
  EXPECT_EQ(info->GetStringFor("Ordering"), "CNS1");
  EXPECT_EQ(info->GetIntegerFor("Supplement"), 4);
  ASSERT_NE(cid->GetDictFor("FontDescriptor"), nullptr);
  EXPECT_TRUE(cid->GetDictFor("FontDescriptor")->GetIntegerFor("Flags") & 32);

  // W: CID 1 and the widths of codes 32 to 126, or CID 1, CID 95, one width.
  std::vector<uint32_t> ascii;
  for (uint32_t c = 32; c <= 126; ++c) ascii.push_back(c);
  sysfonts_test::FontFacts facts = sysfonts_test::FontFacts::Read(PinnedPath("uming.ttc"), 2, ascii);
  // A PDF W array may give widths as a first CID and a nested array, or as first CID, last CID and
  // one shared width. Both are accepted, as the form depends on whether the face's widths are
  // equal.
  CPdfiumArray* w = cid->GetArrayFor("W");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetIntegerAt(0), 1);
  if (CPdfiumArray* run = w->GetArrayAt(1)) {
    ASSERT_EQ(run->GetCount(), 95u);
    // CID 1 is the space, so index and code differ by 32: "a", code 97, is at index 65 and has CID
    // 66.
    for (uint32_t c = 32; c <= 126; ++c) EXPECT_EQ(run->GetIntegerAt(c - 32), HmtxWidth(facts, c)) << c;
  } else {
    EXPECT_EQ(w->GetIntegerAt(1), 95);
    // One width stands for all 95 characters here, so comparing a single letter is enough.
    EXPECT_EQ(w->GetIntegerAt(2), HmtxWidth(facts, 'a'));
  }

  // Mixes two-byte and one-byte codes in one string: in Big5 the ideographs are A4A4 and A4E5, the
  // letters 61, 62 and 63.
  const std::string path = SaveWithText(font, L"\u4e2d\u6587abc", "cjk-resource.pdf");
  CheckFile(path, "CID TrueType", "ETenms-B5-H", L"\u4e2d\u6587abc");
  EXPECT_GT(Ink(path), 0.001);

  CPdfiumFont* vertical = AddSystemFontToDocument(pdf_, Installed("UMingTW"), true);
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->GetFontDict()->GetNameFor("Encoding"), "ETenms-B5-V");
  EXPECT_NE(vertical->GetFontDict(), dict);  // every call makes a new resource

  // By charset: the collection of the charset; a CJK font for any other
  // charset gets no resource.
  CPdfiumFont* simplified = AddSystemFontForCharsetToDocument(pdf_, Installed("UMingTW"), false, 134);
  ASSERT_NE(simplified, nullptr);
  EXPECT_EQ(simplified->GetFontDict()->GetNameFor("Encoding"), "GBK-EUC-H");
  EXPECT_EQ(AddSystemFontForCharsetToDocument(pdf_, Installed("UMingTW"), false, 1), nullptr);
  EXPECT_EQ(AddSystemFontForCharsetToDocument(pdf_, Installed("UMingTW"), false, 204), nullptr);
}

TEST_F(FontResources, JapaneseRunsStartAtTheirCids) {
  CPdfiumFont* font = AddSystemFontForCharsetToDocument(pdf_, Installed("DroidSansFallback"), false, 128);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFontDict()->GetNameFor("Encoding"), "90ms-RKSJ-H");
  CPdfiumDictionary* cid = font->GetFontDict()->GetArrayFor("DescendantFonts")->GetDictAt(0);
  EXPECT_EQ(cid->GetDictFor("CIDSystemInfo")->GetStringFor("Ordering"), "Japan1");
  EXPECT_EQ(cid->GetDictFor("CIDSystemInfo")->GetIntegerFor("Supplement"), 5);
  CPdfiumArray* w = cid->GetArrayFor("W");
  ASSERT_NE(w, nullptr);
  // 231 [codes 32 to 125], 326 (code 160), 327 (codes 161 to 223), 631 (code 126).
  std::vector<int32_t> starts;
  std::vector<uint32_t> characters;
  for (uint32_t c = 32; c <= 126; ++c) characters.push_back(c);
  // In this encoding a single byte from 161 to 223 stands for the character 0xFEC0 above it, so
  // byte 0xB1 is U+FF71.
  for (uint32_t c = 0xFF61; c <= 0xFF9F; ++c) characters.push_back(c);
  sysfonts_test::FontFacts facts =
      sysfonts_test::FontFacts::Read(PinnedPath("DroidSansFallbackFull.ttf"), 0, characters);
  size_t at = 0;
  std::vector<std::vector<int32_t>> runs;
  // Reads W entry by entry: a start CID, then either a nested array or a last CID and a width. The
  // second form is spread out to one width per CID, so 327, 389, 500 becomes 63 times 500. After
  // that both forms can be compared alike.
  while (at < w->GetCount()) {
    starts.push_back(w->GetIntegerAt(at++));
    std::vector<int32_t> widths;
    if (CPdfiumArray* nested = w->GetArrayAt(at)) {
      for (size_t i = 0; i < nested->GetCount(); ++i) widths.push_back(nested->GetIntegerAt(i));
      ++at;
    } else {
      const int32_t last = w->GetIntegerAt(at++);
      const int32_t width = w->GetIntegerAt(at++);
      widths.assign(static_cast<size_t>(last - starts.back() + 1), width);
    }
    runs.push_back(widths);
  }
  // Codes 32 to 125 take CIDs 231 to 324 without a gap. The tilde, code 126, has CID 631 and so
  // needs a run of its own, which comes last because the starts ascend.
  EXPECT_EQ(starts, (std::vector<int32_t>{231, 326, 327, 631}));
  // The sizes are asserted since the loops below index into the runs: 125 - 32 + 1 = 94 and 223 -
  // 161 + 1 = 63.
  ASSERT_EQ(runs.size(), 4u);
  ASSERT_EQ(runs[0].size(), 94u);
  ASSERT_EQ(runs[2].size(), 63u);
  for (uint32_t c = 32; c <= 125; ++c) EXPECT_EQ(runs[0][c - 32], HmtxWidth(facts, c)) << c;
  // The single bytes 161 to 223 are the half-width katakana.
  for (uint32_t c = 0xFF61; c <= 0xFF9F; ++c) EXPECT_EQ(runs[2][c - 0xFF61], HmtxWidth(facts, c)) << c;
  EXPECT_EQ(runs[3][0], HmtxWidth(facts, '~'));
}

TEST_F(FontResources, PostScriptOutlinesMakeAnIdentityCidFontType0) {
  CPdfiumFont* font = AddSystemFontToDocument(pdf_, Installed("NimbusSans-Regular"), false);
  ASSERT_NE(font, nullptr);
  CPdfiumDictionary* dict = font->GetFontDict();
  const std::string base = dict->GetNameFor("BaseFont").ToStdString();
  // The 7 extra characters are a subset tag of six capital letters and the plus sign after it.
  ASSERT_EQ(base.size(), 7 + std::string("NimbusSans-Regular").size());
  EXPECT_TRUE(std::all_of(base.begin(), base.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }));
  EXPECT_EQ(base.substr(6), "+NimbusSans-Regular");
  EXPECT_EQ(dict->GetNameFor("Encoding"), "Identity-H");
  CPdfiumDictionary* cid = dict->GetArrayFor("DescendantFonts")->GetDictAt(0);
  EXPECT_EQ(cid->GetNameFor("Subtype"), "CIDFontType0");
  EXPECT_FALSE(cid->KeyExist("W"));
  EXPECT_EQ(cid->GetDictFor("CIDSystemInfo")->GetStringFor("Ordering"), "Identity");
  // 6 is Serif (2) plus Symbolic (4), so unlike the fonts above this one isn't marked Nonsymbolic.
  EXPECT_EQ(cid->GetDictFor("FontDescriptor")->GetIntegerFor("Flags"), 6);
  ASSERT_NE(font->GetAttachedSystemFont(), nullptr);
  // The attached font is the installed one, so its name has no tag.
  EXPECT_EQ(font->GetAttachedSystemFont()->PostScriptName(), "NimbusSans-Regular");

  // The tags come from the kernel's random source: fonts made at once differ.
  std::set<std::string> tags;
  for (int i = 0; i < 8; ++i) {
    // Calls the CIDFontType0 path directly, with vertical set, where the first font reached it
    // through the general function. Each call makes another resource and draws another tag.
    CPdfiumFont* again = AddCIDFontType0ToDocument(pdf_, Installed("NimbusSans-Regular"), true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetFontDict()->GetNameFor("Encoding"), "Identity-V");
    tags.insert(again->GetFontDict()->GetNameFor("BaseFont").ToStdString().substr(0, 6));
  }
  // Asks only that the eight tags aren't all the same. Two random tags may coincide, so demanding
  // eight different ones could fail by chance.
  EXPECT_GT(tags.size(), 1u);

  // The text is empty, so the content shows <> and there is nothing to extract or measure. The
  // tools are therefore run here for the file's structure and the font's type and encoding alone.
  const std::string path = SaveWithText(font, L"", "cff-resource.pdf");
  vantrel::testing::ToolResult check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  vantrel::testing::ToolResult fonts = vantrel::testing::RunToolUncached({"pdffonts", path});
  EXPECT_NE(fonts.output.find("CID Type 0"), std::string::npos) << fonts.output;
  EXPECT_NE(fonts.output.find("Identity-H"), std::string::npos) << fonts.output;
}

TEST_F(FontResources, LanguagesChooseTheEncoding) {
  const std::string russian =
      fonttest::MakeTestFont("russian.ttf", {"--map", "20:1", "--map", "410:64", "--map", "401:1", "--map", "451:1",
                                             "--name", "Russian Test"});
  const std::string arrows = fonttest::MakeTestFont("arrows.ttf", {"--map", "20:1", "--map", "2190:4", "--name",
                                                                   "Arrows Test"});
  // The generated files are added to a copy of the pinned list, so the pinned fonts stay in the
  // list given to UseFontFiles.
  std::vector<std::string> files = sysfonts_test::PinnedPaths();
  files.push_back(russian);
  files.push_back(arrows);
  ASSERT_TRUE(sysfonts::UseFontFiles(files));

  CPdfiumFont* font = AddSystemFontToDocument(pdf_, Installed("RussianTest"), false);
  ASSERT_NE(font, nullptr);
  CPdfiumDictionary* encoding = font->GetFontDict()->GetDictFor("Encoding");
  ASSERT_NE(encoding, nullptr);
  EXPECT_EQ(encoding->GetNameFor("BaseEncoding"), "WinAnsiEncoding");
  CPdfiumArray* differences = encoding->GetArrayFor("Differences");
  // Differences holds the start code 128 and then 128 names, so the name of a code is at 1 + code
  // - 128: for 0xC0 that is index 65.
  ASSERT_EQ(differences->GetCount(), 129u);
  EXPECT_EQ(differences->GetIntegerAt(0), 128);
  EXPECT_EQ(differences->GetNameAt(1 + 0x98 - 128), ".notdef");  // undefined in code page 1251
  EXPECT_EQ(differences->GetNameAt(1 + 0xC0 - 128), "Acyrillic");  // U+0410
  // Widths start at code 32, not 128, so the same code 0xC0 is at index 160 here.
  EXPECT_EQ(font->GetFontDict()->GetArrayFor("Widths")->GetIntegerAt(0xC0 - 32), 500);

  // No languages: no encoding, and no resource for a charset.
  CPdfiumFont* none = AddSystemFontToDocument(pdf_, Installed("ArrowsTest"), false);
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->GetFontDict()->KeyExist("Encoding"));
  EXPECT_EQ(AddSystemFontForCharsetToDocument(pdf_, Installed("ArrowsTest"), false, 0), nullptr);

  // With either side empty there is no match. An unknown language such as "xx" matches charset 0,
  // case doesn't matter, and one matching pair is enough: "ZH-HANT" meets 136 although "ru"
  // doesn't.
  EXPECT_FALSE(FontLanguagesMatchCharsets({"en"}, {}));
  EXPECT_FALSE(FontLanguagesMatchCharsets({}, {0}));
  EXPECT_TRUE(FontLanguagesMatchCharsets({"xx"}, {0}));
  EXPECT_TRUE(FontLanguagesMatchCharsets({"ZH-HANT", "ru"}, {136}));
  EXPECT_FALSE(FontLanguagesMatchCharsets({"zh-Hans"}, {136, 128}));
}

TEST_F(FontResources, NamesStopAtTheFirstCharacterOutsideAscii) {
  const std::string accented = fonttest::MakeTestFont("accented.ttf", {"--map", "20:95", "--name", "T\u00ebst F\u00f6nt"});
  std::vector<std::string> files = sysfonts_test::PinnedPaths();
  files.push_back(accented);
  ASSERT_TRUE(sysfonts::UseFontFiles(files));
  CTFontRef font = Installed("T\u00ebst F\u00f6nt");
  ASSERT_NE(font, nullptr);
  // These two checks make sure the test has its subject: the PostScript name must still have a
  // byte other than a plain "e" after the "T". If accents were turned into ASCII letters, nothing
  // would be cut below.
  ASSERT_EQ(font->PostScriptName().substr(0, 1), "T");
  ASSERT_NE(static_cast<unsigned char>(font->PostScriptName()[1]), 'e');
  CPdfiumFont* resource = AddSystemFontToDocument(pdf_, font, false);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->GetFontDict()->GetNameFor("BaseFont"), "T");
  // The system-font source lists the name cut the same way.
  CPdfiumFontMapper mapper(nullptr);
  CMacSystemFontInfo source;
  ASSERT_TRUE(source.EnumFontList(&mapper));
  const std::vector<CPdfiumByteString>& names = mapper.GetInstalledFonts();
  EXPECT_NE(std::find(names.begin(), names.end(), CPdfiumByteString("T")), names.end());
  // Its face name keeps the name unchanged when it is not ASCII.
  void* handle = source.GetFont(font->PostScriptName().c_str());
  ASSERT_NE(handle, nullptr);
  // The preset value shows whether the call wrote anything: GetFaceName answers true and yet
  // leaves the string alone.
  CPdfiumByteString name("before");
  EXPECT_TRUE(source.GetFaceName(handle, &name));
  EXPECT_EQ(name, "before");
  source.DeleteFont(handle);
}

TEST_F(FontResources, ProgramsForCyrillicAndKorean) {
  std::unique_ptr<CPdfiumFontFile> program =
      CPdfiumFontFile::LoadFromPath(PinnedPath("LiberationSans-Regular.ttf").c_str());
  ASSERT_NE(program, nullptr);
  CPdfiumFont* cyrillic = AddPlatformFontToDocument(pdf_, program.get(), 204, false);
  ASSERT_NE(cyrillic, nullptr);
  CPdfiumDictionary* dict = cyrillic->GetFontDict();
  EXPECT_EQ(dict->GetNameFor("BaseFont"), "LiberationSans");
  CPdfiumArray* differences = dict->GetDictFor("Encoding")->GetArrayFor("Differences");
  EXPECT_EQ(differences->GetNameAt(1 + 0x98 - 128), ".notdef");
  // The upper half is as wide as code page 1251's characters.
  sysfonts_test::FontFacts facts =
      sysfonts_test::FontFacts::Read(PinnedPath("LiberationSans-Regular.ttf"), 0, {0x416, 0x436, 0x2116});
  CPdfiumArray* widths = dict->GetArrayFor("Widths");
  EXPECT_EQ(widths->GetIntegerAt(0xC6 - 32), HmtxWidth(facts, 0x416));
  EXPECT_EQ(widths->GetIntegerAt(0xE6 - 32), HmtxWidth(facts, 0x436));
  EXPECT_EQ(widths->GetIntegerAt(0xB9 - 32), HmtxWidth(facts, 0x2116));
  const std::string path = SaveWithText(cyrillic, L"\u0416\u0443\u043a", "cyrillic-resource.pdf");
  // pdffonts prints "Custom" for a simple font whose encoding has a Differences array.
  CheckFile(path, "TrueType", "Custom", L"\u0416\u0443\u043a");
  EXPECT_GT(Ink(path), 0.001);

  // The same program as before now becomes a Type0 font: the charset passed in picks the kind of
  // resource.
  CPdfiumFont* korean = AddPlatformFontToDocument(pdf_, program.get(), 129, false);
  ASSERT_NE(korean, nullptr);
  EXPECT_EQ(korean->GetFontDict()->GetNameFor("Encoding"), "KSCms-UHC-H");
  CPdfiumDictionary* cid = korean->GetFontDict()->GetArrayFor("DescendantFonts")->GetDictAt(0);
  EXPECT_EQ(cid->GetDictFor("CIDSystemInfo")->GetStringFor("Ordering"), "Korea1");
  EXPECT_EQ(cid->GetDictFor("CIDSystemInfo")->GetIntegerFor("Supplement"), 2);
  EXPECT_EQ(cid->GetArrayFor("W")->GetIntegerAt(0), 1);

  // A charset without encoding describes codes 32 to 127 only.
  CPdfiumFont* other = AddPlatformFontToDocument(pdf_, program.get(), 77, false);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetFontDict()->GetIntegerFor("LastChar"), 127);
  // Codes 32 to 127 make 127 - 32 + 1 = 96 widths.
  EXPECT_EQ(other->GetFontDict()->GetArrayFor("Widths")->GetCount(), 96u);
  EXPECT_EQ(AddPlatformFontToDocument(pdf_, nullptr, 0, false), nullptr);
}

TEST_F(FontResources, ASubstituteRecordsItsWeight) {
  std::unique_ptr<CPdfiumFontFile> program =
      CPdfiumFontFile::LoadFromPath(PinnedPath("LiberationSans-Regular.ttf").c_str());
  CPdfiumSubstFont subst;
  subst.family = "Liberation Sans";
  subst.weight = 700;
  // The shared program carries the substitution record, and the weight of 700 expected below comes
  // from that record, as the file itself is the Regular face.
  std::unique_ptr<CPdfiumFontFile> substitute = program->Share(&subst);
  ASSERT_NE(substitute, nullptr);
  CPdfiumFont* font = AddPlatformFontToDocument(pdf_, substitute.get(), 0, false);
  ASSERT_NE(font, nullptr);
  CPdfiumDictionary* descriptor = font->GetFontDict()->GetDictFor("FontDescriptor");
  EXPECT_EQ(descriptor->GetIntegerFor("StemV"), 140);
  EXPECT_EQ(descriptor->GetIntegerFor("FontWeight"), 700);
  EXPECT_EQ(font->GetFontDict()->GetNameFor("Encoding"), "WinAnsiEncoding");
  // The program isn't embedded, so the descriptor describes the font without containing it.
  EXPECT_FALSE(font->GetFontDict()->GetDictFor("FontDescriptor")->KeyExist("FontFile2"));
}

}  // namespace

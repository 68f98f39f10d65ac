// The public font list (through the object factory, as a host gets it):
// the fonts of corpus files as pdffonts lists them, standard fonts added,
// removal and refresh; and the factory's forms, colour spaces and tiling
// patterns.

#include "hostapi/document/pdf_font_resource_list.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_image.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/page/pdfium_form.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;

// Fixture for tests that reach the font list as a host does: load a document, ask it for its
// object factory, and take the list from CreateFont. WireLibrary runs once for the suite, before
// any test loads a document.
class FontResourceListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WireLibrary(); }

  static PdfRef<IPdfDocument> LoadBytes(const std::string& bytes) { return LoadDocumentBytes(bytes); }

  // The bodies become objects 1 to 3: catalog, page tree and page. The page has no Resources, so a
  // list over this document starts with no fonts and later counts show just what a test added.
  static PdfRef<IPdfDocument> OnePage() {
    return LoadBytes(
        model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"})
            .bytes);
  }

  // The factory hands out a general pointer that is cast without a check, so this relies on
  // CreateFont returning an IPdfFont.
  static PdfRef<IPdfFont> FontsOf(IPdfDocument* document) {
    PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
    return PdfRef<IPdfFont>(static_cast<IPdfFont*>(factory->CreateFont()));
  }

  // Copies by pointer and length rather than up to a terminating zero. A null string becomes
  // "<null>", which keeps it apart from an empty one in a failed comparison.
  static std::string Bytes(IPdfByteString* text) {
    PdfRef<IPdfByteString> held(text);
    return held ? std::string(held->GetString(), held->GetLength()) : "<null>";
  }
};

// pdffonts' name and emb columns, one "name yes|no" entry per font.
std::multiset<std::string> PdffontsNamesAndEmbedding(const std::string& path) {
  // A multiset ignores the order of the fonts but still counts duplicates: two fonts with the same
  // name and flag must turn up twice on both sides.
  std::multiset<std::string> fonts;
  std::istringstream lines(vantrel::testing::RunToolUncached({"pdffonts", path}).output);
  std::string line;
  // Passes over the column titles and the dashes under them. The loop body is empty because
  // getline in the condition does the reading, and short output ends it early.
  for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
  }
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    // The type column may hold a blank, as in "Type 1C", so emb is counted from the end of the
    // line: emb, sub, uni and the two numbers of the object ID are the last five words. For "Foo
    // Type 1C WinAnsi yes yes no 8 0" there are nine words and index 9 - 5 = 4 is emb. Six words
    // are the least that leave the name separate from emb.
    if (tokens.size() < 6) continue;
    fonts.insert(tokens.front() + " " + tokens[tokens.size() - 5]);
  }
  return fonts;
}

TEST_F(FontResourceListTest, CorpusFontsMatchPdffonts) {
  if (!vantrel::testing::ToolAvailable("pdffonts")) GTEST_SKIP() << "pdffonts not installed";
  for (const char* name : {"lo-report.pdf", "tex-article.pdf", "tex-article-type3.pdf", "lo-cjk.pdf", "gs-manpage.pdf"}) {
    // Puts the file name into every failure below. An ASSERT that fails ends the whole test, so
    // the files after it are then not compared.
    SCOPED_TRACE(name);
    const std::string path = vantrel::testing::CorpusPath(name);
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
    PdfRef<IPdfDocument> document = LoadBytes(std::string(bytes.begin(), bytes.end()));
    PdfRef<IPdfFont> fonts = FontsOf(document.Get());
    ASSERT_TRUE(fonts);
    std::multiset<std::string> ours;
    // The count has to come before GetFont, because the first count is what fills the list.
    const uint32_t count = fonts->GetCount();
    for (uint32_t i = 0; i < count; ++i) {
      PdfRef<IPdfFontObject> font(fonts->GetFont(static_cast<int32_t>(i)));
      ASSERT_TRUE(font) << i;
      // pdffonts writes a font without a name as "[none]".
      const std::string base = Bytes(font->GetBaseFont());
      // Builds the same "name yes|no" form as the pdffonts helper, so the two sets compare
      // directly. A null name stays "<null>" and so fails the comparison instead of passing as
      // "[none]".
      ours.insert((base.empty() ? "[none]" : base) + (font->IsEmbedded() ? " yes" : " no"));
    }
    EXPECT_EQ(ours, PdffontsNamesAndEmbedding(path));
  }
}

TEST_F(FontResourceListTest, ListHandsOutFontsThatOutliveRefreshAndRemoval) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("lo-report.pdf"));
  PdfRef<IPdfDocument> document = LoadBytes(std::string(bytes.begin(), bytes.end()));
  PdfRef<IPdfFont> fonts = FontsOf(document.Get());
  // Nothing is listed before the first count.
  EXPECT_EQ(fonts->GetFont(0), nullptr);
  const uint32_t count = fonts->GetCount();
  // Guarantees that index 0 exists and that the list is not empty once that font has been removed.
  ASSERT_GT(count, 1u);
  PdfRef<IPdfFontObject> first(fonts->GetFont(0));
  const std::string name = Bytes(first->GetBaseFont());
  // Removal closes the gap. With three fonts, indexes 0 and 1 stay valid afterwards, so both the
  // old count, 3, and -1 must be refused without changing the list.
  EXPECT_TRUE(fonts->RemoveFont(0));
  EXPECT_EQ(fonts->GetCount(), count - 1);
  EXPECT_FALSE(fonts->RemoveFont(static_cast<int32_t>(count)));
  EXPECT_FALSE(fonts->RemoveFont(-1));
  EXPECT_EQ(fonts->GetFont(static_cast<int32_t>(count)), nullptr);
  // Refresh collects from the document again and the removed font comes back, which shows that
  // RemoveFont changes the list and not the document.
  EXPECT_TRUE(fonts->Refresh());
  EXPECT_EQ(fonts->GetCount(), count);
  // The object taken before keeps working past the list's changes.
  EXPECT_EQ(Bytes(first->GetBaseFont()), name);
}

TEST_F(FontResourceListTest, StandardFontsByValueAndEncoding) {
  PdfRef<IPdfDocument> document = OnePage();
  PdfRef<IPdfFont> fonts = FontsOf(document.Get());
  // Collects from the document first, so the counts of 1 and 2 below come from the added fonts
  // alone.
  EXPECT_EQ(fonts->GetCount(), 0u);
  PdfRef<IPdfFontObject> italic(fonts->AddStandardFont(kPdfTimesItalic, kPdfFontEncodingWinAnsi));
  ASSERT_TRUE(italic);
  EXPECT_EQ(Bytes(italic->GetBaseFont()), "Times-Italic");
  EXPECT_EQ(Bytes(italic->GetEncodingName()), "WinAnsiEncoding");
  EXPECT_FALSE(italic->IsEmbedded());
  EXPECT_EQ(fonts->GetCount(), 1u);
  PdfRef<IPdfFontObject> bold(fonts->AddStandardFont(kPdfCourierBoldOblique, kPdfFontEncodingStandard));
  ASSERT_TRUE(bold);
  EXPECT_EQ(Bytes(bold->GetBaseFont()), "Courier-BoldOblique");
  // Font values end at 13 and encoding values at 2, so 14 and 3 are the first ones past each
  // range. A refused call adds nothing, which the count of 2 confirms.
  EXPECT_EQ(fonts->AddStandardFont(14, 0), nullptr);
  EXPECT_EQ(fonts->AddStandardFont(0, 3), nullptr);
  EXPECT_EQ(fonts->GetCount(), 2u);
  // Clears the error so that the code read below must have been set by AddFontFile.
  SetPdfLastError(0);
  // A font object is a valid host object but not a font file, so the call must recognise what it
  // was given and refuse it.
  EXPECT_EQ(fonts->AddFontFile(italic.Get(), 0, false), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

// Takes both horizontal edges before the vertical ones, in the member order of PdfRect: Box(0,
// 200, 0, 100) is 200 wide and 100 high.
PdfRect Box(float left, float right, float bottom, float top) { return PdfRect{left, right, bottom, top}; }

// Goes from the host's object to the engine form and on to the dictionary of its stream, giving
// null if either is absent. Tiling patterns are read through it too, so they must also be backed
// by an engine form.
CPdfiumDictionary* FormDict(IPdfUnknown* form) {
  CPdfiumForm* engine = GetEngineFormXObject(form);
  return engine && engine->GetStream() ? engine->GetStream()->GetDict() : nullptr;
}

TEST_F(FontResourceListTest, FactoryMakesArtifactFormsPatternsAndColorSpaces) {
  PdfRef<IPdfDocument> document = OnePage();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  const PdfRect box = Box(0, 200, 0, 100);

  PdfRef<IPdfUnknown> plain(factory->CreateFormXObject(&box));
  CPdfiumDictionary* plainDict = FormDict(plain.Get());
  ASSERT_NE(plainDict, nullptr);
  EXPECT_EQ(plainDict->GetNameFor("Subtype"), "Form");
  // The plain form is the baseline: the PieceInfo mark belongs to the artifact forms made below.
  EXPECT_FALSE(plainDict->KeyExist("PieceInfo"));

  PdfRef<IPdfUnknown> background(factory->CreateBackgroundForm(&box, nullptr));
  CPdfiumDictionary* dict = FormDict(background.Get());
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->GetDictFor("PieceInfo")->GetDictFor("ADBE_CompoundType")->GetNameFor("Private"), "Background");
  // Null settings leave the mark in place but store no settings entry with it.
  EXPECT_FALSE(dict->GetDictFor("PieceInfo")->GetDictFor("ADBE_CompoundType")->KeyExist("DocSettings"));
  // The form points to a membership dictionary, which in turn names the optional content group.
  // Here OCGs is read as a single dictionary, not as an array of groups.
  CPdfiumDictionary* oc = dict->GetDictFor("OC");
  EXPECT_EQ(oc->GetNameFor("Type"), "OCMD");
  EXPECT_EQ(oc->GetDictFor("OCGs")->GetUnicodeTextFor("Name"), L"Background");
  EXPECT_EQ(oc->GetDictFor("OCGs")->GetDictFor("Usage")->GetDictFor("PageElement")->GetNameFor("Subtype"), "FG");

  // An empty settings stream stores nothing; one with bytes is kept as an
  // indirect stream beside the mark.
  PdfRef<MemoryHostStream> empty(new MemoryHostStream(""));
  PdfRef<IPdfUnknown> watermark(factory->CreateWatermarkForm(&box, empty.Get()));
  ASSERT_NE(FormDict(watermark.Get()), nullptr);
  EXPECT_FALSE(FormDict(watermark.Get())->GetDictFor("PieceInfo")->GetDictFor("ADBE_CompoundType")->KeyExist(
      "DocSettings"));
  PdfRef<MemoryHostStream> settings(new MemoryHostStream("<Settings/>"));
  PdfRef<IPdfUnknown> bates(factory->CreateBatesForm(&box, settings.Get()));
  CPdfiumDictionary* compound = FormDict(bates.Get())->GetDictFor("PieceInfo")->GetDictFor("ADBE_CompoundType");
  EXPECT_EQ(compound->GetNameFor("Private"), "BatesN");
  CPdfiumStream* stored = compound->GetStreamFor("DocSettings");
  ASSERT_NE(stored, nullptr);
  // A nonzero object number proves that the stream is an indirect object, as PDF requires of
  // streams.
  EXPECT_GT(stored->GetObjNum(), 0u);
  std::vector<uint8_t> data;
  // Reads the bytes as stored, without decoding, so equality also shows that the settings were
  // written unchanged.
  ASSERT_TRUE(stored->GetRawData(&data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "<Settings/>");

  PdfRef<IPdfUnknown> pattern(factory->CreateTilingPattern(&box, 20, 30));
  CPdfiumDictionary* cell = FormDict(pattern.Get());
  ASSERT_NE(cell, nullptr);
  // The steps differ from the 200 by 100 box, so they can only come from the arguments and not
  // from the cell's size.
  EXPECT_EQ(cell->GetIntegerFor("XStep"), 20);
  EXPECT_EQ(cell->GetIntegerFor("YStep"), 30);
  EXPECT_EQ(cell->GetIntegerFor("PatternType"), 1);

  // Each pair holds a family value and the last error expected after asking for it, where 0 means
  // that a colour space must be returned.
  const std::pair<uint32_t, uint32_t> families[] = {{1, 0}, {2, 0}, {3, 0}, {11, 0},
                                                    {4, PdfErrorCode::kNotSupported},
                                                    {12, PdfErrorCode::kNotSupported},
                                                    {0xFFFFFFFF, PdfErrorCode::kNotSupported}};
  for (auto [family, error] : families) {
    PdfRef<IPdfUnknown> space(factory->CreateColorSpace(family));
    // The error is checked after successes too, so a successful call must leave 0 behind, with no
    // code remaining from earlier in the test.
    EXPECT_EQ(GetPdfLastError(), error) << family;
    if (error) {
      EXPECT_FALSE(space) << family;
    } else {
      ASSERT_TRUE(space) << family;
      EXPECT_EQ(static_cast<IPdfColorSpace*>(space.Get())->GetFamily(), family);
    }
  }
}

}  // namespace

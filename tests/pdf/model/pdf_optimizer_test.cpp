// The document optimiser: unreachable objects against what qpdf drops on
// the corpus, metadata detached, page resources pruned, long chains.

#include "pdf/model/pdf_optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/engine_progress.h"
#include "pdf/model/font_usage.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/pdf/model/recording_progress.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/pdf/model/recording_progress.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::BuildPdf;
using model_test::QpdfCheck;
using model_test::SaveToBytes;
using model_test::ScratchFile;
using vantrel::testing::CorpusPath;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;

// Objects qpdf lists in a file, object and cross-reference streams aside,
// and lone numbers too: stream lengths stored as objects, which qpdf (and
// the engine's save) write directly, leaving the objects unreferenced.
size_t QpdfObjectCount(const std::string& path) {
  model_test::QpdfJson json(path);
  if (!json.ok()) return 0;
  size_t count = 0;
  for (const std::string& ref : json.ObjectReferences()) {
    const pdfium_test::JsonValue* value = json.Object(ref);
    if (!value || value->kind == pdfium_test::JsonValue::Kind::kNumber) continue;
    const pdfium_test::JsonValue* type = json.Get(value, "/Type");
    const std::string text = type ? model_test::JsonText(type) : "";
    if (text != "\"/ObjStm\"" && text != "\"/XRef\"") ++count;
  }
  return count;
}

bool IsEncrypted(const std::string& file) {
  return file.rfind("enc-", 0) == 0;
}

// The page of the fixture: fonts and XObjects that are used, broken,
// unused, and kinds that are never removed; objects 10 and 11 refer only
// to each other, 12 is a lone stream.
std::vector<std::string> FixtureBodies() {
  const std::string content = "BT /F1 12 Tf 10 10 Td (Hi) Tj ET q 10 0 0 10 0 0 cm /Im1 Do Q /Fm Do";
  const std::string inner = "q 5 0 0 5 0 0 cm /Im3 Do Q";
  return {
      "<< /Type /Catalog /Pages 2 0 R /Metadata 8 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Metadata 13 0 R"
      " /Resources << /Font << /F1 5 0 R /F2 999 0 R /F3 7 /F4 15 0 R >>"
      " /XObject << /Im1 6 0 R /Im2 7 0 R /Im3 16 0 R /D << /A 1 >> /P 9 0 R /Fm 14 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray"
      " /BitsPerComponent 8 /Length 1 >>\nstream\n\x80\nendstream",
      "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray"
      " /BitsPerComponent 8 /Length 1 >>\nstream\n\x40\nendstream",
      "<< /Type /Metadata /Subtype /XML /Length 3 >>\nstream\nxmp\nendstream",
      "<< /Type /XObject /Subtype /PS /Length 0 >>\nstream\n\nendstream",
      "<< /Next 11 0 R >>",
      "<< /Next 10 0 R >>",
      "<< /Length 4 >>\nstream\nlone\nendstream",
      "<< /Type /Metadata /Subtype /Text /Length 3 >>\nstream\nxmp\nendstream",
      "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /Im3 16 0 R >> >>"
      " /Length " + std::to_string(inner.size()) + " >>\nstream\n" + inner + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
      "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray"
      " /BitsPerComponent 8 /Length 1 >>\nstream\n\x20\nendstream",
  };
}

TEST(PdfOptimizerTest, UnusedObjectsEqualWhatQpdfDropsOnTheCorpus) {
  for (const std::string& file : model_test::AllCorpusFiles()) {
    if (IsEncrypted(file)) continue;
    SCOPED_TRACE(file);
    CEngineDocument document;
    // Repaired files are left out: their object set is each reader's own
    // reconstruction (qpdf lists numbers past the trailer's Size as null
    // objects, for one).
    if (model_test::LoadCorpus(document, file) != 0 || document.GetRepaired()) continue;
    const std::string source = CorpusPath(file);
    const std::string rewritten = ScratchFile("qpdf.pdf", {});
    RunToolUncached({"qpdf", source, rewritten});
    const size_t before = QpdfObjectCount(source);
    const size_t after = QpdfObjectCount(rewritten);
    if (before == 0 || after == 0) continue;

    CPdfOptimizer optimizer(&document);
    EXPECT_EQ(optimizer.FindUnusedObjects(), before - after);
    const std::string text = RunTool({"pdftotext", source, "-"}).output;
    ASSERT_TRUE(optimizer.RemoveUnusedObjects());
    EXPECT_EQ(optimizer.FindUnusedObjects(), 0u);
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
    const std::string saved = ScratchFile("saved.pdf", bytes);
    std::string report;
    EXPECT_TRUE(QpdfCheck(saved, "", &report)) << report;
    // Rewritten by qpdf again, the saved file loses nothing more.
    const std::string again = ScratchFile("again.pdf", {});
    RunToolUncached({"qpdf", saved, again});
    EXPECT_EQ(QpdfObjectCount(again), QpdfObjectCount(saved));
    EXPECT_EQ(RunToolUncached({"pdftotext", saved, "-"}).output, text);
  }
}

TEST(PdfOptimizerTest, FixtureListsOrphansButNotStructureStreams) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, BuildPdf(FixtureBodies()).bytes), 0);
  CPdfOptimizer optimizer(&document);
  EXPECT_EQ(optimizer.FindUnusedObjects(), 3u);
  EXPECT_EQ(optimizer.GetUnusedObjects(), (std::vector<uint32_t>{10, 11, 12}));
  EXPECT_TRUE(optimizer.RemoveUnusedObjects());
  EXPECT_EQ(optimizer.FindUnusedObjects(), 0u);
  CPdfiumDocument* pdf = document.GetPdfDocument();
  EXPECT_EQ(pdf->GetIndirectObject(10), nullptr);
  EXPECT_TRUE(pdf->GetParser()->IsObjectFree(11));
  // Reachable only through a page's Parent: stays.
  EXPECT_NE(pdf->GetOrParseIndirectObject(2), nullptr);
  std::vector<uint8_t> bytes;
  ASSERT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
  const std::string saved = ScratchFile("fixture.pdf", bytes);
  EXPECT_TRUE(QpdfCheck(saved));
  model_test::QpdfJson json(saved);
  EXPECT_EQ(json.Object("10 0 R"), nullptr);
  EXPECT_EQ(json.Object("12 0 R"), nullptr);
}

TEST(PdfOptimizerTest, EmptyAndNullDocumentsFindNothing) {
  CPdfOptimizer none(nullptr);
  EXPECT_EQ(none.FindUnusedObjects(), 0u);
  EXPECT_TRUE(none.RemoveUnusedObjects());
  none.StripMetadata();
  none.OptimizeResources(nullptr);
  EXPECT_FALSE(none.RewritePageContent(nullptr, false));
}

TEST(PdfOptimizerTest, StripMetadataDetachesXmlMetadataOnly) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, BuildPdf(FixtureBodies()).bytes), 0);
  CPdfOptimizer optimizer(&document);
  optimizer.StripMetadata();
  CPdfiumDocument* pdf = document.GetPdfDocument();
  const CPdfiumObject* catalogMetadata = pdf->GetRoot()->GetDirectObjectFor("Metadata");
  EXPECT_TRUE(!catalogMetadata || catalogMetadata->IsNull());
  // The page's Metadata names a stream of Subtype Text: kept.
  EXPECT_NE(pdf->GetPageDictionary(0)->GetStreamFor("Metadata"), nullptr);
  // The detached stream is now unused.
  EXPECT_EQ(optimizer.FindUnusedObjects(), 4u);
}

TEST(PdfOptimizerTest, StrippedCorpusFilesSaveWithoutMetadata) {
  for (const char* file : {"gs-pdfa2.pdf", "real/luatex.pdf"}) {
    SCOPED_TRACE(file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0);
    ASSERT_FALSE(RunTool({"pdfinfo", "-meta", CorpusPath(file)}).output.empty());
    CPdfOptimizer optimizer(&document);
    optimizer.StripMetadata();
    optimizer.RemoveUnusedObjects();
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
    const std::string saved = ScratchFile("stripped.pdf", bytes);
    EXPECT_TRUE(QpdfCheck(saved));
    EXPECT_EQ(RunToolUncached({"pdfinfo", "-meta", saved}).output, "");
  }
}

TEST(PdfOptimizerTest, OptimizeResourcesDropsBrokenAndUndrawnEntries) {
  model_test::PdfParts parts;
  parts.bodies = FixtureBodies();
  // Two more pages sharing nothing, for the progress steps.
  parts.bodies[1] = "<< /Type /Pages /Kids [3 0 R 17 0 R 18 0 R] /Count 3 >>";
  parts.bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
  parts.bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, BuildPdf(parts).bytes), 0);
  CPdfOptimizer optimizer(&document);
  model_test::CRecordingProgress progress;
  optimizer.OptimizeResources(&progress);
  EXPECT_EQ(progress.ranges, (std::vector<std::pair<float, float>>{{0.0f, 6.0f}}));
  EXPECT_EQ(progress.positions, (std::vector<float>{0, 1, 2}));

  CPdfiumDictionary* resources = document.GetPdfDocument()->GetPageDictionary(0)->GetDictFor("Resources");
  CPdfiumDictionary* fonts = resources->GetDictFor("Font");
  CPdfiumDictionary* xobjects = resources->GetDictFor("XObject");
  struct Case {
    CPdfiumDictionary* dict;
    const char* key;
    bool kept;
  };
  const Case cases[] = {
      {fonts, "F1", true},      {fonts, "F2", false},     {fonts, "F3", false},
      // Without a font pass every valid font stays.
      {fonts, "F4", true},      {xobjects, "Im1", true},  {xobjects, "Im2", false},
      // Drawn only inside the form the page draws.
      {xobjects, "Im3", true},  {xobjects, "D", false},   {xobjects, "P", true},
      {xobjects, "Fm", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.dict->KeyExist(c.key), c.kept) << c.key;
  std::vector<uint8_t> bytes;
  ASSERT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
  EXPECT_TRUE(QpdfCheck(ScratchFile("pruned.pdf", bytes)));
}

// What the optimiser hands the font pass it is given: each call's glyph
// flag and, per font, its resource key and the number of fonts drawn with
// it.
struct HandedFonts {
  int calls = 0;
  bool subsetGlyphs = false;
  std::vector<std::pair<std::string, size_t>> fonts;
};
HandedFonts handedFonts;

void RecordFontPass(CPdfiumDocument* document, const std::vector<CFontUsage>& usages, bool subsetGlyphs) {
  ++handedFonts.calls;
  handedFonts.subsetGlyphs = subsetGlyphs;
  for (const CFontUsage& usage : usages) handedFonts.fonts.emplace_back(usage.resourceName.c_str(), usage.usages.size());
}

TEST(PdfOptimizerTest, FontPassGetsTheResolvedFontsWithTheirUse) {
  for (const bool subsetGlyphs : {false, true}) {
    SCOPED_TRACE(subsetGlyphs);
    handedFonts = {};
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, BuildPdf(FixtureBodies()).bytes), 0);
    CPdfOptimizer optimizer(&document);
    optimizer.SetFontPass(&RecordFontPass);
    optimizer.SetSubsetGlyphs(subsetGlyphs);
    optimizer.OptimizeResources(nullptr);
    EXPECT_EQ(handedFonts.calls, 1);
    EXPECT_EQ(handedFonts.subsetGlyphs, subsetGlyphs);
    // F1 is drawn with, F4 resolves but is not; F2 and F3 were broken.
    EXPECT_EQ(handedFonts.fonts, (std::vector<std::pair<std::string, size_t>>{{"F1", 1}, {"F4", 0}}));
    // The pass decides: this one removes nothing.
    CPdfiumDictionary* fonts =
        document.GetPdfDocument()->GetPageDictionary(0)->GetDictFor("Resources")->GetDictFor("Font");
    EXPECT_TRUE(fonts->KeyExist("F4"));
  }
}

TEST(PdfOptimizerTest, PrunedCorpusFilesDrawAndReadAsBefore) {
  for (const char* file : {"rl-images.pdf", "rl-graphics.pdf", "lo-report.pdf", "tex-article.pdf",
                           "real/tug2003-slides.pdf", "mu-annots.pdf"}) {
    SCOPED_TRACE(file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0);
    CPdfOptimizer optimizer(&document);
    optimizer.OptimizeResources(nullptr);
    optimizer.RemoveUnusedObjects();
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
    const std::string saved = ScratchFile("pruned-corpus.pdf", bytes);
    EXPECT_TRUE(QpdfCheck(saved));
    EXPECT_EQ(RunToolUncached({"pdftotext", saved, "-"}).output, RunTool({"pdftotext", CorpusPath(file), "-"}).output);
    const auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(saved, 1, 72),
                                                       vantrel::testing::PdftoppmPage(CorpusPath(file), 1, 72));
    EXPECT_TRUE(verdict.MatchesPixels());
  }
}

TEST(PdfOptimizerTest, PageWhoseContentStopsEarlyKeepsItsEntries) {
  std::vector<std::string> bodies = FixtureBodies();
  // The content breaks off inside an inline image that never ends.
  const std::string content = "BT /F1 12 Tf (Hi) Tj ET BI /W 4 /H 4 /CS /G /BPC 8 ID \x01\x02";
  bodies[3] = "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, BuildPdf(bodies).bytes), 0);
  CPdfOptimizer optimizer(&document);
  optimizer.OptimizeResources(nullptr);
  CPdfiumDictionary* xobjects =
      document.GetPdfDocument()->GetPageDictionary(0)->GetDictFor("Resources")->GetDictFor("XObject");
  EXPECT_TRUE(xobjects->KeyExist("Im1"));
  EXPECT_TRUE(xobjects->KeyExist("Im2"));
}

TEST(PdfOptimizerTest, RewrittenPagesAndFormsDrawAsBefore) {
  for (const char* file : {"rl-graphics.pdf", "rl-text-lists.pdf", "lo-report.pdf"}) {
    SCOPED_TRACE(file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0);
    CPdfOptimizer optimizer(&document);
    std::shared_ptr<CEnginePage> page = document.GetPage(0);
    ASSERT_TRUE(page && page->ParseContent());
    EXPECT_TRUE(optimizer.RewritePageContent(page->GetPlatformPage(), true));
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
    const std::string saved = ScratchFile("rewritten.pdf", bytes);
    EXPECT_TRUE(QpdfCheck(saved));
    const auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(saved, 1, 72),
                                                       vantrel::testing::PdftoppmPage(CorpusPath(file), 1, 72));
    EXPECT_TRUE(verdict.MatchesPixels());
  }

  CEngineDocument fixture;
  ASSERT_EQ(model_test::LoadBytes(fixture, BuildPdf(FixtureBodies()).bytes), 0);
  std::shared_ptr<CEnginePage> page = fixture.GetPage(0);
  ASSERT_TRUE(page && page->ParseContent());
  std::vector<uint32_t> forms;
  EXPECT_TRUE(RewriteFormContents(page->GetPlatformPage(), false, &forms));
  EXPECT_EQ(forms, std::vector<uint32_t>{14});
  // Listed forms are not rewritten again.
  EXPECT_TRUE(RewriteFormContents(page->GetPlatformPage(), false, &forms));
  EXPECT_EQ(forms.size(), 1u);
}

TEST(PdfOptimizerTest, ReferenceCountsOfTheFixture) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, BuildPdf(FixtureBodies()).bytes), 0);
  std::map<uint32_t, uint32_t> counts;
  CountObjectReferences(document.GetPdfDocument()->GetParser()->GetTrailer(), &counts);
  EXPECT_EQ(counts[16], 2u);  // the page's XObject and the form's
  EXPECT_EQ(counts[2], 2u);   // the catalog's Pages and the page's Parent
  EXPECT_EQ(counts.count(10), 0u);
}

TEST(PdfOptimizerHostileTest, LongReferenceChainIsWalkedWithoutRecursion) {
  // Catalog -> pages -> page; the catalog also names the head of a chain
  // of 100,000 objects, each referring to the next.
  constexpr int kChain = 100000;
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /Chain 4 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"};
  for (int i = 0; i < kChain; ++i) {
    bodies.push_back(i + 1 < kChain ? "[" + std::to_string(5 + i) + " 0 R]" : "[]");
  }
  bodies.push_back("<< /Orphan true >>");
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, BuildPdf(bodies).bytes), 0);
  CPdfOptimizer optimizer(&document);
  EXPECT_EQ(optimizer.FindUnusedObjects(), 1u);
  EXPECT_EQ(optimizer.GetUnusedObjects().front(), static_cast<uint32_t>(4 + kChain));
}

}  // namespace

namespace {

TEST(PdfOptimizerDamageTest, PagesFoundPastAnUnreadableTreeAreKept) {
  // No dictionary is closed and the page tree node's offset lies past the
  // end, so the node does not read and the trailer reaches no page; the
  // page is found by scanning the file. Its dictionary, content and
  // resources are in use all the same.
  const std::string content = "0 0 10 10 re f /X1 Do";
  model_test::PdfParts parts;
  parts.bodies = {
      "<< /Type /Pages /Kids [3 0 R] /Count 1",
      "<< /Type /Catalog /Pages 1 0 R",
      "<< /Type /Page /Parent 1 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources 5 0 R",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /XObject << /X1 6 0 R >>",
      "<< /Subtype /Form /BBox [0 0 10 10] /Length 3 >>\nstream\n0 g\nendstream",
      "<< /Lone 1"};
  parts.trailer = "/Root 2 0 R";
  model_test::BuiltPdf pdf = BuildPdf(parts);
  char entry[32];
  snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.offsets[1]);
  const size_t at = pdf.bytes.find(entry, pdf.xrefOffset);
  ASSERT_NE(at, std::string::npos);
  pdf.bytes.replace(at, 10, "4294967295");
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, pdf.bytes), 0);
  ASSERT_EQ(document.GetPageCount(), 1);
  CPdfOptimizer optimizer(&document);
  optimizer.FindUnusedObjects();
  const std::vector<uint32_t> unused = optimizer.GetUnusedObjects();
  for (uint32_t used : {3u, 4u, 5u, 6u}) {
    EXPECT_EQ(std::count(unused.begin(), unused.end(), used), 0) << used;
  }
  ASSERT_TRUE(optimizer.RemoveUnusedObjects());
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  ASSERT_TRUE(page && page->ParseContent());
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), 2u);
}

TEST(PdfOptimizerDamageTest, DamagedFilesGiveCleanResults) {
  for (const std::string& file : model_test::AllCorpusFiles()) {
    if (file.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(file);
    CEngineDocument document;
    if (model_test::LoadCorpus(document, file) != 0) continue;
    CPdfOptimizer optimizer(&document);
    optimizer.FindUnusedObjects();
    optimizer.StripMetadata();
    optimizer.OptimizeResources(nullptr);
    EXPECT_TRUE(optimizer.RemoveUnusedObjects());
    EXPECT_GE(optimizer.GetMedianImageResolution(), 0.0f);
    ImageOptionSet set;
    set.Compression = 3;
    set.DownsampleMode = 2;
    set.TargetResolution = 50;
    for (int i = 0; i < document.GetPageCount(); ++i) {
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      if (!page || !page->ParseContent()) continue;
      optimizer.ReencodeImages(page->GetPlatformPage(), true, set, set, set);
      optimizer.RewritePageContent(page->GetPlatformPage(), true);
    }
    std::vector<uint8_t> bytes;
    SaveToBytes(document, &bytes, false, true, false);
  }
}

}  // namespace

namespace {

// Whether the parsed objects of `objects` (forms included) hold an image.
bool DrawsImage(CPdfiumPageObjects* objects, int depth = 0) {
  for (PdfiumObjectPosition at = objects->GetHeadPosition(); at; at = CPdfiumPageObjects::GetNextPosition(at)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(at);
    if (!object) continue;
    if (object->AsImage()) return true;
    CPdfiumFormObject* form = object->AsForm();
    if (form && form->GetForm() && depth < 64 && DrawsImage(form->GetForm(), depth + 1)) return true;
  }
  return false;
}

}  // namespace

// A page is left unparsed by the image passes only when it draws no
// image: images by XObject, in forms and inline count; words that merely
// contain BI, PostScript XObjects and forms without images do not.
TEST(PdfOptimizerTest, PagesThatDrawNoImageAreKnownWithoutParsing) {
  const std::string image = model_test::StreamObject(
      "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "\x80");
  const auto form = [](const std::string& content, const std::string& resources) {
    return model_test::StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources " + resources,
                                    content);
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool mayDraw;
  };
  const std::vector<Case> cases = {
      {"text only", model_test::OnePagePdf("BT /F1 12 Tf (BIG BIRD) Tj ET 0 0 m 5 5 l S"), false},
      {"inline image", model_test::OnePagePdf("q 10 0 0 10 0 0 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q"), true},
      {"image XObject", model_test::OnePagePdf("/Im Do", "<< /XObject << /Im 5 0 R >> >>", {image}), true},
      {"image in a form", model_test::OnePagePdf("/Fm Do", "<< /XObject << /Fm 5 0 R >> >>",
                                                 {form("/Im Do", "<< /XObject << /Im 6 0 R >> >>"), image}),
       true},
      {"inline image in a form",
       model_test::OnePagePdf("/Fm Do", "<< /XObject << /Fm 5 0 R >> >>",
                              {form("BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI", "<< >>")}),
       true},
      {"form that draws lines", model_test::OnePagePdf("/Fm Do", "<< /XObject << /Fm 5 0 R >> >>",
                                                       {form("0 0 m 5 5 l S", "<< >>")}),
       false},
      {"PostScript XObject", model_test::OnePagePdf("/Ps Do", "<< /XObject << /Ps 5 0 R >> >>",
                                                    {model_test::StreamObject("/Type /XObject /Subtype /PS", "")}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, c.bytes), 0);
    std::shared_ptr<CEnginePage> page = document.GetPage(0);
    ASSERT_TRUE(page && page->GetPlatformPage());
    EXPECT_EQ(CPdfOptimizer::PageMayDrawImages(page->GetPlatformPage()), c.mayDraw);
    ASSERT_TRUE(page->ParseContent());
    EXPECT_EQ(DrawsImage(page->GetPlatformPage()), c.mayDraw);
  }
}

// On the corpus, every page said to draw no image has no image once parsed.
TEST(PdfOptimizerTest, NoCorpusPageSaidToDrawNoImageDrawsOne) {
  int skipped = 0;
  for (const std::string& file : model_test::AllCorpusFiles()) {
    SCOPED_TRACE(file);
    CEngineDocument document;
    if (model_test::LoadCorpus(document, file) != 0) continue;
    for (int i = 0; i < document.GetPageCount(); ++i) {
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      if (!page || !page->GetPlatformPage() || CPdfOptimizer::PageMayDrawImages(page->GetPlatformPage())) continue;
      ++skipped;
      page->ParseContent();
      EXPECT_FALSE(DrawsImage(page->GetPlatformPage())) << "page " << i + 1;
      page->ClearCaches();
    }
  }
  EXPECT_GT(skipped, 0);
}

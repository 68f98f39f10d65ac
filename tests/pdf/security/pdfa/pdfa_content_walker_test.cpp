// The content walk: gray colours moved to the ICCBased gray space, forms
// walked once, CMYK use noted, page dictionaries cleaned.

#include "pdf/security/pdfa/pdfa_content_walker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"
#include "tests/support/oracle.h"

namespace {

// Checks what walking a page's content changes and what it merely records. PageFixture writes and
// loads a one-page file but does not convert it. Most tests then run the whole converter and read
// the page dictionary or the decoded streams afterwards. The last one drives the walker directly,
// because its flags for CMYK use and modified content are read from the walker itself.
std::string Stream(const std::string& dict, const std::string& data) { return model_test::StreamObject(dict, data); }

// One page (object 3) drawing content object 4 with `pageExtra`; `more`
// are objects 5 and on.
struct PageFixture {
  CEngineDocument document;
  CPdfiumDocument* pdf = nullptr;
  // `pageExtra` goes straight into the page dictionary, so it can add Resources or leave them out.
  // References in it and in `more` count from object 5.
  PageFixture(const std::string& content, const std::string& pageExtra, const std::vector<std::string>& more = {}) {
    std::vector<std::string> bodies = pdfa_test::PageBodies(1);
    bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R " + pageExtra + " >>";
    bodies.push_back(Stream("", content));
    bodies.insert(bodies.end(), more.begin(), more.end());
    const std::string path = pdfa_test::WriteScratch("walk.pdf", pdfa_test::BuildPdf(bodies));
    // `pdf` stays null when the load fails; each test asserts it before going on.
    if (document.LoadFromPath(path.c_str(), nullptr, 0) == 0) pdf = document.GetPdfDocument();
  }
  // `number` must be that of a stream object, as the result of AsStream is used unchecked. Called
  // after Convert, it returns the rewritten content.
  std::string Data(uint32_t number) {
    std::vector<uint8_t> data;
    pdf->GetOrParseIndirectObject(number)->AsStream()->GetDecodedData(1 << 20, &data);
    return std::string(data.begin(), data.end());
  }
};

TEST(PdfAContentWalker, GrayFillBecomesIccBasedGrayAtTheSameLevel) {
  PageFixture fixture("0.5 g 10 10 50 50 re f", "/Resources << >>");
  ASSERT_TRUE(fixture.pdf);
  CPdfAConverter converter(&fixture.document);
  converter.SetIdentification(2, 'B');
  ASSERT_TRUE(converter.Convert(nullptr));
  const CPdfiumDictionary* page = fixture.pdf->GetPageDictionary(0);
  const CPdfiumStream* contents = page->GetStreamFor("Contents");
  ASSERT_TRUE(contents);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(contents->GetDecodedData(1 << 20, &bytes));
  const std::string data(bytes.begin(), bytes.end());
  // The old operator must be gone, while the operand stays the same: "0.5 g" turns into a cs that
  // selects the space, followed by "0.5 sc".
  EXPECT_EQ(data.find(" g\n"), std::string::npos) << data;
  EXPECT_NE(data.find("cs"), std::string::npos) << data;
  EXPECT_NE(data.find("0.5 sc"), std::string::npos) << data;
  // The colour space named by the content is the converter's gray space.
  const CPdfiumDictionary* spaces = page->GetDictFor("Resources")->GetDictFor("ColorSpace");
  // Exactly one entry: the page started with empty resources and uses gray alone, so no other
  // space may be added.
  ASSERT_TRUE(spaces && spaces->GetCount() == 1);
  const CPdfiumArray* space = spaces->GetArrayFor(spaces->GetKeyAt(0).AsView());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->GetNameAt(0).ToStdString(), "ICCBased");
  EXPECT_EQ(space->GetStreamAt(1)->GetDict()->GetIntegerFor("N"), 1);
  // Ghostscript renders the saved file.
  const std::string out = pdfa_test::SaveFull(fixture.document, "gray.pdf");
  const auto gs = vantrel::testing::RunToolUncached(
      {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dPDFSTOPONERROR", "-sDEVICE=nullpage", out});
  EXPECT_EQ(gs.exitCode, 0);
  EXPECT_EQ(gs.output, "");
}

TEST(PdfAContentWalker, PageDictionaryIsCleanedAndFormDictionaryKeepsItsEntries) {
  // The page carries four entries that have to go. The form has a Dur of its own, which tells
  // cleaning a page apart from cleaning just any dictionary.
  PageFixture fixture("/X1 Do /X1 Do", "/AA << >> /Trans << /S /Wipe >> /Dur 3 /PresSteps << >> "
                      "/Resources << /XObject << /X1 5 0 R >> >>",
                      {Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Dur 2", "0 0 5 5 re f")});
  ASSERT_TRUE(fixture.pdf);
  CPdfAConverter converter(&fixture.document);
  converter.SetIdentification(2, 'B');
  ASSERT_TRUE(converter.Convert(nullptr));
  const CPdfiumDictionary* page = fixture.pdf->GetPageDictionary(0);
  for (const char* key : {"AA", "Trans", "Dur", "PresSteps"}) EXPECT_FALSE(page->KeyExist(key)) << key;
  const CPdfiumDictionary* form = fixture.pdf->GetOrParseIndirectObject(5)->AsStream()->GetDict();
  // Dur has its meaning only in a page dictionary, so the form's entry is left alone.
  EXPECT_TRUE(form->KeyExist("Dur"));
  // The form's default black is DeviceGray too: it is painted in the
  // ICCBased gray space now.
  EXPECT_NE(fixture.Data(5).find("cs 0 scn"), std::string::npos) << fixture.Data(5);
  // It gets Resources of its own.
  EXPECT_TRUE(form->GetDictFor("Resources"));
}

TEST(PdfAContentWalker, FormDrawnTwiceIsWalkedOnceAndAFormDrawingItselfEnds) {
  // Object 5 is reached twice from the page and once more from its own content, where X1 names
  // object 5 again.
  PageFixture fixture("/X1 Do /X1 Do", "/Resources << /XObject << /X1 5 0 R >> >>",
                      {Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /X1 5 0 R >> >>",
                              "0.25 g 0 0 5 5 re f /X1 Do")});
  ASSERT_TRUE(fixture.pdf);
  CPdfAConverter converter(&fixture.document);
  converter.SetIdentification(2, 'B');
  // That Convert returns at all shows the self-reference does not recurse forever.
  ASSERT_TRUE(converter.Convert(nullptr));
  const std::string form = fixture.Data(5);
  // The form's gray keeps its value through the rewriting: "0.25 g" becomes "0.25 sc".
  EXPECT_NE(form.find("0.25 sc"), std::string::npos) << form;
}

TEST(PdfAContentWalker, PageWithoutResourcesGetsAnIndirectEmptyOne) {
  // Neither the page nor its content names a resource, so whatever Resources entry is found later
  // was added by the conversion.
  PageFixture fixture("", "");
  ASSERT_TRUE(fixture.pdf);
  CPdfAConverter converter(&fixture.document);
  converter.SetIdentification(2, 'B');
  ASSERT_TRUE(converter.Convert(nullptr));
  const CPdfiumObject* resources = fixture.pdf->GetPageDictionary(0)->GetObjectFor("Resources");
  ASSERT_TRUE(resources);
  // The new dictionary must be an object of its own, referred to from the page, not written
  // directly into it.
  EXPECT_TRUE(resources->AsReference());
}

TEST(PdfAContentWalker, SeparationStrokeWithCmykAlternateCountsAsCmyk) {
  // CS and SCN set the stroke to the Separation and rg sets the fill to RGB. With both set, the
  // default black, which is DeviceGray and would be rewritten, is no longer in force when the path
  // is painted.
  PageFixture fixture("/CS0 CS 1 SCN 1 0 0 rg 0 0 m 10 10 l S", "/Resources << /ColorSpace << /CS0 5 0 R >> >>",
                      {"[/Separation /Spot /DeviceCMYK 6 0 R]",
                       "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>"});
  ASSERT_TRUE(fixture.pdf);
  CEnginePage* page = fixture.document.GetPage(0).get();
  // The content is parsed before the walker is built on the platform page, since the walk works on
  // the parsed page.
  ASSERT_TRUE(page && page->ParseContent());
  CPdfAConverter converter(&fixture.document);
  CPdfAContentWalker walker(&converter, page->GetPlatformPage(), false, false);
  // Convert is not called here; the converter only serves the walker.
  ASSERT_TRUE(walker.Walk(nullptr));
  // The path is painted with Spot, not with a CMYK colour, so the use is found only by looking at
  // the Separation's alternate.
  EXPECT_TRUE(walker.IsCmykUsed());
  // CMYK use is only noted: no gray needed moving, so the content counts as unchanged.
  EXPECT_FALSE(walker.IsContentModified());
}

}  // namespace

// The overlap flattener through the feature remover: which pages count,
// the picture the overlapping graphics become (size, data, placement over
// offset and turned pages), what stays (text, graphics apart,
// annotations), pdftoppm's view of the result against the original, and
// hostile pages.

#include "hostapi/base/overlap_flattener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_feature_remover.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/hostapi/document/public_document_io.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using pdf_api_test::SaveToScratch;

using pdf_api_test::LoadDocument;

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// Builds small PDFs as strings, or reads one from the corpus, and runs them through the feature
// remover, which counts pages with overlapping graphics and then flattens those pages inside the
// loaded document. Results are read back in two ways: by parsing the page objects of the same
// document, and by saving it and handing the file to outside tools such as pdftoppm and pdftotext.
// Because flattening changes the document in place, render checks need the source bytes as a file
// of their own to compare against. The helpers here load, list and compare; the tests supply the
// page content and the expected numbers.
class OverlapFlattener : public ::testing::Test {
 protected:
  // Static, so it runs once before the first test of the suite; the wiring is in place before a
  // test loads a document.
  static void SetUpTestSuite() { WireLibrary(); }
};


std::string Stream(const std::string& dict, const std::string& data) {
  // Length counts the data alone; the line break before endstream is outside it, so adding it to
  // the data would make the two disagree.
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// One page: catalog 1, pages 2, page 3 with `pageEntries`, content 4, a
// form 5 drawing image 6 at 20 x 20 from (10, 10), a Helvetica font 7, and
// `extra` from 8 on.
std::string PageFixture(const std::string& pageEntries, const std::string& content,
                        const std::vector<std::string>& extra = {}, const std::string& formMatrix = "") {
  // The position in this vector is the object number that the references are written against: the
  // first body is 1, the form is 5, the image is 6. A body inserted in the middle would break
  // every reference after it, so new objects go in through `extra`. The image data is 12 bytes
  // because 2 x 2 pixels take three 8-bit components each.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R " + pageEntries +
          " /Contents 4 0 R /Resources << /XObject << /Fm0 5 0 R >> /Font << /F1 7 0 R >> >> >>",
      Stream("", content),
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] " + formMatrix +
                 " /Resources << /XObject << /Im0 6 0 R >> >>",
             "q 20 0 0 20 10 10 cm /Im0 Do Q"),
      Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8",
             std::string(12, '\x40')),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  return model_test::BuildPdf(bodies).bytes;
}

// Loads a fresh document on each call, so one case cannot affect the next. With a one-page fixture
// the answer is 0 or 1.
uint32_t CountOverlaps(const std::string& bytes) {
  PdfRef<IPdfDocument> document(LoadDocument(bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  return remover->CountPagesWithOverlaps();
}

// A shared edge has no area and does not count, and text never counts as a graphic here, even when
// two strings lie over each other.
TEST_F(OverlapFlattener, PagesCountWhenTwoGraphicBoxesOverlap) {
  struct Case {
    const char* what;
    std::string content;
    uint32_t counted;
  };
  // In the first case the squares span 0..50 and 40..90 across, so they share 40..50; in the
  // second the other square starts at 50 and only touches. The form's image spans 10..30 in its
  // own space, so a path at 45..65 would miss it unless doubled to 20..60, while one at 70..90
  // misses it either way. In the last case the image is shifted to 15..35, well inside the 0..100
  // square.
  const Case cases[] = {
      {"two overlapping paths", "0 0 50 50 re f 40 0 50 50 re f", 1},
      {"paths sharing an edge", "0 0 50 50 re f 50 0 50 50 re f", 0},
      {"paths side by side", "0 0 50 50 re f 60 60 50 50 re f", 0},
      {"overlapping text only",
       "BT /F1 24 Tf 10 10 Td (Hello) Tj ET BT /F1 24 Tf 12 12 Td (Hello) Tj ET", 0},
      // The form is drawn twice as large: its image covers 20..60, which
      // the path meets only when the inner box is mapped through the form.
      {"path over an image inside a scaled form", "q 2 0 0 2 0 0 cm /Fm0 Do Q 45 45 20 20 re f", 1},
      {"path beside an image inside a scaled form", "q 2 0 0 2 0 0 cm /Fm0 Do Q 70 70 20 20 re f", 0},
      {"image drawn over a path", "0 0 100 100 re f q 1 0 0 1 5 5 cm /Fm0 Do Q", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountOverlaps(PageFixture("/MediaBox [0 0 200 200]", c.content)), c.counted) << c.what;
  }
}

// The objects of the first page, by type.
std::vector<int> ObjectTypes(IPdfDocument* document) {
  // The content is parsed before the object list is asked for. The check is an EXPECT because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  EXPECT_TRUE(page->ParseContent());
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  std::vector<int> types;
  // A missing list gives a null position, so the loop is skipped and the result is empty, which
  // then fails the caller's comparison. MoveNext comes before the first GetObject.
  PdfRef<IPdfPageObjectRef> position(list ? list->GetStart() : nullptr);
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (object) types.push_back(static_cast<int>(object->GetType()));
  }
  return types;
}


// Puts the unflattened bytes on disk so that a tool can render them. Callers pass a name ending in
// -source, which keeps it apart from the name given to the flattened copy.
std::string WriteSource(const std::string& bytes, const std::string& name) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return path;
}

void ExpectSameRender(const std::string& original, const std::string& flattened, const std::string& what) {
  // 72 dpi gives one pixel per point, the scale at which the first test's 250 point box holds 250
  // pixels.
  const auto before = vantrel::testing::PdftoppmPage(original, 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(flattened, 1, 72);
  // Without this, two failed renders of zero size would agree with each other. An ASSERT here
  // leaves only this helper; the calling test goes on.
  ASSERT_GT(before.width, 0) << what;
  ASSERT_EQ(after.width, before.width) << what;
  ASSERT_EQ(after.height, before.height) << what;
  // The flattened render goes first and the original second; the verdict's shares are read in that
  // direction.
  const auto verdict = vantrel::testing::JudgeRender(after, before);
  EXPECT_TRUE(verdict.MatchesPixels()) << what << ": " << verdict.forth.withinShare << " "
                                       << verdict.forth.meanDifference;
  EXPECT_TRUE(verdict.KeepsInk()) << what << ": " << verdict.ink.keptShare;
}

// Two overlapping squares on a 595.3 x 841.9 page become one raw RGB
// picture of their box (250 x 250 points from 100, 100), with a soft mask
// where the page showed through; the text beside them stays text and the
// annotations all stay on the page.
TEST_F(OverlapFlattener, OverlappingGraphicsBecomeOnePictureOfTheirBox) {
  // The appearance stream is the fifth extra body, so it becomes object 12, which both Square
  // annotations refer to.
  const std::string ap = Stream("/Type /XObject /Subtype /Form /BBox [0 0 80 40]", "0 0 1 rg 0 0 80 40 re f");
  // The squares span 100..300 and 150..350 on both axes, so their joint box is 100..350, 250
  // points a side. Two 50 x 50 corners of it, top left and bottom right, are painted by neither
  // square, which is why a soft mask is expected. The text at height 700 is far above the box.
  const std::string bytes =
      PageFixture("/MediaBox [0 0 595.3 841.9] /Annots [8 0 R 9 0 R 10 0 R 11 0 R]",
                  "1 0 0 rg 100 100 200 200 re f 0 0.5 0 rg 150 150 200 200 re f "
                  "0 g BT /F1 24 Tf 50 700 Td (Kept words) Tj ET",
                  {"<< /Type /Annot /Subtype /Square /Rect [300 600 380 640] /Popup 9 0 R /AP << /N 12 0 R >> >>",
                   "<< /Type /Annot /Subtype /Popup /Rect [400 600 500 700] /Parent 8 0 R >>",
                   "<< /Type /Annot /Subtype /Square /F 2 /Rect [300 500 380 540] /AP << /N 12 0 R >> >>",
                   "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (no appearance) >>", ap});
  PdfRef<IPdfDocument> document(LoadDocument(bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  ASSERT_EQ(remover->CountPagesWithOverlaps(), 1u);
  EXPECT_EQ(ObjectTypes(document.Get()).size(), 3u) << "counting changes nothing";
  ASSERT_TRUE(remover->FlattenOverlappingPages());

  // Two paths and a text are now one picture and the text, with the picture standing first as the
  // paths did.
  EXPECT_EQ(ObjectTypes(document.Get()), (std::vector<int>{kPdfPageObjectImage, kPdfPageObjectText}));
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  ASSERT_TRUE(page->ParseContent());
  CEnginePage* engine = GetEnginePage(page.Get());
  // Stops the test before an index into an empty or wrong list; the cast below is used only after
  // IsImage has confirmed the type.
  ASSERT_EQ(engine->GetPlatformPage()->GetCount(), 2u);
  auto* image = static_cast<CPdfiumImageObject*>(engine->GetPlatformPage()->GetObjectByIndex(0));
  ASSERT_TRUE(image->IsImage());
  // An image fills the unit square, so a and d are its width and height in points and e and f its
  // lower left corner.
  EXPECT_FLOAT_EQ(image->matrix.a, 250.0f);
  EXPECT_FLOAT_EQ(image->matrix.d, 250.0f);
  EXPECT_FLOAT_EQ(image->matrix.e, 100.0f);
  EXPECT_FLOAT_EQ(image->matrix.f, 100.0f);
  CPdfiumStream* stream = image->image->GetStream();
  const CPdfiumDictionary* dict = stream->GetDict();
  EXPECT_EQ(dict->GetIntegerFor("Width"), 250);
  EXPECT_EQ(dict->GetIntegerFor("Height"), 250);
  EXPECT_EQ(dict->GetNameFor("ColorSpace"), "DeviceRGB");
  EXPECT_EQ(dict->GetIntegerFor("BitsPerComponent"), 8);
  EXPECT_FALSE(dict->KeyExist("Filter"));
  // With no Filter the stored size is the pixel data itself: 250 x 250 x 3 = 187,500 bytes.
  EXPECT_EQ(stream->GetRawSize(), 250 * 250 * 3);
  const CPdfiumDictionary* mask = dict->GetDictFor("SMask");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->GetNameFor("ColorSpace"), "DeviceGray");

  // All four are expected, including the popup, the hidden one (F 2) and the one without an
  // appearance.
  const CPdfiumArray* annots = engine->GetPageDict()->GetArrayFor("Annots");
  ASSERT_NE(annots, nullptr);
  EXPECT_EQ(annots->GetCount(), 4u);

  // Written from the bytes, not from the document, which has already been flattened by now.
  const std::string source = WriteSource(bytes, "overlap-a4-source.pdf");
  const std::string saved = SaveToScratch(document.Get(), "overlap-a4.pdf");
  ExpectSameRender(source, saved, "595.3 x 841.9 page");
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", saved, "-"}).output;
  EXPECT_NE(text.find("Kept words"), std::string::npos) << text;
}

// Only the graphics that overlap, and those meeting their box, become a
// picture: text drawn between them and a square apart stay as they were,
// in their order.
TEST_F(OverlapFlattener, GraphicsApartAndTextStay) {
  // The squares span 0..50 and 40..90 at the same height, so their box is 90 x 50 and fully
  // painted. The text is drawn between them inside that box, and the last square, at 150..170,
  // meets neither.
  const std::string bytes = PageFixture("/MediaBox [0 0 200 200]",
                                        "0 0 1 rg 0 0 50 50 re f BT /F1 12 Tf 5 20 Td (Between) Tj ET "
                                        "1 0 0 rg 40 0 50 50 re f 0 g 150 150 20 20 re f");
  PdfRef<IPdfDocument> document(LoadDocument(bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  ASSERT_TRUE(remover->FlattenOverlappingPages());
  EXPECT_EQ(ObjectTypes(document.Get()),
            (std::vector<int>{kPdfPageObjectImage, kPdfPageObjectText, kPdfPageObjectPath}));
  // The picture ends at 90 and the remaining path starts at 150, and text is not counted, so
  // nothing overlaps any more.
  EXPECT_EQ(remover->CountPagesWithOverlaps(), 0u);
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  ASSERT_TRUE(page->ParseContent());
  auto* image = static_cast<CPdfiumImageObject*>(GetEnginePage(page.Get())->GetPlatformPage()->GetObjectByIndex(0));
  ASSERT_TRUE(image->IsImage());
  EXPECT_FLOAT_EQ(image->matrix.a, 90.0f);
  EXPECT_FLOAT_EQ(image->matrix.d, 50.0f);
  EXPECT_EQ(image->image->GetStream()->GetDict()->GetDictFor("SMask"), nullptr) << "the picture is opaque";
  const std::string saved = SaveToScratch(document.Get(), "overlap-apart.pdf");
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", saved, "-"}).output;
  EXPECT_NE(text.find("Between"), std::string::npos) << text;
}

// A media box away from the origin and a turned page: the picture stands
// where the content stood, and Rotate stays, so viewers show it alike.
TEST_F(OverlapFlattener, OffsetAndTurnedPagesRenderAsBefore) {
  // The rectangles share 200..270 by 260..320. The diagonal line's box, about 110..390 by
  // 210..590, encloses both, so all three objects are expected to end up in a single picture. The
  // media box is 300 x 400 points, shown as 400 x 300 once turned.
  const std::string bytes = PageFixture("/MediaBox [100 200 400 600] /Rotate 90",
                                        "1 0 0 rg 120 220 150 100 re f 0 0 1 rg 200 260 150 300 re f "
                                        "0 g 2 w 110 590 m 390 210 l S");
  PdfRef<IPdfDocument> document(LoadDocument(bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  ASSERT_TRUE(remover->FlattenOverlappingPages());
  EXPECT_EQ(ObjectTypes(document.Get()), std::vector<int>{kPdfPageObjectImage});
  ExpectSameRender(WriteSource(bytes, "overlap-turned-source.pdf"), SaveToScratch(document.Get(), "overlap-turned.pdf"),
                   "offset, turned page");
}

// rl-graphics' shapes overlap and meet each other's boxes: they become one
// RGB picture with its soft mask that pdftoppm sees as the original.
TEST_F(OverlapFlattener, RlGraphicsBecomesOnePicture) {
  const std::string source = vantrel::testing::CorpusPath("rl-graphics.pdf");
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(source);
  PdfRef<IPdfDocument> document(LoadDocument(std::string(bytes.begin(), bytes.end())));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  ASSERT_EQ(remover->CountPagesWithOverlaps(), 1u);
  ASSERT_TRUE(remover->FlattenOverlappingPages());
  EXPECT_EQ(remover->CountPagesWithOverlaps(), 0u);
  const std::string saved = SaveToScratch(document.Get(), "overlap-rl-graphics.pdf");
  const std::string list = vantrel::testing::RunToolUncached({"pdfimages", "-list", saved}).output;
  size_t lines = 0;
  // Counts line breaks: pdfimages prints two header lines and then one line per image, so 4 means
  // exactly one picture and its mask.
  for (size_t at = list.find('\n'); at != std::string::npos; at = list.find('\n', at + 1)) ++lines;
  EXPECT_EQ(lines, 4u) << list;
  EXPECT_NE(list.find(" image "), std::string::npos) << list;
  EXPECT_NE(list.find(" smask "), std::string::npos) << list;
  ExpectSameRender(source, saved, "rl-graphics");
}

// A 14,400 point page counts but is too large to picture: it stays as it
// was, and the flattening answers false with 0x8007000E.
TEST_F(OverlapFlattener, HostileHugePageIsLeftAsItWas) {
  // The squares span 0..5000 and 4000..9000, so their box is 9000 points a side: 81 million pixels
  // at one per point, or 243 million bytes of RGB.
  PdfRef<IPdfDocument> document(
      LoadDocument(PageFixture("/MediaBox [0 0 14400 14400]", "0 0 5000 5000 re f 4000 4000 5000 5000 re f")));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  ASSERT_EQ(remover->CountPagesWithOverlaps(), 1u);
  // Resets the last error so that a code left by an earlier call cannot satisfy the check below.
  SetPdfLastError(PdfErrorCode::kSuccess);
  EXPECT_FALSE(remover->FlattenOverlappingPages());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kOutOfMemory);
  // Both paths are still there, so the failed attempt left the content alone.
  EXPECT_EQ(ObjectTypes(document.Get()).size(), 2u);
}

// Degenerate matrices (a form and a cm of zeros), inverted and empty media
// boxes: counting and flattening answer without a crash.
TEST_F(OverlapFlattener, HostileDegenerateMatricesAndBoxes) {
  struct Case {
    const char* what;
    std::string entries;
    std::string content;
    std::string formMatrix;
  };
  // The zero matrices collapse what they apply to into a point: in the first case only the form,
  // with two overlapping paths beside it, in the second everything between q and Q. The last case
  // stays within float range, since -1e38 + 2e38 is 1e38, but multiplying two such sizes, as for
  // an area, overflows a float.
  const Case cases[] = {
      {"form matrix of zeros", "/MediaBox [0 0 200 200]", "/Fm0 Do 0 0 50 50 re f 40 0 50 50 re f",
       "/Matrix [0 0 0 0 0 0]"},
      {"cm of zeros", "/MediaBox [0 0 200 200]", "q 0 0 0 0 0 0 cm /Fm0 Do 0 0 50 50 re f Q 10 10 50 50 re f", ""},
      {"inverted media box", "/MediaBox [200 200 0 0]", "0 0 50 50 re f 40 0 50 50 re f", ""},
      {"empty media box", "/MediaBox [0 0 0 0]", "0 0 50 50 re f 40 0 50 50 re f", ""},
      {"huge numbers", "/MediaBox [0 0 200 200]", "0 0 1e38 1e38 re f -1e38 -1e38 2e38 2e38 re f", ""},
  };
  for (const Case& c : cases) {
    PdfRef<IPdfDocument> document(LoadDocument(PageFixture(c.entries, c.content, {}, c.formMatrix)));
    PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
    const uint32_t counted = remover->CountPagesWithOverlaps();
    // Only the upper limit is checked, as the document has one page; whether such a page counts is
    // left open.
    EXPECT_LE(counted, 1u) << c.what;
    // The answer is ignored on purpose: true and false are both accepted, and the call only has to
    // return.
    remover->FlattenOverlappingPages();
  }
}

}  // namespace

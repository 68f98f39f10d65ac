// The feature remover over small documents holding every kind of action
// and script, a search index, links beside other annotations, and images
// on, partly beyond and wholly beyond the page; results checked with qpdf
// on the saved file and through the page objects.

#include "hostapi/document/pdf_feature_remover.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

PdfRef<IPdfDocument> Load(const std::string& bytes) { return LoadDocumentBytes(bytes); }

// The document saved and shown by qpdf --json=2.
std::string SavedJson(IPdfDocument* document, const std::string& name) {
  // Saves to memory first and then to a scratch file, because qpdf needs a path. Tests share the
  // scratch directory, so each should pass its own `name`.
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  EXPECT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  // A failure here does not stop the helper: the JSON is still returned, and the message carries
  // qpdf's whole output.
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  // Searching the JSON instead of the raw file finds names even where objects are stored
  // compressed. qpdf writes names with their slash and text strings with a "u:" prefix, hence
  // patterns such as "/Launch" and "u:go" in the tests.
  return vantrel::testing::RunToolUncached({"qpdf", "--json=2", path}).output;
}

// Actions everywhere a viewer runs one: the catalog's OpenAction
// (JavaScript) and AA, a page AA, an outline item, a Launch link beside a
// text note, a widget's A, a field kid's AA that no page lists, the
// JavaScript name tree and a search index.
std::string ActiveFixture() {
  // Bodies are numbered from 1: catalog, page tree, page 3, outlines 4, item 5, link 6, note 7,
  // widget 8, field 9 and its kid 10. The note has no action and serves as control. Object 10 is
  // missing from Annots and is reached only through the form's Fields, while widget 8 is reached
  // only through the page, so both routes have to be walked.
  return model_test::BuildPdf(
             {"<< /Type /Catalog /Pages 2 0 R /OpenAction << /S /JavaScript /JS (app.alert\\(1\\)) >> "
              "/AA << /WC << /S /JavaScript /JS (1) >> >> /Outlines 4 0 R /AcroForm << /Fields [9 0 R] >> "
              "/Names << /JavaScript << /Names [(a) << /S /JavaScript /JS (2) >>] >> >> "
              "/PieceInfo << /SearchIndex << /Private 1 >> >> >>",
              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R 7 0 R 8 0 R] "
              "/AA << /O << /S /JavaScript /JS (3) >> >> >>",
              "<< /First 5 0 R /Last 5 0 R /Count 1 >>",
              "<< /Title (go) /Parent 4 0 R /A << /S /URI /URI (http://example.com) >> >>",
              "<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] /A << /S /Launch /F (calc.exe) >> >>",
              "<< /Type /Annot /Subtype /Text /Rect [60 60 80 80] /Contents (note) >>",
              "<< /Type /Annot /Subtype /Widget /FT /Btn /T (push) /Rect [100 100 150 150] "
              "/A << /S /JavaScript /JS (4) >> >>",
              "<< /T (group) /Kids [10 0 R] >>",
              "<< /Parent 9 0 R /T (inner) /FT /Tx /AA << /K << /S /JavaScript /JS (5) >> >> >>"})
      .bytes;
}

TEST(PdfFeatureRemover, RemovesEveryActionScriptLinkAndSearchIndex) {
  PdfRef<IPdfDocument> document(Load(ActiveFixture()));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  ASSERT_TRUE(remover);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // Both questions are asked before anything is removed; otherwise the false answers further down
  // would prove nothing.
  EXPECT_TRUE(remover->HasSearchIndex());
  EXPECT_TRUE(remover->HasActiveContent());
  EXPECT_TRUE(remover->RemoveSearchIndex());
  EXPECT_TRUE(remover->RemoveActiveContent());
  EXPECT_FALSE(remover->HasSearchIndex());
  EXPECT_FALSE(remover->HasActiveContent());
  const std::string json = SavedJson(document.Get(), "sanitized.pdf");
  // "/AA" and "/A" are searched with their closing quotes, because a bare "/A" would also match
  // /Annots or /AcroForm. That "/Link" must be gone means the whole annotation is removed, not
  // just its action.
  for (const char* gone : {"/JavaScript", "/Launch", "/URI", "\"/AA\"", "\"/A\"", "/OpenAction", "/SearchIndex",
                           "/Link"}) {
    EXPECT_EQ(json.find(gone), std::string::npos) << gone;
  }
  // What is not active stays: the note, the widget, the outline item,
  // PieceInfo itself and the kid field.
  for (const char* kept : {"/Text", "/Widget", "u:go", "/PieceInfo", "u:inner"}) {
    // "u:go" is the title of the outline item whose URI action was removed: the item stays and
    // loses only its A entry.
    EXPECT_NE(json.find(kept), std::string::npos) << kept;
  }
}

// Each place alone is found, and removed.
TEST(PdfFeatureRemover, EachPlaceAloneCountsAsActive) {
  // The page dictionary is left open here; the loop appends `pageExtra` and then closes it.
  const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100]";
  // `catalogExtra` and `pageExtra` go into the open catalog and page dictionaries, and `more`
  // supplies the objects they refer to. An OpenAction that is an array merely names a destination
  // and does not count. The nested field has its AA three levels down, 4 to 5 to 6. Object 99 does
  // not exist, so that A reads as null. A link counts as active even with no action.
  const struct {
    const char* name;
    std::string catalogExtra;
    std::string pageExtra;
    std::vector<std::string> more;  // objects 4 on
    bool active;
  } cases[] = {
      {"OpenAction JavaScript", "/OpenAction << /S /JavaScript /JS (x) >>", "", {}, true},
      {"OpenAction destination array", "/OpenAction [3 0 R /Fit]", "", {}, false},
      {"page AA", "", "/AA << /C << /S /JavaScript /JS (x) >> >>", {}, true},
      {"nested field AA", "/AcroForm << /Fields [4 0 R] >>", "",
       {"<< /T (a) /Kids [5 0 R] >>", "<< /Parent 4 0 R /T (b) /Kids [6 0 R] >>",
        "<< /Parent 5 0 R /T (c) /FT /Tx /AA << /F << /S /JavaScript /JS (x) >> >> >>"},
       true},
      {"A that is not a dictionary", "/Outlines 4 0 R", "",
       {"<< /First 5 0 R /Last 5 0 R >>", "<< /Title (t) /Parent 4 0 R /A 99 0 R >>"}, false},
      {"link without action", "", "/Annots [<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] >>]", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Building each document from scratch with one feature in it means a positive answer can come
    // from that place alone.
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R " + c.catalogExtra + " >>",
                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page + " " + c.pageExtra + " >>"};
    bodies.insert(bodies.end(), c.more.begin(), c.more.end());
    PdfRef<IPdfDocument> document(Load(model_test::BuildPdf(bodies).bytes));
    PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
    EXPECT_EQ(remover->HasActiveContent(), c.active);
    // Also called where nothing is active, so the check below covers a removal that has nothing to
    // do. The return value is left open.
    remover->RemoveActiveContent();
    EXPECT_FALSE(remover->HasActiveContent());
  }
}

TEST(PdfFeatureRemover, SearchIndexThatIsNotADictionaryIsRemovedUnreported) {
  // SearchIndex is the number 5 here, not a dictionary. The query answers only for a dictionary,
  // while the removal drops the key whatever its value is, so false followed by a successful
  // removal is the expected pair.
  PdfRef<IPdfDocument> document(Load(model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R /PieceInfo "
                                                           "<< /SearchIndex 5 /Other << /Private 1 >> >> >>",
                                                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] >>"})
                                         .bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  EXPECT_FALSE(remover->HasSearchIndex());
  EXPECT_TRUE(remover->RemoveSearchIndex());
  const std::string json = SavedJson(document.Get(), "no-index.pdf");
  EXPECT_EQ(json.find("/SearchIndex"), std::string::npos);
  // The neighbouring entry stays, so only the one key was taken out of PieceInfo.
  EXPECT_NE(json.find("/Other"), std::string::npos);
}

// Outline siblings and field kids that loop back end the walk.
TEST(PdfFeatureRemoverHostile, CyclicOutlinesAndFieldsEnd) {
  // Outline item 5 is its own Next and its own First. Field 6 lists itself as a kid before 7, and
  // 7 points back to 6. The only script hangs on 7, so a walk must skip the repeated 6 and still
  // go on to its sibling; giving up at the first repeat would miss it.
  PdfRef<IPdfDocument> document(Load(
      model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /AcroForm << /Fields [6 0 R] >> >>",
                            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] >>",
                            "<< /First 5 0 R >>", "<< /Title (loop) /Next 5 0 R /First 5 0 R >>",
                            "<< /T (f) /Kids [6 0 R 7 0 R] >>",
                            "<< /Parent 6 0 R /Kids [6 0 R] /AA << /K << /S /JavaScript /JS (x) >> >> >>"})
          .bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  EXPECT_TRUE(remover->HasActiveContent());
  remover->RemoveActiveContent();
  // Getting here shows that the removal walk ends as well, and false shows that it reached the
  // script in object 7.
  EXPECT_FALSE(remover->HasActiveContent());
}

// An unloaded document holds nothing to find or remove.
TEST(PdfFeatureRemover, UnloadedDocumentHasNothing) {
  // Nothing has been loaded or created, yet the document still hands out a remover.
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  ASSERT_TRUE(remover);
  EXPECT_FALSE(remover->HasSearchIndex());
  // True here does not mean that something was found: removing from nothing counts as success.
  // RemoveRedundantContent below differs and answers false.
  EXPECT_TRUE(remover->RemoveSearchIndex());
  EXPECT_FALSE(remover->HasActiveContent());
  EXPECT_TRUE(remover->RemoveActiveContent());
  EXPECT_EQ(remover->CountRedundantContent(nullptr), 0u);
  EXPECT_FALSE(remover->RemoveRedundantContent(nullptr));
}

// Page 1 (200 x 200): an image wholly right of the page, another after it,
// one 0.005 pt past the right edge, one 0.02 pt past it, one covering the
// left half and 50 pt beyond the left edge (15 pixels wide), and last an
// image far off the page. Page 2: an image of zero height on the edge.
std::string OffPageFixture() {
  // The matrix maps the unit square, so "50 0 0 50 300 10" covers x from 300 to 350. The next
  // image starts at 260, the third ends at 200.005 and the fourth at 200.02. Im1 is 150 wide from
  // x = -50, so it ends at 100.
  const std::string content =
      "q 50 0 0 50 300 10 cm /Im0 Do Q q 50 0 0 50 260 10 cm /Im0 Do Q "
      "q 50 0 0 50 150.005 10 cm /Im0 Do Q q 50 0 0 50 150.02 70 cm /Im0 Do Q "
      "q 150 0 0 100 -50 100 cm /Im1 Do Q q 10 0 0 10 500 500 cm /Im0 Do Q";
  // Runs from x = 180 to 230 across the right edge, but with a height of zero its matrix has
  // determinant 0 and cannot be inverted.
  const std::string flat = "q 50 0 0 0 180 10 cm /Im0 Do Q";
  // Raw RGB samples at 8 bits: 8 * 8 * 3 = 192 and 15 * 8 * 3 = 360 bytes. These must match the
  // /Length values written below, so change dimensions and lengths together.
  const std::string small(8 * 8 * 3, 'A');
  const std::string wide(15 * 8 * 3, 'B');
  // Both pages use the same resources and Im0 is drawn six times in all, so cropping one placement
  // must not change the image shown by the others.
  const std::string resources = "/Resources << /XObject << /Im0 6 0 R /Im1 7 0 R >> >>";
  return model_test::BuildPdf(
             {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 8 0 R] /Count 2 >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R " + resources + " >>",
              "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
              "<< /Length " + std::to_string(flat.size()) + " >>\nstream\n" + flat + "\nendstream",
              "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
              "/Length 192 >>\nstream\n" + small + "\nendstream",
              "<< /Type /XObject /Subtype /Image /Width 15 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
              "/Length 360 >>\nstream\n" + wide + "\nendstream",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R " + resources + " >>"})
      .bytes;
}

// `box` tells where the image is drawn, `width` how many pixel columns it has. Both are needed,
// because a crop must shrink the two together.
struct PlacedImage {
  PdfRect box;
  int32_t width;
};

// Collects the images of a page in list order, which the tests rely on when they index the result.
// The content is parsed before the object list is asked for.
std::vector<PlacedImage> PageImages(IPdfDocument* document, int index) {
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(index));
  EXPECT_TRUE(page->ParseContent());
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  std::vector<PlacedImage> images;
  EXPECT_TRUE(list);
  // The position starts before the first object, so MoveNext comes ahead of each GetObject.
  // Without a list the position is null and the loop is skipped.
  PdfRef<IPdfPageObjectRef> position(list ? list->GetStart() : nullptr);
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    // This type check is what makes the static_cast to IPdfImageObject below valid.
    if (!object || object->GetType() != kPdfPageObjectImage) continue;
    PdfRef<IPdfImageXObject> image(static_cast<IPdfImageObject*>(object.Get())->GetImageXObject());
    images.push_back({object->GetBBox(), image ? image->GetWidth() : 0});
  }
  return images;
}

class RecordingProgress final : public IPdfProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The object lives on the stack of a test, so its reference count is a constant: Release must
  // never lead to a delete.
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  bool IsStopRequested() override { return false; }
  void SetRange(float minimum, float maximum) override { ranges.push_back({minimum, maximum}); }
  void SetPosition(float position) override { positions.push_back(position); }
  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
};

// The page-object lists the cleaner walks come from the library's wiring.
class OffPageImages : public ::testing::Test {
 protected:
  // Runs once per test suite and is inherited by PdfFeatureRemoverDamage, so the damage tests are
  // wired too.
  static void SetUpTestSuite() { WireLibrary(); }
};

TEST_F(OffPageImages, AreDeletedAndCroppedToThePage) {
  PdfRef<IPdfDocument> document(Load(OffPageFixture()));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  // The count of 2 expected below is one per page, not per image: page 1 holds several such images
  // and still adds 1. Page 2 is counted for its flat image, although the removal later keeps that
  // one.
  RecordingProgress progress;
  // Both pages hold such an image; nothing is unused.
  EXPECT_EQ(remover->CountRedundantContent(&progress), 2u);
  ASSERT_FALSE(progress.ranges.empty());
  EXPECT_EQ(progress.ranges.front(), std::make_pair(0.0f, 1.0f));
  // One position per page, its index divided by the page count: 0/2 and 1/2. No closing 1.0 is
  // reported.
  EXPECT_EQ(progress.positions, (std::vector<float>{0.0f, 0.5f}));
  EXPECT_TRUE(remover->RemoveRedundantContent(nullptr));

  const std::vector<PlacedImage> images = PageImages(document.Get(), 0);
  // Six images were drawn. Those at x = 300, 260 and 500 are deleted, and the other three keep
  // their order. The first two stand side by side in the content, so deleting one must not make
  // the walk skip the next.
  ASSERT_EQ(images.size(), 3u);
  // 0.005 pt past: left alone.
  EXPECT_FLOAT_EQ(images[0].box.right, 200.005f);
  // Still 8 columns, although the same Im0 was cropped in its next placement.
  EXPECT_EQ(images[0].width, 8);
  // 0.02 pt past: cut back to the edge.
  EXPECT_NEAR(images[1].box.right, 200.0f, 0.006f);
  // The left edge stays where it was. The tolerance of 0.006 on the right edge is smaller than the
  // 0.02 overhang, so an image left uncut would fail.
  EXPECT_NEAR(images[1].box.left, 150.02f, 0.01f);
  // The left third of the wide image went: 10 of its 15 columns remain,
  // shown over the visible half of the page only.
  EXPECT_EQ(images[2].width, 10);
  // The image spread 15 columns over 150 points, 10 points each. The 50 points left of the page
  // are 5 columns, so 10 columns remain over x from 0 to 100. The height was inside the page and
  // stays 100 to 200.
  EXPECT_NEAR(images[2].box.left, 0.0f, 0.01f);
  EXPECT_NEAR(images[2].box.right, 100.0f, 0.01f);
  EXPECT_NEAR(images[2].box.bottom, 100.0f, 0.01f);
  EXPECT_NEAR(images[2].box.top, 200.0f, 0.01f);
  // The image of zero height cannot be mapped back to its pixels: kept.
  EXPECT_EQ(PageImages(document.Get(), 1).size(), 1u);

  // What is saved is what pdfimages lists: three images on page 1.
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  ASSERT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/off-page.pdf";
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  // The options -f 1 and -l 1 limit the listing to the first page.
  const std::string list = vantrel::testing::RunToolUncached({"pdfimages", "-f", "1", "-l", "1", "-list", path}).output;
  size_t lines = 0;
  // Each row of the listing starts with the page number padded to a fixed width, so the newline
  // with the padded 1 matches rows and not the header lines.
  for (size_t at = list.find("\n   1 "); at != std::string::npos; at = list.find("\n   1 ", at + 1)) ++lines;
  EXPECT_EQ(lines, 3u) << list;
  // The cropped image as another program sees it: 10 wide, 8 high, still RGB.
  EXPECT_NE(list.find("   10     8  rgb"), std::string::npos) << list;
}

// The image covers 10 to 60 both ways, well inside the 200 x 200 page. The last body, object 6, is
// referred to by nothing and is the only thing left to count.
TEST_F(OffPageImages, ImagesOnThePageLeaveOnlyUnusedObjectsToCount) {
  // 4 * 4 * 3 = 48 bytes, matching the /Length of the image below.
  const std::string small(4 * 4 * 3, 'A');
  const std::string content = "q 50 0 0 50 10 10 cm /Im0 Do Q";
  PdfRef<IPdfDocument> document(Load(
      model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                            "/Resources << /XObject << /Im0 5 0 R >> >> >>",
                            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
                            "<< /Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB "
                            "/BitsPerComponent 8 /Length 48 >>\nstream\n" + small + "\nendstream",
                            "<< /Orphan 1 >>"})
          .bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  EXPECT_EQ(remover->CountRedundantContent(nullptr), 1u);
  // False although the unused object does go, as the count of 0 on the next line shows. The return
  // value therefore does not report the dropping of unused objects.
  EXPECT_FALSE(remover->RemoveRedundantContent(nullptr));
  EXPECT_EQ(remover->CountRedundantContent(nullptr), 0u);
  EXPECT_EQ(PageImages(document.Get(), 0).size(), 1u);
}

// Damaged files open or fail; whatever opens is probed and cleaned
// without a crash.
class PdfFeatureRemoverDamage : public OffPageImages {};

TEST_F(PdfFeatureRemoverDamage, DamagedFilesAreProbedSafely) {
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-no-xref.pdf", "dmg-truncated.pdf",
                           "dmg-junk-prefix.pdf"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(std::string(bytes.begin(), bytes.end())));
    // A load that fails is an accepted outcome for these files; only those that open are taken
    // further.
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
    ASSERT_TRUE(remover);
    // The answers are ignored because they depend on how much of the damaged file could be
    // recovered. Each call works on the document as the calls before it left it, so the later ones
    // run on a file that is both damaged and edited.
    remover->HasActiveContent();
    remover->RemoveActiveContent();
    remover->CountRedundantContent(nullptr);
    remover->RemoveRedundantContent(nullptr);
    remover->CountPagesWithOverlaps();
    remover->FlattenOverlappingPages();
    // The one firm demand: no active content is found after the removal, even once the other steps
    // have changed the document.
    EXPECT_FALSE(remover->HasActiveContent());
  }
}

}  // namespace

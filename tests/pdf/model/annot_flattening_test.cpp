// Flattening of annotations and widgets over the library's annotation
// layer and form model: which annotations each operation takes, the modes, the
// placement of appearances, progress, and real files whose flattened
// pages render as the originals do with their annotations.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/model/annot_flattening.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_progress.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "tests/pdf/model/library_wiring_scope.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/recording_progress.h"
#include "tests/support/raster_compare.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// A page with annotations: `annots` are the bodies of objects 5, 6, ...,
// all listed in Annots, and object 20 is an appearance with box `bbox`.
std::string AnnotPage(const std::vector<std::string>& annots, const std::string& bbox = "[0 0 100 50]",
                      const std::string& catalog = "") {
  // Object numbers follow the position in `bodies`, counted from 1: four fixed objects come first,
  // so annotation i becomes object 5 + i, and these references must agree with that.
  std::string refs;
  for (size_t i = 0; i < annots.size(); ++i) refs += std::to_string(5 + i) + " 0 R ";
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R " + catalog + " >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Annots [" + refs + "] >>",
      "<< /Length 0 >>\nstream\n\nendstream"};
  // Null objects fill the list up to 19 bodies so that the appearance is always object 20. This
  // holds for up to 15 annotations; a sixteenth would make it object 21, and the "20 0 R"
  // references would point at an annotation.
  bodies.insert(bodies.end(), annots.begin(), annots.end());
  while (bodies.size() < 19) bodies.push_back("null");
  // The length counts the 15 characters of the drawing line and its line break, 16 in all, so it
  // must change along with the content.
  bodies.push_back("<< /Type /XObject /Subtype /Form /BBox " + bbox + " /Length 16 >>\nstream\n0 0 100 50 re f\n\nendstream");
  return model_test::BuildPdf(bodies).bytes;
}

// The rectangle is 100 by 100 units with its lower left corner at (200, 300), which the placement
// test relies on. `more` goes inside the dictionary, for entries such as flags or field keys.
std::string Annot(const std::string& subtype, const std::string& more = "") {
  return "<< /Type /Annot /Subtype /" + subtype + " /Rect [200 300 300 400] /AP << /N 20 0 R >> " + more + " >>";
}

// Reads the page dictionary itself, so the result shows what an operation removed and keeps the
// order of those that stay. A missing Annots array gives an empty list, just as an empty array
// does.
std::vector<std::string> Subtypes(model_test::LoadedPage* page) {
  std::vector<std::string> subtypes;
  CPdfiumArray* annots = page->page->GetPageDict()->GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) subtypes.push_back(annots->GetDictAt(i)->GetNameFor("Subtype").c_str());
  return subtypes;
}

TEST(AnnotFlattening, AnnotationsAndWidgetsAreTakenApart) {
  model_test::LibraryWiringScope wiring;
  // The widget is the third annotation and hence object 7, the number that the Fields array of the
  // form names.
  auto page = model_test::LoadPage(AnnotPage(
      {Annot("Link"), "<< /Type /Annot /Subtype /Popup /Rect [0 0 10 10] >>",
       Annot("Widget", "/FT /Tx /T (name)")},
      "[0 0 100 50]", "/AcroForm << /Fields [7 0 R] >>"));
  CFlattenContext context;
  InitPageRecord(&context, page->page.get());
  model_test::CRecordingProgress progress;
  ASSERT_TRUE(FlattenAnnotations(&context, 0, &progress));
  // The link was drawn and removed. The popup and the widget are not taken by this operation, so
  // they stay in their old order.
  EXPECT_EQ(Subtypes(page.get()), (std::vector<std::string>{"Popup", "Widget"}));
  EXPECT_EQ(page->Platform()->GetCount(), 1u);
  EXPECT_EQ(progress.ranges, (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
  // Stops the test here if no position was reported, as back() on an empty vector is undefined.
  ASSERT_FALSE(progress.positions.empty());
  EXPECT_FLOAT_EQ(progress.positions.back(), 1.0f);
  ASSERT_TRUE(FlattenFormFields(&context, 0, nullptr));
  EXPECT_EQ(Subtypes(page.get()), (std::vector<std::string>{"Popup"}));
  // The count adds up over both calls: one object from the link and one from the widget.
  EXPECT_EQ(page->Platform()->GetCount(), 2u);
  // The field of the flattened widget keeps its record in the form model.
  CFormModel* model = page->document->GetFormModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->FindFieldsByName(L"name").size(), 1u);
}

TEST(AnnotFlattening, PrintModeDrawsOnlyPrintedAnnotations) {
  model_test::LibraryWiringScope wiring;
  // The flag values are those of the PDF format, where 2 is Hidden and 4 is Print. So 4 is drawn,
  // 6 is both and Hidden wins, and 0 lacks Print.
  const struct {
    int flags;
    size_t drawn;
  } cases[] = {{4, 1}, {6, 0}, {0, 0}};
  for (const auto& c : cases) {
    auto page = model_test::LoadPage(AnnotPage({Annot("Square", "/F " + std::to_string(c.flags))}));
    CFlattenContext context;
    InitPageRecord(&context, page->page.get());
    ASSERT_TRUE(FlattenAnnotations(&context, kFlattenPrint, nullptr));
    EXPECT_EQ(page->Platform()->GetCount(), c.drawn) << c.flags;
    // The list is emptied in all three cases: an annotation that the mode does not draw is still
    // removed, not left behind.
    EXPECT_TRUE(Subtypes(page.get()).empty()) << c.flags;
  }
  // View mode leaves out hidden ones too.
  auto hidden = model_test::LoadPage(AnnotPage({Annot("Square", "/F 2")}));
  CFlattenContext context;
  InitPageRecord(&context, hidden->page.get());
  ASSERT_TRUE(FlattenAnnotations(&context, kFlattenView, nullptr));
  EXPECT_EQ(hidden->Platform()->GetCount(), 0u);
}

TEST(AnnotFlattening, AppearanceBoxIsPlacedOntoTheRectangle) {
  model_test::LibraryWiringScope wiring;
  // The matrix maps the box onto the rectangle of Annot(): width 100 / 100 gives 1, height 100 /
  // 50 gives 2, and the origin moves to (200, 300). An empty box has no size to divide by, and the
  // appearance is then placed with the identity matrix.
  const struct {
    const char* bbox;
    CPdfiumMatrix placement;
  } cases[] = {{"[0 0 100 50]", CPdfiumMatrix(1, 0, 0, 2, 200, 300)}, {"[0 0 0 0]", CPdfiumMatrix()}};
  for (const auto& c : cases) {
    auto page = model_test::LoadPage(AnnotPage({Annot("Square")}, c.bbox));
    CFlattenContext context;
    InitPageRecord(&context, page->page.get());
    ASSERT_TRUE(FlattenAnnotations(&context, 0, nullptr));
    // The empty box must still yield an object, and the check also guards the access to the first
    // element below.
    ASSERT_EQ(page->Platform()->GetCount(), 1u);
    EXPECT_EQ(page->Objects()[0]->AsForm()->formMatrix, c.placement) << c.bbox;
  }
}

// Without a normal appearance the maker is asked; when it gives nothing,
// a kind that viewers draw all the same stays on the page as it is (a
// note, a shape), while a link and an annotation whose state has no
// appearance (both show nothing) go.
TEST(AnnotFlattening, MissingAppearanceAsksTheMakerElseKeepsWhatViewersDraw) {
  model_test::LibraryWiringScope wiring;
  const std::string noAppearance = "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>";
  const std::string link = "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>";
  const std::string noState = "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /AP << /N << /On 20 0 R >> >> /AS /Off >>";
  const std::string note = "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>";
  // What is expected of the five in order: the first square is drawn with the maker's form, the
  // second stays, the link goes, the square with state Off goes since its appearances hold only
  // On, and the note stays.
  auto page = model_test::LoadPage(AnnotPage({noAppearance, noAppearance, link, noState, note}));
  CFlattenContext context;
  InitPageRecord(&context, page->page.get());
  int asked = 0;
  CPdfiumDocument* document = page->document->GetPdfDocument();
  context.appearanceMaker = [&](CAnnotHandle*) -> std::unique_ptr<CPdfiumForm> {
    // The counter is compared before it is raised, so only the first call gets a form and the
    // later ones get null.
    if (asked++ > 0) return nullptr;
    auto form = std::make_unique<CPdfiumForm>(document, nullptr, document->GetOrParseIndirectObject(20)->AsStream());
    form->ParseContent();
    return form;
  };
  ASSERT_TRUE(FlattenAnnotations(&context, 0, nullptr));
  // The maker is asked once for each annotation, also for the link and the one without a matching
  // state, which end up removed.
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(page->Platform()->GetCount(), 1u);
  EXPECT_EQ(Subtypes(page.get()), (std::vector<std::string>{"Square", "Text"}));
  // Without the Print flag they are not drawn in print mode, so they go.
  InitPageRecord(&context, page->page.get());
  ASSERT_TRUE(FlattenAnnotations(&context, kFlattenPrint, nullptr));
  // The square and the note that stayed before have no F entry, so their flags count as 0 and
  // print mode drops them.
  EXPECT_EQ(Subtypes(page.get()), (std::vector<std::string>{}));
}

TEST(AnnotFlattening, EmptyOrMissingListsAndModels) {
  {
    // The scope ends with this block, so the second half runs without the annotation layer.
    // Declared first, it is destroyed last, after the page and the context that were made under
    // it.
    model_test::LibraryWiringScope wiring;
    auto page = model_test::LoadPage(AnnotPage({}));
    CFlattenContext context;
    InitPageRecord(&context, page->page.get());
    // A page with nothing to flatten counts as success; false is kept for the case below, where
    // the list cannot be had at all.
    EXPECT_TRUE(FlattenAnnotations(&context, 0, nullptr));
    EXPECT_EQ(page->Platform()->GetCount(), 0u);
  }
  // Without the annotation layer there is no list to flatten.
  auto page = model_test::LoadPage(AnnotPage({Annot("Square")}));
  CFlattenContext context;
  InitPageRecord(&context, page->page.get());
  EXPECT_FALSE(FlattenAnnotations(&context, 0, nullptr));
  EXPECT_FALSE(FlattenFormFields(&context, 0, nullptr));
  EXPECT_EQ(Subtypes(page.get()).size(), 1u);
}

// Flattens every page of a corpus file, regenerates and saves it, and
// compares it with the original.
void CheckFlattenedFile(const std::string& name, bool widgets) {
  // The chosen operation must be able to empty every annotation list of the file, as the checks on
  // the saved copy demand it. A file with a popup or a widget would therefore not suit the run for
  // plain annotations.
  model_test::LibraryWiringScope wiring;
  const std::string source = vantrel::testing::CorpusPath(name);
  auto document = std::make_unique<CEngineDocument>();
  ASSERT_EQ(model_test::LoadCorpus(*document, name), 0);
  for (int i = 0; i < document->GetPageCount(); ++i) {
    auto page = document->GetPage(i);
    // The page content is parsed first, so that the generator below writes the old objects
    // together with the added ones.
    ASSERT_TRUE(page->ParseContent());
    CFlattenContext context;
    InitPageRecord(&context, page.get());
    ASSERT_TRUE(widgets ? FlattenFormFields(&context, kFlattenView, nullptr)
                        : FlattenAnnotations(&context, kFlattenView, nullptr));
    // Flattening adds objects to the page in memory; this step turns them into page content,
    // without which the saved file would lose the appearances.
    ASSERT_TRUE(CPageContentGenerator(page->GetPlatformPage(), false).GenerateContent());
  }
  CPdfiumMemoryFileWrite output;
  CPdfiumCreator creator(document->GetPdfDocument());
  ASSERT_TRUE(creator.Start(&output, 0));
  ASSERT_EQ(creator.Continue(nullptr), 0);
  const std::string saved = vantrel::testing::ScratchDir() + "/flat.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(saved, output.GetBytes().data(), output.GetBytes().size()));
  // The count is taken before the document is released, since the loop over the rendered pages
  // still needs it.
  const int pages = document->GetPageCount();
  document.reset();
  // No annotations left on any page, no fields with widgets.
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", saved}).output;
  auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = json.find(text); at != std::string::npos; at = json.find(text, at + 1)) ++n;
    return n;
  };
  // Compares the number of Annots keys with the number of those that hold an empty array. Pages
  // without the key add to neither side, so equality means that no list has an entry left.
  EXPECT_EQ(count("\"/Annots\":"), count("\"/Annots\": []"));
  EXPECT_NE(json.find("\"fields\": []"), std::string::npos);
  for (int p = 1; p <= pages; ++p) {
    // At 72 dpi one point becomes one pixel, so a page 612 points wide gives an image 612 pixels
    // wide. The tool counts pages from 1, while GetPage above counts from 0.
    const auto original = vantrel::testing::PdftoppmPage(source, p, 72);
    // The saved page is drawn with and without annotations, and both must match the original drawn
    // with them. This proves that the appearances now belong to the page content.
    for (bool hide : {false, true}) {
      std::vector<std::string> argv = {"pdftoppm", "-r", "72", "-f", std::to_string(p), "-l", std::to_string(p)};
      if (hide) argv.push_back("-hide-annotations");
      argv.push_back(saved);
      const auto flat = vantrel::testing::ReadPpm(vantrel::testing::RunToolUncached(argv).output);
      ASSERT_EQ(flat.width, original.width);
      // The images are compared in both orders, so the limits hold whichever of the two is taken
      // as the reference.
      for (const auto& c : {vantrel::testing::CompareImages(flat, original), vantrel::testing::CompareImages(original, flat)}) {
        EXPECT_GE(c.withinShare, 0.95) << "page " << p << (hide ? " hidden" : "");
        EXPECT_LE(c.meanDifference, 8) << "page " << p << (hide ? " hidden" : "");
      }
    }
  }
}

TEST(AnnotFlattening, FlattenedAnnotationsOfMuAnnotsRenderAsTheOriginal) { CheckFlattenedFile("mu-annots.pdf", false); }

TEST(AnnotFlattening, FlattenedWidgetsOfRlFormRenderAsTheOriginal) { CheckFlattenedFile("rl-form.pdf", true); }

}  // namespace

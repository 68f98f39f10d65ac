// Flattening through the public page (slots 44 and 45): the whole page,
// the list of annotations to flatten and the list of those to keep, the
// modes over hidden annotations, the host's appearance source, progress,
// a page the host parsed, real files saved and checked with qpdf and
// pdftoppm, and damaged input.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_object_collection.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/hostapi/document/public_document_io.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/recording_progress.h"
#include "tests/support/test_paths.h"

namespace {

using pdf_api_test::SaveToScratch;

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// The id for the collections these tests build by hand, both in Items and in the test of refused
// items.
constexpr PdfInterfaceId kTestListId = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};

// Members are destroyed in reverse order, so the page is let go before the page list and the page
// list before the document.
struct Loaded {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPages> pages;
  PdfRef<IPdfPage> page;
};

// A failed load is recorded without ending the test, since ASSERT macros need a function that
// returns void. The page stays null when the document has no page list or no pages.
Loaded Load(const std::string& bytes) {
  WireLibrary();
  Loaded loaded;
  loaded.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
  EXPECT_EQ(loaded.document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  loaded.pages = PdfRef<IPdfPages>(loaded.document->GetPages());
  if (loaded.pages && loaded.pages->GetCount() > 0) loaded.page = PdfRef<IPdfPage>(loaded.pages->GetPage(0));
  return loaded;
}

// One page whose annotations are objects 5, 6, ... (all in Annots); object
// 20 is an appearance drawing a filled box.
std::string AnnotPage(const std::vector<std::string>& annots, const std::string& catalog = "") {
  std::string refs;
  // The first annotation becomes "5 0 R", because objects 1 to 4 are the catalog, the page tree,
  // the page and its content.
  for (size_t i = 0; i < annots.size(); ++i) refs += std::to_string(5 + i) + " 0 R ";
  // The content stream draws a single path and is exactly 12 bytes long. Drawn relies on the one
  // path, and the test of a host-parsed page relies on the 12 bytes.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R " + catalog + " >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Annots [" + refs + "] >>",
      "<< /Length 12 >>\nstream\n0 0 5 5 re f\nendstream"};
  // The annotations start at index 4 of the bodies and so become objects 5 onward, as the
  // references above expect.
  bodies.insert(bodies.end(), annots.begin(), annots.end());
  while (bodies.size() < 19) bodies.push_back("null");
  // The null padding brings the list to 19 bodies, which makes this one object 20, the number
  // Annot refers to. That holds for at most 15 annotations, objects 5 to 19.
  bodies.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 16 >>\nstream\n0 0 100 50 re f\n\nendstream");
  return model_test::BuildPdf(bodies).bytes;
}

// Annotations made here share the one appearance, object 20. Extra entries such as flags or a
// Popup link go in through `more`.
std::string Annot(const std::string& subtype, const std::string& more = "") {
  return "<< /Type /Annot /Subtype /" + subtype + " /Rect [200 300 300 400] /AP << /N 20 0 R >> " + more + " >>";
}

CEnginePage* Engine(IPdfPage* page) { return GetEnginePage(page); }

// The object numbers left in the page's Annots.
std::vector<uint32_t> AnnotNumbers(IPdfPage* page) {
  std::vector<uint32_t> numbers;
  // A page with no Annots array and one with an empty array both give an empty list, so callers
  // can't tell them apart.
  CPdfiumArray* annots = Engine(page)->GetPageDict()->GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) numbers.push_back(annots->GetDictAt(i)->GetObjNum());
  return numbers;
}

// Form objects the flattening drew (the page's own content is one path).
size_t Drawn(IPdfPage* page) {
  // Parsing comes first because a flattening may have dropped the page's parsed objects. The
  // subtraction holds only for pages from AnnotPage, whose own content gives one object: a path
  // and two forms count 3, so 2 were drawn.
  Engine(page)->ParseContent();
  return Engine(page)->GetPlatformPage()->GetCount() - 1;
}

// The page's annotation objects whose numbers are in `numbers`.
PdfRef<IPdfObjectCollection> Items(IPdfPage* page, const std::vector<uint32_t>& numbers) {
  // The result follows the order of the page's annotations, not the order of `numbers`.
  PdfRef<IPdfObjectCollection> all(page->GetAnnotations());
  PdfRef<CPdfObjectCollection> chosen(new CPdfObjectCollection(kTestListId));
  PdfRef<IPdfObjectEnumerator> cursor(all->GetEnumerator());
  while (cursor->MoveNext()) {
    PdfRef<IPdfAnnotation> item(static_cast<IPdfAnnotation*>(cursor->GetCurrent()));
    // Share takes a second reference and Detach hands it to the collection, while `item` still
    // releases its own at the end of the round.
    for (uint32_t number : numbers)
      if (item->GetObjectNumber() == number) chosen->Append(PdfRef<IPdfAnnotation>::Share(item.Get()).Detach());
  }
  return PdfRef<IPdfObjectCollection>(chosen.Detach());
}

using Progress = vantrel::testing::CRecordingProgress;

void ExpectPositions(const std::vector<float>& got, const std::vector<float>& want) {
  // The sizes must match before the loop, or it could read past the end of `got`. On a mismatch
  // only this helper returns, and the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.001) << i;
}

// Passed to AnnotPage these become objects 5 to 8, the numbers used in the case table below.
const std::vector<std::string> kFour = {Annot("Square"), Annot("Circle"), Annot("Ink"), Annot("Stamp")};

TEST(PageFlattener, WholePageLeavesWidgetsAndPopupsAndWritesTheContent) {
  Loaded doc = Load(AnnotPage({Annot("Square", "/Popup 6 0 R"), "<< /Type /Annot /Subtype /Popup /Rect [0 0 9 9] /Parent 5 0 R >>",
                               Annot("Widget", "/FT /Tx /T (a)"), Annot("Circle")},
                              "/AcroForm << /Fields [7 0 R] >>"));
  // A null list means the whole page. Square, Popup, Widget and Circle are objects 5 to 8, and
  // only the widget, 7, remains: the popup leaves Annots as well, but adds no drawn form.
  ASSERT_TRUE(doc.page->FlattenAnnotations(nullptr, false, kPdfFlattenAll, nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_EQ(AnnotNumbers(doc.page.Get()), (std::vector<uint32_t>{7}));
  // The call parsed the page, so it wrote the content and let the parse go.
  EXPECT_FALSE(Engine(doc.page.Get())->IsContentParsed());
  // Drawn parses the page again, so the two forms are counted from the content that was written,
  // not from objects left in memory.
  EXPECT_EQ(Drawn(doc.page.Get()), 2u);
  // Widgets belong to this call and not to the one before: it takes object 7 out of Annots and
  // raises the drawn forms from 2 to 3.
  ASSERT_TRUE(doc.page->FlattenFields(nullptr, false, kPdfFlattenAll, nullptr, nullptr));
  EXPECT_TRUE(AnnotNumbers(doc.page.Get()).empty());
  EXPECT_EQ(Drawn(doc.page.Get()), 3u);
}

TEST(PageFlattener, ListsNameTargetsOrKeepers) {
  struct Case {
    // True makes `items` the annotations to flatten, false makes them the ones to keep.
    bool targets;
    std::vector<uint32_t> items;
    std::vector<uint32_t> left;
    std::vector<float> positions;
  };
  // Three targets report thirds and end at 2/3. A list of keepers reports quarters of all four
  // annotations on the page: 0, 0.25, 0.5, then 1. An empty list of targets succeeds, changes
  // nothing and reports no position.
  const Case cases[] = {
      {true, {5, 7, 8}, {6}, {0.0f, 1.0f / 3, 2.0f / 3}},
      {false, {6}, {6}, {0.0f, 0.25f, 0.5f, 1.0f}},
      {true, {}, {5, 6, 7, 8}, {}},
  };
  for (const Case& c : cases) {
    // Flattening changes the page, so each case needs a freshly loaded document.
    Loaded doc = Load(AnnotPage(kFour));
    PdfRef<IPdfObjectCollection> items(Items(doc.page.Get(), c.items));
    PdfRef<Progress> progress(new Progress);
    EXPECT_TRUE(doc.page->FlattenAnnotations(items.Get(), c.targets, 0, nullptr, progress.Get()));
    EXPECT_EQ(AnnotNumbers(doc.page.Get()), c.left);
    ExpectPositions(progress->positions, c.positions);
    // A run with items announces a single range from 0 to 1. For the empty list the ranges are not
    // checked.
    if (!c.items.empty()) {
      EXPECT_EQ(progress->ranges, (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    }
  }
}

TEST(PageFlattener, WidgetAmongAnnotationTargetsStopsTheCall) {
  Loaded doc = Load(AnnotPage({Annot("Square"), Annot("Widget", "/FT /Tx /T (a)"), Annot("Circle")},
                              "/AcroForm << /Fields [6 0 R] >>"));
  PdfRef<IPdfObjectCollection> items(Items(doc.page.Get(), {5, 6, 7}));
  // Targets are taken in turn: 5 is flattened, the widget 6 fails the call and 7 is not reached.
  // The failure does not roll the page back.
  EXPECT_FALSE(doc.page->FlattenAnnotations(items.Get(), true, 0, nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The one before the widget stays flattened.
  EXPECT_EQ(AnnotNumbers(doc.page.Get()), (std::vector<uint32_t>{6, 7}));
}

TEST(PageFlattener, ModesDrawByFlagsAndRemoveEverything) {
  // Flags: none, Invisible 1, Hidden 2, Print 4, NoView 32, Print|Hidden.
  const std::vector<std::string> annots = {Annot("Square"), Annot("Square", "/F 1"), Annot("Square", "/F 2"),
                                           Annot("Square", "/F 4"), Annot("Square", "/F 36"), Annot("Square", "/F 6")};
  // The counts fit these flags: for view, no flags and Print alone; for print, F 4 and F 36, while
  // Hidden rules out F 6. The bare value 7 draws all six, as kPdfFlattenAll does.
  const struct {
    uint32_t mode;
    size_t drawn;
  } cases[] = {{kPdfFlattenAll, 6}, {kPdfFlattenView, 2}, {kPdfFlattenPrint, 2}, {7, 6}};
  for (const auto& c : cases) {
    Loaded doc = Load(AnnotPage(annots));
    ASSERT_TRUE(doc.page->FlattenAnnotations(nullptr, false, c.mode, nullptr, nullptr));
    // Annotations that the mode does not draw leave the page too, so their look is gone from the
    // result.
    EXPECT_TRUE(AnnotNumbers(doc.page.Get()).empty()) << c.mode;
    EXPECT_EQ(Drawn(doc.page.Get()), c.drawn) << c.mode;
  }
}

// Gives the form it holds for every annotation, counting the questions.
class Appearances final : public CPdfRefCounted<IPdfAppearanceSource> {
 public:
  // The form is borrowed without taking a reference, so the caller must keep it alive as long as
  // this source is in use.
  explicit Appearances(IPdfUnknown* form) : form_(form) {}
  IPdfUnknown* GetAppearance(IPdfUnknown* annotation) override {
    asked.push_back(annotation ? static_cast<IPdfAnnotation*>(annotation)->GetObjectNumber() : 0);
    // The caller receives a reference of its own, so one is added for each answer. A null form is
    // returned as it is and means no appearance.
    if (form_) form_->AddRef();
    return form_;
  }
  std::vector<uint32_t> asked;

 private:
  IPdfUnknown* form_;
};

TEST(PageFlattener, HostAppearanceIsAskedOnlyForAnnotationsWithoutOne) {
  const std::string bare = "<< /Type /Annot /Subtype /Square /Rect [10 10 60 60] >>";
  // The first round has a source that answers null, the second one that supplies a form.
  for (bool give : {false, true}) {
    Loaded doc = Load(AnnotPage({Annot("Circle"), bare}));
    PdfRef<IPdfObjectFactory> factory(doc.document->GetObjectFactory());
    const PdfRect box{0, 20, 0, 20};
    PdfRef<IPdfUnknown> form(give ? factory->CreateFormXObject(&box) : nullptr);
    if (give) {
      ASSERT_TRUE(form);
    }
    // Declared after `form`, so the source, which only borrows the form, is released first.
    PdfRef<Appearances> source(new Appearances(form.Get()));
    ASSERT_TRUE(doc.page->FlattenAnnotations(nullptr, false, 0, source.Get(), nullptr));
    // The circle, object 5, has its own AP entry and is not asked about; only the bare square,
    // object 6, is.
    EXPECT_EQ(source->asked, (std::vector<uint32_t>{6}));
    // Without a form from the host the bare square, which viewers draw,
    // stays as it is.
    EXPECT_EQ(AnnotNumbers(doc.page.Get()), give ? std::vector<uint32_t>{} : std::vector<uint32_t>{6});
    EXPECT_EQ(Drawn(doc.page.Get()), give ? 2u : 1u);
  }
}

TEST(PageFlattener, PageParsedByTheHostKeepsItsContentUntilGenerated) {
  Loaded doc = Load(AnnotPage({Annot("Square")}));
  // With the page parsed before the flattening, the call leaves both the parse and the writing of
  // the content to the host.
  ASSERT_TRUE(doc.page->ParseContent());
  ASSERT_TRUE(doc.page->FlattenAnnotations(nullptr, false, 0, nullptr, nullptr));
  CPdfiumStream* contents = Engine(doc.page.Get())->GetPageDict()->GetStreamFor("Contents");
  ASSERT_NE(contents, nullptr);
  // The stored stream still has its 12 original bytes, while the parsed page already holds the
  // path and the new form. Until GenerateContent runs, the two differ.
  EXPECT_EQ(contents->GetRawSize(), 12u);
  EXPECT_EQ(Engine(doc.page.Get())->GetPlatformPage()->GetCount(), 2u);
  ASSERT_TRUE(doc.page->GenerateContent());
  EXPECT_GT(Engine(doc.page.Get())->GetPageDict()->GetStreamFor("Contents")->GetRawSize(), 12u);
}


// Flattened and saved, the real files render as their originals with
// annotations and qpdf finds no annotation left.
TEST(PageFlattener, RealFilesRenderAsTheirOriginals) {
  // The flag tells whether the file has form fields, which need FlattenFields on top of
  // FlattenAnnotations.
  for (const auto& [name, fields] : {std::pair<std::string, bool>{"mu-annots.pdf", false}, {"rl-form.pdf", true}}) {
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    Loaded doc = Load(std::string(bytes.begin(), bytes.end()));
    const int32_t pages = doc.pages->GetCount();
    for (int32_t i = 0; i < pages; ++i) {
      PdfRef<IPdfPage> page(doc.pages->GetPage(i));
      ASSERT_TRUE(page->FlattenAnnotations(nullptr, false, kPdfFlattenPrint, nullptr, nullptr)) << name;
      if (fields) {
        ASSERT_TRUE(page->FlattenFields(nullptr, false, kPdfFlattenPrint, nullptr, nullptr)) << name;
      }
    }
    const std::string saved = SaveToScratch(doc.document.Get(), "flat-" + name);
    const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", saved}).output;
    // No page lists an annotation and the form lists no field with a widget.
    auto count = [&](const std::string& text) {
      size_t n = 0;
      // The search resumes one character after each hit, so it can't stall on the same match.
      for (size_t at = json.find(text); at != std::string::npos; at = json.find(text, at + 1)) ++n;
      return n;
    };
    // Equal counts mean that each Annots key in the JSON is followed by an empty array. Having no
    // such key at all passes too.
    EXPECT_EQ(count("\"/Annots\":"), count("\"/Annots\": []")) << name;
    EXPECT_EQ(json.find("\"annotation\":"), std::string::npos) << name;
    // The renderer numbers pages from 1, while GetPage above counts from 0.
    for (int p = 1; p <= pages; ++p) {
      const auto original = vantrel::testing::PdftoppmPage(vantrel::testing::CorpusPath(name), p, 72);
      const auto flat = vantrel::testing::PdftoppmPage(saved, p, 72);
      ASSERT_EQ(flat.width, original.width);
      // The comparison runs with the images in both roles, so the limits must hold either way
      // round.
      for (const auto& c : {vantrel::testing::CompareImages(flat, original), vantrel::testing::CompareImages(original, flat)}) {
        EXPECT_GE(c.withinShare, 0.95) << name << " page " << p;
        EXPECT_LE(c.meanDifference, 8) << name << " page " << p;
      }
    }
  }
}

TEST(PageFlattenerDamage, DamagedPagesAnswerWithoutCrashing) {
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-no-xref.pdf", "dmg-truncated.pdf"}) {
    WireLibrary();
    PdfRef<IPdfDocument> document(NewPdfDocument());
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(std::string(bytes.begin(), bytes.end())));
    // Some damage may keep a file from loading at all. Such a file is skipped, and only the pages
    // of those that load are tried.
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    PdfRef<IPdfPages> pages(document->GetPages());
    for (int32_t i = 0; pages && i < pages->GetCount(); ++i) {
      PdfRef<IPdfPage> page(pages->GetPage(i));
      if (!page) continue;
      const bool done = page->FlattenAnnotations(nullptr, false, 0, nullptr, nullptr);
      // The last error must agree with the returned value: success with true, kInvalidOperation
      // with false. Any other code fails the test.
      EXPECT_EQ(GetPdfLastError(), done ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation) << name;
      // The result is left open here; the call only has to return.
      page->FlattenFields(nullptr, false, 0, nullptr, nullptr);
    }
  }
}

TEST(PageFlattenerMutation, ItemsThatAreNoAnnotationsAreRefused) {
  Loaded doc = Load(AnnotPage({Annot("Square")}));
  PdfRef<CPdfObjectCollection> items(new CPdfObjectCollection(kTestListId));
  items->Append(doc.pages->GetPage(0));  // a page, not an annotation
  EXPECT_FALSE(doc.page->FlattenAnnotations(items.Get(), true, 0, nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The refusal leaves the square in Annots, object 5.
  EXPECT_EQ(AnnotNumbers(doc.page.Get()), (std::vector<uint32_t>{5}));
}

}  // namespace

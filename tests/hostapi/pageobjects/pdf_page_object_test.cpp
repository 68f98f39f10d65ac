// The public page objects: type codes against engine kinds, the private-id
// convention, alphas, device boxes, clips and artefact tests, image matrices
// against mutool trace, and an alpha edit seen by pdftoppm.

#include "hostapi/pageobjects/page_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "hostapi/base/private_ids.h"

namespace {

using namespace pageobj_test;

// Builds a bare engine object of the given kind and puts a host wrapper round it, with no page or
// file behind it. release() ends the smart pointer's hold before the call, so from there on
// nothing in the test itself frees the engine object.
PdfRef<IPdfPageObjectMain> Wrap(PdfiumPageObjectKind kind) {
  return PdfRef<IPdfPageObjectMain>(
      CreatePageObject(nullptr, CPdfiumPageObject::Create(kind).release(), nullptr, true));
}

// The enum and the public codes are separate numberings, so each kind is paired with its code by
// hand instead of being cast. The clone checks run for each kind as well, because a copy has to
// come back as the same kind.
TEST(PdfPageObject, TypeCodesDifferFromEngineKinds) {
  const struct {
    PdfiumPageObjectKind kind;
    int32_t type;
  } cases[] = {{PdfiumPageObjectKind::kText, kPdfPageObjectText},
               {PdfiumPageObjectKind::kPath, kPdfPageObjectPath},
               {PdfiumPageObjectKind::kImage, kPdfPageObjectImage},
               {PdfiumPageObjectKind::kShading, kPdfPageObjectShading},
               {PdfiumPageObjectKind::kForm, kPdfPageObjectForm}};
  for (const auto& c : cases) {
    PdfRef<IPdfPageObjectMain> object = Wrap(c.kind);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetType(), c.type);
    PdfRef<IPdfPageObjectMain> clone(object->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetType(), c.type);
    // IsSame tells objects apart by identity, not content: a fresh clone equals its source in
    // every visible way and still is not the same. The clone belongs to no list, so it has to own
    // its engine object.
    EXPECT_FALSE(clone->IsSame(object.Get()));
    EXPECT_TRUE(IsPageObjectOwned(clone.Get()));
  }
  // Raw engine numbers go in here, not enum names, so renumbering the engine's kinds would show up
  // even though the table above still passed.
  EXPECT_EQ(PublicTypeOfEngineKind(2), kPdfPageObjectPath);
  EXPECT_EQ(PublicTypeOfEngineKind(5), kPdfPageObjectForm);
  // Without an engine object there is nothing to wrap: the result is null and the reason is left
  // in the last error.
  EXPECT_FALSE(CreatePageObject(nullptr, nullptr, nullptr, false));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
}

TEST(PdfPageObject, InterfacesAreReachedOnlyThroughGetters) {
  PdfRef<IPdfPageObjectMain> object = Wrap(PdfiumPageObjectKind::kPath);
  void* out = nullptr;
  // A refused query must also leave the out pointer null, since a caller may look at the pointer
  // and not at the result.
  EXPECT_FALSE(object->QueryInterface(kPdfEnginePageId, &out));
  EXPECT_EQ(out, nullptr);
  PdfRef<IPdfPageObject> common(object->GetPageObject());
  PdfRef<IPdfArtifactMarks> marks(object->GetArtifactMarks());
  PdfRef<IPdfClipPath> clip(common->GetClipPath());
  // Every interface leads to the same engine object.
  EXPECT_EQ(GetEnginePageObject(common.Get()), GetEnginePageObject(object.Get()));
  // Marks and clip are views on one engine object, not copies, which is why an edit through one of
  // them can be seen through the others.
  EXPECT_EQ(GetEnginePageObject(marks.Get()), GetEnginePageObject(object.Get()));
  EXPECT_EQ(GetEnginePageObject(clip.Get()), GetEnginePageObject(object.Get()));
  // A null out pointer has to be refused rather than written through.
  EXPECT_TRUE(object->QueryInterface(kPdfEnginePageId, nullptr) == false);
}

TEST(PdfPageObject, AlphasAndDeviceBox) {
  PdfRef<IPdfPageObjectMain> object = Wrap(PdfiumPageObjectKind::kPath);
  PdfRef<IPdfPageObject> common(object->GetPageObject());
  EXPECT_EQ(common->GetFillAlpha(), 1.0f);
  EXPECT_TRUE(common->SetFillAlpha(1.5f));
  // Alphas are stored as given, without clamping to 1: 1.5 reads back as 1.5. Fill and stroke are
  // separate values, so the stroke alpha keeps its default of 1.
  EXPECT_EQ(common->GetFillAlpha(), 1.5f);
  EXPECT_EQ(common->GetStrokeAlpha(), 1.0f);
  // The device box grows outward to whole pixels and its top is the smaller y. Left 0.5 goes down
  // to 0, right 10.2 up to 11, the lower edge 1.7 down to 1 as top, and the upper edge 20.1 up to
  // 21 as bottom.
  GetEnginePageObject(object.Get())->SetBBox(CPdfiumRect::FromLRTB(0.5f, 10.2f, 20.1f, 1.7f));
  const PdfIntRect box = object->GetDeviceBox(nullptr);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 11);
  EXPECT_EQ(box.top, 1);
  EXPECT_EQ(box.bottom, 21);
  const PdfMatrix twice{2, 0, 0, 2, 0, 0};
  // The matrix is applied before rounding: 10.2 x 2 = 20.4, which rounds up to 21. Rounding first
  // would give 11 x 2 = 22.
  EXPECT_EQ(object->GetDeviceBox(&twice).right, 21);
}

TEST(PdfPageObject, ClipIndicesAreChecked) {
  PdfRef<IPdfPageObjectMain> object = Wrap(PdfiumPageObjectKind::kPath);
  PdfRef<IPdfPageObject> common(object->GetPageObject());
  PdfRef<IPdfClipPath> clip(common->GetClipPath());
  EXPECT_EQ(clip->GetPathCount(), 0);
  EXPECT_FALSE(clip->IsPathEvenOdd(0));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  EXPECT_FALSE(clip->SetPathEvenOdd(-1, true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  // Asking for a clip text that is not there is no error, unlike the path calls above: the result
  // is null and the last error reads zero.
  EXPECT_EQ(clip->GetText(0), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_FALSE(common->SetClipPath(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfPageObject, ArtifactTestsReadTheFirstArtifactMark) {
  PdfRef<IPdfPageObjectMain> object = Wrap(PdfiumPageObjectKind::kText);
  PdfRef<IPdfArtifactMarks> marks(object->GetArtifactMarks());
  // An object that never had marks reports 0xFFFFFFFF, not 0, so a host must not use the count as
  // a loop limit without testing for that value first.
  EXPECT_EQ(marks->GetMarkCount(), 0xFFFFFFFFu);
  EXPECT_FALSE(marks->IsHeader());
  EXPECT_FALSE(marks->HasPrivateTag());
  // The items are added straight to the engine object after the marks view was fetched, so the
  // checks below also show that the view reads the current marks and holds no snapshot.
  CPdfiumPageObject* engine = GetEnginePageObject(object.Get());
  for (const char* subtype : {"Header", "Footer"}) {
    CPdfiumDictionary dict;
    dict.SetNewFor<CPdfiumName>("Subtype", subtype);
    CPdfiumContentMarkItem item(CPdfiumByteString("Artifact"));
    item.SetDirectDictionary(dict);
    engine->contentMarks.AddItem(item);
  }
  EXPECT_EQ(marks->GetMarkCount(), 2u);
  // Both subtypes are present, Header first and Footer second. Only the first artefact mark
  // decides, so the footer test fails although a footer mark exists.
  EXPECT_TRUE(marks->IsHeader());
  EXPECT_FALSE(marks->IsFooter());
  EXPECT_FALSE(marks->IsWatermark());
  engine->contentMarks.AddItem(CPdfiumContentMarkItem(CPdfiumByteString("Orvessalta_Artifact")));
  // This test is not bound to the first mark: the tag it finds is on the third item.
  EXPECT_TRUE(marks->HasPrivateTag());
  // A second object sharing the marks sees them; removing is private to it.
  PdfRef<IPdfPageObjectMain> other = Wrap(PdfiumPageObjectKind::kPath);
  EXPECT_TRUE(other->SetArtifactMarks(marks.Get()));
  PdfRef<IPdfArtifactMarks> otherMarks(other->GetArtifactMarks());
  EXPECT_TRUE(otherMarks->IsHeader());
  // Taking a mark from the second object first separates its marks from the shared ones: its count
  // drops from 3 to 2 while the first object stays at 3.
  EXPECT_TRUE(otherMarks->RemoveLastMark());
  EXPECT_EQ(otherMarks->GetMarkCount(), 2u);
  EXPECT_EQ(marks->GetMarkCount(), 3u);
  EXPECT_FALSE(other->SetArtifactMarks(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The wrapper is a temporary that is gone after this statement, so the marks view has to remain
  // usable without it.
  PdfRef<IPdfArtifactMarks> bare(Wrap(PdfiumPageObjectKind::kPath)->GetArtifactMarks());
  // Removing from an object without marks succeeds and leaves an empty mark list, so the count is
  // now 0 and no longer 0xFFFFFFFF.
  EXPECT_TRUE(bare->RemoveLastMark());
  EXPECT_EQ(bare->GetMarkCount(), 0u);
}

// mutool trace draws an image through U x M x F (U flips the unit square, F
// the page): [a, -b, -c, d, c + e, H - d - f] for the image matrix M.
TEST(PdfPageObject, ImageMatricesMatchMutoolTrace) {
  const std::string path = vantrel::testing::CorpusPath("rl-images.pdf");
  const std::string trace = vantrel::testing::RunTool({"mutool", "trace", path}).output;
  ASSERT_FALSE(trace.empty());
  std::vector<std::vector<double>> theirs;
  // The pattern also matches fill_image_mask elements, because [^>]* takes in the rest of the
  // element name. The trace is not limited to one page, so matrices from other pages may be in the
  // list too.
  const std::regex image("<fill_image[^>]* transform=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), image); it != std::sregex_iterator(); ++it) {
    std::vector<double> m;
    std::istringstream numbers((*it)[1].str());
    double v = 0;
    while (numbers >> v) m.push_back(v);
    theirs.push_back(m);
  }
  Loaded doc = LoadCorpus("rl-images.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  float width = 0, height = 0;
  PdfRef<IPdfPage>(doc.pages->GetPage(0))->GetSize(&width, &height);
  int matched = 0;
  for (const auto& object : Objects(list.Get())) {
    if (object->GetType() != kPdfPageObjectImage) continue;
    const PdfMatrix m = object->GetMatrix();
    // Worked example: M = [100 0 0 50 20 30] on a page 800 high gives [100 0 0 50 20 720]. The
    // image's top edge is at 30 + 50 = 80 from the bottom, hence 720 from the top.
    const double mine[6] = {m.a, -m.b, -m.c, m.d, m.c + m.e, height - m.d - m.f};
    bool found = false;
    for (const auto& t : theirs) {
      // The size test comes first and switches the loop off for a transform that did not parse
      // into six numbers, so t[i] is never read past its end.
      bool same = t.size() == 6;
      for (size_t i = 0; same && i < 6; ++i) same = std::fabs(t[i] - mine[i]) < 0.01;
      found = found || same;
    }
    EXPECT_TRUE(found) << m.a << " " << m.b << " " << m.c << " " << m.d << " " << m.e << " " << m.f;
    ++matched;
  }
  // Guards against an empty pass: if the list held no images, the loop would check nothing and
  // still succeed.
  EXPECT_EQ(matched, 4);
}

TEST(PdfPageObject, FillAlphaHalfOnBlackRendersMidGray) {
  Loaded doc = LoadBytes(OnePage("0 0 0 rg 100 100 200 200 re f"));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 1u);
  PdfRef<IPdfPageObject> common(objects[0]->GetPageObject());
  ASSERT_TRUE(common->SetFillAlpha(0.5f));
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  // The alpha was changed on the page object only. The content has to be generated before the
  // document is saved, or the file given to pdftoppm would not carry the edit.
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/pageobj-alpha.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  const vantrel::testing::RgbImage image = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_EQ(image.width, 400);
  // At 72 dpi one pixel is one point, and the square covers 100 to 300 both ways, so pixel (200,
  // 200) lies inside it. Half of black over white is 255 x 0.5 = 127.5, hence 127 with a tolerance
  // of 2. Pixel (20, 20) lies outside and stays white.
  const size_t centre = (static_cast<size_t>(200) * 400 + 200) * 3;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(image.rgb[centre + c], 127, 2);
  EXPECT_EQ(image.rgb[(static_cast<size_t>(20) * 400 + 20) * 3], 255);
}

}  // namespace

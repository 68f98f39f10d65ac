// The annotation list of a page: what building it does to Annots, the
// widget appearances under NeedAppearances, and insertion and removal kept
// in step with Annots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

struct PageFile {
  form_test::Pdf pdf;
  CPdfiumPage page;
  explicit PageFile(const std::string& annots, const std::string& catalogExtra = "",
                    const std::vector<std::string>& more = {}) {
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>",
                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] " + annots + " >>",
                                       "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /Popup 5 0 R >>",
                                       "<< /Type /Annot /Subtype /Popup /Rect [0 0 50 50] /Parent 4 0 R >>"};
    bodies.insert(bodies.end(), more.begin(), more.end());
    pdf = form_test::BuildDocument(bodies);
    page.Load(pdf.doc(), pdf.doc()->GetPageDictionary(0), false);
  }
  CPdfiumArray* Annots() { return pdf.doc()->GetPageDictionary(0)->GetArrayFor("Annots"); }
};

TEST(AnnotList, BuildingDropsNonDictionariesAndMakesDirectOnesIndirect) {
  PageFile file("/Annots [4 0 R 7 null 99 0 R << /Subtype /Square /Rect [1 1 2 2] >> 5 0 R << /Subtype /Ink >>]");
  CPdfiumAnnotList list(&file.page);
  ASSERT_EQ(list.Count(), 4u);
  CPdfiumArray* annots = file.Annots();
  ASSERT_EQ(annots->GetCount(), 4u);
  for (size_t i = 0; i < annots->GetCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(annots->GetObjectAt(i)->IsReference());
    EXPECT_NE(list.GetAt(i)->GetAnnotDict()->GetObjNum(), 0u);
    EXPECT_EQ(annots->GetDictAt(i), list.GetAt(i)->GetAnnotDict());
  }
  EXPECT_EQ(list.GetAt(1)->GetSubtype(), PdfiumAnnotSubtype::kSquare);
  EXPECT_EQ(list.GetAt(2)->GetSubtype(), PdfiumAnnotSubtype::kPopup);
  EXPECT_EQ(list.GetAt(3)->GetSubtype(), PdfiumAnnotSubtype::kInk);
  EXPECT_EQ(list.GetAt(4), nullptr);
  EXPECT_EQ(list.GetIndex(list.GetAt(2)), 2);
  EXPECT_EQ(list.FindByDict(list.GetAt(3)->GetAnnotDict()), list.GetAt(3));
}

TEST(AnnotList, PagesWithoutAnnotsGiveEmptyLists) {
  for (const char* annots : {"", "/Annots 12", "/Annots []"}) {
    SCOPED_TRACE(annots);
    PageFile file(annots);
    CPdfiumAnnotList list(&file.page);
    EXPECT_EQ(list.Count(), 0u);
  }
  CPdfiumAnnotList none(nullptr);
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_FALSE(none.InsertAnnot(0, nullptr));
}

TEST(AnnotList, InsertKeepsAnnotsInStep) {
  PageFile file("/Annots [4 0 R]");
  CPdfiumAnnotList list(&file.page);
  CPdfiumDocument* doc = file.pdf.doc();
  // A direct dictionary becomes an indirect object when inserted.
  auto* direct = new CPdfiumDictionary;
  direct->SetNewFor<CPdfiumName>("Subtype", "Circle");
  auto* circle = new CPdfiumAnnot(direct, doc);
  ASSERT_TRUE(list.InsertAnnot(0, circle));
  EXPECT_NE(direct->GetObjNum(), 0u);
  ASSERT_EQ(file.Annots()->GetCount(), 2u);
  EXPECT_EQ(file.Annots()->GetDictAt(0), direct);
  EXPECT_EQ(list.GetAt(0), circle);
  // Past the end appends; an annotation listed already is not added twice.
  auto* popup = new CPdfiumAnnot(doc->GetOrParseIndirectObject(5)->AsDictionary(), doc);
  ASSERT_TRUE(list.InsertAnnot(99, popup));
  EXPECT_EQ(list.GetIndex(popup), 2);
  EXPECT_TRUE(list.InsertAnnot(0, popup));
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(file.Annots()->GetCount(), 3u);
  // Keeping Annots unchanged touches only the list.
  auto* kept = new CPdfiumAnnot(doc->GetOrParseIndirectObject(4)->AsDictionary(), doc);
  ASSERT_TRUE(list.InsertAnnot(1, kept, true));
  EXPECT_EQ(list.Count(), 4u);
  EXPECT_EQ(file.Annots()->GetCount(), 3u);
}

TEST(AnnotList, InsertCreatesAnnotsWhenThePageHasNone) {
  PageFile file("");
  CPdfiumAnnotList list(&file.page);
  CPdfiumDocument* doc = file.pdf.doc();
  ASSERT_TRUE(list.InsertAnnot(0, new CPdfiumAnnot(doc->GetOrParseIndirectObject(4)->AsDictionary(), doc)));
  ASSERT_NE(file.Annots(), nullptr);
  EXPECT_EQ(file.Annots()->GetCount(), 1u);
}

TEST(AnnotList, RemoveHandsTheAnnotationToTheCaller) {
  PageFile file("/Annots [4 0 R 5 0 R]");
  CPdfiumAnnotList list(&file.page);
  CPdfiumAnnot* first = list.GetAt(0);
  std::unique_ptr<CPdfiumAnnot> removed = list.RemoveAt(0);
  EXPECT_EQ(removed.get(), first);
  EXPECT_EQ(list.Count(), 1u);
  ASSERT_EQ(file.Annots()->GetCount(), 1u);
  EXPECT_EQ(file.Annots()->GetDictAt(0)->GetNameFor("Subtype"), "Popup");
  EXPECT_EQ(list.RemoveAt(1), nullptr);
  std::unique_ptr<CPdfiumAnnot> kept = list.RemoveAt(0, true);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(file.Annots()->GetCount(), 1u);
  // The removed annotation can go back.
  EXPECT_TRUE(list.InsertAnnot(0, removed.release()));
  EXPECT_EQ(file.Annots()->GetCount(), 2u);
}

TEST(AnnotList, DisplaysListedAnnotationsAndForgetsChangedAppearances) {
  form_test::EnsurePlatform();
  PageFile file("/Annots [6 0 R 4 0 R 5 0 R]", "", {
      "<< /Type /Annot /Subtype /Square /Rect [10 10 30 30] /F 4 /AP << /N 7 0 R >> >>",
      "<< /BBox [0 0 20 20] /Length 25 >> stream\n0 0 5 5 re f 1 1 m 2 2 l S\nendstream",
  });
  CPdfiumAnnotList list(&file.page);
  CPdfiumPageObjects page(file.pdf.doc(), file.pdf.doc()->GetPageDictionary(0), nullptr, nullptr, nullptr);
  auto display = [&](CPdfiumRenderContext* context) {
    return list.DisplayAnnots(&page, context, false, CPdfiumMatrix(), pdfium_annot_show::kOrdinary);
  };
  CPdfiumRenderContext first(&page);
  // The Text annotation has no appearance and the Popup is never shown.
  ASSERT_EQ(display(&first), 1u);
  EXPECT_EQ(first.GetLayer(0)->objectHolder->GetCount(), 2u);
  EXPECT_EQ(first.GetLayer(0)->matrix.Transform(CPdfiumPoint(20, 20)), CPdfiumPoint(30, 30));
  // New content in the same stream: shown once the annotation drops its cache.
  auto* stream = file.pdf.doc()->GetOrParseIndirectObject(7)->AsStream();
  const std::string content = "0 0 5 5 re f";
  stream->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
  list.GetAt(0)->ClearCachedAP();
  CPdfiumRenderContext second(&page);
  ASSERT_EQ(display(&second), 1u);
  EXPECT_EQ(second.GetLayer(0)->objectHolder->GetCount(), 1u);
  // Removed annotations leave the display and their owner.
  std::unique_ptr<CPdfiumAnnot> removed = list.RemoveAt(0);
  EXPECT_EQ(removed->GetOwnerList(), nullptr);
  EXPECT_EQ(list.GetAt(0)->GetOwnerList(), &list);
  CPdfiumRenderContext third(&page);
  EXPECT_EQ(display(&third), 0u);
}

std::vector<CPdfiumDictionary*> g_generated;

void RecordWidget(CPdfiumDocument*, CPdfiumDictionary* widget) { g_generated.push_back(widget); }

TEST(AnnotList, WidgetAppearancesUnderNeedAppearances) {
  CPdfiumAnnotList::WidgetAppearanceGenerator installed = CPdfiumAnnotList::GetWidgetAppearanceGenerator();
  CPdfiumAnnotList::SetWidgetAppearanceGenerator(&RecordWidget);
  for (bool need : {false, true}) {
    SCOPED_TRACE(need);
    g_generated.clear();
    PageFile file("/Annots [4 0 R 6 0 R]", need ? "/AcroForm << /NeedAppearances true >>" : "",
                  {"<< /Type /Annot /Subtype /Widget /FT /Tx /Rect [0 0 1 1] >>"});
    CPdfiumAnnotList list(&file.page);
    ASSERT_EQ(g_generated.size(), need ? 1u : 0u);
    if (need) {
      EXPECT_EQ(g_generated[0], list.GetAt(1)->GetAnnotDict());
    }
  }
  CPdfiumAnnotList::SetWidgetAppearanceGenerator(installed);
}

}  // namespace

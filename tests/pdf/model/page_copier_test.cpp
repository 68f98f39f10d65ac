// The page copier: inherited attributes carried onto copies, objects
// shared by several pages copied once, annotations re-parented and their
// destinations kept only for pages copied too, page-tree moves, and the
// bookmark of an appended document with the source outline and named
// destinations, against qpdf, pdftotext and pdffonts.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/page_copier.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/page_tree_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::ObjectText;

// Pages under a node without MediaBox (A), under one with MediaBox,
// Resources and Rotate (B, C; C has its own MediaBox), and an empty
// Annots array with a link to a missing object (D).
std::string InheritanceFile() {
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 4 >>",
                                  "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 /Resources << /X 1 >> >>",
                                  "<< /Type /Pages /Parent 2 0 R /Kids [6 0 R 7 0 R 8 0 R] /Count 3 "
                                  "/MediaBox [0 0 300 400] /Rotate 90 /Resources << /Font << /F1 9 0 R >> >> >>",
                                  "<< /Type /Page /Parent 3 0 R /TestLabel (A) >>",
                                  "<< /Type /Page /Parent 4 0 R /TestLabel (B) /Annots [] >>",
                                  "<< /Type /Page /Parent 4 0 R /TestLabel (C) /MediaBox [0 0 50 60] >>",
                                  "<< /Type /Page /Parent 4 0 R /TestLabel (D) /Annots [10 0 R 77 0 R 11 0 R] >>",
                                  "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                  "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] >>",
                                  "<< /Type /Annot /Subtype /Link /Rect [5 5 9 9] /Dest [5 0 R /Fit] /P 8 0 R >>",
                              })
      .bytes;
}

struct CopyFixture {
  CEngineDocument source;
  CEngineDocument destination;
  CPageCopier copier;
  void Open(const std::string& bytes) {
    ASSERT_EQ(model_test::LoadBytes(source, bytes), 0);
    destination.CreateNew();
    copier.Init(&destination, nullptr, &source);
  }
  void OpenCorpus(const std::string& file) {
    ASSERT_EQ(model_test::LoadCorpus(source, file), 0);
    destination.CreateNew();
    copier.Init(&destination, nullptr, &source);
  }
  CPdfiumDictionary* Copy(int sourceIndex) {
    return copier.CopyPage(destination.GetPdfDocument()->GetPageCount(), sourceIndex);
  }
};

TEST(PageCopierTest, InheritedAttributesAreCarried) {
  CopyFixture f;
  f.Open(InheritanceFile());
  CPdfiumDictionary* a = f.Copy(0);
  CPdfiumDictionary* b = f.Copy(1);
  CPdfiumDictionary* c = f.Copy(2);
  ASSERT_TRUE(a && b && c);
  // No MediaBox anywhere: nothing inherited, Resources and Rotate not
  // looked up.
  EXPECT_FALSE(a->KeyExist("MediaBox"));
  EXPECT_FALSE(a->KeyExist("CropBox"));
  EXPECT_FALSE(a->KeyExist("Resources"));
  EXPECT_FALSE(a->KeyExist("Rotate"));
  // Inherited MediaBox, Resources and Rotate; CropBox from the media box.
  EXPECT_EQ(ObjectText(b->GetObjectFor("MediaBox")), "[0 0 300 400]");
  EXPECT_EQ(ObjectText(b->GetObjectFor("CropBox")), "[0 0 300 400]");
  EXPECT_EQ(b->GetIntegerFor("Rotate"), 90);
  const CPdfiumDictionary* font = b->GetDictFor("Resources")->GetDictFor("Font")->GetDictFor("F1");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->GetNameFor("BaseFont"), "Helvetica");
  // Its own MediaBox: no CropBox is made.
  EXPECT_EQ(ObjectText(c->GetObjectFor("MediaBox")), "[0 0 50 60]");
  EXPECT_FALSE(c->KeyExist("CropBox"));
  // The three copies share the font through the copier's map.
  EXPECT_EQ(c->GetDictFor("Resources")->GetDictFor("Font")->GetDictFor("F1"), font);
  // Parent is the destination's tree, not the source's.
  EXPECT_EQ(b->GetDictFor("Parent"), f.destination.GetPdfDocument()->GetRoot()->GetDictFor("Pages"));
  // An empty Annots array is removed.
  EXPECT_FALSE(b->KeyExist("Annots"));
}

TEST(PageCopierTest, MissingAnnotationsAreSkipped) {
  CopyFixture f;
  f.Open(InheritanceFile());
  CPdfiumDictionary* d = f.Copy(3);
  ASSERT_TRUE(d);
  const CPdfiumArray* annots = d->GetArrayFor("Annots");
  ASSERT_TRUE(annots);
  ASSERT_EQ(annots->GetCount(), 2u);
  EXPECT_EQ(annots->GetDictAt(0)->GetNameFor("Subtype"), "Text");
  const CPdfiumDictionary* link = annots->GetDictAt(1);
  EXPECT_EQ(link->GetNameFor("Subtype"), "Link");
  // The link names page A, which was not copied: Dest goes, P names the copy.
  EXPECT_FALSE(link->KeyExist("Dest"));
  EXPECT_EQ(link->GetDictFor("P"), d);
  EXPECT_EQ(annots->GetDictAt(0)->GetDictFor("P"), d);
}

TEST(PageCopierTest, DestinationsOfPagesCopiedThroughTheCopierStay) {
  // rl-links-outline: the second link of each page names the next page.
  CopyFixture f;
  f.OpenCorpus("rl-links-outline.pdf");
  CPdfiumDictionary* second = f.copier.CopyPage(0, 1);
  CPdfiumDictionary* first = f.copier.CopyPage(0, 0);
  ASSERT_TRUE(first && second);
  const CPdfiumDictionary* link = first->GetArrayFor("Annots")->GetDictAt(1);
  ASSERT_TRUE(link->GetArrayFor("Dest"));
  EXPECT_EQ(link->GetArrayFor("Dest")->GetDictAt(0), second);
  // The second page's own link names page 3, never copied.
  EXPECT_FALSE(second->GetArrayFor("Annots")->GetDictAt(1)->KeyExist("Dest"));
  // The URI link keeps its action.
  EXPECT_EQ(first->GetArrayFor("Annots")->GetDictAt(0)->GetDictFor("A")->GetStringFor("URI"),
            "https://example.org/docs");
}

TEST(PageCopierTest, CopiesKeepTextAndShareFonts) {
  for (const char* file : {"rl-links-outline.pdf", "tex-article.pdf", "rl-truetype.pdf", "lo-report.pdf"}) {
    SCOPED_TRACE(file);
    CopyFixture f;
    f.OpenCorpus(file);
    const int pages = f.source.GetPageCount();
    for (int i = 0; i < pages; ++i) ASSERT_TRUE(f.Copy(i));
    std::vector<uint8_t> bytes;
    ASSERT_NE(model_test::SaveToBytes(f.destination, &bytes, false, true, true), 0);
    const std::string path = model_test::ScratchFile("copied.pdf", bytes);
    std::string report;
    EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
    const std::string source = vantrel::testing::CorpusPath(file);
    for (int i = 1; i <= pages; ++i) {
      const std::string page = std::to_string(i);
      EXPECT_EQ(vantrel::testing::RunToolUncached({"pdftotext", "-f", page, "-l", page, "-layout", path, "-"}).output,
                vantrel::testing::RunTool({"pdftotext", "-f", page, "-l", page, "-layout", source, "-"}).output)
          << "page " << i;
    }
    // pdffonts lists a font once per object: as many as in the source.
    auto fontLines = [](const std::string& out) {
      std::istringstream lines(out);
      std::string line;
      int count = -1;
      while (std::getline(lines, line)) {
        if (count >= 0) ++count;
        if (line.rfind("----", 0) == 0) count = 0;
      }
      return count;
    };
    const int sourceFonts = fontLines(vantrel::testing::RunTool({"pdffonts", source}).output);
    EXPECT_GT(sourceFonts, 0);
    EXPECT_EQ(fontLines(vantrel::testing::RunToolUncached({"pdffonts", path}).output), sourceFonts);
  }
}

TEST(PageCopierTest, SeparateCopiersCopySharedObjectsAgain) {
  CEngineDocument source;
  ASSERT_EQ(model_test::LoadCorpus(source, "rl-links-outline.pdf"), 0);
  CEngineDocument destination;
  destination.CreateNew();
  CPageCopier first;
  first.Init(&destination, nullptr, &source);
  CPdfiumDictionary* a = first.CopyPage(0, 0);
  CPageCopier second;
  second.Init(&destination, nullptr, &source);
  CPdfiumDictionary* b = second.CopyPage(1, 1);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->GetDictFor("Resources")->GetDictFor("Font"), b->GetDictFor("Resources")->GetDictFor("Font"));
  EXPECT_FALSE(first.CopyPage(0, 5));
  EXPECT_FALSE(first.CopyPage(0, -1));
  EXPECT_FALSE(first.InsertPageCopy(0, nullptr, 0));
}

TEST(PageCopierTest, PlainAnnotationCopiesWithoutASourceIndex) {
  CopyFixture f;
  f.OpenCorpus("rl-form.pdf");
  CPdfiumDictionary* page =
      f.copier.InsertPageCopy(0, f.source.GetPdfDocument()->GetPageDictionary(0), -1);
  ASSERT_TRUE(page);
  const CPdfiumArray* annots = page->GetArrayFor("Annots");
  ASSERT_TRUE(annots);
  EXPECT_EQ(annots->GetCount(), f.source.GetPdfDocument()->GetPageDictionary(0)->GetArrayFor("Annots")->GetCount());
  // The widgets are loose copies: the destination has no form.
  EXPECT_FALSE(f.destination.GetPdfDocument()->GetRoot()->KeyExist("AcroForm"));
  EXPECT_EQ(annots->GetDictAt(0)->GetNameFor("Subtype"), "Widget");
}

TEST(PageCopierTest, MovesInAFlatTree) {
  struct Case {
    int target, index;
    const char* order;
  };
  for (const Case c : {Case{4, 0, "BCDAE"}, Case{5, 0, "BCDEA"}, Case{0, 4, "EABCD"}, Case{2, 2, "ABCDE"},
                       Case{1, 2, "ACBDE"}}) {
    CEngineDocument document;
    model_test::AssembleFivePages(document);
    CPageCopier copier;
    copier.Init(&document, nullptr, nullptr);
    EXPECT_EQ(copier.MovePage(c.target, c.index, nullptr), 1);
    EXPECT_EQ(model_test::PlatformPageLabels(document), c.order) << c.target << " " << c.index;
    EXPECT_EQ(model_test::TreePageLabels(document), c.order);
    EXPECT_EQ(copier.MovePage(9, 9, nullptr), 1);
    EXPECT_EQ(copier.MovePage(1, 7, nullptr), 0);
    EXPECT_EQ(copier.SwapPages(0, 5), 0);
    EXPECT_EQ(copier.SwapPages(-1, 2), 0);
  }
}

// The last page's parent is a direct dictionary: no page can be put next
// to it, and a move there must leave the moved page where it was.
TEST(PageCopierTest, AMoveThatCannotInsertKeepsThePageInTheTree) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, model_test::BuildPdf({
                                                "<< /Type /Catalog /Pages 2 0 R >>",
                                                "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                                "<< /Type /Page /Parent 2 0 R /TestLabel (A) >>",
                                                "<< /Type /Page /TestLabel (B) "
                                                "/Parent << /Type /Pages /Kids [4 0 R] /Count 1 >> >>",
                                            })
                                                .bytes),
            0);
  CPageCopier copier;
  copier.Init(&document, nullptr, nullptr);
  ASSERT_EQ(model_test::PlatformPageLabels(document), "AB");
  EXPECT_EQ(copier.MovePage(2, 0, nullptr), 0);
  EXPECT_EQ(model_test::PlatformPageLabels(document), "AB");
  EXPECT_EQ(document.GetPdfDocument()->GetRoot()->GetDictFor("Pages")->GetIntegerFor("Count"), 2);
  // The other way the target's parent is sound, and the move is made.
  EXPECT_EQ(copier.MovePage(0, 1, nullptr), 1);
  EXPECT_EQ(model_test::PlatformPageLabels(document), "BA");
  // B was listed by the root while its Parent named another node: the root
  // lists it once after the move.
  EXPECT_EQ(document.GetPdfDocument()->GetRoot()->GetDictFor("Pages")->GetArrayFor("Kids")->GetCount(), 2u);
}

TEST(PageCopierTest, FindInheritedPageAttributeStopsOnLoops) {
  CPdfiumObjectList list;
  model_test::PutObject(&list, 1, "<< /Type /Pages /Parent 2 0 R >>");
  model_test::PutObject(&list, 2, "<< /Type /Pages /Parent 1 0 R >>");
  auto* page = model_test::PutObject(&list, 3, "<< /Type /Page /Parent 1 0 R >>")->AsDictionary();
  EXPECT_FALSE(FindInheritedPageAttribute(page, "MediaBox"));
  model_test::PutObject(&list, 4, "<< /Type /Pages /Rotate 180 >>");
  auto* direct = model_test::PutObject(&list, 5, "<< /Type /Page /Parent 4 0 R /Rotate 90 >>")->AsDictionary();
  EXPECT_EQ(FindInheritedPageAttribute(direct, "Rotate")->GetInteger(), 90);
  EXPECT_FALSE(FindInheritedPageAttribute(direct, ""));
  auto* orphan = model_test::PutObject(&list, 6, "<< /Type /Page /Rotate 90 >>")->AsDictionary();
  EXPECT_FALSE(FindInheritedPageAttribute(orphan, "Rotate"));
  auto* notPage = model_test::PutObject(&list, 7, "<< /Parent 4 0 R >>")->AsDictionary();
  EXPECT_FALSE(FindInheritedPageAttribute(notPage, "Rotate"));
}

}  // namespace

// Page insertion, moving and deletion on the engine document: every table
// row checks the live page order, the platform page list, the page tree
// itself (Count and Parent) and that the cache sits on the right slots.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/page_tree_fixture.h"
#include "tests/pdf/model/pdf_builder.h"

namespace {

using model_test::LivePageLabels;
using model_test::PlatformPageLabels;
using model_test::TreePageLabels;

struct OperationCase {
  const char* name;
  std::function<int(CEngineDocument&)> run;
  int result;
  const char* live;  // live pages after the operation
  const char* tree;  // page tree after it (soft-deleted pages included)
};

std::shared_ptr<CEnginePage> PageOf(CEngineDocument& document, int index) { return document.GetPage(index); }

void RunTable(const std::vector<OperationCase>& cases, const std::function<void(CEngineDocument&)>& make) {
  for (const OperationCase& c : cases) {
    CEngineDocument document;
    make(document);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(c.run(document), c.result) << c.name;
    EXPECT_EQ(LivePageLabels(document), c.live) << c.name;
    EXPECT_EQ(PlatformPageLabels(document), c.tree) << c.name;
    EXPECT_EQ(TreePageLabels(document), c.tree) << c.name;
    EXPECT_TRUE(model_test::CacheMatchesTree(document)) << c.name;
  }
}

TEST(PageOperationsTest, FivePageTable) {
  const std::vector<OperationCase> cases = {
      {"move 2<-0", [](CEngineDocument& d) { return d.MovePage(2, 0); }, 1, "BCADE", "BCADE"},
      {"move 0<-3", [](CEngineDocument& d) { return d.MovePage(0, 3); }, 1, "DABCE", "DABCE"},
      {"move 4<-0", [](CEngineDocument& d) { return d.MovePage(4, 0); }, 1, "BCDEA", "BCDEA"},
      {"move 3<-4", [](CEngineDocument& d) { return d.MovePage(3, 4); }, 1, "ABCED", "ABCED"},
      {"move 1<-1", [](CEngineDocument& d) { return d.MovePage(1, 1); }, 0, "ABCDE", "ABCDE"},
      {"move -1", [](CEngineDocument& d) { return d.MovePage(-1, 2); }, 0, "ABCDE", "ABCDE"},
      {"swap 0 2", [](CEngineDocument& d) { return d.SwapPages(0, 2); }, 1, "CBADE", "CBADE"},
      {"swap 4 1", [](CEngineDocument& d) { return d.SwapPages(4, 1); }, 1, "AECDB", "AECDB"},
      {"swap 0 5", [](CEngineDocument& d) { return d.SwapPages(0, 5); }, 0, "ABCDE", "ABCDE"},
      {"delete 1", [](CEngineDocument& d) { d.DeletePage(1); return 0; }, 0, "ACDE", "ACDE"},
      {"delete 5", [](CEngineDocument& d) { d.DeletePage(5); return 0; }, 0, "ABCDE", "ABCDE"},
      {"mark 1", [](CEngineDocument& d) { PageOf(d, 1); d.MarkPageDeleted(1); return d.GetPageCount(); }, 4, "ACDE",
       "ABCDE"},
      {"mark unloaded", [](CEngineDocument& d) { d.MarkPageDeleted(3); return d.GetPageCount(); }, 5, "ABCDE",
       "ABCDE"},
      {"mark, restore in place",
       [](CEngineDocument& d) {
         auto b = PageOf(d, 1);
         d.MarkPageDeleted(1);
         return d.InsertPageAt(b.get(), 1);
       },
       5, "ABCDE", "ABCDE"},
      {"mark, restore later",
       [](CEngineDocument& d) {
         auto b = PageOf(d, 1);
         d.MarkPageDeleted(1);
         return d.InsertPageAt(b.get(), 2);
       },
       5, "ACBDE", "ACBDE"},
      {"mark, restore first",
       [](CEngineDocument& d) {
         auto e = PageOf(d, 4);
         d.MarkPageDeleted(4);
         return d.InsertPageAt(e.get(), 0);
       },
       5, "EABCD", "EABCD"},
      {"mark, restore at end",
       [](CEngineDocument& d) {
         auto a = PageOf(d, 0);
         d.MarkPageDeleted(0);
         return d.AppendPage(a.get());
       },
       5, "BCDEA", "BCDEA"},
      {"mark two, purge",
       [](CEngineDocument& d) {
         PageOf(d, 1);
         PageOf(d, 3);
         d.MarkPageDeleted(3);
         d.MarkPageDeleted(1);
         d.PurgeDeletedPages();
         return d.GetPlatformPageCount();
       },
       3, "ACE", "ACE"},
      {"move across a deleted page",
       [](CEngineDocument& d) {
         PageOf(d, 1);
         d.MarkPageDeleted(1);
         return d.MovePage(2, 0);  // live A C D E: A ends after D
       },
       1, "CDAE", "BCDAE"},
      {"swap around a deleted page",
       [](CEngineDocument& d) {
         PageOf(d, 2);
         d.MarkPageDeleted(2);
         return d.SwapPages(1, 2);  // live A B D E
       },
       1, "ADBE", "ADCBE"},
      {"copy of a live page appended",
       [](CEngineDocument& d) { return d.AppendPage(PageOf(d, 1).get()); }, 6, "ABCDEB", "ABCDEB"},
      {"copy of a live page inserted",
       [](CEngineDocument& d) { return d.InsertPageAt(PageOf(d, 4).get(), 1); }, 6, "AEBCDE", "AEBCDE"},
      {"insert -1", [](CEngineDocument& d) { return d.InsertPage(-1) ? 1 : 0; }, 0, "ABCDE", "ABCDE"},
      {"insert at 2", [](CEngineDocument& d) { return d.InsertPage(2) ? 1 : 0; }, 1, "AB?CDE", "AB?CDE"},
      {"insert past the end", [](CEngineDocument& d) { return d.InsertPage(40) ? 1 : 0; }, 1, "ABCDE?", "ABCDE?"},
  };
  RunTable(cases, [](CEngineDocument& d) { model_test::AssembleFivePages(d); });
}

// A loaded file whose page tree has two Pages nodes under the root: pages
// A B | C D E, the second node giving its pages MediaBox, Resources and
// Rotate.
std::string TwoNodeFile() {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 5 >>",
      "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /MediaBox [0 0 612 792] /Resources << >> >>",
      "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 8 0 R 9 0 R] /Count 3 /MediaBox [0 0 300 400] /Rotate 90 "
      "/Resources << /Font << /F1 10 0 R >> >> >>",
  };
  for (const char* label : {"A", "B", "C", "D", "E"}) {
    const std::string parent = std::string(label) < "C" ? "3" : "4";
    bodies.push_back("<< /Type /Page /Parent " + parent + " 0 R /TestLabel (" + label + ") >>");
  }
  bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  return model_test::BuildPdf(bodies).bytes;
}

TEST(PageOperationsTest, TwoNodeTreeTable) {
  const std::vector<OperationCase> cases = {
      {"move across nodes", [](CEngineDocument& d) { return d.MovePage(1, 3); }, 1, "ADBCE", "ADBCE"},
      {"move to the end", [](CEngineDocument& d) { return d.MovePage(4, 0); }, 1, "BCDEA", "BCDEA"},
      {"swap across nodes", [](CEngineDocument& d) { return d.SwapPages(0, 4); }, 1, "EBCDA", "EBCDA"},
      {"swap in a node", [](CEngineDocument& d) { return d.SwapPages(2, 4); }, 1, "ABEDC", "ABEDC"},
      {"empty a node",
       [](CEngineDocument& d) {
         d.MovePage(4, 0);
         return d.MovePage(4, 0);  // B leaves the first node empty
       },
       1, "CDEAB", "CDEAB"},
      {"delete across", [](CEngineDocument& d) { d.DeletePage(2); return d.GetPlatformPageCount(); }, 4, "ABDE",
       "ABDE"},
  };
  RunTable(cases, [](CEngineDocument& d) { ASSERT_EQ(model_test::LoadBytes(d, TwoNodeFile()), 0); });
}

TEST(PageOperationsTest, PagesTakeTheirInheritedAttributesAcrossNodes) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, TwoNodeFile()), 0);
  ASSERT_EQ(document.MovePage(0, 3), 1);  // D moves under the first node
  std::shared_ptr<CEnginePage> moved = document.GetPage(0);
  ASSERT_EQ(model_test::PageLabel(moved->GetPageDict()), "D");
  EXPECT_EQ(moved->GetRotate(), 90);
  EXPECT_FLOAT_EQ(moved->GetMediaBox().right, 300);
  EXPECT_TRUE(moved->GetPageDict()->GetDictFor("Resources")->GetDictFor("Font"));
  ASSERT_EQ(document.SwapPages(1, 4), 1);  // A with E
  std::shared_ptr<CEnginePage> a = document.GetPage(4);
  std::shared_ptr<CEnginePage> e = document.GetPage(1);
  EXPECT_EQ(model_test::PageLabel(a->GetPageDict()), "A");
  EXPECT_FLOAT_EQ(a->GetMediaBox().right, 612);
  EXPECT_EQ(a->GetRotate(), 0);
  EXPECT_FLOAT_EQ(e->GetMediaBox().right, 300);
  EXPECT_EQ(e->GetRotate(), 90);
}

TEST(PageOperationsTest, AppendFromAnotherDocumentIsLoadedOnRequest) {
  CEngineDocument document;
  model_test::AssembleFivePages(document);
  CEngineDocument source;
  ASSERT_EQ(model_test::LoadCorpus(source, "rl-rotation.pdf"), 0);
  std::shared_ptr<CEnginePage> page = source.GetPage(2);
  EXPECT_EQ(document.AppendPage(page.get()), 6);
  EXPECT_FALSE(document.FindCachedPage(5));
  std::shared_ptr<CEnginePage> copy = document.GetPage(5);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetRotate(), page->GetRotate());
  EXPECT_NE(copy->GetPageDict(), page->GetPageDict());
  EXPECT_EQ(document.AppendPage(nullptr), -1);
  EXPECT_EQ(document.InsertPageAt(page.get(), -1), -1);
}

TEST(PageOperationsTest, UnloadAndCroppedPage) {
  CEngineDocument document;
  model_test::AssembleFivePages(document);
  std::shared_ptr<CEnginePage> page = document.GetPage(1);
  document.UnloadPage(page.get());
  EXPECT_FALSE(document.FindCachedPage(1));
  EXPECT_NE(document.GetPage(1), page);

  std::shared_ptr<CEnginePage> cropped = document.GetCroppedPage(2, CPdfiumRect::FromPdfArray(10, 20, 200, 300));
  ASSERT_TRUE(cropped);
  EXPECT_EQ(model_test::ObjectText(cropped->GetPageDict()->GetObjectFor("CropBox")), "[10 20 200 300]");
  const CPdfiumRect rect = cropped->GetPageRect();
  EXPECT_FLOAT_EQ(rect.left, 10);
  EXPECT_FLOAT_EQ(rect.top, 300);
  // An existing CropBox array keeps its object and gets the new numbers.
  CPdfiumArray* box = cropped->GetPageDict()->GetArrayFor("CropBox");
  document.GetCroppedPage(2, CPdfiumRect::FromPdfArray(0, 0, 100, 100));
  EXPECT_EQ(cropped->GetPageDict()->GetArrayFor("CropBox"), box);
  EXPECT_EQ(model_test::ObjectText(box), "[0 0 100 100]");
  EXPECT_FALSE(document.GetCroppedPage(9, CPdfiumRect{}));
}

TEST(PageOperationsTest, RenumberPageReferencesInOutlineAndNames) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-links-outline.pdf"), 0);
  CPdfiumDocument* pdf = document.GetPdfDocument();
  const uint32_t oldNumbers[] = {6};
  const uint32_t newNumbers[] = {40};
  ASSERT_TRUE(document.RenumberPageReferences(oldNumbers, 1, newNumbers, 1));
  // "Chapter 1" pointed at page 6; "Section 2.1" at page 9 stays.
  EXPECT_EQ(model_test::ObjectText(pdf->GetIndirectObject(22)->GetDict()->GetObjectFor("Dest")), "[40 0 R /Fit]");
  EXPECT_EQ(model_test::ObjectText(pdf->GetIndirectObject(23)->GetDict()->GetObjectFor("Dest")), "[9 0 R /Fit]");
  // Everything the outline reaches is walked: the link on the last page
  // (reached through "Chapter 5") follows too; the link on the first page,
  // reached only through page 6 itself, is left alone.
  EXPECT_EQ(model_test::ObjectText(pdf->GetOrParseIndirectObject(17)->GetDict()->GetObjectFor("Dest")),
            "[40 0 R /Fit]");
  EXPECT_EQ(model_test::ObjectText(pdf->GetOrParseIndirectObject(5)->GetDict()->GetObjectFor("Dest")),
            "[9 0 R /Fit]");
  EXPECT_TRUE(document.RenumberPageReferences(oldNumbers, 1, oldNumbers, 1));
  EXPECT_FALSE(document.RenumberPageReferences(oldNumbers, 1, newNumbers, 0));
  EXPECT_FALSE(document.RenumberPageReferences(nullptr, 1, newNumbers, 1));
  CEngineDocument fresh;
  fresh.CreateNew();
  EXPECT_FALSE(fresh.RenumberPageReferences(oldNumbers, 1, newNumbers, 1));
}

}  // namespace

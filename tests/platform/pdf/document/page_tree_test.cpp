// The page list of CPdfiumDocument: the walk of the page tree with its
// guards, and page insertion and deletion keeping Kids and Count in step.

#include <gtest/gtest.h>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

namespace {

using parser_test::BuildPdf;
using parser_test::NewReader;

// Catalog 1; root Pages 2 with kids [3 (Pages: 4, 5) 6]; 7 is a loose page.
std::vector<std::string> NestedTree() {
  return {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 3 /MediaBox [0 0 612 792] >>",
      "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 3 0 R >>",
      "<< /Type /Page /Parent 3 0 R >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Page >>",
  };
}

struct Loaded {
  CPdfiumParser parser;
  CPdfiumDocument* doc = nullptr;
  int status = -1;
  explicit Loaded(const std::vector<std::string>& bodies) {
    status = parser.StartParse(NewReader(BuildPdf(bodies).bytes), false, true);
    doc = CPdfiumDocument::FromParser(&parser);
  }
  std::vector<uint32_t> Pages() {
    std::vector<uint32_t> numbers;
    for (int i = 0; i < doc->GetPageCount(); ++i) numbers.push_back(doc->GetPageDictionary(i)->GetObjNum());
    return numbers;
  }
};

TEST(PageTree, WalksKidsInOrder) {
  Loaded file(NestedTree());
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_EQ(file.Pages(), (std::vector<uint32_t>{4, 5, 6}));
  EXPECT_EQ(file.doc->GetPageIndex(5), 1);
  EXPECT_EQ(file.doc->GetPageIndex(7), -1);
  EXPECT_EQ(file.doc->GetPageIndex(3), -1);
  EXPECT_EQ(file.doc->GetPageDictionary(3), nullptr);
  EXPECT_EQ(file.doc->GetPageDictionary(-1), nullptr);
}

TEST(PageTree, HostileTreesEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> bodies;
    std::vector<uint32_t> pages;
  };
  const std::vector<Case> cases = {
      {"a node listing its ancestor",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Pages /Kids [4 0 R 2 0 R 3 0 R] >>", "<< /Type /Page >>"},
       {4}},
      {"kids that are missing or not dictionaries",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [9 0 R 5 (x) 3 0 R null] >>",
        "<< /Type /Page >>"},
       {3}},
      {"a leaf without Type",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>", "<< /Contents 4 0 R >>"},
       {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded file(c.bodies);
    ASSERT_EQ(file.status, kPdfiumParseSuccess);
    EXPECT_EQ(file.Pages(), c.pages);
  }
}

TEST(PageTree, DepthIsLimited) {
  // A chain of Pages nodes just past the depth limit with the page at the
  // bottom: the walk stops at the limit and finds no page, so the page
  // objects of the file are taken, as other readers take them.
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  const int levels = pdfium_limits::kMaxPageTreeDepth + 10;
  for (int i = 0; i < levels; ++i) {
    bodies.push_back("<< /Type /Pages /Kids [" + std::to_string(i + 3) + " 0 R] >>");
  }
  bodies.push_back("<< /Type /Page >>");
  Loaded file(bodies);
  EXPECT_EQ(file.status, kPdfiumParseSuccess);
  ASSERT_NE(file.doc, nullptr);
  EXPECT_EQ(file.Pages(), std::vector<uint32_t>{static_cast<uint32_t>(levels + 2)});
}

TEST(PageTree, ATreeThatIsOnlyALoopGivesTheFilesPages) {
  // Pages nodes that end in a loop, with the one page of the file outside
  // the tree.
  Loaded file({"<< /Type /Catalog /Pages 3 0 R >>", "<< /Type /Page /MediaBox [0 0 612 792] >>",
               "<< /Type /Pages /Kids [4 0 R] /Count 1 >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 /Parent 3 0 R >>"});
  EXPECT_EQ(file.status, kPdfiumParseSuccess);
  ASSERT_NE(file.doc, nullptr);
  EXPECT_EQ(file.Pages(), std::vector<uint32_t>{2});
}

TEST(PageTree, APageListedTwiceCountsTwiceThroughACopy) {
  // As other readers count it: the second entry gets a copy of the page
  // (a new object under the same parent) and each page object appears once.
  Loaded file({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 3 0 R 4 0 R] /Count 999999 >>",
               "<< /Type /Page /Parent 2 0 R /Rotate 90 >>", "<< /Type /Page /Parent 2 0 R >>"});
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  const std::vector<uint32_t> pages = file.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], 3u);
  EXPECT_EQ(pages[2], 4u);
  EXPECT_GT(pages[1], 4u);
  EXPECT_EQ(file.doc->GetRepeatedPageCount(), 1);
  const CPdfiumDictionary* copy = file.doc->GetPageDictionary(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, file.doc->GetPageDictionary(0));
  EXPECT_EQ(copy->GetIntegerFor("Rotate"), 90);
  EXPECT_EQ(copy->GetDictFor("Parent"), file.doc->GetPageDictionary(0)->GetDictFor("Parent"));
  const CPdfiumArray* kids = file.doc->GetRoot()->GetDictFor("Pages")->GetArrayFor("Kids");
  ASSERT_NE(kids, nullptr);
  EXPECT_EQ(kids->GetDictAt(1), copy);
  // A second walk finds the repaired tree: nothing more to copy.
  ASSERT_TRUE(file.doc->RebuildPageList());
  EXPECT_EQ(file.Pages(), pages);
  EXPECT_EQ(file.doc->GetRepeatedPageCount(), 1);
}

TEST(PageTree, ASoundEmptyTreeIsADocumentWithoutPages) {
  Loaded empty({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
  EXPECT_EQ(empty.status, kPdfiumParseSuccess);
  ASSERT_NE(empty.doc, nullptr);
  EXPECT_EQ(empty.doc->GetPageCount(), 0);
  EXPECT_TRUE(empty.doc->HasEmptyPageTree());
  // Without a Kids array, or under a Root that is no catalog, the tree is
  // damaged, not empty.
  for (const std::vector<std::string>& bodies :
       {std::vector<std::string>{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 0 >>"},
        std::vector<std::string>{"<< /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}}) {
    Loaded damaged(bodies);
    EXPECT_EQ(damaged.status, kPdfiumParseFormatError) << bodies[0] << bodies[1];
  }
}

// Count of a node, and the numbers in its Kids.
int CountOf(CPdfiumDocument* doc, uint32_t objNum) {
  return doc->GetOrParseIndirectObject(objNum)->AsDictionary()->GetIntegerFor("Count");
}

TEST(PageTree, CreateNewPageKeepsKidsAndCount) {
  Loaded file(NestedTree());
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  // Before page 1 (object 5): into node 3 at position 1.
  CPdfiumDictionary* first = file.doc->CreateNewPage(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNameFor("Type"), "Page");
  EXPECT_EQ(first->GetDictFor("Parent")->GetObjNum(), 3u);
  EXPECT_EQ(file.Pages(), (std::vector<uint32_t>{4, first->GetObjNum(), 5, 6}));
  EXPECT_EQ(CountOf(file.doc, 3), 3);
  EXPECT_EQ(CountOf(file.doc, 2), 4);
  // Past the end: after the last page, in its parent.
  CPdfiumDictionary* last = file.doc->CreateNewPage(100);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetDictFor("Parent")->GetObjNum(), 2u);
  EXPECT_EQ(CountOf(file.doc, 2), 5);
  EXPECT_EQ(CountOf(file.doc, 3), 3);
  EXPECT_EQ(file.doc->CreateNewPage(-1), nullptr);
  // The list agrees with a new walk of the tree.
  const std::vector<uint32_t> pages = file.Pages();
  ASSERT_TRUE(file.doc->RebuildPageList());
  EXPECT_EQ(file.Pages(), pages);
  EXPECT_EQ(file.doc->GetPageIndex(last->GetObjNum()), 4);
}

TEST(PageTree, DeletePageKeepsKidsAndCount) {
  Loaded file(NestedTree());
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_FALSE(file.doc->DeletePage(3));
  EXPECT_FALSE(file.doc->DeletePage(-1));
  ASSERT_TRUE(file.doc->DeletePage(0));
  EXPECT_EQ(file.Pages(), (std::vector<uint32_t>{5, 6}));
  EXPECT_EQ(CountOf(file.doc, 3), 1);
  EXPECT_EQ(CountOf(file.doc, 2), 2);
  EXPECT_EQ(file.doc->GetOrParseIndirectObject(3)->AsDictionary()->GetArrayFor("Kids")->GetCount(), 1u);
  EXPECT_EQ(file.doc->GetPageIndex(4), -1);
  EXPECT_EQ(file.doc->GetPageIndex(6), 1);
  ASSERT_TRUE(file.doc->RebuildPageList());
  EXPECT_EQ(file.Pages(), (std::vector<uint32_t>{5, 6}));
}

TEST(NewDocument, StartsEmptyAndTakesPages) {
  CPdfiumDocument doc;
  doc.CreateNewDoc();
  ASSERT_NE(doc.GetRoot(), nullptr);
  EXPECT_EQ(doc.GetRoot()->GetNameFor("Type"), "Catalog");
  EXPECT_EQ(doc.GetPageCount(), 0);
  EXPECT_EQ(doc.GetTrailer(), nullptr);
  EXPECT_EQ(doc.GetInfo(), nullptr);
  EXPECT_EQ(doc.GetUserPermissions(), 0xFFFFFFFFu);
  CPdfiumDictionary* page = doc.CreateNewPage(0);
  ASSERT_NE(page, nullptr);
  CPdfiumDictionary* pages = doc.GetRoot()->GetDictFor("Pages");
  EXPECT_EQ(pages->GetIntegerFor("Count"), 1);
  EXPECT_EQ(pages->GetArrayFor("Kids")->GetCount(), 1u);
  EXPECT_EQ(doc.GetPageIndex(page->GetObjNum()), 0);
  EXPECT_TRUE(doc.DeletePage(0));
  EXPECT_EQ(pages->GetIntegerFor("Count"), 0);
}

int g_destroyed = 0;
void CountDestroyed(void* record) {
  ++g_destroyed;
  delete static_cast<int*>(record);
}

TEST(PrivateData, ReplacedAndDestroyedRecords) {
  g_destroyed = 0;
  {
    CPdfiumDocument doc;
    EXPECT_FALSE(doc.SetPrivateData(1, new int(1), CountDestroyed));
    EXPECT_EQ(*static_cast<int*>(doc.GetPrivateData(1)), 1);
    EXPECT_TRUE(doc.SetPrivateData(1, new int(2), CountDestroyed));
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(*static_cast<int*>(doc.GetPrivateData(1)), 2);
    EXPECT_FALSE(doc.SetPrivateData(2, new int(3), CountDestroyed));
    EXPECT_EQ(doc.GetPrivateData(7), nullptr);
    EXPECT_TRUE(doc.SetPrivateData(2, nullptr, nullptr));
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(doc.GetPrivateData(2), nullptr);
  }
  EXPECT_EQ(g_destroyed, 3);
}

TEST(Document, TrailerInfoAndIdentifiers) {
  parser_test::BuiltPdf pdf = BuildPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>", "<< /Type /Page >>",
       "<< /Producer (test) >>"},
      "/Root 1 0 R /Info 4 0 R /ID [<0102> <0304>]");
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(NewReader(pdf.bytes), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFileVersion(), 17);
  ASSERT_NE(doc->GetInfo(), nullptr);
  EXPECT_EQ(doc->GetInfo()->GetStringFor("Producer"), "test");
  CPdfiumByteString first, second;
  ASSERT_TRUE(doc->GetFileIdentifiers(&first, &second));
  EXPECT_EQ(first, std::string_view("\x01\x02", 2));
  EXPECT_EQ(second, std::string_view("\x03\x04", 2));
  EXPECT_EQ(doc->GetRootObjNum(), 1u);
}

}  // namespace

// Before a save the tree is made to say what the page list holds: every
// Pages node's Count the pages below it, whatever the file said.
TEST(PageTree, RepairForSaveSetsEachCountToThePagesBelow) {
  const struct {
    const char* what;
    const char* rootCount;
    const char* innerCount;
    bool changed;
  } cases[] = {
      {"counts that hold", "3", "2", false},
      {"a root count past any integer", "9999999999", "2", true},
      {"a negative inner count", "3", "-7", true},
      {"a real count", "3.0", "2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> bodies = NestedTree();
    bodies[1] = std::string("<< /Type /Pages /Kids [3 0 R 6 0 R] /Count ") + c.rootCount + " /MediaBox [0 0 612 792] >>";
    bodies[2] = std::string("<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count ") + c.innerCount + " >>";
    Loaded file(bodies);
    ASSERT_EQ(file.status, kPdfiumParseSuccess);
    EXPECT_EQ(file.doc->RepairPageTreeForSave(), c.changed);
    EXPECT_EQ(file.doc->GetIndirectObject(2)->AsDictionary()->GetIntegerFor("Count"), 3);
    EXPECT_EQ(file.doc->GetIndirectObject(3)->AsDictionary()->GetIntegerFor("Count"), 2);
    EXPECT_FALSE(file.doc->RepairPageTreeForSave());
  }
}

// A catalog whose Pages leads to no page: the pages the scan found get a
// new Pages node of their own, which the catalog names.
TEST(PageTree, RepairForSaveListsScannedPagesUnderANewNode) {
  Loaded file({
      "<< /Type /Catalog /Pages 4 0 R >>",
      "<< /Type /Page /MediaBox [0 0 100 100] >>",
      "<< /Type /Page /MediaBox [0 0 200 200] >>",
      "[1 2 3]",
  });
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  ASSERT_EQ(file.Pages(), (std::vector<uint32_t>{2, 3}));
  EXPECT_TRUE(file.doc->RepairPageTreeForSave());
  CPdfiumDictionary* pages = file.doc->GetRoot()->GetDictFor("Pages");
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->GetNameFor("Type"), "Pages");
  EXPECT_EQ(pages->GetIntegerFor("Count"), 2);
  ASSERT_EQ(pages->GetArrayFor("Kids")->GetCount(), 2u);
  EXPECT_EQ(pages->GetArrayFor("Kids")->GetDictAt(1)->GetObjNum(), 3u);
  EXPECT_EQ(file.doc->GetPageDictionary(0)->GetDictFor("Parent"), pages);
  EXPECT_TRUE(file.doc->RebuildPageList());
  EXPECT_EQ(file.Pages(), (std::vector<uint32_t>{2, 3}));
}

// A Kids entry that leads back up the tree (a loop) or to a node listed
// before holds no page of the list: the repair takes it out, so that the
// saved tree is one readers can walk.
TEST(PageTree, RepairForSaveTakesOutLoopsAndNodesListedAgain) {
  Loaded file({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R 3 0 R] /Count 9 >>",
      "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 2 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Page /Parent 3 0 R >>",
  });
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  ASSERT_EQ(file.Pages(), (std::vector<uint32_t>{5, 4}));
  EXPECT_TRUE(file.doc->RepairPageTreeForSave());
  const CPdfiumDictionary* root = file.doc->GetIndirectObject(2)->AsDictionary();
  const CPdfiumDictionary* inner = file.doc->GetIndirectObject(3)->AsDictionary();
  EXPECT_EQ(root->GetArrayFor("Kids")->GetCount(), 2u);
  EXPECT_EQ(root->GetIntegerFor("Count"), 2);
  EXPECT_EQ(inner->GetArrayFor("Kids")->GetCount(), 1u);
  EXPECT_EQ(inner->GetIntegerFor("Count"), 1);
  EXPECT_TRUE(file.doc->RebuildPageList());
  EXPECT_EQ(file.Pages(), (std::vector<uint32_t>{5, 4}));
}

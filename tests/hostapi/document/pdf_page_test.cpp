// The public page and page collection over small built documents and the
// corpus: box fallbacks and normalisation, rotation, display matrices, tab
// order, archives, the collection's operations and their error codes, the
// object collection's enumerators, and bad input.

#include "hostapi/document/pdf_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_object_collection.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/test_paths.h"
#include "hostapi/base/private_ids.h"

namespace {

using model_test::MemoryHostStream;

// Loads documents from memory and calls the public page and page collection interfaces on them,
// comparing results and the last error. Load gives the document together with its collection, and
// the tests take page handles from that collection by an index counted from 0. The last error is
// shared state that no test here clears, so each check of it stands directly after the call it is
// about. A plain enumerator test over a collection of empty objects closes the set.
struct Loaded {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPages> pages;
};

Loaded Load(const std::string& bytes) {
  Loaded loaded;
  loaded.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
  // A function that returns a value cannot use the ASSERT macros, so a failed load is reported and
  // the function carries on to GetPages.
  EXPECT_EQ(loaded.document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  loaded.pages = PdfRef<IPdfPages>(loaded.document->GetPages());
  return loaded;
}

Loaded LoadCorpus(const std::string& name) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
  return Load(std::string(bytes.begin(), bytes.end()));
}

// Three pages under a node holding CropBox [10 10 500 700]; page 2 has a
// BleedBox that is no array; page 3 has Rotate 90 and Tabs /A.
std::string BoxFixture() {
  // The boxes sit on the Pages node, so the pages reach them only by inheritance. Pages at index
  // 0, 1 and 2 are objects 3, 4 and 5.
  return model_test::BuildPdf({
                               "<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /CropBox [10 10 500 700] "
                               "/MediaBox [0 0 612 792] >>",
                               "<< /Type /Page /Parent 2 0 R >>",
                               "<< /Type /Page /Parent 2 0 R /BleedBox /Nope >>",
                               "<< /Type /Page /Parent 2 0 R /Rotate 90 /Tabs /A >>",
                           })
      .bytes;
}

// Compares exactly, which suits the whole numbers of the fixture; a NaN in either rectangle would
// make it false.
bool Same(const PdfRect& a, const PdfRect& b) {
  return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

TEST(PdfPage, BoxesFallBackThroughTheInheritedCropBox) {
  Loaded doc = Load(BoxFixture());
  PdfRef<IPdfPage> first(doc.pages->GetPage(0));
  ASSERT_TRUE(first);
  // PdfRect is filled as left, right, bottom, top, while the PDF array runs left, bottom, right,
  // top. So [10 10 500 700] becomes {10, 500, 10, 700}.
  const PdfRect crop{10, 500, 10, 700};
  EXPECT_TRUE(Same(first->GetCropBox(), crop));
  EXPECT_TRUE(Same(first->GetTrimBox(), crop));
  EXPECT_TRUE(Same(first->GetArtBox(), crop));
  EXPECT_TRUE(Same(first->GetMediaBox(), (PdfRect{0, 612, 0, 792})));
  // The fixture sets no UserUnit and no Rotate on this page, so both are defaults.
  EXPECT_EQ(first->GetUserUnit(), 1.0f);
  EXPECT_EQ(first->GetRotate(), 0);
  PdfRef<IPdfPage> second(doc.pages->GetPage(1));
  // An entry that is present but is no array gives an empty rectangle and does not fall back to
  // the crop box as a missing one does. It is not reported as an error either.
  EXPECT_TRUE(Same(second->GetBleedBox(), PdfRect{}));
  EXPECT_EQ(GetPdfLastError(), 0u);
}

TEST(PdfPage, SetBoxStoresTheNormalisedRectangle) {
  Loaded doc = Load(BoxFixture());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  // Left and right, and bottom and top, are swapped when they come in the wrong order: {600, 0,
  // 800, 0} is stored as {0, 600, 0, 800}.
  EXPECT_TRUE(page->SetMediaBox(PdfRect{600, 0, 800, 0}));
  EXPECT_TRUE(Same(page->GetMediaBox(), (PdfRect{0, 600, 0, 800})));
  // A NaN cannot be ordered, so the rectangle is refused.
  EXPECT_FALSE(page->SetCropBox(PdfRect{0, std::nanf(""), 0, 10}));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The inherited crop box still shows, so the refused call stored nothing on the page.
  EXPECT_TRUE(Same(page->GetCropBox(), (PdfRect{10, 500, 10, 700})));
}

TEST(PdfPage, SetRotateTakesOnlyQuarterTurns) {
  // Accepted angles are brought into 0 to 270: 450 - 360 is 90, -90 + 360 is 270, and 360 becomes
  // 0. For refused angles the stored value is the 0 the page had before.
  const struct {
    int32_t given;
    bool accepted;
    int32_t stored;
  } cases[] = {{90, true, 90}, {450, true, 90}, {-90, true, 270}, {360, true, 0}, {45, false, 0}, {-1, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    // A fresh document per case, so a refused angle is checked against the untouched page and not
    // against the angle of the case before.
    Loaded doc = Load(BoxFixture());
    PdfRef<IPdfPage> page(doc.pages->GetPage(0));
    EXPECT_EQ(page->SetRotate(c.given), c.accepted);
    EXPECT_EQ(GetPdfLastError(), c.accepted ? 0u : PdfErrorCode::kInvalidArgument);
    EXPECT_EQ(page->GetRotate(), c.stored);
  }
}

TEST(PdfPage, DisplayMatrixTakesQuarterTurnsOfTheRotation) {
  Loaded doc = Load(BoxFixture());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  auto same = [](const PdfMatrix& a, const PdfMatrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
  };
  EXPECT_TRUE(same(page->GetDisplayMatrix(0, 0, 100, 200, -90), page->GetDisplayMatrix(0, 0, 100, 200, 270)));
  EXPECT_TRUE(same(page->GetDisplayMatrix(0, 0, 100, 200, 360), page->GetDisplayMatrix(0, 0, 100, 200, 0)));
  // Unlike SetRotate, the matrix accepts an odd angle and counts whole quarter turns only: 45
  // holds none, so it acts as 0.
  EXPECT_TRUE(same(page->GetDisplayMatrix(0, 0, 100, 200, 45), page->GetDisplayMatrix(0, 0, 100, 200, 0)));
  // Shows that the angle does matter; without it the equalities above would also hold for a matrix
  // that ignored it.
  EXPECT_FALSE(same(page->GetDisplayMatrix(0, 0, 100, 200, 90), page->GetDisplayMatrix(0, 0, 100, 200, 0)));
}

TEST(PdfPage, TabsSizeAndArchive) {
  Loaded doc = Load(BoxFixture());
  PdfRef<IPdfPage> page(doc.pages->GetPage(2));
  // The page has Tabs /A, which reads as no order.
  EXPECT_EQ(page->GetTabs(), kPdfTabOrderNone);
  // A value outside the known orders is accepted, and the page then reads as having none.
  EXPECT_TRUE(page->SetTabs(5));
  EXPECT_EQ(page->GetTabs(), kPdfTabOrderNone);
  EXPECT_TRUE(page->SetTabs(kPdfTabOrderRow));
  EXPECT_EQ(page->GetTabs(), kPdfTabOrderRow);
  float width = 0, height = 0;
  page->GetSize(&width, &height);  // the crop box, turned a quarter
  // The inherited crop box is 500 - 10 = 490 wide and 700 - 10 = 690 high; Rotate 90 swaps the
  // two.
  EXPECT_EQ(width, 690.0f);
  EXPECT_EQ(height, 490.0f);
  EXPECT_FALSE(page->LoadFromBuffer(nullptr));
  // A null buffer has its own code here, not the invalid argument code that null pages get from
  // the collection.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  const uint32_t number = page->GetObjectNumber();
  PdfRef<IPdfBuffer> saved(page->SaveToBuffer());
  ASSERT_TRUE(saved);
  EXPECT_TRUE(page->LoadFromBuffer(saved.Get()));
  // Loading the archive replaces the page's contents but not its identity, so the object number
  // must stay as it was.
  EXPECT_EQ(page->GetObjectNumber(), number);
  EXPECT_EQ(page->GetRotate(), 90);
}

TEST(PdfPage, QueryInterfaceAnswersFalseAndGetEnginePageFindsTheEnginePage) {
  Loaded doc = Load(BoxFixture());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  void* out = nullptr;
  // For this private id the answer is false although the pointer is filled in, so a caller has to
  // look at the pointer and not at the result.
  EXPECT_FALSE(page->QueryInterface(kPdfEnginePageId, &out));
  EXPECT_NE(out, nullptr);
  EXPECT_EQ(GetEnginePage(page.Get()), out);
  // A collection is not a page, and it gives null just as a null pointer does.
  EXPECT_EQ(GetEnginePage(doc.pages.Get()), nullptr);
  EXPECT_EQ(GetEnginePage(nullptr), nullptr);
}

TEST(PdfPages, IndicesOutsideThePagesAreRefused) {
  Loaded doc = Load(model_test::BuildPdf(model_test::SimplePages(3)).bytes);
  // With three pages, 3 is the first index past the end. The low 32 bits of 1 << 40 are zero, so
  // an index cut down to 32 bits would wrongly give page 0.
  for (int64_t index : {int64_t{3}, int64_t{-1}, int64_t{1} << 40}) {
    EXPECT_EQ(doc.pages->GetPage(index), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  }
  PdfRef<IPdfPage> added(doc.pages->InsertNewPage(10));
  EXPECT_FALSE(added);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  // The call gave no page and an index error, yet the count has gone from 3 to 4.
  EXPECT_EQ(doc.pages->GetCount(), 4);
}

TEST(PdfPages, MoveSwapRemoveAndIndexOf) {
  Loaded doc = Load(model_test::BuildPdf(model_test::SimplePages(3)).bytes);
  PdfRef<IPdfPage> first(doc.pages->GetPage(0));
  PdfRef<IPdfPage> last(doc.pages->GetPage(2));
  const uint32_t firstNumber = first->GetObjectNumber();
  // Moving a page to where it already is returns false without an error, so false alone does not
  // mean failure.
  EXPECT_FALSE(doc.pages->MovePage(0, first.Get()));
  EXPECT_EQ(GetPdfLastError(), 0u);
  // With the pages as A B C, moving A to index 2 gives B C A. The swap of A and C below then gives
  // B A C, which puts C at 2 and A at 1.
  EXPECT_TRUE(doc.pages->MovePage(2, first.Get()));
  EXPECT_EQ(doc.pages->IndexOf(first.Get()), 2);
  // A new handle taken by index leads to the same page object as the one that was moved.
  EXPECT_EQ(PdfRef<IPdfPage>(doc.pages->GetPage(2))->GetObjectNumber(), firstNumber);
  EXPECT_TRUE(doc.pages->SwapPages(first.Get(), last.Get()));
  EXPECT_EQ(doc.pages->IndexOf(last.Get()), 2);
  EXPECT_EQ(doc.pages->IndexOf(first.Get()), 1);
  EXPECT_FALSE(doc.pages->MovePage(1, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(doc.pages->SwapPages(first.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_TRUE(doc.pages->RemovePage(first.Get()));
  EXPECT_EQ(doc.pages->GetCount(), 2);
  // The handle outlives the removal, but its page is no longer in the collection, so a second
  // removal is refused.
  EXPECT_FALSE(doc.pages->RemovePage(first.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfPages, CopiesPagesOfAnotherDocument) {
  Loaded target = Load(model_test::BuildPdf(model_test::SimplePages(3)).bytes);
  Loaded source = LoadCorpus("rl-rotation.pdf");
  PdfRef<IPdfPage> foreign(source.pages->GetPage(1));
  // A real page of another document is simply not found: -1 and no error.
  EXPECT_EQ(target.pages->IndexOf(foreign.Get()), -1);
  EXPECT_EQ(GetPdfLastError(), 0u);
  PdfRef<IPdfPage> own(target.pages->GetPage(0));
  // InsertPage copies from other documents; a page that already belongs to this one is refused.
  EXPECT_EQ(target.pages->InsertPage(1, own.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(target.pages->InsertPage(5, foreign.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  EXPECT_EQ(target.pages->AppendPage(nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // None of the refused calls above left a page behind.
  EXPECT_EQ(target.pages->GetCount(), 3);
  PdfRef<IPdfPage> copy(target.pages->AppendPage(foreign.Get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(target.pages->GetCount(), 4);
  // The copy is a page of the target, though the page it was made from is not.
  EXPECT_TRUE(target.pages->Contains(copy.Get()));
  EXPECT_EQ(target.pages->IndexOf(copy.Get()), 3);
  // Compared with the source page and not with fixed numbers, so the test does not depend on what
  // the corpus file holds.
  EXPECT_EQ(copy->GetRotate(), foreign->GetRotate());
  EXPECT_TRUE(Same(copy->GetMediaBox(), foreign->GetMediaBox()));
  PdfRef<IPdfPage> blank(target.pages->AppendNewPage());
  ASSERT_TRUE(blank);
  EXPECT_EQ(target.pages->IndexOf(blank.Get()), 4);
}

TEST(PdfPages, ContainsRefusesObjectsThatAreNoPages) {
  Loaded doc = Load(model_test::BuildPdf(model_test::SimplePages(1)).bytes);
  EXPECT_FALSE(doc.pages->Contains(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The pointer is a document passed off as a page, so IndexOf has to find out what it was given
  // before using it. It returns -1 as for a foreign page, but with an error code.
  EXPECT_EQ(doc.pages->IndexOf(reinterpret_cast<IPdfPage*>(doc.document.Get())), -1);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

// Page trees that loop or whose kids are no pages: every index either gives
// a page or a code, never a crash.
TEST(PdfPagesHostile, LoopingAndBrokenPageTrees) {
  // In the first tree the Pages node lists itself as a kid, in the second Count claims far more
  // pages than the single kid, and in the third Kids is a number.
  const std::vector<std::vector<std::string>> trees = {
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>",
       "<< /Type /Page /Parent 2 0 R >>"},
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1000000000 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1e30 -5] /Rotate 45 >>"},
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids 7 /Count 1 >>"},
  };
  for (const auto& bodies : trees) {
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(model_test::BuildPdf(bodies).bytes));
    // Refusing to load such a file is an accepted outcome too.
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    PdfRef<IPdfPages> pages(document->GetPages());
    ASSERT_TRUE(pages);
    // Runs from one index before the first page to one past the last. The bound is the count the
    // collection reports, so a Count of 1000000000 taken at its word would run the loop that
    // often.
    for (int i = -1; i <= pages->GetCount(); ++i) {
      PdfRef<IPdfPage> page(pages->GetPage(i));
      if (!page) continue;
      // The results are dropped on purpose; what matters is that the calls return.
      page->GetMediaBox();
      page->GetRotate();
      float w, h;
      page->GetSize(&w, &h);
    }
  }
}

// Adds nothing to the reference counting base, because the test only compares addresses.
class Item final : public CPdfRefCounted<IPdfUnknown> {};

TEST(PdfObjectCollection, EnumeratorsWalkBothWays) {
  constexpr PdfInterfaceId id = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  PdfRef<CPdfObjectCollection> empty(new CPdfObjectCollection(id));
  PdfRef<IPdfObjectEnumerator> none(empty->GetEnumerator());
  EXPECT_FALSE(none->MoveNext());
  EXPECT_EQ(none->GetCurrent(), nullptr);

  PdfRef<CPdfObjectCollection> three(new CPdfObjectCollection(id));
  IPdfUnknown* items[3] = {new Item, new Item, new Item};
  for (IPdfUnknown* item : items) three->Append(item);
  // The collection answers to the id it was made with, and a null out pointer is allowed when only
  // the answer is wanted.
  EXPECT_TRUE(three->QueryInterface(id, nullptr));
  PdfRef<IPdfObjectEnumerator> back(three->GetReverseEnumerator());
  std::vector<IPdfUnknown*> seen;
  // A reverse enumerator starts behind the last item, so the first MovePrevious lands on items[2].
  // An enumerator has to be moved once before it has a current item.
  while (back->MovePrevious()) {
    PdfRef<IPdfUnknown> current(back->GetCurrent());
    seen.push_back(current.Get());
  }
  EXPECT_EQ(seen, (std::vector<IPdfUnknown*>{items[2], items[1], items[0]}));
  PdfRef<IPdfObjectEnumerator> forward(three->GetEnumerator());
  seen.clear();
  while (forward->MoveNext()) seen.push_back(PdfRef<IPdfUnknown>(forward->GetCurrent()).Get());
  EXPECT_EQ(seen, (std::vector<IPdfUnknown*>{items[0], items[1], items[2]}));

  // Two moves from before the start put it on items[1].
  PdfRef<IPdfObjectEnumerator> a(three->GetEnumerator());
  a->MoveNext();
  a->MoveNext();
  PdfRef<IPdfObjectEnumerator> b(a->Clone());
  EXPECT_TRUE(b->IsSamePosition(a.Get()));
  // The clone has a position of its own: it goes on to items[2] while the first enumerator stays
  // on items[1].
  b->MoveNext();
  EXPECT_FALSE(b->IsSamePosition(a.Get()));
  // Takes over the position of the other enumerator, so the current item is items[1] again.
  EXPECT_TRUE(b->SetPosition(a.Get()));
  EXPECT_EQ(PdfRef<IPdfUnknown>(b->GetCurrent()).Get(), items[1]);
  PdfRef<IPdfObjectEnumerator> other(empty->GetEnumerator());
  // Enumerators over different collections do not share a position.
  EXPECT_FALSE(b->IsSamePosition(other.Get()));
}

}  // namespace

// The public page-object list and its positions over corpus pages and small
// fixtures: walking in both directions and past the ends, insertion at the
// start, the end and before an element, removal, replacement, archives read
// back into another document, refusals, and mutated archives.

#include "hostapi/pageobjects/pdf_page_object_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_text_object.h"
#include "api/public/pdf_text_state.h"
#include "hostapi/base/pdf_buffer.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

// A black, a red and a blue square of 50 units. Their left edges 10, 100 and 200 differ, so the
// tests can read the order of the list from them.
const char kThreeRects[] =
    "0 0 0 rg 10 10 50 50 re f 1 0 0 rg 100 10 50 50 re f 0 0 1 rg 200 10 50 50 re f";

bool Near(const PdfRect& a, const PdfRect& b) {
  return std::fabs(a.left - b.left) < 0.01f && std::fabs(a.right - b.right) < 0.01f &&
         std::fabs(a.bottom - b.bottom) < 0.01f && std::fabs(a.top - b.top) < 0.01f;
}

TEST(PdfPageObjectList, EmptyListWalksToNothingFromEitherEnd) {
  Loaded doc = LoadBytes(OnePage(""));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->IsEmpty());
  PdfRef<IPdfPageObjectRef> start(list->GetStart());
  // Finding no element is an ordinary end of the walk and sets no error, whereas asking for an
  // object where there is none does.
  EXPECT_FALSE(start->MoveNext());
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_FALSE(PdfRef<IPdfPageObjectMain>(start->GetObject()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  EXPECT_FALSE(end->MovePrev());
  // Fresh positions, because start and end have been asked to move above.
  PdfRef<IPdfPageObjectRef> end2(list->GetEnd());
  PdfRef<IPdfPageObjectRef> start2(list->GetStart());
  EXPECT_TRUE(end2->IsSamePosition(PdfRef<IPdfPageObjectRef>(list->GetEnd()).Get()));
  // Start and end stay two different positions even with nothing between them.
  EXPECT_FALSE(start2->IsSamePosition(end2.Get()));
  EXPECT_FALSE(start2->IsSamePosition(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfPageObjectList, PositionsStopAtTheEndsAndComeBack) {
  Loaded doc = LoadBytes(OnePage(kThreeRects));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  ASSERT_EQ(list->GetCount(), 3);
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  // The start lies before the first element, so there is nothing further back to go to.
  EXPECT_FALSE(position->MovePrev());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // From before the first element, three steps reach the third.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(position->MoveNext());
  PdfRef<IPdfPageObjectMain> last(position->GetObject());
  // The fourth step answers false but still moves, onto the end position. The fifth, from the end
  // itself, is the one that is an error.
  EXPECT_FALSE(position->MoveNext());
  EXPECT_TRUE(position->IsSamePosition(PdfRef<IPdfPageObjectRef>(list->GetEnd()).Get()));
  EXPECT_FALSE(position->MoveNext());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(position->MovePrev());
  // The object is fetched a second time, so IsSame has to recognise the element, not the wrapper.
  PdfRef<IPdfPageObjectMain> again(position->GetObject());
  EXPECT_TRUE(again->IsSame(last.Get()));
  PdfRef<IPdfPageObjectRef> copy(position->Clone());
  EXPECT_TRUE(copy->IsSamePosition(position.Get()));
  PdfRef<IPdfPageObjectRef> other(list->GetStart());
  // Assign moves an existing position to where another one stands, here from the start to the last
  // element.
  EXPECT_TRUE(other->Assign(position.Get()));
  EXPECT_TRUE(other->IsSamePosition(position.Get()));
  EXPECT_FALSE(other->Assign(nullptr));
}

// Where Insert puts a clone of the middle rectangle, by the x of the objects
// in list order afterwards.
TEST(PdfPageObjectList, InsertPutsTheObjectWhereThePositionSays) {
  struct Case {
    const char* name;
    int steps;  // MoveNext calls from the start; -1: the end position
    std::vector<float> lefts;
  };
  // A position on an element means before that element, so three steps put the clone (left edge
  // 100) between 100 and 200. The start and the first element therefore give the same order.
  const Case cases[] = {
      {"at the start", 0, {100, 10, 100, 200}},
      {"at the end", -1, {10, 100, 200, 100}},
      {"on the first element", 1, {100, 10, 100, 200}},
      {"on the last element", 3, {10, 100, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded doc = LoadBytes(OnePage(kThreeRects));
    PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
    std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
    PdfRef<IPdfPageObjectMain> clone(objects[1]->Clone());
    ASSERT_TRUE(clone);
    PdfRef<IPdfPageObjectRef> where(c.steps < 0 ? list->GetEnd() : list->GetStart());
    // Does not run for -1, which leaves the end position where it is.
    for (int i = 0; i < c.steps; ++i) where->MoveNext();
    IPdfPageObjectMain* raw = clone.Get();
    PdfRef<IPdfPageObjectRef> placed(list->Insert(where.Get(), &raw));
    ASSERT_TRUE(placed);
    EXPECT_EQ(GetPdfLastError(), 0u);
    // The returned position stands on the new element, not on the one that was passed in.
    EXPECT_TRUE(PdfRef<IPdfPageObjectMain>(placed->GetObject())->IsSame(clone.Get()));
    clone = PdfRef<IPdfPageObjectMain>();  // the list keeps the engine object
    std::vector<float> lefts;
    // Read from a new walk over the list, after the test's own reference to the clone is gone.
    for (const auto& object : Objects(list.Get())) lefts.push_back(object->GetBBox().left);
    EXPECT_EQ(lefts, c.lefts);
  }
}

TEST(PdfPageObjectList, AnObjectOfAListIsNotInsertedTwice) {
  Loaded doc = LoadBytes(OnePage(kThreeRects));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  IPdfPageObjectMain* member = objects[0].Get();
  // An element already in the list would otherwise be in it twice, with two owners for one engine
  // object.
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->Insert(end.Get(), &member)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A clone once inserted belongs to the list: inserting it again is refused.
  PdfRef<IPdfPageObjectMain> clone(objects[0]->Clone());
  IPdfPageObjectMain* raw = clone.Get();
  EXPECT_TRUE(PdfRef<IPdfPageObjectRef>(list->Insert(end.Get(), &raw)));
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->Insert(end.Get(), &raw)));
  // Three rectangles and one clone: the refused second insertion must not have been counted.
  EXPECT_EQ(list->GetCount(), 4);
  IPdfPageObjectMain* none = nullptr;
  // The pointer to the object is valid here but holds null; the next call has a valid object and
  // no position.
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->Insert(end.Get(), &none)));
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->Insert(nullptr, &raw)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfPageObjectList, RemoveAnswersTheFollowingElementOrTheEnd) {
  Loaded doc = LoadBytes(OnePage(kThreeRects));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  PdfRef<IPdfPageObjectRef> start(list->GetStart());
  // The start position stands on no element, so there is nothing to remove.
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->Remove(start.Get())));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfPageObjectRef> first(list->GetStart());
  first->MoveNext();
  PdfRef<IPdfPageObjectRef> next(list->Remove(first.Get()));
  ASSERT_TRUE(next);
  // With the rectangle at 10 gone, the answer stands on the one at 100.
  EXPECT_EQ(PdfRef<IPdfPageObjectMain>(next->GetObject())->GetBBox().left, 100);
  PdfRef<IPdfPageObjectRef> last(list->GetEnd());
  last->MovePrev();
  PdfRef<IPdfPageObjectRef> after(list->Remove(last.Get()));
  ASSERT_TRUE(after);
  // The rectangle at 200 was the last, so the element after it is the end position, which has no
  // object to give.
  EXPECT_TRUE(after->IsSamePosition(PdfRef<IPdfPageObjectRef>(list->GetEnd()).Get()));
  EXPECT_FALSE(PdfRef<IPdfPageObjectMain>(after->GetObject()));
  // Two of three are gone; the middle rectangle is left.
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_TRUE(list->RemoveAll());
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_TRUE(list->IsEmpty());
}

TEST(PdfPageObjectList, ReplaceTakesTheNewObjectOver) {
  Loaded doc = LoadBytes(OnePage(kThreeRects));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  PdfRef<IPdfPageObjectMain> clone(objects[2]->Clone());
  // Drops the test's references to the elements, including the one about to be replaced, so none
  // of them is held from outside during Replace.
  objects.clear();
  PdfRef<IPdfPageObjectRef> first(list->GetStart());
  IPdfPageObjectMain* raw = clone.Get();
  // The start position has no element to replace. The refusal must leave the clone usable, as the
  // same pointer is accepted two statements later.
  EXPECT_FALSE(list->Replace(first.Get(), &raw));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  first->MoveNext();
  EXPECT_TRUE(list->Replace(first.Get(), &raw));
  clone = PdfRef<IPdfPageObjectMain>();
  std::vector<float> lefts;
  for (const auto& object : Objects(list.Get())) lefts.push_back(object->GetBBox().left);
  // The clone of the rectangle at 200 stands where the one at 10 was; the others keep their
  // places.
  EXPECT_EQ(lefts, (std::vector<float>{200, 100, 200}));
}

// An image of rl-images written into the archive and read into a blank page
// of another document keeps its box, and renders there after saving.
TEST(PdfPageObjectList, ArchivedObjectsReadIntoAnotherDocument) {
  Loaded source = LoadCorpus("rl-images.pdf");
  PdfRef<IPdfPageObjectList> from = ListOf(source.pages.Get(), 0);
  Loaded target = LoadBytes(OnePage(""));
  PdfRef<IPdfPageObjectList> into = ListOf(target.pages.Get(), 0);
  int images = 0;
  for (const auto& object : Objects(from.Get())) {
    if (object->GetType() != kPdfPageObjectImage) continue;
    PdfRef<IPdfBuffer> saved(object->SaveToBuffer());
    ASSERT_TRUE(saved && saved->GetSize() > 0);
    // Asks for the end again on each pass, so that every image goes after those already placed.
    PdfRef<IPdfPageObjectRef> end(into->GetEnd());
    PdfRef<IPdfPageObjectRef> placed(into->InsertFromBuffer(end.Get(), saved.Get()));
    ASSERT_TRUE(placed) << std::hex << GetPdfLastError();
    // The box must survive the way through the archive, although the object now belongs to another
    // document.
    EXPECT_TRUE(Near(PdfRef<IPdfPageObjectMain>(placed->GetObject())->GetBBox(), object->GetBBox()));
    ++images;
  }
  EXPECT_EQ(images, 4);  // pdfimages -list: four images on page 1
  PdfRef<IPdfPage> page(target.pages->GetPage(0));
  // Needed before saving, as the blank page's content does not yet name the new images.
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(target.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/pageobj-archived.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  const std::string list = vantrel::testing::RunTool({"pdfimages", "-list", path}).output;
  int listed = 0;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string page, number, type;
    fields >> page >> number >> type;
    // The third column is the type. The title row and the dashes do not match, and neither do
    // masks, which pdfimages lists under other types.
    if (type == "image") ++listed;
  }
  EXPECT_EQ(listed, 4) << list;
}

// New text in the font of rl-text-lists' heading and a stroked rectangle,
// made by the list and seen by pdftotext after saving.
TEST(PdfPageObjectList, InsertTextAndPathMakeNewObjects) {
  Loaded doc = LoadCorpus("rl-text-lists.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  // Borrowed from objects, which keeps the heading alive. The cast relies on the page's first
  // object being text.
  auto* heading = static_cast<IPdfTextObject*>(objects[0].Get());
  PdfRef<IPdfFontObject> font(PdfRef<IPdfTextState>(heading->GetTextState())->GetFont());
  ASSERT_TRUE(font);
  const int32_t before = list->GetCount();
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  PdfRef<IPdfByteString> hello(NewByteStringFromCString("Inserted words"));
  // The matrix scales by 12 and moves the text to (100, 30).
  PdfRef<IPdfPageObjectRef> text(list->InsertText(end.Get(), PdfMatrix{12, 0, 0, 12, 100, 30}, hello.Get(),
                                                  font.Get()));
  ASSERT_TRUE(text) << std::hex << GetPdfLastError();
  PdfRef<IPdfPageObjectMain> made(text->GetObject());
  ASSERT_EQ(made->GetType(), kPdfPageObjectText);
  // "Inserted words" has 8 + 1 + 5 = 14 characters, the space included.
  EXPECT_EQ(static_cast<IPdfTextObject*>(made.Get())->GetCharCount(), 14);
  const PdfMatrix m = made->GetMatrix();
  // The matrix is kept as given: a is the horizontal scale and e the horizontal shift.
  EXPECT_EQ(m.a, 12);
  EXPECT_EQ(m.e, 100);
  // New text cannot do without a font, so a null one is refused and nothing is added.
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->InsertText(end.Get(), PdfMatrix{}, hello.Get(), nullptr)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  PdfRef<RectPath> rect(new RectPath(50, 50, 150, 70));
  PdfRef<IPdfPageObjectRef> start(list->GetStart());
  PdfRef<IPdfPageObjectRef> path(list->InsertPath(start.Get(), PdfMatrix{}, rect.Get()));
  ASSERT_TRUE(path);
  PdfRef<IPdfPageObjectMain> drawn(path->GetObject());
  ASSERT_EQ(drawn->GetType(), kPdfPageObjectPath);
  // A path made by the list starts out stroked and not filled, without a call to SetPaintMode.
  EXPECT_EQ(static_cast<IPdfPathObject*>(drawn.Get())->GetPaintMode(), static_cast<uint32_t>(kPdfPaintStroke));
  // One text and one path: the insertion refused for its missing font leaves the count alone.
  EXPECT_EQ(list->GetCount(), before + 2);
  // The path went first.
  PdfRef<IPdfPageObjectRef> first(list->GetStart());
  first->MoveNext();
  EXPECT_TRUE(PdfRef<IPdfPageObjectMain>(first->GetObject())->IsSame(drawn.Get()));

  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string file = vantrel::testing::ScratchDir() + "/pageobj-inserted.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(file, saved.data(), saved.size()));
  // Reads the saved file with a separate tool, so the text must have reached the page's content
  // and not just the list in memory.
  const std::string shown = vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", file, "-"}).output;
  EXPECT_NE(shown.find("Inserted words"), std::string::npos);
}

TEST(PdfPageObjectList, HostileArchivesAreRefusedOrRead) {
  Loaded source = LoadCorpus("rl-graphics.pdf");
  PdfRef<IPdfPageObjectList> from = ListOf(source.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(from.Get());
  ASSERT_FALSE(objects.empty());
  PdfRef<IPdfBuffer> saved(objects[0]->SaveToBuffer());
  // A copy of the archive's bytes, from which all the mutants are made.
  const std::vector<uint8_t> original(saved->GetData(), saved->GetData() + saved->GetSize());
  Loaded target = LoadBytes(OnePage(""));
  PdfRef<IPdfPageObjectList> into = ListOf(target.pages.Get(), 0);
  PdfRef<IPdfPageObjectRef> end(into->GetEnd());
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(into->InsertFromBuffer(end.Get(), nullptr)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(original, 59, 200, 50)) {
    SCOPED_TRACE(mutant.description);
    // The test does not delete this vector: the buffer made from it with true takes it over.
    auto* bytes = new std::vector<uint8_t>(mutant.bytes);
    PdfRef<IPdfBuffer> buffer(NewBuffer(bytes, true));
    // The same end position serves for every mutant, so it has to stay usable while accepted
    // objects make the list longer.
    PdfRef<IPdfPageObjectRef> placed(into->InsertFromBuffer(end.Get(), buffer.Get()));
    // A changed archive may still be readable, so both outcomes are allowed, but a refusal must
    // report that loading failed.
    if (!placed) {
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
    }
  }
  PdfRef<IPdfPage> page(target.pages->GetPage(0));
  // Whatever was accepted is now part of the page and must still be writable as content.
  EXPECT_TRUE(page->GenerateContent());
}

}  // namespace

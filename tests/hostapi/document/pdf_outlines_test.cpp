// The outline and bookmark objects: repair of damaged trees when the
// outline object is made, edits saved and read back by qpdf (links and
// Count consistent), and the item attributes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_outlines.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_color.h"
#include "lib/library_wiring.h"
#include "platform/pdf/object/pdfium_array.h"
#include "hostapi/base/pdf_action_list.h"
#include "hostapi/document/pdf_bookmark.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using vantrel::testing::RunToolUncached;

// Builds small PDFs from object bodies, or reads one from the corpus, and drives the public
// outline and bookmark calls over them. The loaders give a document, GetOutlines gives the tree,
// and bookmark handles are then reached through GetFirstChild and GetNextSibling. Results are
// looked at from three sides: Tree walks the public interface, Object reads the raw dictionary
// underneath, and SaveToFile hands the saved bytes to a qpdf script as a second reader. Object
// numbers tie these together, so the tests rely on the numbering that WithOutline sets up. The
// last error is state outside the handles and has to be read straight after the call in question.
PdfRef<IPdfDocument> LoadBytes(const std::string& bytes) { return LoadDocumentBytes(bytes); }

PdfRef<IPdfDocument> LoadFile(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return LoadBytes(std::string(bytes.begin(), bytes.end()));
}

PdfRef<IPdfDocument> LoadCorpus(const std::string& name) { return LoadFile(vantrel::testing::CorpusPath(name)); }

// Three pages (objects 3 to 5), the outline root as object 6 holding
// `root`, and the items from object 7 on.
PdfRef<IPdfDocument> WithOutline(const std::string& root, const std::vector<std::string>& items) {
  // The position in this vector decides the object number: entry 0 is object 1, so the outline
  // root at entry 5 is object 6 and items[i] becomes object 7 + i. A body added before the items
  // would shift the references written out in the tests.
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /Outlines 6 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Type /Outlines " + root + " >>"};
  bodies.insert(bodies.end(), items.begin(), items.end());
  return LoadBytes(model_test::BuildPdf(bodies).bytes);
}

// A missing title comes back as "<null>", so a failed read cannot pass for an empty title in a
// comparison.
std::wstring Title(IPdfBookmark* item) {
  PdfRef<IPdfWideString> title(item->GetTitle());
  return title ? std::wstring(title->GetString(), title->GetLength()) : L"<null>";
}

// The tree as "title(child child) title", children in brackets.
std::wstring Tree(IPdfOutlines* outlines, IPdfBookmark* parent = nullptr, int depth = 0) {
  // Walks one list through GetNextSibling and calls itself for the children of each item met. A
  // null parent stands for the top level. Root items A and B with C under A give "A(C) B".
  std::wstring text;
  PdfRef<IPdfBookmark> item(outlines->GetFirstChild(parent));
  // Cuts a list at 100 items, so a Next loop left in the tree shows up as an overlong string in
  // the failure message and not as a test that hangs.
  for (int guard = 0; item && guard < 100; ++guard) {
    if (!text.empty()) text += L" ";
    text += Title(item.Get());
    // Bounds the recursion in the same way for a First link that leads back up. Trees deeper than
    // this are not shown in full, so deep nesting needs a walk of its own.
    if (depth < 20) {
      const std::wstring kids = Tree(outlines, item.Get(), depth + 1);
      // Brackets appear only round a list that holds something, so an item without children prints
      // as its bare title.
      if (!kids.empty()) text += L"(" + kids + L")";
    }
    item = PdfRef<IPdfBookmark>(outlines->GetNextSibling(item.Get()));
  }
  return text;
}

// Goes beneath the public interface to the dictionary itself, so a test can see which keys are
// present and their raw values. Gives null when the object is missing or is no dictionary; the
// callers here dereference the result directly and must pass a number that WithOutline created.
CPdfiumDictionary* Object(IPdfDocument* document, uint32_t number) {
  CPdfiumDocument* pdf = GetEngineDocumentWrapper(document)->GetPdfDocument();
  CPdfiumObject* object = pdf->GetOrParseIndirectObject(number);
  return object ? object->AsDictionary() : nullptr;
}

// Saves through the public call into memory and then writes the bytes to the scratch directory,
// where command line tools can open them. A failed save is reported but does not stop the
// function, so a later tool failure may only be its consequence. The same file name is overwritten
// on the next call.
std::string SaveToFile(IPdfDocument* document, const std::string& file) {
  PdfRef<pdf_api_test::SharedStorageStream> out(new pdf_api_test::SharedStorageStream(""));
  EXPECT_TRUE(document->SaveWithOptions(out.Get(), nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + file;
  vantrel::testing::WriteFileBytes(path, out->Bytes().data(), out->Bytes().size());
  return path;
}

// Gives the script's text output: one line per item with its Count, then the verdict on the links
// and the root's count. The repair cases reuse one path with new contents, so an output remembered
// by command line would be stale.
std::string QpdfLinks(const std::string& path) {
  return RunToolUncached({"python3", vantrel::testing::SourcePath("tests/tools/tools/qpdf_outline.py"), "--links", path})
      .output;
}

// The temporary PdfRef lives until the end of the full expression, so Text(L"C").Get() can be
// passed straight to SetTitle. Keeping that raw pointer for a later statement would leave it
// dangling.
PdfRef<IPdfWideString> Text(const std::wstring& text) { return PdfRef<IPdfWideString>(NewWideStringFromCString(text)); }

// Damaged trees, repaired once when the outline object is made.
struct RepairCase {
  // Shown by SCOPED_TRACE, to tell which case failed.
  const char* name;
  // Keys pasted into the root dictionary after its Type.
  std::string root;
  // Bodies of the items; the first is object 7, the second object 8.
  std::vector<std::string> items;
  std::wstring tree;  // what the walk gives afterwards
};

TEST(OutlineDamage, RepairEndsLoopsAndFixesParents) {
  // When an item is reachable twice, the expected strings fix which place wins. A's children come
  // before A's next sibling, so the item met in two lists gives "A(B)" and not "A B". A link back
  // to something already met, be it A or the root, is dropped without losing the item that carried
  // it.
  const RepairCase cases[] = {
      // 8 names 7 as its Parent though the root's list holds it.
      {"wrong Parent",
       "/First 7 0 R /Last 8 0 R /Count 2",
       {"<< /Title (A) /Parent 6 0 R /Next 8 0 R >>", "<< /Title (B) /Parent 7 0 R /Prev 7 0 R >>"},
       L"A B"},
      // A Next to the item itself ends the list.
      {"Next to itself", "/First 7 0 R /Last 7 0 R /Count 1", {"<< /Title (A) /Parent 6 0 R /Next 7 0 R >>"}, L"A"},
      // B leads back to A: A keeps its place, the loop is cut at B.
      {"item met twice in a Next loop",
       "/First 7 0 R /Last 8 0 R /Count 2",
       {"<< /Title (A) /Parent 6 0 R /Next 8 0 R >>", "<< /Title (B) /Parent 6 0 R /Prev 7 0 R /Next 7 0 R >>"},
       L"A B"},
      // B is a child of A and a top-level item after it.
      {"item met twice in two lists",
       "/First 7 0 R /Last 8 0 R /Count 3",
       {"<< /Title (A) /Parent 6 0 R /Next 8 0 R /First 8 0 R /Last 8 0 R /Count 1 >>",
        "<< /Title (B) /Parent 7 0 R /Prev 7 0 R >>"},
       L"A(B)"},
      // A child whose First leads back up to the root.
      {"First back to the root",
       "/First 7 0 R /Last 7 0 R /Count 1",
       {"<< /Title (A) /Parent 6 0 R /First 6 0 R /Last 6 0 R >>"},
       L"A"},
  };
  // Every case loads its own document, because making the outline object changes the tree in
  // place.
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfDocument> document = WithOutline(c.root, c.items);
    PdfRef<IPdfOutlines> outlines(document->GetOutlines());
    ASSERT_TRUE(outlines);
    EXPECT_EQ(Tree(outlines.Get()), c.tree);
    // Every item's Parent is the dictionary whose list holds it.
    PdfRef<IPdfBookmark> first(outlines->GetFirstChild(nullptr));
    PdfRef<IPdfBookmark> parent(first->GetParent());
    // The parent of a top-level item is a bookmark over the root dictionary, not null. Comparing
    // addresses shows that it is object 6 itself. Only the first item is checked here; the links
    // of the others are covered by the script below.
    EXPECT_EQ(BookmarkItem(parent.Get()), Object(document.Get(), 6));
    // The saved file is read by other code than the one that repaired it, so a repair that existed
    // only in the handles would be caught here.
    const std::string links = QpdfLinks(SaveToFile(document.Get(), "repaired.pdf"));
    EXPECT_NE(links.find("links: ok"), std::string::npos) << links;
  }
}

// Twenty thousand levels, each item the only child of the one before:
// the repair walks them without running out of stack.
TEST(OutlineHostile, DeepNestingIsWalked) {
  // Far beyond the 20 levels at which Tree stops.
  constexpr int kDepth = 20000;
  std::vector<std::string> items;
  // Item i is object 7 + i and names the object before it as Parent. The first is object 7 with
  // Parent 6 and First 8; the last, i = 19999, is object 20006 and gets neither First nor Last,
  // which ends the chain.
  for (int i = 0; i < kDepth; ++i) {
    const int number = 7 + i;
    std::string item = "<< /Title (L" + std::to_string(i) + ") /Parent " + std::to_string(i ? number - 1 : 6) + " 0 R";
    if (i + 1 < kDepth) item += " /First " + std::to_string(number + 1) + " 0 R /Last " + std::to_string(number + 1) + " 0 R";
    items.push_back(item + " >>");
  }
  PdfRef<IPdfDocument> document = WithOutline("/First 7 0 R /Last 7 0 R /Count 1", items);
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> item(outlines->GetFirstChild(nullptr));
  int depth = 0;
  // Goes down in a loop and not by recursion, so the test itself uses no stack per level.
  while (item) {
    ++depth;
    item = PdfRef<IPdfBookmark>(outlines->GetFirstChild(item.Get()));
  }
  // An equal count also shows that the repair did not cut a deep but sound chain short.
  EXPECT_EQ(depth, kDepth);
}

// The item has neither Parent nor Prev, and the root no Count, so the self link has to be
// recognised without help from the other keys.
TEST(OutlineDamage, NextToItselfGivesNoSibling) {
  PdfRef<IPdfDocument> document = WithOutline("/First 7 0 R /Last 7 0 R", {"<< /Title (A) /Next 7 0 R >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> item(outlines->GetFirstChild(nullptr));
  ASSERT_TRUE(item);
  EXPECT_EQ(outlines->GetNextSibling(item.Get()), nullptr);
}

// Edits saved and read back by qpdf: every link agrees with the lists and
// each Count is what the open items show.
TEST(OutlineEdits, SavedEditsKeepLinksAndCounts) {
  // The root Count of 4 is One, Two, Three and Two.1, which shows because Two starts open with
  // Count 1. One is the only item with a Dest.
  PdfRef<IPdfDocument> document = WithOutline(
      "/First 7 0 R /Last 9 0 R /Count 4",
      {"<< /Title (One) /Parent 6 0 R /Next 8 0 R /Dest [3 0 R /Fit] >>",
       "<< /Title (Two) /Parent 6 0 R /Prev 7 0 R /Next 9 0 R /First 10 0 R /Last 10 0 R /Count 1 >>",
       "<< /Title (Three) /Parent 6 0 R /Prev 8 0 R >>", "<< /Title (Two.1) /Parent 8 0 R >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> one(outlines->GetFirstChild(nullptr));
  PdfRef<IPdfBookmark> two(outlines->GetNextSibling(one.Get()));
  PdfRef<IPdfBookmark> three(outlines->GetNextSibling(two.Get()));
  // Insert under Two after Two.1, with a title outside Latin-1.
  PdfRef<IPdfBookmark> twoOne(outlines->GetFirstChild(two.Get()));
  // With a null parent the second argument alone decides the place: the new item becomes the next
  // sibling of Two.1 and so a child of Two.
  PdfRef<IPdfBookmark> added(outlines->CreateChild(nullptr, twoOne.Get()));
  ASSERT_TRUE(added);
  added->SetTitle(Text(L"\u0417\u0430\u043c\u0435\u0442\u043a\u0438 \u2014 notes").Get());
  added->SetStyle(kPdfBookmarkBold | kPdfBookmarkItalic);
  // Move Three to the front, remove One, close Two.
  outlines->RemoveChild(three.Get());
  // Null for both parent and predecessor means the front of the top level. The handle still holds
  // the item after RemoveChild, which is what lets a move be written as remove and insert.
  EXPECT_TRUE(outlines->InsertChild(three.Get(), nullptr, nullptr));
  outlines->RemoveChild(one.Get());
  // Closing keeps the number of children shown and turns its sign: Two now has two children, so
  // its Count goes from 2 to -2.
  EXPECT_TRUE(two->SetOpen(false));
  EXPECT_FALSE(two->IsOpen());
  // A closed item still lists its children; being open or closed affects Count, not the walk.
  EXPECT_EQ(Tree(outlines.Get()), L"Three Two(Two.1 \u0417\u0430\u043c\u0435\u0442\u043a\u0438 \u2014 notes)");

  const std::string path = SaveToFile(document.Get(), "edited.pdf");
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  // The root count follows the edits: 4 at the start, 5 with the added note, 4 without One, and 2
  // once closing Two hides its two children. Moving Three changes nothing in the sum. A dash
  // stands for an item that has no Count.
  EXPECT_EQ(QpdfLinks(path),
            "Three: count -\n"
            "Two: count -2\n"
            "  Two.1: count -\n"
            "  \u0417\u0430\u043c\u0435\u0442\u043a\u0438 \u2014 notes: count -\n"
            "links: ok\n"
            "root count: 2 of 2\n");
  const std::string shown =
      RunToolUncached({"python3", vantrel::testing::SourcePath("tests/tools/tools/qpdf_outline.py"), path}).output;
  // No item has a page, since One took the only Dest with it. Items without a Count are shown as
  // open.
  EXPECT_EQ(shown,
            "Three [no page, open]\nTwo [no page, closed]\n  Two.1 [no page, open]\n"
            "  \u0417\u0430\u043c\u0435\u0442\u043a\u0438 \u2014 notes [no page, open]\n");

  // Read back through the library: the title and the style survive.
  PdfRef<IPdfDocument> reread = LoadFile(path);
  PdfRef<IPdfOutlines> again(reread->GetOutlines());
  // The order in the file is Three, Two, so the second top-level item is Two and the note is its
  // second child.
  PdfRef<IPdfBookmark> second(again->GetNextSibling(PdfRef<IPdfBookmark>(again->GetFirstChild(nullptr)).Get()));
  PdfRef<IPdfBookmark> firstKid(again->GetFirstChild(second.Get()));
  PdfRef<IPdfBookmark> note(again->GetNextSibling(firstKid.Get()));
  ASSERT_TRUE(note);
  EXPECT_EQ(Title(note.Get()), L"\u0417\u0430\u043c\u0435\u0442\u043a\u0438 \u2014 notes");
  // The bold and italic bits together, as set before the save.
  EXPECT_EQ(note->GetStyle(), 3u);
}

TEST(OutlineEdits, RemovingTheOnlyItemLeavesAnEmptyRoot) {
  PdfRef<IPdfDocument> document = WithOutline("/First 7 0 R /Last 7 0 R /Count 1", {"<< /Title (A) /Parent 6 0 R >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> item(outlines->GetFirstChild(nullptr));
  outlines->RemoveChild(item.Get());
  CPdfiumDictionary* root = Object(document.Get(), 6);
  // The root began with Type, First, Last and Count. Two keys remaining means First and Last were
  // removed and not left pointing at the detached item.
  EXPECT_EQ(root->GetCount(), 2u);
  // The default of 9 tells a stored 0 from a missing Count, which would give 9.
  EXPECT_EQ(root->GetIntegerFor("Count", 9), 0);
  EXPECT_EQ(Title(item.Get()), L"A");  // the handle still holds the item
}

TEST(OutlineEdits, InsertAfterAnItemGoesUnderItsParent) {
  PdfRef<IPdfDocument> document = WithOutline(
      "/First 7 0 R /Last 8 0 R /Count 2",
      {"<< /Title (A) /Parent 6 0 R /Next 8 0 R >>", "<< /Title (B) /Parent 6 0 R /Prev 7 0 R >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> a(outlines->GetFirstChild(nullptr));
  PdfRef<IPdfBookmark> b(outlines->GetNextSibling(a.Get()));
  // The two arguments disagree: B is named as the parent, but A, the item to insert after, is in
  // the root's list. A decides, so the result is "A C B" and not "A B(C)".
  PdfRef<IPdfBookmark> c(outlines->CreateChild(b.Get(), a.Get()));
  c->SetTitle(Text(L"C").Get());
  EXPECT_EQ(Tree(outlines.Get()), L"A C B");
  // The new item sits at the top level, so the root's Count goes from 2 to 3.
  EXPECT_EQ(Object(document.Get(), 6)->GetIntegerFor("Count"), 3);
}

TEST(Bookmark, AttributesReadAndWrite) {
  PdfRef<IPdfDocument> document =
      WithOutline("/First 7 0 R /Last 7 0 R /Count 1",
                  {"<< /Title (Line\\none) /Parent 6 0 R /Count 5 /Dest [4 0 R /XYZ 10 20 0] >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> item(outlines->GetFirstChild(nullptr));
  // The doubled backslash in the source leaves the PDF escape for a line feed in the string, and
  // GetTitle gives a space in its place.
  EXPECT_EQ(Title(item.Get()), L"Line one");
  PdfRef<IPdfDestination> dest(item->GetDest());
  ASSERT_TRUE(dest);
  // Pages are counted from 1 here: the Dest names object 4, the second page.
  EXPECT_EQ(dest->GetPage(), 2);
  EXPECT_EQ(dest->GetFitType(), kPdfFitXYZ);
  // In an XYZ destination the left edge comes first, so 10 is the left and 20 the top.
  EXPECT_EQ(dest->GetTop(), 20.0f);
  // Closing twice keeps -5.
  EXPECT_TRUE(item->SetOpen(false));
  // A second close must succeed without turning the sign again, or -5 would become 5 and the item
  // would be open. The 5 is kept although the item has no children.
  EXPECT_TRUE(item->SetOpen(false));
  EXPECT_EQ(Object(document.Get(), 7)->GetIntegerFor("Count"), -5);
  EXPECT_FALSE(item->IsOpen());
  // Same item, two handles.
  PdfRef<IPdfBookmark> again(outlines->GetFirstChild(nullptr));
  // IsSame compares the items behind the handles, not the handles themselves.
  EXPECT_TRUE(item->IsSame(again.Get()));
  // A bookmark over no item counts as the same as null, while one with an item does not.
  PdfRef<IPdfBookmark> none(NewBookmark(nullptr, nullptr));
  EXPECT_TRUE(none->IsSame(nullptr));
  EXPECT_FALSE(item->IsSame(nullptr));
}

TEST(Bookmark, DestOfAnUnexpectedKindIsAFormatError) {
  PdfRef<IPdfDocument> document =
      WithOutline("/First 7 0 R /Last 7 0 R /Count 1", {"<< /Title (A) /Parent 6 0 R /Dest 12 >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> item(outlines->GetFirstChild(nullptr));
  // Clears what earlier calls left behind, so the code read below can only come from GetDest.
  SetPdfLastError(0);
  EXPECT_EQ(item->GetDest(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError);
}

TEST(Bookmark, SetDestWritesAPageReferenceAndDropsTheAction) {
  PdfRef<IPdfDocument> document = LoadCorpus("rl-links-outline.pdf");
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> first(outlines->GetFirstChild(nullptr));
  PdfRef<IPdfBookmark> second(outlines->GetNextSibling(first.Get()));
  PdfRef<IPdfDestination> dest(second->GetDest());
  // Gives the first bookmark the destination read from the second, which the script then reports
  // as page 2 for "Chapter 1".
  ASSERT_TRUE(first->SetDest(dest.Get()));
  const std::string path = SaveToFile(document.Get(), "dest.pdf");
  const std::string shown =
      RunToolUncached({"python3", vantrel::testing::SourcePath("tests/tools/tools/qpdf_outline.py"), path}).output;
  // Only the first line matters; the rest of the corpus outline is not pinned here.
  EXPECT_EQ(shown.substr(0, shown.find('\n')), "Chapter 1 [page 2, open]");
}

TEST(Bookmark, ActionsReplaceTheDestinationAndAnEmptyListRemovesThem) {
  PdfRef<IPdfDocument> document = WithOutline(
      "/First 7 0 R /Last 8 0 R /Count 2",
      {"<< /Title (A) /Parent 6 0 R /Next 8 0 R /Dest [4 0 R /Fit] >>",
       "<< /Title (B) /Parent 6 0 R /Prev 7 0 R /A << /S /GoTo /D [5 0 R /Fit] /Next << /S /URI /URI (u) >> >> >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> a(outlines->GetFirstChild(nullptr));
  PdfRef<IPdfBookmark> b(outlines->GetNextSibling(a.Get()));
  PdfRef<IPdfActionList> actions(b->GetAction());
  ASSERT_TRUE(actions);
  // The GoTo action and the URI action chained to it through Next are counted as one list of two.
  EXPECT_EQ(actions->GetCount(), 2u);
  // Null is refused; removing the actions takes a list that is empty, as made further down.
  EXPECT_FALSE(a->SetAction(nullptr));
  ASSERT_TRUE(a->SetAction(actions.Get()));
  CPdfiumDictionary* itemA = Object(document.Get(), 7);
  EXPECT_FALSE(itemA->KeyExist("Dest"));
  // B holds its action as a direct dictionary, but A's entry is written as a reference to an
  // indirect object.
  EXPECT_TRUE(itemA->GetObjectFor("A")->IsReference());
  // The chain came along whole, not just its first action.
  EXPECT_EQ(itemA->GetDictFor("A")->GetDictFor("Next")->GetNameFor("S").AsView(), "URI");
  // An empty list removes A and leaves a Dest as it was.
  PdfRef<IPdfDestination> dest(a->GetDest());
  // Dest is gone and GetDest does not fall back on the GoTo action now held in A.
  EXPECT_FALSE(dest);
  // Written straight into the dictionary, because the item must hold A and Dest together for the
  // next step, and SetAction with actions in the list has just been seen to drop Dest.
  itemA->SetFor("Dest", model_test::ParseObject(GetEngineDocumentWrapper(document.Get())->GetPdfDocument(),
                                                "[3 0 R /Fit]"));
  // A list over a null action dictionary is a real object with no actions in it.
  PdfRef<IPdfActionList> empty(WrapAction(CActionDict(nullptr), GetEngineDocumentWrapper(document.Get())));
  ASSERT_TRUE(a->SetAction(empty.Get()));
  EXPECT_FALSE(itemA->KeyExist("A"));
  EXPECT_TRUE(itemA->KeyExist("Dest"));
}

}  // namespace

namespace {

// The colour's components as bytes.
std::vector<int> ColorBytes(IPdfColor* color) {
  PdfRef<IPdfColor> owned(color);
  // The empty result matches none of the expected triples, so a null colour fails the comparison.
  // The count is checked before GetComponents writes into the array of three.
  if (!owned || owned->GetComponentCount() != 3) return {};
  float c[3] = {};
  owned->GetComponents(c);
  // Rounds to the nearest byte: 0.5 * 255 is 127.5 and gives 128, where plain truncation would
  // give 127.
  return {static_cast<int>(std::lround(c[0] * 255)), static_cast<int>(std::lround(c[1] * 255)),
          static_cast<int>(std::lround(c[2] * 255))};
}

TEST(Bookmark, ColorReadsAsBytesAndWritesAsComponents) {
  WireLibrary();
  // No C, C [1 0.5 0], a C that is not three numbers and values outside
  // the range.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"", {0, 0, 0}},
      {"/C [1 0.5 0]", {255, 128, 0}},
      {"/C [1 0]", {0, 0, 0}},
      {"/C [2 -1 0.2]", {255, 0, 51}},
  };
  for (const auto& [entry, bytes] : cases) {
    SCOPED_TRACE(entry);
    PdfRef<IPdfDocument> document = WithOutline(
        "/First 7 0 R /Last 7 0 R /Count 1", {std::string("<< /Title (A) /Parent 6 0 R ") + entry + " >>"});
    PdfRef<IPdfOutlines> outlines(document->GetOutlines());
    PdfRef<IPdfBookmark> item(outlines->GetFirstChild(nullptr));
    EXPECT_EQ(ColorBytes(item->GetColor()), bytes);
  }
  PdfRef<IPdfDocument> document =
      WithOutline("/First 7 0 R /Last 7 0 R /Count 1", {"<< /Title (A) /Parent 6 0 R >>"});
  PdfRef<IPdfOutlines> outlines(document->GetOutlines());
  PdfRef<IPdfBookmark> item(outlines->GetFirstChild(nullptr));
  // A colour the library made, written back as C.
  PdfRef<IPdfBookmark> other(outlines->GetFirstChild(nullptr));
  // Null means no colour, which is stored by having no C at all.
  item->SetColor(nullptr);
  EXPECT_FALSE(Object(document.Get(), 7)->KeyExist("C"));
  // The colour comes from another document. Its components are whole bytes, 0.2 being 51/255, 0.4
  // being 102/255 and 0.6 being 153/255, so a pass through bytes loses nothing.
  PdfRef<IPdfDocument> colored = WithOutline("/First 7 0 R /Last 7 0 R /Count 1",
                                             {"<< /Title (A) /Parent 6 0 R /C [0.2 0.4 0.6] >>"});
  PdfRef<IPdfOutlines> coloredOutlines(colored->GetOutlines());
  PdfRef<IPdfBookmark> source(coloredOutlines->GetFirstChild(nullptr));
  PdfRef<IPdfColor> color(source->GetColor());
  item->SetColor(color.Get());
  const CPdfiumArray* c = Object(document.Get(), 7)->GetArrayFor("C");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->GetCount(), 3u);
  EXPECT_NEAR(c->GetNumberAt(0), 51 / 255.0, 1e-6);
  EXPECT_NEAR(c->GetNumberAt(1), 102 / 255.0, 1e-6);
  EXPECT_NEAR(c->GetNumberAt(2), 153 / 255.0, 1e-6);
  // This handle was made before the colour was set and still sees it, since both handles read the
  // same item dictionary.
  EXPECT_EQ(ColorBytes(other->GetColor()), (std::vector<int>{51, 102, 153}));
}

}  // namespace

// The page's annotation list as a host sees it: positions over top-level
// annotations, the 23 creation kinds on lo-report saved and read back by
// qpdf, review comments (single and Caret with StrikeOut), insertion of
// moved and copied comments, serialised comments pasted into another
// document, removal, and mutated or hostile input.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_comment_replies.h"
#include "api/public/pdf_default_appearance.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_destination.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_markup.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_annotation_entry.h"
#include "hostapi/annot/pdf_page_annotations.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_page.h"
#include "hostapi/base/pdf_buffer.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// Binds the engine's list for one page to the document's engine and hands it out through the host
// interface. The page number is zero-based. The tests keep the document alive alongside the list,
// since the wrapper is built from raw pointers into it.
PdfRef<IPdfPageAnnotations> PageList(annot_test::Document* document, int page = 0) {
  return PdfRef<IPdfPageAnnotations>(NewPageAnnotations(document->engine.get(), document->List(page)));
}

// Reads an entry's raw index by asking QueryInterface for kPdfAnnotEntryId. What comes back is
// read as a plain int32_t and not as an interface, so it is not put into a PdfRef. -99 stands for
// a null entry or an unanswered query; it cannot be mistaken for a position, because the positions
// met here run from -1 up to the annotation count.
int32_t IndexOf(IPdfAnnotationEntry* entry) {
  void* out = nullptr;
  if (!entry) return -99;
  entry->QueryInterface(kPdfAnnotEntryId, &out);
  return out ? *static_cast<int32_t*>(out) : -99;
}

// The object numbers of the top-level annotations, walking from the head.
std::vector<uint32_t> Walk(IPdfPageAnnotations* list) {
  std::vector<uint32_t> numbers;
  PdfRef<IPdfAnnotationEntry> at(list->GetHead());
  // The head lies before the first entry, so MoveNext has to succeed once before GetComment has
  // anything to answer.
  while (at && at->MoveNext()) {
    PdfRef<IPdfComment> comment(at->GetComment());
    // An entry without a comment is recorded as 0 instead of being dropped, so the length still
    // counts the entries walked and a comparison with expected object numbers fails visibly.
    numbers.push_back(comment ? comment->GetObjectNumber() : 0);
  }
  return numbers;
}

// Takes a getter's result directly and holds it in a PdfRef while copying. Each wide character is
// narrowed to one char, which keeps the text only for ASCII such as "Text note", so expected
// strings have to stay within ASCII. A null text gives an empty string.
std::string Utf8(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  std::string out;
  for (uint32_t i = 0; owned && i < owned->GetLength(); ++i) out += static_cast<char>(owned->GetString()[i]);
  return out;
}

// Walks the same page in both directions and compares object numbers. The file's raw list holds 17
// annotations, and the two pop-ups must be stepped over whichever way the position moves.
TEST(PageAnnotations, PositionsSkipPopupsWidgetsAndRepliesOnMuAnnots) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(PageList(document.get()));
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->IsEmpty());
  // qpdf's Annots without the two pop-ups (17 and 48).
  const std::vector<uint32_t> expected = {16, 19, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 45, 47};
  EXPECT_EQ(Walk(list.Get()), expected);
  // Backwards from the tail gives the same in reverse.
  std::vector<uint32_t> back;
  // The tail lies one past the last annotation, so this loop also moves first and reads
  // afterwards.
  PdfRef<IPdfAnnotationEntry> at(list->GetTail());
  while (at->MovePrevious()) {
    PdfRef<IPdfComment> comment(at->GetComment());
    // Inserting at the front undoes the reversed order, so the backward walk can be compared with
    // the same expected vector as the forward one.
    back.insert(back.begin(), comment->GetObjectNumber());
  }
  EXPECT_EQ(back, expected);
  // The MovePrevious that ends the loop still leaves a defined position, -1, just before index 0.
  EXPECT_EQ(IndexOf(at.Get()), -1);
  // The note's comment: kind 1, its pop-up is object 17.
  PdfRef<IPdfAnnotationEntry> first(list->GetHead());
  ASSERT_TRUE(first->MoveNext());
  PdfRef<IPdfComment> note(first->GetComment());
  EXPECT_EQ(note->GetKind(), 1);
  PdfRef<IPdfPopupAnnotation> popup(note->GetPopup());
  ASSERT_TRUE(popup);
  // Object 17 is one of the two numbers absent from the expected walk: a pop-up is reached through
  // its owner's comment, not as an entry.
  EXPECT_EQ(popup->GetObjectNumber(), 17u);
}

// Checks two ways of being empty: a page with no annotations, and a page whose annotations are all
// of sorts the walk skips. In both cases IsEmpty speaks of top-level annotations and not of the
// raw count.
TEST(PageAnnotations, AFreshPageAndAPageOfWidgetPopupAndReply) {
  // The first argument becomes the page's Annots entries and the second the bodies of the objects
  // they name, numbered from 4. Empty arguments give a page without annotations.
  auto fresh = annot_test::AnnotPage("", {});
  PdfRef<IPdfPageAnnotations> list(PageList(fresh.get()));
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->IsEmpty());
  PdfRef<IPdfAnnotationEntry> head(list->GetHead());
  EXPECT_FALSE(head->MoveNext());
  EXPECT_EQ(IndexOf(head.Get()), 0);  // the tail of an empty list
  PdfRef<IPdfAnnotationEntry> tail(list->GetTail());
  EXPECT_FALSE(tail->MovePrevious());
  // With a raw count of 0 the tail is index 0, and stepping back from it ends at -1, the same
  // place a backward walk of a full list ends.
  EXPECT_EQ(IndexOf(tail.Get()), -1);
  EXPECT_FALSE(tail->GetComment());

  // One widget, one pop-up and one reply. The reply's IRT names object 99, which is not among the
  // objects 4 to 6 given here, so the mere presence of an IRT has to keep it out of the top level.
  auto others = annot_test::AnnotPage(
      "4 0 R 5 0 R 6 0 R", {"<< /Type /Annot /Subtype /Widget /Rect [0 0 9 9] >>",
                            "<< /Type /Annot /Subtype /Popup /Rect [0 0 9 9] >>",
                            "<< /Type /Annot /Subtype /Text /Rect [0 0 9 9] /IRT 99 0 R >>"});
  PdfRef<IPdfPageAnnotations> only(PageList(others.get()));
  EXPECT_TRUE(only->IsEmpty());
  // Having nothing top-level to remove counts as success, and the raw count below stays at 3
  // because RemoveAll does not touch the skipped annotations.
  EXPECT_TRUE(only->RemoveAll());
  EXPECT_EQ(others->List(0)->GetAnnotCount(), 3);
}

// Covers what each call does with a position it cannot use, and which error code goes with it.
// GetPdfLastError is read directly after the call it belongs to, since later calls may set it
// again.
TEST(PageAnnotations, PositionErrors) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  PdfRef<IPdfPageAnnotations> list(PageList(document.get()));
  // This is the engine's raw count, pop-ups included, so it is larger than the number of entries
  // Walk returns.
  const int32_t count = document->List(0)->GetAnnotCount();
  PdfRef<IPdfAnnotationEntry> head(list->GetHead());
  PdfRef<IPdfAnnotationEntry> tail(list->GetTail());
  // Indexes count raw annotations, not top-level ones: the tail equals the raw count even though
  // the walk skips some of the indexes below it.
  EXPECT_EQ(IndexOf(tail.Get()), count);
  EXPECT_FALSE(list->Remove(head.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(list->Remove(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // Removing at the tail also answers false, but with error 0, unlike the head and null. A caller
  // that looks at the return value alone cannot tell the two outcomes apart.
  EXPECT_FALSE(list->Remove(tail.Get()));
  EXPECT_EQ(GetPdfLastError(), 0u);
  // A position refuses to be assigned from itself with the same code as from null.
  EXPECT_FALSE(head->Assign(head.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(head->Assign(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(head->IsEqual(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Assign copies the position, so from here on the variable head stands at the tail. That is why
  // the insertion checks further down fetch a new head.
  EXPECT_TRUE(head->Assign(tail.Get()));
  EXPECT_TRUE(head->IsEqual(tail.Get()));
  PdfRef<IPdfAnnotationEntry> clone(head->Clone());
  EXPECT_TRUE(clone->IsEqual(head.Get()));

  // Inserting what is already on the page, or past the tail, fails.
  PdfRef<IPdfAnnotationEntry> first(list->GetHead());
  ASSERT_TRUE(first->MoveNext());
  PdfRef<IPdfComment> note(first->GetComment());
  // The second argument chooses between moving (false) and copying (true). Moving a comment that
  // already sits on a page is refused.
  EXPECT_FALSE(list->InsertComment(note.Get(), false));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(list->InsertComment(nullptr, true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The count is compared once at the end, so it covers the refused removals and insertions
  // together: none of them may have changed the list.
  EXPECT_EQ(document->List(0)->GetAnnotCount(), count);
}

struct KindRow {
  // The number passed to CreateAnnotation, which the resulting comment must report from GetKind.
  int kind;
  // Written with the leading slash, as qpdf's JSON prints PDF names, so it can be compared without
  // conversion.
  std::string subtype;
  std::string intent;  // empty: none
  // Whether creating the kind also adds a Popup annotation, which raises the raw count by one more
  // and puts a /Popup entry into the saved dictionary.
  bool popup;
};

// What each creation kind must produce. Subtype alone does not identify a kind: 3, 4 and 5 are all
// /FreeText and differ by intent, while 18 and 19 are both /Caret and differ by the StrikeOut that
// comes with 19. The table is static, so pointers to its rows stay valid for the whole test.
const std::vector<KindRow>& KindTable() {
  static const std::vector<KindRow> rows = {
      {1, "/Text", "", true},         {2, "/Link", "", false},
      {3, "/FreeText", "/FreeText", false}, {4, "/FreeText", "/FreeTextCallout", false},
      {5, "/FreeText", "/FreeTextTypewriter", false}, {6, "/Line", "/LineDimension", true},
      {7, "/Line", "/LineArrow", true}, {8, "/Square", "", true},
      {9, "/Circle", "", true},       {10, "/Polygon", "/PolygonDimension", true},
      {11, "/PolyLine", "", true},    {12, "/Polygon", "/PolygonCloud", true},
      {13, "/Highlight", "", true},   {14, "/Underline", "", true},
      {15, "/Squiggly", "", true},    {16, "/StrikeOut", "", true},
      {17, "/Stamp", "", true},       {18, "/Caret", "", true},
      {19, "/Caret", "", true},       {20, "/Ink", "", true},
      {21, "/FileAttachment", "", false}, {22, "/Watermark", "", false},
      {23, "/Redact", "", true},
  };
  return rows;
}

// Six to a row, from the top left of the page.
PdfRect RectOfKind(int kind) {
  // Kind 8 gives (8 - 1) % 6 = 1 and (8 - 1) / 6 = 1, so x = 110 and y = 520, a box from 110 to
  // 170 across and 520 to 560 up. The division is on integers and has to happen before the cast,
  // or the rows would drift. Whole numbers come back from the saved text exactly, which the
  // equality checks on the rectangle rely on.
  const float x = 20.0f + static_cast<float>((kind - 1) % 6) * 90.0f;
  const float y = 640.0f - static_cast<float>((kind - 1) / 6) * 120.0f;
  // The initialiser lists both horizontal edges first and then both vertical ones, unlike a PDF
  // rectangle, which alternates x and y.
  return PdfRect{x, x + 60.0f, y, y + 40.0f};
}

// Works in two passes: it creates and fills an annotation of each kind in memory, then saves and
// lets qpdf, an independent reader, confirm what reached the file. The object number ties the two
// passes together.
TEST(PageAnnotations, TheTwentyThreeKindsAreCreatedSavedAndReadBackByQpdf) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  auto document = annot_test::LoadCorpus("lo-report.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(PageList(document.get()));
  ASSERT_TRUE(list);
  CPageAnnotList* engine = document->List(0);
  // Kinds outside 1..23 add nothing.
  for (int bad : {0, 24, -1}) {
    // Taken before the refused call so that an annotation added and then reported as a failure
    // would still show up.
    const int32_t before = engine->GetAnnotCount();
    EXPECT_FALSE(list->CreateAnnotation(bad));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
    EXPECT_EQ(engine->GetAnnotCount(), before);
  }
  // Maps the object number of each created comment to its table row. Matching by number does not
  // depend on the order of the saved array, which also holds pop-ups and the extra StrikeOut.
  std::map<uint32_t, const KindRow*> made;
  for (const KindRow& row : KindTable()) {
    const int32_t before = engine->GetAnnotCount();
    PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(row.kind));
    ASSERT_TRUE(at) << row.kind;
    EXPECT_EQ(GetPdfLastError(), 0u);
    // The entry normally lands at the old end of the list. Kind 19 adds three annotations and the
    // returned Caret is the last of them, so with 10 annotations before the call the entry is at
    // 12.
    const int32_t expectedIndex = before + (row.kind == 19 ? 2 : 0);
    EXPECT_EQ(IndexOf(at.Get()), expectedIndex) << row.kind;
    // A kind without a pop-up adds 1, one with a pop-up adds 2, and kind 19 adds 3: Caret,
    // StrikeOut and the pop-up they share.
    EXPECT_EQ(engine->GetAnnotCount(), before + (row.popup ? 2 : 1) + (row.kind == 19 ? 1 : 0)) << row.kind;
    // The pop-up directly follows its owner. Kind 19 is left out because its Caret does not come
    // first among the three added.
    if (row.popup && row.kind != 19) {
      EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(engine->GetAnnotAt(before + 1)), kAnnotPopup) << row.kind;
    }
    PdfRef<IPdfComment> comment(at->GetComment());
    ASSERT_TRUE(comment) << row.kind;
    EXPECT_EQ(comment->GetKind(), row.kind);
    PdfRef<IPdfAnnotation> annotation(comment->GetAnnotation());
    PdfRef<IPdfAnnotationProperties> properties(annotation->GetProperties());
    ASSERT_TRUE(properties) << row.kind;
    const PdfRect rect = RectOfKind(row.kind);
    EXPECT_TRUE(properties->SetRect(&rect));
    const std::wstring text = L"kind " + std::to_wstring(row.kind);
    PdfRef<IPdfWideString> contents(NewWideStringFromCString(text));
    EXPECT_TRUE(annotation->SetContents(contents.Get()));
    PdfRef<IPdfMarkup> markup(annotation->GetMarkup());
    // Link (2) and Watermark (22) carry no markup data, so GetMarkup has to answer null for them
    // and no author can be set. The check on /T after saving leaves out the same two kinds.
    if (row.kind != 2 && row.kind != 22) {
      ASSERT_TRUE(markup) << row.kind;
      PdfRef<IPdfWideString> author(NewWideStringFromCString(L"Ada"));
      EXPECT_TRUE(markup->SetTitle(author.Get()));
    } else {
      EXPECT_FALSE(markup) << row.kind;
    }
    made[comment->GetObjectNumber()] = &row;
  }
  // Kind 19's StrikeOut is a grouped reply, so the walk skips it.
  std::vector<uint32_t> walked = Walk(list.Get());
  // The total equals the number of rows only if the page starts without top-level annotations and
  // neither the pop-ups nor the grouped StrikeOut are counted.
  EXPECT_EQ(walked.size(), KindTable().size());

  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("kinds.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  size_t found = 0;
  size_t strikeOuts = 0;
  const JsonValue* annots = qpdf.Get(qpdf.Object(qpdf.PageReferences()[0]), "/Annots");
  ASSERT_TRUE(annots);
  for (const JsonValue& element : annots->items) {
    const JsonValue* dict = qpdf.Resolve(&element);
    const JsonValue* subtype = qpdf.Get(dict, "/Subtype");
    // Kind 16 is a StrikeOut as well, but it has no /IRT. Testing both entries singles out the one
    // made for kind 19, which is not in the map and is counted separately.
    if (subtype && subtype->text == "/StrikeOut" && qpdf.Get(dict, "/IRT")) {
      ++strikeOuts;
      const JsonValue* rt = qpdf.Get(dict, "/RT");
      EXPECT_EQ(rt ? rt->text : "", "/Group");
      continue;
    }
    // An element's text is a reference such as "12 0 R"; stoul stops at the first space and yields
    // 12, the object number.
    auto it = made.find(static_cast<uint32_t>(std::stoul(element.text)));
    // Array elements that were not recorded at creation, such as the pop-ups, are passed over
    // here.
    if (it == made.end()) continue;
    const KindRow& row = *it->second;
    ++found;
    EXPECT_EQ(subtype ? subtype->text : "", row.subtype) << row.kind;
    const JsonValue* intent = qpdf.Get(dict, "/IT");
    // A missing /IT reads as an empty string, which matches the rows that expect no intent.
    EXPECT_EQ(intent ? intent->text : "", row.intent) << row.kind;
    EXPECT_EQ(model_test::JsonTextString(qpdf.Get(dict, "/Contents")), "kind " + std::to_string(row.kind));
    const PdfRect rect = RectOfKind(row.kind);
    const JsonValue* stored = qpdf.Get(dict, "/Rect");
    ASSERT_TRUE(stored && stored->items.size() == 4) << row.kind;
    // The file stores left, bottom, right, top, so the indexes are paired with PdfRect's fields by
    // name and not by their order in the struct.
    EXPECT_EQ(std::stof(stored->items[0].text), rect.left) << row.kind;
    EXPECT_EQ(std::stof(stored->items[1].text), rect.bottom) << row.kind;
    EXPECT_EQ(std::stof(stored->items[2].text), rect.right) << row.kind;
    EXPECT_EQ(std::stof(stored->items[3].text), rect.top) << row.kind;
    const JsonValue* flags = qpdf.Get(dict, "/F");
    // Value 4 is the Print flag of the PDF annotation flags. A missing /F is turned into -1, so it
    // fails instead of passing as a default.
    EXPECT_EQ(flags ? std::stoi(flags->text) : -1, 4) << row.kind;
    EXPECT_EQ(qpdf.Get(dict, "/Popup") != nullptr, row.popup) << row.kind;
    if (row.kind != 2 && row.kind != 22) {
      EXPECT_EQ(model_test::JsonTextString(qpdf.Get(dict, "/T")), "Ada") << row.kind;
    }
  }
  // Without this total the loop would pass even if some created annotations had been lost in the
  // save, since it only checks those it meets.
  EXPECT_EQ(found, KindTable().size());
  EXPECT_EQ(strikeOuts, 1u);
}

// Follows the paired kind through the interfaces: one entry and one comment stand for two
// annotations, and cloning has to carry both along.
TEST(PageAnnotations, CaretWithGroupedStrikeOutIsOneComment) {
  auto document = annot_test::AnnotPage("", {});
  PdfRef<IPdfPageAnnotations> list(PageList(document.get()));
  PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(kPdfAnnotKindCaretStrikeOut));
  ASSERT_TRUE(at);
  EXPECT_EQ(IndexOf(at.Get()), 2);
  PdfRef<IPdfComment> comment(at->GetComment());
  ASSERT_TRUE(comment);
  EXPECT_EQ(comment->GetKind(), 19);
  // The downcast depends on the comment being kind 19; static_cast does no check of its own at run
  // time. The pointer is borrowed, so comment has to stay alive while pair is used.
  auto* pair = static_cast<IPdfCaretStrikeOutComment*>(comment.Get());
  PdfRef<IPdfAnnotation> caret(pair->GetCaret());
  PdfRef<IPdfAnnotation> strikeOut(pair->GetStrikeOut());
  PdfRef<IPdfAnnotation> annotation(comment->GetAnnotation());
  EXPECT_EQ(caret->GetKind(), kPdfAnnotCaret);
  EXPECT_EQ(strikeOut->GetKind(), kPdfAnnotStrikeOut);
  // Asked for its one annotation, the pair answers with the Caret, so code that knows nothing of
  // pairs works on the Caret.
  EXPECT_EQ(annotation->GetObjectNumber(), caret->GetObjectNumber());
  // Pairs have no serialised form: the call returns null with kNotImplemented, unlike the single
  // text comment that the paste test serialises.
  EXPECT_FALSE(comment->Serialize());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotImplemented);
  // The two share one pop-up.
  const CPdfiumDictionary* caretPopup = GetAnnotHandleOf(caret.Get())->GetDict()->GetDictFor("Popup");
  const CPdfiumDictionary* strikePopup = GetAnnotHandleOf(strikeOut.Get())->GetDict()->GetDictFor("Popup");
  ASSERT_TRUE(caretPopup && strikePopup);
  // Compared by object number, which shows that both dictionaries refer to the same pop-up object
  // and not to two equal ones.
  EXPECT_EQ(caretPopup->GetObjNum(), strikePopup->GetObjNum());
  PdfRef<IPdfComment> copy(comment->Clone());
  ASSERT_TRUE(copy);
  auto* copiedPair = static_cast<IPdfCaretStrikeOutComment*>(copy.Get());
  PdfRef<IPdfAnnotation> copiedCaret(copiedPair->GetCaret());
  PdfRef<IPdfAnnotation> copiedStrike(copiedPair->GetStrikeOut());
  EXPECT_NE(copiedCaret->GetObjectNumber(), caret->GetObjectNumber());
  EXPECT_EQ(copiedStrike->GetKind(), kPdfAnnotStrikeOut);
  // Page indexes of annotations start at 1, as the paste test shows with 1 for the first page, so
  // 0 means the clone is on no page.
  EXPECT_EQ(copiedCaret->GetPageIndex(), 0u);
  // The walk from the head meets the Caret only.
  EXPECT_EQ(Walk(list.Get()), (std::vector<uint32_t>{caret->GetObjectNumber()}));
}

// Follows the raw count through the edits: count, then count + 2 after the copy, count + 4 after
// the moved clone, count + 2 after one removal and finally 0. Steps go by two because a text
// comment brings its pop-up along.
TEST(PageAnnotations, CommentsAreMovedCopiedAndRemoved) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  PdfRef<IPdfPageAnnotations> list(PageList(document.get()));
  CPageAnnotList* engine = document->List(0);
  const int32_t count = engine->GetAnnotCount();
  PdfRef<IPdfAnnotationEntry> first(list->GetHead());
  ASSERT_TRUE(first->MoveNext());
  PdfRef<IPdfComment> note(first->GetComment());
  // A copy appended.
  PdfRef<IPdfAnnotationEntry> copied(list->InsertComment(note.Get(), true));
  ASSERT_TRUE(copied);
  // The copy takes the index that used to be the tail, and its pop-up comes after it.
  EXPECT_EQ(IndexOf(copied.Get()), count);
  EXPECT_EQ(engine->GetAnnotCount(), count + 2);  // the copy and its pop-up
  PdfRef<IPdfComment> copy(copied->GetComment());
  EXPECT_NE(copy->GetObjectNumber(), note->GetObjectNumber());
  EXPECT_EQ(copy->GetKind(), 1);
  // A clone on no page moved in front of the first entry; the object stops
  // owning the handle, so releasing it leaves the list intact.
  {
    PdfRef<IPdfComment> clone(note->Clone());
    ASSERT_TRUE(clone);
    PdfRef<IPdfAnnotationEntry> head(list->GetHead());
    // Inserting at the head puts the comment at index 0 and shifts the existing annotations up;
    // the clone's pop-up follows at index 1.
    PdfRef<IPdfAnnotationEntry> moved(list->InsertCommentAt(head.Get(), clone.Get(), false));
    ASSERT_TRUE(moved);
    EXPECT_EQ(IndexOf(moved.Get()), 0);
  }
  EXPECT_EQ(engine->GetAnnotCount(), count + 4);
  EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(engine->GetAnnotAt(0)), kAnnotText);
  EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(engine->GetAnnotAt(1)), kAnnotPopup);
  // Past the tail fails.
  PdfRef<IPdfComment> again(note->Clone());
  // Built by hand, because the list's own calls reach no further than the tail. An index equal to
  // the count is still a valid tail; one more is out of range and must be refused without
  // clamping.
  PdfRef<IPdfAnnotationEntry> past(NewAnnotationEntry(document->engine.get(), engine, engine->GetAnnotCount() + 1));
  EXPECT_FALSE(list->InsertCommentAt(past.Get(), again.Get(), false));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // Removing the first annotation takes its pop-up with it.
  PdfRef<IPdfAnnotationEntry> head(list->GetHead());
  // The head itself cannot be removed, so it has to be moved onto the first annotation beforehand.
  // That is the clone inserted above, not the file's original note.
  ASSERT_TRUE(head->MoveNext());
  EXPECT_TRUE(list->Remove(head.Get()));
  EXPECT_EQ(engine->GetAnnotCount(), count + 2);
  // RemoveAll leaves nothing top-level; the pop-ups go with their owners.
  EXPECT_TRUE(list->RemoveAll());
  EXPECT_TRUE(list->IsEmpty());
  // The raw count falls to 0 here, whereas the lone pop-up in the fresh-page test survives
  // RemoveAll: a pop-up is removed through its owner.
  EXPECT_EQ(engine->GetAnnotCount(), 0);
  std::vector<uint8_t> bytes;
  // Saving after the removals lets qpdf confirm that the emptied list still gives a well-formed
  // file.
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(model_test::ScratchFile("removed.pdf", bytes), "", &report)) << report;
}

// Carries a comment between two separately loaded documents as bytes alone, then checks the result
// both through the target's interfaces and in its saved file.
TEST(PageAnnotations, SerialisedCommentIsPastedIntoAnotherDocument) {
  auto source = annot_test::LoadCorpus("mu-annots.pdf");
  PdfRef<IPdfPageAnnotations> from(PageList(source.get()));
  PdfRef<IPdfAnnotationEntry> first(from->GetHead());
  ASSERT_TRUE(first->MoveNext());
  PdfRef<IPdfComment> note(first->GetComment());
  PdfRef<IPdfBuffer> bytes(note->Serialize());
  ASSERT_TRUE(bytes);
  EXPECT_GT(bytes->GetSize(), 0);

  auto target = annot_test::LoadCorpus("rl-text-lists.pdf");
  ASSERT_EQ(target->result, 0);
  PdfRef<IPdfPageAnnotations> into(PageList(target.get()));
  PdfRef<IPdfAnnotationEntry> head(into->GetHead());
  PdfRef<IPdfAnnotationEntry> pasted(into->InsertSerialized(head.Get(), bytes.Get()));
  ASSERT_TRUE(pasted);
  // Pasting at the head makes the new annotation the first one, which is why the saved file is
  // checked at element 0 of /Annots.
  EXPECT_EQ(IndexOf(pasted.Get()), 0);
  PdfRef<IPdfComment> copy(pasted->GetComment());
  ASSERT_TRUE(copy);
  PdfRef<IPdfAnnotation> annotation(copy->GetAnnotation());
  EXPECT_EQ(annotation->GetKind(), kPdfAnnotText);
  EXPECT_EQ(Utf8(annotation->GetContents()), "Text note");
  EXPECT_EQ(annotation->GetPageIndex(), 1u);
  PdfRef<IPdfMarkup> markup(annotation->GetMarkup());
  // The author is stored as the markup's title, and it has to travel in the bytes together with
  // the contents.
  EXPECT_EQ(Utf8(markup->GetTitle()), "Reviewer");

  std::vector<uint8_t> saved;
  ASSERT_NE(model_test::SaveToBytes(*target->engine, &saved, false, false, false), 0);
  const std::string path = model_test::ScratchFile("pasted.pdf", saved);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  const JsonValue* annots = qpdf.Get(qpdf.Object(qpdf.PageReferences()[0]), "/Annots");
  ASSERT_TRUE(annots && !annots->items.empty());
  const JsonValue* dict = qpdf.Resolve(&annots->items[0]);
  EXPECT_EQ(qpdf.Get(dict, "/Subtype")->text, "/Text");
  EXPECT_EQ(model_test::JsonTextString(qpdf.Get(dict, "/Contents")), "Text note");

  // A null buffer or position gives kInvalidArgument here, while InsertComment with a null comment
  // gives kInvalidOperation, so the two calls need separate handling.
  EXPECT_FALSE(into->InsertSerialized(head.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(into->InsertSerialized(nullptr, bytes.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

// Damaged serialised comments fail cleanly and leave the list as it was
// unless an annotation was rebuilt.
TEST(PageAnnotationsMutation, DamagedSerialisedCommentsFailCleanly) {
  auto source = annot_test::LoadCorpus("mu-annots.pdf");
  PdfRef<IPdfPageAnnotations> from(PageList(source.get()));
  PdfRef<IPdfAnnotationEntry> first(from->GetHead());
  ASSERT_TRUE(first->MoveNext());
  PdfRef<IPdfComment> note(first->GetComment());
  PdfRef<IPdfBuffer> bytes(note->Serialize());
  ASSERT_TRUE(bytes);
  // Copied out of the buffer so the mutants are made from bytes that the test itself owns.
  const std::vector<uint8_t> original(bytes->GetData(), bytes->GetData() + bytes->GetSize());
  auto target = annot_test::LoadCorpus("rl-text-lists.pdf");
  PdfRef<IPdfPageAnnotations> into(PageList(target.get()));
  CPageAnnotList* engine = target->List(0);
  int flips = 0;
  int truncations = 0;
  vantrel::testing::MutantCounts(40, 20, &flips, &truncations);
  for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(original, 55, flips, truncations)) {
    // NewBuffer takes a pointer to a mutable vector, and the mutant is const, so each round hands
    // over a copy.
    std::vector<uint8_t> copy = mutant.bytes;
    PdfRef<IPdfBuffer> damaged(NewBuffer(&copy, false));
    // Fetched again in each round: a mutant that was still readable has made the list longer, and
    // an older tail would no longer be at the end.
    PdfRef<IPdfAnnotationEntry> tail(into->GetTail());
    const int32_t before = engine->GetAnnotCount();
    PdfRef<IPdfAnnotationEntry> pasted(into->InsertSerialized(tail.Get(), damaged.Get()));
    // Both outcomes are allowed, since a changed byte may leave the comment readable. A refusal
    // must report kInvalidOperation and add nothing; a success only has to give an entry whose
    // comment can be asked for.
    if (!pasted) {
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation) << mutant.description;
      EXPECT_EQ(engine->GetAnnotCount(), before) << mutant.description;
    } else {
      PdfRef<IPdfComment> comment(pasted->GetComment());
      (void)comment;
    }
  }
}

// Damaged files: each page that loads gives a list that walks, hands out
// comments, serialises and takes a new annotation without a crash.
class PageAnnotationsDamage : public ::testing::TestWithParam<std::string> {};

TEST_P(PageAnnotationsDamage, ListsOfDamagedFilesAnswerCleanly) {
  auto document = annot_test::LoadCorpus(GetParam());
  if (document->result != 0) GTEST_SKIP() << "does not load";
  // Looks at no more than the first eight pages, which bounds the work if a damaged file reports a
  // very large page count.
  for (int page = 0; page < document->engine->GetPageCount() && page < 8; ++page) {
    CPageAnnotList* engine = document->List(page);
    // The wrapper is requested even when the engine gave no list for the page. It must then answer
    // null with kLoadFailed, and the test moves on to the next page.
    PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), engine));
    if (!engine) {
      EXPECT_FALSE(list);
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
      continue;
    }
    ASSERT_TRUE(list);
    PdfRef<IPdfAnnotationEntry> at(list->GetHead());
    while (at->MoveNext()) {
      PdfRef<IPdfComment> comment(at->GetComment());
      if (!comment) continue;
      // The results are deliberately unchecked: null is a legitimate answer for some comments, and
      // what matters is that both calls return.
      PdfRef<IPdfBuffer> bytes(comment->Serialize());
      PdfRef<IPdfPopupAnnotation> popup(comment->GetPopup());
    }
    // Creation comes after the walk, so it runs on a page whose annotations have already been
    // read.
    PdfRef<IPdfAnnotationEntry> made(list->CreateAnnotation(kPdfAnnotKindSquare));
    EXPECT_TRUE(made);
  }
}

// The file names contain dashes and dots, which GoogleTest does not accept in parameter names, so
// ParamName supplies the suffix. Files that do not load show up as skipped tests.
INSTANTIATE_TEST_SUITE_P(Corpus, PageAnnotationsDamage,
                         ::testing::Values("dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf",
                                           "dmg-junk-prefix.pdf", "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf",
                                           "dmg-truncated.pdf"),
                         [](const auto& info) { return model_test::ParamName(info.param); });

// Reply loops and self-replies: the walk and the comments end; replies are
// never taken for top-level annotations.
TEST(PageAnnotationsHostile, ReplyLoopsAndManyAnnotationsEnd) {
  // Objects 4 and 5 reply to each other, so neither is top-level and following IRT from one to the
  // other would never end. Object 6 has no IRT but names itself as its pop-up. It is the one entry
  // left for the walk.
  auto loops = annot_test::AnnotPage(
      "4 0 R 5 0 R 6 0 R",
      {"<< /Type /Annot /Subtype /Caret /Rect [0 0 9 9] /P 3 0 R /IRT 5 0 R >>",
       "<< /Type /Annot /Subtype /StrikeOut /Rect [0 0 9 9] /P 3 0 R /IRT 4 0 R /RT /Group >>",
       "<< /Type /Annot /Subtype /Caret /Rect [0 0 9 9] /P 3 0 R /Popup 6 0 R >>"});
  PdfRef<IPdfPageAnnotations> list(PageList(loops.get()));
  EXPECT_EQ(Walk(list.Get()), (std::vector<uint32_t>{6}));
  PdfRef<IPdfAnnotationEntry> at(list->GetHead());
  ASSERT_TRUE(at->MoveNext());
  PdfRef<IPdfComment> comment(at->GetComment());
  ASSERT_TRUE(comment);
  // Kind 18 and not 19: the StrikeOut on the page is grouped with object 4, so object 6 remains a
  // single Caret.
  EXPECT_EQ(comment->GetKind(), 18);
  // A Caret that names itself as its pop-up gets no pop-up of a wrong kind.
  PdfRef<IPdfPopupAnnotation> popup(comment->GetPopup());
  // No pop-up at all is accepted as well; if one is handed out, it must really be of the pop-up
  // kind.
  if (popup) {
    EXPECT_EQ(popup->GetKind(), kPdfAnnotPopup);
  }

  std::string annots;
  std::vector<std::string> extra;
  for (int i = 0; i < 5000; ++i) {
    // Numbering starts at 4 because the page is object 3 and the extra objects follow it, so the
    // references run from 4 to 5003.
    annots += std::to_string(4 + i) + " 0 R ";
    extra.push_back("<< /Type /Annot /Subtype /Square /Rect [0 0 1 1] >>");
  }
  auto many = annot_test::AnnotPage(annots, extra);
  PdfRef<IPdfPageAnnotations> big(PageList(many.get()));
  EXPECT_EQ(Walk(big.Get()).size(), 5000u);
  EXPECT_TRUE(big->RemoveAll());
  EXPECT_TRUE(big->IsEmpty());
}

// A file loaded into a new public document as a host hands it in, with
// the library wired.
struct PublicDocument {
  PdfRef<IPdfDocument> document;
  // Kept beside the document so that the stream is still held after LoadPublicDocument returns,
  // for as long as the caller uses the struct.
  PdfRef<model_test::MemoryHostStream> stream;
};
// Returns void because ASSERT_EQ needs that. A fatal failure leaves only this function, so callers
// wrap the call in ASSERT_NO_FATAL_FAILURE to stop their own test too.
void LoadPublicDocument(const std::string& path, PublicDocument* loaded) {
  WireLibrary();
  loaded->document = PdfRef<IPdfDocument>(NewPdfDocument());
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  loaded->stream = PdfRef<model_test::MemoryHostStream>(
      new model_test::MemoryHostStream(std::string(bytes.begin(), bytes.end())));
  ASSERT_EQ(loaded->document->Load(loaded->stream.Get(), "", 0), kPdfLoadSuccess);
}

// Through the public document and page (slots 26 and 27), as a host reaches
// them: the collection holds every annotation qpdf lists (pop-ups too), the
// list the top-level ones.
TEST(PageAnnotations, ThePublicPageHandsOutBothViews) {
  PublicDocument loaded;
  ASSERT_NO_FATAL_FAILURE(LoadPublicDocument(vantrel::testing::CorpusPath("mu-annots.pdf"), &loaded));
  IPdfDocument* document = loaded.document.Get();
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  ASSERT_TRUE(page);
  PdfRef<IPdfObjectCollection> all(page->GetAnnotations());
  ASSERT_TRUE(all);
  EXPECT_EQ(GetPdfLastError(), 0u);
  // The 15 top-level annotations plus the two pop-ups that the other view leaves out.
  EXPECT_EQ(all->GetCount(), 17);
  PdfRef<IPdfObjectEnumerator> walk(all->GetEnumerator());
  std::vector<int32_t> kinds;
  while (walk->MoveNext()) {
    PdfRef<IPdfUnknown> item(walk->GetCurrent());
    kinds.push_back(static_cast<IPdfAnnotation*>(item.Get())->GetKind());
  }
  // These are annotation kinds, a different numbering from the comment kinds of KindTable: 20 is a
  // pop-up here and an Ink there. The two 20s stand in second and last place, where the file lists
  // its pop-ups.
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 20, 3, 6, 8, 9, 10, 11, 19, 13, 14, 16, 15, 17, 18, 21, 20}));
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  ASSERT_TRUE(list);
  EXPECT_EQ(Walk(list.Get()).size(), 15u);
}

// The public page's links of rl-links-outline against qpdf: one per Link
// annotation, with its rectangle, its URI action or its destination page.
TEST(PageAnnotations, PageLinksOfRlLinksOutlineEqualQpdfs) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  const std::string path = vantrel::testing::CorpusPath("rl-links-outline.pdf");
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  const std::vector<std::string> pageRefs = qpdf.PageReferences();
  PublicDocument loaded;
  ASSERT_NO_FATAL_FAILURE(LoadPublicDocument(path, &loaded));
  IPdfDocument* document = loaded.document.Get();
  PdfRef<IPdfPages> pages(document->GetPages());
  size_t compared = 0;
  for (size_t index = 0; index < pageRefs.size(); ++index) {
    // Collects the Link dictionaries in array order, because the enumerator below is advanced in
    // step with them and the comparison is pairwise.
    std::vector<const JsonValue*> expected;
    if (const JsonValue* annots = qpdf.Get(qpdf.Object(pageRefs[index]), "/Annots")) {
      for (const JsonValue& element : annots->items) {
        const JsonValue* dict = qpdf.Resolve(&element);
        const JsonValue* subtype = qpdf.Get(dict, "/Subtype");
        if (subtype && subtype->text == "/Link") expected.push_back(dict);
      }
    }
    PdfRef<IPdfPage> page(pages->GetPage(static_cast<int64_t>(index)));
    PdfRef<IPdfObjectCollection> links(page->GetLinks());
    ASSERT_TRUE(links);
    // Has to be fatal: the loop below takes one enumerator step per expected link. A page without
    // /Annots expects a count of 0 from a collection that still exists.
    ASSERT_EQ(links->GetCount(), static_cast<int32_t>(expected.size())) << index;
    PdfRef<IPdfObjectEnumerator> walk(links->GetEnumerator());
    for (const JsonValue* dict : expected) {
      ASSERT_TRUE(walk->MoveNext());
      PdfRef<IPdfUnknown> item(walk->GetCurrent());
      auto* link = static_cast<IPdfPageLink*>(item.Get());
      const PdfRect rect = link->GetRect();
      const JsonValue* stored = qpdf.Get(dict, "/Rect");
      // The edges are compared within 0.01, so small rounding between the file's decimal text and
      // the stored floats does not fail the test.
      EXPECT_NEAR(rect.left, std::stof(stored->items[0].text), 0.01);
      EXPECT_NEAR(rect.top, std::stof(stored->items[3].text), 0.01);
      if (const JsonValue* action = qpdf.Get(dict, "/A")) {
        PdfRef<IPdfActionList> list(link->GetAction());
        ASSERT_TRUE(list);
        PdfRef<IPdfActionEnumerator> actions(list->GetEnumerator());
        ASSERT_TRUE(actions->MoveNext());
        PdfRef<IPdfActionBase> first(actions->GetCurrent());
        // Checked fatally before the cast to IPdfURIAction below, which does no check of its own.
        ASSERT_EQ(first->GetKind(), kPdfActionURI);
        PdfRef<IPdfByteString> uri(static_cast<IPdfURIAction*>(first.Get())->GetURI());
        // qpdf's JSON puts "u:" in front of text strings, so the same prefix is added to the
        // link's address. The string is built from pointer and length and does not depend on a
        // terminating zero.
        EXPECT_EQ("u:" + std::string(uri->GetString(), uri->GetLength()), qpdf.Get(action, "/URI")->text);
        EXPECT_FALSE(PdfRef<IPdfDestination>(link->GetDest()));
      } else {
        PdfRef<IPdfDestination> dest(link->GetDest());
        ASSERT_TRUE(dest);
        const std::string target = qpdf.Get(dict, "/Dest")->items.at(0).text;
        const auto at = std::find(pageRefs.begin(), pageRefs.end(), target);
        // Destination pages count from 1 while the vector counts from 0: a target found at
        // position 2 must give page 3. A target missing from the vector would ask for one page
        // more than the document has, and so fail.
        EXPECT_EQ(dest->GetPage(), (at - pageRefs.begin()) + 1);
        EXPECT_FALSE(PdfRef<IPdfActionList>(link->GetAction()));
      }
      ++compared;
    }
  }
  // Guards against a run that passes because no links were found to compare.
  EXPECT_GE(compared, 10u);
}

// The object factory's slot 12 hands the host the comment factory, whose
// reply reaches the page through a comment of the public page list.
TEST(PageAnnotations, ThePublicObjectFactoryMakesTheCommentFactory) {
  PublicDocument loaded;
  ASSERT_NO_FATAL_FAILURE(LoadPublicDocument(vantrel::testing::CorpusPath("mu-annots.pdf"), &loaded));
  IPdfDocument* document = loaded.document.Get();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  ASSERT_TRUE(factory);
  PdfRef<IPdfUnknown> made(factory->CreateAnnotationCreator());
  ASSERT_TRUE(made);
  EXPECT_EQ(GetPdfLastError(), 0u);
  // The factory hands out a general IPdfUnknown that is cast without a query. The cast pointer is
  // borrowed, so made has to outlive its use.
  auto* comments = static_cast<IPdfCommentFactory*>(made.Get());
  PdfRef<IPdfReviewState> state(comments->NewReviewState(kPdfCommentStateCompleted));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->GetState(), kPdfCommentStateCompleted);
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  PdfRef<IPdfAnnotationEntry> at(list->GetHead());
  ASSERT_TRUE(at->MoveNext());
  PdfRef<IPdfComment> note(at->GetComment());
  PdfRef<IPdfReviewStates> before(note->GetReviewStates());
  // Making a review state does not attach it to anything, so a note from the same document still
  // reports none.
  EXPECT_FALSE(before->HasItems());
}

// Slot 15 hands out a default appearance of its own, empty until set,
// which keeps what the host sets.
TEST(PageAnnotations, ThePublicObjectFactoryMakesADefaultAppearance) {
  PublicDocument loaded;
  ASSERT_NO_FATAL_FAILURE(LoadPublicDocument(vantrel::testing::CorpusPath("rl-form.pdf"), &loaded));
  IPdfDocument* document = loaded.document.Get();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  ASSERT_TRUE(factory);
  PdfRef<IPdfUnknown> made(factory->CreateDefaultAppearance());
  ASSERT_TRUE(made);
  EXPECT_EQ(GetPdfLastError(), 0u);
  auto* appearance = static_cast<IPdfDefaultAppearance*>(made.Get());
  EXPECT_EQ(appearance->GetFontSize(), 0.0f);
  EXPECT_TRUE(appearance->SetFontSize(12.0f));
  EXPECT_EQ(appearance->GetFontSize(), 12.0f);
  // Two calls give two objects.
  PdfRef<IPdfUnknown> second(factory->CreateDefaultAppearance());
  ASSERT_TRUE(second);
  // The first object is still held at this point, so its address cannot have been reused and
  // different pointers do mean different objects.
  EXPECT_NE(second.Get(), made.Get());
  // The second object starts at 0 although the first was set to 12, so the size belongs to the
  // object and not to the factory or the document.
  EXPECT_EQ(static_cast<IPdfDefaultAppearance*>(second.Get())->GetFontSize(), 0.0f);
}

}  // namespace

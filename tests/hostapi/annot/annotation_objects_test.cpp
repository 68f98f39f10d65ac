// The public annotation objects: slot order of every interface, the class
// WrapAnnotation picks by Subtype and IT (built fixtures and the kinds of
// mu-annots, rl-links-outline and rl-form against qpdf's Subtype), the
// common and markup slots on mu-annots against qpdf's values, pop-ups,
// replies through AddReplies/GetReplies/RemoveReplies, clones, and the
// reply enumerator's cursors.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_markup.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_annotation_enumerator.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/support/slot_of.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// The local reference takes over the one the getter handed out, so a getter call can be passed in
// directly and still be released. A null object gives an empty string, which lets an absent entry
// compare equal to "". Each unit is encoded on its own in one to three bytes, so the texts
// compared must stay within the basic plane.
std::string Utf8(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  std::string out;
  if (!owned) return out;
  for (uint32_t i = 0; i < owned->GetLength(); ++i) {
    const uint32_t c = static_cast<uint32_t>(owned->GetString()[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes hold eleven bits: ü (U+00FC) gives 0xC0 | 3 and 0x80 | 0x3C, so C3 BC.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes hold sixteen bits: U+4E2D splits into 4, 0x38 and 0x2D and gives E4 B8 AD, the
      // bytes the round trip of SetContents expects below.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Takes over the caller's reference as Utf8 does. The length is passed explicitly, so a zero byte
// inside the string does not cut it short, and null gives an empty string.
std::string Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> owned(text);
  return owned ? std::string(owned->GetString(), owned->GetLength()) : std::string();
}

// The kind the public table gives a Subtype and IT (independent of the
// library's own switch).
int ExpectedKind(const std::string& subtype, const std::string& intent) {
  // The keys keep the leading slash because qpdf's JSON writes names that way. The subtypes whose
  // kind also depends on IT are left out and decided below, which is why 3 to 7, 10 and 12 do not
  // appear here.
  static const std::map<std::string, int> plain = {
      {"/Text", 1},      {"/Link", 2},           {"/Square", 8},     {"/Circle", 9},     {"/PolyLine", 11},
      {"/Highlight", 13}, {"/Underline", 14},    {"/Squiggly", 15},  {"/StrikeOut", 16}, {"/Stamp", 17},
      {"/Caret", 18},    {"/Ink", 19},           {"/Popup", 20},     {"/FileAttachment", 21}, {"/Widget", 22},
      {"/Watermark", 23}, {"/Sound", 24},        {"/Movie", 25},     {"/Screen", 26},    {"/PrinterMark", 27},
      {"/TrapNet", 28},  {"/3D", 29},            {"/Redact", 30}};
  // An IT that is not one of the two special ones falls back to the plain kind, so /FreeText with
  // /Other is 3, the same as without IT.
  if (subtype == "/FreeText") return intent == "/FreeTextCallout" ? 4 : intent == "/FreeTextTypewriter" ? 5 : 3;
  if (subtype == "/Line") return intent == "/LineArrow" ? 7 : 6;
  // -1 means that no object is made at all. The refusal belongs to Polygon alone: /PolyLine with
  // the same /PolyLineDimension intent never looks at IT and stays 11.
  if (subtype == "/Polygon") return intent == "/PolygonCloud" ? 12 : intent == "/PolyLineDimension" ? -1 : 10;
  auto it = plain.find(subtype);
  // A missing or unknown subtype is kind 0, which is still an object. It must not be mixed up with
  // -1, where wrapping gives null.
  return it == plain.end() ? 0 : it->second;
}

// Callers of these interfaces reach a method by its position, so a virtual inserted or moved in
// the middle shifts those after it and breaks code built against the old order.
// IPdfCaretStrikeOutComment carries on at 15 where IPdfComment ends at 14. When a method is added,
// append it to its interface and add its slot here.
TEST(AnnotationObjects, SlotsAreInTheirFixedOrder) {
  vantrel::testing::ExpectSlots({
      SLOT(IPdfAnnotation, GetObjectNumber, 5), SLOT(IPdfAnnotation, GetFlags, 6),
      SLOT(IPdfAnnotation, SetFlags, 7),        SLOT(IPdfAnnotation, GetModDate, 8),
      SLOT(IPdfAnnotation, SetModDate, 9),      SLOT(IPdfAnnotation, GetContents, 10),
      SLOT(IPdfAnnotation, SetContents, 11),    SLOT(IPdfAnnotation, GetMarkup, 12),
      SLOT(IPdfAnnotation, GetProperties, 13),  SLOT(IPdfAnnotation, GetKind, 14),
      SLOT(IPdfAnnotation, Clone, 15),          SLOT(IPdfAnnotation, GetPageIndex, 16),
      SLOT(IPdfAnnotation, HasKey, 17),         SLOT(IPdfAnnotation, SetName, 18),
      SLOT(IPdfAnnotation, GetString, 19),
      SLOT(IPdfMarkup, GetCreationDate, 5),     SLOT(IPdfMarkup, SetCreationDate, 6),
      SLOT(IPdfMarkup, GetTitle, 7),            SLOT(IPdfMarkup, SetTitle, 8),
      SLOT(IPdfMarkup, GetSubject, 9),          SLOT(IPdfMarkup, SetSubject, 10),
      SLOT(IPdfMarkup, GetPopup, 11),           SLOT(IPdfMarkup, SetPopup, 12),
      SLOT(IPdfMarkup, GetReplies, 13),         SLOT(IPdfMarkup, RemoveReplies, 14),
      SLOT(IPdfMarkup, AddReplies, 15),         SLOT(IPdfMarkup, GetReplyKind, 16),
      SLOT(IPdfAnnotationEnumerator, IsEmpty, 5), SLOT(IPdfAnnotationEnumerator, GetHead, 6),
      SLOT(IPdfAnnotationEnumerator, GetTail, 7), SLOT(IPdfAnnotationEnumerator, GetCount, 8),
      SLOT(IPdfAnnotationCursor, MoveNext, 5),  SLOT(IPdfAnnotationCursor, MovePrevious, 6),
      SLOT(IPdfAnnotationCursor, GetCurrent, 7), SLOT(IPdfAnnotationCursor, IsEqual, 8),
      SLOT(IPdfAnnotationCursor, Assign, 9),    SLOT(IPdfAnnotationCursor, Clone, 10),
      SLOT(IPdfComment, GetObjectNumber, 5),    SLOT(IPdfComment, GetKind, 6),
      SLOT(IPdfComment, GetAnnotation, 7),      SLOT(IPdfComment, GetPopup, 8),
      SLOT(IPdfComment, GetReplies, 9),         SLOT(IPdfComment, SetReplies, 10),
      SLOT(IPdfComment, GetReviewStates, 11),   SLOT(IPdfComment, SetReviewStates, 12),
      SLOT(IPdfComment, Clone, 13),             SLOT(IPdfComment, Serialize, 14),
      SLOT(IPdfCaretStrikeOutComment, GetCaret, 15), SLOT(IPdfCaretStrikeOutComment, GetStrikeOut, 16),
      SLOT(IPdfAnnotationEntry, MoveNext, 5),   SLOT(IPdfAnnotationEntry, MovePrevious, 6),
      SLOT(IPdfAnnotationEntry, GetComment, 7), SLOT(IPdfAnnotationEntry, IsEqual, 8),
      SLOT(IPdfAnnotationEntry, Assign, 9),     SLOT(IPdfAnnotationEntry, Clone, 10),
      SLOT(IPdfPageAnnotations, IsEmpty, 5),    SLOT(IPdfPageAnnotations, GetHead, 6),
      SLOT(IPdfPageAnnotations, GetTail, 7),    SLOT(IPdfPageAnnotations, CreateAnnotation, 8),
      SLOT(IPdfPageAnnotations, InsertComment, 9), SLOT(IPdfPageAnnotations, InsertCommentAt, 10),
      SLOT(IPdfPageAnnotations, Remove, 11),    SLOT(IPdfPageAnnotations, RemoveAll, 12),
      SLOT(IPdfPageAnnotations, InsertSerialized, 13),
      SLOT(IPdfPage, GetAnnotationList, 27),
      SLOT(IPdfAnnotationProperties, GetObjectNumber, 5), SLOT(IPdfAnnotationProperties, GetRect, 6),
      SLOT(IPdfAnnotationProperties, SetRect, 7), SLOT(IPdfAnnotationProperties, GetRotation, 8),
      SLOT(IPdfAnnotationProperties, SetRotation, 9), SLOT(IPdfAnnotationProperties, GetAppearance, 10),
      SLOT(IPdfAnnotationProperties, GetKind, 11), SLOT(IPdfAnnotationProperties, GetOpacity, 12),
      SLOT(IPdfAnnotationProperties, SetOpacity, 13),
  });
}

// One annotation of the built page, with the kind its wrapper must report.
struct WrapCase {
  // The entries that go between "<< /Type /Annot" and ">>", so a case can also leave Subtype out.
  std::string dict;
  int kind;  // -1: not wrapped
};

// All cases share one page, so case i is entry i of the page's list. The expected numbers are
// written out here instead of being taken from ExpectedKind, which keeps this table and that
// function independent of each other.
TEST(AnnotationObjects, WrapAnnotationChoosesTheClassBySubtypeAndIntent) {
  const std::vector<WrapCase> cases = {
      {"/Subtype /FreeText", 3},
      {"/Subtype /FreeText /IT /FreeTextCallout", 4},
      {"/Subtype /FreeText /IT /FreeTextTypewriter", 5},
      {"/Subtype /FreeText /IT /Other", 3},
      {"/Subtype /Line", 6},
      {"/Subtype /Line /IT /LineArrow", 7},
      {"/Subtype /Line /IT /LineDimension", 6},
      {"/Subtype /Polygon", 10},
      {"/Subtype /Polygon /IT /PolygonCloud", 12},
      {"/Subtype /Polygon /IT /PolyLineDimension", -1},
      {"/Subtype /PolyLine /IT /PolyLineDimension", 11},
      {"/Subtype /Popup", 20},
      {"/Subtype /Sound", 24},
      {"/Subtype /Redact", 30},
      {"/Subtype /Fancy", 0},
      {"/Rect [0 0 1 1]", 0},
      {"/Subtype /Widget /FT /Tx /T (loose)", -1},  // no AcroForm: the form model does not know it
  };
  std::string annots;
  std::vector<std::string> extra;
  for (size_t i = 0; i < cases.size(); ++i) {
    // The added objects are numbered from 4 in the order of the vector, so case 0 is "4 0 R" and
    // the seventeenth and last is "20 0 R". Both strings must be built in the same order or a case
    // would be checked against another one's dictionary.
    annots += std::to_string(4 + i) + " 0 R ";
    extra.push_back("<< /Type /Annot " + cases[i].dict + " >>");
  }
  auto document = annot_test::AnnotPage(annots, extra);
  ASSERT_EQ(document->result, 0);
  CPageAnnotList* list = document->List(0);
  ASSERT_TRUE(list);
  // Entries that cannot be wrapped still count in the engine's list. If they were dropped there,
  // the indexes after the refused Polygon would no longer match the cases.
  ASSERT_EQ(list->GetAnnotCount(), static_cast<int32_t>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    // A marker in the last error shows whether anything writes to it. Neither a refused wrap nor a
    // successful one followed by GetKind may touch it, so a caller can tell "no object for this
    // kind" from a failure.
    SetPdfLastError(0x1234);
    PdfRef<IPdfAnnotation> object(WrapAnnotation(document->engine.get(), list->GetAnnotAt(static_cast<int>(i)), false));
    if (cases[i].kind < 0) {
      EXPECT_FALSE(object) << cases[i].dict;
      EXPECT_EQ(GetPdfLastError(), 0x1234u) << cases[i].dict;
      // There is no object to ask for these cases, so the checks below must be skipped.
      continue;
    }
    ASSERT_TRUE(object) << cases[i].dict;
    EXPECT_EQ(object->GetKind(), cases[i].kind) << cases[i].dict;
    EXPECT_EQ(GetPdfLastError(), 0x1234u) << "GetKind leaves the last error";
    // The wrapper holds the very handle of the page's list, not a copy, so what is set through the
    // public object changes the annotation on the page.
    EXPECT_EQ(GetAnnotHandleOf(object.Get()), list->GetAnnotAt(static_cast<int>(i)));
  }
  // A missing engine or handle gives null, so a caller can pass on the result of a failed lookup
  // without testing it first.
  EXPECT_FALSE(WrapAnnotation(nullptr, list->GetAnnotAt(0), false));
  EXPECT_FALSE(WrapAnnotation(document->engine.get(), nullptr, false));
}

// Every annotation of the file wraps as the table gives for qpdf's Subtype
// and IT.
class CorpusWrap : public ::testing::TestWithParam<std::string> {};

// Pairs the two readers by position: page p of qpdf with List(p), and item i of the Annots array
// with handle i. The counts are therefore asserted before any entry is compared.
TEST_P(CorpusWrap, KindsFollowQpdfsSubtypeAndIntent) {
  auto document = annot_test::LoadCorpus(GetParam());
  ASSERT_EQ(document->result, 0);
  model_test::QpdfJson qpdf(vantrel::testing::CorpusPath(GetParam()));
  ASSERT_TRUE(qpdf.ok());
  const std::vector<std::string> pages = qpdf.PageReferences();
  size_t checked = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    // A page without Annots gives null here. The count check then demands an empty list, so the
    // loop below does not run and annots is not dereferenced.
    const JsonValue* annots = qpdf.Get(qpdf.Object(pages[p]), "/Annots");
    CPageAnnotList* list = document->List(static_cast<int>(p));
    ASSERT_TRUE(list);
    ASSERT_EQ(static_cast<size_t>(list->GetAnnotCount()), annots ? annots->items.size() : 0u);
    for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
      // An array item may be a reference, and Subtype, IT and P can only be read from the
      // dictionary it leads to.
      const JsonValue* dict = qpdf.Resolve(&annots->items[static_cast<size_t>(i)]);
      const JsonValue* subtype = qpdf.Get(dict, "/Subtype");
      const JsonValue* intent = qpdf.Get(dict, "/IT");
      const int expected = ExpectedKind(subtype ? subtype->text : "", intent ? intent->text : "");
      PdfRef<IPdfAnnotation> object(WrapAnnotation(document->engine.get(), list->GetAnnotAt(i), false));
      // Each annotation in these files has to give an object, so an entry with an expected kind of
      // -1 would stop the test here and not reach the comparison.
      ASSERT_TRUE(object) << "page " << p << " entry " << i;
      EXPECT_EQ(object->GetKind(), expected) << "page " << p << " entry " << i;
      // Only a P that names the page gives its number.
      EXPECT_EQ(object->GetPageIndex(), qpdf.Get(dict, "/P") ? p + 1 : 0u);
      ++checked;
    }
  }
  // Without this, a file whose pages all turned out empty would pass with nothing compared.
  EXPECT_GT(checked, 0u);
}

// gtest allows only letters, digits and underscores in the name of a parameterised test, so
// ParamName has to make one out of each file name with its dots and dashes.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusWrap,
                         ::testing::Values("mu-annots.pdf", "rl-links-outline.pdf", "rl-form.pdf"),
                         [](const auto& info) { return model_test::ParamName(info.param); });

// Compares the getters with what qpdf reads from the same dictionary. An entry that is absent must
// come back as an empty string or as 0, not as an error, so the expected value has that default in
// each comparison.
TEST(AnnotationObjects, CommonAndMarkupSlotsGiveQpdfsValuesOnMuAnnots) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(document->result, 0);
  model_test::QpdfJson qpdf(vantrel::testing::CorpusPath("mu-annots.pdf"));
  ASSERT_TRUE(qpdf.ok());
  const JsonValue* annots = qpdf.Get(qpdf.Object(qpdf.PageReferences()[0]), "/Annots");
  CPageAnnotList* list = document->List(0);
  ASSERT_TRUE(list && annots);
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    const JsonValue* dict = qpdf.Resolve(&annots->items[static_cast<size_t>(i)]);
    PdfRef<IPdfAnnotation> object(WrapAnnotation(document->engine.get(), list->GetAnnotAt(i), false));
    ASSERT_TRUE(object);
    // The array item is a reference such as "24 0 R", and stoul stops at the first space, which
    // leaves the object number 24.
    EXPECT_EQ(object->GetObjectNumber(), static_cast<uint32_t>(std::stoul(annots->items[static_cast<size_t>(i)].text)));
    const JsonValue* contents = qpdf.Get(dict, "/Contents");
    EXPECT_EQ(Utf8(object->GetContents()), contents ? model_test::JsonTextString(contents) : "");
    const JsonValue* flags = qpdf.Get(dict, "/F");
    EXPECT_EQ(object->GetFlags(), flags ? static_cast<uint32_t>(std::stoul(flags->text)) : 0u);
    const JsonValue* modDate = qpdf.Get(dict, "/M");
    // The date is compared as the raw string of the file: the getter does not parse it or bring it
    // into another form.
    EXPECT_EQ(Bytes(object->GetModDate()), modDate ? model_test::JsonTextString(modDate) : "");
    PdfRef<IPdfMarkup> markup(object->GetMarkup());
    // A pop-up is no markup annotation. GetMarkup answers null for it and leaves the last error at
    // 0, since asking is a normal question and not a misuse.
    if (object->GetKind() == kPdfAnnotPopup) {
      EXPECT_FALSE(markup);
      EXPECT_EQ(GetPdfLastError(), 0u);
      continue;
    }
    ASSERT_TRUE(markup);
    const JsonValue* title = qpdf.Get(dict, "/T");
    EXPECT_EQ(Utf8(markup->GetTitle()), title ? model_test::JsonTextString(title) : "");
    const JsonValue* created = qpdf.Get(dict, "/CreationDate");
    EXPECT_EQ(Bytes(markup->GetCreationDate()), created ? model_test::JsonTextString(created) : "");
    EXPECT_EQ(markup->GetReplyKind(), kPdfReplyReply);
  }
}

// Getters and setters refuse a null argument with kInvalidArgument. Values that are given are
// stored without a look at their meaning.
TEST(AnnotationObjects, StringSlotsRejectNullAndWriteWhatTheyAreGiven) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  CPageAnnotList* list = document->List(0);
  ASSERT_TRUE(list);
  PdfRef<IPdfAnnotation> note(WrapAnnotation(document->engine.get(), list->GetAnnotAt(0), false));
  ASSERT_TRUE(note);
  EXPECT_FALSE(note->SetContents(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(note->SetName(nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(note->GetString(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"Grüße \u4E2D"));
  EXPECT_TRUE(note->SetContents(text.Get()));
  // The text mixes Latin letters with a character beyond one byte, so the round trip fails if the
  // string is stored in an encoding that only covers the former.
  EXPECT_EQ(Utf8(note->GetContents()), "Grüße \xE4\xB8\xAD");
  PdfRef<IPdfByteString> key(NewByteStringFromCString("Name"));
  PdfRef<IPdfByteString> value(NewByteStringFromCString("Help"));
  EXPECT_TRUE(note->SetName(key.Get(), value.Get()));
  EXPECT_TRUE(note->HasKey(key.Get()));
  // Read through the engine and not through the wrapper, to show that the entry is a name object
  // in the annotation's own dictionary under the key given.
  EXPECT_EQ(list->GetAnnotAt(0)->GetDict()->GetNameFor("Name"), "Help");
  PdfRef<IPdfByteString> date(NewByteStringFromCString("not a date"));
  // The setter takes any bytes as a date and the getter returns them unchanged, so a caller must
  // format the date itself.
  EXPECT_TRUE(note->SetModDate(date.Get()));
  EXPECT_EQ(Bytes(note->GetModDate()), "not a date");
  // Query-interface answers the handle id only.
  void* out = nullptr;
  // An id the object does not know is refused, and the out pointer still holds null afterwards.
  EXPECT_FALSE(note->QueryInterface(PdfInterfaceId{}, &out));
  EXPECT_EQ(out, nullptr);
}

// The property object numbers its kinds differently from the annotation: Square (8) and Circle (9)
// share 6, Squiggly (15) is 9 and Movie (25) is 24. The two numbers must not be compared with each
// other.
TEST(AnnotationObjects, PropertiesGiveRectRotationOpacityAndKind) {
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R 6 0 R 7 0 R",
      {"<< /Type /Annot /Subtype /Square /Rect [100 200 50 80] >>", "<< /Type /Annot /Subtype /Circle >>",
       "<< /Type /Annot /Subtype /Squiggly /CA 0.25 /Rotate 90 >>", "<< /Type /Annot /Subtype /Movie >>"});
  CPageAnnotList* list = document->List(0);
  struct Row {
    int index;
    int kind;
  };
  for (const Row& row : std::vector<Row>{{0, 6}, {1, 6}, {2, 9}, {3, 24}}) {
    PdfRef<IPdfAnnotation> object(WrapAnnotation(document->engine.get(), list->GetAnnotAt(row.index), false));
    PdfRef<IPdfAnnotationProperties> properties(object->GetProperties());
    ASSERT_TRUE(properties) << row.index;
    EXPECT_EQ(properties->GetKind(), row.kind) << row.index;
    void* handle = nullptr;
    // With a null out pointer the call only asks whether the id is known. With a pointer it also
    // hands out the engine handle, which must be the one in the page's list.
    EXPECT_TRUE(properties->QueryInterface(kPdfAnnotHandleId, nullptr));
    EXPECT_TRUE(properties->QueryInterface(kPdfAnnotHandleId, &handle));
    EXPECT_EQ(handle, list->GetAnnotAt(row.index));
  }
  PdfRef<IPdfAnnotation> square(WrapAnnotation(document->engine.get(), list->GetAnnotAt(0), false));
  PdfRef<IPdfAnnotationProperties> properties(square->GetProperties());
  // The file's Rect is [100 200 50 80], with its corners the wrong way round. The getter puts them
  // in order: left 50, right 100, bottom 80, top 200.
  const PdfRect rect = properties->GetRect();
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.right, 100);
  EXPECT_EQ(rect.bottom, 80);
  EXPECT_EQ(rect.top, 200);
  // Without CA the annotation is opaque, so the default is 1.
  EXPECT_EQ(properties->GetOpacity(), 1.0f);
  // The setter does not clamp: 1.5 is stored and read back as given.
  EXPECT_TRUE(properties->SetOpacity(1.5f));
  EXPECT_EQ(properties->GetOpacity(), 1.5f);
  // A missing Rotate reads as 0, and the setter also takes angles that are no multiple of 90.
  EXPECT_EQ(properties->GetRotation(), 0);
  EXPECT_TRUE(properties->SetRotation(45));
  EXPECT_EQ(properties->GetRotation(), 45);
  // The fields are left, right, bottom and top, while Rect is written as left, bottom, right, top,
  // so {30, 10, 5, 40} is stored as [30 5 10 40]. The reversed sides are kept as they are: putting
  // corners in order is left to GetRect.
  const PdfRect reversed{30, 10, 5, 40};
  EXPECT_TRUE(properties->SetRect(&reversed));
  std::vector<float> stored;
  annot_detail::ReadNumbers(list->GetAnnotAt(0)->GetDict(), "Rect", &stored);
  EXPECT_EQ(stored, (std::vector<float>{30, 5, 10, 40}));
  EXPECT_FALSE(properties->SetRect(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfAnnotation> squiggly(WrapAnnotation(document->engine.get(), list->GetAnnotAt(2), false));
  PdfRef<IPdfAnnotationProperties> markupProperties(squiggly->GetProperties());
  // The values come from the CA and Rotate entries of the third annotation, where the square above
  // showed the defaults.
  EXPECT_EQ(markupProperties->GetOpacity(), 0.25f);
  EXPECT_EQ(markupProperties->GetRotation(), 90);
  // Releasing the property object leaves the annotation usable.
  properties = PdfRef<IPdfAnnotationProperties>();
  EXPECT_EQ(square->GetKind(), kPdfAnnotSquare);
}

// GetPopup is a getter that can change the document: if the annotation has no pop-up, it makes one
// and adds it to the page. The test follows both routes and uses the list's count to tell a new
// pop-up from one that was found.
TEST(AnnotationObjects, GetPopupLinksANewPopupBothWaysAndAnswersItAgain) {
  // A Square without a pop-up and a Text whose pop-up is listed.
  auto document = annot_test::AnnotPage("4 0 R 5 0 R 6 0 R",
                                        {"<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /P 3 0 R >>",
                                         "<< /Type /Annot /Subtype /Text /Rect [60 60 80 80] /P 3 0 R /Popup 6 0 R >>",
                                         "<< /Type /Annot /Subtype /Popup /Rect [0 0 0 0] /Parent 5 0 R >>"});
  ASSERT_EQ(document->result, 0);
  CPageAnnotList* list = document->List(0);
  PdfRef<IPdfAnnotation> square(WrapAnnotation(document->engine.get(), list->GetAnnotAt(0), false));
  PdfRef<IPdfMarkup> markup(square->GetMarkup());
  ASSERT_TRUE(markup);
  PdfRef<IPdfPopupAnnotation> popup(markup->GetPopup());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->GetKind(), kPdfAnnotPopup);
  // The page had three entries, and the pop-up just made is the fourth.
  EXPECT_EQ(list->GetAnnotCount(), 4);
  const CPdfiumDictionary* squareDict = list->GetAnnotAt(0)->GetDict();
  ASSERT_TRUE(squareDict->GetDictFor("Popup"));
  // The Popup entry must lead to the same object that was handed out, or a viewer would open a
  // different one.
  EXPECT_EQ(squareDict->GetDictFor("Popup")->GetObjNum(), popup->GetObjectNumber());
  // The new pop-up names its annotation too.
  const CPdfiumDictionary* parent = GetAnnotHandleOf(popup.Get())->GetDict()->GetDictFor("Parent");
  ASSERT_TRUE(parent);
  // The square is the first added object, so its number is 4.
  EXPECT_EQ(parent->GetObjNum(), 4u);
  // The second call finds the pop-up through the entry written by the first. If it did not, each
  // call would add one more to the page.
  PdfRef<IPdfPopupAnnotation> again(markup->GetPopup());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetObjectNumber(), popup->GetObjectNumber());
  EXPECT_EQ(list->GetAnnotCount(), 4);

  PdfRef<IPdfAnnotation> text(WrapAnnotation(document->engine.get(), list->GetAnnotAt(1), false));
  PdfRef<IPdfMarkup> textMarkup(text->GetMarkup());
  // This annotation already names pop-up 6, so that one is answered and nothing is made.
  PdfRef<IPdfPopupAnnotation> listed(textMarkup->GetPopup());
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->GetObjectNumber(), 6u);
  // SetPopup then GetPopup answers the one set.
  EXPECT_TRUE(markup->SetPopup(listed.Get()));
  PdfRef<IPdfPopupAnnotation> swapped(markup->GetPopup());
  ASSERT_TRUE(swapped);
  EXPECT_EQ(swapped->GetObjectNumber(), 6u);
  EXPECT_FALSE(markup->SetPopup(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

// The annotation stands in the page's Annots but has no P. The public object goes by P alone, so
// it counts as being on no page, and the calls that need a page are refused.
TEST(AnnotationObjects, MarkupWithoutPageAnswersInvalidOperation) {
  auto document = annot_test::AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Text /Rect [0 0 9 9] >>"});
  CPageAnnotList* list = document->List(0);
  PdfRef<IPdfAnnotation> text(WrapAnnotation(document->engine.get(), list->GetAnnotAt(0), false));
  EXPECT_EQ(text->GetPageIndex(), 0u);
  PdfRef<IPdfMarkup> markup(text->GetMarkup());
  ASSERT_TRUE(markup);
  EXPECT_FALSE(markup->GetPopup());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(markup->GetReplies());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The refused GetPopup must not leave a half-made pop-up in the list.
  EXPECT_EQ(list->GetAnnotCount(), 1);
}

// Replies are not stored with the note they answer. They are entries of the same page whose IRT
// names it, and RT tells a plain reply from a grouped one, so adding and removing them shows in
// the page's own count.
TEST(AnnotationObjects, RepliesAreAddedFoundAndRemovedByKind) {
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R", {"<< /Type /Annot /Subtype /Text /Rect [0 0 9 9] /P 3 0 R >>",
                      "<< /Type /Annot /Subtype /Text /Rect [0 0 9 9] /P 3 0 R /IRT 4 0 R /RT /Group >>"});
  CPageAnnotList* list = document->List(0);
  PdfRef<IPdfAnnotation> note(WrapAnnotation(document->engine.get(), list->GetAnnotAt(0), false));
  PdfRef<IPdfMarkup> markup(note->GetMarkup());
  PdfRef<IPdfAnnotationEnumerator> before(markup->GetReplies());
  ASSERT_TRUE(before);
  // GetReplies goes by IRT, so the reply with RT /Group is counted as well.
  EXPECT_EQ(before->GetCount(), 1);

  // A copy on no page becomes a plain reply.
  PdfRef<IPdfAnnotation> copy(note->Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetPageIndex(), 0u);
  // The copy is an object of its own with its own number, and it names no page until it is added
  // to one.
  EXPECT_NE(copy->GetObjectNumber(), note->GetObjectNumber());
  PdfRef<CPdfAnnotationEnumerator> adding(new CPdfAnnotationEnumerator());
  // Append takes over a reference without adding one. This extra reference is for the enumerator,
  // while the local copy keeps its own; without it, the annotation would be released once too
  // often.
  copy->AddRef();
  adding->Append(copy.Get());
  EXPECT_TRUE(markup->AddReplies(kPdfReplyReply, adding.Get()));
  EXPECT_EQ(list->GetAnnotCount(), 3);
  // The copy is appended after the two existing entries, at index 2. AddReplies has written its RT
  // and made its IRT point at object 4, the note.
  const CPdfiumDictionary* added = list->GetAnnotAt(2)->GetDict();
  EXPECT_EQ(added->GetNameFor("RT"), "R");
  EXPECT_EQ(added->GetDictFor("IRT")->GetObjNum(), 4u);

  PdfRef<IPdfAnnotationEnumerator> after(markup->GetReplies());
  ASSERT_EQ(after->GetCount(), 2);
  // The cursor starts before the first element, so MoveNext comes before each GetCurrent and the
  // loop misses nothing.
  PdfRef<IPdfAnnotationCursor> cursor(after->GetHead());
  std::vector<int32_t> kinds;
  while (cursor->MoveNext()) {
    PdfRef<IPdfAnnotation> reply(cursor->GetCurrent());
    PdfRef<IPdfMarkup> replyMarkup(reply->GetMarkup());
    kinds.push_back(replyMarkup->GetReplyKind());
  }
  // The replies come in the order of the page's list: the grouped one was there first, and the
  // added one follows.
  EXPECT_EQ(kinds, (std::vector<int32_t>{kPdfReplyGroup, kPdfReplyReply}));

  // Kind 0 goes, the grouped reply stays.
  EXPECT_TRUE(markup->RemoveReplies(kPdfReplyReply));
  EXPECT_EQ(list->GetAnnotCount(), 2);
  PdfRef<IPdfAnnotationEnumerator> left(markup->GetReplies());
  EXPECT_EQ(left->GetCount(), 1);
  EXPECT_FALSE(markup->AddReplies(kPdfReplyReply, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

// AddReplies is all or nothing. One element that does not belong to the library must be noticed
// before the first good one is attached.
TEST(AnnotationObjects, AddRepliesChecksEveryElementFirst) {
  auto document = annot_test::AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Text /Rect [0 0 9 9] /P 3 0 R >>"});
  CPageAnnotList* list = document->List(0);
  PdfRef<IPdfAnnotation> note(WrapAnnotation(document->engine.get(), list->GetAnnotAt(0), false));
  PdfRef<IPdfMarkup> markup(note->GetMarkup());
  // A host-made enumerator whose only element is no library annotation.
  class HostAnnotation final : public IPdfAnnotation {
   public:
    // The library's own annotations answer a query for their engine handle. This one refuses every
    // id, so no handle can be had from it.
    bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
    // The object lives on the stack, so AddRef and Release count nothing and Release never deletes
    // it.
    int64_t AddRef() override { return 1; }
    int64_t Release() override { return 1; }
    uint32_t GetObjectNumber() override { return 0; }
    uint32_t GetFlags() override { return 0; }
    bool SetFlags(uint32_t) override { return false; }
    IPdfByteString* GetModDate() override { return nullptr; }
    bool SetModDate(IPdfByteString*) override { return false; }
    IPdfWideString* GetContents() override { return nullptr; }
    bool SetContents(IPdfWideString*) override { return false; }
    IPdfMarkup* GetMarkup() override { return nullptr; }
    IPdfAnnotationProperties* GetProperties() override { return nullptr; }
    int32_t GetKind() override { return 1; }
    IPdfAnnotation* Clone() override { return nullptr; }
    uint32_t GetPageIndex() override { return 0; }
    bool HasKey(IPdfByteString*) override { return false; }
    bool SetName(IPdfByteString*, IPdfByteString*) override { return false; }
    IPdfByteString* GetString(IPdfByteString*) override { return nullptr; }
  } host;
  PdfRef<IPdfAnnotation> copy(note->Clone());
  PdfRef<CPdfAnnotationEnumerator> adding(new CPdfAnnotationEnumerator());
  copy->AddRef();
  adding->Append(copy.Get());
  // The good copy comes first on purpose: a version that attached elements while walking would
  // already have changed the page when it met the foreign one. The host object needs no AddRef
  // because it does not count.
  adding->Append(&host);
  EXPECT_FALSE(markup->AddReplies(kPdfReplyReply, adding.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // Neither half of the work may have started: the page has no new entry and the copy has no IRT.
  EXPECT_EQ(list->GetAnnotCount(), 1);
  EXPECT_FALSE(GetAnnotInReplyTo(GetAnnotHandleOf(copy.Get())));
}

// A cursor has a place outside the elements as well as one on each of them. The test walks past
// both ends and back, since a cursor that gets stuck or skips an element there would go unnoticed
// in a plain loop.
TEST(AnnotationObjects, EnumeratorCursorsWalkBothWays) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  CPageAnnotList* list = document->List(0);
  PdfRef<CPdfAnnotationEnumerator> three(new CPdfAnnotationEnumerator());
  // Each new wrapper goes straight into Append, which takes over its only reference, so no AddRef
  // is needed here.
  for (int i = 0; i < 3; ++i) three->Append(WrapAnnotation(document->engine.get(), list->GetAnnotAt(i), false));
  PdfRef<IPdfAnnotationCursor> head(three->GetHead());
  PdfRef<IPdfAnnotationCursor> tail(three->GetTail());
  // GetHead and GetTail both start outside the elements and count as equal, and there is no
  // current element until the first move.
  EXPECT_TRUE(head->IsEqual(tail.Get()));
  EXPECT_FALSE(head->GetCurrent());
  std::vector<bool> moves;
  // Three elements allow three moves. The fourth answers false and leaves the cursor past the end.
  for (int i = 0; i < 4; ++i) moves.push_back(head->MoveNext());
  EXPECT_EQ(moves, (std::vector<bool>{true, true, true, false}));
  // From past the end, one step back lands on the last element, index 2, and does not skip it.
  EXPECT_TRUE(head->MovePrevious());
  PdfRef<IPdfAnnotation> last(head->GetCurrent());
  EXPECT_EQ(last->GetObjectNumber(), GetAnnotObjNum(list->GetAnnotAt(2)));
  // Two more steps reach indexes 1 and 0. The third leaves the front and answers false, and
  // MoveNext then enters again at index 0.
  EXPECT_TRUE(head->MovePrevious());
  EXPECT_TRUE(head->MovePrevious());
  EXPECT_FALSE(head->MovePrevious());
  EXPECT_TRUE(head->MoveNext());
  PdfRef<IPdfAnnotation> first(head->GetCurrent());
  EXPECT_EQ(first->GetObjectNumber(), GetAnnotObjNum(list->GetAnnotAt(0)));
  PdfRef<IPdfAnnotationCursor> clone(head->Clone());
  EXPECT_TRUE(clone->IsEqual(head.Get()));
  // A cursor of another collection is refused: it would walk off this one.
  PdfRef<CPdfAnnotationEnumerator> other(new CPdfAnnotationEnumerator());
  other->Append(WrapAnnotation(document->engine.get(), list->GetAnnotAt(0), false));
  PdfRef<IPdfAnnotationCursor> foreign(other->GetHead());
  // The foreign cursor is moved onto a real element first, so the refusal can only come from its
  // belonging to another enumerator.
  foreign->MoveNext();
  EXPECT_FALSE(head->Assign(foreign.Get()));
  EXPECT_FALSE(head->Assign(nullptr));
  EXPECT_TRUE(tail->Assign(head.Get()));
  EXPECT_TRUE(tail->IsEqual(head.Get()));

  PdfRef<CPdfAnnotationEnumerator> empty(new CPdfAnnotationEnumerator());
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_EQ(empty->GetCount(), 0);
  // With no elements both directions fail at the first move, whichever end the cursor was taken
  // from.
  PdfRef<IPdfAnnotationCursor> nothing(empty->GetHead());
  EXPECT_FALSE(nothing->MoveNext());
  PdfRef<IPdfAnnotationCursor> nothingBack(empty->GetTail());
  EXPECT_FALSE(nothingBack->MovePrevious());
}

// A clone is not put on the page, and releasing it must not take anything from the source that it
// was copied from.
TEST(AnnotationObjects, CloneOwnsItsCopyAndLeavesTheSourceOnItsPage) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  CPageAnnotList* list = document->List(0);
  const int32_t count = list->GetAnnotCount();
  PdfRef<IPdfAnnotation> square(WrapAnnotation(document->engine.get(), list->GetAnnotAt(4), false));
  ASSERT_EQ(square->GetKind(), kPdfAnnotSquare);
  {
    // The inner scope releases the copy before the checks that follow, so damage done by its
    // destruction would show in the count or in the square's contents.
    PdfRef<IPdfAnnotation> copy(square->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetKind(), kPdfAnnotSquare);
    EXPECT_EQ(Utf8(copy->GetContents()), "Square note");
  }
  EXPECT_EQ(list->GetAnnotCount(), count);
  EXPECT_EQ(Utf8(square->GetContents()), "Square note");
}

}  // namespace

// The document's catalog entries through its public slots: page layout and
// mode by their codes, viewer preferences (two objects over one document
// share the catalog's dictionary), page labels read from corpus files and
// fixtures, written in page order, and damaged label trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_list.h"
#include "hostapi/base/pdf_page_label.h"
#include "api/std_wide_string.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;

// Builds tiny PDFs around a chosen catalog, works on them through the public document slots and
// compares the outcome with the engine's own catalog dictionary. Catalog text and extra objects go
// in through WithCatalog, and CatalogOf reaches the live dictionary that the setters change.
// Labels and MakeLabels translate between reference-counted list objects and plain structs that
// can be compared. Objects handed out by the slots carry a reference, which the tests give back
// through PdfRef or Release. Corpus files and broken trees widen the input for page labels, and a
// last test moves list cursors in both directions.
PdfRef<IPdfDocument> LoadBytes(const std::string& bytes) { return LoadDocumentBytes(bytes); }

// A one-page document whose catalog holds `entries` as well.
PdfRef<IPdfDocument> WithCatalog(const std::string& entries, const std::vector<std::string>& extra = {}) {
  // The bodies become objects 1, 2, 3 and so on in order, so the first extra body is object 4 and
  // the second is 5 0 R.
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R " + entries + " >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"};
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  return LoadBytes(model_test::BuildPdf(bodies).bytes);
}

// The pointer belongs to the document and is valid only while that is alive. It is the dictionary
// in use, not a copy, so changes made through the slots show in it at once.
CPdfiumDictionary* CatalogOf(IPdfDocument* document) {
  return GetEngineDocumentWrapper(document)->GetPdfDocument()->GetRoot();
}

struct Label {
  uint32_t start;
  uint32_t style;
  std::wstring prefix;  // L"<null>" for none
  uint32_t number;
  // Compares all four fields, which lets whole vectors of labels be checked with one EXPECT_EQ.
  bool operator==(const Label&) const = default;
};

// Takes over the caller's reference to the list. A null list gives an empty vector, so a test that
// must tell "no labels" from "an empty list" has to look at the list itself.
std::vector<Label> Labels(IPdfList* list) {
  std::vector<Label> labels;
  PdfRef<IPdfList> held(list);
  if (!held) return labels;
  // Each gathered object comes with a reference of its own, which the Release at the end of the
  // loop gives back. The 1000 is far above the few labels these tests use.
  for (IPdfUnknown* object : GatherListObjects(held.Get(), 1000)) {
    auto* label = static_cast<IPdfPageLabel*>(object);
    PdfRef<IPdfWideString> prefix(label->GetPrefix());
    // The text is copied by its length before the prefix reference goes out of scope, and a null
    // prefix becomes the marker text so that it stays distinct from an empty one.
    labels.push_back({label->GetStartPage(), label->GetStyle(),
                      prefix ? std::wstring(prefix->GetString(), prefix->GetLength()) : L"<null>",
                      label->GetStartNumber()});
    label->Release();
  }
  return labels;
}

PdfRef<IPdfList> MakeLabels(const std::vector<Label>& labels) {
  std::vector<IPdfPageLabel*> objects;
  for (const Label& l : labels) {
    PdfRef<IPdfWideString> prefix(l.prefix == L"<null>" ? nullptr : NewWideStringFromCString(l.prefix));
    objects.push_back(NewPageLabel(l.start, l.style, prefix.Get(), l.number));
  }
  PdfRef<IPdfList> list(NewPageLabelList(objects));
  // The list must hold its own references by now, because this gives up the ones that came with
  // creating the labels.
  for (IPdfPageLabel* label : objects) label->Release();
  return list;
}

// Layout 1 is the default and is expressed by having no entry at all. Codes outside the known
// range, such as 0, 9 and 0xFFFFFFFF, are accepted but written as SinglePage, so they read back as
// 2.
TEST(PdfDocumentCatalog, PageLayoutCodesAndNames) {
  auto document = WithCatalog("/PageLayout /TwoPageLeft /PageMode /UseThumbs");
  EXPECT_EQ(document->GetPageLayout(), kPdfLayoutTwoPageLeft);
  EXPECT_EQ(document->GetPageMode(), kPdfModeUseThumbs);
  const struct {
    uint32_t code;
    const char* written;  // "" for no entry
    uint32_t readBack;
  } layouts[] = {{1, "", 1},
                 {2, "SinglePage", 2},
                 {3, "OneColumn", 3},
                 {7, "TwoColumnRight", 7},
                 {0, "SinglePage", 2},
                 {9, "SinglePage", 2},
                 {0xFFFFFFFF, "SinglePage", 2}};
  // All rows run on one document. The first row therefore also proves that code 1 removes the
  // TwoPageLeft entry the file came with, since GetNameFor yields an empty name for a missing key.
  for (const auto& c : layouts) {
    EXPECT_TRUE(document->SetPageLayout(c.code)) << c.code;
    EXPECT_EQ(std::string(CatalogOf(document.Get())->GetNameFor("PageLayout").AsView()), c.written) << c.code;
    EXPECT_EQ(document->GetPageLayout(), c.readBack) << c.code;
  }
  const struct {
    uint32_t code;
    const char* written;
    uint32_t readBack;
  } modes[] = {{0, "UseNone", 1}, {1, "UseNone", 1}, {2, "UseOutlines", 2}, {6, "UseAttachments", 6},
               {7, "UseNone", 1}};
  // Unlike the layout, the default mode is written out: codes 0, 1 and 7 all store UseNone and
  // read back as 1.
  for (const auto& c : modes) {
    EXPECT_TRUE(document->SetPageMode(c.code)) << c.code;
    EXPECT_EQ(std::string(CatalogOf(document.Get())->GetNameFor("PageMode").AsView()), c.written) << c.code;
    EXPECT_EQ(document->GetPageMode(), c.readBack) << c.code;
  }
  // An unknown layout name reads as the default, and so does a mode that has no entry.
  auto plain = WithCatalog("/PageLayout /Sideways");
  EXPECT_EQ(plain->GetPageLayout(), kPdfLayoutDefault);
  EXPECT_EQ(plain->GetPageMode(), kPdfModeUseNone);
}

TEST(PdfDocumentCatalog, NothingLoadedIsRefused) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  // 0 can signal failure here because a loaded document without a layout entry reports 1.
  EXPECT_EQ(document->GetPageLayout(), 0u);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(document->SetPageMode(2));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // Wrapping the result in PdfRef releases the object should one be returned after all.
  EXPECT_FALSE(PdfRef<IPdfViewerPreferences>(document->GetViewerPreferences()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(PdfRef<IPdfList>(document->GetPageLabels()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(document->SetPageLabels(nullptr));
}

TEST(PdfDocumentCatalog, TwoPreferenceObjectsShareTheCatalogsDictionary) {
  // Both objects are created while the catalog has no ViewerPreferences. The first SetPreference
  // creates the dictionary, and the second object must find that one instead of relying on what it
  // saw at creation.
  auto document = WithCatalog("");
  PdfRef<IPdfViewerPreferences> first(document->GetViewerPreferences());
  PdfRef<IPdfViewerPreferences> second(document->GetViewerPreferences());
  // An arbitrary marker value, so that any write to the last error during the next call is
  // noticed.
  SetPdfLastError(0x1234);
  EXPECT_FALSE(first->GetPreference(kPdfFitWindow));
  EXPECT_EQ(GetPdfLastError(), 0x1234u);  // no dictionary: the last error stays
  EXPECT_TRUE(first->SetPreference(kPdfFitWindow, true));
  EXPECT_TRUE(second->SetPreference(kPdfHideToolbar, true));
  // Both entries sit in the one dictionary of the catalog, and each object
  // sees the other's.
  const CPdfiumDictionary* preferences = CatalogOf(document.Get())->GetDictFor("ViewerPreferences");
  ASSERT_TRUE(preferences);
  EXPECT_TRUE(preferences->GetBooleanFor("FitWindow"));
  EXPECT_TRUE(preferences->GetBooleanFor("HideToolbar"));
  EXPECT_TRUE(second->GetPreference(kPdfFitWindow));
  EXPECT_TRUE(first->GetPreference(kPdfHideToolbar));
  // Code 6 is outside the known preferences. Setting it must fail and must not store anything
  // under the placeholder key "NULL" that unknown codes read from.
  EXPECT_FALSE(first->SetPreference(6, true));
  EXPECT_FALSE(preferences->KeyExist("NULL"));
  EXPECT_FALSE(first->GetPreference(9));
}

TEST(PdfDocumentCatalog, PreferencesReadTheFilesEntries) {
  // The dictionary is reached through a reference here. An entry stored as false and one that is
  // missing both read as false.
  auto document = WithCatalog("/ViewerPreferences 4 0 R", {"<< /CenterWindow true /DisplayDocTitle false /NULL true >>"});
  PdfRef<IPdfViewerPreferences> preferences(document->GetViewerPreferences());
  EXPECT_TRUE(preferences->GetPreference(kPdfCenterWindow));
  EXPECT_FALSE(preferences->GetPreference(kPdfDisplayDocTitle));
  EXPECT_FALSE(preferences->GetPreference(kPdfHideMenubar));
  EXPECT_TRUE(preferences->GetPreference(9));  // the placeholder key
}

TEST(PdfDocumentCatalog, LabelsReadFromTheNumberTree) {
  // /Nums is a flat list of pairs, first page index then label dictionary. The dictionary for
  // index 4 is given as 5 0 R, the second extra body, so "ignored" only fills object 4.
  auto document = WithCatalog("/PageLabels << /Nums [0 << /S /r >> 4 5 0 R 10 << /P (A-) /St 3 /S /Alpha >> "
                              "12 << /P <FEFF00C9> >>] >>",
                              {"ignored", "<< /S /D /St 1 >>"});
  // A missing /St reads as 0, which keeps it apart from the 1 written for index 4. A missing /P
  // reads as null. /Alpha is accepted for upper-case letters, and the hex string is UTF-16 with a
  // byte order mark, giving the single character U+00C9.
  const std::vector<Label> expected = {{0, kPdfLabelLowerRoman, L"<null>", 0},
                                       {4, kPdfLabelDecimal, L"<null>", 1},
                                       {10, kPdfLabelUpperLetters, L"A-", 3},
                                       {12, kPdfLabelNone, L"\u00C9", 0}};
  EXPECT_EQ(Labels(document->GetPageLabels()), expected);
}

TEST(PdfDocumentCatalog, LabelsAreWrittenInPageOrderAndReadBack) {
  auto document = WithCatalog("/PageLabels << /Nums [0 << /S /D >>] >>");
  // The labels are deliberately out of order, since a PDF number tree needs ascending keys and the
  // writer has to sort them. The last one combines a style outside the range with an empty prefix.
  const std::vector<Label> given = {{5, kPdfLabelDecimal, L"B-", 1},
                                    {0, kPdfLabelUpperRoman, L"<null>", 0},
                                    {2, 9, L"", 7}};
  ASSERT_TRUE(document->SetPageLabels(MakeLabels(given).Get()));
  const CPdfiumArray* nums = CatalogOf(document.Get())->GetDictFor("PageLabels")->GetArrayFor("Nums");
  ASSERT_TRUE(nums);
  // Three labels make six elements, with page indexes at 0, 2 and 4 and their dictionaries at 1, 3
  // and 5.
  ASSERT_EQ(nums->GetCount(), 6u);
  EXPECT_EQ(nums->GetIntegerAt(0), 0);
  EXPECT_EQ(nums->GetIntegerAt(2), 2);
  EXPECT_EQ(nums->GetIntegerAt(4), 5);
  EXPECT_TRUE(nums->GetObjectAt(1)->IsReference());
  EXPECT_EQ(std::string(nums->GetDictAt(1)->GetNameFor("S").AsView()), "R");
  EXPECT_TRUE(nums->GetDictAt(3)->KeyExist("S"));  // a style beyond 5: an empty name
  EXPECT_FALSE(nums->GetDictAt(3)->KeyExist("P"));
  // Not everything returns as given: style 9 reads as none, and the empty prefix comes back as
  // null because no /P was written. The start number 7 is kept.
  const std::vector<Label> expected = {{0, kPdfLabelUpperRoman, L"<null>", 0},
                                       {2, kPdfLabelNone, L"<null>", 7},
                                       {5, kPdfLabelDecimal, L"B-", 1}};
  EXPECT_EQ(Labels(document->GetPageLabels()), expected);
  // An empty list removes the labels.
  EXPECT_TRUE(document->SetPageLabels(MakeLabels({}).Get()));
  // This asks the catalog again because the array fetched earlier belongs to the tree that was
  // just removed.
  EXPECT_FALSE(CatalogOf(document.Get())->KeyExist("PageLabels"));
  SetPdfLastError(0x1234);
  EXPECT_FALSE(PdfRef<IPdfList>(document->GetPageLabels()));
  // Having no labels is a normal answer, not an error, so the marker in the last error must
  // survive.
  EXPECT_EQ(GetPdfLastError(), 0x1234u);
}

TEST(PdfDocumentCatalog, LabelsOfCorpusFilesMatchPdfinfo) {
  // pdfTeX writes labels for the article; the others have none.
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    // The loop expects every file to load with an empty password, so the encrypted and damaged
    // corpus files are left out.
    if (name.rfind("enc-", 0) == 0 || name.rfind("dmg-", 0) == 0) continue;
    SCOPED_TRACE(name);
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(
        new MemoryHostStream(vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name))));
    ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    const CPdfiumDictionary* catalog = CatalogOf(document.Get());
    // The expectation comes from each file's own catalog, so new corpus files need no change here.
    // An empty /Nums counts as having no labels.
    const bool hasLabels = catalog->GetDictFor("PageLabels") &&
                           catalog->GetDictFor("PageLabels")->GetArrayFor("Nums") &&
                           !catalog->GetDictFor("PageLabels")->GetArrayFor("Nums")->IsEmpty();
    PdfRef<IPdfList> labels(document->GetPageLabels());
    EXPECT_EQ(static_cast<bool>(labels), hasLabels);
    if (labels) {
      // Two array elements make one label, so the list is half as long as /Nums.
      EXPECT_EQ(labels->GetCount(), catalog->GetDictFor("PageLabels")->GetArrayFor("Nums")->GetCount() / 2);
    }
  }
}

// Damage to the tree as a whole, such as an odd element count or a missing /Nums, gives a null
// list. Damage to single pairs skips only those pairs: with keys -3 and /x both are dropped and a
// list with 0 entries remains. In the last row object 99 does not exist, so only the label for
// page index 1 is left.
TEST(PdfDocumentCatalogDamage, BrokenLabelTreesReadAsNoneOrSkipPairs) {
  const struct {
    const char* tree;
    size_t labels;  // -1: none
    bool none;
  } cases[] = {
      {"/PageLabels << /Nums [0 << /S /D >> 3] >>", 0, true},            // odd count
      {"/PageLabels << /Nums [] >>", 0, true},                           // empty
      {"/PageLabels << /Nums 5 >>", 0, true},                            // no array
      {"/PageLabels [0 << /S /D >>]", 0, true},                          // no dictionary
      {"/PageLabels << /Kids [] >>", 0, true},                           // no Nums
      {"/PageLabels << /Nums [0 (x) 2 << /S /D >>] >>", 1, false},       // a range that is no dictionary
      {"/PageLabels << /Nums [-3 << /S /D >> /x << >>] >>", 0, false},   // no page indexes
      {"/PageLabels << /Nums [0 99 0 R 1 << /St -4 >>] >>", 1, false},   // a missing object
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    auto document = WithCatalog(c.tree);
    PdfRef<IPdfList> labels(document->GetPageLabels());
    // Null and empty are checked apart, because a list with no entries is still an object.
    if (c.none) {
      EXPECT_FALSE(labels);
      continue;
    }
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->GetCount(), c.labels);
  }
  auto document = WithCatalog("/PageLabels << /Nums [1 << /St -4 >>] >>");
  // A negative /St is not passed on: -4 reads as 0, the same as a missing entry.
  EXPECT_EQ(Labels(document->GetPageLabels()), (std::vector<Label>{{1, kPdfLabelNone, L"<null>", 0}}));
}

TEST(PdfList, CursorsWalkBothWays) {
  auto list = MakeLabels({{0, 1, L"<null>", 0}, {3, 1, L"<null>", 0}});
  PdfRef<IPdfListIterator> forward(list->GetEnumerator());
  // A new cursor stands before the first element, where there is no current object and the value
  // is 0. MoveNext must come first.
  EXPECT_EQ(forward->GetCurrent(), 0u);
  ASSERT_TRUE(forward->MoveNext());
  // The copy stays on the first element while the original moves on, so the two positions are
  // independent.
  PdfRef<IPdfListIterator> copy(forward->Clone());
  ASSERT_TRUE(forward->MoveNext());
  EXPECT_FALSE(forward->IsSamePosition(copy.Get()));
  EXPECT_FALSE(forward->MoveNext());
  // Having run past the end, the cursor has no current object again.
  EXPECT_EQ(forward->GetCurrent(), 0u);
  // The position can be restored even after the cursor has run off the end.
  EXPECT_TRUE(forward->SetPosition(copy.Get()));
  EXPECT_TRUE(forward->IsSamePosition(copy.Get()));

  // The reverse cursor starts behind the last element, so the first MovePrevious lands on the
  // label for page 3 and the second on page 0.
  PdfRef<IPdfListIterator> backward(list->GetReverseEnumerator());
  std::vector<uint32_t> starts;
  while (backward->MovePrevious()) {
    // GetCurrent returns a number that stands for the object. PdfListObject turns it back into a
    // typed pointer, and PdfRef gives up the reference that came with it.
    PdfRef<IPdfPageLabel> label(PdfListObject<IPdfPageLabel>(backward->GetCurrent()));
    starts.push_back(label->GetStartPage());
  }
  EXPECT_EQ(starts, (std::vector<uint32_t>{3, 0}));
  EXPECT_FALSE(backward->MovePrevious());
}

}  // namespace

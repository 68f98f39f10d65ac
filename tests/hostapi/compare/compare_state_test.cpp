// The comparison object and its state: options, progress, page
// registries, the output document and the argument checks of Compare.

#include <gtest/gtest.h>

#include <map>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_pages.h"
#include "fake_items.h"
#include "lib/library_wiring.h"
#include "hostapi/base/buffer_stream.h"
#include "hostapi/document/pdf_document.h"
#include "tests/support/test_paths.h"
#include "hostapi/compare/interface_ref.h"
#include "hostapi/compare/pdf_document_compare.h"

namespace textedit::compare::testing {
namespace {

// Answers the opposite of each default of CCompareState, so a value that was not taken over shows
// up in the test. The reference counts are fixed numbers and nothing is deleted, which lets the
// object live on the stack.
class CScriptedOptions final : public IPdfCompareOptions {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  bool GetCompareText() override { return false; }
  bool GetIgnoreTextStyle() override { return true; }
  bool GetIgnoreTextPosition() override { return false; }
  int32_t GetTextGranularity() override { return 2; }
  bool GetComparePaths() override { return false; }
  bool GetSkipPathDetails() override { return false; }
  bool GetCompareImages() override { return false; }
  bool GetSkipImageDetails() override { return false; }
};

TEST(CompareState, OptionsStayUntilNewOnesArrive) {
  CCompareState state;
  EXPECT_TRUE(state.IsCompareText());
  EXPECT_FALSE(state.IsIgnoreTextStyle());
  EXPECT_TRUE(state.IsIgnoreTextPosition());
  EXPECT_EQ(state.GetTextGranularity(), 6);
  EXPECT_TRUE(state.IsComparePaths() && state.IsSkipPathDetails() && state.IsCompareImages() &&
              state.IsSkipImageDetails());
  CScriptedOptions options;
  state.SetCompareOptions(&options);
  // Neither a null options pointer nor Reset may bring the defaults back; the checks below still
  // expect the scripted answers.
  state.SetCompareOptions(nullptr);
  state.Reset();
  EXPECT_FALSE(state.IsCompareText());
  EXPECT_TRUE(state.IsIgnoreTextStyle());
  EXPECT_FALSE(state.IsIgnoreTextPosition());
  EXPECT_EQ(state.GetTextGranularity(), 2);
  EXPECT_FALSE(state.IsComparePaths() || state.IsSkipPathDetails() || state.IsCompareImages() ||
               state.IsSkipImageDetails());
}

// Without an output stream the comparison may report up to 1.0; with one it stops at 0.6, which
// leaves the rest of the range for the output. Twelve steps against a total of ten, followed by
// 100 ticks, check that overshooting does not push a reported position past the limit.
TEST(CompareState, ProgressStaysBelowTheOutputShare) {
  for (bool withOutput : {false, true}) {
    CCompareState state;
    std::vector<uint8_t> bytes;
    PdfRef<CBufferStream> stream(NewBufferStream(&bytes, false));
    if (withOutput) state.SetOutputStream(stream.Get());
    CScriptedProgress progress;
    state.ResetProgress(&progress, 10);
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(state.AdvanceProgress(1));
    for (int k = 0; k < 100; ++k) EXPECT_TRUE(state.TickProgress());
    const float limit = withOutput ? 0.6f : 1.0f;
    EXPECT_FLOAT_EQ(progress.highest, limit);  // reached at done == total
    for (float position : progress.positions) EXPECT_LE(position, limit);
    // From here on the sink asks to stop, and both calls must pass that on by returning false.
    progress.stopAfter = 0;
    EXPECT_FALSE(state.AdvanceProgress(1));
    EXPECT_FALSE(state.TickProgress());
  }
}

// Done and total grow together, so the gap of 2 between them stays and the position rises without
// reaching 1.0. At one unit per eight ticks, 64 ticks take 2 of 4 to 10 of 12, about 0.83.
TEST(CompareState, TicksCreepTowardTheEnd) {
  CCompareState state;
  CScriptedProgress progress;
  state.ResetProgress(&progress, 4);
  state.AdvanceProgress(2);
  for (int k = 0; k < 64; ++k) state.TickProgress();
  // Every eighth tick of the process counts one unit of done and of total.
  EXPECT_EQ(state.GetProgressTotal() - 4, state.GetProgressDone() - 2);
  // Asks for seven units instead of the eight that 64 ticks make, leaving room for one.
  EXPECT_GE(state.GetProgressDone(), 2u + 7u);
  EXPECT_LT(progress.highest, 1.0f);
}

// The registry is keyed by page index, so two items for page 4 compete for one entry and the later
// one wins. Unregistering compares the item as well as the index; with the index alone, dropping
// the replaced item would remove its successor's entry.
TEST(CompareState, RegistryEntriesBelongToTheirPageItem) {
  auto state = std::make_shared<CCompareState>();
  PdfRef<CFakeItem> first(new CFakeItem(kPdfComparePage, "a", state, 4));
  PdfRef<CFakeItem> second(new CFakeItem(kPdfComparePage, "b", state, 4));
  state->RegisterFirstPage(nullptr, first.Get());
  state->RegisterFirstPage(nullptr, second.Get());  // same page index: replaced
  ASSERT_EQ(state->GetFirstPageRegistry().size(), 1u);
  state->UnregisterPage(first.Get());  // not its entry any more
  EXPECT_EQ(state->GetFirstPageRegistry().size(), 1u);
  state->UnregisterPage(second.Get());
  EXPECT_TRUE(state->GetFirstPageRegistry().empty());
}

TEST(CompareState, OutputDocumentIsSavedThroughABuffer) {
  WireLibrary();
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("lo-report.pdf"));
  ASSERT_FALSE(bytes.empty());
  const size_t original = bytes.size();
  // The stream works on this vector itself, so what the state saves can be read back from bytes
  // afterwards.
  PdfRef<CBufferStream> stream(NewBufferStream(&bytes, false));
  {
    CCompareState state;
    EXPECT_EQ(state.GetOutputDocument(), nullptr);  // no output stream
    state.SetOutputStream(stream.Get());
    IPdfDocument* document = state.GetOutputDocument();
    ASSERT_NE(document, nullptr);
    // A second request returns the document already loaded instead of loading the stream again.
    EXPECT_EQ(state.GetOutputDocument(), document);
    // Reset is the step that writes the document back and then lets go of the output stream, so it
    // has to come before bytes is examined.
    EXPECT_TRUE(state.Reset()) << std::hex << GetPdfLastError();
    EXPECT_EQ(state.GetOutputStream(), nullptr);
  }
  // The stream now holds the saved document, which loads again.
  EXPECT_GE(bytes.size(), original / 2);
  PdfRef<IPdfDocument> reloaded(NewPdfDocument());
  PdfRef<CBufferStream> again(NewBufferStream(&bytes, false));
  ASSERT_EQ(reloaded->Load(again.Get(), "", 0), kPdfLoadSuccess);
  PdfRef<IPdfPages> pages(reloaded->GetPages());
  EXPECT_GT(pages->GetCount(), 0);
}

// A failed load leaves the state without a document, so Reset has nothing to save: it still
// succeeds and the nine input bytes stay as they were.
TEST(CompareState, OutputThatDoesNotLoadIsReported) {
  WireLibrary();
  std::vector<uint8_t> bytes = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'd', 'f'};
  PdfRef<CBufferStream> stream(NewBufferStream(&bytes, false));
  CCompareState state;
  state.SetOutputStream(stream.Get());
  // Clears the thread of earlier calls, so the code read below can only come from this one.
  SetPdfLastError(0);
  EXPECT_EQ(state.GetOutputDocument(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_TRUE(state.Reset());
  EXPECT_EQ(bytes.size(), 9u);  // nothing written over the stream
}

// Scripted documents: a document's pages are the texts listed for it.
std::map<IPdfDocument*, std::vector<std::string>>& Scripts() {
  // Shared by the tests and MakeScriptedDocument, whose parameters have no room for test data. The
  // keys are plain addresses that a later document could reuse, so a test clears the table while
  // its documents are still alive.
  static std::map<IPdfDocument*, std::vector<std::string>> scripts;
  return scripts;
}

// Builds a document item with one page child for each requested index its script covers. An index
// outside the script adds no child: {0, 99} on a one-page script gives one child for two requested
// pages, the case that the test below expects to be refused.
CCompareItem* MakeScriptedDocument(IPdfDocument* document, const uint32_t* pages, uint64_t count,
                                   std::shared_ptr<CCompareState> state) {
  auto* item = new CFakeItem(kPdfCompareDocument, "doc", state, 0xFFFFFFFF);
  const std::vector<std::string>& texts = Scripts()[document];
  for (uint64_t k = 0; k < count; ++k)
    if (pages[k] < texts.size()) item->AddChild(new CFakeItem(kPdfComparePage, texts[pages[k]], state, pages[k]));
  return item;
}

TEST(DocumentCompare, ArgumentsAndPageListsAreChecked) {
  PdfRef<IPdfDocument> one(NewPdfDocument());
  PdfRef<IPdfDocument> two(NewPdfDocument());
  Scripts()[one.Get()] = {"A"};
  Scripts()[two.Get()] = {"A", "B"};
  PdfRef<IPdfDocumentCompare> compare(NewDocumentCompare(&MakeScriptedDocument));
  const uint32_t first[] = {0};
  const uint32_t both[] = {0, 1};
  const uint32_t missing[] = {0, 99};
  // The error code is reset before each call, since a code left by the call before would satisfy
  // the next check.
  SetPdfLastError(0);
  EXPECT_EQ(compare->Compare(nullptr, first, 1, two.Get(), first, 1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  SetPdfLastError(0);
  EXPECT_EQ(compare->Compare(one.Get(), first, 0, two.Get(), first, 1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  SetPdfLastError(0);
  EXPECT_EQ(compare->Compare(one.Get(), missing, 2, two.Get(), first, 1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Identical pages give null without an error; a repeated index counts
  // as a page of its own.
  SetPdfLastError(0);
  EXPECT_EQ(compare->Compare(one.Get(), first, 1, two.Get(), first, 1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0u);
  // "A" matches "A", and "B" has no partner on the old side, so the only record is an insert at
  // new page index 1.
  PdfRef<IPdfCompareResults> results(compare->Compare(one.Get(), first, 1, two.Get(), both, 2, nullptr, nullptr, nullptr));
  ASSERT_TRUE(results);
  ASSERT_EQ(results->GetCount(), 1u);
  PdfRef<IPdfTextEnumerator> walk(results->GetForwardEnumerator());
  ASSERT_TRUE(walk->MoveNext());
  IPdfCompareResult* record = nullptr;
  ASSERT_TRUE(walk->GetCurrent(&record));
  // Takes over the reference that GetCurrent returned, so no Release call follows.
  PdfRef<IPdfCompareResult> held(record);
  EXPECT_EQ(record->GetKind(), kPdfCompareInsert);
  EXPECT_EQ(record->GetNewPageIndex(), 1);
  // The records outlive the comparison object.
  compare.Reset();
  EXPECT_EQ(record->GetContentKind(), kPdfComparePage);
  Scripts().clear();
}

// The arguments are valid, with one document serving as both sides, so the error can only come
// from the missing item factory.
TEST(DocumentCompare, WithoutDocumentItemsItAnswersNotImplemented) {
  PdfRef<IPdfDocument> one(NewPdfDocument());
  PdfRef<IPdfDocumentCompare> compare(NewDocumentCompare(nullptr));
  const uint32_t first[] = {0};
  SetPdfLastError(0);
  EXPECT_EQ(compare->Compare(one.Get(), first, 1, one.Get(), first, 1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotImplemented);
}

// The reference is held for exactly the lifetime of the wrapper: the count goes from 1 to 2 and
// back. The stop query reaches the sink on each call, so a change made while the wrapper exists is
// seen at once. A null sink never asks to stop.
TEST(InterfaceRef, HoldsTheSinkAndAsksItsStopQuery) {
  CScriptedProgress progress;
  {
    CInterfaceRef ref(&progress);
    EXPECT_EQ(progress.refs, 2);
    EXPECT_FALSE(ref.IsStopRequested());
    progress.stopAfter = 0;
    EXPECT_TRUE(ref.IsStopRequested());
  }
  EXPECT_EQ(progress.refs, 1);
  CInterfaceRef empty(nullptr);
  EXPECT_FALSE(empty.IsStopRequested());
}

}  // namespace
}  // namespace textedit::compare::testing

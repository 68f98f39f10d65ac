// Comparisons of damaged and encrypted corpus files, and runs whose host
// asks to stop at every report: each ends with a clear result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_progress.h"
#include "tests/hostapi/compare/edited_copies.h"
#include "hostapi/compare/compare_document_item.h"

namespace {

// Asks to stop at its first query after `allowed` queries; counts reports.
class StoppingProgress final : public CPdfRefCounted<IPdfProgress> {
 public:
  explicit StoppingProgress(int allowed) : allowed_(allowed) {}
  // The count before this query is what gets compared, so an allowance of 0 stops at the first
  // query and 3 lets three through and stops the fourth. The count only grows, so later queries
  // are refused as well.
  bool IsStopRequested() override { return queries_++ >= allowed_; }
  void SetRange(float, float) override {}
  void SetPosition(float position) override {
    ++reports_;
    last_ = position;
  }
  int queries_ = 0;
  int reports_ = 0;
  // Position of the latest report, not the highest. It stays 0 when nothing was reported, so the
  // checks against 1 also hold for a run stopped before its first report.
  float last_ = 0;

 private:
  int allowed_;
};

// Returns the document whatever the load gave. The outcome goes out only through `result`, so a
// caller must check it before using the document.
PdfRef<IPdfDocument> LoadAny(const std::string& file, const char* password, uint32_t* result) {
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(
      new pdf_api_test::SharedStorageStream(public_text::FileBytes(textedit_test::CorpusPath(file))));
  *result = document->Load(stream.Get(), password, kPdfLengthToNul);
  return document;
}

// Indexes run from 0 to the page count less one. A document that gives no page collection yields
// an empty list, because the loop tests `pages` before asking for the count.
std::vector<uint32_t> AllPages(IPdfDocument* document) {
  PdfRef<IPdfPages> pages(document->GetPages());
  std::vector<uint32_t> list;
  for (int32_t i = 0; pages && i < pages->GetCount(); ++i) list.push_back(static_cast<uint32_t>(i));
  return list;
}

// Every record of every level, each modify record unfolded.
size_t Unfold(IPdfCompareResults* results, IPdfProgress* progress, int depth = 0) {
  // A null list counts as 0, which covers both equal documents and runs that were stopped. Depths
  // 0 to 8 are walked and anything deeper counts as 0, so the recursion ends even if details keep
  // giving modify records.
  if (!results || depth > 8) return 0;
  size_t count = 0;
  PdfRef<IPdfTextEnumerator> walk(results->GetForwardEnumerator());
  while (walk && walk->MoveNext()) {
    IPdfCompareResult* made = nullptr;
    if (!walk->GetCurrent(&made) || !made) continue;
    PdfRef<IPdfCompareResult> record(made);
    ++count;
    // Inserts and deletes count as one and are not opened. A list of one insert and one modify
    // whose details hold two inserts gives 1 + 1 + 2 = 4.
    if (record->GetKind() != kPdfCompareModify) continue;
    // The caller's progress is passed on, so queries made for details add to the same count as
    // those of the comparison, and a stop can fall inside them too.
    PdfRef<IPdfCompareResults> inner(record->CompareDetails(progress));
    count += Unfold(inner.Get(), progress, depth + 1);
  }
  return count;
}

struct HostileCase {
  const char* file;
  const char* password;
};

class HostileDocumentCompare : public ::testing::TestWithParam<HostileCase> {};

// A damaged file that loads, or an encrypted one, is compared with itself
// (no difference) and with rl-graphics (which none of them copies) at
// every level, every record unfolded.
TEST_P(HostileDocumentCompare, LoadedFilesCompareCleanlyAtEveryLevel) {
  uint32_t loaded = 0;
  PdfRef<IPdfDocument> hostile = LoadAny(GetParam().file, GetParam().password, &loaded);
  // An ASSERT rather than an EXPECT, since the lines below use the loaded document.
  ASSERT_EQ(loaded, static_cast<uint32_t>(kPdfLoadSuccess)) << GetParam().file;
  uint32_t other = 0;
  PdfRef<IPdfDocument> report = LoadAny("rl-graphics.pdf", "", &other);
  ASSERT_EQ(other, static_cast<uint32_t>(kPdfLoadSuccess));
  const std::vector<uint32_t> pages = AllPages(hostile.Get());
  const std::vector<uint32_t> reportPages = AllPages(report.Get());
  // Without pages the self comparison would find no difference while comparing nothing.
  ASSERT_FALSE(pages.empty()) << GetParam().file;
  PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
  for (int32_t level : {2, 4, 6, 9}) {
    // Everything is compared and nothing is ignored or skipped, so the text granularity is the
    // only setting that changes from one turn to the next.
    class Options final : public CPdfRefCounted<IPdfCompareOptions> {
     public:
      explicit Options(int32_t level) : level_(level) {}
      bool GetCompareText() override { return true; }
      bool GetIgnoreTextStyle() override { return false; }
      bool GetIgnoreTextPosition() override { return false; }
      int32_t GetTextGranularity() override { return level_; }
      bool GetComparePaths() override { return true; }
      bool GetSkipPathDetails() override { return false; }
      bool GetCompareImages() override { return true; }
      bool GetSkipImageDetails() override { return false; }

     private:
      int32_t level_;
    };
    PdfRef<Options> options(new Options(level));
    // Equal input is expected to give a null result, not an empty list.
    PdfRef<IPdfCompareResults> same(compare->Compare(hostile.Get(), pages.data(), pages.size(), hostile.Get(),
                                                     pages.data(), pages.size(), nullptr, options.Get(), nullptr));
    EXPECT_FALSE(same) << GetParam().file << " level " << level;
    PdfRef<IPdfCompareResults> against(compare->Compare(hostile.Get(), pages.data(), pages.size(), report.Get(),
                                                        reportPages.data(), reportPages.size(), nullptr,
                                                        options.Get(), nullptr));
    ASSERT_TRUE(against) << GetParam().file << " level " << level;
    // A page record holds at most one page of each side, so when no page matches, the longer list
    // sets the lower bound: 3 pages against 5 need at least 5 records. Unfolded details can only
    // add to that.
    EXPECT_GE(Unfold(against.Get(), nullptr), static_cast<size_t>(std::max(pages.size(), reportPages.size())));
  }
}

// The owneronly files are opened with an empty password and must still load; the other encrypted
// ones are given "user".
INSTANTIATE_TEST_SUITE_P(Corpus, HostileDocumentCompare,
                         ::testing::Values(HostileCase{"dmg-bad-length.pdf", ""}, HostileCase{"dmg-bad-xref.pdf", ""},
                                           HostileCase{"dmg-junk-prefix.pdf", ""}, HostileCase{"dmg-no-xref.pdf", ""},
                                           HostileCase{"enc-rc4-40.pdf", "user"},
                                           HostileCase{"enc-rc4-128.pdf", "user"},
                                           HostileCase{"enc-aes-128.pdf", "user"},
                                           HostileCase{"enc-aes-256.pdf", "user"},
                                           HostileCase{"enc-aes-256-owneronly.pdf", ""},
                                           HostileCase{"enc-rc4-128-owneronly.pdf", ""}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the extension is cut and dashes are replaced:
                           // "dmg-bad-xref.pdf" becomes dmg_bad_xref.
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

// The host asks to stop after k queries, for every k up to the number a
// whole run makes: each run ends, gives at most what a whole run gives,
// and never reports past 1.
TEST(HostileDocumentCompare, AStopAtEveryReportEndsTheRunAndItsDetails) {
  const compare_test::EditedCopy copy = compare_test::MakeEditedCopy(compare_test::kCopySources[1]);
  ASSERT_TRUE(copy.failure.empty()) << copy.failure;
  uint32_t a = 0;
  uint32_t b = 0;
  WireLibrary();
  PdfRef<IPdfDocument> before(NewPdfDocument());
  PdfRef<IPdfDocument> after(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> s1(
      new pdf_api_test::SharedStorageStream(public_text::FileBytes(copy.original)));
  PdfRef<pdf_api_test::SharedStorageStream> s2(
      new pdf_api_test::SharedStorageStream(public_text::FileBytes(copy.edited)));
  a = before->Load(s1.Get(), "", kPdfLengthToNul);
  b = after->Load(s2.Get(), "", kPdfLengthToNul);
  ASSERT_EQ(a, static_cast<uint32_t>(kPdfLoadSuccess));
  ASSERT_EQ(b, static_cast<uint32_t>(kPdfLoadSuccess));
  const std::vector<uint32_t> first = AllPages(before.Get());
  const std::vector<uint32_t> second = AllPages(after.Get());
  PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());

  // The allowance is far above what a run asks for, so this object just counts.
  PdfRef<StoppingProgress> never(new StoppingProgress(1 << 30));
  PdfRef<IPdfCompareResults> whole(compare->Compare(before.Get(), first.data(), first.size(), after.Get(),
                                                    second.data(), second.size(), nullptr, nullptr, never.Get()));
  ASSERT_TRUE(whole);
  const size_t all = Unfold(whole.Get(), never.Get());
  // Read after Unfold, so the total includes the queries of the details and the loop below places
  // stops there too.
  const int queries = never->queries_;
  ASSERT_GT(queries, 0);
  EXPECT_LE(never->last_, 1.0f);
  // Keeps the number of runs bounded: 150 queries give step 1 and 150 runs, 1000 give step 5 and
  // 200 runs. Up to 399 queries each one gets its stop. The lower limit of 1 matters because a
  // step of 0 would never end the loop.
  const int step = std::max(1, queries / 200);
  for (int k = 0; k < queries; k += step) {
    PdfRef<StoppingProgress> stop(new StoppingProgress(k));
    PdfRef<IPdfCompareResults> part(compare->Compare(before.Get(), first.data(), first.size(), after.Get(),
                                                     second.data(), second.size(), nullptr, nullptr, stop.Get()));
    // A stopped comparison may return null, which Unfold counts as 0, so the upper bound still
    // applies.
    EXPECT_LE(Unfold(part.Get(), stop.Get()), all) << k;
    EXPECT_LE(stop->last_, 1.0f) << k;
  }
}

}  // namespace

// Whole comparisons of corpus files: edited copies against their originals
// (word boxes from pdftotext -bbox), files against themselves and against
// qpdf's rewrite, and the argument checks of a run.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "tests/hostapi/compare/edited_copies.h"
#include "tests/tools/run_program.h"
#include "hostapi/compare/compare_document_item.h"

namespace {

using compare_test::EditedCopy;
using textedit_test::ToolWord;

// Compares two PDF files page by page and checks the tree of records that comes back: pages first,
// then through CompareDetails the lines and the runs inside them. CompareFiles is the usual path:
// Load opens each side, AllPages lists its indexes, TestOptions sets the level, and Records and
// Details turn result lists into vectors. A null result list is the answer for "no difference", so
// several tests also look at the comparer or the last error to tell it from a failure. Expected
// word positions come from an outside tool, so the quads are measured against geometry the
// comparison did not produce.
class TestOptions final : public CPdfRefCounted<IPdfCompareOptions> {
 public:
  explicit TestOptions(int32_t level) : level_(level) {}
  bool GetCompareText() override { return true; }
  bool GetIgnoreTextStyle() override { return false; }
  bool GetIgnoreTextPosition() override { return true; }
  int32_t GetTextGranularity() override { return level_; }
  bool GetComparePaths() override { return true; }
  bool GetSkipPathDetails() override { return true; }
  bool GetCompareImages() override { return true; }
  bool GetSkipImageDetails() override { return true; }

 private:
  int32_t level_;
};

// Gives a null reference when the file does not load, so callers must test the result before using
// it.
PdfRef<IPdfDocument> Load(const std::string& path, const char* password = "") {
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(
      new pdf_api_test::SharedStorageStream(public_text::FileBytes(path)));
  const uint32_t loaded = document->Load(stream.Get(), password, kPdfLengthToNul);
  if (loaded != kPdfLoadSuccess) return PdfRef<IPdfDocument>();
  return document;
}

// Zero-based and in document order: a three-page file gives {0, 1, 2}. Without a page collection
// the list stays empty.
std::vector<uint32_t> AllPages(IPdfDocument* document) {
  PdfRef<IPdfPages> pages(document->GetPages());
  std::vector<uint32_t> list;
  for (int32_t i = 0; pages && i < pages->GetCount(); ++i) list.push_back(static_cast<uint32_t>(i));
  return list;
}

// Accepts a null list and returns an empty vector for it, so a comparison that found nothing can
// be passed in directly.
std::vector<PdfRef<IPdfCompareResult>> Records(IPdfCompareResults* results) {
  std::vector<PdfRef<IPdfCompareResult>> out;
  if (!results) return out;
  PdfRef<IPdfTextEnumerator> walk(results->GetForwardEnumerator());
  while (walk && walk->MoveNext()) {
    IPdfCompareResult* record = nullptr;
    // An entry that cannot be fetched is skipped without ending the walk. The PdfRef holds the
    // record for as long as the vector lives.
    if (walk->GetCurrent(&record) && record) out.push_back(PdfRef<IPdfCompareResult>(record));
  }
  return out;
}

// Goes one level down from a record. Applied to a page record and then to one of its lines, it
// reaches the runs; an empty vector covers both a null list and one without entries.
std::vector<PdfRef<IPdfCompareResult>> Details(IPdfCompareResult* record) {
  PdfRef<IPdfCompareResults> inner(record->CompareDetails(nullptr));
  return Records(inner.Get());
}

// Keeps the documents and the comparer together with the results, because the tests ask records
// for their details after CompareFiles has returned. Members are destroyed in reverse order, so
// the results go first and the documents last.
struct CompareRun {
  PdfRef<IPdfDocument> before;
  PdfRef<IPdfDocument> after;
  PdfRef<IPdfDocumentCompare> compare;
  PdfRef<IPdfCompareResults> results;
};

// Leaves one of three states: no comparer when a file failed to load, a comparer without results
// when no list came back, or both when there are records to read.
CompareRun CompareFiles(const std::string& a, const std::string& b, int32_t level = 6, IPdfProgress* progress = nullptr,
                 const char* password = "") {
  CompareRun run;
  run.before = Load(a, password);
  run.after = Load(b, password);
  // Returning before the comparer is made is what lets a test tell a failed load from two equal
  // files.
  if (!run.before || !run.after) return run;
  run.compare = PdfRef<IPdfDocumentCompare>(textedit::compare::CreateDocumentCompare());
  const std::vector<uint32_t> first = AllPages(run.before.Get());
  const std::vector<uint32_t> second = AllPages(run.after.Get());
  PdfRef<TestOptions> options(new TestOptions(level));
  run.results = PdfRef<IPdfCompareResults>(run.compare->Compare(run.before.Get(), first.data(), first.size(),
                                                                run.after.Get(), second.data(), second.size(),
                                                                nullptr, options.Get(), progress));
  return run;
}

// Page space with y pointing up, so top is the larger value. Brace initialisers depend on this
// member order: left, right, bottom, top.
struct Rect {
  float left, right, bottom, top;
};

// Upright bounds of the four corners, in whatever order they come. Starting from the first corner,
// not from zero, keeps the origin out of the box: corners (10,5), (40,5), (40,17), (10,17) give
// left 10, right 40, bottom 5, top 17.
Rect RectOf(const PdfQuad& q) {
  Rect r{q.points[0].x, q.points[0].x, q.points[0].y, q.points[0].y};
  for (const PdfQuadPoint& p : q.points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.bottom = std::min(r.bottom, p.y);
    r.top = std::max(r.top, p.y);
  }
  return r;
}

// The box of the first word of page `page` that reads `text`.
bool WordBox(const std::string& path, int page, const std::wstring& text, Rect* box) {
  // Widens each wchar_t to one code point, which is enough here because the words looked up
  // consist of ASCII letters.
  const std::u32string wanted(text.begin(), text.end());
  for (const ToolWord& w : textedit_test::ReadToolWords(path, page)) {
    if (w.text == wanted) {
      *box = Rect{w.box.left, w.box.right, w.box.bottom, w.box.top};
      return true;
    }
  }
  // The box is left untouched when no word matches, so callers assert on the return value before
  // reading it.
  return false;
}

// The quad covers the word's box: its left, right and top edges within 1
// point of it. Below the base line pdftotext takes the descriptor's descent
// (0.35 em when it gives none, as lo-report's fonts), where the run's cells
// reach the glyphs' descenders and the engine's descent: within 1.5 points.
void ExpectCovers(const PdfQuad& quad, const Rect& word, const std::string& what) {
  const Rect r = RectOf(quad);
  EXPECT_NEAR(r.left, word.left, 1.0) << what;
  EXPECT_NEAR(r.right, word.right, 1.0) << what;
  EXPECT_NEAR(r.top, word.top, 1.0) << what;
  EXPECT_NEAR(r.bottom, word.bottom, 1.5) << what;
}

// Grows the area by the slack on all four sides and compares upright bounds, edges included.
bool Inside(const PdfQuad& quad, const Rect& area, float slack) {
  const Rect r = RectOf(quad);
  return r.left >= area.left - slack && r.right <= area.right + slack && r.bottom >= area.bottom - slack &&
         r.top <= area.top + slack;
}

class EditedCopyCompare : public ::testing::TestWithParam<compare_test::CopySource> {
 protected:
  // Builds each copy on first request and shares it between the tests of the suite, so any of them
  // can run alone. Map elements do not move when others are added, so the returned reference stays
  // valid. A failed attempt is kept as well, which is why each test checks the failure text first.
  static const EditedCopy& Copy(const compare_test::CopySource& source) {
    static std::map<std::string, EditedCopy> made;
    auto it = made.find(source.file);
    if (it == made.end()) it = made.emplace(source.file, compare_test::MakeEditedCopy(source)).first;
    return it->second;
  }
};

TEST_P(EditedCopyCompare, PagesComeOutAsTwoModifiesAndADeleteWithTheWordAndTheNewLinesInside) {
  const EditedCopy& copy = Copy(GetParam());
  ASSERT_TRUE(copy.failure.empty()) << copy.failure;
  // Makes sure the edited file is well formed before comparing, so a badly saved copy fails here
  // and not as a puzzling difference further down.
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", copy.edited}).exitCode, 0);
  CompareRun run = CompareFiles(copy.original, copy.edited);
  ASSERT_TRUE(run.results) << std::hex << GetPdfLastError();
  const auto pages = Records(run.results.Get());
  ASSERT_EQ(pages.size(), 3u);
  // Read the three arrays by column: the third record is a delete of old page index 2, and -1
  // marks the side that has no page.
  const int32_t kinds[3] = {kPdfCompareModify, kPdfCompareModify, kPdfCompareDelete};
  const int32_t oldPages[3] = {0, 1, 2};
  const int32_t newPages[3] = {0, 1, -1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pages[i]->GetKind(), kinds[i]) << i;
    EXPECT_EQ(pages[i]->GetContentKind(), kPdfComparePage) << i;
    EXPECT_EQ(pages[i]->GetOldPageIndex(), oldPages[i]) << i;
    EXPECT_EQ(pages[i]->GetNewPageIndex(), newPages[i]) << i;
  }

  // Page 1: one modified line, and in it the changed word.
  const auto lines = Details(pages[0].Get());
  // The reversed word keeps its glyphs and width, so the rest of its line and the lines around it
  // stay equal and a single line record is left.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->GetKind(), kPdfCompareModify);
  EXPECT_EQ(lines[0]->GetContentKind(), kPdfCompareLine);
  const auto runs = Details(lines[0].Get());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]->GetKind(), kPdfCompareModify);
  EXPECT_EQ(runs[0]->GetContentKind(), kPdfCompareTextRun);
  Rect oldWord{};
  Rect newWord{};
  ASSERT_TRUE(WordBox(copy.original, 0, copy.oldWord, &oldWord));
  ASSERT_TRUE(WordBox(copy.edited, 0, copy.newWord, &newWord));
  ExpectCovers(runs[0]->GetOldQuad(), oldWord, "old word");
  ExpectCovers(runs[0]->GetNewQuad(), newWord, "new word");

  // Page 2: only the new lines, as inserts, where the paragraph went.
  const auto inserted = Details(pages[1].Get());
  // The number of lines the new paragraph is laid out in is left open; there only has to be at
  // least one.
  ASSERT_FALSE(inserted.empty());
  const compare_test::CopySource& source = GetParam();
  // The two corners may be given in any order, so the edges are sorted out here. For lo-report,
  // (72,95) and (400,65) become left 72, right 400, bottom 65, top 95.
  const Rect frame{std::min(source.a.x, source.b.x), std::max(source.a.x, source.b.x),
                   std::min(source.a.y, source.b.y), std::max(source.a.y, source.b.y)};
  for (const auto& record : inserted) {
    EXPECT_EQ(record->GetKind(), kPdfCompareInsert);
    EXPECT_EQ(record->GetContentKind(), kPdfCompareLine);
    // With 15 points of slack the lo-report lines may reach from 57 to 415 across and from 50 to
    // 110 upwards. An insert is checked on its new side alone.
    EXPECT_TRUE(Inside(record->GetNewQuad(), frame, 15)) << RectOf(record->GetNewQuad()).top;
  }
}

// The host prints the same records: the pages, then with --details the
// line and its run on page 1 and only inserted lines on page 2.
TEST_P(EditedCopyCompare, HostPrintsTheRecordsAndUnfoldsThem) {
  const EditedCopy& copy = Copy(GetParam());
  ASSERT_TRUE(copy.failure.empty()) << copy.failure;
  const auto plain = vantrel::testing::RunProgram({vantrel::testing::HostTool(), "compare", copy.original, copy.edited});
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  // Each side is printed as four "x,y" pairs, one per quad corner. Printed page numbers start at
  // 1, while the record indexes start at 0.
  const std::regex page1("modify page old p1" + std::string("( -?[0-9.]+,-?[0-9.]+){4}") + " new p1( -?[0-9.]+,-?[0-9.]+){4}");
  std::vector<std::string> lines;
  std::istringstream in(plain.standardOutput);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << plain.standardOutput;
  EXPECT_TRUE(std::regex_match(lines[0], page1)) << lines[0];
  // Calling rfind with position 0 matches at the start only, so a result of 0 means "begins with".
  // The space after p2 keeps a number such as p20 from matching.
  EXPECT_EQ(lines[1].rfind("modify page old p2 ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" new p2 "), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("delete page old p3 ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[2].find(" new "), std::string::npos) << lines[2];

  const auto details = vantrel::testing::RunProgram(
      {vantrel::testing::HostTool(), "compare", copy.original, copy.edited, "--details"});
  ASSERT_EQ(details.exitCode, 0) << details.output;
  std::vector<std::string> all;
  std::istringstream unfolded(details.standardOutput);
  for (std::string line; std::getline(unfolded, line);) all.push_back(line);
  // Six is the least possible: three page lines, the changed line and its run on page 1, and one
  // inserted line on page 2.
  ASSERT_GE(all.size(), 6u) << details.standardOutput;
  // Unfolding must not alter the page lines themselves. Details follow their parent, indented by
  // two more spaces per level.
  EXPECT_EQ(all[0], lines[0]);
  EXPECT_EQ(all[1].rfind("  modify line old p1 ", 0), 0u) << all[1];
  EXPECT_EQ(all[2].rfind("    modify run old p1 ", 0), 0u) << all[2];
  EXPECT_EQ(all[3], lines[1]);
  size_t i = 4;
  // Entries 0 to 3 are page 1, its line, its run and page 2, so the inserts start at 4. The loop
  // ends at the first line without indentation.
  for (; i < all.size() && all[i].rfind("  ", 0) == 0; ++i) EXPECT_EQ(all[i].rfind("  insert line new p2 ", 0), 0u) << all[i];
  EXPECT_GT(i, 4u);
  // Exactly one line may remain, the deleted page. This has to be an assertion that stops the
  // test, since the next check reads that element.
  ASSERT_EQ(i + 1, all.size()) << details.standardOutput;
  EXPECT_EQ(all[i], lines[2]);
}

TEST_P(EditedCopyCompare, CharacterLevelReportsOnlyTheChangedCharacters) {
  const EditedCopy& copy = Copy(GetParam());
  ASSERT_TRUE(copy.failure.empty()) << copy.failure;
  CompareRun run = CompareFiles(copy.original, copy.edited, kPdfCompareCharacters);
  // A failed run gives no records either, so the size check below catches it too.
  const auto pages = Records(run.results.Get());
  ASSERT_EQ(pages.size(), 3u);
  Rect oldWord{};
  Rect newWord{};
  ASSERT_TRUE(WordBox(copy.original, 0, copy.oldWord, &oldWord));
  ASSERT_TRUE(WordBox(copy.edited, 0, copy.newWord, &newWord));
  const auto changed = Details(pages[0].Get());
  ASSERT_FALSE(changed.empty());
  for (const auto& record : changed) {
    // Changed characters are grouped line by line; every group lies inside
    // the word and covers less than all of it where letters kept places.
    if (record->GetOldPageIndex() >= 0) {
      // A group may exist on one side only; the index test keeps the quad of an absent side from
      // being measured.
      EXPECT_TRUE(Inside(record->GetOldQuad(), oldWord, 1.0f));
    }
    if (record->GetNewPageIndex() >= 0) {
      EXPECT_TRUE(Inside(record->GetNewQuad(), newWord, 1.0f));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, EditedCopyCompare, ::testing::ValuesIn(compare_test::kCopySources),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // lo-report.pdf becomes lo_report.
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

class SameContentCompare : public ::testing::TestWithParam<const char*> {};

TEST_P(SameContentCompare, FileAgainstItselfAndItsQpdfRewriteGivesNoDifference) {
  const std::string path = textedit_test::CorpusPath(GetParam());
  CompareRun same = CompareFiles(path, path);
  // A null result list could also come from a file that did not load; a comparer being present
  // rules that out.
  ASSERT_TRUE(same.compare);
  EXPECT_FALSE(same.results);
  const std::string rewrite = vantrel::testing::ScratchDir() + "/qpdf-" + GetParam();
  // Packing objects into object streams changes the file's bytes and structure but not what its
  // pages show, so a comparison by content must still find nothing.
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--object-streams=generate", path, rewrite}).exitCode, 0);
  CompareRun rewritten = CompareFiles(path, rewrite);
  ASSERT_TRUE(rewritten.compare);
  EXPECT_FALSE(rewritten.results) << Records(rewritten.results.Get()).size();
}

INSTANTIATE_TEST_SUITE_P(Corpus, SameContentCompare,
                         ::testing::Values("lo-report.pdf", "rl-text-lists.pdf", "rl-graphics.pdf", "lo-cjk.pdf",
                                           "rl-rotation.pdf", "tex-article.pdf", "rl-images.pdf"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

TEST(DocumentCompare, PageListNamingAMissingPageIsRefused) {
  PdfRef<IPdfDocument> one = Load(textedit_test::CorpusPath("rl-graphics.pdf"));
  ASSERT_TRUE(one);
  PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
  ASSERT_TRUE(compare);
  // The first entry is valid, so the refusal has to come from checking the rest of the list as
  // well.
  const uint32_t list[2] = {0, 99};
  const uint32_t single[1] = {0};
  // Cleared first, so that the code read afterwards was set by this call. The null return alone
  // would not do, as equal pages give null too.
  SetPdfLastError(0);
  EXPECT_EQ(compare->Compare(one.Get(), list, 2, one.Get(), single, 1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A repeated index is two pages: the same page twice on both sides.
  const uint32_t twice[2] = {0, 0};
  EXPECT_EQ(compare->Compare(one.Get(), twice, 2, one.Get(), twice, 2, nullptr, nullptr, nullptr), nullptr);
}

TEST(DocumentCompare, SecondRunWithoutOptionsKeepsTheFirstRunsLevel) {
  // Binding the returned value to a const reference keeps it alive until the end of the test.
  const EditedCopy& copy = compare_test::MakeEditedCopy(compare_test::kCopySources[1]);
  ASSERT_TRUE(copy.failure.empty()) << copy.failure;
  PdfRef<IPdfDocument> before = Load(copy.original);
  PdfRef<IPdfDocument> after = Load(copy.edited);
  ASSERT_TRUE(before && after);
  PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
  const std::vector<uint32_t> first = AllPages(before.Get());
  const std::vector<uint32_t> second = AllPages(after.Get());
  PdfRef<TestOptions> characters(new TestOptions(kPdfCompareCharacters));
  // The lists name all pages, but a length of 1 passes only the first of each, so one page record
  // is expected per run.
  PdfRef<IPdfCompareResults> a(compare->Compare(before.Get(), first.data(), 1, after.Get(), second.data(), 1,
                                                nullptr, characters.Get(), nullptr));
  // Runs on the same comparer with null options. The level has to come from what that object kept,
  // which a newly created one could not supply.
  PdfRef<IPdfCompareResults> b(
      compare->Compare(before.Get(), first.data(), 1, after.Get(), second.data(), 1, nullptr, nullptr, nullptr));
  const auto pa = Records(a.Get());
  const auto pb = Records(b.Get());
  ASSERT_EQ(pa.size(), 1u);
  ASSERT_EQ(pb.size(), 1u);
  const auto da = Details(pa[0].Get());
  const auto db = Details(pb[0].Get());
  ASSERT_FALSE(db.empty());
  EXPECT_EQ(da.size(), db.size());
  // Equal counts could be chance; the absence of line records shows that the second run did not go
  // back to comparing by lines.
  for (const auto& record : db) EXPECT_NE(record->GetContentKind(), kPdfCompareLine);
}

}  // namespace

namespace {

// A one-page file with `mediaBox` and nothing drawn, its cross-reference
// table written by qpdf.
PdfRef<IPdfDocument> BlankPage(const std::string& name, const std::string& mediaBox) {
  // The text has no cross-reference table, so no byte offsets need computing here. The page has no
  // content stream, which leaves its size as the only thing that varies.
  const std::string raw = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                          "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                          "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [" +
                          mediaBox + "] >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  // Input and output need separate paths because qpdf reads one while writing the other.
  const std::string rawPath = vantrel::testing::ScratchDir() + "/" + name + "-raw.pdf";
  const std::string path = vantrel::testing::ScratchDir() + "/" + name + ".pdf";
  if (!vantrel::testing::WriteFileBytes(rawPath, reinterpret_cast<const uint8_t*>(raw.data()), raw.size()))
    return PdfRef<IPdfDocument>();
  // qpdf exits 3 when it had to rebuild the missing cross-reference table.
  const int status = vantrel::testing::RunToolUncached({"qpdf", rawPath, path}).exitCode;
  if (status != 0 && status != 3) return PdfRef<IPdfDocument>();
  return Load(path);
}

// Compares without options. A null list turns into an empty vector, which the test reads as no
// page differing.
std::vector<int32_t> PageKinds(IPdfDocument* a, IPdfDocument* b) {
  PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
  const std::vector<uint32_t> first = AllPages(a);
  const std::vector<uint32_t> second = AllPages(b);
  PdfRef<IPdfCompareResults> results(
      compare->Compare(a, first.data(), first.size(), b, second.data(), second.size(), nullptr, nullptr, nullptr));
  std::vector<int32_t> kinds;
  for (const auto& record : Records(results.Get())) kinds.push_back(record->GetKind());
  return kinds;
}

// Blank pages render to identical rows: the same when their sizes agree
// within 0.0005, otherwise similar (a modify); a page lower than 1 point
// has no signature and is neither, so it differs even from itself.
TEST(DocumentCompare, PageSizesAndSignaturesDecideSameAndSimilarPages) {
  PdfRef<IPdfDocument> letter = BlankPage("letter", "0 0 612 792");
  PdfRef<IPdfDocument> wider = BlankPage("wider", "0 0 612.001 792");
  PdfRef<IPdfDocument> flat = BlankPage("flat", "0 0 300 0.5");
  ASSERT_TRUE(letter && wider && flat);
  EXPECT_TRUE(PageKinds(letter.Get(), letter.Get()).empty());
  // The widths differ by 0.001, twice the tolerance, so the pages are no longer the same, yet
  // their equal rows still pair them.
  EXPECT_EQ(PageKinds(letter.Get(), wider.Get()), std::vector<int32_t>{kPdfCompareModify});
  // One unmatched page on each side is reported as a single modify, not as a delete plus an
  // insert.
  EXPECT_EQ(PageKinds(flat.Get(), flat.Get()), std::vector<int32_t>{kPdfCompareModify});
}

}  // namespace

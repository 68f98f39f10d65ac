// The side-by-side output of a comparison: pages paired as the records
// say (checked with pdftotext), Highlights with their kind's contents and
// colour over the differences (checked with qpdf --json and pdftotext
// -bbox), a clean qpdf --check, and the progress shares of the output.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "tests/hostapi/compare/edited_copies.h"
#include "tests/hostapi/compare/fake_items.h"
#include "tests/hostapi/compare/output_marks.h"
#include "hostapi/compare/compare_document_item.h"
#include "hostapi/compare/progress_range_adapter.h"

namespace {

using compare_test::Mark;
using compare_test::PageMarks;
using textedit::compare::testing::CScriptedProgress;

PdfRef<IPdfDocument> Load(const std::string& path) {
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(
      new pdf_api_test::SharedStorageStream(public_text::FileBytes(path)));
  const uint32_t loaded = document->Load(stream.Get(), "", kPdfLengthToNul);
  if (loaded != kPdfLoadSuccess && loaded != kPdfLoadDamaged) return PdfRef<IPdfDocument>();
  return document;
}

std::vector<uint32_t> AllPages(IPdfDocument* document) {
  PdfRef<IPdfPages> pages(document->GetPages());
  std::vector<uint32_t> list;
  for (int32_t i = 0; pages && i < pages->GetCount(); ++i) list.push_back(static_cast<uint32_t>(i));
  return list;
}

// Opens every modify record, level by level, as a host that looks at all
// details does.
void OpenAll(IPdfCompareResults* results) {
  if (!results) return;
  PdfRef<IPdfTextEnumerator> walk(results->GetForwardEnumerator());
  while (walk && walk->MoveNext()) {
    IPdfCompareResult* made = nullptr;
    if (!walk->GetCurrent(&made) || !made) continue;
    PdfRef<IPdfCompareResult> record(made);
    if (record->GetKind() != kPdfCompareModify) continue;
    PdfRef<IPdfCompareResults> inner(record->CompareDetails(nullptr));
    OpenAll(inner.Get());
  }
}

// Compares the listed pages with an output stream; the output is complete
// once the comparison and its records are released. Its path in the
// scratch folder, or empty when nothing was written.
std::string CompareInto(const std::string& name, IPdfDocument* before, const std::vector<uint32_t>& first,
                        IPdfDocument* after, const std::vector<uint32_t>& second, bool openDetails,
                        IPdfProgress* progress = nullptr) {
  PdfRef<pdf_api_test::SharedStorageStream> output(new pdf_api_test::SharedStorageStream(std::string()));
  {
    PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
    PdfRef<IPdfCompareResults> results(compare->Compare(before, first.data(), first.size(), after, second.data(),
                                                        second.size(), output.Get(), nullptr, progress));
    if (openDetails) OpenAll(results.Get());
  }
  if (output->Bytes().empty()) return {};
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  if (!vantrel::testing::WriteFileBytes(path, output->Bytes().data(), output->Bytes().size())) return {};
  return path;
}

std::string PageText(const std::string& path, int page) {
  const std::string number = std::to_string(page + 1);
  std::string text = vantrel::testing::RunToolUncached({"pdftotext", "-f", number, "-l", number, path, "-"}).output;
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\f' || c == '\n' || c == ' '; }),
             text.end());
  return text;
}

// The quad points of a mark as a box {left, right, bottom, top}.
CPdfiumRect QuadBox(const Mark& mark) {
  CPdfiumRect box = CPdfiumRect::FromLRBT(1e9f, -1e9f, 1e9f, -1e9f);
  for (size_t i = 0; i + 1 < mark.quads.size(); i += 2) {
    box.left = std::min(box.left, static_cast<float>(mark.quads[i]));
    box.right = std::max(box.right, static_cast<float>(mark.quads[i]));
    box.bottom = std::min(box.bottom, static_cast<float>(mark.quads[i + 1]));
    box.top = std::max(box.top, static_cast<float>(mark.quads[i + 1]));
  }
  return box;
}

const std::vector<double> kBlue = {0, 0, 1};
const std::vector<double> kRed = {1, 0, 0};
const std::vector<double> kGreen = {0, 1, 0};

TEST(CompareOutput, PagesArePairedAndWholePagesMarked) {
  const std::string report = textedit_test::CorpusPath("lo-report.pdf");
  PdfRef<IPdfDocument> document = Load(report);
  ASSERT_TRUE(document);
  std::vector<std::string> source;
  for (int i = 0; i < 3; ++i) source.push_back(PageText(report, i));
  ASSERT_NE(source[0], source[1]);
  struct Case {
    const char* name;
    std::vector<uint32_t> first;
    std::vector<uint32_t> second;
    std::vector<int> shown;  // the source page each output page shows, -1 a blank
    int marked;              // the output page with the one Highlight, -1 none
    std::string contents;
    std::vector<double> color;
  };
  const std::vector<Case> cases = {
      {"B deleted: A A' B blank C C'", {0, 1, 2}, {0, 2}, {0, 0, 1, -1, 2, 2}, 2, "u:delete", kRed},
      {"X inserted: A A' blank X B B'", {0, 1}, {0, 2, 1}, {0, 0, -1, 2, 1, 1}, 3, "u:insert", kBlue},
      {"B modified, details closed: no mark", {0, 1, 2}, {0, 0, 2}, {0, 0, 1, 0, 2, 2}, -1, "", {}},
  };
  for (const Case& c : cases) {
    const std::string path =
        CompareInto(std::string("side-") + std::to_string(&c - cases.data()) + ".pdf", document.Get(), c.first,
                    document.Get(), c.second, false);
    ASSERT_FALSE(path.empty()) << c.name;
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0) << c.name;
    const std::vector<std::vector<Mark>> marks = PageMarks(path);
    ASSERT_EQ(marks.size(), c.shown.size()) << c.name;
    for (size_t k = 0; k < c.shown.size(); ++k) {
      EXPECT_EQ(PageText(path, static_cast<int>(k)), c.shown[k] < 0 ? "" : source[static_cast<size_t>(c.shown[k])])
          << c.name << ", output page " << k + 1;
      if (static_cast<int>(k) != c.marked) {
        EXPECT_TRUE(marks[k].empty()) << c.name << ", output page " << k + 1;
        continue;
      }
      ASSERT_EQ(marks[k].size(), 1u) << c.name;
      const Mark& mark = marks[k][0];
      EXPECT_EQ(mark.subtype, "/Highlight") << c.name;
      EXPECT_EQ(mark.contents, c.contents) << c.name;
      EXPECT_EQ(mark.color, c.color) << c.name;
      // Upper left, upper right, lower left, lower right of the page.
      EXPECT_EQ(mark.quads, (std::vector<double>{0, 792, 612, 792, 0, 0, 612, 0})) << c.name;
      EXPECT_EQ(mark.rect, (std::vector<double>{0, 0, 612, 792})) << c.name;
    }
  }
}

TEST(CompareOutput, ARotatedPageIsMarkedInItsOwnUserSpace) {
  // rl-rotation's page 3 is an upright A4 page shown turned by 90 degrees:
  // its record lies in the shown (landscape) space, its mark must cover
  // the page's media box.
  PdfRef<IPdfDocument> document = Load(textedit_test::CorpusPath("rl-rotation.pdf"));
  ASSERT_TRUE(document);
  const std::string path = CompareInto("side-rotated.pdf", document.Get(), {0, 1, 2}, document.Get(), {0, 1}, false);
  ASSERT_FALSE(path.empty());
  const auto marks = PageMarks(path);
  ASSERT_EQ(marks.size(), 6u);
  ASSERT_EQ(marks[4].size(), 1u);
  const CPdfiumRect box = QuadBox(marks[4][0]);
  EXPECT_NEAR(box.left, 0, 0.01);
  EXPECT_NEAR(box.bottom, 0, 0.01);
  EXPECT_NEAR(box.right, 595.276, 0.01);
  EXPECT_NEAR(box.top, 841.89, 0.01);
}

class EditedCopyOutput : public ::testing::TestWithParam<compare_test::CopySource> {};

TEST_P(EditedCopyOutput, DifferencesAreHighlightedOverTheWords) {
  const compare_test::EditedCopy copy = compare_test::MakeEditedCopy(GetParam());
  ASSERT_TRUE(copy.failure.empty()) << copy.failure;
  PdfRef<IPdfDocument> before = Load(copy.original);
  PdfRef<IPdfDocument> after = Load(copy.edited);
  ASSERT_TRUE(before && after);
  const std::string path = CompareInto(std::string("side-") + GetParam().file, before.Get(), AllPages(before.Get()),
                                       after.Get(), AllPages(after.Get()), true);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  // Pairs: page 1, page 2, page 3 against a blank.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(PageText(path, 2 * k), PageText(copy.original, k)) << "output page " << 2 * k + 1;
    EXPECT_EQ(PageText(path, 2 * k + 1), k < 2 ? PageText(copy.edited, k) : "") << "output page " << 2 * k + 2;
  }
  const std::vector<std::vector<Mark>> marks = PageMarks(path);
  ASSERT_EQ(marks.size(), 6u);

  // The changed word: a green "modify" over its box on both sides.
  auto wordBox = [](const std::string& file, const std::wstring& word) {
    const std::u32string wanted(word.begin(), word.end());
    for (const textedit_test::ToolWord& w : textedit_test::ReadToolWords(file, 0))
      if (w.text == wanted) return w.box;
    return CPdfiumRect();
  };
  const CPdfiumRect words[2] = {wordBox(copy.original, copy.oldWord), wordBox(copy.edited, copy.newWord)};
  for (int side = 0; side < 2; ++side) {
    ASSERT_EQ(marks[static_cast<size_t>(side)].size(), 1u) << "output page " << side + 1;
    const Mark& mark = marks[static_cast<size_t>(side)][0];
    EXPECT_EQ(mark.subtype, "/Highlight");
    EXPECT_EQ(mark.contents, "u:modify");
    EXPECT_EQ(mark.color, kGreen);
    const CPdfiumRect box = QuadBox(mark);
    EXPECT_NEAR(box.left, words[side].left, 1.0) << side;
    EXPECT_NEAR(box.right, words[side].right, 1.0) << side;
    EXPECT_NEAR(box.top, words[side].top, 1.0) << side;
    // pdftotext takes the descent from the font descriptor; the runs reach
    // the glyphs' descenders.
    EXPECT_NEAR(box.bottom, words[side].bottom, 1.5) << side;
  }

  // Page 2: blue inserts on the new side only, over the new paragraph.
  EXPECT_TRUE(marks[2].empty());
  ASSERT_FALSE(marks[3].empty());
  const compare_test::CopySource& source = GetParam();
  for (const Mark& mark : marks[3]) {
    EXPECT_EQ(mark.contents, "u:insert");
    EXPECT_EQ(mark.color, kBlue);
    const CPdfiumRect box = QuadBox(mark);
    EXPECT_GE(box.left, std::min(source.a.x, source.b.x) - 15);
    EXPECT_LE(box.top, std::max(source.a.y, source.b.y) + 15);
    EXPECT_GE(box.bottom, std::min(source.a.y, source.b.y) - 15);
  }
  // Page 3 deleted: red over its whole page on the old side.
  ASSERT_EQ(marks[4].size(), 1u);
  EXPECT_EQ(marks[4][0].contents, "u:delete");
  EXPECT_EQ(marks[4][0].color, kRed);
  EXPECT_TRUE(marks[5].empty());
}

INSTANTIATE_TEST_SUITE_P(Corpus, EditedCopyOutput, ::testing::ValuesIn(compare_test::kCopySources),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

std::string Written(pdf_api_test::SharedStorageStream* stream, const std::string& name) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, stream->Bytes().data(), stream->Bytes().size()));
  return path;
}

int PageCount(const std::string& path) {
  const std::string info = vantrel::testing::RunToolUncached({"pdfinfo", path}).output;
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

TEST(CompareOutput, MarkupReachesTheStreamAtTheNextCompareAndAtRelease) {
  PdfRef<IPdfDocument> document = Load(textedit_test::CorpusPath("lo-report.pdf"));
  ASSERT_TRUE(document);
  PdfRef<pdf_api_test::SharedStorageStream> first(new pdf_api_test::SharedStorageStream(std::string()));
  PdfRef<pdf_api_test::SharedStorageStream> second(new pdf_api_test::SharedStorageStream(std::string()));
  PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
  const uint32_t three[] = {0, 1, 2};
  const uint32_t two[] = {0, 2};
  PdfRef<IPdfCompareResults> run1(compare->Compare(document.Get(), three, 3, document.Get(), two, 2, first.Get(),
                                                   nullptr, nullptr));
  ASSERT_TRUE(run1);
  // While the run lasts, the stream holds the combined pages only.
  std::string path = Written(first.Get(), "run1-during.pdf");
  EXPECT_EQ(PageCount(path), 5);
  EXPECT_TRUE(PageMarks(path)[2].empty());

  // The next comparison saves the first one's document, arranged and marked.
  const uint32_t one[] = {1};
  const uint32_t other[] = {0};
  PdfRef<IPdfCompareResults> run2(
      compare->Compare(document.Get(), one, 1, document.Get(), other, 1, second.Get(), nullptr, nullptr));
  ASSERT_TRUE(run2);
  path = Written(first.Get(), "run1-after.pdf");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  const auto marks = PageMarks(path);
  ASSERT_EQ(marks.size(), 6u);
  ASSERT_EQ(marks[2].size(), 1u);
  EXPECT_EQ(marks[2][0].contents, "u:delete");

  // A third run writes a smaller document into the first stream; releasing
  // everything leaves exactly that document there.
  PdfRef<IPdfCompareResults> run3(
      compare->Compare(document.Get(), one, 1, document.Get(), other, 1, first.Get(), nullptr, nullptr));
  ASSERT_TRUE(run3);
  run1.Reset();
  run2.Reset();
  run3.Reset();
  compare.Reset();
  path = Written(first.Get(), "run3-after.pdf");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  EXPECT_EQ(PageCount(path), 2);
  EXPECT_EQ(PageCount(Written(second.Get(), "run2-after.pdf")), 2);
}

TEST(CompareOutput, ComparisonProgressStaysBelowTheOutputShare) {
  const std::string report = textedit_test::CorpusPath("lo-report.pdf");
  PdfRef<IPdfDocument> document = Load(report);
  ASSERT_TRUE(document);
  CScriptedProgress progress;
  ASSERT_FALSE(CompareInto("side-progress.pdf", document.Get(), {0, 1, 2}, document.Get(), {0, 2}, false, &progress)
                   .empty());
  // The comparison's own reports stay at or below 0.6; the appends of the
  // old and the new pages fill 0.6 to 0.8 and 0.8 to 1.0, in one stretch.
  bool inOutput = false;
  bool afterOutput = false;
  bool oldShare = false;
  bool newShare = false;
  for (float position : progress.positions) {
    EXPECT_LE(position, 1.0f);
    if (position > 0.6f) {
      EXPECT_FALSE(afterOutput);
      inOutput = true;
      oldShare = oldShare || position <= 0.8f;
      newShare = newShare || position > 0.8f;
    } else if (inOutput) {
      afterOutput = true;
    }
  }
  EXPECT_TRUE(oldShare);
  EXPECT_TRUE(newShare);

  // The adapter of one append: 50 of 0 to 100 is 0.7 for the old pages,
  // 0.9 for the new ones; nothing at or below the range's start.
  CScriptedProgress host;
  textedit::compare::CProgressRangeAdapter oldPages(&host, true);
  textedit::compare::CProgressRangeAdapter newPages(&host, false);
  oldPages.SetRange(0, 100);
  newPages.SetRange(0, 100);
  oldPages.SetPosition(50);
  newPages.SetPosition(50);
  oldPages.SetPosition(0);
  newPages.SetRange(5, 5);
  newPages.SetPosition(50);
  ASSERT_EQ(host.positions.size(), 2u);
  EXPECT_FLOAT_EQ(host.positions[0], 0.7f);
  EXPECT_FLOAT_EQ(host.positions[1], 0.9f);
}

TEST(HostileCompareOutput, StopsAndDamagedFilesEndCleanly) {
  const std::string report = textedit_test::CorpusPath("lo-report.pdf");
  PdfRef<IPdfDocument> document = Load(report);
  ASSERT_TRUE(document);
  // A stop at every report: no records, so no output document.
  CScriptedProgress stopping;
  stopping.stopAfter = 0;
  EXPECT_TRUE(CompareInto("side-stopped.pdf", document.Get(), {0, 1, 2}, document.Get(), {0, 2}, false, &stopping)
                  .empty());
  // Damaged files that load, against another document with every detail
  // open: the output loads again and passes qpdf.
  PdfRef<IPdfDocument> lists = Load(textedit_test::CorpusPath("rl-text-lists.pdf"));
  ASSERT_TRUE(lists);
  int written = 0;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    PdfRef<IPdfDocument> damaged = Load(textedit_test::CorpusPath(name));
    if (!damaged) continue;
    const std::vector<uint32_t> pages = AllPages(damaged.Get());
    if (pages.empty()) continue;
    const std::string path = CompareInto("side-" + name, damaged.Get(), pages, lists.Get(), {0, 1, 2}, true);
    ASSERT_FALSE(path.empty()) << name;
    ++written;
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0) << name;
    EXPECT_TRUE(Load(path)) << name;
  }
  EXPECT_GT(written, 0);

  // An XFA form: the combiner keeps its AcroForm and drops the XFA, so the
  // records come back and the stream holds the whole marked-up document in
  // place of its old bytes.
  const std::string xfa =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [] /XFA [(x) 4 0 R] >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
      "4 0 obj << /Length 0 >> stream\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  const std::string xfaPath = vantrel::testing::ScratchDir() + "/xfa.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(xfaPath, xfa.data(), xfa.size()));
  PdfRef<IPdfDocument> form = Load(xfaPath);
  ASSERT_TRUE(form);
  PdfRef<pdf_api_test::SharedStorageStream> output(new pdf_api_test::SharedStorageStream(std::string("old bytes")));
  {
    PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
    const uint32_t first[] = {0};
    PdfRef<IPdfCompareResults> results(
        compare->Compare(document.Get(), first, 1, form.Get(), first, 1, output.Get(), nullptr, nullptr));
    EXPECT_TRUE(results);
  }
  const std::string bytes = output->Bytes();
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u) << bytes.substr(0, 20);
  EXPECT_EQ(bytes.find("old bytes"), std::string::npos);
  EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

}  // namespace

// The table-of-contents task on small built documents: which items become
// lines, the page numbers and links of a table that flows over several
// pages, a second run, the progress sink, and hostile outlines (a loop, a
// hundred thousand items, no outline) that must end with a clear result.

#include "hostapi/base/pdf_toc_task.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_destination.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_font.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_page_label.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;

// One outline item of a fixture: its title, its parent's index (-1 at the
// top) and its destination page from 1 (0: no destination).
struct Item {
  std::string title;
  int parent;
  int page;
};

// A document of `pages` pages of 300 x 400 points with the items as its
// outline. Objects: 1 catalog, 2 page tree, 3 outline root, pages from 10,
// items after the pages.
std::string OutlinedPdf(int pages, const std::vector<Item>& items) {
  std::ostringstream pdf;
  // Each object's offset, for the cross-reference table.
  std::vector<std::pair<int, size_t>> offsets;
  auto mark = [&](int number) { offsets.push_back({number, static_cast<size_t>(pdf.tellp())}); };
  pdf << "%PDF-1.7\n";
  mark(1);
  pdf << "1 0 obj << /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >> endobj\n";
  mark(2);
  pdf << "2 0 obj << /Type /Pages /Kids [";
  for (int i = 0; i < pages; ++i) pdf << (10 + i) << " 0 R ";
  pdf << "] /Count " << pages << " >> endobj\n";
  const int first = 10 + pages;
  auto obj = [&](int index) { return first + index; };
  // Children of each item (and of the root, key -1), in order.
  std::vector<std::vector<int>> children(items.size() + 1);
  // And each item's place among its siblings.
  std::vector<size_t> place(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    std::vector<int>& kids = children[static_cast<size_t>(items[i].parent + 1)];
    place[i] = kids.size();
    kids.push_back(static_cast<int>(i));
  }
  auto links = [&](int key) {
    std::ostringstream out;
    const std::vector<int>& kids = children[static_cast<size_t>(key + 1)];
    if (!kids.empty()) out << " /First " << obj(kids.front()) << " 0 R /Last " << obj(kids.back()) << " 0 R /Count " << kids.size();
    return out.str();
  };
  mark(3);
  pdf << "3 0 obj << /Type /Outlines" << links(-1) << " >> endobj\n";
  for (int i = 0; i < pages; ++i) {
    mark(10 + i);
    pdf << (10 + i) << " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >> endobj\n";
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    mark(obj(static_cast<int>(i)));
    const std::vector<int>& siblings = children[static_cast<size_t>(item.parent + 1)];
    pdf << obj(static_cast<int>(i)) << " 0 obj << /Title (" << item.title << ") /Parent "
        << (item.parent < 0 ? 3 : obj(item.parent)) << " 0 R";
    const size_t s = place[i];
    if (s > 0) pdf << " /Prev " << obj(siblings[s - 1]) << " 0 R";
    if (s + 1 < siblings.size()) pdf << " /Next " << obj(siblings[s + 1]) << " 0 R";
    pdf << links(static_cast<int>(i));
    if (item.page > 0) pdf << " /Dest [" << (10 + item.page - 1) << " 0 R /Fit]";
    pdf << " >> endobj\n";
  }
  const int size = obj(static_cast<int>(items.size()));
  std::vector<size_t> at(static_cast<size_t>(size), 0);
  for (const auto& [number, offset] : offsets) at[static_cast<size_t>(number)] = offset;
  const size_t xref = static_cast<size_t>(pdf.tellp());
  pdf << "xref\n0 " << size << "\n";
  char row[32];
  for (int n = 0; n < size; ++n) {
    const bool used = n > 0 && at[static_cast<size_t>(n)] > 0;
    std::snprintf(row, sizeof row, "%010zu %05d %c \n", used ? at[static_cast<size_t>(n)] : 0, used ? 0 : 65535,
                  used ? 'n' : 'f');
    pdf << row;
  }
  pdf << "trailer << /Root 1 0 R /Size " << size << " >>\nstartxref\n" << xref << "\n%%EOF\n";
  return pdf.str();
}

struct Fixture {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfFontObject> font;
  PdfRef<IPdfDocumentTask> task;

  explicit Fixture(const std::string& bytes) {
    WireLibrary();
    document = PdfRef<IPdfDocument>(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
    EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
    PdfRef<IPdfUnknown> made(factory ? factory->CreateFont() : nullptr);
    if (made) font = PdfRef<IPdfFontObject>(static_cast<IPdfFont*>(made.Get())->AddStandardFont(kPdfHelvetica, kPdfFontEncodingWinAnsi));
    EXPECT_TRUE(font);
    task = PdfRef<IPdfDocumentTask>(NewTocTask());
  }

  void Configure(int32_t level, int32_t at = 0, float height = 400) {
    PdfRef<IPdfWideString> heading(NewWideStringFromCString(L"Contents"));
    task->Configure(document.Get(), at, level, font.Get(), heading.Get(), height, 300, 30, 30, 12, 10);
  }

  int64_t PageCount() {
    PdfRef<IPdfPages> pages(document->GetPages());
    return pages->GetCount();
  }

  // The destination pages (from 1) of the Link annotations of page `index`.
  std::vector<int64_t> LinkPages(int64_t index) {
    std::vector<int64_t> found;
    PdfRef<IPdfPages> pages(document->GetPages());
    PdfRef<IPdfPage> page(pages->GetPage(index));
    PdfRef<IPdfPageAnnotations> list(page ? page->GetAnnotationList() : nullptr);
    PdfRef<IPdfAnnotationEntry> at(list ? list->GetHead() : nullptr);
    while (at && at->MoveNext()) {
      PdfRef<IPdfComment> comment(at->GetComment());
      PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
      if (!annotation || annotation->GetKind() != kPdfAnnotLink) continue;
      PdfRef<IPdfDestination> dest(static_cast<IPdfLinkAnnotation*>(annotation.Get())->GetDest());
      found.push_back(dest ? dest->GetPage() : -1);
    }
    return found;
  }

  // The saved document's text of pages first to last (from 1), by pdftotext.
  std::string Text(int first, int last) {
    PdfRef<pdf_api_test::SharedStorageStream> out(new pdf_api_test::SharedStorageStream(std::string()));
    EXPECT_TRUE(document->SaveWithWriter(out.Get(), nullptr, nullptr, nullptr));
    const std::string path = vantrel::testing::ScratchDir() + "/toc-task.pdf";
    vantrel::testing::WriteFileBytes(path, out->Bytes().data(), out->Bytes().size());
    return vantrel::testing::RunToolUncached(
               {"pdftotext", "-layout", "-f", std::to_string(first), "-l", std::to_string(last), path, "-"})
        .output;
  }
};

// The printed numbers of the table's lines, in order: the numbers that end
// a row of leaders.
std::vector<int> PrintedNumbers(const std::string& text) {
  std::vector<int> numbers;
  // Leader dots (U+00B7 in UTF-8), then the number at the end of the line.
  const std::regex line(".*\xC2\xB7\\s*(\\d+)\\s*$");
  std::istringstream in(text);
  std::string row;
  std::smatch match;
  while (std::getline(in, row))
    if (std::regex_match(row, match, line)) numbers.push_back(std::stoi(match[1]));
  return numbers;
}

std::vector<Item> FlatItems(int count, int pages) {
  std::vector<Item> items;
  for (int i = 0; i < count; ++i) items.push_back({"Item " + std::to_string(i + 1), -1, i % pages + 1});
  return items;
}

TEST(PdfTocTask, SkipsItemsTooDeepTooLongOrWithoutDestination) {
  std::vector<Item> items = {{"Alpha", -1, 2}, {"Deep", 0, 3}, {"Nowhere", -1, 0}, {std::string(501, 'x'), -1, 3},
                             {"Omega", -1, 3}};
  Fixture f(OutlinedPdf(3, items));
  f.Configure(1);
  ASSERT_TRUE(f.task->Run());
  ASSERT_EQ(f.PageCount(), 4);
  // Links go to the items' pages as they stand after the table page.
  EXPECT_EQ(f.LinkPages(0), (std::vector<int64_t>{3, 4}));
  const std::string text = f.Text(1, 1);
  EXPECT_NE(text.find("Alpha"), std::string::npos) << text;
  EXPECT_NE(text.find("Omega"), std::string::npos) << text;
  EXPECT_EQ(text.find("Deep"), std::string::npos) << text;
  EXPECT_EQ(text.find("Nowhere"), std::string::npos) << text;
  EXPECT_EQ(text.find("xxxxx"), std::string::npos) << text;
  EXPECT_EQ(PrintedNumbers(text), (std::vector<int>{2, 3}));
  // Level 2 lists the child too, indented.
  Fixture deeper(OutlinedPdf(3, items));
  deeper.Configure(2);
  ASSERT_TRUE(deeper.task->Run());
  EXPECT_EQ(deeper.LinkPages(0), (std::vector<int64_t>{3, 4, 4}));
}

// A title over several lines: its number ends the title's last line, and
// its link still goes to the item's page.
TEST(PdfTocTask, LongTitlePutsTheNumberOnTheNextLine) {
  std::string title;
  for (int i = 0; i < 12; ++i) title += "Chapter" + std::to_string(i) + " ";
  title += "End";
  Fixture f(OutlinedPdf(2, {{title, -1, 2}, {"Short", -1, 1}}));
  f.Configure(1);
  ASSERT_TRUE(f.task->Run());
  EXPECT_EQ(f.LinkPages(0), (std::vector<int64_t>{3, 2}));
  const std::string text = f.Text(1, 1);
  EXPECT_NE(text.find("Chapter0"), std::string::npos) << text;
  EXPECT_NE(text.find("End"), std::string::npos) << text;
  EXPECT_EQ(PrintedNumbers(text), (std::vector<int>{2, 1})) << text;
}

TEST(PdfTocTask, TableOverSeveralPagesKeepsNumbersLinksAndLabels) {
  Fixture f(OutlinedPdf(40, FlatItems(40, 40)));
  f.Configure(1);
  ASSERT_TRUE(f.task->Run());
  const int64_t tablePages = f.PageCount() - 40;
  ASSERT_GE(tablePages, 2);
  std::vector<int64_t> links;
  for (int64_t i = 0; i < tablePages; ++i)
    for (int64_t page : f.LinkPages(i)) links.push_back(page);
  ASSERT_EQ(links.size(), 40u);
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(links[static_cast<size_t>(i)], i + 1 + tablePages) << i;
    expected.push_back(i + 1);
  }
  EXPECT_EQ(PrintedNumbers(f.Text(1, static_cast<int>(tablePages))), expected);
  PdfRef<IPdfList> labels(f.document->GetPageLabels());
  ASSERT_TRUE(labels);
  ASSERT_EQ(labels->GetCount(), 2u);
  PdfRef<IPdfListIterator> at(labels->GetEnumerator());
  ASSERT_TRUE(at && at->MoveNext());
  auto* roman = PdfListObject<IPdfPageLabel>(at->GetCurrent());
  ASSERT_TRUE(at->MoveNext());
  auto* decimal = PdfListObject<IPdfPageLabel>(at->GetCurrent());
  EXPECT_EQ(roman->GetStartPage(), 0u);
  EXPECT_EQ(roman->GetStyle(), kPdfLabelUpperRoman);
  EXPECT_EQ(decimal->GetStartPage(), static_cast<uint32_t>(tablePages));
  EXPECT_EQ(decimal->GetStyle(), kPdfLabelDecimal);
  EXPECT_EQ(decimal->GetStartNumber(), 1u);
}

// The count of table pages starts again with each run: a second table,
// inserted after the first, prints the pages as they stood when it began.
TEST(PdfTocTask, SecondRunCountsItsOwnTablePages) {
  Fixture f(OutlinedPdf(60, FlatItems(60, 60)));
  f.Configure(1);
  ASSERT_TRUE(f.task->Run());
  const int64_t firstTable = f.PageCount() - 60;
  ASSERT_GE(firstTable, 2);
  ASSERT_TRUE(f.task->Run());
  const int64_t secondTable = f.PageCount() - 60 - firstTable;
  ASSERT_EQ(secondTable, firstTable);
  std::vector<int> expected;
  for (int i = 0; i < 60; ++i) expected.push_back(static_cast<int>(i + 1 + firstTable));
  EXPECT_EQ(PrintedNumbers(f.Text(static_cast<int>(firstTable) + 1, static_cast<int>(firstTable + secondTable))),
            expected);
  std::vector<int64_t> links;
  for (int64_t i = firstTable; i < firstTable + secondTable; ++i)
    for (int64_t page : f.LinkPages(i)) links.push_back(page);
  ASSERT_EQ(links.size(), 60u);
  EXPECT_EQ(links.front(), 1 + firstTable + secondTable);
  EXPECT_EQ(links.back(), 60 + firstTable + secondTable);
}

class RecordingProgress final : public CPdfRefCounted<IPdfProgress> {
 public:
  bool IsStopRequested() override { return ++asked > stopAfter; }
  void SetRange(float minimum, float maximum) override { ranges.push_back({minimum, maximum}); }
  void SetPosition(float position) override { positions.push_back(position); }
  int asked = 0;
  int stopAfter = 1 << 30;
  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
};

TEST(PdfTocTask, ProgressStaysInItsRangeAndCanStop) {
  // A thousand items, one of them with a destination: the run reports
  // about a hundred positions, all inside the range it opened.
  std::vector<Item> items = {{"Target", -1, 1}};
  for (int i = 0; i < 999; ++i) items.push_back({"N" + std::to_string(i), -1, 0});
  Fixture f(OutlinedPdf(1, items));
  f.Configure(1);
  PdfRef<RecordingProgress> progress(new RecordingProgress());
  ASSERT_TRUE(f.task->RunWithProgress(progress.Get()));
  ASSERT_EQ(progress->ranges.size(), 1u);
  EXPECT_EQ(progress->ranges[0], (std::pair<float, float>{0.0f, 100.0f}));
  EXPECT_GE(progress->positions.size(), 50u);
  EXPECT_LE(progress->positions.size(), 102u);
  for (float position : progress->positions) {
    EXPECT_GE(position, 0.0f);
    EXPECT_LE(position, 100.0f);
  }
  // A stop request ends the run with false; the table page stays.
  Fixture stopped(OutlinedPdf(1, items));
  stopped.Configure(1);
  PdfRef<RecordingProgress> stop(new RecordingProgress());
  stop->stopAfter = 10;
  SetPdfLastError(0x12345678u);
  EXPECT_FALSE(stopped.task->RunWithProgress(stop.Get()));
  EXPECT_EQ(GetPdfLastError(), 0x12345678u);
  EXPECT_EQ(stopped.PageCount(), 2);
}

TEST(PdfTocTaskHostile, NoOutlineOrNoItemsOrNoDocument) {
  const std::string bare =
      "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >> endobj\n"
      "trailer << /Root 1 0 R /Size 4 >>\n%%EOF\n";
  // Without /Outlines the document's outline object is an empty one: as
  // with an outline without items, true and nothing inserted.
  Fixture none(bare);
  none.Configure(3);
  EXPECT_TRUE(none.task->Run());
  EXPECT_EQ(none.PageCount(), 1);
  PdfRef<IPdfList> noLabels(none.document->GetPageLabels());
  EXPECT_FALSE(noLabels);
  // An outline without items: true, nothing inserted, no labels.
  Fixture empty(OutlinedPdf(2, {}));
  empty.Configure(3);
  EXPECT_TRUE(empty.task->Run());
  EXPECT_EQ(empty.PageCount(), 2);
  PdfRef<IPdfList> labels(empty.document->GetPageLabels());
  EXPECT_FALSE(labels);
  // Not configured: false.
  PdfRef<IPdfDocumentTask> idle(NewTocTask());
  EXPECT_FALSE(idle->Run());
  // An insertion index past the end: false, and no labels are set.
  Fixture past(OutlinedPdf(2, FlatItems(2, 2)));
  past.Configure(1, 99);
  EXPECT_FALSE(past.task->Run());
  PdfRef<IPdfList> pastLabels(past.document->GetPageLabels());
  EXPECT_FALSE(pastLabels);
}

// A's Next is B, B's Next is A again, and A's First is the outline root.
TEST(PdfTocTaskHostile, CyclicOutlineEnds) {
  const std::string pdf =
      "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >> endobj\n"
      "4 0 obj << /Type /Outlines /First 5 0 R /Last 6 0 R /Count 2 >> endobj\n"
      "5 0 obj << /Title (A) /Parent 4 0 R /Next 6 0 R /First 4 0 R /Dest [3 0 R /Fit] >> endobj\n"
      "6 0 obj << /Title (B) /Parent 4 0 R /Prev 5 0 R /Next 5 0 R /Dest [3 0 R /Fit] >> endobj\n"
      "trailer << /Root 1 0 R /Size 7 >>\n%%EOF\n";
  Fixture f(pdf);
  f.Configure(4);
  ASSERT_TRUE(f.task->Run());
  ASSERT_GE(f.PageCount(), 2);
  const std::vector<int64_t> links = f.LinkPages(0);
  EXPECT_GE(links.size(), 2u);
  for (int64_t page : links) EXPECT_EQ(page, f.PageCount());
}

// A hundred thousand items under one top item, listed to level 1: the walk
// goes through them all and writes the one line.
TEST(PdfTocTaskHostile, HundredThousandItems) {
  std::vector<Item> items = {{"Top", -1, 1}};
  for (int i = 0; i < 100000; ++i) items.push_back({"c", 0, 1});
  Fixture f(OutlinedPdf(1, items));
  f.Configure(1);
  ASSERT_TRUE(f.task->Run());
  EXPECT_EQ(f.PageCount(), 2);
  EXPECT_EQ(f.LinkPages(0), (std::vector<int64_t>{2}));
}

}  // namespace

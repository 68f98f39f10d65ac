// Sheet rows built ahead of their turn on another thread, from pages laid
// out by the built-in layout core: written in page order, alone or between
// pages written at their turn, they give the workbook of writing every page
// at its turn, part for part (cell style indexes and the style sheet
// included); fewer threads than kWholePagesAheadFromThreads or sheet mode 1
// prepare nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "convert/document_object_factory.h"
#include "convert/pdf_page_source.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/package_parts.h"
#include "tests/convert/test_objects.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "writers/xlsx/xlsx_sheet_rows_ahead.h"
#include "writers/xlsx/xlsx_writer.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestMemoryStream;
using vantrel::testing::TestStreamHolder;
using vantrel::testing::TestWideString;

using convert_test::ExpectSameParts;
using convert_test::PackageParts;
using convert_test::Parts;

enum class Prepared { kNone, kAll, kEveryOther };

class XlsxRowsAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_test::UseMakers(BuiltInDocumentObjectMakers());
    library_ = driver_test::LibraryFactory();
  }
  void SetThreads(const char* count) { threads_.Set(count); }

  // The file's first 40 pages laid out for a workbook in `mode` and written
  // by a new writer, those `which` picks prepared first on a thread of their
  // own; the parts of the saved package. `prepared` counts the pages that
  // got rows built ahead, `taken` those the writer took.
  Parts Write(const std::string& file, uint32_t mode, Prepared which, size_t* prepared, size_t* taken) {
    *prepared = 0;
    *taken = 0;
    PdfRef<IPdfDocument> document(library_->CreateDocument());
    PdfRef<model_test::MemoryHostStream> input(
        new model_test::MemoryHostStream(vantrel::testing::ReadFileBytes(CorpusPath(file))));
    if (!document || document->Load(input.Get(), "", 0) != kPdfLoadSuccess) return {};
    PdfRef<CPdfPageSource> source(new CPdfPageSource());
    if (!source->SetDocument(document.Get()) || !source->SetOutputType(2)) return {};
    PdfRef<CXlsxWriter> writer(static_cast<CXlsxWriter*>(NewXlsxWriter()));
    TestWideString folder = vantrel::testing::WidePath(ScratchDir());
    TestMemoryStream stream;
    TestStreamHolder holder(&stream);
    if (!writer->Open(&folder) || !writer->SetOutputStream(&holder) || !writer->SetSheetMode(mode)) return {};
    for (int32_t index = 0; index < 40; ++index) {
      ILayoutPageObject* page = source->GetPage(index, nullptr);
      if (!page) break;
      CLayoutPage* layout = GetLayoutPage(page);
      const bool picked = which == Prepared::kAll || (which == Prepared::kEveryOther && index % 2 == 1);
      if (layout && picked) std::thread([&] { writer->PreparePage(*layout); }).join();
      auto* rows = layout ? dynamic_cast<CXlsxSheetRowsAhead*>(layout->writerAhead.get()) : nullptr;
      if (rows) ++*prepared;
      EXPECT_TRUE(writer->WritePage(page, nullptr)) << file << " page " << index;
      // A record the writer took cannot be taken again.
      if (rows && !rows->Take()) ++*taken;
      page->Release();
    }
    EXPECT_TRUE(writer->Save(nullptr)) << file;
    const std::string out = ScratchDir() + "/rows.xlsx";
    vantrel::testing::WriteFileBytes(out, stream.bytes.data(), stream.bytes.size());
    return PackageParts(out);
  }

  PdfRef<IPdfFactory> library_;
  // Rows are built ahead from kWholePagesAheadFromThreads threads on.
  convert_test::ScopedThreadCount threads_{std::to_string(kWholePagesAheadFromThreads).c_str()};
};

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST_F(XlsxRowsAheadTest, RowsPreparedAheadGiveTheSheetsWrittenAtTheirTurn) {
  bool sawNumberFormat = false;
  bool sawManyStyles = false;
  // Manual pages with pictures and shapes; tables with borders, fills and
  // number cells; a report with numbers in its text.
  for (const char* file : {"real/luatex.pdf", "rl-tables.pdf", "lo-report.pdf", "gs-manpage.pdf"}) {
    size_t prepared = 0;
    size_t taken = 0;
    const Parts expected = Write(file, 0, Prepared::kNone, &prepared, &taken);
    EXPECT_EQ(prepared, 0u) << file;
    if (auto styles = expected.find("xl/styles.xml"); styles != expected.end()) {
      if (styles->second.find("<numFmt ") != std::string::npos) sawNumberFormat = true;
      if (Count(styles->second, "<xf ") > 4) sawManyStyles = true;
    }
    for (Prepared which : {Prepared::kAll, Prepared::kEveryOther}) {
      const std::string what = std::string(file) + (which == Prepared::kAll ? ", all" : ", every other");
      const Parts written = Write(file, 0, which, &prepared, &taken);
      EXPECT_GT(prepared, 0u) << what;
      EXPECT_EQ(taken, prepared) << what;
      ExpectSameParts(expected, written, what);
    }
  }
  EXPECT_TRUE(sawNumberFormat) << "no number cell with a format of its own";
  EXPECT_TRUE(sawManyStyles) << "too few cell styles to tell an order";
}

TEST_F(XlsxRowsAheadTest, FewThreadsOrOneSheetPrepareNothing) {
  size_t prepared = 0;
  size_t taken = 0;
  const Parts oneSheet = Write("rl-tables.pdf", 1, Prepared::kNone, &prepared, &taken);
  ExpectSameParts(oneSheet, Write("rl-tables.pdf", 1, Prepared::kAll, &prepared, &taken), "one sheet");
  EXPECT_EQ(prepared, 0u);
  SetThreads(std::to_string(kWholePagesAheadFromThreads - 1).c_str());
  Write("rl-tables.pdf", 0, Prepared::kAll, &prepared, &taken);
  EXPECT_EQ(prepared, 0u);
}

}  // namespace

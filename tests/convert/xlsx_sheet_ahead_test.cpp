// Sheets built ahead of their turn on another thread, from pages laid out
// by the built-in layout core, the pages then letting go of their layout:
// written in page order, alone or between pages written at their turn,
// they give the workbook of writing every page at its turn, part for part
// (cell style indexes, the style sheet, drawings and their pictures
// included); fewer threads than kWholePagesAheadFromThreads or sheet mode 1
// prepare nothing.

#include <gtest/gtest.h>

#include <string>

#include "tests/convert/ahead_pages_fixture.h"
#include "writers/xlsx/xlsx_sheet_ahead.h"
#include "writers/xlsx/xlsx_writer.h"

namespace {

using convert_test::ExpectSameParts;
using convert_test::Parts;
using convert_test::Prepared;

class XlsxSheetAheadTest : public convert_test::AheadPagesTest {
 protected:
  // The file's first 40 pages laid out for a workbook in `mode` and written
  // by a new writer, those `which` picks prepared first on a thread of their
  // own; the parts of the saved package. `prepared` counts the pages that
  // got rows built ahead, `taken` those the writer took.
  Parts Write(const std::string& file, uint32_t mode, Prepared which, size_t* prepared, size_t* taken) {
    *prepared = 0;
    *taken = 0;
    PdfRef<CXlsxWriter> writer(static_cast<CXlsxWriter*>(NewXlsxWriter()));
    Run run(file, 2, "sheets.xlsx", which);
    run.setUp = [&] { return writer->SetSheetMode(mode); };
    run.beforeWrite = [&](int32_t, bool, CPageWriterAhead* made) {
      if (dynamic_cast<CXlsxSheetAhead*>(made)) ++*prepared;
    };
    // A record the writer took cannot be taken again.
    run.afterWrite = [&](CPageWriterAhead* made) {
      auto* rows = dynamic_cast<CXlsxSheetAhead*>(made);
      if (rows && !rows->Take()) ++*taken;
    };
    return WritePages(*writer.Get(), *writer.Get(), run);
  }
};

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST_F(XlsxSheetAheadTest, SheetsPreparedAheadGiveTheSheetsWrittenAtTheirTurn) {
  bool sawNumberFormat = false;
  bool sawManyStyles = false;
  bool sawPicture = false;
  bool sawShape = false;
  bool sawTextBox = false;
  // Manual pages with pictures and shapes; tables with borders, fills and
  // number cells; a report with numbers in its text; a form with text
  // boxes.
  for (const char* file : {"real/luatex.pdf", "rl-tables.pdf", "lo-report.pdf", "gs-manpage.pdf", "rl-form.pdf"}) {
    size_t prepared = 0;
    size_t taken = 0;
    const Parts expected = Write(file, 0, Prepared::kNone, &prepared, &taken);
    EXPECT_EQ(prepared, 0u) << file;
    if (auto styles = expected.find("xl/styles.xml"); styles != expected.end()) {
      if (styles->second.find("<numFmt ") != std::string::npos) sawNumberFormat = true;
      if (Count(styles->second, "<xf ") > 4) sawManyStyles = true;
    }
    for (const auto& [name, text] : expected) {
      if (name.starts_with("xl/media/")) sawPicture = true;
      if (!name.starts_with("xl/drawings/drawing")) continue;
      if (text.find("<a:custGeom>") != std::string::npos) sawShape = true;
      if (text.find("TextBox ") != std::string::npos) sawTextBox = true;
    }
    for (Prepared which : {Prepared::kAll, Prepared::kEveryOther}) {
      const std::string what = std::string(file) + (which == Prepared::kAll ? ", all" : ", every other");
      const Parts written = Write(file, 0, which, &prepared, &taken);
      // A one-page file has no second page to prepare.
      if (which == Prepared::kAll) {
        EXPECT_GT(prepared, 0u) << what;
      }
      EXPECT_EQ(taken, prepared) << what;
      ExpectSameParts(expected, written, what);
    }
  }
  EXPECT_TRUE(sawNumberFormat) << "no number cell with a format of its own";
  EXPECT_TRUE(sawManyStyles) << "too few cell styles to tell an order";
  EXPECT_TRUE(sawPicture) << "no picture";
  EXPECT_TRUE(sawShape) << "no shape";
  EXPECT_TRUE(sawTextBox) << "no text box";
}

TEST_F(XlsxSheetAheadTest, FewThreadsOrOneSheetPrepareNothing) {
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

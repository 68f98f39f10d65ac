// Corpus files converted to workbooks as a user converts them: through the
// example host (and, for one sheet for all pages, the library's Excel
// converter), each workbook checked with unzip, xmllint, openpyxl (cells,
// merges, pictures decoded by Pillow) and LibreOffice (the PDF it makes
// carries the source's words, pictures and shapes). Damaged files give a
// clear error or a workbook of the pages that load.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "tests/support/host_corpus_conversion.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/xlsx/xlsx_test_support.h"

extern "C" IPdfFactory* CreateFactory();

namespace {

using namespace vantrel::testing;
using xlsx_test::ReadWithOpenpyxl;
using xlsx_test::WorkbookView;

std::string OutputFor(const std::string& file, const std::string& suffix = "") {
  std::string base = file.substr(file.rfind('/') + 1);
  return ScratchDir() + "/" + base.substr(0, base.size() - 4) + suffix + ".xlsx";
}

// What every converted workbook must pass: the zip, every part, no stream
// file left, and openpyxl reads it.
void CheckPackage(const std::string& xlsx) {
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", xlsx}).exitCode, 0);
  std::string folder = pptx_test::Unpack(xlsx);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(pptx_test::LintFolder(folder), "");
  for (const std::string& entry : xlsx_test::SortedEntries(xlsx)) EXPECT_EQ(entry.find("_temp"), std::string::npos);
  EXPECT_EQ(ReadWithOpenpyxl(xlsx).error, "");
}

// The share of non-white pixels of page 1 of a PDF at 36 dpi.
double InkShare(const std::string& pdf) {
  std::string prefix = ScratchDir() + "/ink";
  RunToolUncached({"pdftoppm", "-r", "36", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, prefix});
  ToolResult share = RunDebianPython(
      "import sys\nfrom PIL import Image\nimage = Image.open(sys.argv[1]).convert('L')\n"
      "pixels = list(image.getdata())\nprint(sum(1 for p in pixels if p < 230) / len(pixels))\n",
      {prefix + ".png"});
  return share.exitCode == 0 ? std::atof(share.output.c_str()) : -1.0;
}

struct CorpusCase {
  const char* file;
  bool merges;
  bool pictures;
  bool graphics;
};

const CorpusCase kCases[] = {
    {"lo-sheet.pdf", true, false, false},    {"rl-tables.pdf", true, false, false},
    {"lo-report.pdf", false, false, false},  {"lo-landscape.pdf", false, false, false},
    {"rl-images.pdf", false, true, true},    {"rl-graphics.pdf", false, false, true},
};

class XlsxCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(XlsxCorpus, ConvertedWorkbooksPassTheChecksAndShowThePages) {
  const CorpusCase& c = GetParam();
  std::string source = CorpusPath(c.file);
  std::string output = OutputFor(c.file);
  ToolResult converted = ConvertThroughHost(source, output);
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  CheckPackage(output);
  WorkbookView view = ReadWithOpenpyxl(output);
  EXPECT_EQ(static_cast<int>(view.sheets.size()), PdfPageCount(source));
  if (c.merges) {
    EXPECT_FALSE(view.merges.empty());
  }
  if (c.pictures) {
    ASSERT_FALSE(view.images.empty());
    for (const std::string& image : view.images) EXPECT_EQ(image.find(" 0 0"), std::string::npos) << image;
  }
  std::string pdf = ConvertWithLibreOffice(output);
  ASSERT_FALSE(pdf.empty());
  EXPECT_GE(TokenRecall(PdfText(source), PdfText(pdf)), 0.95);
  if (c.graphics) {
    EXPECT_GE(InkShare(pdf), 0.5 * InkShare(source));
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, XlsxCorpus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Converts lo-sheet.pdf through the host and runs `script`, a Python
// program printing every difference, on the spreadsheet the PDF was
// printed from and the workbook: it must print nothing.
void ExpectLoSheetMatches(const char* script, const std::string& suffix) {
  std::string output = OutputFor("lo-sheet.pdf", suffix);
  ToolResult converted = ConvertThroughHost(CorpusPath("lo-sheet.pdf"), output);
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  ToolResult compared = RunDebianPython(script, {CorpusPath("sources/lo-sheet.xlsx"), output});
  EXPECT_EQ(compared.exitCode, 0) << compared.output;
  EXPECT_EQ(compared.output, "") << compared.output;
}

// The sales sheet against the spreadsheet the PDF was printed from, in
// what the layout recognises today: every row in order, the dates (printed
// as "###"), regions and notes as texts, units, prices and revenues
// (Units x Price at the two decimals the PDF shows) and shares (at the
// one decimal of a percent the PDF shows) as number cells with their own
// number formats on prices, revenues and shares, and the second sheet's
// ten rows. Every difference is printed.
TEST(XlsxCorpusSheet, LoSheetNumbersAndTextsTheLayoutRecognises) {
  static const char kCompare[] = R"(
import datetime, re, sys, openpyxl
source = openpyxl.load_workbook(sys.argv[1])
ours = openpyxl.load_workbook(sys.argv[2])
problems = []

def rows(sheet):
    return [[c for c in row if c.value is not None] for row in sheet.iter_rows()
            if any(c.value is not None for c in row)]

if len(ours.worksheets) != 2:
    problems.append("sheets: %d" % len(ours.worksheets))
else:
    mine, theirs = ours.worksheets[0], source.worksheets[0]
    got, wanted = rows(mine), rows(theirs)
    if len(got) != len(wanted):
        problems.append("sales: %d rows, source %d" % (len(got), len(wanted)))
    for index, (g, w) in enumerate(zip(got[:-1], wanted[:-1])):
        texts = [c.value.strip() for c in g if c.data_type == "s" and not c.value.strip().endswith("%")]
        wanted_texts = ["###" if isinstance(c.value, datetime.datetime) else c.value for c in w
                        if isinstance(c.value, (str, datetime.datetime)) and not str(c.value).startswith("=")]
        numbers = [(c.value, c.number_format != "General") for c in g if c.data_type == "n"]
        wanted_numbers = []
        for c in w:
            if isinstance(c.value, str) and c.value.startswith("="):
                a, b = re.match(r"=([A-Z]+\d+)\*([A-Z]+\d+)$", c.value).groups()
                wanted_numbers.append((round(theirs[a].value * theirs[b].value, 2), True))
            elif isinstance(c.value, (int, float)) and c.number_format.endswith("%"):
                wanted_numbers.append((round(c.value, 3), True))
            elif isinstance(c.value, (int, float)):
                wanted_numbers.append((c.value, c.number_format != "General"))
        if texts != wanted_texts:
            problems.append("sales row %d texts: %r, source %r" % (index + 1, texts, wanted_texts))
        if len(numbers) != len(wanted_numbers) or any(
                abs(n - v) > 1e-9 * max(1, abs(v)) or (f and not nf) for (n, nf), (v, f) in zip(numbers, wanted_numbers)):
            problems.append("sales row %d numbers: %r, source %r" % (index + 1, numbers, wanted_numbers))
    if len(rows(ours.worksheets[1])) != len(rows(source.worksheets[1])):
        problems.append("fractions: %d rows, source %d" % (len(rows(ours.worksheets[1])), len(rows(source.worksheets[1]))))
if problems:
    print("\n".join(problems))
)";
  ExpectLoSheetMatches(kCompare, "-recognised");
}

// The converted sheets against the spreadsheet the PDF was printed from,
// row by row: texts equal, numbers as number cells at the precision the
// PDF shows them, the dates (printed as "###") as that text, the total row
// merged over four columns, and custom number formats on the currency,
// percent, fraction and scientific cells. Every difference is printed.
TEST(XlsxCorpusSheet, LoSheetMatchesItsSourceRowByRow) {
  static const char kCompare[] = R"(
import datetime, re, sys, openpyxl
source = openpyxl.load_workbook(sys.argv[1])
ours = openpyxl.load_workbook(sys.argv[2])
problems = []

def shown(sheet, cell):
    value, form = cell.value, cell.number_format
    if isinstance(value, datetime.datetime):
        return ("s", "###", False)
    if isinstance(value, str) and value.startswith("="):
        a, b = re.match(r"=([A-Z]+\d+)\*([A-Z]+\d+)$", value).groups()
        return ("n", round(sheet[a].value * sheet[b].value, 2), True)
    if isinstance(value, str):
        return ("s", value, False)
    if form == "General":
        return ("n", value, False)
    if form.endswith("%"):
        return ("n", round(value * 100, 1) / 100, True)
    if "E+" in form:
        return ("n", float("%.2e" % value), True)
    if "?" in form:
        return ("n", round(value * 4) / 4, True)
    head = form.split(";")[0]
    decimals = head.split(".")[1].count("0") if "." in head else 0
    return ("n", round(value, decimals), True)

def rows(sheet, values):
    result = []
    for row in sheet.iter_rows():
        cells = [c for c in row if c.value is not None]
        if cells:
            result.append([values(c) for c in cells])
    return result

if len(ours.worksheets) != len(source.worksheets):
    problems.append("sheets: %d, source %d" % (len(ours.worksheets), len(source.worksheets)))
for mine, theirs in zip(ours.worksheets, source.worksheets):
    wanted = rows(theirs, lambda c: shown(theirs, c))
    got = rows(mine, lambda c: (c.data_type, c.value, c.number_format != "General"))
    if len(got) != len(wanted):
        problems.append("%s: %d rows, source %d" % (mine.title, len(got), len(wanted)))
    for index, (g, w) in enumerate(zip(got, wanted)):
        if len(g) != len(w):
            problems.append("%s row %d: %r, source %r" % (mine.title, index + 1, g, w))
            continue
        for (gt, gv, gf), (wt, wv, wf) in zip(g, w):
            same = gt == wt and (gv == wv if wt == "s" else isinstance(gv, (int, float)) and abs(gv - wv) <= 1e-9 * max(1, abs(wv)))
            if not same or (wf and not gf):
                problems.append("%s row %d: %r, source %r" % (mine.title, index + 1, (gt, gv, gf), (wt, wv, wf)))
first = ours.worksheets[0]
total = [c for row in first.iter_rows() for c in row if c.value == "Merged total row"]
if not total or not any(r.min_col == total[0].column and r.max_col - r.min_col == 3 and r.min_row == total[0].row
                        for r in first.merged_cells.ranges):
    problems.append("the total row is not one range over four columns")
if problems:
    print("\n".join(problems))
)";
  ExpectLoSheetMatches(kCompare, "-rows");
}

// Tables without rulings and the text around ruled tables, cell by cell:
// rl-tables' table with horizontal rules only and its table without rules
// hold one value per cell (numbers typed, the shares as percentages), and
// no text cell starts with its indentation; its merges are the source's
// two spans, the summary cell and the 2 x 2 cell; lo-sheet's ruled table has no
// merge but the total row's one over four columns, lo-cjk's none and
// lo-report's only its cell spanning two columns in one row.
TEST(XlsxCorpusSheet, TablesWithoutRulingsAreCellsAndMergesFollowTheSource) {
  static const char kCheck[] = R"(
import sys, openpyxl
problems = []
tables = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[c for c in row if c.value is not None] for row in tables.iter_rows()]
def row_of(first):
    for r in rows:
        if r and r[0].value == first:
            return r
    return None
attachment = row_of("Attachment")
if not attachment or [c.value for c in attachment] != ["Attachment", 40, 243.86, 0.042]:
    problems.append("horizontal rules only: %r" % ([c.value for c in attachment] if attachment else None))
elif attachment[3].number_format != "0.0%":
    problems.append("share format %r" % attachment[3].number_format)
numbers = row_of(8704)
if not numbers or [c.value for c in numbers] != [8704, 4834, 5688, 6127, 3958] or any(c.data_type != "n" for c in numbers):
    problems.append("no rules: %r" % ([c.value for c in numbers] if numbers else None))
# Merge top-left cell -> the rows it covers.
spans = {(m.min_row, m.min_col): m.max_row - m.min_row + 1 for m in tables.merged_cells.ranges}
want = {}
for first, height in (("Summary", 1), ("span 2x2", 2)):
    found = row_of(first)
    if found:
        want[(found[0].row, found[0].column)] = height
if len(want) != 2 or spans != want:
    problems.append("rl-tables merges %r" % [str(m) for m in tables.merged_cells.ranges])
for r in rows:
    for c in r:
        if c.data_type == "s" and c.value != c.value.lstrip():
            problems.append("indented text %r at %s" % (c.value, c.coordinate))
sheet = openpyxl.load_workbook(sys.argv[2]).worksheets[0]
merges = [str(m) for m in sheet.merged_cells.ranges]
total = [c for row in sheet.iter_rows() for c in row if c.value == "Merged total row"]
if not total or merges != ["A%d:D%d" % (total[0].row, total[0].row)]:
    problems.append("lo-sheet merges %r" % merges)
cjk = openpyxl.load_workbook(sys.argv[3]).worksheets[0]
if cjk.merged_cells.ranges:
    problems.append("lo-cjk merges %r" % [str(m) for m in cjk.merged_cells.ranges])
report = openpyxl.load_workbook(sys.argv[4]).worksheets[0]
quality = [c for row in report.iter_rows() for c in row if isinstance(c.value, str) and c.value.startswith("Quality")]
merged = [(m.min_row, m.min_col, m.max_row, m.max_col) for m in report.merged_cells.ranges]
if not quality or merged != [(quality[0].row, quality[0].column, quality[0].row, quality[0].column + 1)]:
    problems.append("lo-report merges %r" % [str(m) for m in report.merged_cells.ranges])
if problems:
    print("\n".join(problems))
)";
  std::vector<std::string> outputs;
  for (const char* file : {"rl-tables.pdf", "lo-sheet.pdf", "lo-cjk.pdf", "lo-report.pdf"}) {
    outputs.push_back(OutputFor(file, "-cells"));
    ToolResult converted = ConvertThroughHost(CorpusPath(file), outputs.back());
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
  }
  ToolResult checked = RunDebianPython(kCheck, outputs);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  EXPECT_EQ(checked.output, "") << checked.output;
}

// The article's table set between rules only stands beside the running
// text of the other column, with more running text below it: each of its
// columns is a cell of its own, while the lines of running text beside it
// stay whole, one cell each.
TEST(XlsxCorpusSheet, TheArticlesRulesOnlyTableIsCellsAndItsProseLinesStayWhole) {
  static const char kCheck[] = R"(
import sys, openpyxl
problems = []
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[c.value for c in row if c.value is not None] for row in sheet.iter_rows()]
for head, cells in (("Method", ["Method", "Precision", "Recall"]), ("Baseline", ["Baseline", 0.81, 0.77]),
                    ("Ours", ["Ours", 0.94, 0.92])):
    row = [r for r in rows if head in r]
    if len(row) != 1 or row[0][row[0].index(head):] != cells:
        problems.append("table row %r" % row)
texts = [v for r in rows for v in r if isinstance(v, str)]
for line in ("We describe how characters become words, lines and",
             "paragraphs, and how ruled and unruled tables are"):
    if not any(v.split() == line.split() for v in texts):
        problems.append("prose line %r not one cell" % line)
if problems:
    print("\n".join(problems))
)";
  const std::string output = OutputFor("tex-article.pdf", "-table");
  ToolResult converted = ConvertThroughHost(CorpusPath("tex-article.pdf"), output);
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  ToolResult checked = RunDebianPython(kCheck, {output});
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  EXPECT_EQ(checked.output, "") << checked.output;
}

// One sheet for all pages through the library's Excel converter: its rows
// are the rows of the sheets a sheet per page gives, in page order.
TEST(XlsxCorpusSheet, OneSheetForAllPagesHoldsEveryPagesRowsInOrder) {
  PdfRef<IPdfFactory> library(CreateFactory());
  PdfRef<IDocumentObjectFactory> objects(library->CreateDocumentObjectFactory());
  PdfRef<IConverterFactory> converters(objects->CreateConverterFactory(kConverterEngineDefault));
  ASSERT_TRUE(converters);
  std::vector<std::string> outputs;
  for (int32_t option : {2, 1}) {
    PdfRef<IExcelConverter> converter(converters->CreateXlsxConverter());
    ASSERT_TRUE(converter);
    TestWideString path(Wide(CorpusPath("lo-sheet.pdf"))), password(L"");
    ASSERT_EQ(converter->Open(&path, &password), 1u);
    ASSERT_TRUE(converter->SetSingleTable(option));
    outputs.push_back(OutputFor("lo-sheet.pdf", "-option" + std::to_string(option)));
    TestWideString output(Wide(outputs.back()));
    ASSERT_TRUE(converter->Convert(&output, nullptr));
    CheckPackage(outputs.back());
  }
  WorkbookView perPage = ReadWithOpenpyxl(outputs[0]);
  WorkbookView one = ReadWithOpenpyxl(outputs[1]);
  ASSERT_EQ(one.sheets.size(), 1u);
  ASSERT_EQ(perPage.sheets.size(), 2u);
  auto rowsOf = [](const std::string& sheet) { return std::stoi(sheet.substr(sheet.rfind(' ') + 1)); };
  EXPECT_EQ(rowsOf(one.sheets[0]), rowsOf(perPage.sheets[0]) + rowsOf(perPage.sheets[1]));
  // The texts in page order: the second page's first text follows the
  // first page's last.
  std::vector<std::string> perPageTexts, oneTexts;
  for (const auto& cell : perPage.cells) {
    if (cell.type == "s") perPageTexts.push_back(cell.value);
  }
  for (const auto& cell : one.cells) {
    if (cell.type == "s") oneTexts.push_back(cell.value);
  }
  EXPECT_EQ(oneTexts, perPageTexts);
}

// Damaged files: a clear error from the host, or a workbook that passes
// the checks; never a crash.
TEST(XlsxCorpusSheet, HostileDamagedFilesGiveAnErrorOrAWorkbook) {
  for (const std::string& name : CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    std::string output = OutputFor(name);
    ToolResult converted = ConvertThroughHost(CorpusPath(name), output);
    ASSERT_GE(converted.exitCode, 0);
    ASSERT_LT(converted.exitCode, 128) << "killed: " << converted.output;
    if (converted.exitCode == 0) {
      CheckPackage(output);
    } else {
      EXPECT_NE(converted.output.find("vantrel: "), std::string::npos) << converted.output;
    }
  }
}

}  // namespace

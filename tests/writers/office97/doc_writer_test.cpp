// The Word 97 writer object through its slots, as the conversion driver
// calls it, and corpus files converted to .doc by the example host
// (`vantrel convert`) and read back by olefile, antiword and LibreOffice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "api/public/document_writer.h"
#include "tests/support/host_corpus_conversion.h"
#include "tests/support/office_tools.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc_writer.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace {

using namespace vantrel::testing;

// A host stream in memory that takes at most `limit` bytes in all.
class HostStream final : public IPdfStream {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs; }
  int64_t Release() override { return --refs; }
  bool IsReadable() override { return true; }
  bool IsWritable() override { return true; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes.size()); }
  bool SetSize(int64_t size) override {
    bytes.resize(static_cast<size_t>(size));
    return true;
  }
  uint64_t Read(void*, uint64_t) override { return 0; }
  int64_t Seek(int64_t offset, int32_t origin) override {
    pos = origin == 0 ? offset : origin == 1 ? pos + offset : GetSize() + offset;
    return pos;
  }
  int64_t GetPosition() override { return pos; }
  uint64_t Write(const void* buffer, uint64_t count) override {
    const uint64_t n = std::min<uint64_t>(count, limit);
    limit -= n;
    if (pos + static_cast<int64_t>(n) > GetSize()) bytes.resize(static_cast<size_t>(pos + static_cast<int64_t>(n)));
    if (n) std::memcpy(bytes.data() + pos, buffer, n);
    pos += static_cast<int64_t>(n);
    return n;
  }
  std::vector<uint8_t> bytes;
  int64_t pos = 0;
  int64_t refs = 1;
  uint64_t limit = UINT64_MAX;
};

struct WriterRef {
  IDocumentObject* object = office97::NewDocWriter();
  ~WriterRef() {
    if (object) object->Release();
  }
  office97::CDocWriter& operator*() { return *static_cast<office97::CDocWriter*>(object); }
};

TEST(DocWriter, SavesTheBlankDocumentIntoTheHostStreamFromItsStart) {
  WriterRef writer;
  ASSERT_NE(writer.object, nullptr);
  EXPECT_EQ((*writer).GetType(), 11u);
  void* out = nullptr;
  EXPECT_FALSE((*writer).QueryInterface(PdfInterfaceId{}, &out));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE((*writer).Save(nullptr));  // no stream yet
  EXPECT_FALSE((*writer).SetOutputStream(nullptr));
  HostStream stream;
  stream.bytes.assign(100000, 0xEE);  // whatever the host held before
  TestStreamHolder holder(&stream);
  ASSERT_TRUE((*writer).Open(nullptr));
  ASSERT_TRUE((*writer).SetOutputStream(&holder));
  EXPECT_FALSE((*writer).WritePage(nullptr, nullptr));
  ASSERT_TRUE((*writer).Save(nullptr));
  ASSERT_GE(stream.bytes.size(), 8u);
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  EXPECT_EQ(std::memcmp(stream.bytes.data(), signature, 8), 0);
  EXPECT_EQ(stream.refs, 1);  // the writer released the stream
  EXPECT_FALSE((*writer).Save(nullptr));
}

TEST(HostileDocWriter, ShortHostWritesMakeSaveFail) {
  for (uint64_t limit : {0ull, 100ull, 1500ull}) {
    WriterRef writer;
    HostStream stream;
    stream.limit = limit;
    TestStreamHolder holder(&stream);
    ASSERT_TRUE((*writer).Open(nullptr));
    ASSERT_TRUE((*writer).SetOutputStream(&holder));
    EXPECT_FALSE((*writer).Save(nullptr)) << limit;
  }
}

using Converted = HostConversion;

Converted Convert(const std::string& name, const std::vector<std::string>& extra = {}) {
  return ConvertCorpusFile(name, ".doc", extra);
}

int SourcePages(const std::string& name, bool password) {
  std::vector<std::string> argv = {"pdfinfo"};
  if (password) argv.insert(argv.end(), {"-upw", "user"});
  argv.push_back(CorpusPath(name));
  const std::string info = RunTool(argv).output;
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string SourceText(const std::string& name, bool password) {
  std::vector<std::string> argv = {"pdftotext"};
  if (password) argv.insert(argv.end(), {"-upw", "user"});
  argv.insert(argv.end(), {CorpusPath(name), "-"});
  return RunTool(argv).output;
}

struct CorpusCase {
  const char* name;
  // LibreOffice prints the source's page count.
  bool samePages;
  // All of the text is main text, which catdoc reads (it reads no text
  // boxes, where stand-alone lines go).
  bool mainTextOnly;
  // Recall counted in characters (CJK text).
  bool characters;
};

class DocCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(DocCorpus, ConvertsToADocumentTheReferenceToolsRead) {
  const std::string name = GetParam().name;
  const bool password = name.rfind("enc-", 0) == 0;
  Converted converted = Convert(name, password ? std::vector<std::string>{"--password", "user"}
                                               : std::vector<std::string>{});
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  EXPECT_TRUE(converted.tempLeftEmpty);
  const ToolResult check = RunDebianPython(
      "import runpy, sys\nscript = sys.argv[1]\nsys.argv = [script] + sys.argv[2:]\n"
      "runpy.run_path(script, run_name='__main__')\n",
      {SourcePath("tests/support/office97_check.py"), "story", converted.path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  // The header's byte count (cbMac) ends where the WordDocument stream does.
  const ToolResult cbMac = RunDebianPython(
      "import sys, struct, olefile\n"
      "d = olefile.OleFileIO(sys.argv[1]).openstream('WordDocument').read()\n"
      "print(struct.unpack_from('<I', d, 64)[0] - len(d))\n",
      {converted.path});
  EXPECT_EQ(cbMac.output, "0\n") << name;
  const std::string source = SourceText(name, password);
  // catdoc separates table cells by tabs (antiword draws them in columns
  // that cut words).
  if (GetParam().mainTextOnly) {
    const ToolResult catdoc = RunToolUncached({"catdoc", "-d", "utf-8", converted.path});
    EXPECT_GE(TokenRecall(source, catdoc.output), 0.9) << name;
  }
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  if (GetParam().samePages) {
    EXPECT_EQ(PdfPageCount(pdf), SourcePages(name, password)) << name;
  }
  EXPECT_GE(TokenRecall(source, PdfText(pdf), GetParam().characters), 0.95) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, DocCorpus,
                         ::testing::Values(CorpusCase{"rl-images.pdf", true, true, false},
                                           CorpusCase{"rl-truetype.pdf", true, true, false},
                                           CorpusCase{"rl-links-outline.pdf", true, true, false},
                                           CorpusCase{"lo-sheet.pdf", true, true, false},
                                           CorpusCase{"lo-landscape.pdf", true, true, false},
                                           CorpusCase{"rl-cjk.pdf", true, false, true},
                                           CorpusCase{"enc-aes-128.pdf", true, true, false}),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string name = info.param.name;
                           std::string n = name.substr(0, name.size() - 4);
                           for (char& c : n) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

// Each page's displayed size (rotation applied) in points, as pdfinfo
// reports it.
std::vector<std::pair<double, double>> DisplayedSizes(const std::string& pdf, bool password, int first = 1,
                                                      int last = 100000) {
  std::vector<std::string> argv = {"pdfinfo", "-f", std::to_string(first), "-l", std::to_string(last)};
  if (password) argv.insert(argv.end(), {"-upw", "user"});
  argv.push_back(pdf);
  std::istringstream lines(RunToolUncached(argv).output);
  std::vector<std::pair<double, double>> sizes;
  std::string line;
  double width = 0, height = 0;
  while (std::getline(lines, line)) {
    int number = 0;
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &width, &height) == 3) continue;
    int rotation = 0;
    if (std::sscanf(line.c_str(), "Page %d rot: %d", &number, &rotation) == 2) {
      sizes.emplace_back(width, height);
      if (rotation % 180 != 0) std::swap(sizes.back().first, sizes.back().second);
    }
  }
  return sizes;
}

// LibreOffice prints the document with the source's pages: as many, each
// of the source page's size to a point. Text-heavy pages fill their page
// to the bottom margin, so any line, spacer or section paragraph printed
// taller than the source's moves the page's end onto a page of its own.
// A case with a page range converts only those pages of its file.
struct DocPagesCase {
  const char* name;
  int first = 0;
  int last = 0;
};

class DocPages : public ::testing::TestWithParam<DocPagesCase> {};

TEST_P(DocPages, LibreOfficePrintsTheSourcesPages) {
  const DocPagesCase& param = GetParam();
  const std::string name = param.name;
  const bool password = name.rfind("enc-", 0) == 0;
  std::vector<std::string> extra;
  if (password) extra.insert(extra.end(), {"--password", "user"});
  if (param.first > 0)
    extra.insert(extra.end(), {"--pages", std::to_string(param.first) + "-" + std::to_string(param.last)});
  Converted converted = Convert(name, extra);
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const auto source = param.first > 0 ? DisplayedSizes(CorpusPath(name), password, param.first, param.last)
                                      : DisplayedSizes(CorpusPath(name), password);
  const auto printed = DisplayedSizes(pdf, false);
  ASSERT_FALSE(source.empty());
  ASSERT_EQ(printed.size(), source.size()) << name;
  for (size_t page = 0; page < source.size(); ++page) {
    EXPECT_NEAR(printed[page].first, source[page].first, 1.0) << name << " page " << page + 1;
    EXPECT_NEAR(printed[page].second, source[page].second, 1.0) << name << " page " << page + 1;
  }
}

// Two-column article with a table and a footnote; a man page with full
// pages; tables with spacers between them and at the end of a section; a
// report with header, footer and a table; a PDF/A file; rotated and
// landscape pages; slides; a word-processor page with formulas; full
// justified pages whose lines end in hyphens that split a word; a command
// table with one row a word longer than the others; justified paragraphs
// whose lines hold TeX logos, their letters kerned closer than the font.
INSTANTIATE_TEST_SUITE_P(Files, DocPages,
                         ::testing::Values(DocPagesCase{"tex-article.pdf"}, DocPagesCase{"gs-manpage.pdf"},
                                           DocPagesCase{"rl-tables.pdf"}, DocPagesCase{"lo-report.pdf"},
                                           DocPagesCase{"gs-pdfa2.pdf"}, DocPagesCase{"rl-two-columns.pdf"},
                                           DocPagesCase{"rl-rotation.pdf"}, DocPagesCase{"real/tug2003-slides.pdf"},
                                           DocPagesCase{"real/test-word-latinmodern_math.pdf"},
                                           DocPagesCase{"real/luatex.pdf", 23, 24},
                                           DocPagesCase{"real/luatex.pdf", 18, 18},
                                           DocPagesCase{"real/luatex.pdf", 28, 28},
                                           DocPagesCase{"real/luatex.pdf", 39, 39},
                                           DocPagesCase{"real/luatex.pdf", 101, 120}),
                         [](const ::testing::TestParamInfo<DocPagesCase>& info) {
                           std::string n = info.param.name;
                           n = n.substr(0, n.size() - 4);
                           if (info.param.first > 0)
                             n += "_" + std::to_string(info.param.first) + "_" + std::to_string(info.param.last);
                           for (char& c : n) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

// The vector shapes of a page (rules, curves, filled polygons and circles)
// come back when LibreOffice prints the document: its page image matches
// the source's, and its dark ink (the rules and outlines) is kept.
TEST(DocShapes, LibreOfficePrintsTheShapesOfThePage) {
  Converted converted = Convert("rl-graphics.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const RgbImage ours = PdftoppmPage(pdf, 1, 30);
  const RgbImage source = PdftoppmPage(CorpusPath("rl-graphics.pdf"), 1, 30);
  ASSERT_GT(ours.width, 0);
  const Comparison comparison = CompareImages(ours, source);
  EXPECT_GE(comparison.withinShare, 0.97) << comparison.meanDifference;
  EXPECT_GE(CheckInk(ours, source, kInkGreyBelow, 2).keptShare, 0.9);
}

// The most separate dark runs on one pixel row of a band of a page image.
int MostDarkRunsOnARow(const RgbImage& image, int top, int bottom, int left, int right) {
  int most = 0;
  for (int y = top; y < bottom && y < image.height; ++y) {
    int runs = 0;
    bool before = false;
    for (int x = left; x < right && x < image.width; ++x) {
      const uint8_t* pixel = image.rgb.data() + 3 * (static_cast<size_t>(y) * image.width + x);
      const bool dark = (pixel[0] + pixel[1] + pixel[2]) / 3 < kInkGreyBelow;
      if (dark && !before) ++runs;
      before = dark;
    }
    most = std::max(most, runs);
  }
  return most;
}

// rl-graphics' dashed rectangle prints dashed: along its top edge (page
// 1 at 100 dpi, points 300 to 500 across and about 42 down) LibreOffice's
// print shows separate dashes as the source does, not one solid line.
TEST(DocShapes, DashedOutlinesPrintAsDashes) {
  Converted converted = Convert("rl-graphics.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const RgbImage source = PdftoppmPage(CorpusPath("rl-graphics.pdf"), 1, 100);
  const RgbImage ours = PdftoppmPage(pdf, 1, 100);
  const int sourceDashes = MostDarkRunsOnARow(source, 45, 70, 430, 680);
  ASSERT_GE(sourceDashes, 10);
  EXPECT_GE(MostDarkRunsOnARow(ours, 45, 70, 430, 680), sourceDashes / 2);
}

// rl-rotation's words at 45 and 180 degrees, which Word 97 text cannot
// turn, still come back in LibreOffice's print (horizontally, each on one
// line), beside the quarter turns.
TEST(DocText, WordsAtAnAngleComeBackInThePrint) {
  Converted converted = Convert("rl-rotation.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  for (const char* words : {"angle 45", "angle 180", "angle 90", "angle 270"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
  }
}

// A character of a page as mutool's structured text gives it: its
// baseline (the y of its origin, growing downwards) and its text.
struct PrintedChar {
  double baseline = 0;
  std::string text;
};

std::vector<PrintedChar> PageChars(const std::string& pdf, int page) {
  std::vector<PrintedChar> chars;
  for (const StextChar& c : MutoolPageChars(pdf, page)) chars.push_back({c.y, c.text});
  return chars;
}

// How far `shifted` stands above the baseline of the `anchor` it follows
// at its first such place on the page (spaces skipped), in points
// (negative when lowered); NaN without one.
double RaiseAfter(const std::vector<PrintedChar>& chars, const std::string& anchor, const std::string& shifted) {
  std::string text;
  std::vector<size_t> at;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].text == " " || chars[i].text.empty()) continue;
    text += chars[i].text;
    at.resize(text.size(), i);
  }
  const size_t found = text.find(anchor + shifted);
  if (found == std::string::npos) return std::nan("");
  return chars[at[found + anchor.size() - 1]].baseline - chars[at[found + anchor.size()]].baseline;
}

// Raised and lowered text prints off its line as in the source, its
// baseline within a point of the source's: tex-article's footnote mark
// after "paragraphs" and the lowered E of the TeX logo in luatex's
// copyright line. On the line they would stand less than half a point
// off it.
TEST(DocText, RaisedAndLoweredRunsPrintAtTheSourcesHeight) {
  struct ShiftCase {
    const char* name;
    std::vector<std::string> extra;
    int page;
    const char* anchor;
    const char* shifted;
  } cases[] = {{"tex-article.pdf", {}, 1, "paragraphs", "1"},
               {"real/luatex.pdf", {"--pages", "3"}, 3, "copyright:LuaT", "E"}};
  for (const ShiftCase& c : cases) {
    Converted converted = Convert(c.name, c.extra);
    ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
    const std::string pdf = ConvertWithLibreOffice(converted.path);
    ASSERT_FALSE(pdf.empty());
    const double source = RaiseAfter(PageChars(CorpusPath(c.name), c.page), c.anchor, c.shifted);
    const double printed = RaiseAfter(PageChars(pdf, c.extra.empty() ? c.page : 1), c.anchor, c.shifted);
    ASSERT_FALSE(std::isnan(source)) << c.name;
    ASSERT_GT(std::fabs(source), 2.0) << c.name;
    ASSERT_FALSE(std::isnan(printed)) << c.name;
    EXPECT_NEAR(printed, source, 1.0) << c.name;
  }
}

// The baseline of the first character of the first place on the page
// where `text` stands (spaces skipped); NaN without one.
double BaselineOf(const std::vector<PrintedChar>& chars, const std::string& text) {
  std::string joined;
  std::vector<size_t> at;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].text == " " || chars[i].text.empty()) continue;
    joined += chars[i].text;
    at.resize(joined.size(), i);
  }
  const size_t found = joined.find(text);
  return found == std::string::npos ? std::nan("") : chars[at[found]].baseline;
}

// rl-tables' 2x2 cell stays one cell when LibreOffice reads the document:
// it spans two rows (and two columns), its text in it whole.
TEST(DocTables, AMergedBlockOfCellsStaysOneCell) {
  Converted converted = Convert("rl-tables.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string dir = ScratchDir();
  const ToolResult odt = RunToolUncached(
      {"sh", "-c",
       "cd \"$1\" && soffice -env:UserInstallation=file://\"$1\"/profile --headless "
       "--convert-to odt --outdir \"$1\" \"$2\" >/dev/null 2>&1 && unzip -p \"$1\"/rl-tables.odt content.xml",
       "sh", dir, converted.path});
  ASSERT_EQ(odt.exitCode, 0) << odt.output;
  const size_t text = odt.output.find("2x2");
  ASSERT_NE(text, std::string::npos);
  const size_t cell = odt.output.rfind("<table:table-cell ", text);
  ASSERT_NE(cell, std::string::npos);
  const std::string opening = odt.output.substr(cell, odt.output.find('>', cell) - cell);
  EXPECT_NE(opening.find("table:number-rows-spanned=\"2\""), std::string::npos) << opening;
  EXPECT_NE(opening.find("table:number-columns-spanned=\"2\""), std::string::npos) << opening;
}

// lo-report's table of six rows, each row's cell line taller than the
// row, prints on the source's rows: each row's text (the header's "Units",
// then each row's revenue) stands off the source's baseline within a
// point of the offset of the text above the table (the page's own), and
// no row more than half a point taller or shorter than the source's, so
// that the rows do not drift down the page.
TEST(DocTables, RowsPrintAtTheSourcesHeights) {
  Converted converted = Convert("lo-report.pdf", {"--pages", "1"});
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const auto source = PageChars(CorpusPath("lo-report.pdf"), 1);
  const auto printed = PageChars(pdf, 1);
  const double page = BaselineOf(printed, "serviceteamteam.") - BaselineOf(source, "serviceteamteam.");
  ASSERT_FALSE(std::isnan(page));
  double before = std::nan("");
  for (const char* text : {"Units", "23,461.94", "8,604.42", "4,660.87", "13,287.64", "55,729.89"}) {
    const double offset = BaselineOf(printed, text) - BaselineOf(source, text);
    ASSERT_FALSE(std::isnan(offset)) << text;
    EXPECT_NEAR(offset, page, 1.0) << text;
    if (!std::isnan(before)) {
      EXPECT_NEAR(offset, before, 0.5) << text;
    }
    before = offset;
  }
}

// rl-tables' four tables, each a few points below its heading, print
// where the source has them against the heading above: the first row's
// text (spaces skipped) stands off the source as far as the heading does,
// within a point (the page's own offset is the heading's). What follows
// a table does not move down by the paragraph that closes it: every
// table stands off the source within a point of the first one.
TEST(DocTables, TablesPrintAtTheirPlaceBelowTheTextAbove) {
  Converted converted = Convert("rl-tables.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const auto source = PageChars(CorpusPath("rl-tables.pdf"), 1);
  const auto printed = PageChars(pdf, 1);
  const std::pair<const char*, const char*> pairs[] = {{"Quarterlyfigures", "Region1"},
                                                       {"Horizontalrulesonly", "Unitprice"},
                                                       {"Norules", "8704"},
                                                       {"Rowandcolumnspans", "span2x2"}};
  double first = std::nan("");
  for (const auto& [above, table] : pairs) {
    const double aboveOff = BaselineOf(printed, above) - BaselineOf(source, above);
    const double tableOff = BaselineOf(printed, table) - BaselineOf(source, table);
    ASSERT_FALSE(std::isnan(aboveOff)) << above;
    ASSERT_FALSE(std::isnan(tableOff)) << table;
    EXPECT_NEAR(tableOff, aboveOff, 1.0) << above << " / " << table;
    if (std::isnan(first)) first = tableOff;
    EXPECT_NEAR(tableOff, first, 1.0) << table;
  }
}

// Text in cells under a drawn top border prints on the source's
// baselines, within half a point: rl-tables' ruled tables (half-point
// rules, and the spanned table's one-point rules) and lo-sheet's grid of
// three-quarter-point rules. Set as if the border took no room, the text
// prints up to 0.7 points low.
TEST(DocTables, CellTextUnderATopBorderPrintsOnTheSourcesBaselines) {
  struct CellCase {
    const char* name;
    std::vector<const char*> texts;
  } cases[] = {{"rl-tables.pdf", {"Region1", "$276,886.00", "Summary", "Attachment", "span2x2", "B"}},
               {"lo-sheet.pdf", {"Date", "Revenue", "10,394.40", "14,012.31", "62.3%"}}};
  for (const CellCase& c : cases) {
    Converted converted = Convert(c.name, {"--pages", "1"});
    ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
    const std::string pdf = ConvertWithLibreOffice(converted.path);
    ASSERT_FALSE(pdf.empty());
    const auto source = PageChars(CorpusPath(c.name), 1);
    const auto printed = PageChars(pdf, 1);
    for (const char* text : c.texts) {
      const double want = BaselineOf(source, text);
      const double got = BaselineOf(printed, text);
      ASSERT_FALSE(std::isnan(want)) << c.name << " " << text;
      ASSERT_FALSE(std::isnan(got)) << c.name << " " << text;
      EXPECT_NEAR(got, want, 0.5) << c.name << " " << text;
    }
  }
}

// The pixels of a page image in a colour (each channel within 3).
std::vector<bool> PixelsOfColour(const RgbImage& image, const uint8_t (&colour)[3]) {
  std::vector<bool> marked(static_cast<size_t>(image.width) * image.height, false);
  for (size_t i = 0; i < marked.size(); ++i) {
    const uint8_t* pixel = image.rgb.data() + 3 * i;
    marked[i] = std::abs(pixel[0] - colour[0]) <= 3 && std::abs(pixel[1] - colour[1]) <= 3 &&
                std::abs(pixel[2] - colour[2]) <= 3;
  }
  return marked;
}

// How the pixels of `colour` on page `page` at 36 dpi of the print compare
// with the source's: as many, and on the same places.
struct ColourCounts {
  size_t wanted = 0;
  size_t printed = 0;
  size_t both = 0;
};
ColourCounts CompareColour(const std::string& source, const std::string& print, int page,
                           const uint8_t (&colour)[3]) {
  const RgbImage want = PdftoppmPage(source, page, 36);
  const RgbImage got = PdftoppmPage(print, page, 36);
  ColourCounts counts;
  if (want.width != got.width || want.height != got.height) return counts;
  const std::vector<bool> wanted = PixelsOfColour(want, colour);
  const std::vector<bool> printed = PixelsOfColour(got, colour);
  for (size_t i = 0; i < wanted.size(); ++i) {
    counts.wanted += wanted[i];
    counts.printed += printed[i];
    counts.both += wanted[i] && printed[i];
  }
  return counts;
}

// lo-slides' pages lie on a full-page #f2f2f2 rectangle; its table's cells
// are filled #729fcf. The rectangle becomes the document's page
// background, which LibreOffice paints under the cell fills (a shape
// behind the text it paints over them).
TEST(DocTables, CellFillsPrintOverThePageBackground) {
  Converted converted = Convert("lo-slides.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  struct Case {
    int page;
    uint8_t colour[3];
  };
  const Case cases[] = {{2, {0x72, 0x9F, 0xCF}}, {1, {0xF2, 0xF2, 0xF2}}, {2, {0xF2, 0xF2, 0xF2}}};
  for (const auto& c : cases) {
    const ColourCounts counts = CompareColour(CorpusPath("lo-slides.pdf"), pdf, c.page, c.colour);
    ASSERT_GE(counts.wanted, 200u) << c.page;
    EXPECT_NEAR(static_cast<double>(counts.printed), static_cast<double>(counts.wanted), 0.05 * counts.wanted)
        << c.page << " " << int(c.colour[0]);
    EXPECT_GE(counts.both, 0.9 * counts.wanted) << c.page << " " << int(c.colour[0]);
  }
}

// lo-sheet's header cells are filled #ddeeff: LibreOffice's print of the
// .doc shows that fill where the source has it (page 1 at 36 dpi: as many
// pixels of the colour, within 5 %, nine in ten of them on the source's),
// and LibreOffice's own .docx of the .doc gives the cells the fills that
// the .docx writer gives them (python3-docx, the fill of every cell).
TEST(DocTables, CellFillsPrintAsTheSourcesShading) {
  Converted converted = Convert("lo-sheet.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const uint8_t fill[3] = {0xDD, 0xEE, 0xFF};
  const ColourCounts counts = CompareColour(CorpusPath("lo-sheet.pdf"), pdf, 1, fill);
  ASSERT_GE(counts.wanted, 200u);
  EXPECT_NEAR(static_cast<double>(counts.printed), static_cast<double>(counts.wanted), 0.05 * counts.wanted);
  EXPECT_GE(counts.both, 0.9 * counts.wanted);

  const std::string docx = ScratchDir() + "/lo-sheet.docx";
  const ToolResult direct = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", CorpusPath("lo-sheet.pdf"), docx});
  ASSERT_EQ(direct.exitCode, 0) << direct.output;
  const char* fills =
      "import collections, os, subprocess, sys, docx\n"
      "src, out = sys.argv[1], sys.argv[2]\n"
      "if src.endswith('.doc'):\n"
      "    subprocess.run(['soffice', '-env:UserInstallation=file://' + out + '/profile', '--headless',\n"
      "                    '--convert-to', 'docx', '--outdir', out, src], capture_output=True, check=True)\n"
      "    src = os.path.join(out, os.path.basename(src) + 'x')\n"
      "W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'\n"
      "count = collections.Counter()\n"
      "for table in docx.Document(src).tables:\n"
      "    for cell in table._cells:\n"
      "        shd = cell._tc.find(W + 'tcPr/' + W + 'shd')\n"
      "        fill = shd.get(W + 'fill') if shd is not None else None\n"
      "        if fill and fill.lower() != 'auto': count[fill.upper()] += 1\n"
      "print(sorted(count.items()))\n";
  const ToolResult fromDoc = RunDebianPython(fills, {converted.path, ScratchDir()});
  const ToolResult fromDocx = RunDebianPython(fills, {docx, ScratchDir()});
  ASSERT_EQ(fromDoc.exitCode, 0) << fromDoc.output;
  ASSERT_EQ(fromDocx.exitCode, 0) << fromDocx.output;
  EXPECT_NE(fromDocx.output.find("('DDEEFF', "), std::string::npos) << fromDocx.output;
  EXPECT_EQ(fromDoc.output, fromDocx.output);
}

// A line of a page as mutool's structured text gives it: its text
// without spaces, its baseline (the median y of its characters' origins,
// growing downwards) and where its first character starts.
struct PrintedLine {
  std::string text;
  double baseline = 0;
  double left = 0;
};

std::vector<PrintedLine> PageLines(const std::string& pdf, int page) {
  std::vector<PrintedLine> lines;
  std::vector<double> ys;
  auto close = [&] {
    if (ys.empty()) return;
    std::sort(ys.begin(), ys.end());
    lines.back().baseline = ys[ys.size() / 2];
    ys.clear();
  };
  for (const StextChar& c : MutoolPageChars(pdf, page)) {
    if (c.firstOfLine) {
      close();
      if (lines.empty() || !lines.back().text.empty()) lines.emplace_back();
    }
    if (c.text == " " || c.text.empty()) continue;
    if (lines.back().text.empty()) lines.back().left = c.x;
    lines.back().text += c.text;
    ys.push_back(c.y);
  }
  close();
  if (!lines.empty() && lines.back().text.empty()) lines.pop_back();
  return lines;
}

// Exact lines print on the source's lines, the first page's as every
// later page's: the top lines of the page (source baselines above
// `above` points, starting left of `left`) each stand within half a point
// of the source's line with the same start, and half of them within 0.3
// points. Cases: a report whose header and body lines open the page, a
// man page, an article whose abstract (first column) and title (a later
// column) open the page beside a table, and the report's second page,
// whose lines are raised onto the source's baselines by less than a
// point.
TEST(DocText, TopLinesOfThePagePrintOnTheSourcesLines) {
  struct TopCase {
    const char* name;
    int page;
    double above;
    double left;
  } cases[] = {{"lo-report.pdf", 1, 280, 600}, {"gs-manpage.pdf", 1, 200, 600}, {"tex-article.pdf", 1, 310, 300},
               {"lo-report.pdf", 2, 260, 600}};
  std::string converted;
  std::string pdf;
  for (const TopCase& c : cases) {
    if (converted != c.name) {
      Converted doc = Convert(c.name);
      ASSERT_EQ(doc.run.exitCode, 0) << doc.run.output;
      pdf = ConvertWithLibreOffice(doc.path);
      ASSERT_FALSE(pdf.empty());
      converted = c.name;
    }
    const auto printed = PageLines(pdf, c.page);
    std::vector<double> offsets;
    for (const PrintedLine& line : PageLines(CorpusPath(c.name), c.page)) {
      if (line.baseline > c.above || line.left > c.left) continue;
      const std::string start = line.text.substr(0, 10);
      const PrintedLine* nearest = nullptr;
      for (const PrintedLine& candidate : printed) {
        if (candidate.text.compare(0, start.size(), start) != 0) continue;
        if (!nearest || std::fabs(candidate.baseline - line.baseline) < std::fabs(nearest->baseline - line.baseline))
          nearest = &candidate;
      }
      ASSERT_NE(nearest, nullptr) << c.name << " " << line.text;
      offsets.push_back(nearest->baseline - line.baseline);
      EXPECT_NEAR(nearest->baseline, line.baseline, 0.5) << c.name << " page " << c.page << " " << line.text;
    }
    ASSERT_GE(offsets.size(), 5u) << c.name;
    std::sort(offsets.begin(), offsets.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_LE(std::fabs(offsets[offsets.size() / 2]), 0.3) << c.name << " page " << c.page;
  }
}

// The text of a .doc as its own reader gives it back: the main text and
// the header document (ASCII, other characters as '?').
struct DocStories {
  std::string main;
  std::string headers;
};

DocStories ReadStories(const std::string& path) {
  auto file = doc97::CreateWordFile(office97::CreateCompoundStorage(0, path, 12));
  DocStories stories;
  if (!file) return stories;
  std::string all;
  for (const auto& piece : file->mainStory->pieces) {
    for (char32_t c : piece.text) all += c < 128 ? static_cast<char>(c) : '?';
  }
  const size_t text = file->GetCcpText();
  stories.main = all.substr(0, std::min(all.size(), text));
  if (text < all.size()) stories.headers = all.substr(text, file->GetCcpHdd());
  return stories;
}

// The texts of the footer parts LibreOffice writes when it saves the .doc
// as docx, one line per part.
constexpr char kFooterPartsScript[] = R"py(
import sys, zipfile, re
z = zipfile.ZipFile(sys.argv[1])
for n in sorted(z.namelist()):
    if re.match(r'word/footer\d+\.xml', n):
        print(''.join(re.findall(r'<w:t[^>]*>([^<]*)</w:t>', z.read(n).decode())))
)py";

// The LuaTeX manual's pages 101 to 120 carry their numbers in running
// footers ("Math 109" at the right of odd pages, "110 Math" at the left of
// even ones): each goes into its page's footer story and none stays in the
// main text; LibreOffice reads them as footers (its docx of the .doc has
// them in footer parts) and prints the source's twenty pages (written in
// the page's flow, page 14's footer was pushed onto a page of its own).
TEST(DocRunningLines, FootersGoIntoFooterStoriesAndThePrintKeepsThePages) {
  Converted converted = Convert("real/luatex.pdf", {"--pages", "101-120"});
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const DocStories stories = ReadStories(converted.path);
  ASSERT_FALSE(stories.main.empty());
  for (const char* footer : {"Font structure 97", "Math 109", "110 Math", "116 Math"}) {
    EXPECT_NE(stories.headers.find(footer), std::string::npos) << footer;
    EXPECT_EQ(stories.main.find(footer), std::string::npos) << footer;
  }
  const std::string dir = ScratchDir();
  ToolResult saved = RunToolUncached({"sh", "-c",
                                      "cd \"$1\" && soffice -env:UserInstallation=file://\"$1\"/profile --headless "
                                      "--convert-to docx --outdir \"$1\" \"$2\" 2>&1",
                                      "sh", dir, converted.path});
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  std::string base = converted.path.substr(converted.path.find_last_of('/') + 1);
  const std::string docx = dir + "/" + base.substr(0, base.find_last_of('.')) + ".docx";
  ToolResult footers = RunDebianPython(kFooterPartsScript, {docx});
  ASSERT_EQ(footers.exitCode, 0) << footers.output;
  for (const char* footer : {"Math 109", "110 Math"}) {
    EXPECT_NE(footers.output.find(footer), std::string::npos) << footer << "\n" << footers.output;
  }
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 20);
}

// rl-graphics' half transparent red circle, a path that is only filled,
// prints without an opaque outline: on the rows across its left half
// (page 1 at 100 dpi) the print has no more strong red pixels than the
// source, whose edge fades from the pink fill into the white page.
TEST(DocShapes, FilledPathsPrintWithoutAnOutline) {
  Converted converted = Convert("rl-graphics.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  auto strongRed = [](const RgbImage& image) {
    int count = 0;
    for (int y = 740; y < 900 && y < image.height; ++y) {
      for (int x = 280; x < 360 && x < image.width; ++x) {
        const uint8_t* pixel = image.rgb.data() + 3 * (static_cast<size_t>(y) * image.width + x);
        if (pixel[0] > 200 && pixel[1] < 90 && pixel[2] < 90) ++count;
      }
    }
    return count;
  };
  const RgbImage source = PdftoppmPage(CorpusPath("rl-graphics.pdf"), 1, 100);
  const RgbImage ours = PdftoppmPage(pdf, 1, 100);
  ASSERT_GT(ours.width, 0);
  EXPECT_LE(strongRed(ours), strongRed(source) + 5);
}

// Page `page` of `file` converted alone prints on its lines (see
// ExpectPageOnItsLines).
void ExpectThePagePrintsOnItsLines(const std::string& file, int page) {
  Converted converted = Convert(file, {"--pages", std::to_string(page)});
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  ExpectPageOnItsLines(CorpusPath(file), page, pdf);
}

// LibreOffice starts every column of a band below the space before of the
// band's first paragraph. A manual's parameter table has two-column rows
// whose right column starts higher than the left: written with the left
// column's space before, each band grew by the difference, the rows below
// drifted down by 15 points and the page's foot spilled onto a second page.
// Cases: that table page, and a paper's page whose figure labels stand in
// bands of up to six columns, some starting right at the band's top.
TEST(DocColumnBands, FurtherColumnsPrintOnTheirSourcesLines) {
  const std::pair<const char*, int> pages[] = {{"real/luatex.pdf", 114}, {"pdfjs/issue19239-page7.pdf", 1}};
  for (const auto& [file, page] : pages) {
    SCOPED_TRACE(file);
    ExpectThePagePrintsOnItsLines(file, page);
  }
}

TEST(DocCorpusErrors, FilesThatDoNotLoadEndWithTheDriversErrorAndNoOutput) {
  for (const char* name : {"dmg-empty.pdf", "dmg-not-a-pdf.pdf"}) {
    Converted converted = Convert(name);
    EXPECT_NE(converted.run.exitCode, 0) << name;
    EXPECT_TRUE(converted.tempLeftEmpty) << name;
  }
}

}  // namespace

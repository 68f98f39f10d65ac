// `vantrel crop` and `vantrel insert-blank` against qpdf: the crop box qpdf
// reads on each page of the range (and none elsewhere), blank pages of the
// asked size where pdfinfo finds them with no text on them, the outputs
// qpdf --check passes; an existing output is replaced only with --force,
// the input never, and positions and ranges past the end are refused.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::RunToolUncached;

// Runs the crop and insert-blank commands and measures their outputs with qpdf and poppler instead
// of the host's own reader. The helpers turn a PDF into plain lists, one entry per page, so that a
// test can compare a whole document in one step. CropBoxes goes through qpdf's JSON, PageSizes
// through pdfinfo and PageText through pdftotext. The last test covers refusals and relies on the
// files on disk staying as they were.
std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

// The CropBox of each page (in page order) as qpdf --json=2 gives it
// ("36,36.5,559,806"), empty for a page without its own.
std::vector<std::string> CropBoxes(const std::string& path) {
  pdfium_test::JsonValue json;
  // The one-entry list "unreadable" differs from the three-page results expected below, so a parse
  // failure shows as a readable mismatch.
  if (!pdfium_test::ParseJson(RunToolUncached({"qpdf", "--json=2", path}).output, &json)) return {"unreadable"};
  const pdfium_test::JsonValue* pages = json.Find("pages");
  const pdfium_test::JsonValue* objects = json.Find("qpdf");
  // In version 2 of qpdf's JSON, "qpdf" is an array of two: a header first and the map of objects
  // second. The size check makes items[1] below valid.
  if (!pages || !objects || objects->items.size() < 2) return {"unreadable"};
  std::vector<std::string> boxes;
  for (const pdfium_test::JsonValue& page : pages->items) {
    const pdfium_test::JsonValue* number = page.Find("object");
    // A page's "object" is a reference such as "3 0 R", and the object map files it under "obj:3 0
    // R". A link of this chain that is absent gives null, which ends as an empty string for that
    // page.
    const pdfium_test::JsonValue* object = number ? objects->items[1].Find("obj:" + number->text) : nullptr;
    const pdfium_test::JsonValue* value = object ? object->Find("value") : nullptr;
    const pdfium_test::JsonValue* crop = value ? value->Find("/CropBox") : nullptr;
    std::string text;
    // A missing box is walked as an empty list, so the page still adds an entry and the positions
    // in the result keep matching page numbers.
    for (const pdfium_test::JsonValue& item : crop ? crop->items : std::vector<pdfium_test::JsonValue>{})
      text += (text.empty() ? "" : ",") + item.text;
    boxes.push_back(text);
  }
  return boxes;
}

std::vector<std::string> PageSizes(const std::string& path) {
  // Giving a page range makes pdfinfo print a size line for each page instead of a single one for
  // the document.
  std::istringstream lines(RunToolUncached({"pdfinfo", "-f", "1", "-l", "1000", path}).output);
  std::vector<std::string> sizes;
  for (std::string line; std::getline(lines, line);) {
    int page = 0;
    char size[64] = {0};
    // The pattern stops before an opening bracket, so "612 x 792 pts (letter)" gives "612 x 792
    // pts " and the trailing blank is cut below. The limit of 63 leaves room for the terminating
    // null in the 64 bytes. Lines of other kinds, such as "Pages: 3", do not fill both fields and
    // are skipped.
    if (std::sscanf(line.c_str(), "Page %d size: %63[^(]", &page, size) == 2) {
      std::string text = size;
      sizes.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
  }
  return sizes;
}

// The same number as first and last page limits the text to that page.
std::string PageText(const std::string& path, int page) {
  const std::string n = std::to_string(page);
  return RunToolUncached({"pdftotext", "-f", n, "-l", n, path, "-"}).output;
}

TEST(HostCrop, QpdfReadsTheBoxOnThePagesOfTheRange) {
  const std::string source = CorpusPath("lo-report.pdf");
  const std::string out = Scratch("cropped.pdf");
  const auto run = RunProgram({HostTool(), "crop", source, "--box", "36,36.5,559,806", "--pages", "1,last", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.standardOutput, "cropped 2 pages to 36,36.5,559,806; wrote " + out + "\n");
  // The document has three pages, so "1,last" means pages 1 and 3, and page 2 must stay without a
  // box.
  EXPECT_EQ(CropBoxes(out), (std::vector<std::string>{"36,36.5,559,806", "", "36,36.5,559,806"}));
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", out}).exitCode, 0);
  // Every page by default.
  const std::string every = Scratch("all.pdf");
  const auto all = RunProgram({HostTool(), "crop", source, "--box", "0,0,300,300", "-o", every, "--quiet"});
  ASSERT_EQ(all.exitCode, 0) << all.output;
  EXPECT_EQ(all.standardOutput, "");
  EXPECT_EQ(CropBoxes(every), std::vector<std::string>(3, "0,0,300,300"));
}

TEST(HostInsertBlank, BlankPagesOfTheSizeAtThePosition) {
  const std::string source = CorpusPath("lo-report.pdf");
  const std::string out = Scratch("padded.pdf");
  // Two pages inserted at position 2 become pages 2 and 3, and the old page 2 moves to 4.
  const auto run = RunProgram({HostTool(), "insert-blank", source, "--at", "2", "--count", "2", "--size", "a4", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.standardOutput.find("inserted 2 blank pages of 595.28 x 841.89 points as pages 2-3"), std::string::npos)
      << run.standardOutput;
  EXPECT_EQ(PageSizes(out), (std::vector<std::string>{"612 x 792 pts", "595.28 x 841.89 pts", "595.28 x 841.89 pts",
                                                      "612 x 792 pts", "612 x 792 pts"}));
  EXPECT_EQ(PageText(out, 1), PageText(source, 1));
  // pdftotext ends a page with a form feed, so even a blank page gives some output; whitespace is
  // all that may appear.
  EXPECT_EQ(PageText(out, 2).find_first_not_of("\f\n "), std::string::npos);
  EXPECT_EQ(PageText(out, 4), PageText(source, 2));
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", out}).exitCode, 0);
  // At the end, of the last page's size; a size in points.
  const std::string end = Scratch("end.pdf");
  ASSERT_EQ(RunProgram({HostTool(), "insert-blank", source, "--at", "end", "-o", end}).exitCode, 0);
  // No size was asked for, so the added page must match the 612 x 792 of the page before it.
  EXPECT_EQ(PageSizes(end), std::vector<std::string>(4, "612 x 792 pts"));
  const std::string sized = Scratch("sized.pdf");
  // Position 4 in a three-page document is the place just after the last page and is still valid;
  // 5 is refused in the test below.
  ASSERT_EQ(RunProgram({HostTool(), "insert-blank", source, "--at", "4", "--size", "200x100", "-o", sized}).exitCode, 0);
  EXPECT_EQ(PageSizes(sized).back(), "200 x 100 pts");
}

TEST(HostPageBoxes, OutputsAndPositionsAreChecked) {
  const std::string source = CorpusPath("lo-report.pdf");
  const std::string existing = Scratch("existing.pdf");
  // The content is not a PDF, so a write by either command would be plain to see.
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(existing, "keep", 4));
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{HostTool(), "crop", source, "--box", "0,0,100,100", "-o", existing},
        std::vector<std::string>{HostTool(), "insert-blank", source, "--at", "1", "-o", existing}}) {
    const auto refused = RunProgram(argv);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find(existing + " already exists; add --force to replace it"), std::string::npos)
        << refused.output;
    EXPECT_EQ(vantrel::testing::ReadFileBytes(existing), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  }
  const auto forced = RunProgram({HostTool(), "crop", source, "--box", "0,0,100,100", "-o", existing, "--force"});
  EXPECT_EQ(forced.exitCode, 0) << forced.output;
  // Three entries mean that the file is now a readable PDF with the pages of the source; an
  // unreadable one would give a single entry.
  EXPECT_EQ(CropBoxes(existing).size(), 3u);
  const std::string out = Scratch("out.pdf");
  // Each entry pairs the arguments, starting at the command's name, with words expected in the
  // message. The first shows that --force does not extend to overwriting the input, and
  // "100,0,0,100" is a box whose left edge lies beyond its right.
  vantrel::testing::ExpectUsageErrors({
      {{"crop", source, "--box", "0,0,100,100", "-o", source, "--force"}, "is the input file itself"},
      {{"crop", source, "--box", "0,0,100,100", "--pages", "2-4", "-o", out}, "asks for page 4, but " + source + " has 3 pages"},
      {{"crop", source, "--box", "0,0,100", "-o", out}, "bad --box \"0,0,100\""},
      {{"crop", source, "--box", "100,0,0,100", "-o", out}, "bad --box"},
      {{"crop", source, "--box", "nan,0,1,1", "-o", out}, "bad --box"},
      {{"crop", source, "-o", out}, "crop needs --box L,B,R,T"},
      {{"crop", source, "--box", "0,0,100,100"}, "the output is named with -o OUT"},
      {{"crop", source, "--box", "0,0,100,100", "-o", out, "-o", out}, "-o is given twice"},
      {{"insert-blank", source, "--at", "5", "-o", out}, "--at 5 is past the end: " + source + " has 3 pages"},
      {{"insert-blank", source, "--at", "0", "-o", out}, "bad --at \"0\""},
      {{"insert-blank", source, "--at", "1", "--count", "0", "-o", out}, "bad --count \"0\""},
      {{"insert-blank", source, "--at", "1", "--size", "b7", "-o", out}, "bad --size \"b7\""},
      {{"insert-blank", source, "--at", "1", "--size", "0x100", "-o", out}, "bad --size"},
      {{"insert-blank", source, "-o", out}, "insert-blank needs --at N"},
  });
  struct stat status {};
  // The cases above that name this output share the one path, so a single look at the end covers
  // them together.
  EXPECT_NE(stat(out.c_str(), &status), 0) << "nothing written";
  // This box is well formed, with left below right and bottom below top; it fails only against the
  // size of the page, hence exit code 1 and not a usage error.
  const auto outside = RunProgram({HostTool(), "crop", source, "--box", "5000,5000,6000,6000", "-o", out});
  EXPECT_EQ(outside.exitCode, 1) << outside.output;
  EXPECT_NE(outside.output.find("lies outside page 1"), std::string::npos) << outside.output;
  EXPECT_NE(stat(out.c_str(), &status), 0) << "nothing written";
}

}  // namespace

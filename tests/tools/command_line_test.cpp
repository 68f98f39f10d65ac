// The example host's command-line parsing.

#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_options.h"

#include <gtest/gtest.h>

namespace {

// Checks the host's command-line helpers one layer at a time, by calling them directly with
// literal text. Format lookup is tried by name and by output path, page ranges go from text to
// spans to page numbers, and ParseCommandLine is checked through the fields it fills in a
// CommandLine. Most checks are table rows that hold an input and its expected result, so a new
// case is usually a new row. CommonOptions() hands out state that outlives a call, so the test
// that fills it resets it around its cases.
TEST(HostCommandLine, FormatsMapToDocumentObjectTypes) {
  const struct {
    const char* name;
    uint32_t type;
  } cases[] = {{"docx", 1}, {"xlsx", 2}, {"pptx", 3}, {"epub", 4},  {"html", 5},
               {"none", 6}, {"images", 7}, {"pages", 8}, {"rtf", 9}, {"txt", 10},
               {"doc", 11}, {"xls", 12}, {"ppt", 13}, {"hwpx", 15}, {"DOCX", 1}};
  // The lookup ignores case: "DOCX" must give the same type 1 as "docx". The ASSERT on the pointer
  // ends the test before a miss could be dereferenced.
  for (const auto& c : cases) {
    const OutputFormat* format = FindFormatByName(c.name);
    ASSERT_NE(format, nullptr) << c.name;
    EXPECT_EQ(format->documentObjectType, c.type) << c.name;
  }
  // "pdf" is told apart by its call, not by a type number; the path test below expects type 0 for
  // it.
  ASSERT_NE(FindFormatByName("pdf"), nullptr);
  EXPECT_EQ(FindFormatByName("pdf")->call, ConvertCall::kPdf);
  EXPECT_EQ(FindFormatByName(""), nullptr);
}

// Only text after a dot counts as an extension, so the bare path "docx" finds nothing although
// FindFormatByName accepts the same word. Case is ignored ("a.XLSX"), and .htm and .html share
// type 5.
TEST(HostCommandLine, DefaultFormatComesFromTheOutputExtension) {
  const struct {
    const char* path;
    int type;  // -1: no format
  } cases[] = {{"out/x.docx", 1}, {"a.XLSX", 2}, {"deck.pptx", 3}, {"book.epub", 4},
               {"page.htm", 5},   {"page.html", 5}, {"x.pages", 8}, {"x.rtf", 9},
               {"x.txt", 10},     {"x.doc", 11},  {"x.xls", 12},  {"x.ppt", 13},
               {"x.hwpx", 15},    {"folder", -1}, {"x.pdf", 0},   {"docx", -1}};
  for (const auto& c : cases) {
    const OutputFormat* format = FindFormatByOutputPath(c.path);
    // Rows with -1 expect null and must be split off first: the other branch dereferences the
    // format and casts the type to unsigned.
    if (c.type < 0) {
      EXPECT_EQ(format, nullptr) << c.path;
    } else {
      ASSERT_NE(format, nullptr) << c.path;
      EXPECT_EQ(format->documentObjectType, static_cast<uint32_t>(c.type)) << c.path;
    }
  }
}

// Parsing knows no page count, so "7" parses even for a 5-page document. The count comes in only
// at ExpandPageRange, which cuts the list, while LastPageNamed still reports the number as
// written.
TEST(HostCommandLine, PageRanges) {
  const struct {
    const char* text;
    int32_t pageCount;
    std::vector<uint32_t> pages;  // empty with ok false: refused
    uint32_t last;                // the highest page named
    bool ok;
  } cases[] = {
      {"1-3,5", 10, {1, 2, 3, 5}, 5, true},
      {"8-", 10, {8, 9, 10}, 8, true},
      {"3,3", 5, {3, 3}, 3, true},
      {"5,2", 5, {5, 2}, 5, true},
      // Past the end: the host refuses these by the highest page named; the
      // expansion never runs past the count.
      {"4-9", 5, {4, 5}, 9, true},
      {"7", 5, {}, 7, true},
      {"9-", 4, {}, 9, true},
      {"1-2000000000", 2, {1, 2}, 2000000000, true},
      // "last" names the last page, whatever the count; "N-last" is "N-".
      {"last", 4, {4}, 0, true},
      {"1,last", 4, {1, 4}, 1, true},
      {"3-last", 5, {3, 4, 5}, 3, true},
      {"last", 0, {}, 0, true},
      {"last-2", 5, {}, 0, false},
      {"lastx", 5, {}, 0, false},
      {"", 5, {}, 0, false},
      {"0", 5, {}, 0, false},
      {"3-1", 5, {}, 0, false},
      {"1,,2", 5, {}, 0, false},
      {"a-b", 5, {}, 0, false},
      {"-3", 5, {}, 0, false},
      {"1-2-3", 5, {}, 0, false},
      {"99999999999", 5, {}, 0, false},
  };
  for (const auto& c : cases) {
    std::vector<PageSpan> spans;
    EXPECT_EQ(ParsePageRange(c.text, &spans), c.ok) << c.text;
    // For a refused range only the return value is checked; the row's pages and last columns are
    // not read.
    if (c.ok) {
      EXPECT_EQ(ExpandPageRange(spans, c.pageCount), c.pages) << c.text;
      // For "4-9" over 5 pages the expansion is {4, 5} but the highest page named stays 9, which
      // is how a caller can tell that the range ran over. An open end adds no number, so "8-"
      // gives 8, and "last" alone gives 0.
      EXPECT_EQ(LastPageNamed(spans), c.last) << c.text;
    }
  }
}

TEST(HostCommandLine, RangesPastTheEndNameThePageAndTheCount) {
  std::vector<PageSpan> spans;
  ASSERT_TRUE(ParsePageRange("2-9", &spans));
  EXPECT_EQ(PageRangePastTheEnd("--pages 2-9", spans, "in.pdf", 4),
            "--pages 2-9 asks for page 9, but in.pdf has 4 pages; name pages from 1 to the last (\"last\" names it)");
  // An empty string means that the range fits; page 9 of 9 is still inside.
  EXPECT_EQ(PageRangePastTheEnd("--pages 2-9", spans, "in.pdf", 9), "");
  // The spans vector is used again, so the parse has to replace the old content: a leftover 2-9
  // would make the one-page check below return a message.
  ASSERT_TRUE(ParsePageRange("last", &spans));
  EXPECT_EQ(PageRangePastTheEnd("--pages last", spans, "in.pdf", 1), "");
  // "last" names no number that could exceed the count, yet a document of 0 pages has no last page
  // and must still give a message.
  EXPECT_NE(PageRangePastTheEnd("--pages last", spans, "in.pdf", 0), "");
}

// The shared options come off the command line wherever they stand, and
// -o (or the last of two names after --) puts the output where the command
// looks for it.
TEST(HostCommandLine, SharedOptionsAndTheOutputName) {
  const struct {
    std::vector<std::string> args;
    OutputForm form;
    // How many of the other file names stand before the output: 0 puts m.pdf in front of a.pdf and
    // b.pdf, 3 puts out behind a, b and c.
    size_t place;
    // With OutputForm::kOption the output goes in as this option and its value, "--out side.pdf",
    // not as a bare name.
    std::string option;
    std::vector<std::string> names;  // the command's arguments with the output placed
    bool ok;
  } cases[] = {
      {{"in.pdf", "--force", "-o", "out.pdf", "--quiet", "--rotate", "1:90"}, OutputForm::kPositional, 1, "",
       {"in.pdf", "out.pdf", "--rotate", "1:90"}, true},
      {{"in.pdf", "out.pdf"}, OutputForm::kPositional, 1, "", {"in.pdf", "out.pdf"}, true},
      {{"a.pdf", "b.pdf", "-o", "m.pdf"}, OutputForm::kNamedOnly, 0, "", {"m.pdf", "a.pdf", "b.pdf"}, true},
      {{"a.pdf", "b.pdf"}, OutputForm::kNamedOnly, 0, "", {}, false},
      {{"--", "a.pdf", "b.pdf", "m.pdf"}, OutputForm::kNamedOnly, 0, "", {"m.pdf", "a.pdf", "b.pdf"}, true},
      {{"--", "in.pdf"}, OutputForm::kPositional, 1, "", {"in.pdf"}, true},
      {{"old.pdf", "new.pdf", "-o", "side.pdf"}, OutputForm::kOption, 1, "--out",
       {"old.pdf", "new.pdf", "--out", "side.pdf"}, true},
      {{"--", "old.pdf", "new.pdf"}, OutputForm::kOption, 1, "--out", {"old.pdf", "new.pdf"}, true},
      {{"in.pdf", "-o", "x"}, OutputForm::kNone, 1, "", {}, false},
      {{"in.pdf", "-o"}, OutputForm::kPositional, 1, "", {}, false},
      {{"in.pdf", "-o", ""}, OutputForm::kPositional, 1, "", {}, false},
      {{"in.pdf", "-o", "a", "-o", "b"}, OutputForm::kPositional, 1, "", {}, false},
      {{"a", "b", "c", "-o", "out"}, OutputForm::kNamedOnly, 3, "", {"a", "b", "c", "out"}, true},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& arg : c.args) label += arg + " ";
    SCOPED_TRACE(label);
    // The options taken from one row would otherwise still be set when the next row is parsed, and
    // an output name left over could be placed there.
    CommonOptions() = HostOptions();
    // TakeCommonOptions and PlaceOutput both edit the list in place, so they work on a copy of the
    // constant row.
    std::vector<std::string> args = c.args;
    std::string error;
    ASSERT_EQ(TakeCommonOptions("cmd", c.form, c.place, c.option, &args, &error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    // The flags are taken off; the file names stay in order.
    PlaceOutput(&args);
    // In the first row --force, --quiet and -o with its value are taken off, out.pdf returns at
    // place 1, and the command's own --rotate 1:90 stays behind it.
    EXPECT_EQ(args, c.names);
  }
  CommonOptions() = HostOptions();
  std::vector<std::string> args = {"in.pdf", "--verbose", "--help"};
  std::string error;
  ASSERT_TRUE(TakeCommonOptions("cmd", OutputForm::kNone, 1, "", &args, &error));
  EXPECT_TRUE(CommonOptions().verbose);
  EXPECT_TRUE(CommonOptions().help);
  // Puts the defaults back, so that verbose and help do not reach tests that run later in the same
  // process.
  CommonOptions() = HostOptions();
}

TEST(HostCommandLine, ArgumentsAndOptions) {
  const char* argv[] = {"vantrel", "convert", "--password", "user", "in.pdf",
                        "out.bin", "--format", "rtf", "--pages", "2-"};
  CommandLine line;
  std::string error;
  // The 10 is the number of argv entries and must change with the array. The password option
  // stands before the input, so its value "user" must not be taken for a file name.
  ASSERT_TRUE(ParseCommandLine(10, const_cast<char**>(argv), &line, &error)) << error;
  EXPECT_EQ(line.command, "convert");
  EXPECT_EQ(line.input, "in.pdf");
  EXPECT_EQ(line.output, "out.bin");
  EXPECT_EQ(line.password, "user");
  EXPECT_EQ(line.formatName, "rtf");
  EXPECT_EQ(line.pages, "2-");
}

}  // namespace

TEST(HostCommandLine, OcrOptions) {
  struct Case {
    std::vector<const char*> argv;
    bool parses;
    std::vector<uint32_t> languages;
  };
  const Case cases[] = {
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr"}, true, {}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "7,6"}, true, {7, 6}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--engine", "ocr", "--ocr-lang", "100"}, true, {100}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr-lang", "7"}, false, {}},  // without OCR
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "0"}, false, {}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "298"}, false, {}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "7,,6"}, false, {}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "en"}, false, {}},
      // Tesseract's names, joined as Tesseract joins them or by commas.
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "eng"}, true, {5}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "deu+fra"}, true, {7, 6}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "chi_sim,eng"}, true, {134, 5}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "jpn+7"}, true, {287, 7}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "kor"}, true, {103}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "ENG"}, false, {}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "eng+"}, false, {}},
      {{"vantrel", "convert", "in.pdf", "out.txt", "--ocr", "--ocr-lang", "99999999999"}, false, {}},
      {{"vantrel", "info", "in.pdf", "--ocr"}, false, {}},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    bool parsed = ParseCommandLine(static_cast<int>(c.argv.size()), const_cast<char**>(c.argv.data()), &line, &error);
    EXPECT_EQ(parsed, c.parses) << c.argv.back() << ": " << error;
    // Languages keep the order given, "deu+fra" as 7 then 6, and --ocr alone leaves the list
    // empty. `--engine ocr` turns OCR on just as --ocr does.
    if (parsed) {
      EXPECT_TRUE(line.WantsOcr());
      EXPECT_EQ(line.ocrLanguages, c.languages);
    }
  }
  std::string many;
  // Builds "1,1,...,1" with 33 codes, one over the limit. Repeats count towards the limit, since
  // the same code 33 times is still refused.
  for (int i = 0; i < 33; ++i) many += (i ? ",1" : "1");
  std::vector<uint32_t> codes;
  EXPECT_FALSE(ParseLanguageCodes(many, &codes)) << "at most 32 codes";
}

// The find command takes exactly two bare arguments, the input and the text; one or three are
// refused. Its flags may stand before or after them, and the outline command refuses --match-case.
TEST(HostCommandLine, FindTakesTextAndItsTwoOptions) {
  struct Case {
    std::vector<const char*> argv;
    bool parses;
    bool matchCase, wholeWord;
  };
  const Case cases[] = {
      {{"vantrel", "find", "in.pdf", "net revenue"}, true, false, false},
      {{"vantrel", "find", "in.pdf", "x", "--match-case", "--whole-word"}, true, true, true},
      {{"vantrel", "find", "--whole-word", "in.pdf", "x", "--password", "p"}, true, false, true},
      {{"vantrel", "find", "in.pdf"}, false, false, false},
      {{"vantrel", "find", "in.pdf", "a", "b"}, false, false, false},
      {{"vantrel", "find", "in.pdf", "x", "--pages", "1"}, false, false, false},
      {{"vantrel", "outline", "in.pdf", "--match-case"}, false, false, false},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    const bool parsed =
        ParseCommandLine(static_cast<int>(c.argv.size()), const_cast<char**>(c.argv.data()), &line, &error);
    EXPECT_EQ(parsed, c.parses) << c.argv.back() << ": " << error;
    if (!parsed) continue;
    EXPECT_EQ(line.input, "in.pdf");
    EXPECT_EQ(line.matchCase, c.matchCase);
    EXPECT_EQ(line.wholeWord, c.wholeWord);
    EXPECT_FALSE(line.searchText.empty());
  }
}

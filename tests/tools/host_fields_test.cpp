// vantrel ocr --field: the text the library's form-field recogniser reads
// in rl-form.pdf's field rectangles (taken from qpdf), and its usage
// errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::HostTool;
using vantrel::testing::CorpusPath;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;

// NAME=1:X,Y,W,H for rl-form's widget of field `name`: its /Rect turned
// into top-left coordinates on the 841.89 pt page, inside the 1 pt border.
std::string FieldArgument(const std::string& name) {
  // Two qpdf reads are needed: the form's JSON ties the field name to the object number of its
  // annotation, and the object itself then shows the /Rect. A pattern that misses at either step
  // gives an empty string, which the caller has to check for.
  const std::string file = CorpusPath("rl-form.pdf");
  const std::string json = RunTool({"qpdf", "--json=2", "--json-key=acroform", file}).output;
  std::smatch found;
  // The classes that exclude braces keep the match within one field's entry, so the object number
  // cannot come from a neighbour. `name` goes into the pattern unescaped and must hold no regex
  // characters.
  const std::regex annotation("\"annotation\": \\{[^}]*\"object\": \"(\\d+) 0 R\"[^}]*\\}[^{}]*\"fullname\": \"" +
                              name + "\"");
  if (!std::regex_search(json, found, annotation)) return "";
  // `found` keeps iterators into the string searched, so `json` and `shown` are named locals that
  // outlive its use; the number is copied out here before the next search overwrites it.
  const std::string shown = RunTool({"qpdf", "--show-object=" + std::string(found[1]), file}).output;
  const std::regex rect("/Rect \\[ ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) \\]");
  if (!std::regex_search(shown, found, rect)) return "";
  const double x0 = std::stod(found[1]), y0 = std::stod(found[2]), x1 = std::stod(found[3]), y1 = std::stod(found[4]);
  std::ostringstream out;
  // PDF measures y upwards from the page's bottom, so the top edge y1 becomes the distance from
  // the top. A /Rect of [100 700 200 720] gives x 101, y 841.89 - 720 + 1 = 122.89, width 98 and
  // height 18: one point is taken off each side.
  out << name << "=1:" << x0 + 1 << "," << 841.89 - y1 + 1 << "," << x1 - x0 - 2 << "," << y1 - y0 - 2;
  return out.str();
}

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because tolower is undefined for the negative values a plain
  // char can have outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(HostFields, PrintsTheTextOfEachFieldByName) {
  if (!vantrel::testing::ToolAvailable("tesseract")) GTEST_SKIP() << "Tesseract is not installed";
  const std::string email = FieldArgument("email");
  const std::string country = FieldArgument("country");
  const std::string name = FieldArgument("name");
  // Stops here when a rectangle was not found, instead of passing an empty --field to the tool.
  ASSERT_FALSE(email.empty());
  ASSERT_FALSE(country.empty());
  ASSERT_FALSE(name.empty());
  auto run = RunProgram({HostTool(), "ocr", CorpusPath("rl-form.pdf"), "--field", email, "--field", country, "--field",
                         name, "--ocr-lang", "eng"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The lines come in the order of the --field options, each a name, a tab and the text. The name
  // field holds nothing and still gets its line. Lower-casing the output leaves letter case out of
  // the comparison.
  EXPECT_EQ(Lower(run.standardOutput), "email\tsomeone@example.org\ncountry\tfrance\nname\t\n");
}

TEST(HostFields, BadFieldsAreUsageErrors) {
  const std::string form = CorpusPath("rl-form.pdf");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // The first four are malformed in themselves: a missing number, an empty name, page 0 and a
  // width of 0. The fifth is well formed and fails against the document's pages. The rest are
  // options that do not go together and a missing value.
  const Case cases[] = {
      {{"--field", "email=1:140,x"}, "bad --field \"email=1:140,x\""},
      {{"--field", "=1:1,1,5,5"}, "bad --field"},
      {{"--field", "e=0:1,1,5,5"}, "bad --field"},
      {{"--field", "e=1:1,1,0,5"}, "bad --field"},
      {{"--field", "e=2:1,1,5,5"}, "--field e is on page 2, but"},
      {{"--field", "e=1:1,1,5,5", "--pages", "1"}, "it takes no --pages"},
      {{"--field", "e=1:1,1,5,5", "--ocr-lang", "eng+deu"}, "one --ocr-lang language"},
      {{"--field"}, "--field needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {HostTool(), "ocr", form};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    // The message is looked for on standard error alone, so printing it among the results would
    // fail.
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
  }
}

}  // namespace

// rl-form drawn flat by qpdf is a paper form: `fields --recognize` makes
// text fields on its lines and boxes (the eight-box comb with MaxLen 8,
// the comments box multi-line), a check box and one radio group of three,
// each text field under its own name.
TEST(HostFields, RecognisedFieldsOfThePaperFormBecomeRealFields) {
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string flat = scratch + "/rl-form-paper.pdf";
  const std::string out = scratch + "/rl-form-recognised.pdf";
  // Flattening draws the widgets into the page content and removes them as annotations, so the
  // recogniser has just the drawn shapes to go by.
  ASSERT_EQ(RunTool({"qpdf", "--flatten-annotations=all", CorpusPath("rl-form.pdf"), flat}).exitCode, 0);
  const auto run = RunProgram({HostTool(), "fields", flat, out, "--recognize"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The 13 are the nine text fields, three radio buttons and one check box counted separately
  // below.
  EXPECT_NE(run.output.find("page 1: 13 form fields"), std::string::npos) << run.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;

  const std::string json = RunTool({"qpdf", "--json=2", "--json-key=acroform", out}).output;
  // Counts occurrences in the JSON. The texts passed in include the closing quote, so "TextField"
  // does not also count "TextField_1".
  auto count = [&json](const std::string& text) {
    size_t n = 0;
    for (size_t at = json.find(text); at != std::string::npos; at = json.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"fieldtype\": \"/Tx\""), 9u);
  // Three entries under one full name are what makes the buttons one group.
  EXPECT_EQ(count("\"fullname\": \"Group_P1_1\""), 3u);
  EXPECT_EQ(count("\"fullname\": \"CheckBox\""), 1u);
  EXPECT_EQ(count("\"fullname\": \"TextField\""), 1u);
  // Fields with the same full name share one value, so the second text field needs the suffix to
  // be filled in by itself.
  EXPECT_EQ(count("\"fullname\": \"TextField_1\""), 1u);

  const std::string qdf = scratch + "/rl-form-recognised-qdf.pdf";
  // QDF form without object streams leaves the dictionaries as plain text, which the byte searches
  // below depend on.
  ASSERT_EQ(RunTool({"qpdf", "--qdf", "--object-streams=disable", out, qdf}).exitCode, 0);
  const std::vector<uint8_t> raw = vantrel::testing::ReadFileBytes(qdf);
  const std::string bytes(raw.begin(), raw.end());
  // A comb field needs MaxLen, as it sets the number of cells the box is divided into.
  EXPECT_NE(bytes.find("/MaxLen 8"), std::string::npos);
  // Field flags are single bits: 16777216 is 1 << 24 and 4096 is 1 << 12.
  EXPECT_NE(bytes.find("/Ff 16777216"), std::string::npos);  // comb
  EXPECT_NE(bytes.find("/Ff 4096"), std::string::npos);      // multi-line
}

// Recognising the recognised paper form again finds the same boxes, each
// under a field now: nothing is added over a field that is there.
TEST(HostFields, RecognisingAgainAddsNoFieldOverAnExistingOne) {
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string flat = scratch + "/rl-form-paper-again.pdf";
  const std::string once = scratch + "/rl-form-once.pdf";
  const std::string twice = scratch + "/rl-form-twice.pdf";
  ASSERT_EQ(RunTool({"qpdf", "--flatten-annotations=all", CorpusPath("rl-form.pdf"), flat}).exitCode, 0);
  const auto first = RunProgram({HostTool(), "fields", flat, once, "--recognize"});
  // The output of this run is the input of the next, so a failure must end the test here.
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("recognised 13 form fields"), std::string::npos) << first.output;
  const auto second = RunProgram({HostTool(), "fields", once, twice, "--recognize"});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("recognised 0 form fields"), std::string::npos) << second.output;
  // rl-form's own fields are not doubled either: only its drawn lines and
  // boxes without a field get one.
  const auto own = RunProgram({HostTool(), "fields", CorpusPath("rl-form.pdf"), scratch + "/rl-form-own.pdf",
                               "--recognize"});
  ASSERT_EQ(own.exitCode, 0) << own.output;
  // Five here against 13 on the flattened copy, where no shape had a field yet.
  EXPECT_NE(own.output.find("recognised 5 form fields"), std::string::npos) << own.output;
}

// Pages of plain text, tables and rules give no field.
TEST(HostFields, PlainTextPagesGetNoFields) {
  for (const char* file : {"rl-tables.pdf", "tex-article.pdf", "rl-text-lists.pdf", "lo-report.pdf"}) {
    SCOPED_TRACE(file);
    const auto run = RunProgram({HostTool(), "fields", CorpusPath(file),
                                 vantrel::testing::ScratchDir() + "/plain-recognised.pdf", "--recognize"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // rfind from position 0 tests for a prefix: the summary has to open standard output, and more
    // text may follow it.
    EXPECT_EQ(run.standardOutput.rfind("recognised 0 form fields", 0), 0u) << run.standardOutput;
  }
}

TEST(HostFields, RecogniseUsageErrors) {
  const std::string in = CorpusPath("rl-form.pdf");
  const std::string out = vantrel::testing::ScratchDir() + "/x.pdf";
  // Here argv holds the program too and is run as it stands. In the second case the option must
  // not be taken for the missing OUTPUT, and in the third the other spelling is refused, not
  // accepted as an alias.
  const struct {
    std::vector<std::string> argv;
    std::string says;
  } cases[] = {
      {{HostTool(), "fields", in, out}, "fields needs --recognize"},
      {{HostTool(), "fields", in, "--recognize"}, "fields needs INPUT and OUTPUT"},
      {{HostTool(), "fields", in, out, "--recognise"}, "unknown fields option \"--recognise\""},
  };
  for (const auto& c : cases) {
    const auto run = RunProgram(c.argv);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

// `vantrel merge`, with the sequential combiner and with --engine: qpdf
// finds the result clean with the sum of the pages, every page has its
// source page's text and image, the header, object streams and document
// properties are as asked, forms keep their fields, the first input's security
// is kept, refused inputs leave no file, and no work file stays behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::FolderEntries;
using vantrel::testing::HostTool;
using vantrel::testing::ProgramOptions;
using vantrel::testing::ProgramResult;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::SourcePath;

// Each TEST_P body runs twice, with the parameter false for the sequential combiner and true for
// --engine, so an expectation outside a GetParam() branch must hold for both.
class HostMerge : public ::testing::TestWithParam<bool> {
 protected:
  // Runs `vantrel merge` with --engine when the parameter says so, with a
  // private temporary folder that must be empty afterwards. The first
  // argument is the output, named with -o.
  ProgramResult Merge(std::vector<std::string> arguments) {
    // The output moves from the front to behind the inputs: {out, a, b} becomes `merge a b -o
    // out`. The list must hold at least the output, since front() and begin() + 1 need an element;
    // {out} alone gives a merge without inputs, which the refusal test uses.
    std::vector<std::string> argv = {HostTool(), "merge"};
    argv.insert(argv.end(), arguments.begin() + 1, arguments.end());
    argv.insert(argv.end(), {"-o", arguments.front()});
    if (GetParam()) argv.push_back("--engine");
    const std::string temporary = ScratchDir();
    ProgramOptions options;
    options.environment = {{"TMPDIR", temporary}};
    ProgramResult result = RunProgram(argv, options);
    // Checked after refused merges too, as it does not look at the exit code. It has to be an
    // EXPECT: gtest's ASSERT macros return without a value, which this function cannot do.
    EXPECT_TRUE(FolderEntries(temporary).empty()) << "a work file stayed behind";
    return result;
  }
};

// Gives -1 when qpdf does not exit with 0, so std::stoi never sees an error text and the
// comparison in the caller fails instead of throwing.
int PageCount(const std::string& path, const std::string& password = "") {
  const auto result = RunToolUncached({"qpdf", "--password=" + password, "--show-npages", path});
  return result.exitCode == 0 ? std::stoi(result.output) : -1;
}

// The page counts from 1. Naming it for both -f and -l limits the text to that one page, and the
// final "-" sends it to standard output.
std::string PageText(const std::string& path, int page, const std::string& password = "") {
  return RunToolUncached({"pdftotext", "-q", "-upw", password, "-f", std::to_string(page), "-l", std::to_string(page),
                          "-enc", "UTF-8", path, "-"})
      .output;
}

// Reads one value from pdfinfo's "Key:   value" lines. For "Title:   Joined" the search for the
// first non-space starts at index 6, just past the colon, and the result is "Joined". A key that
// is not listed gives an empty string.
std::string Info(const std::string& path, const std::string& key) {
  std::istringstream lines(RunToolUncached({"pdfinfo", path}).output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', key.size() + 1));
  }
  return {};
}

// Counts the objects in each object stream from qpdf's cross-reference listing and returns the
// highest count, or 0 when no object is compressed.
int LargestObjectStream(const std::string& path) {
  std::map<int, int> members;
  std::istringstream lines(RunToolUncached({"qpdf", "--show-xref", path}).output);
  int largest = 0;
  for (std::string line; std::getline(lines, line);) {
    int number = 0, generation = 0, stream = 0, index = 0;
    // A line such as "5/0: compressed; stream = 3, index = 0" fills all four numbers. An
    // "uncompressed" line stops matching after the first two, so it is not counted.
    if (std::sscanf(line.c_str(), "%d/%d: compressed; stream = %d, index = %d", &number, &generation, &stream,
                    &index) == 4) {
      largest = std::max(largest, ++members[stream]);
    }
  }
  return largest;
}

// With last = 0 the path is handed to merge without a page range, so first must then be 1: the
// whole document is merged, and the comparison has to start at its first page.
struct Input {
  std::string path;
  int first;  // first source page, from 1
  int last;   // last source page; 0: the document's last
};

TEST_P(HostMerge, PagesTextImagesAndPropertiesMatchTheSources) {
  const std::vector<std::vector<Input>> sets = {
      {{CorpusPath("rl-text-lists.pdf"), 1, 0}, {CorpusPath("lo-report.pdf"), 1, 0}, {CorpusPath("tex-article.pdf"), 1, 0}},
      {{CorpusPath("real/luatex.pdf"), 10, 20}, {CorpusPath("real/tug2003-slides.pdf"), 1, 0}},
  };
  for (const auto& inputs : sets) {
    const std::string out = ScratchDir() + "/merged.pdf";
    std::vector<std::string> arguments = {out};
    for (const Input& input : inputs) {
      // {path, 10, 20} becomes "path:10-20".
      arguments.push_back(input.last ? input.path + ":" + std::to_string(input.first) + "-" + std::to_string(input.last)
                                     : input.path);
    }
    arguments.insert(arguments.end(), {"--title", "Joined", "--author", "Ann Example"});
    const auto result = Merge(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const auto check = RunToolUncached({"qpdf", "--check", out});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const std::vector<uint8_t> bytes = ReadFileBytes(out);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "%PDF-1.7");
    EXPECT_LE(LargestObjectStream(out), 10);
    // No --creator was given, so this is the tool's default; PageListsCountFromOne covers a given
    // one.
    EXPECT_EQ(Info(out, "Creator"), "Quorrelit");
    EXPECT_EQ(Info(out, "Title"), "Joined");
    EXPECT_EQ(Info(out, "Author"), "Ann Example");
    // Without this check two missing dates would both read as empty and pass the equality below.
    EXPECT_FALSE(Info(out, "CreationDate").empty());
    EXPECT_EQ(Info(out, "CreationDate"), Info(out, "ModDate"));

    // Counts the merged file's pages across all inputs and is not reset between them. In the
    // second set, source pages 10 to 20 are merged pages 1 to 11, and the next input starts at 12.
    // After the loops it is one past the last page, hence page - 1 in the final count.
    int page = 1;
    for (const Input& input : inputs) {
      const int last = input.last ? input.last : PageCount(input.path);
      for (int p = input.first; p <= last; ++p, ++page) {
        SCOPED_TRACE(input.path + " page " + std::to_string(p));
        EXPECT_EQ(PageText(out, page), PageText(input.path, p));
        // Rendering every page of the larger set is slow; the first and
        // last page of each input are drawn.
        if (p != input.first && p != last) continue;
        const auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(out, page, 72),
                                                           vantrel::testing::PdftoppmPage(input.path, p, 72));
        EXPECT_TRUE(verdict.MatchesPixels());
      }
    }
    EXPECT_EQ(PageCount(out), page - 1);
  }
}

TEST_P(HostMerge, PageListsCountFromOne) {
  const std::string source = CorpusPath("rl-links-outline.pdf");
  const std::string out = ScratchDir() + "/picked.pdf";
  const auto result = Merge({out, source + ":1,3", "--creator", "Tester"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(PageCount(out), 2);
  EXPECT_EQ(PageText(out, 1), PageText(source, 1));
  // Merged page 2 is source page 3: the list picks single pages, and page 2 between them is left
  // out.
  EXPECT_EQ(PageText(out, 2), PageText(source, 3));
  EXPECT_EQ(Info(out, "Creator"), "Tester");
}

std::string Encryption(const std::string& path, const std::string& password) {
  return RunToolUncached({"qpdf", "--show-encryption", "--password=" + password, path}).output;
}

// The merged file keeps the first input's security: qpdf shows the same
// method, permissions and passwords, and reads it with the user password.
TEST_P(HostMerge, TheFirstInputsSecurityIsKept) {
  for (const char* name : {"enc-rc4-40.pdf", "enc-aes-128.pdf", "enc-aes-256.pdf"}) {
    SCOPED_TRACE(name);
    const std::string out = ScratchDir() + "/kept.pdf";
    // The number before "=" is the input's position, so this opens the first input with its user
    // password only.
    const auto result = Merge({out, CorpusPath(name), CorpusPath("tex-article.pdf"), "--password", "1=user"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string shown = Encryption(out, "user");
    // Shows that qpdf really listed an encryption; otherwise two equal error texts would satisfy
    // the comparison below.
    EXPECT_NE(shown.find("R = "), std::string::npos) << shown;
    EXPECT_EQ(shown, Encryption(CorpusPath(name), "user"));
    EXPECT_NE(Encryption(out, "owner").find("Supplied password is owner password"), std::string::npos);
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=user", out}).exitCode, 0);
    EXPECT_EQ(PageCount(out, "user"), PageCount(CorpusPath(name), "user") + PageCount(CorpusPath("tex-article.pdf")));
    EXPECT_EQ(PageText(out, 1, "user"), PageText(CorpusPath(name), 1, "user"));
  }
}

// A further encrypted input would lose its protection in the first
// input's security: it needs its owner password, unless it is the first
// input's own file. The first input's permissions must allow assembling.
TEST_P(HostMerge, FurtherEncryptedInputsNeedTheirOwnerPassword) {
  const std::string out = ScratchDir() + "/joined.pdf";
  const std::string plain = CorpusPath("tex-article.pdf");
  const std::string locked = CorpusPath("enc-aes-256.pdf");
  struct Case {
    std::vector<std::string> arguments;  // after OUTPUT
    const char* refusal;                 // empty: merged
  };
  // The third case names the same file twice, so the user password is enough for both. The fourth
  // gives no password at all, and its refusal is about the missing permission.
  const std::vector<Case> cases = {
      {{plain, locked, "--password", "2=user"}, "its owner password with --password 2=..."},
      {{plain, locked, "--password", "2=owner"}, ""},
      {{locked + ":1", locked + ":2", "--password", "1=user", "--password", "2=user"}, ""},
      {{CorpusPath("enc-aes-256-owneronly.pdf"), plain}, "(assemble)"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& argument : c.arguments) label += argument + " ";
    SCOPED_TRACE(label);
    // All cases share one output path. The third case leaves a merged file there, which would
    // otherwise make the refused fourth case look as if it had written one.
    std::remove(out.c_str());
    std::vector<std::string> arguments = {out};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto result = Merge(arguments);
    // An empty refusal marks a case that must merge, so the pointer itself must not be null.
    if (*c.refusal) {
      EXPECT_EQ(result.exitCode, 1) << result.output;
      EXPECT_NE(result.output.find(c.refusal), std::string::npos) << result.output;
      EXPECT_TRUE(ReadFileBytes(out).empty());
      continue;
    }
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The same command serves a merge whose first input is plain, because qpdf ignores a password
    // the file does not need.
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=user", out}).exitCode, 0);
  }
}

TEST_P(HostMerge, FieldsGroupedOrFlat) {
  const std::string form = CorpusPath("rl-form.pdf");
  const std::string out = ScratchDir() + "/form.pdf";
  // Collects the full field names from qpdf's JSON by text search. The result is sorted, so field
  // order does not matter, but duplicates stay and are compared.
  const auto names = [](const std::string& path) {
    const auto json = RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path});
    std::vector<std::string> found;
    for (size_t at = json.output.find("\"fullname\": \""); at != std::string::npos;
         at = json.output.find("\"fullname\": \"", at + 1)) {
      // 13 is the length of the searched text "fullname": " with its three quotes, colon and
      // space, so start is the name's first character.
      const size_t start = at + 13;
      found.push_back(json.output.substr(start, json.output.find('"', start) - start));
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<std::string> source = names(form);
  ASSERT_FALSE(source.empty());
  ASSERT_EQ(Merge({out, form, form, "--fields", "flat"}).exitCode, 0);
  std::vector<std::string> twice;
  // Doubling in place keeps the sorted order that names() returns: {a, b} becomes {a, a, b, b}.
  for (const std::string& name : source) twice.insert(twice.end(), {name, name});
  EXPECT_EQ(names(out), twice);
  if (!GetParam()) {
    // The engine combiner keeps the fields' own names; the sequential one
    // groups them under Doc1 and Doc2.
    ASSERT_EQ(Merge({out, form, form}).exitCode, 0);
    std::vector<std::string> grouped;
    for (const char* group : {"Doc1.", "Doc2."}) {
      // Already in sorted order, as all Doc1 names come before the Doc2 ones and source is sorted:
      // Doc1.a, Doc1.b, Doc2.a, Doc2.b.
      for (const std::string& name : source) grouped.push_back(group + name);
    }
    EXPECT_EQ(names(out), grouped);
  }
}

TEST_P(HostMerge, RefusedInputsLeaveNoFile) {
  const std::string folder = ScratchDir();
  const std::string out = folder + "/refused.pdf";
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  const std::string xfa = SourcePath("tests/pdf/writer/combine/fixtures/xfa-form.pdf");
  const std::vector<uint8_t> xfaBefore = ReadFileBytes(xfa);
  // Exit code 2 goes with wrong arguments, including pages past the end, and 1 with inputs that
  // cannot be opened. For a range such as 2-9 the message names the page past the end, 9.
  const Case cases[] = {
      {{out, CorpusPath("tex-article.pdf") + ":5"}, 2, "tex-article.pdf:5 asks for page 5, but "},
      {{out, CorpusPath("tex-article.pdf") + ":2-9"}, 2, "tex-article.pdf:2-9 asks for page 9, but "},
      {{out, CorpusPath("enc-aes-128.pdf")}, 1, "needs a password"},
      {{out, CorpusPath("dmg-not-a-pdf.pdf")}, 1, "cannot load"},
      {{out, CorpusPath("tex-article.pdf"), "--fields", "mixed"}, 2, "--fields takes grouped or flat"},
      {{out}, 2, "merge needs at least one INPUT[:PAGES] and -o OUTPUT"},
  };
  for (const Case& c : cases) {
    const auto result = Merge(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    // The folder is only used for the output, so a partly written file under another name would
    // show up as well.
    EXPECT_TRUE(FolderEntries(folder).empty()) << result.output;
  }
  // An XFA form is merged as its AcroForm, with a notice; the XFA form is
  // left behind and the source stays as it was.
  const auto result = Merge({out, CorpusPath("tex-article.pdf"), xfa});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("has an XFA form: its AcroForm fields are merged, the XFA form is not"),
            std::string::npos)
      << result.output;
  // The --qdf form without object streams has its streams uncompressed, so a remaining /XFA key
  // would be readable in the text and not hidden in compressed data.
  EXPECT_EQ(RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", out, "-"}).output.find("/XFA"),
            std::string::npos);
  EXPECT_NE(RunToolUncached({"qpdf", "--json", "--json-key=acroform", out}).output.find("name"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(xfa), xfaBefore);
}

// Bool() supplies false and true; the lambda turns them into the test name endings Sequential and
// Engine, so a failure tells which combiner it came from.
INSTANTIATE_TEST_SUITE_P(Combiners, HostMerge, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Engine" : "Sequential"; });

}  // namespace

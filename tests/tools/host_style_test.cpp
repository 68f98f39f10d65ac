// One option style across the host's commands: every command answers
// --help with its own usage and an example and takes --force and --quiet;
// a usage error prints only the command's synopsis; merge writes only to
// the file -o names; page ranges past the end are refused by every command
// that takes ranges; and failures are told in English, without the
// library's own text or a code of zero unless --verbose is given.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::FolderEntries;
using vantrel::testing::HostTool;
using vantrel::testing::ProgramResult;
using vantrel::testing::RunProgram;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

// The commands `vantrel --help` lists, one per line after "commands:".
std::vector<std::string> ListedCommands() {
  const ProgramResult help = RunProgram({HostTool(), "--help"});
  std::istringstream lines(help.standardOutput);
  std::vector<std::string> names;
  bool inList = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "commands:") {
      inList = true;
    } else if (inList && line.rfind("  ", 0) == 0) {
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    } else if (inList) {
      break;
    }
  }
  return names;
}

// Whether `text` (UTF-8) holds a Han character.
bool HasHan(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xF0) != 0xE0 || i + 2 >= text.size()) continue;
    const uint32_t code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    if ((code >= 0x3400 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF)) return true;
  }
  return false;
}

std::string Sha256(const std::string& path) { return RunToolUncached({"sha256sum", path}).output.substr(0, 64); }

int PageCount(const std::string& path) {
  const auto result = RunToolUncached({"qpdf", "--show-npages", path});
  return result.exitCode == 0 ? std::stoi(result.output) : -1;
}

TEST(HostStyle, EveryCommandAnswersHelpWithItsOwnUsageAndAnExample) {
  const std::vector<std::string> commands = ListedCommands();
  ASSERT_GE(commands.size(), 36u);
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    for (const char* help : {"--help", "-h"}) {
      const ProgramResult run = RunProgram({HostTool(), command, help});
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(run.standardOutput.rfind("usage: vantrel " + command + " ", 0), 0u) << run.output;
      EXPECT_NE(run.standardOutput.find("\nexample: vantrel " + command + " "), std::string::npos) << run.output;
    }
    // --help after other arguments is still the command's help.
    const ProgramResult late = RunProgram({HostTool(), command, "in.pdf", "--help"});
    EXPECT_EQ(late.exitCode, 0) << late.output;
    EXPECT_EQ(late.standardOutput.rfind("usage: vantrel " + command + " ", 0), 0u) << late.output;
    // A usage error prints this command's synopsis only.
    const ProgramResult wrong = RunProgram({HostTool(), command, "--no-such-option", "--force", "--quiet"});
    EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
    EXPECT_NE(wrong.standardError.find("\nusage: vantrel " + command + " "), std::string::npos) << wrong.output;
    for (const std::string& other : commands) {
      if (other != command && command.rfind(other, 0) != 0) {
        EXPECT_EQ(wrong.standardError.find("usage: vantrel " + other + " "), std::string::npos) << other;
      }
    }
    EXPECT_EQ(wrong.output.find("\"--force\""), std::string::npos) << wrong.output;
    EXPECT_EQ(wrong.output.find("\"--quiet\""), std::string::npos) << wrong.output;
  }
  const ProgramResult unknown = RunProgram({HostTool(), "frobnicate"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.output.find("vantrel --help lists the commands"), std::string::npos) << unknown.output;
}

// A run of each command that succeeds, with its output (if any) in `work`.
std::vector<std::vector<std::string>> WorkingRuns(const std::string& work) {
  const std::string in = CorpusPath("lo-report.pdf");
  const std::string form = CorpusPath("rl-form.pdf");
  const std::string note = work + "/note.txt";
  vantrel::testing::WriteFileBytes(note, "a note\n", 7);
  const auto out = [&](const std::string& name) { return work + "/" + name; };
  return {
      {"convert", in, "-o", out("a.txt")},
      {"info", in},
      {"outline", CorpusPath("rl-links-outline.pdf")},
      {"fonts", in},
      {"objects", in, "--page", "1"},
      {"find", in, "the"},
      {"paragraphs", in, "--page", "1"},
      {"compare", in, in},
      {"annots", CorpusPath("mu-annots.pdf")},
      {"widgets", form},
      {"forms", form},
      {"fill", form, "-o", out("filled.pdf"), "email=a@example.org"},
      {"signatures", in},
      {"sign-field", in, "-o", out("sig.pdf"), "Sig"},
      {"copy-widget", form, "email", in, "-o", out("widget.pdf")},
      {"flatten", CorpusPath("mu-annots.pdf"), "-o", out("flat.pdf")},
      {"fields", in, "-o", out("fields.pdf"), "--recognize"},
      {"optimize", in, "-o", out("small.pdf"), "--unused"},
      {"toc", CorpusPath("rl-links-outline.pdf"), "-o", out("toc.pdf")},
      {"redact", in, "-o", out("redacted.pdf"), "--area", "1:10,10,50,50"},
      {"sanitize", in, "-o", out("clean.pdf"), "--links"},
      {"layers", in},
      {"stamp", in, "-o", out("stamped.pdf"), "--text", "DRAFT", "--pages", "1,last"},
      {"edit-text", in, "-o", out("text.pdf"), "--page", "1", "--at", "100,100", "--insert", "Hello"},
      {"edit-objects", CorpusPath("rl-graphics.pdf"), "-o", out("objects.pdf"), "--page", "1", "--remove", "1"},
      {"overlay", in, CorpusPath("rl-text-lists.pdf"), "-o", out("overlay.pdf")},
      {"image", CorpusPath("rl-images.pdf"), "-o", out("image.pdf"), "--page", "1", "--image", "1",
       "--strip-metadata"},
      {"save", in, "-o", out("saved.pdf")},
      {"render", in, "-o", out("rendered"), "--pages", "last", "--dpi", "20"},
      {"ocr", CorpusPath("scan-jpeg.pdf"), "-o", out("ocr.pdf")},
      {"split", in, "-o", out("page-%d.pdf")},
      {"pages", in, "-o", out("pages.pdf"), "--rotate", "1-2:90"},
      {"merge", in, in + ":last", "-o", out("merged.pdf")},
      {"attach", in, note, "-o", out("attached.pdf")},
      {"detach", in, "-o", out("detached")},
      {"pdfa", in, "-o", out("pdfa.pdf")},
      {"images", CorpusPath("rl-images.pdf"), "-o", out("images")},
      {"crop", in, "--box", "36,36,559,700", "--pages", "1-2", "-o", out("cropped.pdf")},
      {"insert-blank", in, "--at", "end", "-o", out("blank.pdf")},
      {"bookmarks", in, "--add", "Results", "--page", "2", "-o", out("marked.pdf")},
      {"encrypt", in, "--owner", "owner", "-o", out("locked.pdf")},
      {"decrypt", CorpusPath("enc-aes-128.pdf"), "--password", "owner", "-o", out("open.pdf")},
  };
}

TEST(HostStyle, EveryCommandTakesForceAndQuiet) {
  const std::string work = ScratchDir();
  const auto runs = WorkingRuns(work);
  std::vector<std::string> covered;
  for (std::vector<std::string> run : runs) {
    SCOPED_TRACE(run[0]);
    covered.push_back(run[0]);
    run.insert(run.begin(), HostTool());
    run.insert(run.end(), {"--force", "--quiet"});
    const ProgramResult result = RunProgram(run);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.standardError, "") << "quiet: " << result.output;
  }
  // Every command the help lists has a run above.
  for (const std::string& command : ListedCommands()) {
    EXPECT_NE(std::find(covered.begin(), covered.end(), command), covered.end()) << command;
  }
  // info --engine ocr, which its usage offers, opens the file through the
  // OCR engine's text converter.
  EXPECT_NE(RunProgram({HostTool(), "info", CorpusPath("lo-report.pdf"), "--engine", "ocr"}).standardOutput.find(
                "pages: 3\n"),
            std::string::npos);
  // A listing stays on standard output with --quiet; a result line does not.
  EXPECT_NE(RunProgram({HostTool(), "info", CorpusPath("lo-report.pdf"), "--quiet"}).standardOutput.find("pages: 3"),
            std::string::npos);
  EXPECT_EQ(RunProgram({HostTool(), "save", CorpusPath("lo-report.pdf"), "-o", work + "/q.pdf", "--quiet"}).output,
            "");
  // So does the listing of a command that lists or writes, when it lists;
  // when it writes, --quiet leaves nothing.
  const struct {
    std::vector<std::string> run;
    bool lists;
  } either[] = {
      {{"annots", CorpusPath("mu-annots.pdf")}, true},
      {{"annots", CorpusPath("mu-annots.pdf"), "-o", work + "/qa.pdf", "--add", "Text", "--page", "1", "--rect",
        "10,10,50,50"},
       false},
      {{"forms", CorpusPath("rl-form.pdf")}, true},
      {{"forms", CorpusPath("rl-form.pdf"), "--export", work + "/q.xfdf"}, false},
      {{"stamp", CorpusPath("lo-report.pdf"), "--list"}, true},
      {{"stamp", CorpusPath("lo-report.pdf"), "-o", work + "/qs.pdf", "--text", "X"}, false},
      {{"layers", CorpusPath("lo-report.pdf")}, true},
  };
  for (const auto& c : either) {
    SCOPED_TRACE(c.run[0] + (c.lists ? " listing" : " writing"));
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.run.begin(), c.run.end());
    argv.insert(argv.end(), {"--quiet", "--force"});
    const ProgramResult result = RunProgram(argv);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.standardOutput.empty(), !c.lists) << result.standardOutput;
  }
}

// A read-only output is replaced only with --force, by every writing
// command (stamp and pages refused --force before).
TEST(HostStyle, ForceReplacesAReadOnlyOutput) {
  const std::string work = ScratchDir();
  const std::string in = CorpusPath("lo-report.pdf");
  for (const std::vector<std::string>& run :
       std::vector<std::vector<std::string>>{{"stamp", in, "--text", "X"}, {"pages", in, "--rotate", "1:90"},
                                             {"merge", in, in}}) {
    SCOPED_TRACE(run[0]);
    const std::string output = work + "/" + run[0] + ".pdf";
    vantrel::testing::WriteFileBytes(output, "kept", 4);
    chmod(output.c_str(), 0444);
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), run.begin(), run.end());
    argv.insert(argv.end(), {"-o", output});
    const ProgramResult refused = RunProgram(argv);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("is read-only; it is replaced only with --force"), std::string::npos)
        << refused.output;
    const std::vector<uint8_t> kept = vantrel::testing::ReadFileBytes(output);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "kept");
    argv.push_back("--force");
    const ProgramResult forced = RunProgram(argv);
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
    EXPECT_EQ(PageCount(output), run[0] == "merge" ? 6 : 3);
  }
}

TEST(HostStyle, MergeWithoutOutputNameLeavesTheInputsAlone) {
  const std::string work = ScratchDir();
  const std::string a = work + "/a.pdf";
  const std::string b = work + "/b.pdf";
  ASSERT_EQ(RunToolUncached({"cp", CorpusPath("lo-report.pdf"), a}).exitCode, 0);
  ASSERT_EQ(RunToolUncached({"cp", CorpusPath("rl-form.pdf"), b}).exitCode, 0);
  const std::string before = Sha256(a);
  for (const std::vector<std::string>& extra :
       std::vector<std::vector<std::string>>{{}, {"--force"}, {"--force", "--engine"}}) {
    std::vector<std::string> argv = {HostTool(), "merge", a, b};
    argv.insert(argv.end(), extra.begin(), extra.end());
    const ProgramResult run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("merge names its output with -o OUTPUT"), std::string::npos) << run.output;
    EXPECT_EQ(Sha256(a), before);
  }
  EXPECT_EQ((FolderEntries(work)), (std::vector<std::string>{"a.pdf", "b.pdf"}));
  // An output equal to an input is refused even with --force.
  const ProgramResult same = RunProgram({HostTool(), "merge", a, b, "-o", a, "--force"});
  EXPECT_EQ(same.exitCode, 2) << same.output;
  EXPECT_EQ(Sha256(a), before);
  // -o and the last argument after -- name the output.
  EXPECT_EQ(RunProgram({HostTool(), "merge", a, b, "-o", work + "/ab.pdf"}).exitCode, 0);
  EXPECT_EQ(PageCount(work + "/ab.pdf"), 4);
  EXPECT_EQ(RunProgram({HostTool(), "merge", "--", a, b + ":1", work + "/ab1.pdf"}).exitCode, 0);
  EXPECT_EQ(PageCount(work + "/ab1.pdf"), 4);
  EXPECT_EQ(Sha256(a), before);
}

// gs-manpage.pdf has 4 pages: each command that takes a range refuses one
// that reaches page 9, names the page count, and writes nothing.
TEST(HostStyle, RangesPastTheEndAreRefusedEverywhere) {
  const std::string in = CorpusPath("gs-manpage.pdf");
  const std::string work = ScratchDir();
  const std::string out = work + "/out";
  const std::vector<std::vector<std::string>> runs = {
      {"convert", in, "-o", out + ".txt", "--pages", "2-9"},
      {"convert", in, "-o", out + ".hwpx", "--pages", "9"},
      {"render", in, "-o", out, "--pages", "2-9"},
      {"ocr", in, "-o", out + ".pdf", "--pages", "2-9"},
      {"stamp", in, "-o", out + ".pdf", "--text", "X", "--pages", "2-9"},
      {"merge", in + ":2-9", "-o", out + ".pdf"},
      {"merge", in, in + ":9,last", "-o", out + ".pdf"},
      {"pages", in, "-o", out + ".pdf", "--rotate", "2-9:90"},
      {"pages", in, "-o", out + ".pdf", "--delete", "2-9"},
  };
  for (std::vector<std::string> run : runs) {
    std::string label;
    for (const std::string& part : run) label += part + " ";
    SCOPED_TRACE(label);
    run.insert(run.begin(), HostTool());
    const ProgramResult result = RunProgram(run);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("asks for page 9, but " + in + " has 4 pages"), std::string::npos) << result.output;
    EXPECT_TRUE(FolderEntries(work).empty()) << result.output;
  }
  // "last" and ranges in the page edits.
  EXPECT_EQ(RunProgram({HostTool(), "pages", in, "-o", out + ".pdf", "--delete", "2-3,last"}).exitCode, 0);
  EXPECT_EQ(PageCount(out + ".pdf"), 1);
  const ProgramResult all = RunProgram({HostTool(), "pages", in, "-o", work + "/none.pdf", "--delete", "1-last"});
  EXPECT_EQ(all.exitCode, 2);
  EXPECT_NE(all.output.find("would leave no page"), std::string::npos) << all.output;
  EXPECT_EQ(RunProgram({HostTool(), "pages", in, "-o", out + "2.pdf", "--rotate", "3-last:270"}).exitCode, 0);
  const std::string boxes = RunToolUncached({"pdfinfo", "-f", "1", "-l", "4", "-box", out + "2.pdf"}).output;
  for (const char* rotation : {"Page    1 rot:   0", "Page    2 rot:   0", "Page    3 rot:   270", "Page    4 rot:   270"})
    EXPECT_NE(boxes.find(rotation), std::string::npos) << rotation << "\n" << boxes;
  EXPECT_EQ(RunProgram({HostTool(), "merge", in + ":last", in + ":1,last", "-o", out + "3.pdf"}).exitCode, 0);
  EXPECT_EQ(PageCount(out + "3.pdf"), 3);
}

// Failures of many commands on damaged, foreign and protected files: one
// English sentence each, with neither a Han character nor a code of zero,
// and no trace of the library's; --verbose adds the library's own answer.
TEST(HostStyle, FailuresAreToldInEnglishWithoutTheLibrarysText) {
  const std::string work = ScratchDir();
  const std::vector<std::string> inputs = {CorpusPath("dmg-not-a-pdf.pdf"), CorpusPath("dmg-truncated.pdf"),
                                           CorpusPath("dmg-no-xref.pdf"), CorpusPath("enc-aes-128.pdf")};
  size_t failures = 0;
  for (const std::string& input : inputs) {
    for (std::vector<std::string> run : WorkingRuns(work)) {
      // The run with its first corpus file replaced by the bad input and a
      // wrong password.
      for (std::string& part : run) {
        if (part.rfind(CorpusPath(""), 0) == 0 && part.find(".pdf") != std::string::npos) {
          part = input;
          break;
        }
      }
      run.insert(run.begin(), HostTool());
      run.insert(run.end(), {"--password", "wrong"});
      if (run[1] == "merge") run.back() = "1=wrong";
      const ProgramResult result = RunProgram(run);
      SCOPED_TRACE(run[1] + " " + input + ": " + result.output);
      if (result.exitCode == 0) continue;
      ++failures;
      EXPECT_FALSE(HasHan(result.output));
      EXPECT_EQ(result.output.find("0x00000000"), std::string::npos);
      EXPECT_EQ(result.output.find("(error 0x"), std::string::npos);
      EXPECT_EQ(result.output.find("conversion error"), std::string::npos);
      EXPECT_EQ(result.output.find("COCRInit"), std::string::npos);
      EXPECT_EQ(result.standardError.rfind("vantrel: ", 0), 0u);
    }
  }
  EXPECT_GE(failures, 100u);
  const std::vector<std::string> verbose = {HostTool(), "convert", CorpusPath("dmg-not-a-pdf.pdf"),
                                            "-o", work + "/x.txt", "--verbose"};
  const ProgramResult told = RunProgram(verbose);
  EXPECT_EQ(told.exitCode, 1);
  EXPECT_NE(told.output.find("(conversion error 4: "), std::string::npos) << told.output;
  // --format none writes nothing and says nothing of an output document.
  const ProgramResult none = RunProgram({HostTool(), "convert", CorpusPath("lo-report.pdf"), "x", "--format", "none"});
  EXPECT_EQ(none.exitCode, 0) << none.output;
  EXPECT_EQ(none.output, "converted 3 pages; --format none writes no file\n");
  // OCR names the engine that runs and prints no trace lines.
  const ProgramResult ocr = RunProgram({HostTool(), "convert", CorpusPath("scan-jpeg.pdf"), "-o", work + "/s.txt", "--ocr"});
  EXPECT_EQ(ocr.exitCode, 0) << ocr.output;
  EXPECT_EQ(ocr.output, "Using Tesseract OCR\nwrote " + work + "/s.txt\n");
  const ProgramResult searchable = RunProgram({HostTool(), "ocr", CorpusPath("scan-jpeg.pdf"), "-o", work + "/s.pdf"});
  EXPECT_EQ(searchable.exitCode, 0) << searchable.output;
  EXPECT_EQ(searchable.standardError, "") << searchable.output;
}

}  // namespace

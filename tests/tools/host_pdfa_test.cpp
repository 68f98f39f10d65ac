// `vantrel pdfa` over corpus files: the saved output passes qpdf --check
// and Ghostscript, embeds every font, carries a well-formed packet with
// the asked identification and a GTS_PDFA1 intent, and keeps the words;
// an encrypted input is refused and nothing is written.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::RunToolUncached;

// stat follows the path to whatever is there, so a directory counts too, and every stat failure
// counts as absent. The refusal tests below use this to show that no output file was left behind.
bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

// True when every row of pdffonts' table says "yes" in its emb column.
bool AllFontsEmbedded(const std::string& table) {
  // The header's "emb" gives the offset at which that column starts, and the same offset is then
  // read in each row, so the result depends on pdffonts lining its columns up.
  const size_t header = table.find("emb");
  // Output without the header, such as an error message or nothing at all, is a failure. A header
  // with no rows under it passes, since there is no font to object to.
  if (header == std::string::npos) return false;
  const size_t lineStart = table.rfind('\n', header);
  // The offset is counted from the start of the header's own line. With the header on the first
  // line it is the plain position; with a newline at 20 and "emb" at 70 it is 70 - 20 - 1 = 49.
  const size_t column = lineStart == std::string::npos ? header : header - lineStart - 1;
  // The inner find reaches the end of the header line, the outer one the end of the row of dashes
  // below it. From here on `line` is the newline just before the next row to read.
  size_t line = table.find('\n', table.find('\n', header) + 1);
  while (line != std::string::npos && line + 1 < table.size()) {
    const size_t end = table.find('\n', line + 1);
    const std::string row = table.substr(line + 1, end == std::string::npos ? std::string::npos : end - line - 1);
    // A row with nothing beyond the emb column is passed over, which also keeps substr within the
    // row. The first "no" is reported with its whole row and ends the scan.
    if (row.size() > column + 3 && row.substr(column, 3) != "yes") {
      ADD_FAILURE() << row;
      return false;
    }
    line = end;
  }
  return true;
}

// The parameter is a file name that CorpusPath resolves.
class HostPdfA : public ::testing::TestWithParam<const char*> {};

TEST_P(HostPdfA, SavedOutputIsPdfA2B) {
  const std::string source = CorpusPath(GetParam());
  const std::string out = vantrel::testing::ScratchDir() + "/out.pdf";
  const auto run = RunProgram({HostTool(), "pdfa", source, out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto check = RunToolUncached({"qpdf", "--check", out});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  // The nullpage device interprets the pages without writing an image, and -dPDFSTOPONERROR turns
  // errors Ghostscript would otherwise work around into a stop. -q drops the banner, so the output
  // must be empty.
  const auto gs = RunToolUncached({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dPDFSTOPONERROR", "-sDEVICE=nullpage", out});
  EXPECT_EQ(gs.exitCode, 0);
  EXPECT_EQ(gs.output, "");
  EXPECT_TRUE(AllFontsEmbedded(RunToolUncached({"pdffonts", out}).output));
  const std::string packet = RunToolUncached({"pdfinfo", "-meta", out}).output;
  // RDF lets a property stand as an element or as an attribute, so both spellings of the part, and
  // of the conformance below, are accepted.
  EXPECT_TRUE(packet.find("<pdfaid:part>2</pdfaid:part>") != std::string::npos ||
              packet.find("pdfaid:part=\"2\"") != std::string::npos);
  EXPECT_TRUE(packet.find("<pdfaid:conformance>B</pdfaid:conformance>") != std::string::npos ||
              packet.find("pdfaid:conformance=\"B\"") != std::string::npos);
  const std::string xml = vantrel::testing::ScratchDir() + "/packet.xml";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(xml, packet.data(), packet.size()));
  // xmllint is given no schema here, so this proves only that the packet is well-formed XML.
  EXPECT_EQ(RunToolUncached({"xmllint", "--noout", xml}).exitCode, 0);
  // qpdf's JSON shows the objects decoded, so the intent's name is found even when its object sits
  // in a compressed object stream.
  const std::string intents = RunToolUncached({"qpdf", "--json=2", "--json-key=qpdf", out}).output;
  EXPECT_NE(intents.find("/GTS_PDFA1"), std::string::npos);
  const std::string before = vantrel::testing::RunTool({"pdftotext", "-q", source, "-"}).output;
  const std::string after = RunToolUncached({"pdftotext", "-q", out, "-"}).output;
  // A source from which pdftotext gets no words has nothing to compare, so the recall check is
  // left out for it.
  if (!vantrel::testing::WordBag(before).empty()) {
    EXPECT_GE(vantrel::testing::WordRecall(before, after), 0.98);
  }
}

// The rule checker of tests/support over `path` claimed as `level`; its
// report, empty when every rule holds.
std::string CheckerFailures(const std::string& path, const std::string& level) {
  // The exit code is added to every failing report, so a script that dies without printing still
  // returns a non-empty string and cannot pass for a file that keeps the rules.
  const auto run = RunToolUncached({"python3", vantrel::testing::SourcePath("tests/support/pdfa_check.py"), path, level});
  return run.exitCode == 0 ? std::string() : run.output + " (exit " + std::to_string(run.exitCode) + ")";
}

// Each flavour over an OCR'd scan (its words in invisible text) and four
// born-digital files: the rules hold, every font is embedded, qpdf finds
// nothing, and the words stay.
TEST(HostPdfAFlavours, EveryFlavourPassesTheRulesAndKeepsTheWords) {
  const char* files[] = {"ocr/scan-searchable.pdf", "tex-article.pdf", "lo-report.pdf", "rl-form.pdf",
                         "mu-annots.pdf"};
  const std::string work = vantrel::testing::ScratchDir();
  for (const char* level : {"1b", "2b", "2u", "3b"}) {
    for (const char* file : files) {
      SCOPED_TRACE(std::string(level) + " " + file);
      const std::string source = CorpusPath(file);
      // All twenty level and file pairs write to this one path, so each pair's checks must finish
      // before the next run overwrites it.
      const std::string out = work + "/flavour.pdf";
      const auto run = RunProgram({HostTool(), "pdfa", source, out, "--level", level});
      ASSERT_EQ(run.exitCode, 0) << run.output;
      // The level's letter is put in upper case: "2u" gives "as PDF/A-2U" and a newline. The
      // newline matters, because a message that goes on to explain a fallback to level B would not
      // match.
      std::string flavour = std::string("as PDF/A-") + level[0] + static_cast<char>(level[1] - 'a' + 'A') + "\n";
      EXPECT_NE(run.output.find(flavour), std::string::npos) << run.output;
      EXPECT_EQ(CheckerFailures(out, level), "");
      EXPECT_EQ(RunToolUncached({"qpdf", "--check", out}).exitCode, 0);
      EXPECT_TRUE(AllFontsEmbedded(RunToolUncached({"pdffonts", out}).output));
      const std::string before = vantrel::testing::RunTool({"pdftotext", "-q", source, "-"}).output;
      const std::string after = RunToolUncached({"pdftotext", "-q", out, "-"}).output;
      EXPECT_GE(vantrel::testing::WordRecall(before, after), 0.99);
    }
  }
}

// The checker itself: a file that is no PDF/A fails the rules it breaks.
TEST(HostPdfAFlavours, TheCheckerFailsASourceFile) {
  // Level 1a is the strict choice: part 1 forbids object streams and level A demands a structure
  // tree, so "objstm:" and "structure:" can both fail.
  const std::string report = CheckerFailures(CorpusPath("tex-article.pdf"), "1a");
  for (const char* rule : {"header:", "objstm:", "intent:", "xmp:", "structure:"})
    EXPECT_NE(report.find(rule), std::string::npos) << rule << "\n" << report;
  // A rule the file does not break must stay out of the report, so a checker that failed
  // everything would be caught here.
  EXPECT_EQ(report.find("fonts:"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostPdfA,
                         ::testing::Values("lo-report.pdf", "rl-form.pdf", "mu-annots.pdf", "tex-article.pdf",
                                           "gs-manpage.pdf", "gs-pdfa2.pdf", "real/tug2003-slides.pdf"));

TEST(HostPdfAErrors, EncryptedInputIsRefusedAndNothingIsWritten) {
  const std::string out = vantrel::testing::ScratchDir() + "/enc.pdf";
  const auto run = RunProgram({HostTool(), "pdfa", CorpusPath("enc-aes-128.pdf"), out, "--password", "user"});
  // Exit code 1 is for an input that cannot be converted; the usage errors in the next test give
  // 2. The password is supplied, and the message must name the encryption itself as the reason.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("enc-aes-128.pdf to PDF/A: it is encrypted, and PDF/A forbids encryption"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("encrpt"), std::string::npos) << run.output;
  EXPECT_FALSE(Exists(out));
}

// The levels that exist are written and named; level A of an untagged
// input is refused, or written as level B when asked, and never claimed.
TEST(HostPdfAErrors, LevelsAndBadOptions) {
  const std::string work = vantrel::testing::ScratchDir();
  // A null `part` marks a refused case: no output may exist and `letter` is not read. Otherwise
  // both are looked up in the saved packet, which for "2a" with the fallback must say B.
  const struct {
    std::vector<std::string> options;
    int exitCode;
    const char* part;  // pdfaid part expected, or null
    const char* letter;
    const char* said;  // in the output
  } cases[] = {
      {{"--level", "3u"}, 0, "3", "U", "as PDF/A-3U\n"},
      {{"--level", "1b"}, 0, "1", "B", "as PDF/A-1B\n"},
      {{"--part", "1", "--conformance", "a"}, 1, nullptr, nullptr,
       "to PDF/A-1A: level A needs a tagged input (a structure tree and MarkInfo) and this one is untagged"},
      {{"--level", "2a", "--level-b-if-untagged"}, 0, "2", "B",
       "as PDF/A-2B (the input is untagged, so level B and not A)"},
      {{"--level", "1u"}, 2, nullptr, nullptr, "PDF/A-1 has no level U"},
      {{"--part", "1", "--conformance", "u"}, 2, nullptr, nullptr, "PDF/A-1 has no level U"},
      {{"--level", "4b"}, 2, nullptr, nullptr, "bad --level"},
      {{"--conformance", "x"}, 2, nullptr, nullptr, "bad --conformance"},
  };
  int index = 0;
  for (const auto& test : cases) {
    // Each case has its own file, level0.pdf to level7.pdf, so the check that a refused case wrote
    // nothing cannot trip over the output of an earlier one.
    const std::string out = work + "/level" + std::to_string(index++) + ".pdf";
    std::vector<std::string> argv = {HostTool(), "pdfa", CorpusPath("tex-article.pdf"), out};
    argv.insert(argv.end(), test.options.begin(), test.options.end());
    SCOPED_TRACE(argv.back());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, test.exitCode) << run.output;
    EXPECT_NE(run.output.find(test.said), std::string::npos) << run.output;
    if (!test.part) {
      EXPECT_FALSE(Exists(out));
      continue;
    }
    const std::string packet = RunToolUncached({"pdfinfo", "-meta", out}).output;
    // The closing "<" or quote is part of the search, so the whole value has to match and not just
    // its beginning.
    EXPECT_TRUE(packet.find(std::string("<pdfaid:part>") + test.part + "<") != std::string::npos ||
                packet.find(std::string("pdfaid:part=\"") + test.part + "\"") != std::string::npos);
    EXPECT_TRUE(packet.find(std::string("<pdfaid:conformance>") + test.letter + "<") != std::string::npos ||
                packet.find(std::string("pdfaid:conformance=\"") + test.letter + "\"") != std::string::npos);
  }
}

}  // namespace

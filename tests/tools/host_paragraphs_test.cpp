// `vantrel paragraphs` and `vantrel edit-text` on lo-report and lo-cjk:
// every paragraph of the Word sources (body, table cells, header and
// footer, as python3-docx reads them) comes out as one paragraph, with
// nearly all of pdftotext's words; "Hello " typed before the title's first
// word shows in pdftotext where it was typed (the title re-wrapped) while
// every other word and page stays, and qpdf finds the saved file sound; the arguments the
// commands refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

// Text with every white-space character taken out (the PDF's line breaks
// and the Word text's spaces then compare equal in any script).
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

// A leading list bullet or number ("•", "-", "1.", "2)") and what follows
// it, taken off.
std::string WithoutListMark(const std::string& text) {
  static const std::regex mark("^\\s*(\xE2\x80\xA2|\xEF\x82\xB7|\xE2\x97\xA6|\xE2\x96\xAA|-|[0-9]+[.)])\\s+");
  return std::regex_replace(text, mark, "", std::regex_constants::format_first_only);
}

// The paragraphs of a Word file: body paragraphs, table cells (each cell's
// text, a merged cell once), headers and footers, empty ones left out.
std::vector<std::string> WordParagraphs(const std::string& docx) {
  const auto read = vantrel::testing::RunDebianPython(
      "import docx, sys\n"
      "d = docx.Document(sys.argv[1])\n"
      "seen = set()\n"
      "out = [p.text for p in d.paragraphs]\n"
      "for t in d.tables:\n"
      "  for r in t.rows:\n"
      "    for c in r.cells:\n"
      "      if id(c._tc) in seen: continue\n"
      "      seen.add(id(c._tc))\n"
      "      out.append(c.text)\n"
      "for s in d.sections:\n"
      "  out += [p.text for p in s.header.paragraphs] + [p.text for p in s.footer.paragraphs]\n"
      "for t in out:\n"
      "  t = ' '.join(t.split())\n"
      "  if t: print(t)\n",
      {docx});
  EXPECT_EQ(read.exitCode, 0) << read.output;
  std::vector<std::string> lines;
  std::istringstream in(read.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Printed {
  int page = 0, block = 0, paragraph = 0;
  double box[4] = {};
  std::string text;
};

std::vector<Printed> ParseParagraphs(const std::string& output) {
  std::vector<Printed> printed;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    Printed p;
    const size_t tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << line;
    if (tab == std::string::npos) continue;
    EXPECT_EQ(std::sscanf(line.substr(0, tab).c_str(), "%d %d %d %lf %lf %lf %lf", &p.page, &p.block, &p.paragraph,
                          &p.box[0], &p.box[1], &p.box[2], &p.box[3]),
              7)
        << line;
    EXPECT_LE(p.box[0], p.box[2]) << line;
    EXPECT_LE(p.box[1], p.box[3]) << line;
    p.text = line.substr(tab + 1);
    printed.push_back(p);
  }
  return printed;
}

struct ParagraphCase {
  const char* pdf;
  const char* docx;
  bool characters;  // words counted by character (CJK)
};

class HostParagraphs : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(HostParagraphs, EveryWordParagraphIsOneParagraphWithPdftotextsWords) {
  const ParagraphCase c = GetParam();
  const std::string pdf = CorpusPath(c.pdf);
  const auto run = RunProgram({HostTool(), "paragraphs", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<Printed> printed = ParseParagraphs(run.standardOutput);
  ASSERT_FALSE(printed.empty());
  std::vector<std::string> ours;
  std::string all;
  for (const Printed& p : printed) {
    ours.push_back(Squeezed(WithoutListMark(p.text)));
    all += p.text + "\n";
  }
  for (const std::string& expected : WordParagraphs(CorpusPath(std::string("sources/") + c.docx))) {
    const std::string wanted = Squeezed(WithoutListMark(expected));
    EXPECT_NE(std::find(ours.begin(), ours.end(), wanted), ours.end())
        << "no paragraph \"" << expected << "\" in\n" << all;
  }
  const std::string words = vantrel::testing::PdfText(pdf);
  EXPECT_GE(vantrel::testing::TokenRecall(words, all, c.characters), 0.98) << all;

  // One page alone gives that page's lines of the whole listing.
  const auto one = RunProgram({HostTool(), "paragraphs", pdf, "--page", "1"});
  ASSERT_EQ(one.exitCode, 0) << one.output;
  std::string first;
  for (const Printed& p : printed) {
    if (p.page != 1) break;
    first += p.text;
  }
  std::string alone;
  for (const Printed& p : ParseParagraphs(one.standardOutput)) {
    EXPECT_EQ(p.page, 1);
    alone += p.text;
  }
  EXPECT_EQ(alone, first);
}

INSTANTIATE_TEST_SUITE_P(Sources, HostParagraphs,
                         ::testing::Values(ParagraphCase{"lo-report.pdf", "lo-report.docx", false},
                                           ParagraphCase{"lo-cjk.pdf", "lo-cjk.docx", true}),
                         [](const auto& info) { return std::string(info.param.docx).substr(0, 6) == "lo-cjk" ? "Cjk" : "Report"; });

struct Word {
  double x0, y0, x1, y1;  // pdftotext's space: y down from the page's top
  std::string text;
};

// The lines of one page as pdftotext -bbox-layout finds them.
std::vector<std::vector<Word>> PdftotextLines(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string html = vantrel::testing::RunTool({"pdftotext", "-bbox-layout", "-f", n, "-l", n, pdf, "-"}).output;
  static const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::vector<std::vector<Word>> lines;
  std::istringstream in(html);
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (line.find("<line ") != std::string::npos) lines.emplace_back();
    if (std::regex_search(line, m, word) && !lines.empty()) {
      lines.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
  }
  return lines;
}

std::map<std::string, int> WordCounts(const std::vector<std::vector<Word>>& lines) {
  std::map<std::string, int> counts;
  for (const auto& line : lines) {
    for (const Word& w : line) ++counts[w.text];
  }
  return counts;
}

double PageHeight(const std::string& pdf) {
  const std::string info = vantrel::testing::RunTool({"pdfinfo", pdf}).output;
  std::smatch m;
  static const std::regex size("Page size:\\s+([0-9.]+) x ([0-9.]+)");
  return std::regex_search(info, m, size) ? std::stod(m[2]) : 0;
}

std::string PageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return vantrel::testing::RunTool({"pdftotext", "-f", n, "-l", n, pdf, "-"}).output;
}

TEST(HostEditText, HelloTypedBeforeTheTitleShowsThereAndLeavesTheRest) {
  const std::string pdf = CorpusPath("lo-report.pdf");
  const auto before = PdftotextLines(pdf, 1);
  // The title: the line that is just "Annual report".
  const Word* title = nullptr;
  for (const auto& line : before) {
    if (line.size() == 2 && line[0].text == "Annual" && line[1].text == "report") title = &line[0];
  }
  ASSERT_TRUE(title);
  const double height = PageHeight(pdf);
  ASSERT_GT(height, 0);
  char at[64];
  std::snprintf(at, sizeof(at), "%.2f,%.2f", title->x0 + 1, height - (title->y0 + title->y1) / 2);
  const std::string out = ScratchDir() + "/hello.pdf";
  const auto run = RunProgram({HostTool(), "edit-text", pdf, out, "--page", "1", "--at", at, "--insert", "Hello "});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto after = PdftotextLines(out, 1);
  bool found = false;
  for (const auto& line : after) {
    // The title re-wraps in its narrow frame: "report" may go down a line.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i].text == "Hello" && line[i + 1].text == "Annual") {
        found = true;
        EXPECT_LT(line[i].x1, line[i + 1].x0);
        EXPECT_NEAR(line[i].x0, title->x0, 1.0);
      }
    }
  }
  EXPECT_TRUE(found) << PageText(out, 1);
  std::map<std::string, int> expected = WordCounts(before);
  ++expected["Hello"];
  EXPECT_EQ(WordCounts(after), expected);
  for (int page = 2; page <= 3; ++page) EXPECT_EQ(PageText(out, page), PageText(pdf, page)) << page;
  const auto check = vantrel::testing::RunTool({"qpdf", "--check", out});
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

// Occurrences of `word` in `text`, any case.
size_t CountAnyCase(std::string text, const std::string& word) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(HostEditText, EveryRevenueOfPageOneBecomesEarnings) {
  const std::string pdf = CorpusPath("lo-report.pdf");
  const size_t revenue = CountAnyCase(PageText(pdf, 1), "revenue");
  ASSERT_GT(revenue, 0u);
  const std::string out = ScratchDir() + "/earnings.pdf";
  const auto run = RunProgram(
      {HostTool(), "edit-text", pdf, out, "--page", "1", "--find", "revenue", "--replace", "earnings", "--all"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("replaced " + std::to_string(revenue)), std::string::npos) << run.output;
  const std::string text = PageText(out, 1);
  EXPECT_EQ(CountAnyCase(text, "revenue"), 0u) << text;
  EXPECT_EQ(CountAnyCase(text, "earnings"), revenue) << text;
  for (int page = 2; page <= 3; ++page) EXPECT_EQ(PageText(out, page), PageText(pdf, page)) << page;
  const auto check = vantrel::testing::RunTool({"qpdf", "--check", out});
  EXPECT_EQ(check.exitCode, 0) << check.output;

  // Without --all only the first match goes; with --match-case and
  // --whole-word "Revenue" leaves the lower-case ones and "revenues".
  const std::string one = ScratchDir() + "/one.pdf";
  const auto first = RunProgram({HostTool(), "edit-text", pdf, one, "--page", "1", "--find", "Revenue", "--replace",
                                 "Income", "--match-case", "--whole-word"});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string oneText = PageText(one, 1);
  EXPECT_EQ(CountAnyCase(oneText, "income"), 1u);
  EXPECT_EQ(CountAnyCase(oneText, "revenue"), revenue - 1);
}

// A page showing "revenue" itself and through a form XObject: --all
// replaces both, the form's stream written back with the page's.
TEST(HostEditText, ReplacementReachesTheTextOfFormsOnThePage) {
  const std::string form = "BT /F1 12 Tf 0 0 Td (form revenue) Tj ET";
  const std::string content = "BT /F1 12 Tf 72 700 Td (page revenue) Tj ET q 1 0 0 1 72 600 cm /Fm Do Q";
  const std::string font = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
  const std::string pdf = ScratchDir() + "/form-revenue.pdf";
  const std::string bytes = model_test::OnePagePdf(
      content, "<< " + font + " /XObject << /Fm 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 300 100] /Resources << " + font + " >> /Length " +
       std::to_string(form.size()) + " >>\nstream\n" + form + "\nendstream"});
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(pdf, bytes.data(), bytes.size()));
  ASSERT_EQ(CountAnyCase(PageText(pdf, 1), "revenue"), 2u);
  const std::string out = ScratchDir() + "/form-takings.pdf";
  const auto run = RunProgram(
      {HostTool(), "edit-text", pdf, out, "--page", "1", "--find", "revenue", "--replace", "takings", "--all"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("replaced 2"), std::string::npos) << run.output;
  const std::string text = PageText(out, 1);
  EXPECT_EQ(CountAnyCase(text, "revenue"), 0u) << text;
  EXPECT_NE(text.find("page takings"), std::string::npos) << text;
  EXPECT_NE(text.find("form takings"), std::string::npos) << text;
  const auto check = vantrel::testing::RunTool({"qpdf", "--check", out});
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

// "ä€" typed into lo-report's first body paragraph (an embedded DejaVu
// Serif subset that lacks them) with DejaVu Sans as the fallback font:
// pdftotext reads them, and pdffonts lists the DejaVu Sans font the new
// text object uses, which the plain typing does not add.
TEST(HostEditText, FallbackFontsServeCharactersTheParagraphsFontLacks) {
  const std::string pdf = CorpusPath("lo-report.pdf");
  const std::vector<std::vector<Word>> lines = PdftotextLines(pdf, 1);
  // The first word of the report's first body line ("Product team ...").
  const Word* body = nullptr;
  for (const auto& line : lines) {
    if (!line.empty() && line[0].text == "Product") {
      body = &line[0];
      break;
    }
  }
  ASSERT_NE(body, nullptr);
  const double height = PageHeight(pdf);
  char at[64];
  std::snprintf(at, sizeof(at), "%.2f,%.2f", body->x0 + 1, height - (body->y0 + body->y1) / 2);
  auto fonts = [](const std::string& path) {
    return vantrel::testing::RunTool({"pdffonts", "-f", "1", "-l", "1", path}).output;
  };
  const std::string plain = ScratchDir() + "/plain.pdf";
  const std::string listed = ScratchDir() + "/listed.pdf";
  ASSERT_EQ(RunProgram({HostTool(), "edit-text", pdf, plain, "--page", "1", "--at", at, "--insert", "ä€"}).exitCode, 0);
  const auto run = RunProgram({HostTool(), "edit-text", pdf, listed, "--page", "1", "--at", at, "--insert", "ä€",
                               "--fallback-font", "No Such Family", "--fallback-font", "DejaVu Sans"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(PageText(listed, 1).find("ä€"), std::string::npos);
  // The new font: an embedded Type0 subset of DejaVu Sans (the page's own
  // fonts are simple TrueType subsets).
  const std::regex added("\\n[A-Z]{6}\\+DejaVuSans +CID TrueType +Identity-H +yes yes");
  EXPECT_TRUE(std::regex_search(fonts(listed), added)) << fonts(listed);
  EXPECT_FALSE(std::regex_search(fonts(plain), added)) << fonts(plain);
}

TEST(HostEditText, RefusedArgumentsSayWhy) {
  const std::string pdf = CorpusPath("lo-report.pdf");
  const std::string out = ScratchDir() + "/refused.pdf";
  struct Case {
    std::vector<std::string> arguments;
    int exit;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"edit-text", pdf, out, "--page", "1", "--at", "100,700"}, 2, "--insert TEXT"},
      {{"edit-text", pdf, out, "--page", "1", "--at", "x,700", "--insert", "a"}, 2, "bad point"},
      {{"edit-text", pdf, out, "--page", "1", "--at", "nan,1", "--insert", "a"}, 2, "bad point"},
      {{"edit-text", pdf, out, "--page", "0", "--at", "1,1", "--insert", "a"}, 2, "bad page number"},
      {{"edit-text", pdf, out, "--page", "9", "--at", "1,1", "--insert", "a"}, 1, "past the end"},
      {{"edit-text", pdf, out, "--page", "1", "--at", "1,1", "--insert", "a"}, 1, "no paragraph at 1,1"},
      {{"edit-text", pdf, pdf, "--page", "1", "--at", "100,700", "--insert", "a"}, 2, ""},
      {{"edit-text", pdf, out, "--page", "1", "--at", "1,1", "--insert", "a", "--bogus"}, 2, "unknown"},
      {{"edit-text", pdf, out, "--page", "1", "--find", "revenue"}, 2, "--replace TEXT"},
      {{"edit-text", pdf, out, "--page", "1", "--find", "", "--replace", "a"}, 2, "--find needs"},
      {{"edit-text", pdf, out, "--page", "1", "--find", "a", "--replace", "b", "--at", "1,1"}, 2, "not both"},
      {{"edit-text", pdf, out, "--page", "1", "--find", "zebra", "--replace", "b"}, 1, "is not on page 1"},
      {{"edit-text", pdf, out, "--page", "1", "--all", "--replace", "b"}, 2, "--find TEXT"},
      {{"edit-text", pdf, out, "--page", "1", "--at", "100,700", "--insert", "a", "--fallback-font", ""}, 2,
       "--fallback-font needs a family name"},
      {{"edit-text", pdf, out, "--page", "1", "--at", "100,700", "--style", "heavy"}, 2, "unknown style \"heavy\""},
      {{"edit-text", pdf, out, "--page", "1", "--at", "100,700", "--style", "bold", "--insert", "a"}, 2,
       "takes no --insert"},
      {{"edit-text", pdf, out, "--page", "1", "--style", "bold"}, 2, "--at X,Y and --style STYLE"},
      {{"edit-text", pdf, out, "--page", "1", "--at", "1,1", "--style", "bold"}, 1, "no paragraph at 1,1"},
      {{"paragraphs"}, 2, "paragraphs needs one INPUT"},
      {{"paragraphs", pdf, "--page", "4"}, 1, "past the end"},
      {{"paragraphs", CorpusPath("dmg-not-a-pdf.pdf")}, 1, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, c.exit) << c.says << ": " << run.output;
    EXPECT_NE(run.standardError.find(c.says), std::string::npos) << run.output;
  }
  EXPECT_TRUE(vantrel::testing::ReadFileBytes(out).empty());
}

}  // namespace

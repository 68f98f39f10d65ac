// Running heads and page numbers of a converted document: a five-page file
// with a head at the top and "Page N" at the foot of every page converts
// (by the example host) into a header part and a footer part whose number
// is a PAGE field, with neither left in the body, and LibreOffice prints
// them where the source has them; the same text repeated in the middle of
// the pages stays body text. Book pages whose number stands at the outer
// edge ("Guide 3" at the right of odd pages, "4 Guide" at the left of even
// ones) give footers too, and a chapter's numbered line counts with the
// numbered lines of the other chapters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"

namespace {

using namespace vantrel::testing;

// Words of the body lines, different on every page, so that no body line
// repeats anywhere.
const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel",
                              "india", "juliet", "kilo", "lima", "mike", "november", "oscar", "papa",
                              "quebec", "romeo", "sierra", "tango", "uniform", "victor", "whiskey", "xray"};

struct Line {
  float x;
  float y;
  int size;
  std::string text;
};

// A Letter-size PDF in Helvetica: the lines of each page as given.
std::string BuildPdf(const std::vector<std::vector<Line>>& pages) {
  const size_t count = pages.size();
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  std::string kids;
  for (size_t i = 0; i < count; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  bodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (size_t i = 0; i < count; ++i) {
    std::string content;
    for (const Line& line : pages[i]) {
      char head[96];
      std::snprintf(head, sizeof head, "BT /F1 %d Tf %.1f %.1f Td (", line.size, line.x, line.y);
      content += head + line.text + ") Tj ET\n";
    }
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 " +
                     std::to_string(4 + 2 * count) + " 0 R >> >> "
                     "/Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
    bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  }
  // /F2, the bold face, for lines whose text switches to it.
  bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
  return parser_test::BuildPdf(bodies).bytes;
}

// Page `page` (from 0) of the fixture: ten body lines, with the running
// lines the caller adds.
std::vector<Line> BodyLines(size_t page) {
  std::vector<Line> lines;
  for (int k = 0; k < 10; ++k) {
    std::string text;
    for (int w = 0; w < 6; ++w) {
      if (w) text += " ";
      text += kWords[(page * 7 + k * 5 + w * 3) % 24];
    }
    lines.push_back({72, 680.0f - 22.0f * k, 12, text});
  }
  return lines;
}

struct Converted {
  std::string pdf;
  std::string docx;
};

Converted ConvertFixture(const std::string& name, const std::vector<std::vector<Line>>& pages) {
  Converted result;
  const std::string dir = ScratchDir();
  result.pdf = dir + "/" + name + ".pdf";
  result.docx = dir + "/" + name + ".docx";
  std::ofstream(result.pdf, std::ios::binary) << BuildPdf(pages);
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", result.pdf, result.docx, "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return result;
}

// python-docx's view: per page section the texts of its header and footer
// ("-" for none; tabs as spaces, the page field's text included), then the
// body's paragraph texts; and the field instructions of every part.
constexpr char kReadScript[] = R"py(
import sys, docx, zipfile, re
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
def text(part):
    if part.is_linked_to_previous: return '-'
    return '|'.join(''.join(x.text or '' if x.tag == W + 't' else ' ' for x in p.iter(W + 't', W + 'tab')).strip()
                    for p in part._element.iter(W + 'p'))
d = docx.Document(sys.argv[1])
for s in d.sections:
    if s.start_type != docx.enum.section.WD_SECTION.NEW_PAGE: continue
    print('section', repr(text(s.header)), repr(text(s.footer)))
for p in d.paragraphs:
    if p.text.strip(): print('body', repr(p.text))
z = zipfile.ZipFile(sys.argv[1])
for n in sorted(z.namelist()):
    if re.match(r'word/(header|footer)\d+\.xml', n):
        print('part', n, ' '.join(re.findall(r'w:instr="([^"]*)"', z.read(n).decode())))
)py";

std::vector<std::string> ReadBack(const std::string& docx) {
  ToolResult read = RunDebianPython(kReadScript, {docx});
  EXPECT_EQ(read.exitCode, 0) << read.output;
  std::vector<std::string> lines;
  std::istringstream in(read.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The middle height of the first line of page `page` (from 1) whose text
// begins with `text`, as pdftotext reads it (the edges depend on the font's
// metrics); -1 when there is none.
float LineMiddle(const std::string& pdf, int page, const std::string& text) {
  ToolResult run = RunTool({"pdftotext", "-bbox-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  std::regex line(R"re(<line xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">\s*<word[^>]*>([^<]*)</word>)re");
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
    if ((*it)[3].str().rfind(text, 0) == 0) return (std::stof((*it)[1].str()) + std::stof((*it)[2].str())) / 2.0f;
  }
  return -1.0f;
}

// The left edge of the first word `text` of page `page` (from 1), as
// pdftotext reads it; -1 when there is none.
float WordLeft(const std::string& pdf, int page, const std::string& text) {
  ToolResult run = RunTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  std::regex word(R"re(<word xMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), word), end; it != end; ++it) {
    if ((*it)[2].str() == text) return std::stof((*it)[1].str());
  }
  return -1.0f;
}

TEST(DocxRunningLines, HeadAndPageNumbersGoIntoHeaderAndFooterParts) {
  std::vector<std::vector<Line>> pages;
  for (size_t p = 0; p < 5; ++p) {
    std::vector<Line> lines = BodyLines(p);
    lines.push_back({72, 750, 10, "Quarterly Report"});
    lines.push_back({280, 40, 10, "Page " + std::to_string(p + 1)});
    pages.push_back(lines);
  }
  Converted converted = ConvertFixture("running", pages);
  EXPECT_EQ(DocxPackageProblems(converted.docx), "");
  std::vector<std::string> read = ReadBack(converted.docx);
  int sections = 0;
  int footers = 0;
  for (const std::string& line : read) {
    if (line.rfind("section", 0) == 0) {
      ++sections;
      // Every page shares the footer, whose field keeps the first page's
      // number as its text; the number stands in a frame, followed by the
      // footer's own empty paragraph.
      EXPECT_EQ(line, "section 'Quarterly Report' 'Page 1|'");
    }
    // The body keeps its own lines only.
    EXPECT_EQ(line.find("body 'Quarterly"), std::string::npos) << line;
    EXPECT_EQ(line.find("body 'Page"), std::string::npos) << line;
    if (line.rfind("part word/footer", 0) == 0) {
      ++footers;
      EXPECT_NE(line.find(" PAGE "), std::string::npos) << line;
    }
    if (line.rfind("part word/header", 0) == 0) {
      EXPECT_EQ(line.find("PAGE"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(sections, 5);
  // One footer for all five pages: the number is a field.
  EXPECT_EQ(footers, 1);
  EXPECT_TRUE(std::count(read.begin(), read.end(), "part word/header1.xml ") == 1);

  // LibreOffice prints the head and each page's number where they stand
  // in the source, on the source's baselines to half a point.
  const std::string printed = ConvertWithLibreOffice(converted.docx);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(PdfPageCount(printed), 5);
  for (int page = 1; page <= 5; ++page) {
    const float head = LineMiddle(converted.pdf, page, "Quarterly");
    const float number = LineMiddle(converted.pdf, page, "Page");
    ASSERT_GT(head, 0.0f);
    ASSERT_GT(number, 0.0f);
    EXPECT_NEAR(LineMiddle(printed, page, "Quarterly"), head, 0.5f) << page;
    EXPECT_NEAR(LineMiddle(printed, page, "Page"), number, 0.5f) << page;
  }
  EXPECT_NE(PdfText(printed).find("Page 4"), std::string::npos);
}

// A head whose words change face inside a word ("Re" plain, "port" bold,
// drawn against each other) keeps the word whole in the header; words a
// space apart keep their blank.
TEST(DocxRunningLines, WordsOfTheHeadThatTouchStayJoined) {
  std::vector<std::vector<Line>> pages;
  for (size_t p = 0; p < 5; ++p) {
    std::vector<Line> lines = BodyLines(p);
    lines.push_back({72, 750, 10, "Annual Re) Tj /F2 10 Tf (port) Tj /F1 10 Tf ( 2024"});
    pages.push_back(lines);
  }
  Converted converted = ConvertFixture("touching", pages);
  EXPECT_EQ(DocxPackageProblems(converted.docx), "");
  int sections = 0;
  for (const std::string& line : ReadBack(converted.docx)) {
    if (line.rfind("section", 0) != 0) continue;
    ++sections;
    EXPECT_EQ(line, "section 'Annual Report 2024' '-'");
  }
  EXPECT_EQ(sections, 5);
  EXPECT_NE(PdfText(converted.pdf).find("Annual Report 2024"), std::string::npos);
}

TEST(DocxRunningLines, RepeatedTextAwayFromTheEdgesStaysInTheBody) {
  std::vector<std::vector<Line>> pages;
  for (size_t p = 0; p < 5; ++p) {
    std::vector<Line> lines = BodyLines(p);
    lines.push_back({72, 400, 12, "Mail: contact@example.org"});
    pages.push_back(lines);
  }
  Converted converted = ConvertFixture("middle", pages);
  int mails = 0;
  for (const std::string& line : ReadBack(converted.docx)) {
    if (line.rfind("section", 0) == 0) {
      EXPECT_EQ(line, "section '-' '-'");
    }
    EXPECT_NE(line.rfind("part ", 0), 0u) << line;
    if (line.rfind("body 'Mail: contact@example.org", 0) == 0) ++mails;
  }
  EXPECT_EQ(mails, 5);
}

// A page-number line of page `page` (from 1) of a US Letter page in 10 pt
// Helvetica: "<text> N" flush with the right margin on odd pages, "N <text>"
// flush with the left margin on even ones (the right edge estimated from
// Helvetica's widths).
Line MirroredNumberLine(size_t page, const std::string& text, int number) {
  const std::string digits = std::to_string(number);
  if (page % 2 == 0) return {72, 40, 10, digits + " " + text};
  // Helvetica digits are 0.556 em wide; letters are near 0.5 em.
  const float width = 10.0f * (0.556f * static_cast<float>(digits.size()) + 0.278f + 0.5f * static_cast<float>(text.size()));
  return {540.0f - width, 40, 10, text + " " + digits};
}

struct MirroredCase {
  const char* name;
  // Pages of the fixture, and the first page whose footer is the mirrored
  // line; the pages before it carry a centred bare number.
  size_t pages;
  size_t firstMirrored;
  // The number printed: the page's own (true) or always 7.
  bool counts;
  // The mirrored lines go into footer parts (else they stay body text).
  bool footers;
};

TEST(DocxRunningLines, MirroredPageNumberLines) {
  const MirroredCase cases[] = {
      // Two odd and two even pages: the two forms together are one line.
      {"mirrored", 4, 1, true, true},
      // Four mirrored pages of twelve, after eight with a bare number: the
      // chapter's line is on too few pages alone, the numbered lines of
      // the place are on all of them.
      {"chapters", 12, 9, true, true},
      // A number that does not count with the pages is no page number, and
      // each form alone stands on too few pages.
      {"constant", 4, 1, false, false},
  };
  for (const MirroredCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<Line>> pages;
    for (size_t p = 1; p <= c.pages; ++p) {
      std::vector<Line> lines = BodyLines(p - 1);
      const int number = c.counts ? static_cast<int>(p) : 7;
      if (p >= c.firstMirrored) lines.push_back(MirroredNumberLine(p, "Guide", number));
      else lines.push_back({300, 40, 10, std::to_string(number)});
      pages.push_back(lines);
    }
    Converted converted = ConvertFixture(std::string("mirrored-") + c.name, pages);
    EXPECT_EQ(DocxPackageProblems(converted.docx), "");
    int guides = 0;
    int fields = 0;
    for (const std::string& line : ReadBack(converted.docx)) {
      if (line.find("body '") == 0 && line.find("Guide") != std::string::npos) ++guides;
      if (line.rfind("part word/footer", 0) == 0 && line.find(" PAGE ") != std::string::npos) ++fields;
    }
    const int mirrored = static_cast<int>(c.pages - c.firstMirrored + 1);
    if (!c.footers) {
      EXPECT_EQ(guides, mirrored);
      EXPECT_EQ(fields, 0);
      continue;
    }
    EXPECT_EQ(guides, 0);
    // One footer for the odd pages' form and one for the even pages'.
    EXPECT_GE(fields, 2);

    // LibreOffice prints every page's number line at its height and on its
    // side of the page (its word where the source has it), with the page's
    // own number.
    const std::string printed = ConvertWithLibreOffice(converted.docx);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(PdfPageCount(printed), static_cast<int>(c.pages));
    for (size_t page = c.firstMirrored; page <= c.pages; ++page) {
      const std::string first = page % 2 == 0 ? std::to_string(page) : "Guide";
      const float source = LineMiddle(converted.pdf, static_cast<int>(page), first);
      ASSERT_GT(source, 0.0f) << page;
      EXPECT_NEAR(LineMiddle(printed, static_cast<int>(page), first), source, 1.0f) << page;
      const float left = WordLeft(converted.pdf, static_cast<int>(page), "Guide");
      ASSERT_GT(left, 0.0f) << page;
      EXPECT_NEAR(WordLeft(printed, static_cast<int>(page), "Guide"), left, 2.0f) << page;
      ToolResult text = RunTool({"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page),
                                 printed, "-"});
      const std::string expected = page % 2 == 0 ? std::to_string(page) + " Guide" : "Guide " + std::to_string(page);
      EXPECT_NE(text.output.find(expected), std::string::npos) << page << ": " << text.output;
    }
  }
}

// The LuaTeX manual's pages 17 to 20 carry "Introduction 13" at the right
// and "14 Introduction" at the left, four pages of twenty after twelve with
// a bare number: they go into footer parts, and none stays in the body.
TEST(DocxRunningLines, MirroredLinesOfTheLuaTeXManual) {
  const std::string docx = ScratchDir() + "/luatex-running.docx";
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                    CorpusPath("real/luatex.pdf"), docx, "--pages", "1-20", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> footers;
  const std::regex numberLine(R"re(body '(\d+ Introduction|Introduction \d+)\s*')re");
  for (const std::string& line : ReadBack(docx)) {
    std::smatch match;
    static const std::regex section(R"re(section '[^']*' '([^']*)')re");
    if (std::regex_match(line, match, section)) footers.push_back(match[1].str());
    EXPECT_FALSE(std::regex_match(line, numberLine)) << line;
  }
  ASSERT_EQ(footers.size(), 20u);
  for (size_t page = 17; page <= 20; ++page) {
    const std::string expected = page % 2 ? "Introduction 13" : "14 Introduction";
    EXPECT_EQ(footers[page - 1].substr(0, expected.size()), expected) << page;
  }
}

}  // namespace

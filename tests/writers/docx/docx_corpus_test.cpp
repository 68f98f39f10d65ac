// Corpus files converted to docx by the example host (`vantrel convert`)
// and read back by the reference tools: every file that loads gives a
// package that tests clean with one new-page section per page, the
// temporary folder is left empty, files that do not load end with the
// driver's error and no output; LibreOffice prints the source's page
// count; pictures keep their place, two-column text stays in two-column
// sections in reading order, links become hyperlinks, alpha fills print as
// the original.

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/host_corpus_conversion.h"
#include "tests/support/office_tools.h"
#include "tests/support/raster_compare.h"
#include "tests/writers/docx/docx_test_package.h"

namespace {

using namespace vantrel::testing;

// Every corpus PDF (real documents included), as names below the corpus.
std::vector<std::string> CorpusNames(bool damaged) {
  std::vector<std::string> names;
  for (const std::string& folder : {std::string(), std::string("real/")}) {
    DIR* dir = opendir(CorpusPath(folder).c_str());
    if (!dir) continue;
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() < 5 || name.substr(name.size() - 4) != ".pdf") continue;
      if ((name.rfind("dmg-", 0) == 0) == damaged) names.push_back(folder + name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 4);
  for (char& c : name) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

struct Conversion {
  int exitCode = -1;
  std::string output;  // what the host printed, standard error included
  std::string docx;    // the output's path
  bool tempLeftEmpty = false;
};

// Converts a corpus file with a fresh, empty TMPDIR; encrypted files with
// a user password take "user".
Conversion Convert(const std::string& name, const std::vector<std::string>& extra = {}) {
  const std::string base = name.substr(name.find_last_of('/') + 1);
  std::vector<std::string> arguments;
  if (base.rfind("enc-", 0) == 0 && base.find("owneronly") == std::string::npos) arguments = {"--password", "user"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  HostConversion run = ConvertCorpusFile(name, ".docx", arguments);
  return {run.run.exitCode, run.run.output, run.path, run.tempLeftEmpty};
}

// pdfinfo's page count of a corpus file (the user password where needed).
int SourcePages(const std::string& name) {
  std::vector<std::string> argv = {"pdfinfo"};
  if (name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos) {
    argv.insert(argv.end(), {"-upw", "user"});
  }
  argv.push_back(CorpusPath(name));
  std::istringstream info(RunTool(argv).output);
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return -1;
}

// The start of every section ("new" or "cont") with the page bookmarks its
// paragraphs carry, as python-docx reads them.
constexpr char kSectionsScript[] = R"py(
import sys, docx
from docx.enum.section import WD_SECTION
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
d = docx.Document(sys.argv[1])
ends = {s._sectPr: s for s in d.sections}
marks = []
for child in d.element.body:
    marks += [b.get(W + 'name') for b in child.iter(W + 'bookmarkStart')]
    found = [e for e in child.iter(W + 'sectPr')] if child.tag == W + 'p' else ([child] if child.tag == W + 'sectPr' else [])
    for e in found:
        s = ends[e]
        kind = 'new' if s.start_type == WD_SECTION.NEW_PAGE else 'cont'
        print(kind, s.page_width.twips, s.page_height.twips, ' '.join(marks))
        marks = []
)py";

void ExpectValidPackage(const std::string& docx) {
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", docx}).exitCode, 0);
  EXPECT_EQ(DocxPackageProblems(docx), "");
}

class DocxCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(DocxCorpus, ConvertsToAPackageWithOneNewPageSectionPerPage) {
  Conversion conversion = Convert(GetParam());
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  EXPECT_TRUE(conversion.tempLeftEmpty) << "the conversion left files in TMPDIR";
  ExpectValidPackage(conversion.docx);

  auto read = RunDebianPython(kSectionsScript, {conversion.docx});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  std::istringstream lines(read.output);
  std::string line;
  int page = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("new", 0) != 0) continue;
    EXPECT_NE(line.find(" _bookmark" + std::to_string(page)), std::string::npos) << line;
    ++page;
  }
  EXPECT_EQ(page, SourcePages(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, DocxCorpus, ::testing::ValuesIn(CorpusNames(false)), TestName);

class DocxCorpusDamage : public ::testing::TestWithParam<std::string> {};

TEST_P(DocxCorpusDamage, DamagedFilesConvertOrEndWithTheDriversError) {
  Conversion conversion = Convert(GetParam());
  EXPECT_TRUE(conversion.tempLeftEmpty) << "the conversion left files in TMPDIR";
  const bool unreadable = GetParam() == "dmg-empty.pdf" || GetParam() == "dmg-not-a-pdf.pdf";
  if (unreadable || conversion.exitCode != 0) {
    // A file that does not load: the driver's error, no output; qpdf
    // cannot recover it either.
    EXPECT_EQ(conversion.exitCode, 1) << conversion.output;
    // An empty file gets the one sentence every route gives it, the
    // others the host's sentence for a file that cannot be read (the
    // driver's code 4 follows only with --verbose).
    const std::string expected = GetParam() == "dmg-empty.pdf" ? "the file is empty"
                                                                : "vantrel: cannot read " + CorpusPath(GetParam()) + ": ";
    EXPECT_NE(conversion.output.find(expected), std::string::npos) << conversion.output;
    struct stat st {};
    EXPECT_NE(stat(conversion.docx.c_str(), &st), 0) << "no output";
    EXPECT_EQ(RunTool({"qpdf", "--check", CorpusPath(GetParam())}).exitCode, 2);
    return;
  }
  ExpectValidPackage(conversion.docx);
}

INSTANTIATE_TEST_SUITE_P(Files, DocxCorpusDamage, ::testing::ValuesIn(CorpusNames(true)), TestName);

TEST(DocxCorpusPrint, LibreOfficePrintsTheSourcesPageCount) {
  std::vector<std::string> names;
  for (const std::string& name : CorpusNames(false)) {
    if (name.rfind("rl-", 0) == 0 || name.rfind("lo-", 0) == 0 || name == "tex-article.pdf") {
      names.push_back(name);
    }
  }
  const std::string out = ScratchDir();
  std::vector<std::string> argv = {"sh", "-c",
                                   "cd \"$1\" && shift && soffice -env:UserInstallation=file://$PWD/profile "
                                   "--headless --convert-to pdf \"$@\" >/dev/null 2>&1",
                                   "sh", out};
  std::map<std::string, std::string> printed;
  for (const std::string& name : names) {
    Conversion conversion = Convert(name);
    ASSERT_EQ(conversion.exitCode, 0) << name << conversion.output;
    argv.push_back(conversion.docx);
    std::string base = conversion.docx.substr(conversion.docx.find_last_of('/') + 1);
    printed[name] = out + "/" + base.substr(0, base.size() - 5) + ".pdf";
  }
  RunToolUncached(argv);
  for (const std::string& name : names) EXPECT_EQ(PdfPageCount(printed[name]), SourcePages(name)) << name;
}

// The pages LibreOffice prints a converted docx on; -1 when it prints
// nothing.
int PrintedPages(const Conversion& conversion) {
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  return printed.empty() ? -1 : PdfPageCount(printed);
}

// A command table whose explanations end at different places: one row's
// last word stood a word space past the others' ends and was read as a
// third column, which split the table into a table of three rows and
// lines beside it in columns; LibreOffice pushed those lines below the
// table and the page spilled onto another.
TEST(DocxCorpusPrint, ATableWithOneLongerRowPrintsOnItsPage) {
  Conversion conversion = Convert("real/luatex.pdf", {"--pages", "39"});
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  EXPECT_EQ(PrintedPages(conversion), 1);
}

// A page of a two-column paper whose lines carry subscripts (v with its
// index, then the rest of the line, drawn as pieces) and whose columns'
// word spaces meet in a few rows: the pieces were narrow columns of their
// own, those rows a table across both columns, and the page spilled onto
// two more. It prints on one page, the rows' text outside every table.
TEST(DocxCorpusPrint, APaperPageWithSubscriptsPrintsOnItsPage) {
  Conversion conversion = Convert("pdfjs/issue19239-page8.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string xml = RunToolUncached({"unzip", "-p", conversion.docx, "word/document.xml"}).output;
  static const std::regex run("<w:t(?: [^>]*)?>([^<]*)</w:t>");
  for (size_t start = xml.find("<w:tbl>"); start != std::string::npos; start = xml.find("<w:tbl>", start + 1)) {
    const std::string table = xml.substr(start, xml.find("</w:tbl>", start) - start);
    std::string text;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), run); it != std::sregex_iterator(); ++it) {
      text += (*it)[1];
    }
    EXPECT_EQ(text.find("garbage collector"), std::string::npos) << text;
  }
  EXPECT_EQ(PrintedPages(conversion), 1);
}

// A reference manual's key tables end their pages: two-column bands of
// keys and explanations, then the last rows as a table in a one-column band
// of their own, then the running foot. Each page alone printed on one page,
// but after the page before it (and, for the second, before the page after
// it) LibreOffice balanced the two-column section's columns and moved the
// table and everything below it onto a page of its own, and every later
// page of the manual shifted by one.
TEST(DocxCorpusPrint, AKeyTableThatEndsAPageStaysOnIt) {
  for (const auto& [pages, count] : {std::pair<std::string, int>("192-193", 2), {"249-251", 3}}) {
    Conversion conversion = Convert("real/luatex.pdf", {"--pages", pages});
    ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
    EXPECT_EQ(PrintedPages(conversion), count) << pages;
  }
}

// A bar chart's labels end flush against its bars, in a small font that
// the writer's font draws wider: spacing alone left each label wider than
// its column, every label wrapped onto two lines and the page spilled.
TEST(DocxCorpusPrint, AChartsLabelsPrintOnTheirPage) {
  Conversion conversion = Convert("pdfjs/issue19239-page10.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  EXPECT_EQ(PrintedPages(conversion), 1);
}

// A slide's bullets are a TeX symbol font's, which names no installed
// family: they took SimSun, measured in a CJK face that sets a bullet an
// em wide, while LibreOffice prints it half as wide. The space after each
// bullet was squeezed to a third, and every bulleted line's text printed 6
// points left of its place. It starts where the page's does.
TEST(DocxCorpusPrint, TextAfterSlideBulletsKeepsItsPlace) {
  Conversion conversion = Convert("real/tug2003-slides.pdf", {"--pages", "9"});
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  const auto shifts = ShiftsOfWordsAfter(CorpusPath("real/tug2003-slides.pdf"), 9, printed, "\u2022");
  ASSERT_EQ(shifts.size(), 3u);
  for (const auto& [word, left, shift] : shifts) EXPECT_LT(std::fabs(shift), 1.5f) << word << " at " << left;
}

// The TeX logo's T and lowered E are letters of their own, each kerned
// under the next one; spacing cannot narrow a lone letter in LibreOffice's
// print, so the logo printed 6 points wider, and where it ends a line at
// the column's edge it wrapped and moved the next line's words along. It
// prints at its place and the next line starts where the page's does.
TEST(DocxCorpusPrint, ATeXLogoThatEndsALineStaysOnIt) {
  // The whole deck: its running heads, found over its pages, leave the body.
  Conversion conversion = Convert("real/tug2003-slides.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  const auto source = PageWordBoxes(CorpusPath("real/tug2003-slides.pdf"), 11);
  const auto copy = PageWordBoxes(printed, 11);
  size_t checked = 0;
  for (const auto& [text, left, bottom] : source) {
    // The logo at the end of its line, and the first word of the next.
    if (!(text == "TEX" && left > 600.0f) && text != "special") continue;
    ++checked;
    bool placed = false;
    for (const auto& [t, l, b] : copy) {
      placed = placed || (t == text && std::fabs(l - left) < 3.0f && std::fabs(b - bottom) < 6.0f);
    }
    EXPECT_TRUE(placed) << text << " at " << left << ", " << bottom;
  }
  EXPECT_EQ(checked, 2u);
}

// The share of an image's pixels, in a rectangle given in points (y down),
// that are ink.
double InkShare(const RgbImage& image, int dpi, double left, double top, double right, double bottom) {
  const double scale = dpi / 72.0;
  const int x0 = static_cast<int>(left * scale), x1 = std::min(image.width, static_cast<int>(right * scale));
  const int y0 = static_cast<int>(top * scale), y1 = std::min(image.height, static_cast<int>(bottom * scale));
  uint64_t ink = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      ink += (p[0] + p[1] + p[2]) / 3 < kInkGreyBelow;
      ++all;
    }
  }
  return all ? static_cast<double>(ink) / all : 0;
}

// A paper's bar chart is drawn in EMUs, its bars' outlines stroked with
// pens of 9525 units (three quarters of a point). Taken as points, the pens
// made every outline thousands of points wide: the outlines went into one
// page-sized picture, drawn larger than the chart, whose strokes crossed
// the text of both columns and filled the blank gap below the caption.
TEST(DocxCorpusPrint, AChartsOutlinesPrintWithinTheChart) {
  Conversion conversion = Convert("pdfjs/issue19239-page13.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(PdfPageCount(printed), 1);
  const RgbImage source = PdftoppmPage(CorpusPath("pdfjs/issue19239-page13.pdf"), 1, 50);
  const RgbImage print = PdftoppmPage(printed, 1, 50);
  // The gap between the caption and the column's text below: blank.
  EXPECT_EQ(InkShare(source, 50, 54, 362, 300, 392), 0.0);
  EXPECT_LT(InkShare(print, 50, 54, 362, 300, 392), 0.005);
  // The right column beside the chart: its text alone.
  const double column = InkShare(source, 50, 306, 73, 560, 290);
  EXPECT_NEAR(InkShare(print, 50, 306, 73, 560, 290), column, 0.15 * column);
}

// The rectangles (left, top, right, bottom in points, y down) of the
// pictures of a docx, group members placed through their group.
constexpr char kPicturesScript[] = R"py(
import sys, zipfile, re
from PIL import Image
import io
V = '{urn:schemas-microsoft-com:vml}'
R = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'
import xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
rels = {m.group(1): m.group(2) for m in re.finditer(r'Id="(rId\d+)"[^>]*Target="([^"]+)"',
        z.read('word/_rels/document.xml.rels').decode())}
def style(e):
    return dict(kv.split(':', 1) for kv in e.get('style', '').split(';') if ':' in kv)
def pt(v): return float(v[:-2]) if v.endswith('pt') else float(v) / 100.0
root = ET.fromstring(z.read('word/document.xml'))
for node in root.iter():
    if node.tag not in (V + 'group', V + 'shape'): continue
    if node.tag == V + 'group':
        g = style(node)
        gx, gy = pt(g['margin-left']), pt(g['margin-top'])
        members = [(m, gx, gy) for m in node if m.tag == V + 'shape']
    elif node.get('type') == '#_x0000_t75' and 'mso-position-horizontal-relative' in node.get('style', ''):
        members = [(node, 0.0, 0.0)]
    else:
        continue
    for m, ox, oy in members:
        if m.get('type') != '#_x0000_t75': continue
        s = style(m)
        if m is node:
            x, y = pt(s['margin-left']), pt(s['margin-top'])
        else:
            x, y = ox + pt(s['left']), oy + pt(s['top'])
        data = m.find(V + 'imagedata')
        image = Image.open(io.BytesIO(z.read('word/' + rels[data.get(R + 'id')])))
        print('%.2f %.2f %.2f %.2f %s' % (x, y, x + pt(s['width']), y + pt(s['height']), image.format))
)py";

TEST(DocxCorpusContent, EveryPictureIsAJpegAtItsPlace) {
  Conversion conversion = Convert("rl-images.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  auto read = RunDebianPython(kPicturesScript, {conversion.docx});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  struct Box {
    double left, top, right, bottom;
  };
  std::vector<Box> pictures;
  std::istringstream lines(read.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    Box box{};
    std::string format;
    fields >> box.left >> box.top >> box.right >> box.bottom >> format;
    EXPECT_EQ(format, "JPEG") << line;
    pictures.push_back(box);
  }
  // mutool trace's placements (y down from the page's top) of the images.
  std::string trace = RunTool({"mutool", "trace", CorpusPath("rl-images.pdf")}).output;
  std::regex image("<fill_image [^>]*transform=\"([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) "
                   "([-0-9.e]+)\"");
  int images = 0;
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), image); it != std::sregex_iterator(); ++it) {
    double m[6];
    for (int i = 0; i < 6; ++i) m[i] = std::stod((*it)[i + 1]);
    const double xs[] = {m[4], m[4] + m[0], m[4] + m[2], m[4] + m[0] + m[2]};
    const double ys[] = {m[5], m[5] + m[1], m[5] + m[3], m[5] + m[1] + m[3]};
    Box placed{*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
               *std::max_element(ys, ys + 4)};
    ++images;
    const bool found = std::any_of(pictures.begin(), pictures.end(), [&](const Box& p) {
      return std::fabs(p.left - placed.left) <= 2 && std::fabs(p.top - placed.top) <= 2 &&
             std::fabs(p.right - placed.right) <= 2 && std::fabs(p.bottom - placed.bottom) <= 2;
    });
    EXPECT_TRUE(found) << "no picture at " << placed.left << " " << placed.top << " " << placed.right << " "
                       << placed.bottom;
  }
  // pdfimages lists one more: the soft mask.
  EXPECT_EQ(images, 4);
  EXPECT_EQ(pictures.size(), 4u);
}

TEST(DocxCorpusContent, AnAlphaFillPrintsAsTheOriginal) {
  Conversion conversion = Convert("rl-graphics.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  std::string pdf = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(pdf.empty());
  // The half-transparent red disc of centre (300, 250) in mutool trace's
  // coordinates, at 72 dpi.
  auto grey = [](const std::string& file) {
    ToolResult pixel = RunToolUncached({"sh", "-c",
                                        "pdftoppm -r 72 -gray -x 300 -y 250 -W 1 -H 1 \"$1\" | tail -c 1 | od -An -tu1",
                                        "sh", file});
    return std::stoi(pixel.output);
  };
  const int original = grey(CorpusPath("rl-graphics.pdf"));
  const int printed = grey(pdf);
  EXPECT_NEAR(printed, original, 10);
}

// LibreOffice's print of the graphics page against the source, both ways:
// lines, dashed box, curve, triangle, discs and pictures where the source
// draws them (not preset shapes in place of paths, nor frames around the
// pictures, nor group members piled at the group's corner).
TEST(DocxCorpusContent, ShapesAndPicturesPrintLikeTheOriginal) {
  Conversion conversion = Convert("rl-graphics.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string pdf = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(pdf.empty());
  const RgbImage source = PdftoppmPage(CorpusPath("rl-graphics.pdf"), 1, 36);
  const RgbImage printed = PdftoppmPage(pdf, 1, 36);
  ASSERT_EQ(printed.width, source.width);
  ASSERT_EQ(printed.height, source.height);
  for (const auto& [ours, theirs, name] : {std::tuple(&printed, &source, "print against source"),
                                           std::tuple(&source, &printed, "source against print")}) {
    const Comparison c = CompareImages(*ours, *theirs);
    EXPECT_GE(c.withinShare, 0.97) << name;
    EXPECT_LE(c.meanDifference, 6) << name;
    EXPECT_GE(CheckInk(*ours, *theirs, kInkGreyBelow, 2).keptShare, 0.9) << name;
  }
}

// A searchable scan's invisible text layer stays in the document, so the
// print can be searched and copied, but LibreOffice does not paint it over
// the scan: the print's ink is the scan's ink.
TEST(DocxCorpusContent, InvisibleTextIsSearchableButNotPrinted) {
  Conversion conversion = Convert("ocr/scan-searchable.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string pdf = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(pdf.empty());
  const std::string text = RunToolUncached({"pdftotext", pdf, "-"}).output;
  EXPECT_NE(text.find("Annual report"), std::string::npos);
  const RgbImage source = PdftoppmPage(CorpusPath("ocr/scan-searchable.pdf"), 1, 36);
  const RgbImage printed = PdftoppmPage(pdf, 1, 36);
  ASSERT_EQ(printed.width, source.width);
  ASSERT_EQ(printed.height, source.height);
  const InkCheck extra = CheckInk(source, printed, kInkGreyBelow, 1);
  printf("scan: %.3f of the print's ink is the scan's\n", extra.keptShare);
  EXPECT_GE(extra.keptShare, 0.97);
}

// Annotations drawn over the page (a filled square over list items, a
// free-text comment across a line's end) leave the page's text as it was:
// each item stays a numbered paragraph of its own, the line stays in its
// paragraph, and the comment's text box prints, not clipped away.
constexpr char kNumberedScript[] = R"py(
import sys, docx
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
for p in docx.Document(sys.argv[1]).paragraphs:
    numbered = p._p.find(W + 'pPr/' + W + 'numPr') is not None
    print(('N ' if numbered else '- ') + p.text.strip())
)py";

TEST(DocxCorpusContent, AnnotationsOverTheTextLeaveItsParagraphsAlone) {
  Conversion conversion = Convert("mu-annots.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  auto read = RunDebianPython(kNumberedScript, {conversion.docx});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  for (const char* item : {"N Field writer number metadata document writer picture table annotation.",
                           "N Glyph footer header outline font font table page glyph column vector page engine table.",
                           "N Annotation portfolio section footer page signature."}) {
    EXPECT_NE(read.output.find(std::string(item) + "\n"), std::string::npos) << item << "\n" << read.output;
  }
  EXPECT_NE(read.output.find("border column outline security image.\n"), std::string::npos) << read.output;
  const std::string pdf = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(pdf.empty());
  const std::string text = RunToolUncached({"pdftotext", "-f", "1", "-l", "1", pdf, "-"}).output;
  EXPECT_NE(text.find("Free text comment"), std::string::npos) << text;
}

// A page turned half round by /Rotate whose lines become word runs: each
// run reads in the page image's direction, its words spaced, and the
// pieces a line is drawn in, side by side on one baseline, are one run.
TEST(DocxCorpusContent, WordRunsOfAHalfTurnedPageReadForwards) {
  Conversion conversion = Convert("pdfjs/issue14415.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string xml = RunToolUncached({"unzip", "-p", conversion.docx, "word/document.xml"}).output;
  EXPECT_NE(xml.find(">This agreement hereby states that both"), std::string::npos);
  EXPECT_EQ(xml.find("agreementThis"), std::string::npos);
}

// The top of the first word `word` on page 1 of `pdf` (pdftotext's box),
// from `after` on; -1 when there is none.
double WordTop(const std::string& pdf, const std::string& word, double after = -1) {
  const std::string boxes = RunToolUncached({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}).output;
  static const std::regex box("<word xMin=\"[-0-9.]+\" yMin=\"([-0-9.]+)\"[^>]*>([^<]*)</word>");
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), box); it != std::sregex_iterator(); ++it) {
    const double top = std::stod((*it)[1]);
    if ((*it)[2] == word && top > after) return top;
  }
  return -1;
}

// The article's small table stands under its section heading in the second
// column; printed by LibreOffice it stays there rather than floating to the
// top of the page.
TEST(DocxCorpusContent, AnInFlowTablePrintsUnderItsHeading) {
  Conversion conversion = Convert("tex-article.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string pdf = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(pdf.empty());
  const std::string source = CorpusPath("tex-article.pdf");
  const double sourceTop = WordTop(source, "centre");
  ASSERT_GT(sourceTop, 0);
  const double printedTop = WordTop(pdf, "centre");
  ASSERT_GT(printedTop, 0);
  EXPECT_NEAR(printedTop, sourceTop, 24);
  // The heading's word is the second "Results": the first ends a caption.
  const double heading = WordTop(pdf, "Results", WordTop(pdf, "Results"));
  ASSERT_GT(heading, 0);
  EXPECT_GT(printedTop, heading);
}

// The words of the body paragraphs of two-column sections, in order, and
// the ratio of their longest common subsequence with the reference words
// to their count.
constexpr char kColumnsScript[] = R"py(
import sys, zipfile, subprocess, difflib
import xml.etree.ElementTree as ET
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
body = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('word/document.xml')).find(W + 'body')
def text(node):
    if node.tag == W + 'txbxContent': return ''
    own = node.text or '' if node.tag == W + 't' else ''
    return own + ''.join(text(child) for child in node)
def two(section):
    cols = section.find(W + 'cols') if section is not None else None
    return cols is not None and cols.get(W + 'num') == '2'
column, pending = [], []
for node in body:
    if node.tag == W + 'p':
        pending.append(text(node))
        section = node.find(W + 'pPr/' + W + 'sectPr')
        if section is not None:
            if two(section): column += pending
            pending = []
    elif node.tag == W + 'sectPr' and two(node):
        column += pending
words = ' '.join(column).split()
reference = open(sys.argv[2]).read().split()
matcher = difflib.SequenceMatcher(None, reference, words, autojunk=False)
common = sum(b.size for b in matcher.get_matching_blocks())
print(len(words), '%.3f' % (common / max(1, len(words))))
)py";

// The count of two-column words of a corpus file's docx and their ratio.
std::pair<int, double> ColumnWords(const std::string& name) {
  Conversion conversion = Convert(name);
  EXPECT_EQ(conversion.exitCode, 0) << conversion.output;
  // pdftotext's content order: the columns one after the other.
  const std::string reference = ScratchDir() + "/reference.txt";
  RunToolUncached({"pdftotext", "-raw", CorpusPath(name), reference});
  auto read = RunDebianPython(kColumnsScript, {conversion.docx, reference});
  EXPECT_EQ(read.exitCode, 0) << read.output;
  std::istringstream figures(read.output);
  int words = 0;
  double ratio = 0;
  figures >> words >> ratio;
  return {words, ratio};
}

TEST(DocxCorpusContent, TwoColumnTextStaysInTwoColumnSectionsInReadingOrder) {
  auto [words, ratio] = ColumnWords("rl-two-columns.pdf");
  EXPECT_GT(words, 400);
  EXPECT_GE(ratio, 0.95);
}

// The article's abstract heading stands below its title, and its
// displayed formula stays in the left column with the lists under it.
TEST(DocxCorpusContent, TheArticlesColumnsStayInReadingOrder) {
  auto [words, ratio] = ColumnWords("tex-article.pdf");
  EXPECT_GT(words, 100);
  EXPECT_GE(ratio, 0.95);
}

TEST(DocxCorpusContent, WebMailAndPageLinksBecomeHyperlinks) {
  for (const char* name : {"rl-links-outline.pdf", "tex-article.pdf"}) {
    SCOPED_TRACE(name);
    Conversion conversion = Convert(name);
    ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
    std::string rels = ZipEntry(conversion.docx, "word/_rels/document.xml.rels");
    std::string document = ZipEntry(conversion.docx, "word/document.xml");
    std::string json = RunTool({"qpdf", "--json", CorpusPath(name)}).output;
    std::regex uri("\"/URI\": \"u:((https?|mailto):[^\"]*)\"");
    int links = 0;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), uri); it != std::sregex_iterator(); ++it) {
      ++links;
      const std::string target = (*it)[1];
      const size_t at = rels.find("Target=\"" + target + "\" TargetMode=\"External\"");
      ASSERT_NE(at, std::string::npos) << target;
      const size_t id = rels.rfind("Id=\"", at);
      const std::string relationship = rels.substr(id + 4, rels.find('"', id + 4) - id - 4);
      EXPECT_NE(document.find("<w:hyperlink r:id=\"" + relationship + "\""), std::string::npos) << target;
    }
    EXPECT_GT(links, 0);
    // Every link inside the document anchors a page bookmark that exists.
    std::regex anchor("w:anchor=\"(_bookmark[0-9]+)\"");
    int anchors = 0;
    for (auto it = std::sregex_iterator(document.begin(), document.end(), anchor); it != std::sregex_iterator();
         ++it) {
      ++anchors;
      EXPECT_NE(document.find("w:name=\"" + std::string((*it)[1]) + "\""), std::string::npos);
    }
    EXPECT_GT(anchors, 0);
  }
}

// Per table of a docx: rows, grid columns, the orientation of its section,
// the grid span of its last row's first cell, and the texts of its cells
// (a vertically merged cell once); tables in text boxes (floating ones)
// count in their place.
constexpr char kTablesScript[] = R"py(
import sys, docx
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
d = docx.Document(sys.argv[1])
body = d.element.body
# the section each table belongs to: the next sectPr after it
sect_of = {}
pending = []
for node in body:
    # a table of the body, or one in a text box of the page's paragraph
    pending.extend(node.iter(W + 'tbl'))
    sp = node.find(W + 'pPr/' + W + 'sectPr') if node.tag == W + 'p' else (node if node.tag == W + 'sectPr' else None)
    if sp is not None:
        size = sp.find(W + 'pgSz')
        landscape = int(size.get(W + 'w')) > int(size.get(W + 'h'))
        for t in pending: sect_of[t] = landscape
        pending = []
for t in body.iter(W + 'tbl'):
    rows = t.findall(W + 'tr')
    cols = len(t.findall(W + 'tblGrid/' + W + 'gridCol'))
    first_spans = []
    for r in rows:
        tc = r.find(W + 'tc')
        gs = tc.find(W + 'tcPr/' + W + 'gridSpan') if tc is not None else None
        first_spans.append(int(gs.get(W + 'val')) if gs is not None else 1)
    texts = []
    for r in rows:
        for tc in r.findall(W + 'tc'):
            vm = tc.find(W + 'tcPr/' + W + 'vMerge')
            if vm is not None and vm.get(W + 'val') == 'continue': continue
            texts.append(''.join(x.text or '' for x in tc.iter(W + 't')).strip())
    print(len(rows), cols, 'landscape' if sect_of.get(t) else 'portrait', 'lastspan=%d' % first_spans[-1], '|'.join(texts))
)py";

std::vector<std::string> TablesOf(const std::string& docx) {
  auto read = RunDebianPython(kTablesScript, {docx});
  EXPECT_EQ(read.exitCode, 0) << read.output;
  std::vector<std::string> tables;
  std::istringstream lines(read.output);
  std::string line;
  while (std::getline(lines, line)) tables.push_back(line);
  return tables;
}

struct TableCase {
  const char* file;
  // Each table as "rows columns orientation lastspan=n", in body order.
  std::vector<std::string> tables;
};

void ExpectTables(const std::vector<TableCase>& cases) {
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.file);
    Conversion conversion = Convert(c.file);
    ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
    std::vector<std::string> tables = TablesOf(conversion.docx);
    ASSERT_EQ(tables.size(), c.tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
      EXPECT_EQ(tables[i].substr(0, tables[i].find(' ', tables[i].find("lastspan"))), c.tables[i]);
    }
  }
}

TEST(DocxCorpusTables, ReportCjkLandscapeAndRuledTablesAreWordTables) {
  ExpectTables({{"lo-report.pdf", {"6 4 portrait lastspan=2"}},
                {"lo-cjk.pdf", {"3 3 portrait lastspan=1"}},
                {"lo-landscape.pdf", {"8 7 landscape lastspan=1"}}});
  // The cell texts of the report's table, row by row.
  Conversion report = Convert("lo-report.pdf");
  std::string cells = TablesOf(report.docx).at(0);
  EXPECT_NE(cells.find("Product|Units|Price|Revenue|Quarterly|797|29.44|23,461.94"), std::string::npos) << cells;
}

// The table file's ruled, rules-only and unruled tables on its first
// page, with their cells; the last row of the spans table stands alone on
// the second page as one ruled row, which the grid analysis does not keep.
TEST(DocxCorpusTables, RuledRulesOnlyAndUnruledTablesAreWordTables) {
  ExpectTables({{"rl-tables.pdf",
                 {"10 6 portrait lastspan=5", "7 4 portrait lastspan=1", "5 5 portrait lastspan=1",
                  "3 4 portrait lastspan=2"}}});
  Conversion ruled = Convert("rl-tables.pdf");
  const std::vector<std::string> tables = TablesOf(ruled.docx);
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_NE(tables[1].find("Item|Qty|Unit price|Share|Attachment|40|243.86|4.2%|Watermark"), std::string::npos)
      << tables[1];
  EXPECT_NE(tables[2].find("8704|4834|5688|6127|3958|9175"), std::string::npos) << tables[2];
  EXPECT_NE(tables[2].find("|5684|3710|2259|456|390"), std::string::npos) << tables[2];
  // A spanned cell holds its text once, in the document itself too: the
  // rows it continues into carry an empty paragraph.
  const std::string& spans = tables[3];
  EXPECT_EQ(std::count(spans.begin(), spans.end(), '|'), 8) << spans;
  const std::string document = ZipEntry(ruled.docx, "word/document.xml");
  size_t count = 0;
  for (size_t at = document.find("2x2"); at != std::string::npos; at = document.find("2x2", at + 1)) ++count;
  EXPECT_EQ(count, 1u);
  // The first table stands about 6 points below its heading: a spacer
  // paragraph of that height comes before it (a table has no space before
  // of its own), so that it prints where the source has it.
  const size_t table = document.find("<w:tbl>");
  ASSERT_NE(table, std::string::npos);
  const size_t paragraph = document.rfind("<w:p ", table);
  ASSERT_NE(paragraph, std::string::npos);
  const std::string before = document.substr(paragraph, table - paragraph);
  EXPECT_EQ(before.find("<w:t"), std::string::npos) << "the paragraph before the table is a spacer";
  int line = 0;
  const size_t at = before.find("w:line=\"");
  ASSERT_NE(at, std::string::npos) << before;
  line = std::atoi(before.c_str() + at + 8);
  EXPECT_GE(line, 100) << before;
  EXPECT_LE(line, 160) << before;
}

// The slides' table of filled boxes and the sheet's unruled second page
// (the article's ruled table: TheArticlesRulesOnlyTableIsAWordTable).
TEST(DocxCorpusTables, SlidesAndSheetTablesAreWordTables) {
  ExpectTables({{"lo-slides.pdf", {"3 3 landscape lastspan=1"}}});
  Conversion slides = Convert("lo-slides.pdf");
  EXPECT_EQ(TablesOf(slides.docx).at(0).substr(TablesOf(slides.docx).at(0).find("Quarter")),
            "Quarter|Goal|Owner|Q1|Engine core|Platform|Q2|Writers|Output");
  // The filled boxes keep their fill and print no black lines.
  EXPECT_NE(ZipEntry(slides.docx, "word/document.xml").find("w:fill=\"729FCF\""), std::string::npos);
  // The sheet's second page: ten rows of four columns, which prints on a
  // page of its own.
  Conversion sheet = Convert("lo-sheet.pdf");
  const std::vector<std::string> tables = TablesOf(sheet.docx);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[1].substr(0, tables[1].find(" lastspan")), "10 4 portrait");
  EXPECT_NE(tables[1].find(" 1|1/4|"), std::string::npos) << tables[1];
}

// The article's table with rules between its rows only stands beside the
// running text of the other column: the rules' span bounds it.
TEST(DocxCorpusTables, TheArticlesRulesOnlyTableIsAWordTable) {
  ExpectTables({{"tex-article.pdf", {"3 3 portrait lastspan=1", "3 3 portrait lastspan=2"}}});
  Conversion article = Convert("tex-article.pdf");
  EXPECT_NE(TablesOf(article.docx).at(0).find("Method|Precision|Recall|Baseline|0.81|0.77|Ours|0.94|0.92"),
            std::string::npos);
}

// Waiting for the table stages: the sheet's first table misses the rows
// of its last lines (the merged total row stands below its ruled grid).
TEST(DocxCorpusTables, DISABLED_TheSheetsFirstTableHoldsItsTotalRow) {
  ExpectTables({{"lo-sheet.pdf", {"28 7 portrait lastspan=4", "10 4 portrait lastspan=1"}}});
}

// The list items of a docx: the number format of each w:numPr paragraph's
// level 0 and the paragraph's text.
constexpr char kListsScript[] = R"py(
import sys, docx, re, zipfile
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
numbering = z.read('word/numbering.xml').decode() if 'word/numbering.xml' in z.namelist() else ''
formats = dict(re.findall(r'<w:abstractNum w:abstractNumId="(\d+)".*?<w:lvl w:ilvl="0">.*?<w:numFmt w:val="(\w+)"',
                          numbering, re.S))
lists = dict(re.findall(r'<w:num w:numId="(\d+)">\s*<w:abstractNumId w:val="(\d+)"', numbering))
for p in docx.Document(sys.argv[1]).paragraphs:
    n = p._p.find('.//' + W + 'numId')
    if n is not None:
        print(formats[lists[n.get(W + 'val')]], p.text)
)py";

std::map<std::string, int> ListItems(const std::string& docx) {
  auto read = RunDebianPython(kListsScript, {docx});
  EXPECT_EQ(read.exitCode, 0) << read.output;
  std::map<std::string, int> counts;
  std::istringstream lines(read.output);
  std::string line;
  while (std::getline(lines, line)) ++counts[line.substr(0, line.find(' '))];
  return counts;
}

TEST(DocxCorpusLists, NumberedItemsAreListParagraphsLabelledInThePrint) {
  Conversion report = Convert("lo-report.pdf");
  ASSERT_EQ(report.exitCode, 0) << report.output;
  EXPECT_EQ(ListItems(report.docx)["decimal"], 3);
  std::string pdf = ConvertWithLibreOffice(report.docx);
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  for (const char* label : {"1.", "2.", "3."}) EXPECT_NE(text.find(label), std::string::npos) << label;
}

// The report's bullets are drawn in a column of their own, in a symbol
// font's private-use bullet; each item is one paragraph whose label prints
// on its first line.
TEST(DocxCorpusLists, BulletedAndNumberedItemsAreListParagraphs) {
  Conversion report = Convert("lo-report.pdf");
  ASSERT_EQ(report.exitCode, 0) << report.output;
  EXPECT_EQ(ListItems(report.docx), (std::map<std::string, int>{{"bullet", 3}, {"decimal", 3}}));
  Conversion lists = Convert("rl-text-lists.pdf");
  ASSERT_EQ(lists.exitCode, 0) << lists.output;
  const std::map<std::string, int> items = ListItems(lists.docx);
  EXPECT_EQ(items.at("bullet"), 12);
  EXPECT_EQ(items.at("decimal"), 9);
  EXPECT_EQ(items.at("lowerLetter"), 9);
  // The man page's option lines lead with a minus sign: no bullets.
  Conversion manual = Convert("gs-manpage.pdf");
  ASSERT_EQ(manual.exitCode, 0) << manual.output;
  EXPECT_EQ(ListItems(manual.docx).count("bullet"), 0u);
}

// The article's bullets are Type 3 bitmap glyphs without text: known by
// their shape, they lead their items as bullets.
TEST(DocxCorpusLists, TheArticlesBulletsAreListParagraphs) {
  Conversion article = Convert("tex-article.pdf");
  EXPECT_EQ(ListItems(article.docx), (std::map<std::string, int>{{"bullet", 2}, {"decimal", 3}}));
}

// Every section of a page has the source page's displayed size, to the
// twip.
void ExpectDisplayedSizes(const std::string& name) {
  SCOPED_TRACE(name);
  Conversion conversion = Convert(name);
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  std::vector<std::string> argv = {"pdfinfo", "-f", "1", "-l", "100000"};
  if (name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos) {
    argv.insert(argv.end(), {"-upw", "user"});
  }
  argv.push_back(CorpusPath(name));
  std::string info = RunTool(argv).output;
  std::regex size("Page +([0-9]+) size: +([0-9.]+) x ([0-9.]+) pts");
  std::regex rotation("Page +([0-9]+) rot: +([0-9]+)");
  std::vector<std::pair<int, int>> displayed;
  std::vector<int> rotations;
  for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it) {
    displayed.emplace_back(static_cast<int>(std::lround(std::stod((*it)[2]) * 20)),
                           static_cast<int>(std::lround(std::stod((*it)[3]) * 20)));
  }
  for (auto it = std::sregex_iterator(info.begin(), info.end(), rotation); it != std::sregex_iterator(); ++it) {
    rotations.push_back(std::stoi((*it)[2]));
  }
  auto read = RunDebianPython(kSectionsScript, {conversion.docx});
  std::istringstream lines(read.output);
  std::string kind;
  int width = 0, height = 0, page = -1;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    fields >> kind >> width >> height;
    if (kind == "new") ++page;
    ASSERT_LT(page, static_cast<int>(displayed.size()));
    auto [w, h] = displayed[page];
    if (page < static_cast<int>(rotations.size()) && rotations[page] % 180 == 90) std::swap(w, h);
    EXPECT_NEAR(width, std::min(w, 31768), 1) << "page " << page + 1;
    EXPECT_NEAR(height, std::min(h, 31768), 1) << "page " << page + 1;
  }
}

TEST(DocxCorpusSizes, EverySectionOfAPageHasItsDisplayedSize) {
  for (const std::string& name : CorpusNames(false)) ExpectDisplayedSizes(name);
}

}  // namespace


// The sheet's first page is one ruled table at the top of the page:
// LibreOffice prints its cells' words on the source's baselines to half a
// point (the table starts where the page's flow does, and each cell's text
// sits below the cell's top border).
TEST(DocxCorpusPrint, TheSheetsTableCellsPrintOnTheSourcesBaselines) {
  Conversion conversion = Convert("lo-sheet.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  const auto source = PageWordBoxes(CorpusPath("lo-sheet.pdf"), 1);
  const auto copy = PageWordBoxes(printed, 1);
  ASSERT_GT(source.size(), 100u);
  const auto [matched, close] = WordsOnTheirLines(source, copy, 10.0f, 0.5f);
  EXPECT_GE(matched, source.size() * 9 / 10);
  EXPECT_GE(close, matched * 9 / 10) << close << " of " << matched << " words within half a point";
}

namespace {

// Page `page` of `file` converted alone prints on its lines (see
// ExpectPageOnItsLines).
void ExpectThePagePrintsOnItsLines(const std::string& file, int page) {
  Conversion conversion = Convert(file, {"--pages", std::to_string(page)});
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  ExpectPageOnItsLines(CorpusPath(file), page, printed);
}

}  // namespace

// A manual's parameter table alternates one-column rows (name and value)
// with two-column rows (the styles it applies to in a small font on the
// left, the font parameter on the right, on one baseline). The small line
// starts lower in its column than the right column's line, and LibreOffice
// starts every column of a section below the space before of its first
// paragraph: the right column printed lower than its source, each band grew
// by the difference, and the rows below drifted down by up to 17 points
// until the page spilled onto a second. Every word prints within three
// points of its source's line.
TEST(DocxCorpusPrint, TwoColumnRowsOfAParameterTablePrintOnTheirBaselines) {
  ExpectThePagePrintsOnItsLines("real/luatex.pdf", 114);
}

// A manual's figure shows its hyphenation examples as lines of monospaced
// text in ruled boxes, each box as wide as its longest line. LibreOffice
// honoured the zero inset of the first box only; the others took 0.1 inch
// on each side and broke their lines at the hyphens ("before--" above
// "after"). Every word of the boxes prints whole on its source's line.
TEST(DocxCorpusPrint, TheLinesOfRuledCodeBoxesKeepTheirBreaks) {
  Conversion conversion = Convert("real/luatex.pdf", {"--pages", "79"});
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(PdfPageCount(printed), 1);
  std::vector<std::tuple<std::string, float, float>> boxed;
  for (const auto& word : PageWordBoxes(CorpusPath("real/luatex.pdf"), 79)) {
    const std::string& text = std::get<0>(word);
    if (std::get<2>(word) < 460.0f && text.find('-') != std::string::npos &&
        (text.find("before") != std::string::npos || text.find("after") != std::string::npos)) {
      boxed.push_back(word);
    }
  }
  ASSERT_GT(boxed.size(), 30u);
  const auto [matched, close] = WordsOnTheirLines(boxed, PageWordBoxes(printed, 1), 30.0f, 3.0f);
  EXPECT_EQ(matched, boxed.size());
  EXPECT_EQ(close, boxed.size()) << close << " of " << boxed.size() << " words within three points";
}

// A paper's page opens with a figure whose labels stand in bands of up to
// six columns; a column that starts with a spacer (its label lower than the
// band's top) has its text right below it, without a space before of its
// own. LibreOffice started that column below the band's lead as well, the
// band grew by the lead, and the text below the figure printed eight points
// lower than its source, all down the page.
TEST(DocxCorpusPrint, TextBelowAFiguresLabelBandsPrintsOnItsLines) {
  ExpectThePagePrintsOnItsLines("pdfjs/issue19239-page7.pdf", 1);
}

// A paper's list item has one overfull line (a monospaced name runs five
// points past the column), and the block ends where that line does. The
// line before the item's last ends in a hyphen ("nano-", then "jit."):
// LibreOffice found room for the rest of the word on that line, the item
// printed a line shorter and the column's text below it ten points higher
// than its source, down to the page's foot.
TEST(DocxCorpusPrint, AnItemWithAnOverfullLineKeepsItsHyphenatedBreak) {
  ExpectThePagePrintsOnItsLines("pdfjs/issue19239-page11.pdf", 1);
}

// A page shown a quarter turn (/Rotate 90) holds one line that reads down
// the printed page, written as a vertical text box: LibreOffice prints its
// words where the source shows them, to a point along the line and across.
TEST(DocxCorpusPrint, AQuarterTurnedPagesLinePrintsWhereTheSourceShowsIt) {
  Conversion conversion = Convert("rl-rotation.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  auto starts = [](const std::string& pdf) {
    ToolResult run = RunTool({"pdftotext", "-bbox", "-f", "3", "-l", "3", pdf, "-"});
    std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::map<std::string, std::pair<float, float>> words;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), word), end; it != end; ++it) {
      const float middle = (std::stof((*it)[1].str()) + std::stof((*it)[3].str())) / 2;
      words[(*it)[4].str()] = {middle, std::stof((*it)[2].str())};
    }
    return words;
  };
  const auto source = starts(CorpusPath("rl-rotation.pdf"));
  const auto copy = starts(printed);
  ASSERT_EQ(source.size(), 4u);
  for (const auto& [text, at] : source) {
    SCOPED_TRACE(text);
    auto found = copy.find(text);
    ASSERT_NE(found, copy.end());
    EXPECT_NEAR(found->second.first, at.first, 1.0f);
    EXPECT_NEAR(found->second.second, at.second, 1.0f);
  }
}

namespace {

// The words of page `page` (from 1) of `pdf` as pdftotext reads them: text,
// left edge and the middle of the word's box in points (y down).
std::vector<std::tuple<std::string, float, float>> PageWordMiddles(const std::string& pdf, int page) {
  ToolResult run = RunTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<std::tuple<std::string, float, float>> words;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), word), end; it != end; ++it) {
    const float middle = (std::stof((*it)[2].str()) + std::stof((*it)[3].str())) / 2;
    words.emplace_back((*it)[4].str(), std::stof((*it)[1].str()), middle);
  }
  return words;
}

}  // namespace

// Each page of the slides starts with a section of its running head and,
// in a further column, its page number; continuous sections follow. A
// column break at the start of a paragraph with text made LibreOffice leave
// an empty line-high paragraph in the column before, which pushed the
// sections after it down by about 11 pt (the whole reference list of page
// 13, the second half of page 6). Their words now print on the source's
// lines: the page's best shift (the median one, measured at the middle of
// the words' boxes, whose heights differ between the fonts) is under a
// point and nine words in ten sit within 3 pt of it.
TEST(DocxCorpusPrint, SectionsAfterAPageNumberColumnPrintOnTheSourcesLines) {
  Conversion conversion = Convert("real/tug2003-slides.pdf");
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output;
  const std::string printed = ConvertWithLibreOffice(conversion.docx);
  ASSERT_FALSE(printed.empty());
  for (int page : {6, 13}) {
    SCOPED_TRACE("page " + std::to_string(page));
    const auto source = PageWordMiddles(CorpusPath("real/tug2003-slides.pdf"), page);
    const auto copy = PageWordMiddles(printed, page);
    ASSERT_GT(source.size(), 50u);
    std::vector<float> shifts;
    for (const auto& [text, left, middle] : source) {
      float best = 1e9f;
      for (const auto& [t, l, m] : copy) {
        if (t == text && std::fabs(l - left) < 20.0f && std::fabs(m - middle) < std::fabs(best)) best = m - middle;
      }
      if (std::fabs(best) <= 20.0f) shifts.push_back(best);
    }
    ASSERT_GE(shifts.size(), source.size() * 8 / 10);
    std::vector<float> sorted = shifts;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float shift = sorted[sorted.size() / 2];
    EXPECT_LT(std::fabs(shift), 1.0f);
    const auto near = std::count_if(shifts.begin(), shifts.end(), [&](float s) { return std::fabs(s - shift) <= 3.0f; });
    EXPECT_GE(static_cast<size_t>(near), shifts.size() * 9 / 10) << near << " of " << shifts.size() << " words";
  }
}

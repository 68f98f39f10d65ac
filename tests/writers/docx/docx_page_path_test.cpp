// Whole documents built through the page builder as the exporter builds
// them, saved and read back by the reference tools: the package tests
// clean, python-docx finds one new-page section per page at the page's
// size, LibreOffice prints one page per page with the page's text, links
// and picture. Hostile pages (huge pages, very many paths, very long and
// broken texts, hostile links) give a well-formed package.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/std_file_stream.h"
#include "tests/support/office_tools.h"
#include "tests/writers/docx/docx_builder_fixture.h"

namespace {

using namespace vantrel::testing;

// A small JPEG made by poppler from a corpus page.
std::string MakeJpeg() {
  std::string base = ScratchDir() + "/picture";
  // With -singlefile pdftoppm adds only ".jpg" to the output root and no page number, which is why
  // the returned path can be built from base alone. One page at 10 dpi keeps the picture a few
  // dozen pixels wide.
  RunToolUncached({"pdftoppm", "-jpeg", "-r", "10", "-f", "1", "-l", "1", "-singlefile",
                   CorpusPath("rl-images.pdf"), base});
  return base + ".jpg";
}

// Places one line of text on the page as a floating object of its own, with one paragraph and one
// run. Bounds are left, top, right, bottom in twips, measured from the page's corner, so {1440,
// 10400, 8000, 10680} starts one inch from the left edge and is 280 twips high.
void AddTextLine(ILayoutPage& page, LayoutRect bounds, const std::wstring& text) {
  auto line = page.AddTextLine();
  line->SetRotation(0);
  line->SetBounds(bounds);
  line->SetZOrder(10);
  line->SetVertical(0);
  auto paragraph = line->NewParagraph();
  auto properties = paragraph->NewProperties();
  properties->SetRightToLeft(0);
  properties->SetAlignment(0);
  auto run = paragraph->NewRun(0);
  auto rPr = run->NewProperties();
  rPr->SetFontName(L"Liberation Serif");
  rPr->SetFontSize(24);
  run->SetText(text, 1);
}

// Page sides are in twips, 1440 to the inch: 12240 is 8.5 inches.
struct PageKind {
  int32_t width, height;
  bool vertical;
};

// The three pages of the document: Letter, landscape Letter, A4.
constexpr PageKind kPages[] = {{12240, 15840, false}, {15840, 12240, false}, {11906, 16838, false}};

// Adds one page with each kind of object the test reads back. The index counts from 0 but the
// texts count from 1, so index 0 writes "page1...", and the tag tells the pages' texts apart in
// the printed PDF. The function returns void because ASSERT_TRUE needs it; a failed assertion
// leaves only this function, and the caller's loop goes on.
void BuildPage(DocxBuilder& builder, size_t index, const std::string& jpeg) {
  const PageKind& kind = kPages[index];
  auto page = builder.Page(kind.width, kind.height, kind.vertical);
  ASSERT_TRUE(page);

  const std::wstring tag = L"page" + std::to_wstring(index + 1);
  // One picture in the whole document is enough for the check with pdfimages at the end of the
  // test.
  if (index == 0) {
    auto picture = page->AddPicture();
    picture->SetName(L"0");
    picture->SetBounds({1440, 7200, 4320, 10080});
    picture->SetZOrder(1);
    picture->SetImage(std::make_shared<CStdFileStream>(jpeg, std::ios::in | std::ios::binary), 10, 10);
  }
  auto shape = page->AddShape();
  // A horizontal rule: top and bottom are equal, and the path is relative to the shape's own
  // corner, so it runs to 8000 - 1440 = 6560.
  shape->SetBounds({1440, 1200, 8000, 1200});
  shape->ClearPath();
  shape->MoveTo(0, 0);
  shape->LineTo(6560, 0);
  shape->SetLineWidth(1.0f);
  shape->SetLineColor(0, 0, 0);
  shape->SetFillOpacity(0);
  shape->SetDashStyle(0);
  shape->Commit();
  auto group = page->AddGroup();
  group->SetBounds({6000, 7200, 9000, 9000});
  group->SetZOrder(2);
  auto box = group->AddShape();
  // A shape inside a group still takes its bounds in page coordinates, here the same as the
  // group's, while its path starts at 0, 0 and spans 3000 by 1800.
  box->SetBounds({6000, 7200, 9000, 9000});
  box->MoveTo(0, 0);
  box->LineTo(3000, 0);
  box->LineTo(3000, 1800);
  box->ClosePath();
  box->SetFillColor(200, 200, 255);
  box->SetFillOpacity(65535);
  box->Commit();
  group->Finish();
  AddTextLine(*page, {1440, 10400, 8000, 10680}, tag + L" heading line");

  auto table = page->AddTable();
  // The bounds must agree with the grid: two columns of 2000 reach from 1440 to 5440, two rows of
  // 400 from 3000 to 3800.
  table->SetBounds({1440, 3000, 5440, 3800});
  table->SetRowCount(2);
  table->SetColumnCount(2);
  table->SetRowHeights({400, 400});
  table->SetColumnWidths({2000, 2000});
  for (int r = 0; r < 2; ++r) {
    auto row = table->NewRow();
    row->SetHeight(400);
    for (int c = 0; c < 2; ++c) {
      auto cell = row->NewCell();
      // Cell bounds are page coordinates too: row 1, column 1 gives {3440, 3400, 5440, 3800},
      // ending at the table's own corner.
      cell->SetBounds({1440 + 2000 * c, 3000 + 400 * r, 3440 + 2000 * c, 3400 + 400 * r});
      auto run = cell->NewParagraph()->NewRun(0);
      run->SetText(tag + L"cell" + std::to_wstring(r) + std::to_wstring(c), 1);
    }
  }
  table->Finish();

  auto frame = page->AddTextFrame();
  auto band = frame->NewParagraph();
  for (int c = 0; c < 2; ++c) {
    auto column = band->NewLineBox();
    auto paragraph = column->NewParagraph();
    auto properties = paragraph->NewProperties();
    properties->SetBoxLineSpacing(280);
    if (c == 0) {
      auto link = paragraph->NewHyperlink();
      link->SetTarget(L"https://example.com/" + tag, 1);
      link->NewRun(0)->SetText(tag + L" link", 1);
      auto back = paragraph->NewHyperlink();
      // This link leads inside the document, so it must not show up among the external targets the
      // test reads back, which are the three web addresses only.
      back->SetTarget(L"0", 4);
      back->NewRun(0)->SetText(L" first page", 1);
    } else {
      // The number is held in the label and not in the run's text, so the test looks for "page1
      // list item" without it. Each page makes a new label that starts at 1.
      auto label = std::make_shared<CNumberingLabel>();
      label->fontName = L"Liberation Serif";
      label->fontSize = 24;
      label->tabFlag = 1;
      label->numberFormat = 1;
      label->value = 1;
      label->numberText = L"1";
      label->suffix = L".";
      label->startValue = 1;
      properties->SetNumbering(label);
      paragraph->NewRun(0)->SetText(tag + L" list item", 1);
    }
    // The gap belongs to the column before it, so the last column has none.
    column->SetTrailingSpace(c == 0 ? 360 : 0);
    column->SetLineExtent(3000);
  }
}

TEST(DocxPagePath, ADocumentOfThreePagesReadsBackInTheReferenceTools) {
  const std::string jpeg = MakeJpeg();
  DocxBuilder builder(true);
  for (size_t i = 0; i < 3; ++i) BuildPage(builder, i, jpeg);
  std::string docx = builder.Save("three-pages.docx");
  ASSERT_FALSE(docx.empty());

  // unzip -t reads every entry and checks its CRC, so exit code 0 means the archive itself is
  // intact before its XML is judged.
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", docx}).exitCode, 0);
  EXPECT_EQ(DocxPackageProblems(docx), "");

  // The tables are collected by walking the whole body, since python-docx's own list holds only
  // tables standing directly in the body and would miss those in text boxes. The links are sorted
  // because the order of relationships carries no meaning.
  auto read = RunDebianPython(R"(
import sys, docx
from docx.enum.section import WD_SECTION
d = docx.Document(sys.argv[1])
for s in d.sections:
    print('new' if s.start_type == WD_SECTION.NEW_PAGE else 'cont', s.page_width.twips, s.page_height.twips)
# The page's floating tables stand in text boxes of the page.
from docx.table import Table
from docx.oxml.ns import qn
tables = [Table(t, d) for t in d.element.body.iter(qn('w:tbl'))]
print('tables', len(tables), [len(t.rows) for t in tables])
links = sorted(r.target_ref for r in d.part.rels.values() if r.reltype.endswith('/hyperlink'))
print('links', ' '.join(links))
)",
                              {docx});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  std::string expected;
  for (const PageKind& page : kPages) {
    const std::string size = std::to_string(page.width) + " " + std::to_string(page.height);
    expected += "new " + size + "\n";
  }
  // The second band of a page does not exist here, so every page is one
  // section.
  EXPECT_EQ(read.output, expected + "tables 3 [2, 2, 2]\nlinks https://example.com/page1 "
                                    "https://example.com/page2 https://example.com/page3\n");

  std::string pdf = ConvertWithLibreOffice(docx);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 3);
  std::string text = PdfText(pdf);
  for (int page = 1; page <= 3; ++page) {
    const std::string tag = "page" + std::to_string(page);
    for (const std::string& piece : {tag + " heading line", tag + "cell11", tag + " link",
                                     tag + " list item"}) {
      EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
  }
  // The list names each image's encoding, so "jpeg" shows that the picture came through to the
  // printed page.
  EXPECT_NE(RunToolUncached({"pdfimages", "-list", pdf}).output.find("jpeg"), std::string::npos);
}

TEST(DocxPagePathHostile, HostilePagesGiveAWellFormedPackage) {
  DocxBuilder builder(true);
  // A page far beyond the largest Word page.
  auto huge = builder.Page(800000, 800000);
  AddTextLine(*huge, {0, 0, 800000, 800000}, L"huge");
  // Very many paths.
  auto paths = builder.Page();
  for (int i = 0; i < 100000; ++i) {
    auto shape = paths->AddShape();
    // Left and top wrap at different lengths, which spreads the shapes: i = 12500 gives left 500,
    // top 12500.
    shape->SetBounds({i % 12000, i % 15000, i % 12000 + 10, i % 15000 + 10});
    shape->MoveTo(0, 0);
    shape->LineTo(10, 10);
    shape->Commit();
  }
  // A line of a MiB, control characters, lone surrogates and values past
  // Unicode, hostile links and hostile enclosed text.
  auto text = builder.Page();
  AddTextLine(*text, {0, 0, 100, 100}, std::wstring(1 << 20, L'x'));
  std::wstring broken = L"a\x01\x02\x0B\x1F<&>\"'b";
  // The odd values are appended one at a time: in a single literal, the hex escape for 0xD800
  // would take the following "c" as one more digit. 0xFFFE is also not allowed in XML 1.0.
  broken += static_cast<wchar_t>(0xD800);
  broken += L"c";
  broken += static_cast<wchar_t>(0xDFFF);
  broken += static_cast<wchar_t>(0x110000);
  broken += static_cast<wchar_t>(0xFFFE);
  AddTextLine(*text, {0, 0, 100, 100}, broken);
  auto line = text->AddTextLine();
  auto paragraph = line->NewParagraph();
  for (const std::wstring& target :
       {std::wstring(L"http://x\"><w:p>"), broken, std::wstring(L"mailto:") + broken,
        std::wstring(L"https://") + std::wstring(100000, L'a'), std::wstring(L"javascript:alert(1)"),
        std::wstring(L"file:///etc/passwd")}) {
    // Every target is tried with every kind, 30 links in all, so that kind and target often
    // disagree, such as a script address given as a web link.
    for (int32_t kind : {1, 2, 3, 4, 7}) {
      auto link = paragraph->NewHyperlink();
      link->SetTarget(target, kind);
      link->NewRun(0)->SetText(broken, 1);
    }
  }
  // The text imitates Word's EQ field with its overstrike switch and leaves the parenthesis open.
  paragraph->NewRun(1)->SetText(L"),eq \\o(" + broken, 1);
  auto word = text->AddWordRun();
  word->SetText(broken);
  word->SetFontName(broken);
  // NaN fails every ordered comparison, so a range check written as two comparisons lets it
  // through, and "nan" is no valid number in the markup.
  word->SetOpacity(std::numeric_limits<float>::quiet_NaN());
  word->Finish();
  auto table = text->AddTable();
  // With a negative row count NewRow gives null, and Finish still has to leave valid markup for a
  // table without rows.
  table->SetRowCount(-5);
  table->SetRowHeights({});
  EXPECT_FALSE(table->NewRow());
  table->Finish();

  std::string docx = builder.Save("hostile.docx");
  ASSERT_FALSE(docx.empty());
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", docx}).exitCode, 0);
  EXPECT_EQ(DocxPackageProblems(docx), "");
  std::string document = RunToolUncached({"unzip", "-p", docx, "word/document.xml"}).output;
  // The side of 800000 must come out cut to the page builder's limit.
  EXPECT_NE(document.find("w:w=\"31768\""), std::string::npos);
  // Every external link is a web or mail address.
  std::string rels = RunToolUncached({"unzip", "-p", docx, "word/_rels/document.xml.rels"}).output;
  for (size_t at = rels.find("Target=\""); at != std::string::npos; at = rels.find("Target=\"", at + 1)) {
    std::string target = rels.substr(at + 8, 8);
    // An external relationship carries TargetMode before its element closes. When the next one
    // lies beyond the "/>", or there is none (npos is the largest value), the target is a part of
    // the package and is skipped.
    if (rels.find("TargetMode", at) > rels.find("/>", at)) continue;
    EXPECT_TRUE(target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 ||
                target.rfind("mailto:", 0) == 0)
        << target;
  }
}

}  // namespace

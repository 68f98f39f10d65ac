// Page geometry: inherited boxes, the page rectangle, rotation, displayed
// size and display matrices; the corpus against pdfinfo and pdftoppm.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/document/geometry_page.h"
#include "tests/platform/pdf/parser/corpus_files.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// Loads `bodies` and the page at index 0 into *page.
void LoadFirstPage(const std::vector<std::string>& bodies, CPdfiumParser* parser, document_test::GeometryPage* page) {
  parser_test::BuiltPdf pdf = parser_test::BuildPdf(bodies);
  ASSERT_EQ(parser->StartParse(parser_test::NewReader(pdf.bytes), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(parser);
  page->Load(doc, doc->GetPageDictionary(0));
}

struct GeometryCase {
  const char* what;
  const char* parent;  // entries of the Pages node
  const char* page;    // entries of the page
  CPdfiumRect rect;
  int rotation;
  float width;
  float height;
};

class PageGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PageGeometry, RectRotationAndSize) {
  const GeometryCase& c = GetParam();
  CPdfiumParser parser;
  document_test::GeometryPage page;
  LoadFirstPage({"<< /Type /Catalog /Pages 2 0 R >>", std::string("<< /Type /Pages /Kids [3 0 R] ") + c.parent + " >>",
                 std::string("<< /Type /Page /Parent 2 0 R ") + c.page + " >>"},
                &parser, &page);
  EXPECT_EQ(page.GetPageRect(), c.rect);
  EXPECT_EQ(page.GetRotation(), c.rotation);
  EXPECT_FLOAT_EQ(page.GetPageWidth(), c.width);
  EXPECT_FLOAT_EQ(page.GetPageHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PageGeometry,
    ::testing::Values(
        GeometryCase{"inherited media box", "/MediaBox [0 0 612 792]", "", CPdfiumRect::FromPdfArray(0, 0, 612, 792), 0,
                     612, 792},
        GeometryCase{"crop box within the media box", "/MediaBox [0 0 600 800]", "/CropBox [-10 100 300 900]",
                     CPdfiumRect::FromPdfArray(0, 100, 300, 800), 0, 300, 700},
        GeometryCase{"crop box outside the media box", "/MediaBox [0 0 600 800]", "/CropBox [700 900 800 1000]",
                     CPdfiumRect::FromPdfArray(0, 0, 600, 800), 0, 600, 800},
        GeometryCase{"reversed corners", "", "/MediaBox [612 792 0 0]", CPdfiumRect::FromPdfArray(0, 0, 612, 792), 0,
                     612, 792},
        GeometryCase{"no media box: US Letter", "", "", CPdfiumRect::FromPdfArray(0, 0, 612, 792), 0, 612, 792},
        GeometryCase{"a media box that is no array", "", "/MediaBox 5", CPdfiumRect::FromPdfArray(0, 0, 612, 792), 0,
                     612, 792},
        GeometryCase{"inherited Rotate 270", "/Rotate 270", "/MediaBox [0 0 200 100]",
                     CPdfiumRect::FromPdfArray(0, 0, 200, 100), 3, 100, 200},
        GeometryCase{"Rotate 450 is one turn", "", "/MediaBox [0 0 200 100] /Rotate 450",
                     CPdfiumRect::FromPdfArray(0, 0, 200, 100), 1, 100, 200},
        GeometryCase{"Rotate -90 is three turns", "", "/MediaBox [0 0 200 100] /Rotate -90",
                     CPdfiumRect::FromPdfArray(0, 0, 200, 100), 3, 100, 200},
        GeometryCase{"Rotate 45 is no turn", "", "/MediaBox [0 0 200 100] /Rotate 45",
                     CPdfiumRect::FromPdfArray(0, 0, 200, 100), 0, 200, 100}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return "Row" + std::to_string(info.index); });

TEST(PageGeometry, InheritanceStopsOnParentLoops) {
  CPdfiumParser parser;
  document_test::GeometryPage page;
  LoadFirstPage({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Parent 4 0 R >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Pages /Parent 2 0 R /Rotate 90 >>",
                },
                &parser, &page);
  EXPECT_NE(page.GetPageAttr("Rotate"), nullptr);
  EXPECT_EQ(page.GetPageAttr("UserUnit"), nullptr);
  EXPECT_EQ(page.GetRotation(), 1);
}

// Where the corners of the page rectangle land on the device.
struct Corners {
  CPdfiumPoint topLeft, topRight, bottomLeft;
};

Corners MapCorners(const CPdfiumPageGeometry& page, const CPdfiumMatrix& m) {
  const CPdfiumRect& r = page.GetPageRect();
  return {m.Transform(CPdfiumPoint(r.left, r.top)), m.Transform(CPdfiumPoint(r.right, r.top)),
          m.Transform(CPdfiumPoint(r.left, r.bottom))};
}

void ExpectPoint(const CPdfiumPoint& p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-3);
  EXPECT_NEAR(p.y, y, 1e-3);
}

TEST(PageGeometry, DisplayMatrixTurnsClockwise) {
  CPdfiumParser parser;
  document_test::GeometryPage page;
  LoadFirstPage({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] >>",
      "<< /Type /Page /MediaBox [100 50 300 150] >>",
                },
                &parser, &page);
  // A device rectangle at (10, 20), 400 x 200 upright and 200 x 400 turned.
  Corners c0 = MapCorners(page, page.GetDisplayMatrix(10, 20, 400, 200, 0));
  ExpectPoint(c0.topLeft, 10, 20);
  ExpectPoint(c0.topRight, 410, 20);
  ExpectPoint(c0.bottomLeft, 10, 220);
  Corners c1 = MapCorners(page, page.GetDisplayMatrix(10, 20, 200, 400, 1));
  ExpectPoint(c1.topLeft, 210, 20);
  ExpectPoint(c1.topRight, 210, 420);
  ExpectPoint(c1.bottomLeft, 10, 20);
  Corners c2 = MapCorners(page, page.GetDisplayMatrix(10, 20, 400, 200, 2));
  ExpectPoint(c2.topLeft, 410, 220);
  ExpectPoint(c2.bottomLeft, 410, 20);
  Corners c3 = MapCorners(page, page.GetDisplayMatrix(10, 20, 200, 400, -1));
  ExpectPoint(c3.topLeft, 10, 420);
  ExpectPoint(c3.topRight, 10, 20);
  ExpectPoint(c3.bottomLeft, 210, 420);
  // Unrotated, the page matrix only moves the rectangle to the origin.
  EXPECT_EQ(page.GetPageMatrix(), CPdfiumMatrix(1, 0, 0, 1, -100, -50));
}

TEST(PageGeometry, RotatedPageMatrixFillsTheDisplayedPage) {
  CPdfiumParser parser;
  document_test::GeometryPage page;
  LoadFirstPage({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] >>",
      "<< /Type /Page /MediaBox [0 0 200 100] /Rotate 90 >>",
                },
                &parser, &page);
  // The top edge of the upright page goes to the right (y up).
  ExpectPoint(page.GetPageMatrix().Transform(CPdfiumPoint(0, 100)), 100, 200);
  ExpectPoint(page.GetPageMatrix().Transform(CPdfiumPoint(200, 0)), 0, 0);
  // /Rotate and the extra turns add up.
  Corners c = MapCorners(page, page.GetDisplayMatrix(0, 0, 100, 200, 0));
  ExpectPoint(c.topLeft, 100, 0);
  Corners back = MapCorners(page, page.GetDisplayMatrix(0, 0, 200, 100, 3));
  ExpectPoint(back.topLeft, 0, 0);
}

// pdfinfo -box: media and crop boxes and the rotation of every page.
struct InfoPage {
  CPdfiumRect media, crop;
  int rotation = 0;
};

std::vector<InfoPage> PdfInfoBoxes(const std::string& path, int pages) {
  vantrel::testing::ToolResult info =
      vantrel::testing::RunTool({"pdfinfo", "-box", "-f", "1", "-l", std::to_string(pages), path});
  std::vector<InfoPage> result(static_cast<size_t>(pages));
  std::istringstream lines(info.output);
  std::string line;
  while (std::getline(lines, line)) {
    int number = 0;
    char what[16] = {};
    float l, b, r, t;
    if (sscanf(line.c_str(), "Page %d %15[A-Za-z]: %f %f %f %f", &number, what, &l, &b, &r, &t) == 6) {
      if (number < 1 || number > pages) continue;
      if (std::string(what) == "MediaBox") result[number - 1].media = CPdfiumRect::FromPdfArray(l, b, r, t);
      if (std::string(what) == "CropBox") result[number - 1].crop = CPdfiumRect::FromPdfArray(l, b, r, t);
    } else if (sscanf(line.c_str(), "Page %d rot: %f", &number, &l) == 2 && number >= 1 && number <= pages) {
      result[number - 1].rotation = static_cast<int>(l);
    }
  }
  return result;
}

void ExpectRect(const CPdfiumRect& ours, const CPdfiumRect& theirs) {
  EXPECT_NEAR(ours.left, theirs.left, 0.01);
  EXPECT_NEAR(ours.bottom, theirs.bottom, 0.01);
  EXPECT_NEAR(ours.right, theirs.right, 0.01);
  EXPECT_NEAR(ours.top, theirs.top, 0.01);
}

class CorpusGeometry : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusGeometry, BoxesAndRotationMatchPdfinfo) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  const std::vector<InfoPage> expected = PdfInfoBoxes(path, doc->GetPageCount());
  for (int i = 0; i < doc->GetPageCount(); ++i) {
    SCOPED_TRACE(GetParam() + " page " + std::to_string(i + 1));
    document_test::GeometryPage page;
    page.Load(doc, doc->GetPageDictionary(i));
    CPdfiumRect media;
    const CPdfiumObject* box = page.GetPageAttr("MediaBox");
    ASSERT_NE(box, nullptr);
    media = box->GetDirect()->AsArray()->GetRect();
    ExpectRect(media, expected[i].media);
    ExpectRect(page.GetPageRect(), expected[i].crop);
    EXPECT_EQ(page.GetRotation() * 90, expected[i].rotation);
  }
}

INSTANTIATE_TEST_SUITE_P(AllFiles, CorpusGeometry, ::testing::ValuesIn(parser_test::LoadableCorpusFiles()),
                         parser_test::CorpusTestName);

TEST(CorpusGeometry, RotatedPageRendersWithTheDisplayedSize) {
  // pdftoppm renders page 3 of rl-rotation (Rotate 90) at 72 dpi with the
  // displayed width and height.
  const std::string path = vantrel::testing::CorpusPath("rl-rotation.pdf");
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  for (int i = 0; i < 3; ++i) {
    document_test::GeometryPage page;
    page.Load(doc, doc->GetPageDictionary(i));
    const std::string index = std::to_string(i + 1);
    vantrel::testing::ToolResult image =
        vantrel::testing::RunTool({"pdftoppm", "-r", "72", "-f", index, "-l", index, "-gray", path});
    int width = 0, height = 0;
    ASSERT_EQ(sscanf(image.output.c_str(), "P5 %d %d", &width, &height), 2);
    EXPECT_NEAR(page.GetPageWidth(), width, 1.0) << index;
    EXPECT_NEAR(page.GetPageHeight(), height, 1.0) << index;
  }
}

}  // namespace

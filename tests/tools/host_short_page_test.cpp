// A page much shorter than the default margins through the example host
// into the page-based writers, printed by LibreOffice: the margins fit the
// page, so the print shows the page's picture on one page, and a short
// page's Type 3 title is text in the print.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/host_corpus_conversion.h"
#include "tests/support/office_tools.h"
#include "tests/support/pdf_bytes.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

// A one-page PDF of 370 x 60 pt whose only content is a checkered grey
// image of 350 x 40 pt; its path.
std::string WriteShortPicturePage() {
  std::string image;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 74; ++x) image.push_back(static_cast<char>((x / 4 + y / 3) % 2 ? 0 : 255));
  }
  const std::string content = "q 350 0 0 40 10 10 cm /Im1 Do Q";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 370 60] /Resources << /XObject << /Im1 5 0 R >> >> "
      "/Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /XObject /Subtype /Image /Width 74 /Height 12 /ColorSpace /DeviceGray /BitsPerComponent 8 "
      "/Length " + std::to_string(image.size()) + " >>\nstream\n" + image + "\nendstream",
  };
  const std::string path = ScratchDir() + "/short-picture.pdf";
  std::ofstream(path, std::ios::binary) << PdfFromObjects(objects);
  return path;
}

// Pixels of the first page darker than mid-grey at 72 dpi.
size_t DarkPixels(const std::string& pdf) {
  const RgbImage image = PdftoppmPage(pdf, 1, 72);
  size_t dark = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    if (image.rgb[i] < 128 && image.rgb[i + 1] < 128 && image.rgb[i + 2] < 128) ++dark;
  }
  return dark;
}

TEST(HostShortPage, PicturePagePrintsOnOnePageAtItsSize) {
  const std::string source = WriteShortPicturePage();
  const size_t sourceDark = DarkPixels(source);
  ASSERT_GT(sourceDark, 1000u);
  for (const char* extension : {".docx", ".doc", ".rtf"}) {
    SCOPED_TRACE(extension);
    const std::string output = ScratchDir() + "/short" + extension;
    const ToolResult run = ConvertThroughHost(source, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string print = ConvertWithLibreOffice(output);
    ASSERT_FALSE(print.empty());
    EXPECT_EQ(PdfPageCount(print), 1);
    // Margins beyond the page's height printed nothing.
    const size_t dark = DarkPixels(print);
    EXPECT_GT(dark, sourceDark * 9 / 10);
    EXPECT_LT(dark, sourceDark * 11 / 10);
  }
}

TEST(HostShortPage, Type3TitlePrintsAsText) {
  for (const char* extension : {".docx", ".doc"}) {
    SCOPED_TRACE(extension);
    const HostConversion conversion = ConvertCorpusFile("pdfjs/issue14999_reduced.pdf", extension);
    ASSERT_EQ(conversion.run.exitCode, 0) << conversion.run.output;
    const std::string print = ConvertWithLibreOffice(conversion.path);
    ASSERT_FALSE(print.empty());
    EXPECT_EQ(PdfPageCount(print), 1);
    std::string text;
    for (char c : PdfText(print)) {
      if (c == '\n' || c == '\f') c = ' ';
      if (c != ' ' || (!text.empty() && text.back() != ' ')) text.push_back(c);
    }
    EXPECT_NE(text.find("A quantile-copula approach to conditional density estimation."), std::string::npos) << text;
  }
}

}  // namespace

#include "tests/platform/pdf/text/text_fixture.h"

#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

namespace texttest {

ContentFixture::ContentFixture(std::string_view content, std::string_view resources,
                               const std::vector<std::string>& extra, std::string_view catalogExtra) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R " + std::string(catalogExtra) + " >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources " + std::string(resources) +
          " /Contents " + std::to_string(4 + extra.size()) + " 0 R >>",
  };
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + std::string(content) +
                   "\nendstream");
  parser_test::BuiltPdf pdf = parser_test::BuildPdf(bodies);
  opened = OpenBytes(std::vector<uint8_t>(pdf.bytes.begin(), pdf.bytes.end()));
  if (opened.document && opened.document->GetPageCount() == 1) page = ParsePage(opened.document, 0);
}

std::vector<std::string> PageTexts(CPdfiumDocument* document) {
  std::vector<std::string> texts;
  for (int i = 0; document && i < document->GetPageCount(); ++i) {
    std::unique_ptr<CPdfiumPage> page = ParsePage(document, i);
    CPdfiumTextPage text(page.get(), PdfiumTextDirection::kLeftToRight);
    texts.push_back(CPdfiumWideString(text.GetText()).ToUTF8().c_str());
  }
  return texts;
}

}  // namespace texttest

// The font pass reaches the document model through the wiring a started
// library fills, and runs over usages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/font_usage.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/lib/started/started_environment.h"

namespace {

// A page whose resources name a DejaVu Sans font (object 5) and an unused
// Helvetica (object 6).
std::string FontPage() {
  const char* objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
      "<< /Length 0 >>\nstream\n\nendstream",
      "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string pdf = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < 6; ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 7\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

TEST(EmbedWiring, TheFontPassIsWired) {
  startedtest::FactoryEnvironment::Factory();
  const EngineModelWiring& wiring = GetEngineModelWiring();
  ASSERT_NE(wiring.resubsetFonts, nullptr);

  const std::string bytes = FontPage();
  CEngineDocument document;
  ASSERT_EQ(document.Load(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), nullptr, 0, true),
            kEngineLoadSuccess);
  CPdfiumDocument* pdf = document.GetPdfDocument();
  CPdfiumFont* font = CPdfiumPageDataCache::Get(pdf)->GetFont(pdf->GetOrParseIndirectObject(5)->GetDict());
  ASSERT_NE(font, nullptr);

  // The pass drops the unused font from the page's resources.
  CPdfiumDictionary* fonts = pdf->GetPageDictionary(0)->GetDictFor("Resources")->GetDictFor("Font");
  CFontUsage used{fonts, fonts->GetDictFor("F1"), CPdfiumByteString("F1"), {{font, {'H'}}}};
  CFontUsage unused{fonts, fonts->GetDictFor("F2"), CPdfiumByteString("F2"), {}};
  wiring.resubsetFonts(pdf, {used, unused}, true);
  EXPECT_TRUE(fonts->KeyExist("F1"));
  EXPECT_FALSE(fonts->KeyExist("F2"));
}

}  // namespace

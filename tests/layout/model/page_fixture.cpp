/*
 * Builds one-page PDFs in memory and turns them into page objects for the tests. Text goes from
 * OnePagePdf to LoadPage, and the loaded page then goes to ParsedObjects or FirstPath. Those two
 * return bare pointers, so the LoadedPage has to be kept for as long as they are used.
 */
#include "tests/layout/model/page_fixture.h"

#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"

namespace layout_test {

std::string OnePagePdf(const std::string& content, const std::string& resources, const std::string& pageEntries,
                       const std::vector<std::string>& extra) {
  // A plain text search: any mention of the key in the entries suppresses the default box, which
  // avoids writing the key twice.
  std::string entries = pageEntries.find("/MediaBox") == std::string::npos ? "/MediaBox [0 0 612 792] " : "";
  // Position fixes the object number, starting at 1, and the references 2 0 R, 3 0 R and 4 0 R
  // rely on this order.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R " + entries + pageEntries + " /Contents 4 0 R /Resources " + resources + " >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  return model_test::BuildPdf(bodies).bytes;
}

LoadedPage LoadPage(const std::string& bytes) {
  LoadedPage loaded;
  loaded.document = std::make_unique<CEngineDocument>();
  if (model_test::LoadBytes(*loaded.document, bytes) != kEngineLoadSuccess) return loaded;
  loaded.page = loaded.document->GetPage(0);
  return loaded;
}

std::vector<CPdfiumPageObject*> ParsedObjects(CEnginePage& page) {
  std::vector<CPdfiumPageObject*> objects;
  // Parsing has to come first, because the list walked below holds what the content produced.
  page.ParseContent();
  CPdfiumPage* platform = page.GetPlatformPage();
  if (!platform) return objects;
  for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    objects.push_back(CPdfiumPageObjects::GetObjectAt(pos));
  }
  return objects;
}

CPdfiumPathObject* FirstPath(CEnginePage& page) {
  for (CPdfiumPageObject* object : ParsedObjects(page)) {
    if (object && object->IsPath()) return object->AsPath();
  }
  return nullptr;
}

}  // namespace layout_test

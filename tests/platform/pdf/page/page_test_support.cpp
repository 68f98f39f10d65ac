#include "tests/platform/pdf/page/page_test_support.h"

#include <gtest/gtest.h>

#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "tests/platform/pdf/page/platform_environment.h"

namespace pagetest {

namespace {

// The platform runs for the whole test program.
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

OpenedDocument Open(IPdfiumFileRead* reader, std::string_view password) {
  OpenedDocument opened;
  opened.parser = std::make_unique<CPdfiumParser>();
  if (!password.empty()) opened.parser->SetPassword(password);
  opened.status = opened.parser->StartParse(reader, false, true);
  opened.document = CPdfiumDocument::FromParser(opened.parser.get());
  return opened;
}

}  // namespace

OpenedDocument OpenFile(const std::string& path, std::string_view password) {
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) return {};
  return Open(reader.release(), password);
}

OpenedDocument OpenBytes(const std::vector<uint8_t>& bytes, std::string_view password) {
  return Open(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), password);
}

std::unique_ptr<CPdfiumPage> ParsePage(CPdfiumDocument* document, int index) {
  auto page = std::make_unique<CPdfiumPage>();
  page->Load(document, document->GetPageDictionary(index), true);
  page->ParseContent();
  return page;
}

ContentFixture::ContentFixture(std::string_view content, std::string_view resources,
                               const std::vector<std::string>& extra)
    : ContentFixture(std::vector<std::string>{std::string(content)}, resources, extra) {}

ContentFixture::ContentFixture(const std::vector<std::string>& contents, std::string_view resources,
                               const std::vector<std::string>& extra) {
  const size_t first = 4 + extra.size();
  std::string reference;
  for (size_t i = 0; i < contents.size(); ++i) reference += std::to_string(first + i) + " 0 R ";
  if (contents.size() > 1) reference = "[" + reference + "]";
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources " + std::string(resources) +
          " /Contents " + reference + " >>",
  };
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  for (const std::string& content : contents) {
    // Length counts the data alone, without the line feed before endstream.
    bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  std::string pdf = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  bytes.assign(pdf.begin(), pdf.end());
  opened = OpenBytes(bytes);
  if (opened.document && opened.document->GetPageCount() == 1) page = ParsePage(opened.document, 0);
}

std::unique_ptr<CPdfiumObject> ParseObject(std::string_view text, CPdfiumObjectList* list) {
  CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(list);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

std::string FileParamName(const std::string& name) {
  std::string id;
  for (char c : name) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return id;
}

namespace {

void Walk(const CPdfiumPageObjects& list, const CPdfiumMatrix& toPage, std::vector<EnclosingForm>* forms,
          const ObjectVisitor& visit) {
  for (PdfiumObjectPosition pos = list.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    visit(*object, toPage, *forms);
    if (const CPdfiumFormObject* form = object->AsForm(); form && form->form) {
      forms->push_back({object, toPage});
      Walk(*form->form, form->formMatrix * toPage, forms, visit);
      forms->pop_back();
    }
  }
}

}  // namespace

void ForEachObject(const CPdfiumPageObjects& list, const CPdfiumMatrix& toPage, const ObjectVisitor& visit) {
  std::vector<EnclosingForm> forms;
  Walk(list, toPage, &forms, visit);
}

}  // namespace pagetest

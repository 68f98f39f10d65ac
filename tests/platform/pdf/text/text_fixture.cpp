#include "tests/platform/pdf/text/text_fixture.h"

#include <gtest/gtest.h>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_content_parser.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

namespace texttest {

namespace {

// The platform runs for the whole test program.
class PlatformEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    CPdfiumCodecModule::RegisterModule();
    CPdfiumGraphicsModule::RegisterModule();
    CPdfiumPageModule::RegisterModule();
    CPdfiumCMapModule::RegisterModules();
    manager_ = std::make_unique<CPdfiumModuleManager>(PdfiumStartOptions());
    manager_->Start();
  }
  void TearDown() override { manager_.reset(); }

 private:
  std::unique_ptr<CPdfiumModuleManager> manager_;
};

::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

CPdfiumDictionary* PageResources(CPdfiumDocument* document, int index) {
  CPdfiumPage page;
  page.Load(document, document->GetPageDictionary(index), false);
  CPdfiumObject* resources = page.GetPageAttr("Resources");
  return resources && resources->GetDirect() ? resources->GetDirect()->AsDictionary() : nullptr;
}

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

ParsedPage::ParsedPage(CPdfiumDocument* document, int index)
    : CPdfiumPageObjects(document, document->GetPageDictionary(index), PageResources(document, index), nullptr,
                         PageResources(document, index)) {
  geometry_.Load(document, document->GetPageDictionary(index), true);
  SetBBox(geometry_.GetPageRect());
  StartParse(std::make_unique<CPdfiumContentParser>(this));
  ContinueParse(nullptr);
}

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
  if (opened.document && opened.document->GetPageCount() == 1)
    page = std::make_unique<ParsedPage>(opened.document, 0);
}

std::vector<std::string> PageTexts(CPdfiumDocument* document) {
  std::vector<std::string> texts;
  for (int i = 0; document && i < document->GetPageCount(); ++i) {
    ParsedPage page(document, i);
    CPdfiumTextPage text(&page, PdfiumTextDirection::kLeftToRight);
    texts.push_back(CPdfiumWideString(text.GetText()).ToUTF8().c_str());
  }
  return texts;
}

}  // namespace texttest

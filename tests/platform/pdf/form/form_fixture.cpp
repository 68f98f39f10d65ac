#include "tests/platform/pdf/form/form_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace form_test {

void EnsurePlatform() {
  static CPdfiumModuleManager* manager = [] {
    CPdfiumCodecModule::RegisterModule();
    CPdfiumGraphicsModule::RegisterModule();
    CPdfiumCMapModule::RegisterModules();
    CPdfiumPageModule::RegisterModule();
    CPdfiumRenderModule::RegisterModule();
    auto* started = new CPdfiumModuleManager(PdfiumStartOptions());
    started->Start();
    return started;
  }();
  (void)manager;
}

Pdf LoadBytes(const std::string& bytes) {
  EnsurePlatform();
  Pdf pdf;
  pdf.parser = std::make_unique<CPdfiumParser>();
  pdf.status = pdf.parser->StartParse(parser_test::NewReader(bytes), false, true);
  return pdf;
}

Pdf BuildDocument(const std::vector<std::string>& bodies) {
  Pdf pdf = LoadBytes(parser_test::BuildPdf(bodies).bytes);
  EXPECT_EQ(pdf.status, kPdfiumParseSuccess);
  return pdf;
}

Pdf LoadCorpus(const std::string& name) {
  EnsurePlatform();
  Pdf pdf;
  pdf.parser = std::make_unique<CPdfiumParser>();
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(vantrel::testing::CorpusPath(name));
  pdf.status = pdf.parser->StartParse(reader.release(), false, true);
  EXPECT_EQ(pdf.status, kPdfiumParseSuccess) << name;
  return pdf;
}

std::unique_ptr<CPdfiumObject> ParseObject(CPdfiumDocument* doc, const std::string& text) {
  CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(doc);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

const pdfium_test::JsonValue* QpdfObjects(const std::string& name, pdfium_test::JsonValue* storage) {
  vantrel::testing::ToolResult result =
      vantrel::testing::RunTool({"qpdf", "--json=2", "--json-key=qpdf", vantrel::testing::CorpusPath(name)});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(pdfium_test::ParseJson(result.output, storage));
  const pdfium_test::JsonValue* qpdf = storage->Find("qpdf");
  EXPECT_TRUE(qpdf && qpdf->items.size() == 2);
  return qpdf && qpdf->items.size() == 2 ? &qpdf->items[1] : nullptr;
}

const pdfium_test::JsonValue* QpdfObject(const pdfium_test::JsonValue& objects, uint32_t number) {
  const pdfium_test::JsonValue* entry = objects.Find("obj:" + std::to_string(number) + " 0 R");
  return entry ? entry->Find("value") : nullptr;
}

uint32_t QpdfRefNumber(const pdfium_test::JsonValue& value) {
  if (value.kind != pdfium_test::JsonValue::Kind::kString) return 0;
  if (value.text.size() < 5 || value.text.compare(value.text.size() - 4, 4, " 0 R") != 0) return 0;
  return static_cast<uint32_t>(std::strtoul(value.text.c_str(), nullptr, 10));
}

rendertest::RgbImage RenderWithAnnotList(CPdfiumDocument* doc, int index, int width, int height, bool annotations) {
  rendertest::ParsedPage page(doc, index);
  auto bitmap = CPdfiumBitmap::Create(width, height, 0x020);
  if (!bitmap) return rendertest::RgbImage();
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return rendertest::RgbImage();
  CPdfiumRenderContext context(&page);
  const CPdfiumMatrix matrix = page.DisplayMatrix(width, height);
  context.AppendLayer(&page, matrix);
  CPdfiumAnnotList list(&page);
  if (annotations) list.DisplayAnnots(&page, &context, false, matrix, pdfium_annot_show::kOrdinary | pdfium_annot_show::kWidgets);
  CPdfiumRenderOptions options;
  device.StartRendering();
  context.Render(&device, &options);
  device.EndRendering();
  return rendertest::FromBitmap(*bitmap);
}

}  // namespace form_test
